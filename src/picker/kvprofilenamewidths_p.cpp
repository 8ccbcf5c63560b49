#include "kvprofilenamewidths_p.h"

#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenamemeasurement_p.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>

namespace {

constexpr int Unmeasured = -1;
// A slot without a profile: it widens nothing.
constexpr int NoProfile = KvProfileNameMeasurement::NoProfile;
// The catalogue keeps its widths under this property (a child found among
// tens of thousands of profiles would cost a scan of them all).
const char *const WidthsProperty = "kvprofileNameWidths";
// Catalogues this small are measured at once, without threads.
constexpr int SmallCatalogue = 512;
// The names copied for the workers between two looks at the clock, and the
// time a turn of the event loop spends copying.
constexpr int CopyRun = 256;
constexpr qint64 CopyBudget = 2000000;
// Beyond a few workers they mostly wait for the font database's lock.
constexpr int MostWorkers = 4;

// The room in front of a profile's name: its large icon, as wide as the
// pixmap drawn (QPixmap::fromImage keeps the size and the ratio), and the gap.
// Read from the picture: finding the pixmap costs a cache lookup a row.
int leadOf(const KvProfileItem &profile)
{
    const QImage icon = profile.iconLargeImage();
    const qreal ratio = icon.devicePixelRatio();
    const int width = ratio == 1.0 || ratio <= 0 ? icon.width() : qRound(icon.width() / ratio);
    return width + 10;
}

} // namespace

KvProfileNameWidths *KvProfileNameWidths::of(KvProfileModel *model)
{
    if (!model)
        return nullptr;
    QObject *widths = model->property(WidthsProperty).value<QObject *>();
    if (widths && widths->parent() == model)
        return static_cast<KvProfileNameWidths *>(widths);
    auto *created = new KvProfileNameWidths(model);
    model->setProperty(WidthsProperty, QVariant::fromValue<QObject *>(created));
    return created;
}

KvProfileNameWidths::KvProfileNameWidths(KvProfileModel *model)
    : QObject(model)
    , m_model(model)
    , m_startTimer(new QTimer(this))
    , m_copyTimer(new QTimer(this))
{
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(0);
    connect(m_startTimer, &QTimer::timeout, this, &KvProfileNameWidths::startExpectedMeasurement);
    m_copyTimer->setSingleShot(true);
    m_copyTimer->setInterval(0);
    connect(m_copyTimer, &QTimer::timeout, this, &KvProfileNameWidths::continueCopying);
    connect(model, &QAbstractItemModel::rowsInserted, this, &KvProfileNameWidths::rowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KvProfileNameWidths::rowsAboutToBeRemoved);
    // Rows moved or replaced wholesale are measured again, ahead when a popup is expected.
    connect(model, &QAbstractItemModel::modelReset, this, &KvProfileNameWidths::invalidate);
    connect(model, &QAbstractItemModel::layoutChanged, this, &KvProfileNameWidths::invalidate);
    // A language change or a rename tells the rows: the names are measured again ahead.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        const quint64 measuring = m_pass ? m_pass->nameRevision : m_nameRevision;
        if (m_model && measuring != m_model->nameRevision())
            scheduleMeasurement();
    });
}

KvProfileNameWidths::~KvProfileNameWidths()
{
    // The workers read only their copies, but they tell this object when they are through.
    dropMeasurement();
    if (m_pool)
        m_pool->waitForDone();
}

QFont KvProfileNameWidths::popupListFont(const QFont &boxFont, double zoom)
{
    // Texts beside icons of twice the size are set twice as large.
    QFont font = boxFont;
    if (zoom > 1.0) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * zoom);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * zoom));
    }
    return font;
}

QFont KvProfileNameWidths::rowFont(const QFont &listFont)
{
    QFont bold = listFont;
    bold.setWeight(QFont::Bold);
    return bold;
}

int KvProfileNameWidths::widest(const QFont &font, double zoom)
{
    if (!m_model)
        return 0;
    // Later loads are measured ahead for what the popups ask for.
    m_expectedFont = font;
    m_expectedZoom = zoom;
    m_expecting = true;
    const QString key = font.key();
    // Once more from scratch should the rows have changed unannounced meanwhile.
    for (int attempt = 0; attempt < 2 && !isMeasuredFor(key, zoom); ++attempt) {
        if (attempt > 0 || !isMeasuringFor(key, zoom))
            startMeasurement(font, zoom);
        finishMeasurementHere(font);
    }
    if (m_unmeasured > 0)
        measurePending(QFontMetrics(font));
    if (isMeasuredFor(key, zoom))
        m_startTimer->stop();
    return m_counts.empty() ? 0 : qMax(0, m_counts.rbegin()->first);
}

