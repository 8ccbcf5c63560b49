/*
 * Shows the top-level rows of a source model as a flat list, either all of them in source order or
 * those that a search lets through. A pattern search keeps the source order, while a word search
 * lays rows out by the matcher's rank. The setters lead through research() to shownRows() and
 * relayout(), and changes in the source lead through followSearch() to followRows(), which prefers
 * row removals and insertions over a layout change. m_rows maps proxy rows to source rows and
 * m_proxyRows maps them back; both count only while m_filtered is set, and setRows() keeps them in
 * step. Cached names, folded texts and ranks must be dropped before a source change is searched
 * again.
 */
#include "kvprofilesearchproxy_p.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"
#include "kvprofilerecentgroup.h"

#include <QCoreApplication>
#include <QStringView>

#include <algorithm>
#include <array>

#include <cstring>

namespace KvProfileViewSearch {

// Characters of a search text that are taken literally; the rest of the text
// keeps its regular-expression meaning.
QString escapeSearchText(const QString &text)
{
    // The three replacements can run in any order, since the backslash each adds is not a
    // character the others look for. Blanks go last, so " a(b)* " becomes "a\(b\)\*", while the
    // dot in "a.b" still stands for any character.
    QString escaped = text;
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    escaped.replace(QLatin1Char('*'), QLatin1String("\\*"));
    return escaped.trimmed();
}

// An empty fragment gives plain ".*", which setSearchPattern() takes as no search at all.
// Otherwise the fragment may stand anywhere in the name: "abc" becomes ".*abc.*".
QString searchPattern(const QString &fragment)
{
    const QString any = QStringLiteral(".*");
    return fragment.isEmpty() ? any : any + fragment + any;
}

} // namespace KvProfileViewSearch

namespace {

// The text a search pattern looks for when it is ".*" + text + ".*" and the
// text holds printable ASCII only, with no expression syntax but the escaped
// "(", ")" and "*". For such a text a case-insensitive expression and a
// case-insensitive search for the text match the same names: both compare
// letter by letter with the same case folding (Kelvin sign and long s
// included), which a check over every code point confirms for each ASCII
// character in both Qt versions built.
bool literalOfPattern(const QString &pattern, QString *literal)
{
    const QLatin1String any(".*");
    // Up to four characters there is no text between the two ".*", and a lone ".*" would count as
    // both start and end. The test also keeps the length given to mid() positive: ".*abc.*" has 7
    // characters, so 3 are taken from position 2.
    if (pattern.size() <= 4 || !pattern.startsWith(any) || !pattern.endsWith(any))
        return false;
    const QStringView middle = QStringView(pattern).mid(2, pattern.size() - 4);
    const char *const syntax = "\\^$.|?+*()[]{}";
    QString text;
    text.reserve(middle.size());
    for (qsizetype i = 0; i < middle.size(); ++i) {
        QChar c = middle.at(i);
        // This must come before the syntax test: it keeps a null character away from strchr(),
        // which would find the string's terminator, and makes toLatin1() exact.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= middle.size())
                return false;
            // Steps over the backslash and takes the character after it as text, so "\(" yields
            // "(". Other escapes, such as "\d", have a meaning of their own and leave the pattern
            // to the regular expression.
            c = middle.at(++i);
            if (c != QLatin1Char('(') && c != QLatin1Char(')') && c != QLatin1Char('*'))
                return false;
        } else if (std::strchr(syntax, c.toLatin1())) {
            return false;
        }
        text.append(c);
    }
    *literal = text;
    return !text.isEmpty();
}

// A name's letter as the case-insensitive comparison with ASCII sees it: ASCII
// letters in lower case, the two other code points that fold to an ASCII
// letter (KELVIN SIGN to k, LATIN SMALL LETTER LONG S to s) as that letter,
// anything else as a value no ASCII character has.
inline char16_t foldedForAscii(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    if (u == 0x212a)
        return u'k';
    if (u == 0x017f)
        return u's';
    return 0xffff;
}

