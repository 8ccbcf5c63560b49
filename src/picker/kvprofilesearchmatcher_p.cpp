#include "kvprofilesearchmatcher_p.h"

#include <QChar>

#include <algorithm>

namespace {

// Between the fields of a row: no word holds it, and no separator skip passes it.
constexpr char16_t FieldEnd = 0;
// Separators a word may pass between a letter and a digit ("H.264", "HEVC - 1080").
constexpr int MaxSkipped = 3;

bool isMark(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

// Appends the folded form of one code point, telling out each UTF-16 unit.
template<typename Emit>
void foldCodePoint(uint c, const Emit &out, int depth = 0)
{
    if (c < 0x80) {
        out(char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c));
        return;
    }
    // Full case folding of the sharp s, which the simple folding keeps.
    if (c == 0xdf || c == 0x1e9e) {
        out(u's');
        out(u's');
        return;
    }
    if (depth < 6 && QChar::decompositionTag(c) != QChar::NoDecomposition) {
        const QString parts = QChar::decomposition(c);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            uint part = parts.at(i).unicode();
            if (QChar::isHighSurrogate(part) && i + 1 < parts.size()) {
                part = QChar::surrogateToUcs4(parts.at(i).unicode(), parts.at(i + 1).unicode());
                ++i;
            }
            foldCodePoint(part, out, depth + 1);
        }
        return;
    }
    if (isMark(c))
        return;
    const uint folded = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(folded)) {
        out(char16_t(QChar::highSurrogate(folded)));
        out(char16_t(QChar::lowSurrogate(folded)));
    } else {
        out(char16_t(folded));
    }
}

// Folds text, telling out each unit and the position in text of the character it comes from.
template<typename Emit>
void foldText(QStringView text, const Emit &out)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int from = int(i);
        uint c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (c == FieldEnd)
            c = u' ';
        foldCodePoint(c, [&](char16_t unit) { out(unit, from); });
    }
}

inline bool isWordChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (QChar::isSurrogate(c))
        return false;
    return QChar(c).isLetterOrNumber();
}

inline bool isDigitChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'0' && c <= u'9';
    return !QChar::isSurrogate(c) && QChar(c).isDigit();
}

// Letters and digits meeting start a word too: "1080" in "hevc1080".
inline bool isWordStart(const char16_t *t, int begin, int i)
{
    if (i == begin)
        return true;
    const char16_t previous = t[i - 1];
    if (!isWordChar(previous))
        return true;
    return isWordChar(t[i]) && isDigitChar(previous) != isDigitChar(t[i]);
}

inline bool isLetterDigitStep(const char16_t *w, int k)
{
    return k > 0 && isWordChar(w[k]) && isWordChar(w[k - 1]) && isDigitChar(w[k]) != isDigitChar(w[k - 1]);
}

// Where word w (m units) ends when it stands at t[i], or -1.
int matchAt(const char16_t *t, int i, int end, const char16_t *w, int m)
{
    int j = i;
    for (int k = 0; k < m; ++k) {
        if (j < end && t[j] == w[k]) {
            ++j;
            continue;
        }
        if (isLetterDigitStep(w, k)) {
            int s = j;
            while (s < end && s - j < MaxSkipped && t[s] != FieldEnd && !QChar::isSurrogate(t[s]) && !isWordChar(t[s]))
                ++s;
            if (s > j && s < end && t[s] == w[k]) {
                j = s + 1;
                continue;
            }
        }
        return -1;
    }
    return j;
}

// 0 at the start of the text, 1 at a word start, 2 inside a word, -1 nowhere;
// the best place wins, the first among equals.
struct Found {
    int place = -1;
    int start = 0;
    int end = 0;
};

Found bestExact(const char16_t *t, int begin, int end, const QString &word)
{
    Found found;
    const auto *w = reinterpret_cast<const char16_t *>(word.utf16());
    const int m = int(word.size());
    const char16_t first = w[0];
    for (int i = begin; i + m <= end; ++i) {
        if (t[i] != first)
            continue;
        const int j = matchAt(t, i, end, w, m);
        if (j < 0)
            continue;
        const int place = i == begin ? 0 : isWordStart(t, begin, i) ? 1 : 2;
        if (found.place < 0 || place < found.place) {
            found = {place, i, j};
            if (place <= 1)
                break;
        }
    }
    return found;
}

