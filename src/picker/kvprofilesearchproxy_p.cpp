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

#include <cstring>

namespace KvProfileViewSearch {

// Characters of a search text that are taken literally; the rest of the text
// keeps its regular-expression meaning.
QString escapeSearchText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    escaped.replace(QLatin1Char('*'), QLatin1String("\\*"));
    return escaped.trimmed();
}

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
    if (pattern.size() <= 4 || !pattern.startsWith(any) || !pattern.endsWith(any))
        return false;
    const QStringView middle = QStringView(pattern).mid(2, pattern.size() - 4);
    const char *const syntax = "\\^$.|?+*()[]{}";
    QString text;
    text.reserve(middle.size());
    for (qsizetype i = 0; i < middle.size(); ++i) {
        QChar c = middle.at(i);
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= middle.size())
                return false;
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
    : QSortFilterProxyModel(parent)
{
    // The names are the only column; set once, as every change re-filters.
    setFilterKeyColumn(0);
}

KvProfileSearchProxy::~KvProfileSearchProxy() = default;

void KvProfileSearchProxy::setSearchPattern(const QString &pattern)
{
    // ".*" alone matches every name: no need to look at any.
    const QString effective = pattern == QLatin1String(".*") ? QString() : pattern;
    if (effective == m_pattern)
        return;
    m_pattern = effective;
    m_expression = QRegularExpression(m_pattern, QRegularExpression::CaseInsensitiveOption);
    QString literal;
    m_literal = literalOfPattern(m_pattern, &literal);
    if (m_literal) {
        m_folded = literal.toLower();
    } else if (!m_expression.isValid()) {
        // A pattern that does not compile filters out every row, without a
        // warning for each.
        m_expression.setPattern(QStringLiteral("(?!)"));
    }
    invalidate();
}

void KvProfileSearchProxy::setSourceModel(QAbstractItemModel *source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, which filter the changed
    // rows at once and must not read names from before the change.
    if (source) {
        const auto drop = [this] {
            m_namesValid = false;
            m_foldedValid = false;
            m_ranksValid = false;
        };
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop);
        connect(source, &QAbstractItemModel::dataChanged, this, drop);
    }
    m_namesValid = false;
    m_foldedValid = false;
    m_ranksValid = false;
    QSortFilterProxyModel::setSourceModel(source);
}

void KvProfileSearchProxy::refilter()
{
    m_namesValid = false;
    m_foldedValid = false;
    m_ranksValid = false;
    if (isSearching())
        invalidate();
}

const QString *KvProfileSearchProxy::cachedName(int sourceRow) const
{
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    if (!catalogue)
        return nullptr;
    // Names follow the language and renames, which raise the catalogue's name revision.
    if (!m_namesValid || m_namesRevision != catalogue->nameRevision()) {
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

bool KvProfileSearchProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_mode == KvProfileTypes::SearchMode::Words) {
        if (!wordsActive() || sourceParent.isValid())
            return true;
        rankRows();
        return sourceRow >= 0 && sourceRow < m_matcher.rowCount()
               && m_matcher.rank(sourceRow) != KvProfileSearchMatcher::NoMatch;
    }
    if (m_pattern.isEmpty())
        return true;
    // The list's display text is the node's name; read it from the names
    // kept side by side rather than through an index and a variant per row.
    if (!sourceParent.isValid()) {
        if (const QString *name = cachedName(sourceRow))
            return matches(*name, m_namesValidUtf16[size_t(sourceRow)]);
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString name = sourceModel()->data(index, Qt::DisplayRole).toString();
    return matches(name, QStringView(name).isValidUtf16());
}

bool KvProfileSearchProxy::matches(const QString &name, bool validUtf16) const
{
    // The plain search saves the expression's per-call setup, several times
    // the cost of the comparison for names of a few dozen letters.
    if (m_literal && validUtf16)
        return containsFolded(name, m_folded);
    return m_expression.match(name).hasMatch();
}


void KvProfileSearchProxy::setSearchMode(KvProfileTypes::SearchMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_ranksValid = false;
    updateSorting();
    invalidate();
}

void KvProfileSearchProxy::setSearchFields(KvProfileTypes::SearchFields fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    m_foldedValid = false;
    m_ranksValid = false;
    if (wordsActive())
        invalidate();
}

void KvProfileSearchProxy::setRecentFirst(bool recentFirst)
{
    if (recentFirst == m_recentFirst)
        return;
    m_recentFirst = recentFirst;
    m_ranksValid = false;
    if (wordsActive())
        invalidate();
}

void KvProfileSearchProxy::setSearchText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_matcher.setText(text);
    m_ranksValid = false;
    if (m_mode != KvProfileTypes::SearchMode::Words)
        return;
    // Ranked before the proxy asks, so the filtering and the order read one pass's ranks.
    if (wordsActive()) {
        rankRows();
        // The sort asks the list for an index at every comparison.
        if (auto *flat = qobject_cast<KvProfileItemModel *>(sourceModel()))
            flat->cacheRowIds();
    }
    updateSorting();
    invalidate();
}