// Whether name contains folded (ASCII, lower case) in any letter case.
bool containsFolded(QStringView name, QStringView folded)
{
    // An empty text is contained in every name, and one longer than the name in none. The first
    // letter is compared alone to pass over most positions quickly; the bound i + m <= n keeps
    // name.at(i + j) inside the name.
    const qsizetype n = name.size();
    const qsizetype m = folded.size();
    if (m == 0 || m > n)
        return m == 0;
    const char16_t first = folded.at(0).unicode();
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (foldedForAscii(name.at(i)) != first)
            continue;
        qsizetype j = 1;
        while (j < m && foldedForAscii(name.at(i + j)) == folded.at(j).unicode())
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

KvProfileSearchProxy::KvProfileSearchProxy(QObject *parent)
    : QAbstractProxyModel(parent)
{
}

KvProfileSearchProxy::~KvProfileSearchProxy() = default;

// Prepares the pattern in both search modes but lays the list out again only in Pattern mode. In
// Words mode it is merely kept, and setSearchMode() applies it on the switch.
void KvProfileSearchProxy::setSearchPattern(const QString &pattern)
{
    // ".*" alone matches every name: no need to look at any.
    const QString effective = pattern == QLatin1String(".*") ? QString() : pattern;
    // The comparison uses the reduced form, so going from an empty pattern to ".*" or back is no
    // change.
    if (effective == m_pattern)
        return;
    m_pattern = effective;
    // Compiled even when the plain search will do, because matches() still needs the expression
    // for names that are not valid UTF-16. When the pattern is replaced by one that cannot match,
    // m_pattern keeps its text, so isSearching() stays true and the list is empty instead of
    // complete.
    m_expression = QRegularExpression(m_pattern, QRegularExpression::CaseInsensitiveOption);
    QString literal;
    m_literal = literalOfPattern(m_pattern, &literal);
    if (m_literal) {
        // containsFolded() folds the name's letters but not the text's, so the text has to be in
        // lower case already.
        m_folded = literal.toLower();
    } else if (!m_expression.isValid()) {
        // A pattern that does not compile filters out every row, without a
        // warning for each.
        m_expression.setPattern(QStringLiteral("(?!)"));
    }
    if (m_mode == KvProfileTypes::SearchMode::Pattern)
        research();
}

void KvProfileSearchProxy::setSourceModel(QAbstractItemModel *source)
{
    // The reset encloses the whole exchange. The base class must have the new source before
    // shownRows() and setRows() run, since both read sourceModel(). With a null source the list
    // ends up unfiltered with no rows.
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source)
        connectSource(source);
    dropCaches();
    // An insertion or removal begun by the former source will not be finished here once its
    // signals are disconnected, so its pending mark must not reach the new one.
    m_insertingAll = m_removingAll = false;
    std::vector<int> rows;
    const bool filtered = shownRows(rows);
    setRows(rows, filtered);
    endResetModel();
}

void KvProfileSearchProxy::connectSource(QAbstractItemModel *source)
{
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &KvProfileSearchProxy::sourceRowsAboutToBeInserted);
    connect(source, &QAbstractItemModel::rowsInserted, this, &KvProfileSearchProxy::sourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KvProfileSearchProxy::sourceRowsAboutToBeRemoved);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &KvProfileSearchProxy::sourceRowsRemoved);
    // Moved rows change the order and the rows' numbers: the list is laid out again.
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &KvProfileSearchProxy::sourceLayoutAboutToBeChanged);
    connect(source, &QAbstractItemModel::rowsMoved, this, &KvProfileSearchProxy::sourceLayoutChanged);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &KvProfileSearchProxy::sourceLayoutAboutToBeChanged);
    connect(source, &QAbstractItemModel::layoutChanged, this, &KvProfileSearchProxy::sourceLayoutChanged);
    // The reset is opened here and closed by the handler of modelReset. Caches are dropped in
    // both, as a read between the two signals could fill them again from the old rows.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        dropCaches();
        beginResetModel();
    });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        dropCaches();
        std::vector<int> rows;
        const bool filtered = shownRows(rows);
        setRows(rows, filtered);
        endResetModel();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, &KvProfileSearchProxy::sourceDataChanged);
}

