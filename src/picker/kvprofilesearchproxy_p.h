#ifndef KVPROFILESEARCHPROXY_P_H
#define KVPROFILESEARCHPROXY_P_H

// The profile list's search filter. Not installed.

#include "kvprofile_export.h"
#include "kvprofilesearchmatcher_p.h"
#include "kvprofiletypes.h"

#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

namespace KvProfileViewSearch {

/// Escapes "(", ")" and "*" (the rest keeps its regular-expression meaning) and trims.
KVPROFILE_EXPORT QString escapeSearchText(const QString &text);
/// ".*" around a non-empty fragment; ".*" alone otherwise.
KVPROFILE_EXPORT QString searchPattern(const QString &fragment);

} // namespace KvProfileViewSearch

/**
 * The profile list's name search. A new search text re-filters every row once
 * and tells the list in one layout change (the proxy's own filter change
 * would announce every run of hidden rows on its own); without a search text
 * every row is shown without being looked at.
 */
class KvProfileSearchProxy : public QSortFilterProxyModel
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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The shown names side by side, so a keystroke reads one list rather
    // than every node; dropped whenever the rows or the names change.
    const QString *cachedName(int sourceRow) const;
    bool matches(const QString &name, bool validUtf16) const;
    bool wordsActive() const;
    // The rows folded for the word search, once per load, language or field choice.
    void ensureFolded() const;
    void rankRows() const;
    void updateSorting();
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
};

#endif
