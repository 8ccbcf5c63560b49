#ifndef KVPROFILESEARCHPROXY_P_H
#define KVPROFILESEARCHPROXY_P_H

// The profile list's search filter. Not installed.

#include "kvprofile_export.h"
#include "kvprofilesearchmatcher_p.h"
#include "kvprofiletypes.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace KvProfileViewSearch {

/// Escapes "(", ")" and "*" (the rest keeps its regular-expression meaning) and trims.
KVPROFILE_EXPORT QString escapeSearchText(const QString &text);
/// ".*" around a non-empty fragment; ".*" alone otherwise.
KVPROFILE_EXPORT QString searchPattern(const QString &fragment);

} // namespace KvProfileViewSearch

/**
 * The profile list's name search, over a flat list of one column. A new
 * search text looks at every row once and tells the list in one layout
 * change; without a search text every row is shown, in the list's order,
 * without being looked at. The words mode orders its rows by rank in one
 * counting pass (ranks are a handful of values; within a rank the list's
 * order, the recent profiles first when asked), rather than by comparing
 * rows. Rows the list gains, loses or changes while a search is shown reach
 * the views as the same fine-grained changes where the order allows.
 */
class KVPROFILE_EXPORT KvProfileSearchProxy : public QAbstractProxyModel
{
public:
    /// The rows' matched name parts: a QList<int> of start and length pairs (words mode).
    static constexpr int MatchedRangesRole = Qt::UserRole + 0x4d52;
    /// Whether the rows shown are close matches (words mode, nothing matched exactly).
    static constexpr int CloseMatchRole = Qt::UserRole + 0x4d53;

    explicit KvProfileSearchProxy(QObject *parent = nullptr);
    ~KvProfileSearchProxy() override;

    /// How setSearchText() matches; a change searches again.
    void setSearchMode(KvProfileTypes::SearchMode mode);
    KvProfileTypes::SearchMode searchMode() const { return m_mode; }
    /// What the words match besides the names.
    void setSearchFields(KvProfileTypes::SearchFields fields);
    /// Among rows of one rank, the recent profiles first.
    void setRecentFirst(bool recentFirst);
    /// Words mode: the text typed (empty: every row, in the list's order).
    void setSearchText(const QString &text);
    /// A search text or pattern filters the rows.
    bool isSearching() const;
    /// Words mode: the rows shown are close matches, no row matched exactly.
    bool showsCloseMatches() const;
    /// @reimp Adds what matched to the rows' accessible descriptions, and the matched parts.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /// Shows the rows whose display text the pattern matches (case-insensitive);
    /// an empty pattern shows every row, one that does not compile none.
    void setSearchPattern(const QString &pattern);
    QString searchPattern() const { return m_pattern; }

    void setSourceModel(QAbstractItemModel *source) override;
    /// Filters every row again against the names as displayed now (after a language change).
    void refilter();

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;

private:
    // What the source's rows are as the views see them: every row in its own
    // place, or m_rows (source rows, in the order shown).
    int sourceRowOf(int proxyRow) const { return m_filtered ? m_rows[size_t(proxyRow)] : proxyRow; }
    int proxyRowOf(int sourceRow) const;
    int sourceRows() const;
    // The rows the search shows now, into rows; false when every row is shown.
    bool shownRows(std::vector<int> &rows) const;
    bool acceptsPattern(int sourceRow) const;
    void orderByRank(std::vector<int> &rows) const;
    void setRows(std::vector<int> &rows, bool filtered);
    // Shows the rows the search gives now, in one layout change.
    void research();
    // Shows the rows the search gives now, as rows removed and inserted when
    // the rows kept keep their order and the runs are few, else as one layout change.
    void followSearch();
    void followRows(std::vector<int> &next, bool filtered);
    void relayout(std::vector<int> &next, bool filtered);
    void dropCaches();
    void connectSource(QAbstractItemModel *source);
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

    // The shown names side by side, so a keystroke reads one list rather
    // than every node; dropped whenever the rows or the names change.
    const QString *cachedName(int sourceRow) const;
    bool matches(const QString &name, bool validUtf16) const;
    bool wordsActive() const;
    // The rows folded for the word search, once per load, language or field choice.
    void ensureFolded() const;
    void rankRows() const;
    QString otherFieldsOf(int sourceRow) const;
    QString matchDescription(const QString &name) const;

    QString m_pattern;
    QRegularExpression m_expression;
    // Set when the pattern is ".*", a plain text, ".*": the expression then
    // matches exactly the names that contain the text in any letter case.
    bool m_literal = false;
    // That text, ASCII letters in lower case.
    QString m_folded;
    mutable QList<QString> m_names;
    // Per cached name: whether it is valid UTF-16 (the expression matches
    // nothing else, the plain search would).
    mutable std::vector<bool> m_namesValidUtf16;
    mutable bool m_namesValid = false;
    mutable quint64 m_namesRevision = 0;

    KvProfileTypes::SearchMode m_mode = KvProfileTypes::SearchMode::Pattern;
    KvProfileTypes::SearchFields m_fields;
    bool m_recentFirst = false;
    QString m_text;
    mutable KvProfileSearchMatcher m_matcher;
    mutable bool m_foldedValid = false;
    mutable quint64 m_foldedRevision = 0;
    mutable bool m_ranksValid = false;
    // Rows of the recent profiles, most recent first (a few).
    mutable std::vector<int> m_recentRows;
    // Per source row, while ordering: a recent profile already placed.
    mutable std::vector<unsigned char> m_placed;

    bool m_filtered = false;
    // How many rows are shown, kept rather than asked of the source at every index().
    int m_rowCount = 0;
    std::vector<int> m_rows;
    // Per source row: its row here, -1 when hidden (while m_filtered).
    std::vector<int> m_proxyRows;
    // Kept between keystrokes so that none allocates per row.
    std::vector<int> m_next;
    // The source is changing: its rows are told on when the change is done.
    bool m_insertingAll = false;
    bool m_removingAll = false;
    QModelIndexList m_layoutFrom;
    QList<QPersistentModelIndex> m_layoutSources;
};

#endif