// Marks the caches stale without freeing them; cachedName(), ensureFolded() and rankRows() refill
// them when next asked. The rows shown stay as they are until a search runs again.
void KvProfileSearchProxy::dropCaches()
{
    m_namesValid = false;
    m_foldedValid = false;
    m_ranksValid = false;
}

// Runs the current search again although neither its text nor its mode changed. Without a search
// the list mirrors the source, so dropping the caches is enough.
void KvProfileSearchProxy::refilter()
{
    dropCaches();
    if (isSearching())
        research();
}

// The pointer leads into m_names and holds until the names are next refilled. Null means that the
// source is not a KvProfileItemModel, has no catalogue or has no such row; acceptsPattern() then
// asks the source for its display text.
const QString *KvProfileSearchProxy::cachedName(int sourceRow) const
{
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    if (!catalogue)
        return nullptr;
    // Names follow the language and renames, which raise the catalogue's name revision.
    if (!m_namesValid || m_namesRevision != catalogue->nameRevision()) {
        // One pass reads the names of all rows, so the calls shownRows() makes row by row share
        // its cost. A row without a node gets an empty name, which keeps positions in m_names
        // equal to source rows.
        const int rows = flat->rowCount();
        m_names.clear();
        m_names.reserve(rows);
        m_namesValidUtf16.assign(size_t(rows), true);
        for (int row = 0; row < rows; ++row) {
            const KvProfileModelItem *node = flat->nodeAt(row);
            m_names.append(node ? node->name() : QString());
            m_namesValidUtf16[size_t(row)] = QStringView(m_names.last()).isValidUtf16();
        }
        m_namesRevision = catalogue->nameRevision();
        m_namesValid = true;
    }
    if (sourceRow < 0 || sourceRow >= m_names.size())
        return nullptr;
    return &m_names.at(sourceRow);
}

bool KvProfileSearchProxy::acceptsPattern(int sourceRow) const
{
    // The list's display text is the node's name; read it from the names
    // kept side by side rather than through an index and a variant per row.
    if (const QString *name = cachedName(sourceRow))
        return matches(*name, m_namesValidUtf16[size_t(sourceRow)]);
    const QModelIndex index = sourceModel()->index(sourceRow, 0);
    const QString name = sourceModel()->data(index, Qt::DisplayRole).toString();
    return matches(name, QStringView(name).isValidUtf16());
}

// Names with unpaired surrogates go to the expression even for a literal text. QRegularExpression
// reports no match on invalid UTF-16, whereas the plain search could still find the text and give
// a different result.
bool KvProfileSearchProxy::matches(const QString &name, bool validUtf16) const
{
    // The plain search saves the expression's per-call setup, several times
    // the cost of the comparison for names of a few dozen letters.
    if (m_literal && validUtf16)
        return containsFolded(name, m_folded);
    return m_expression.match(name).hasMatch();
}


// The pattern and the word text are held side by side, so a switch at once applies whatever was
// last set for the other mode, or shows all rows if that is empty.
void KvProfileSearchProxy::setSearchMode(KvProfileTypes::SearchMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_ranksValid = false;
    research();
}

void KvProfileSearchProxy::setSearchFields(KvProfileTypes::SearchFields fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    // The chosen fields are part of the text handed to the matcher, so the rows must be folded
    // again, not just ranked.
    m_foldedValid = false;
    m_ranksValid = false;
    if (wordsActive())
        research();
}

void KvProfileSearchProxy::setRecentFirst(bool recentFirst)
{
    if (recentFirst == m_recentFirst)
        return;
    m_recentFirst = recentFirst;
    // The folded text does not depend on this setting, but rankRows() also collects m_recentRows
    // and has to run again for it.
    m_ranksValid = false;
    if (wordsActive())
        research();
}

void KvProfileSearchProxy::setSearchText(const QString &text)
{
    if (text == m_text)
        return;
    // Taken before the matcher gets the new text. When the last word is cleared the search is no
    // longer active, yet the list must still be laid out once more to bring the hidden rows back.
    const bool wasActive = wordsActive();
    m_text = text;
    m_matcher.setText(text);
    m_ranksValid = false;
    if (m_mode == KvProfileTypes::SearchMode::Words && (wasActive || wordsActive()))
        research();
}