bool KvProfileSearchProxy::isSearching() const
{
    return m_mode == KvProfileTypes::SearchMode::Words ? wordsActive() : !m_pattern.isEmpty();
}

bool KvProfileSearchProxy::showsCloseMatches() const
{
    if (!wordsActive())
        return false;
    rankRows();
    return m_matcher.closeMatches();
}

bool KvProfileSearchProxy::wordsActive() const
{
    return m_mode == KvProfileTypes::SearchMode::Words && m_matcher.hasWords();
}

void KvProfileSearchProxy::updateSorting()
{
    // Ranked rows are sorted; otherwise the list's own order stands.
    const int column = wordsActive() ? 0 : -1;
    if (sortColumn() != column)
        sort(column);
}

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
        m_matcher.addRow(node ? node->name() : QString(), otherFieldsOf(row));
    }
    m_foldedRevision = revision;
    m_foldedValid = true;
    m_ranksValid = false;
}

void KvProfileSearchProxy::rankRows() const
{
    // Every change that makes the folded rows or the ranks stale clears
    // m_ranksValid, so the filter and the sort ask this cheaply for each row.
    if (m_ranksValid && m_foldedValid)
        return;
    ensureFolded();
    m_matcher.run();
    m_recentRows.clear();
    const auto *flat = qobject_cast<const KvProfileItemModel *>(sourceModel());
    const KvProfileModel *catalogue = flat ? flat->model() : nullptr;
    const KvProfileGroup *shown = catalogue ? catalogue->groupByModelIndex(flat->parentIndex()) : nullptr;
    const KvProfileRecentGroup *recent = catalogue ? catalogue->groupRecentUsed() : nullptr;
    if (m_recentFirst && shown && recent) {
        for (int i = 0; i < recent->itemCount(); ++i) {
            const int row = shown->itemIndex(recent->item(i));
            if (row >= 0)
                m_recentRows.push_back(row);
        }
    }
    m_ranksValid = true;
}

bool KvProfileSearchProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!wordsActive())
        return left.row() < right.row();
    rankRows();
    const int a = left.row(), b = right.row();
    if (a < 0 || b < 0 || a >= m_matcher.rowCount() || b >= m_matcher.rowCount())
        return a < b;
    const int rankA = m_matcher.rank(a), rankB = m_matcher.rank(b);
    if (rankA != rankB)
        return rankA < rankB;
    if (!m_recentRows.empty()) {
        const auto recency = [this](int row) {
            const auto at = std::find(m_recentRows.begin(), m_recentRows.end(), row);
            return at == m_recentRows.end() ? int(m_recentRows.size()) : int(at - m_recentRows.begin());
        };
        const int recentA = recency(a), recentB = recency(b);
        if (recentA != recentB)
            return recentA < recentB;
    }
    return a < b;
}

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
    const QString list = QCoreApplication::translate("KvProfileView", "%1 and %2")
                             .arg(QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", ")), words.last());
    return lead.arg(list);
}

QVariant KvProfileSearchProxy::data(const QModelIndex &index, int role) const
{
    const bool ranked = wordsActive() && index.isValid() && !index.parent().isValid();
    if (role == MatchedRangesRole || role == CloseMatchRole) {
        if (!ranked)
            return {};
        rankRows();
        if (role == CloseMatchRole)
            return m_matcher.closeMatches();
        const QString name = QSortFilterProxyModel::data(index, Qt::DisplayRole).toString();
        QList<int> flat;
        for (const KvProfileSearchMatcher::Range &range : m_matcher.matchedRanges(name, m_matcher.closeMatches()))
            flat << range.start << range.length;
        return QVariant::fromValue(flat);
    }
    const QVariant value = QSortFilterProxyModel::data(index, role);
    if (role != Qt::AccessibleDescriptionRole || !ranked)
        return value;
    rankRows();
    const QString said = matchDescription(QSortFilterProxyModel::data(index, Qt::DisplayRole).toString());
    const QString own = value.toString();
    return own.isEmpty() ? said : own + QStringLiteral("; ") + said;
}