// Whether a (la units) is at most one edit from b: a letter added, left out,
// replaced, or two neighbours swapped.
bool withinOneEdit(const char16_t *a, int la, const char16_t *b, int lb)
{
    if (la == lb) {
        int first = -1, second = -1;
        for (int i = 0; i < la; ++i) {
            if (a[i] == b[i])
                continue;
            if (first < 0)
                first = i;
            else if (second < 0)
                second = i;
            else
                return false;
        }
        if (second < 0)
            return true;
        return second == first + 1 && a[first] == b[second] && a[second] == b[first];
    }
    if (la + 1 != lb && lb + 1 != la)
        return false;
    const char16_t *shorter = la < lb ? a : b;
    const char16_t *longer = la < lb ? b : a;
    const int ls = qMin(la, lb), ll = qMax(la, lb);
    bool skipped = false;
    int i = 0, j = 0;
    while (i < ls && j < ll) {
        if (shorter[i] == longer[j]) {
            ++i;
            ++j;
        } else if (skipped) {
            return false;
        } else {
            skipped = true;
            ++j;
        }
    }
    return true;
}

// A short word mixing letters and digits with one digit standing for another.
bool digitSlip(const char16_t *a, const char16_t *w, int m)
{
    int slips = 0;
    for (int k = 0; k < m; ++k) {
        if (a[k] == w[k])
            continue;
        if (!isDigitChar(a[k]) || !isDigitChar(w[k]) || ++slips > 1)
            return false;
    }
    return slips == 1;
}

bool mixesLettersAndDigits(const QString &word)
{
    bool letters = false, digits = false;
    for (const QChar c : word) {
        digits = digits || isDigitChar(c.unicode());
        letters = letters || (isWordChar(c.unicode()) && !isDigitChar(c.unicode()));
    }
    return letters && digits;
}

bool holdsFieldEnd(const char16_t *t, int length)
{
    return std::find(t, t + length, FieldEnd) != t + length;
}

Found bestClose(const char16_t *t, int begin, int end, const QString &word)
{
    Found found = bestExact(t, begin, end, word);
    if (found.place >= 0)
        return found;
    const auto *w = reinterpret_cast<const char16_t *>(word.utf16());
    const int m = int(word.size());
    const bool edits = m >= 4;
    if (!edits && !mixesLettersAndDigits(word))
        return found;
    for (int i = begin; i < end; ++i) {
        const int place = i == begin ? 0 : isWordStart(t, begin, i) ? 1 : 2;
        if (found.place >= 0 && place >= found.place)
            continue;
        for (const int length : {m, m - 1, m + 1}) {
            if (length <= 0 || i + length > end || holdsFieldEnd(t + i, length))
                continue;
            const bool close = edits ? withinOneEdit(t + i, length, w, m) : (length == m && digitSlip(t + i, w, m));
            if (close) {
                found = {place, i, i + length};
                break;
            }
        }
    }
    return found;
}

Found best(const char16_t *t, int begin, int end, const QString &word, bool close)
{
    return close ? bestClose(t, begin, end, word) : bestExact(t, begin, end, word);
}

} // namespace

KvProfileSearchMatcher::KvProfileSearchMatcher() = default;
KvProfileSearchMatcher::~KvProfileSearchMatcher() = default;

QString KvProfileSearchMatcher::fold(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    foldText(text, [&](char16_t unit, int) { folded.append(QChar(unit)); });
    return folded;
}

void KvProfileSearchMatcher::clearRows()
{
    m_text.clear();
    m_rows.clear();
    m_ranks.clear();
    m_close = false;
}

void KvProfileSearchMatcher::reserveRows(int rows, int characters)
{
    m_rows.reserve(size_t(qMax(0, rows)));
    m_text.reserve(size_t(qMax(0, characters)));
}

void KvProfileSearchMatcher::addRow(QStringView name, QStringView otherFields)
{
    const auto append = [this](char16_t unit, int) { m_text.push_back(unit); };
    Row row;
    row.name = quint32(m_text.size());
    foldText(name, append);
    m_text.push_back(FieldEnd);
    row.other = quint32(m_text.size());
    foldText(otherFields, append);
    row.end = quint32(m_text.size());
    m_text.push_back(FieldEnd);
    m_rows.push_back(row);
}