// Tells whether the list may differ from the source. When this is false, shownRows() reports an
// unfiltered list and the row maps stay empty.
bool KvProfileSearchProxy::isSearching() const
{
    return m_mode == KvProfileTypes::SearchMode::Words ? wordsActive() : !m_pattern.isEmpty();
}

bool KvProfileSearchProxy::showsCloseMatches() const
{
    if (!wordsActive())
        return false;
    // The matcher's answer belongs to its last run, so the ranks are brought up to date before it
    // is read.
    rankRows();
    return m_matcher.closeMatches();
}

bool KvProfileSearchProxy::wordsActive() const
{
    return m_mode == KvProfileTypes::SearchMode::Words && m_matcher.hasWords();
}

// Collects what a row can be found by besides its name. Format and codecs are read from Type_Item
// nodes only, which is what permits the cast. The blank between fields keeps neighbours apart:
// "mp4" and "h264" become "mp4 h264", not one run of letters.
QString KvProfileSearchProxy::otherFieldsOf(int sourceRow) const
{
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModelItem *node = flat ? flat->nodeAt(sourceRow) : nullptr;
    if (!node || !m_fields)
        return {};
    QStringList fields;
    if (m_fields & KvProfileTypes::SearchField::Description)
        fields.append(node->description());
    if (node->itemType() == KvProfileModelItem::Type_Item) {
        const auto *profile = static_cast<const KvProfileItem *>(node);
        if (m_fields & KvProfileTypes::SearchField::Format)
            fields << profile->format_name << profile->format_ext;
        if (m_fields & KvProfileTypes::SearchField::Codecs)
            fields << profile->video_codec_name << profile->audio_codec_name;
    }
    return fields.join(QLatin1Char(' '));
}

// Hands the matcher the texts of all source rows unless the flag and the catalogue's name revision
// show that it has them already. A source that is not a KvProfileItemModel contributes no rows, so
// a word search over it shows none.
void KvProfileSearchProxy::ensureFolded() const
{
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    const quint64 revision = catalogue ? catalogue->nameRevision() : 0;
    if (m_foldedValid && m_foldedRevision == revision)
        return;
    m_matcher.clearRows();
    const int rows = flat ? flat->rowCount() : 0;
    m_matcher.reserveRows(rows, rows * 40);
    for (int row = 0; row < rows; ++row) {
        const KvProfileModelItem *node = flat->nodeAt(row);
        // Rows without a node are added too, with empty texts, because the matcher's row numbers
        // are used as source rows everywhere else.
        m_matcher.addRow(node ? node->name() : QString(), otherFieldsOf(row));
    }
    m_foldedRevision = revision;
    m_foldedValid = true;
    // The old ranks belong to the rows just cleared, so they must not be taken for current ones.
    m_ranksValid = false;
}

void KvProfileSearchProxy::rankRows() const
{
    // Every change that makes the folded rows or the ranks stale clears
    // m_ranksValid, so the ordering and the rows' data ask this cheaply.
    if (m_ranksValid && m_foldedValid)
        return;
    // Folding comes first, as run() works on the rows it adds. m_ranksValid is set only at the
    // end, since folding clears it.
    ensureFolded();
    m_matcher.run();
    m_recentRows.clear();
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    const KvProfileGroup *shown = catalogue ? catalogue->groupByModelIndex(flat->parentIndex()) : nullptr;
    const KvProfileRecentGroup *recent = catalogue ? catalogue->groupRecentUsed() : nullptr;
    if (m_recentFirst && shown && recent) {
        for (int i = 0; i < recent->itemCount(); ++i) {
            // Recent profiles are turned into source rows of the group shown, in the recent
            // group's order. Those with a negative index are left out.
            const int row = shown->itemIndex(recent->item(i));
            if (row >= 0)
                m_recentRows.push_back(row);
        }
    }
    m_ranksValid = true;
}

