#ifndef KVPROFILENAMEWIDTHS_P_H
#define KVPROFILENAMEWIDTHS_P_H

// The widths of the profiles' rows in the popup, kept per catalogue. Not installed.

#include "kvprofile_export.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class KvProfileItem;
class KvProfileModel;
class KvProfileNameMeasurement;
class QFontMetrics;
class QModelIndex;
class QThreadPool;
class QTimer;

/**
 * The widest profile row of a catalogue: each profile's large icon, its gap
 * and its name in the popup's bold font. Measuring every name is what opening
 * a popup would otherwise cost, so the widths are measured once per catalogue
 * load, language, font and zoom, shared by every popup of the catalogue, and
 * kept up to date row by row as profiles join or leave "All Profiles".
 *
 * The measuring is done ahead, on worker threads, for the font the next popup
 * is expected to ask for (the one a box announced with prepare(), then the one
 * the popups asked for last): once a box has the catalogue, and again after
 * every load or language change. A popup that opens before the workers are
 * through measures the rest of the names itself, alongside them.
 */
class KVPROFILE_EXPORT KvProfileNameWidths : public QObject
{
public:
    /// The catalogue's widths (created on first use, a child of the catalogue).
    static KvProfileNameWidths *of(KvProfileModel *model);
    ~KvProfileNameWidths() override;

    /// The font the popup's lists are set in, for a box set in boxFont, at zoom.
    static QFont popupListFont(const QFont &boxFont, double zoom);
    /// The font of the profiles' names in a list set in listFont.
    static QFont rowFont(const QFont &listFont);

    /// The widest row as the font shows the names now; 0 without profiles.
    int widest(const QFont &font, double zoom);
    /// Has the names measured for font and zoom in the background, from the
    /// next turn of the event loop on, and after each load.
    void prepare(const QFont &font, double zoom);

    // What the tests look at.
    /// A measurement is waiting to start or running.
    bool isMeasuring() const;
    /// Names widest() measured itself so far (the popups waited for them).
    int measuredHere() const { return m_measuredHere; }
    /// Rows the running measurement has measured; -1 without one.
    int measuredInBackground() const;
    /// The workers of the measurements to come leave the rows from rows on to widest().
    void holdWorkersAt(int rows) { m_holdAt = rows; }

private:
    explicit KvProfileNameWidths(KvProfileModel *model);

    struct Edit {
        bool inserted;
        int first;
        int last;
    };
    // A measurement under way, and the rows that joined or left "All Profiles" meanwhile.
    struct Pass {
        std::shared_ptr<KvProfileNameMeasurement> measurement;
        QFont font;
        QString fontKey;
        double zoom = 0;
        quint64 nameRevision = 0;
        std::vector<Edit> edits;
    };

    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void insertUnmeasured(int first, int last);
    void removeMeasured(int first, int last);
    bool isAllProfiles(const QModelIndex &parent) const;
    bool isMeasuredFor(const QString &fontKey, double zoom) const;
    bool isMeasuringFor(const QString &fontKey, double zoom) const;
    void invalidate();
    void scheduleMeasurement();
    void startExpectedMeasurement();
    void startMeasurement(const QFont &font, double zoom);
    void continueCopying();
    // Copies the names for at most budget ns (all below 0); true when all are copied.
    bool copyRows(qint64 budget);
    void finishSmallMeasurement();
    void noteEdit(const Edit &edit);
    void finishMeasurementHere(const QFont &font);
    bool adoptMeasurement();
    void dropMeasurement();
    void measurePending(const QFontMetrics &metrics);
    int measure(const KvProfileItem *profile, const QFontMetrics &metrics) const;
    void count(int width);
    void uncount(int width);

    QPointer<KvProfileModel> m_model;
    // Per row of "All Profiles"; Unmeasured for a row that joined since the
    // last look (a new user profile shows its own words only once it is one).
    std::vector<int> m_widths;
    // Rows per width, the widest last.
    std::map<int, int> m_counts;
    int m_unmeasured = 0;
    bool m_valid = false;
    QString m_fontKey;
    double m_zoom = 0;
    quint64 m_nameRevision = 0;

    // The font and zoom the next popup is expected to ask for.
    QFont m_expectedFont;
    double m_expectedZoom = 0;
    bool m_expecting = false;
    std::unique_ptr<Pass> m_pass;
    std::unique_ptr<QThreadPool> m_pool;
    QTimer *m_startTimer = nullptr;
    QTimer *m_copyTimer = nullptr;
    int m_measuredHere = 0;
    int m_holdAt = -1;
};

#endif