void KvProfileNameWidths::prepare(const QFont &font, double zoom)
{
    m_expectedFont = font;
    m_expectedZoom = zoom;
    m_expecting = true;
    scheduleMeasurement();
}

bool KvProfileNameWidths::isMeasuring() const
{
    return m_pass || m_startTimer->isActive();
}

int KvProfileNameWidths::measuredInBackground() const
{
    return m_pass ? m_pass->measurement->measuredRows() : -1;
}

bool KvProfileNameWidths::isAllProfiles(const QModelIndex &parent) const
{
    return m_model && parent.isValid() && parent == m_model->groupModelIndex(m_model->groupAll());
}

bool KvProfileNameWidths::isMeasuredFor(const QString &fontKey, double zoom) const
{
    return m_model && m_valid && m_fontKey == fontKey && m_zoom == zoom && m_nameRevision == m_model->nameRevision()
           && int(m_widths.size()) == m_model->cachedItemCount();
}

bool KvProfileNameWidths::isMeasuringFor(const QString &fontKey, double zoom) const
{
    return m_model && m_pass && m_pass->fontKey == fontKey && m_pass->zoom == zoom
           && m_pass->nameRevision == m_model->nameRevision();
}

void KvProfileNameWidths::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (!isAllProfiles(parent))
        return;
    noteEdit({true, first, last});
    if (m_valid)
        insertUnmeasured(first, last);
}

void KvProfileNameWidths::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!isAllProfiles(parent))
        return;
    noteEdit({false, first, last});
    if (m_valid)
        removeMeasured(first, last);
}

void KvProfileNameWidths::noteEdit(const Edit &edit)
{
    if (!m_pass)
        return;
    if (m_pass->measurement->publishedRows() < m_pass->measurement->rowCount()) {
        // The rows not copied yet moved: copied again from the start.
        dropMeasurement();
        scheduleMeasurement();
        return;
    }
    m_pass->edits.push_back(edit);
}

void KvProfileNameWidths::insertUnmeasured(int first, int last)
{
    if (first < 0 || first > int(m_widths.size()) || last < first) {
        m_valid = false;
        return;
    }
    m_widths.insert(m_widths.begin() + first, size_t(last - first + 1), Unmeasured);
    m_unmeasured += last - first + 1;
}

void KvProfileNameWidths::removeMeasured(int first, int last)
{
    if (first < 0 || last >= int(m_widths.size()) || last < first) {
        m_valid = false;
        return;
    }
    for (int row = first; row <= last; ++row) {
        const int width = m_widths[size_t(row)];
        if (width == Unmeasured)
            --m_unmeasured;
        else if (width != NoProfile)
            uncount(width);
    }
    m_widths.erase(m_widths.begin() + first, m_widths.begin() + last + 1);
}

void KvProfileNameWidths::invalidate()
{
    dropMeasurement();
    m_valid = false;
    scheduleMeasurement();
}

void KvProfileNameWidths::scheduleMeasurement()
{
    // From the event loop: a load or a language change is still under way when it tells the rows.
    if (m_expecting)
        m_startTimer->start();
}

void KvProfileNameWidths::startExpectedMeasurement()
{
    if (!m_model || !m_expecting)
        return;
    const QString key = m_expectedFont.key();
    if (isMeasuredFor(key, m_expectedZoom) || isMeasuringFor(key, m_expectedZoom))
        return;
    startMeasurement(m_expectedFont, m_expectedZoom);
    if (copyRows(CopyBudget))
        finishSmallMeasurement();
}

void KvProfileNameWidths::startMeasurement(const QFont &font, double zoom)
{
    dropMeasurement();
    const int rows = qMax(0, m_model->cachedItemCount());
    m_pass.reset(new Pass{std::make_shared<KvProfileNameMeasurement>(rows), font, font.key(), zoom,
                          m_model->nameRevision(), {}});
    if (m_holdAt >= 0)
        m_pass->measurement->holdWorkersAt(m_holdAt);
    if (rows > SmallCatalogue) {
        const int workers = qBound(1, QThread::idealThreadCount(), MostWorkers);
        if (!m_pool) {
            m_pool.reset(new QThreadPool);
            m_pool->setMaxThreadCount(workers);
        }
        // Queued to this object, which outlives the workers (its destructor waits for them).
        m_pass->measurement->setWorkers(m_pool.get(), workers, font, [this] {
            QMetaObject::invokeMethod(this, [this] { adoptMeasurement(); }, Qt::QueuedConnection);
        });
    }
}