void KvProfileSearchProxy::orderByRank(std::vector<int> &rows) const
{
    // Rows of one rank stand together in the list's order: a count per rank
    // gives where each rank starts, a second pass puts each row in place.
    rankRows();
    const int count = m_matcher.rowCount();
    // A rank is an unsigned char, so 256 counters cover each possible value.
    std::array<int, 256> starts{};
    for (int row = 0; row < count; ++row)
        ++starts[m_matcher.rank(row)];
    int total = 0;
    // Turns counts into start positions. With two rows of rank 0, none of rank 1 and three of rank
    // 2, the starts are 0, 2 and 2 and the total is 5. NoMatch lies outside the loop, so rows with
    // that rank get no place.
    for (size_t rank = 0; rank < KvProfileSearchMatcher::NoMatch; ++rank) {
        const int inRank = starts[rank];
        starts[rank] = total;
        total += inRank;
    }
    rows.resize(size_t(total));
    // The recent profiles first among their equals, the most recent first.
    m_placed.resize(size_t(count));
    // Recent rows take the first places of their own rank and do not overtake a better one. If
    // rows 1, 4 and 6 share a rank and 6 is recent, they come out as 6, 1, 4.
    for (const int row : m_recentRows) {
        const unsigned char rank = row < count ? m_matcher.rank(row) : KvProfileSearchMatcher::NoMatch;
        if (rank == KvProfileSearchMatcher::NoMatch || m_placed[size_t(row)])
            continue;
        m_placed[size_t(row)] = 1;
        rows[size_t(starts[rank]++)] = row;
    }
    for (int row = 0; row < count; ++row) {
        const unsigned char rank = m_matcher.rank(row);
        if (rank != KvProfileSearchMatcher::NoMatch && !m_placed[size_t(row)])
            rows[size_t(starts[rank]++)] = row;
    }
    for (const int row : m_recentRows) {
        if (row < count)
            m_placed[size_t(row)] = 0;
    }
}

// Needs current ranks, which data() ensures by calling rankRows() first. If no word is found in
// the name, the row must have matched through its other fields.
QString KvProfileSearchProxy::matchDescription(const QString &name) const
{
    const bool close = m_matcher.closeMatches();
    const QStringList words = m_matcher.matchedWords(name, close);
    if (words.isEmpty())
        return QCoreApplication::translate("KvProfileView", "matches in its details");
    const QString lead = close ? QCoreApplication::translate("KvProfileView", "close match for %1")
                               : QCoreApplication::translate("KvProfileView", "matches %1");
    if (words.size() == 1)
        return lead.arg(words.first());
    // The last word is joined differently from the rest: a, b and c give "a, b and c", which then
    // fills the place in the lead.
    const QString list = QCoreApplication::translate("KvProfileView", "%1 and %2")
                             .arg(QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", ")), words.last());
    return lead.arg(list);
}

QVariant KvProfileSearchProxy::data(const QModelIndex &index, int role) const
{
    // The search roles and the added description apply to top-level rows during a word search; a
    // pattern search gives an empty value for both roles.
    const bool ranked = wordsActive() && index.isValid() && !index.parent().isValid();
    if (role == MatchedRangesRole || role == CloseMatchRole) {
        if (!ranked)
            return {};
        rankRows();
        if (role == CloseMatchRole)
            return m_matcher.closeMatches();
        const QString name = QAbstractProxyModel::data(index, Qt::DisplayRole).toString();
        QList<int> flat;
        // Ranges are passed on as alternating starts and lengths in one list, so (0, 3) and (8, 2)
        // become 0, 3, 8, 2.
        for (const KvProfileSearchMatcher::Range &range : m_matcher.matchedRanges(name, m_matcher.closeMatches()))
            flat << range.start << range.length;
        return QVariant::fromValue(flat);
    }
    const QVariant value = QAbstractProxyModel::data(index, role);
    if (role != Qt::AccessibleDescriptionRole || !ranked)
        return value;
    rankRows();
    const QString said = matchDescription(QAbstractProxyModel::data(index, Qt::DisplayRole).toString());
    const QString own = value.toString();
    // The source's own description is kept in front, and the match is added behind it.
    return own.isEmpty() ? said : own + QStringLiteral("; ") + said;
}