void KvProfileSearchMatcher::setText(const QString &text)
{
    m_words.clear();
    m_typedWords.clear();
    qsizetype start = -1;
    const auto take = [&](qsizetype end) {
        if (start < 0)
            return;
        const QString typed = text.mid(start, end - start);
        const QString folded = fold(typed);
        if (!folded.isEmpty()) {
            m_words.append(folded);
            m_typedWords.append(typed);
        }
        start = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace() || c.category() == QChar::Other_Control)
            take(i);
        else if (start < 0)
            start = i;
    }
    take(text.size());
}

unsigned char KvProfileSearchMatcher::rankRow(const Row &row, bool close) const
{
    const char16_t *t = m_text.data();
    int weakest = 0;
    bool atNameStart = false;
    for (const QString &word : m_words) {
        const Found inName = best(t, int(row.name), int(row.other) - 1, word, close);
        if (inName.place >= 0) {
            atNameStart = atNameStart || inName.place == 0;
            weakest = qMax(weakest, qMax(1, inName.place));
            continue;
        }
        if (row.other == row.end || best(t, int(row.other), int(row.end), word, close).place < 0)
            return NoMatch;
        weakest = OtherField;
    }
    if (weakest >= OtherField)
        return OtherField;
    if (weakest == InsideWord)
        return InsideWord;
    return atNameStart ? NamePrefix : WordPrefix;
}

int KvProfileSearchMatcher::rankAll(bool close)
{
    int matches = 0;
    const size_t rows = m_rows.size();
    for (size_t row = 0; row < rows; ++row) {
        const unsigned char rank = rankRow(m_rows[row], close);
        m_ranks[row] = rank;
        matches += rank != NoMatch;
    }
    return matches;
}

int KvProfileSearchMatcher::run()
{
    m_close = false;
    m_ranks.resize(m_rows.size());
    if (m_words.isEmpty()) {
        std::fill(m_ranks.begin(), m_ranks.end(), NamePrefix);
        return int(m_rows.size());
    }
    int matches = rankAll(false);
    if (matches == 0) {
        matches = rankAll(true);
        m_close = matches > 0;
    }
    return matches;
}

QList<KvProfileSearchMatcher::Range> KvProfileSearchMatcher::matchedRanges(const QString &text, bool close) const
{
    std::vector<char16_t> folded;
    std::vector<int> from;
    folded.reserve(size_t(text.size()));
    from.reserve(size_t(text.size()));
    foldText(text, [&](char16_t unit, int position) {
        folded.push_back(unit);
        from.push_back(position);
    });
    const int n = int(folded.size());
    // The end of a folded part in text: past the last character it comes from and that character's marks.
    const auto endIn = [&](int end) {
        for (int x = end; x < n; ++x) {
            if (from[size_t(x)] > from[size_t(end - 1)])
                return from[size_t(x)];
        }
        return int(text.size());
    };
    QList<Range> ranges;
    for (const QString &word : m_words) {
        const Found found = best(folded.data(), 0, n, word, close);
        if (found.place < 0 || found.end <= found.start)
            continue;
        const int start = from[size_t(found.start)];
        ranges.append({start, endIn(found.end) - start});
    }
    std::sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) { return a.start < b.start; });
    // Overlapping parts are drawn as one.
    QList<Range> merged;
    for (const Range &range : std::as_const(ranges)) {
        if (!merged.isEmpty() && range.start <= merged.last().start + merged.last().length) {
            Range &last = merged.last();
            last.length = qMax(last.start + last.length, range.start + range.length) - last.start;
        } else {
            merged.append(range);
        }
    }
    return merged;
}

QStringList KvProfileSearchMatcher::matchedWords(const QString &text, bool close) const
{
    const QString folded = fold(text);
    const auto *t = reinterpret_cast<const char16_t *>(folded.utf16());
    QStringList words;
    for (int i = 0; i < m_words.size(); ++i) {
        if (best(t, 0, int(folded.size()), m_words.at(i), close).place >= 0)
            words.append(m_typedWords.at(i));
    }
    return words;
}