void KvProfileNameWidths::continueCopying()
{
    if (!m_pass || !m_model)
        return;
    if (m_pass->nameRevision != m_model->nameRevision()) {
        dropMeasurement();
        scheduleMeasurement();
        return;
    }
    if (copyRows(CopyBudget))
        finishSmallMeasurement();
}

bool KvProfileNameWidths::copyRows(qint64 budget)
{
    // Reading a name may translate it, so the copies are made in slices of
    // the event loop's turns; the workers measure each slice once published.
    KvProfileNameMeasurement &measurement = *m_pass->measurement;
    QElapsedTimer clock;
    clock.start();
    int row = measurement.publishedRows();
    while (row < measurement.rowCount()) {
        const int end = qMin(measurement.rowCount(), row + CopyRun);
        for (; row < end; ++row) {
            const KvProfileItem *profile = m_model->cachedItemByIndex(row);
            measurement.setRow(row, profile ? profile->name() : QString(), profile ? leadOf(*profile) : NoProfile);
        }
        measurement.publish(row);
        if (budget >= 0 && clock.nsecsElapsed() >= budget)
            break;
    }
    if (row < measurement.rowCount()) {
        m_copyTimer->start();
        return false;
    }
    return true;
}

void KvProfileNameWidths::finishSmallMeasurement()
{
    // A few hundred names at most: measured here rather than handed out.
    if (!m_pass || m_pass->measurement->rowCount() > SmallCatalogue)
        return;
    m_pass->measurement->measureRemaining(QFontMetrics(m_pass->font));
    adoptMeasurement();
}

void KvProfileNameWidths::finishMeasurementHere(const QFont &font)
{
    m_copyTimer->stop();
    copyRows(-1);
    m_measuredHere += m_pass->measurement->measureRemaining(QFontMetrics(font));
    adoptMeasurement();
}

bool KvProfileNameWidths::adoptMeasurement()
{
    if (!m_pass || !m_pass->measurement->isComplete())
        return false;
    if (!m_model || m_pass->nameRevision != m_model->nameRevision()) {
        // Renamed or translated meanwhile: measured again.
        dropMeasurement();
        scheduleMeasurement();
        return false;
    }
    const std::unique_ptr<Pass> pass = std::move(m_pass);
    m_widths = std::move(pass->measurement->widths());
    m_counts = std::move(pass->measurement->counts());
    m_unmeasured = 0;
    m_valid = true;
    m_fontKey = pass->fontKey;
    m_zoom = pass->zoom;
    m_nameRevision = pass->nameRevision;
    // Rows that joined or left while the workers ran, in the order they did.
    for (const Edit &edit : pass->edits) {
        if (edit.inserted)
            insertUnmeasured(edit.first, edit.last);
        else
            removeMeasured(edit.first, edit.last);
    }
    if (int(m_widths.size()) != m_model->cachedItemCount())
        m_valid = false;
    return m_valid;
}

void KvProfileNameWidths::dropMeasurement()
{
    if (!m_pass)
        return;
    m_copyTimer->stop();
    m_pass->measurement->cancel();
    m_pass.reset();
}

void KvProfileNameWidths::measurePending(const QFontMetrics &metrics)
{
    for (int row = int(m_widths.size()) - 1; row >= 0 && m_unmeasured > 0; --row) {
        if (m_widths[size_t(row)] != Unmeasured)
            continue;
        const int width = measure(m_model->cachedItemByIndex(row), metrics);
        m_widths[size_t(row)] = width;
        --m_unmeasured;
        ++m_measuredHere;
        if (width != NoProfile)
            count(width);
    }
}

int KvProfileNameWidths::measure(const KvProfileItem *profile, const QFontMetrics &metrics) const
{
    if (!profile)
        return NoProfile;
    return leadOf(*profile) + metrics.horizontalAdvance(profile->name());
}

void KvProfileNameWidths::count(int width)
{
    ++m_counts[width];
}

void KvProfileNameWidths::uncount(int width)
{
    const auto found = m_counts.find(width);
    if (found == m_counts.end())
        return;
    if (--found->second == 0)
        m_counts.erase(found);
}