int KvProfileSearchProxy::sourceRows() const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->rowCount() : 0;
}

// Without a filter the row is returned unchecked, as both sides number alike. With one, -1 stands
// for a hidden row or one outside the map.
int KvProfileSearchProxy::proxyRowOf(int sourceRow) const
{
    if (!m_filtered)
        return sourceRow;
    return sourceRow >= 0 && size_t(sourceRow) < m_proxyRows.size() ? m_proxyRows[size_t(sourceRow)] : -1;
}

// Works out the rows to show without changing the list. The return value matters when rows is
// empty: false means that no search is active and all source rows show, true that the search found
// nothing.
bool KvProfileSearchProxy::shownRows(std::vector<int> &rows) const
{
    rows.clear();
    if (!sourceModel() || !isSearching())
        return false;
    if (m_mode == KvProfileTypes::SearchMode::Words) {
        orderByRank(rows);
        return true;
    }
    const int count = sourceRows();
    for (int row = 0; row < count; ++row) {
        if (acceptsPattern(row))
            rows.push_back(row);
    }
    return true;
}

// The one place that exchanges the row maps. The caller's vector gets the former rows back through
// the swap. Called with m_rows itself, the swap changes nothing and the call just rebuilds the
// reverse map and the count after an edit.
void KvProfileSearchProxy::setRows(std::vector<int> &rows, bool filtered)
{
    m_filtered = filtered;
    if (!filtered) {
        m_rows.clear();
        m_proxyRows.clear();
        m_rowCount = sourceRows();
        return;
    }
    m_rows.swap(rows);
    m_rowCount = int(m_rows.size());
    // Sized by the source's current row count, so the numbers in m_rows must already fit it. With
    // five source rows and m_rows {3, 0}, the map becomes {1, -1, -1, 0, -1}.
    m_proxyRows.assign(size_t(sourceRows()), -1);
    for (size_t row = 0; row < m_rows.size(); ++row)
        m_proxyRows[size_t(m_rows[row])] = int(row);
}

// Used when the search itself changes: the result is told as a layout change. If the list was
// unfiltered and stays so, views have nothing to learn.
void KvProfileSearchProxy::research()
{
    const bool filtered = shownRows(m_next);
    if (!filtered && !m_filtered)
        return;
    relayout(m_next, filtered);
}

