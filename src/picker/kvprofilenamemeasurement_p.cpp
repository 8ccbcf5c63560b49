#include "kvprofilenamemeasurement_p.h"

#include <QFontMetrics>
#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>

namespace {

// A copy of font with a private of its own: copies share their private, and
// the private caches the font engines of the thread that used it last, so
// threads sharing one would keep replacing each other's engines.
QFont unsharedCopy(const QFont &font)
{
    QFont copy(font);
    copy.setUnderline(!font.underline());
    copy.setUnderline(font.underline());
    return copy;
}

} // namespace

KvProfileNameMeasurement::KvProfileNameMeasurement(int rows)
    : m_names(size_t(std::max(0, rows)))
    , m_leads(m_names.size(), NoProfile)
    , m_widths(m_names.size(), NoProfile)
    , m_workerLimit(int(m_names.size()))
{
}

void KvProfileNameMeasurement::setWorkers(QThreadPool *pool, int workers, const QFont &font,
                                          std::function<void()> finished)
{
    m_pool = pool;
    m_workers = pool ? workers : 0;
    m_font = font;
    m_finished = std::move(finished);
}

void KvProfileNameMeasurement::setRow(int row, const QString &name, int lead)
{
    if (row < m_published.load() || row >= rowCount())
        return;
    m_names[size_t(row)] = name;
    m_leads[size_t(row)] = lead;
}

void KvProfileNameMeasurement::publish(int rows)
{
    m_published.store(std::min(rows, rowCount()));
    wakeWorkers();
}

void KvProfileNameMeasurement::wakeWorkers()
{
    int tasks = m_tasks.load();
    while (tasks < m_workers && !m_cancelled.load()) {
        if (!m_tasks.compare_exchange_weak(tasks, tasks + 1))
            continue;
        // Each worker's font is made here, where font lives, and then used by that worker alone.
        const QFont own = unsharedCopy(m_font);
        // The task keeps the pass alive: its owner may drop it while the task runs.
        m_pool->start(QRunnable::create([self = shared_from_this(), own] { self->work(own); }));
        tasks = m_tasks.load();
    }
}

void KvProfileNameMeasurement::holdWorkersAt(int rows)
{
    m_workerLimit.store(rows);
}

int KvProfileNameMeasurement::measureRemaining(const QFontMetrics &metrics)
{
    int measured = 0;
    for (int first = claim(m_published.load()); first >= 0; first = claim(m_published.load()))
        measured += measureRun(first, metrics);
    QMutexLocker locker(&m_mutex);
    while (m_measured < std::min(m_next.load(), rowCount()) && !m_cancelled.load())
        m_completed.wait(&m_mutex);
    return measured;
}

void KvProfileNameMeasurement::cancel()
{
    m_cancelled.store(true);
    QMutexLocker locker(&m_mutex);
    m_completed.wakeAll();
}

bool KvProfileNameMeasurement::isComplete() const
{
    QMutexLocker locker(&m_mutex);
    return m_measured == rowCount() && !m_cancelled.load();
}

int KvProfileNameMeasurement::measuredRows() const
{
    QMutexLocker locker(&m_mutex);
    return m_measured;
}

void KvProfileNameMeasurement::work(const QFont &font)
{
    const QFontMetrics metrics(font);
    do {
        for (int first = claim(workerLimit()); first >= 0; first = claim(workerLimit()))
            measureRun(first, metrics);
    } while (stayForMoreRows());
}

// A worker out of rows leaves, unless rows were published after it looked
// and no other worker was started for them (the GUI thread starts workers
// only while fewer than it wants are counted).
bool KvProfileNameMeasurement::stayForMoreRows()
{
    m_tasks.fetch_sub(1);
    int tasks = m_tasks.load();
    while (isRunBelow(m_next.load(), workerLimit())) {
        if (tasks >= m_workers)
            return false;
        if (m_tasks.compare_exchange_weak(tasks, tasks + 1))
            return true;
    }
    return false;
}

int KvProfileNameMeasurement::workerLimit() const
{
    return std::min(m_workerLimit.load(), m_published.load());
}

// Whether a whole run from first lies below limit (the last run may be shorter).
bool KvProfileNameMeasurement::isRunBelow(int first, int limit) const
{
    const int end = std::min(limit, rowCount());
    return !m_cancelled.load() && first < end && (first + Run <= end || end == rowCount());
}

// The first row of a run not taken yet below limit, taken; -1 when none is left.
int KvProfileNameMeasurement::claim(int limit)
{
    int first = m_next.load();
    while (isRunBelow(first, limit)) {
        if (m_next.compare_exchange_weak(first, first + Run))
            return first;
    }
    return -1;
}

int KvProfileNameMeasurement::measureRun(int first, const QFontMetrics &metrics)
{
    const int last = std::min(rowCount(), first + Run);
    std::map<int, int> counts;
    for (int row = first; row < last; ++row) {
        const int lead = m_leads[size_t(row)];
        if (lead == NoProfile)
            continue;
        const int width = lead + metrics.horizontalAdvance(m_names[size_t(row)]);
        m_widths[size_t(row)] = width;
        ++counts[width];
    }
    bool finished = false;
    {
        QMutexLocker locker(&m_mutex);
        for (const auto &count : counts)
            m_counts[count.first] += count.second;
        m_measured += last - first;
        finished = m_measured == rowCount() && !m_cancelled.load();
        m_completed.wakeAll();
    }
    if (finished && m_finished)
        m_finished();
    return last - first;
}
