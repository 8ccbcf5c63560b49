#ifndef KVPROFILENAMEWIDTHS_P_H
#define KVPROFILENAMEWIDTHS_P_H

// The widths of the profiles' rows in the popup, kept per catalogue. Not installed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

class KvProfileItem;
class KvProfileModel;
class QFont;
class QFontMetrics;
class QModelIndex;

/**
 * The widest profile row of a catalogue: each profile's large icon, its gap
 * and its name in the popup's bold font. Measuring every name is what opening
 * a popup would otherwise cost, so the widths are measured once per catalogue
 * load, language, font and zoom, shared by every popup of the catalogue, and
 * kept up to date row by row as profiles join or leave "All Profiles".
 */
class KvProfileNameWidths : public QObject
{
public:
    /// The catalogue's widths (created on first use, a child of the catalogue).
    static KvProfileNameWidths *of(KvProfileModel *model);

    /// The widest row as the font shows the names now; 0 without profiles.
    int widest(const QFont &font, double zoom);

private:
    explicit KvProfileNameWidths(KvProfileModel *model);

    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    bool isAllProfiles(const QModelIndex &parent) const;
    void measureAll(const QFontMetrics &metrics);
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
};

#endif