void KvProfileSearchProxy::relayout(std::vector<int> &next, bool filtered)
{
    // The rows views keep (current, selected, hovered) follow their source rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    // Read after the signal, because its handlers may still create persistent indexes that have to
    // be carried over.
    const QModelIndexList from = persistentIndexList();
    std::vector<int> sources;
    sources.reserve(size_t(from.size()));
    // The source rows must be noted before setRows() replaces the map they are looked up in. An
    // index whose row is no longer shown becomes invalid below.
    for (const QModelIndex &index : from)
        sources.push_back(index.model() == this && index.row() < rowCount() ? sourceRowOf(index.row()) : -1);
    setRows(next, filtered);
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        const int row = sources[size_t(i)] < 0 ? -1 : proxyRowOf(sources[size_t(i)]);
        to.append(row < 0 ? QModelIndex() : createIndex(row, from.at(i).column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

namespace {

// Runs of consecutive positions in rows (first, last) where keep(row) is false.
template<typename Keep>
std::vector<std::pair<int, int>> runsOfOthers(const std::vector<int> &rows, const Keep &keep)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (keep(rows[size_t(i)]))
            continue;
        // A position right after the last run extends it; otherwise a new one starts. Positions 0,
        // 1 and 3 give the runs (0, 1) and (3, 3).
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

// More runs than this are told as one layout change rather than one by one.
constexpr size_t MaxRuns = 8;

} // namespace

// Used when the source changes: the search is the same, so the difference is often small and can
// be told as rows leaving and arriving.
void KvProfileSearchProxy::followSearch()
{
    const bool filtered = shownRows(m_next);
    followRows(m_next, filtered);
}

void KvProfileSearchProxy::followRows(std::vector<int> &next, bool filtered)
{
    if (!filtered && !m_filtered)
        return;
    // Unfiltered, m_rows is empty although all rows are shown, so there is no list to compare run
    // by run.
    if (!filtered || !m_filtered) {
        relayout(next, filtered);
        return;
    }
    // Rows that stay must keep their order for the change to be told as rows
    // leaving and arriving; few runs of each keep it cheap for the views.
    std::vector<int> nextRowOf(size_t(sourceRows()), -1);
    for (size_t i = 0; i < next.size(); ++i)
        nextRowOf[size_t(next[i])] = int(i);
    const auto inNext = [&](int row) { return row >= 0 && size_t(row) < nextRowOf.size() && nextRowOf[size_t(row)] >= 0; };
    const auto inShown = [this](int row) { return proxyRowOf(row) >= 0; };
    const auto leaving = runsOfOthers(m_rows, inNext);
    const auto arriving = runsOfOthers(next, inShown);
    bool ordered = true;
    int last = -1;
    for (const int row : m_rows) {
        const int at = inNext(row) ? nextRowOf[size_t(row)] : -1;
        if (at < 0)
            continue;
        // The new positions of the rows that stay must rise. With {2, 5, 7} shown and {7, 2} next,
        // row 2 goes to position 1 and row 7 to 0, so a layout change is needed.
        ordered = ordered && at > last;
        last = at;
    }
    if (!ordered || leaving.size() > MaxRuns || arriving.size() > MaxRuns) {
        relayout(next, filtered);
        return;
    }
    // Runs are removed from the back because their positions refer to the list before the first
    // removal; taking an early run out first would shift the later ones.
    for (auto run = leaving.rbegin(); run != leaving.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        m_rows.erase(m_rows.begin() + run->first, m_rows.begin() + run->second + 1);
        // Map and count must be right before endRemoveRows(), as views read the model in answer to
        // its signal.
        setRows(m_rows, true);
        endRemoveRows();
    }
    // Arriving runs hold positions in next and go in from the front, so the part before each run
    // already equals next. From {1, 4, 6} to {1, 3, 6, 8}, row 4 leaves, then 3 enters at position
    // 1 and 8 at position 3.
    for (const auto &run : arriving) {
        beginInsertRows({}, run.first, run.second);
        m_rows.insert(m_rows.begin() + run.first, next.begin() + run.first, next.begin() + run.second + 1);
        setRows(m_rows, true);
        endInsertRows();
    }
}

// Unfiltered, the rows arrive at the same positions here and can be announced now. Under a filter
// nothing is announced yet, since new rows can be matched only once the source has them.
void KvProfileSearchProxy::sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    dropCaches();
    if (parent.isValid() || m_filtered)
        return;
    m_insertingAll = true;
    beginInsertRows({}, first, last);
}

void KvProfileSearchProxy::sourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    dropCaches();
    if (m_insertingAll) {
        m_insertingAll = false;
        // Without a filter there are no maps to adjust; the stored count alone makes the new rows
        // visible, and it must change before endInsertRows().
        m_rowCount += last - first + 1;
        endInsertRows();
        // A search set from a handler of the rows' arrival applies now.
        if (isSearching())
            followSearch();
        return;
    }
    if (!m_filtered)
        return;
    // The rows shown keep their places; their source rows move down.
    const int count = last - first + 1;
    // With rows 2 to 3 inserted, shown rows {1, 2, 5} become {1, 4, 7}. The map is rebuilt from
    // these numbers before followSearch() compares, or the new rows would be taken for ones
    // already shown.
    for (int &row : m_rows) {
        if (row >= first)
            row += count;
    }
    setRows(m_rows, true);
    followSearch();
}

void KvProfileSearchProxy::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    dropCaches();
    if (!m_filtered) {
        m_removingAll = true;
        beginRemoveRows({}, first, last);
        return;
    }
    // The rows leave while the source still has them.
    m_next.clear();
    // Only the rows going away are taken out, in the present order, and nothing is searched again:
    // the source still holds those rows and a search would find them once more. That waits for
    // sourceRowsRemoved().
    for (const int row : m_rows) {
        if (row < first || row > last)
            m_next.push_back(row);
    }
    followRows(m_next, true);
}

