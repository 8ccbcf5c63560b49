#include "kvprofilesearchproxy_p.h"

#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"

#include <QStringView>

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
        const auto drop = [this] { m_namesValid = false; };
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop);
        connect(source, &QAbstractItemModel::dataChanged, this, drop);
    }
    m_namesValid = false;
    QSortFilterProxyModel::setSourceModel(source);
}

void KvProfileSearchProxy::refilter()
{
    m_namesValid = false;
    if (!m_pattern.isEmpty())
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

