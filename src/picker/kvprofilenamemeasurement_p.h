#ifndef KVPROFILENAMEMEASUREMENT_P_H
#define KVPROFILENAMEMEASUREMENT_P_H

// One pass measuring a catalogue's profile names, shared out between worker
// threads and the GUI thread. Not installed.

#include <QFont>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QFontMetrics;
class QThreadPool;

/**
 * The widths of rows whose names are copied on the GUI thread: a row is its
 * name and the room in front of it (icon and gap), or NoProfile. The rows are
 * copied in slices (setRow(), then publish()), and workers measure the rows
 * published so far in small runs, each worker with a font of its own (a QFont
 * and its engines are not shared between threads); the GUI thread may take
 * the rest itself and wait for the runs in flight. Only the copies are read,
 * so the catalogue may change or go while the workers run. Made with
 * std::make_shared (each worker holds the pass until its last run).
 */
class KvProfileNameMeasurement : public std::enable_shared_from_this<KvProfileNameMeasurement>
{
public:
    /// A row without a profile: it widens nothing.
    static constexpr int NoProfile = -2;

    explicit KvProfileNameMeasurement(int rows);
    KvProfileNameMeasurement(const KvProfileNameMeasurement &) = delete;
    KvProfileNameMeasurement &operator=(const KvProfileNameMeasurement &) = delete;

    /// Up to workers threads of pool measure, each with a copy of font, as rows
    /// are published. finished runs once, on the thread that measures the last
    /// run (unless cancelled first).
    void setWorkers(QThreadPool *pool, int workers, const QFont &font, std::function<void()> finished);
    /// Copies row's name and lead (NoProfile without a profile); rows not published yet only.
    void setRow(int row, const QString &name, int lead);
    /// The rows below rows are copied: the workers may measure them.
    void publish(int rows);
    int publishedRows() const { return m_published.load(); }
    /// Workers take no run from row rows on (the rest waits for measureRemaining()).
    void holdWorkersAt(int rows);
    /// Measures every published run not taken yet with metrics, then waits for
    /// the runs in flight. @return the rows this call measured
    int measureRemaining(const QFontMetrics &metrics);
    /// Workers stop after their run in flight; the result is never complete.
    void cancel();

    bool isComplete() const;
    /// Rows measured so far, by any thread.
    int measuredRows() const;
    int rowCount() const { return int(m_names.size()); }

    /// Once complete: the width of each row (NoProfile for rows without one).
    std::vector<int> &widths() { return m_widths; }
    /// Once complete: rows per width.
    std::map<int, int> &counts() { return m_counts; }

private:
    static constexpr int Run = 128;

    void wakeWorkers();
    void work(const QFont &font);
    bool stayForMoreRows();
    int workerLimit() const;
    bool isRunBelow(int first, int limit) const;
    int claim(int limit);
    int measureRun(int first, const QFontMetrics &metrics);

    std::vector<QString> m_names;
    std::vector<int> m_leads;
    // Each row is written by the one thread that claimed its run.
    std::vector<int> m_widths;
    std::atomic<int> m_published{0};
    std::atomic<int> m_next{0};
    std::atomic<int> m_workerLimit;
    std::atomic<int> m_tasks{0};
    std::atomic<bool> m_cancelled{false};
    // GUI thread only.
    QThreadPool *m_pool = nullptr;
    int m_workers = 0;
    QFont m_font;
    std::function<void()> m_finished;

    mutable QMutex m_mutex;
    QWaitCondition m_completed;
    // Under m_mutex.
    std::map<int, int> m_counts;
    int m_measured = 0;
};

#endif