void KvProfileSearchProxy::sourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    dropCaches();
    if (m_removingAll) {
        m_removingAll = false;
        m_rowCount -= last - first + 1;
        endRemoveRows();
        if (isSearching())
            followSearch();
        return;
    }
    if (!m_filtered)
        return;
    const int count = last - first + 1;
    // With rows 2 to 3 removed, {1, 5, 7} becomes {1, 3, 5}. None of the removed rows is left in
    // m_rows, as the handler before the removal took them out.
    for (int &row : m_rows) {
        if (row > last)
            row -= count;
    }
    setRows(m_rows, true);
    // What is left may rank otherwise (close matches once the last exact one left).
    followSearch();
}

// Remembers each persistent proxy index together with a persistent index of its source row. The
// source keeps the latter up to date through its own change, so it still finds the row afterwards.
// Both lists run in parallel and wait for sourceLayoutChanged().
void KvProfileSearchProxy::sourceLayoutAboutToBeChanged()
{
    dropCaches();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    m_layoutFrom = persistentIndexList();
    m_layoutSources.clear();
    for (const QModelIndex &index : std::as_const(m_layoutFrom))
        m_layoutSources.append(QPersistentModelIndex(mapToSource(index)));
}

void KvProfileSearchProxy::sourceLayoutChanged()
{
    dropCaches();
    std::vector<int> rows;
    const bool filtered = shownRows(rows);
    // The new maps must be in place before mapFromSource() looks up where the remembered rows
    // went; rows now hidden yield invalid indexes.
    setRows(rows, filtered);
    QModelIndexList to;
    to.reserve(m_layoutFrom.size());
    for (const QPersistentModelIndex &source : std::as_const(m_layoutSources))
        to.append(mapFromSource(source));
    changePersistentIndexList(m_layoutFrom, to);
    m_layoutFrom.clear();
    m_layoutSources.clear();
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

void KvProfileSearchProxy::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    // A renamed row may match otherwise, or rank otherwise.
    dropCaches();
    // The search is followed before the change is announced, so that the rows below are reported
    // at the places they have now.
    if (isSearching())
        followSearch();
    int top = -1, bottom = -1;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int shown = proxyRowOf(row);
        if (shown < 0)
            continue;
        // Neighbours in the source may lie apart here, so the signal spans the lowest to the
        // highest row shown. If source rows 4 to 6 sit at 9, hidden and 2, it covers 2 to 9,
        // including rows that did not change.
        top = top < 0 ? shown : qMin(top, shown);
        bottom = qMax(bottom, shown);
    }
    if (top >= 0)
        emit dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()), roles);
}

// Indexes of another model or beyond the current count give an invalid result, which keeps
// sourceRowOf() within the rows shown.
QModelIndex KvProfileSearchProxy::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel() || proxyIndex.row() >= rowCount())
        return {};
    return sourceModel()->index(sourceRowOf(proxyIndex.row()), proxyIndex.column());
}

QModelIndex KvProfileSearchProxy::mapFromSource(const QModelIndex &sourceIndex) const
{
    // Rows below a parent in the source have no place in this flat list, so they are turned away
    // before their number could be mistaken for a top-level one.
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid())
        return {};
    const int row = proxyRowOf(sourceIndex.row());
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QModelIndex KvProfileSearchProxy::index(int row, int column, const QModelIndex &parent) const
{
    // Asked for every row when a list lays itself out: the one column is not asked about.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || (column > 0 && column >= columnCount()))
        return {};
    return createIndex(row, column);
}

QModelIndex KvProfileSearchProxy::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex KvProfileSearchProxy::sibling(int row, int column, const QModelIndex &index) const
{
    // With no parents in the list, the given index serves only to be checked for validity.
    return index.isValid() ? this->index(row, column) : QModelIndex();
}

int KvProfileSearchProxy::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    // The stored count is used, not the source's: between the source's change and the end of this
    // model's own insertion or removal the two differ, and views must see the old count until
    // then.
    return m_rowCount;
}

int KvProfileSearchProxy::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

bool KvProfileSearchProxy::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}
