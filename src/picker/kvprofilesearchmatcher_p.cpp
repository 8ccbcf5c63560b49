#include "kvprofilesearchmatcher_p.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <iterator>

using Word = KvProfileSearchMatcher::Word;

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

// The marks a reader takes for accents on a letter: the generic diacritics,
// the Hebrew and Arabic vowel points, variation selectors. Marks that make
// letters of their own (Japanese voicing marks, the vowel signs of Indic and
// Thai scripts) stay, or "ガ" would find "カ" and Hindi words lose their vowels.
bool isAccent(uint c)
{
    if (c < 0x300)
        return false;
    if (c <= 0x36f || (c >= 0x1ab0 && c <= 0x1aff) || (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x20d0 && c <= 0x20ff)
        || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xfe20 && c <= 0xfe2f) || (c >= 0xe0100 && c <= 0xe01ef))
        return true;
    return ((c >= 0x591 && c <= 0x5c7) || (c >= 0x610 && c <= 0x6ed)) && isMark(c);
}

// One spelling for what keyboards and catalogues write in several ways.
uint foldSpelling(uint c)
{
    switch (c) {
    case 0x131: // dotless i, so that "I", "ı", "İ" and "i" read alike whatever the locale
        return u'i';
    case 0x2018:
    case 0x2019:
    case 0x201b:
    case 0x2032:
        return u'\'';
    case 0x201c:
    case 0x201d:
    case 0x201e:
    case 0x201f:
    case 0x2033:
        return u'"';
    case 0x2212: // minus sign
        return u'-';
    case 0xd7: // multiplication sign, typed as x: "1920x1080"
        return u'x';
    default:
        break;
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Punctuation_Dash)
        return u'-';
    if (category == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0)
        return uint(u'0' + QChar::digitValue(c));
    return c;
}

// Invisible in a name and never typed on purpose: soft hyphens, joiners,
// direction marks, the Arabic stretching stroke.
bool isFoldedAway(uint c)
{
    return c == 0x640 || QChar::category(c) == QChar::Other_Format;
}

// Latin letters with a stroke or a bar, and the ligature letters, which
// Unicode does not decompose: read as the ASCII letters people type for them
// ("lodz" finds "Łódź", "oresund" "Øresund", "aeon" "Æon"), by code point.
struct LatinFold {
    char16_t letter;
    char16_t first;
    char16_t second;
};

constexpr LatinFold LatinFolds[] = {
    {0xe6, u'a', u'e'},  // ae
    {0xf0, u'd', 0},     // eth
    {0xf8, u'o', 0},     // o with stroke
    {0xfe, u't', u'h'},  // thorn
    {0x111, u'd', 0},    // d with stroke
    {0x127, u'h', 0},    // h with stroke
    {0x142, u'l', 0},    // l with stroke
    {0x153, u'o', u'e'}, // oe
    {0x167, u't', 0},    // t with stroke
    {0x180, u'b', 0},    // b with stroke
    {0x19a, u'l', 0},    // l with bar
    {0x1b6, u'z', 0},    // z with stroke
    {0x268, u'i', 0},    // i with stroke
};

// Tells out the ASCII letters for the case-folded c, if it is one of them.
template<typename Emit>
bool foldLatinLetter(uint c, const Emit &out)
{
    if (c < LatinFolds[0].letter || c > LatinFolds[std::size(LatinFolds) - 1].letter)
        return false;
    for (const LatinFold &fold : LatinFolds) {
        if (fold.letter != c)
            continue;
        out(fold.first);
        if (fold.second)
            out(fold.second);
        return true;
    }
    return false;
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
    if (isAccent(c) || isFoldedAway(c))
        return;
    c = foldSpelling(c);
    if (c < 0x80) {
        out(char16_t(c));
        return;
    }
    const uint folded = QChar::toCaseFolded(c);
    if (foldLatinLetter(folded, out))
        return;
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
    const QChar character(c);
    return character.isLetterOrNumber() || character.isMark();
}

inline bool isDigitChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'0' && c <= u'9';
    return !QChar::isSurrogate(c) && QChar(c).isDigit();
}

inline bool isSeparator(char16_t c)
{
    if (c < 0x80)
        return c != FieldEnd && !isWordChar(c);
    return !QChar::isSurrogate(c) && !isWordChar(c);
}

// Letters and digits meeting start a word too: "1080" in "hevc1080".
Q_ALWAYS_INLINE bool isWordStart(const char16_t *t, int begin, int i)
{
    if (i == begin)
        return true;
    const char16_t previous = t[i - 1];
    if (!isWordChar(previous))
        return true;
    return isWordChar(t[i]) && isDigitChar(previous) != isDigitChar(t[i]);
}

} // namespace

// A word's units and gaps, read once per pass rather than once per row.
struct KvProfileSearchMatcher::WordView {
    const char16_t *units = nullptr;
    const unsigned char *gaps = nullptr;
    int size = 0;
    bool lettersOrDigits = false;
    bool mixesLettersAndDigits = false;
    // Typed with a mark between two digits ("5.1"): a number of its own.
    bool joinsDigits = false;
    const Word *aliases = nullptr;
    int aliasCount = 0;
};

namespace {

using WordView = KvProfileSearchMatcher::WordView;

WordView viewOf(const Word &word)
{
    const bool joinsDigits =
        std::find(word.gapBefore.begin(), word.gapBefore.end(), Word::TypedBetweenDigits) != word.gapBefore.end();
    return {word.units(),
            word.gaps(),
            word.size(),
            word.lettersOrDigits,
            word.mixesLettersAndDigits,
            joinsDigits,
            word.aliases.data(),
            int(word.aliases.size())};
}

// Whether the part of a word that letters run into past the name's
// separators, from t[part] up to t[j], stands for more than the first letter
// of a word of the name: two letters or more, or a whole word ("Director's").
// So "tablets" is not "Tablet (Standard)" but "fullhd" is "Full HD".
inline bool partStands(const char16_t *t, int part, int j, int end)
{
    return part < 0 || j - part >= 2 || j >= end || !isWordChar(t[j]);
}

// Whether a match of word from t[i] to t[j] cuts a number of the name, which
// a number typed with its decimal mark must not: "5.1" is not in "H.265 10-bit".
inline bool cutsNumber(const char16_t *t, int begin, int i, int j, int end, const WordView &word)
{
    return word.joinsDigits
           && ((i > begin && isDigitChar(t[i - 1]) && isDigitChar(t[i]))
               || (j < end && isDigitChar(t[j]) && isDigitChar(t[j - 1])));
}

// Where word w (m units) ends when it stands at t[i], or -1. The name may
// spell the places between the word's letters and digits otherwise, as its
// gaps allow, but only in a match that begins a word of the name: "a-b" does
// not find "Tablet", nor "av1" "WAV 16-bit". *joined is set when typed letters
// ran on over the name's separators ("fullhd" in "Full HD").
Q_ALWAYS_INLINE int matchAt(const char16_t *t, int begin, int i, int end, const WordView &word,
                            bool *joined = nullptr)
{
    const char16_t *w = word.units;
    const unsigned char *gaps = word.gaps;
    const int m = word.size;
    // The first unit stands at t[i].
    int j = i + 1;
    // Where letters typed together last ran past separators of the name.
    int part = -1;
    for (int k = 1; k < m; ++k) {
        const unsigned char gap = gaps[k];
        if (j < end && t[j] == w[k]) {
            // The name holds nothing where the word holds separators.
            if (gap >= Word::TypedBetweenLetters
                && (gap == Word::TypedBetweenDigits || !isWordStart(t, begin, i)))
                return -1;
            ++j;
            continue;
        }
        if (gap == Word::Adjacent || !partStands(t, part, j, end))
            return -1;
        int s = j;
        while (s < end && s - j < MaxSkipped && isSeparator(t[s]))
            ++s;
        if (s == j || s >= end || t[s] != w[k] || !isWordStart(t, begin, i))
            return -1;
        if (gap == Word::JoinedLetters && joined)
            *joined = true;
        part = gap == Word::JoinedLetters ? s : -1;
        j = s + 1;
    }
    if (!partStands(t, part, j, end) || cutsNumber(t, begin, i, j, end, word))
        return -1;
    return j;
}

// 0 at the start of the text, 1 at a word start, 2 inside a word, -1 nowhere;
// the best place wins, the first among equals.
struct Found {
    int place = -1;
    int start = 0;
    int end = 0;
};

Found bestExact(const char16_t *t, int begin, int end, const WordView &word)
{
    Found found;
    const int m = word.size;
    const char16_t first = word.units[0];
    for (int i = begin; i + m <= end; ++i) {
        if (t[i] != first)
            continue;
        bool joined = false;
        const int j = matchAt(t, begin, i, end, word, &joined);
        if (j < 0)
            continue;
        // Letters run on over a space stand a place behind the word typed as
        // the name spells it: "xvid" finds "AVI Xvid" before "X Video".
        const int place = qMin(2, (i == begin ? 0 : isWordStart(t, begin, i) ? 1 : 2) + int(joined));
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

bool holdsFieldEnd(const char16_t *t, int length)
{
    return std::find(t, t + length, FieldEnd) != t + length;
}

Found bestClose(const char16_t *t, int begin, int end, const WordView &word)
{
    Found found = bestExact(t, begin, end, word);
    if (found.place >= 0 || !word.lettersOrDigits)
        return found;
    const char16_t *w = word.units;
    const int m = word.size;
    const bool edits = m >= 4;
    if (!edits && !word.mixesLettersAndDigits)
        return found;
    for (int i = begin; i < end; ++i) {
        const int place = i == begin ? 0 : isWordStart(t, begin, i) ? 1 : 2;
        if (found.place >= 0 && place >= found.place)
            continue;
        for (const int length : {m, m - 1, m + 1}) {
            if (length <= 0 || i + length > end || holdsFieldEnd(t + i, length))
                continue;
            // A letter typed is not a space of the name: "tablets" is close to "Tablet", not to "Tablet ".
            if ((isWordChar(w[0]) && !isWordChar(t[i])) || (isWordChar(w[m - 1]) && !isWordChar(t[i + length - 1])))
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

// The first place where word stands as a whole word of the name.
Found bestWholeWord(const char16_t *t, int begin, int end, const WordView &word)
{
    const int m = word.size;
    for (int i = begin; i + m <= end; ++i) {
        if (t[i] != word.units[0] || !isWordStart(t, begin, i))
            continue;
        const int j = matchAt(t, begin, i, end, word);
        if (j >= 0 && (j >= end || !isWordChar(t[j]) || isWordStart(t, begin, j)))
            return {i == begin ? 0 : 1, i, j};
    }
    return {};
}

// Another name of the same thing, where the word itself is not found,
// ranks behind every row that holds the word as typed at a word's start:
// "2160p" finds "HEVC 2160p" before "Apple TV 4K". Out of the way of the
// words without one.
Q_NEVER_INLINE Found bestAlias(const char16_t *t, int begin, int end, const WordView &word)
{
    Found found;
    for (int a = 0; a < word.aliasCount && found.place < 0; ++a) {
        found = bestWholeWord(t, begin, end, viewOf(word.aliases[a]));
        if (found.place >= 0)
            found.place = 2;
    }
    return found;
}

inline Found best(const char16_t *t, int begin, int end, const WordView &word, bool close)
{
    const Found found = close ? bestClose(t, begin, end, word) : bestExact(t, begin, end, word);
    return found.place >= 0 || word.aliasCount == 0 ? found : bestAlias(t, begin, end, word);
}

// Words this many and more are not looked for: a keystroke stays bounded
// whatever is pasted into the field.
constexpr int MaxWords = 32;

// Stand between words like white space, except "," between digits ("1,5").
bool separatesWords(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isSpace() || c.category() == QChar::Other_Control || c == QChar(0x200b))
        return true;
    switch (c.unicode()) {
    case u',':
    case 0xff0c: // full-width comma
    case 0x060c: // Arabic comma
        return !(i > 0 && i + 1 < text.size() && text.at(i - 1).isDigit() && text.at(i + 1).isDigit());
    case u';':
    case 0xff1b:
    case 0x061b:
    case 0x3001: // ideographic comma
        return true;
    default:
        return false;
    }
}

// Emoji and other symbols (of the categories So and Sk, beyond ASCII) typed
// against a word stand as words of their own, so "movie🎬" finds "🎬 Movie"
// and "Movie 🎬": 1 for a symbol, 0 for anything else, -1 for what stays with
// the character before it (marks, joiners, variation selectors, the second
// half of a surrogate pair), so an emoji sequence stays one word.
int symbolKind(const QString &text, qsizetype i)
{
    uint c = text.at(i).unicode();
    if (c < 0x80)
        return 0;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
        c = QChar::surrogateToUcs4(char16_t(c), text.at(i + 1).unicode());
    else if (QChar::isLowSurrogate(c))
        return -1;
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Symbol_Other || category == QChar::Symbol_Modifier)
        return 1;
    return isMark(c) || category == QChar::Other_Format ? -1 : 0;
}

// Brackets, quotes and sentence marks typed around or inside words: the
// second reading of a text that found nothing as typed leaves them out.
bool enclosesWords(QChar c)
{
    switch (c.category()) {
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
        return true;
    default:
        break;
    }
    switch (c.unicode()) {
    case u'"':
    case u'!':
    case u'?':
    case 0xa1:   // inverted exclamation mark
    case 0xbf:   // inverted question mark
    case 0x3002: // ideographic full stop
    case 0xff01:
    case 0xff02:
    case 0xff1f:
        return true;
    default:
        return false;
    }
}

// Folded, these join the parts of one word: "h.264", "full-hd", "wi_fi".
inline bool isJoining(char16_t c)
{
    switch (c) {
    case u'-':
    case u'.':
    case u'_':
    case u'/':
    case u'\\':
    case u'\'':
    case u':':
    case u',':   // only between digits here: elsewhere it parts words
    case 0xb7:   // middle dot
    case 0x30fb: // katakana middle dot
        return true;
    default:
        return false;
    }
}

// piece as typed without the joining marks makeWord() leaves out at its ends.
QString withoutJoiningEnds(const QString &piece)
{
    const auto joins = [&](qsizetype i) {
        const QString folded = KvProfileSearchMatcher::fold(QStringView(piece).mid(i, 1));
        return std::all_of(folded.begin(), folded.end(), [](QChar c) { return isJoining(c.unicode()); });
    };
    qsizetype first = 0, last = piece.size();
    while (first < last && joins(first))
        ++first;
    while (last > first && joins(last - 1))
        --last;
    return piece.mid(first, last - first);
}

// What the name may hold between two units of a word, with separators typed between them or not.
Word::Gap gapBetween(char16_t previous, char16_t unit, bool typedSeparators)
{
    if (!isWordChar(previous) || !isWordChar(unit) || QChar::isMark(unit))
        return Word::Adjacent;
    const bool digits = isDigitChar(previous) && isDigitChar(unit);
    const bool letters = !isDigitChar(previous) && !isDigitChar(unit);
    if (typedSeparators)
        return digits ? Word::TypedBetweenDigits : letters ? Word::TypedBetweenLetters : Word::TypedSeparators;
    return digits ? Word::Adjacent : letters ? Word::JoinedLetters : Word::NameSeparators;
}

Word makeWord(const QString &piece, bool withAliases = true);

// The whole words of a name that also stand for the word folded as folded.
std::vector<Word> aliasesOf(const QString &folded)
{
    struct Alias {
        const char16_t *typed;
        std::array<const char16_t *, 2> finds;
    };
    static const Alias aliases[] = {
        {u"hevc", {u"h265", u"x265"}}, {u"h265", {u"hevc", u"x265"}}, {u"x265", {u"hevc", u"h265"}},
        {u"avc", {u"h264", u"x264"}},  {u"h264", {u"avc", u"x264"}},  {u"x264", {u"avc", u"h264"}},
        {u"4k", {u"2160p", nullptr}},  {u"2160p", {u"4k", nullptr}},  {u"uhd", {u"4k", u"2160p"}},
    };
    std::vector<Word> words;
    for (const Alias &alias : aliases) {
        if (folded != QStringView(alias.typed))
            continue;
        for (const char16_t *other : alias.finds) {
            if (other)
                words.push_back(makeWord(QString::fromUtf16(other), false));
        }
    }
    return words;
}

// The word typed as piece: folded, with the joining marks at its ends left
// out and those inside made gaps. A word of punctuation alone is taken literally.
Word makeWord(const QString &piece, bool withAliases)
{
    Word word;
    const QString folded = KvProfileSearchMatcher::fold(piece);
    const auto *f = reinterpret_cast<const char16_t *>(folded.utf16());
    const int n = int(folded.size());
    int first = 0, last = n;
    for (int i = 0; i < n; ++i)
        word.lettersOrDigits = word.lettersOrDigits || isWordChar(f[i]);
    if (word.lettersOrDigits) {
        while (first < last && isJoining(f[first]))
            ++first;
        while (last > first && isJoining(f[last - 1]))
            --last;
    }
    bool letters = false, digits = false;
    for (int i = first; i < last; ++i) {
        int next = i;
        while (word.lettersOrDigits && next < last && isJoining(f[next]))
            ++next;
        const bool typedSeparators = next > i && i > first && next < last && isWordChar(f[i - 1]) && isWordChar(f[next]);
        if (next > i && !typedSeparators)
            next = i;
        const char16_t unit = f[next];
        word.gapBefore.push_back(word.folded.isEmpty()
                                     ? Word::Adjacent
                                     : gapBetween(word.folded.back().unicode(), unit, typedSeparators));
        word.folded.append(QChar(unit));
        digits = digits || isDigitChar(unit);
        letters = letters || (isWordChar(unit) && !isDigitChar(unit));
        i = next;
    }
    word.mixesLettersAndDigits = letters && digits;
    word.typed = word.lettersOrDigits ? withoutJoiningEnds(piece) : piece;
    if (withAliases)
        word.aliases = aliasesOf(word.folded);
    return word;
}

// Whether c folds to joining marks alone.
bool foldsToJoining(uint c)
{
    bool any = false, joining = true;
    foldCodePoint(c, [&](char16_t unit) {
        any = true;
        joining = joining && isJoining(unit);
    });
    return any && joining;
}

// In the third reading, joining marks typed after a letter or a digit and
// before a letter part words ("dvd-pal", "mp4/hd"); before a digit they join
// ("h.264", "2.0"), as after anything else.
bool partsAtJoin(const QString &text, qsizetype i)
{
    if (!foldsToJoining(text.at(i).unicode()))
        return false;
    qsizetype before = i, after = i + 1;
    while (before > 0 && foldsToJoining(text.at(before - 1).unicode()))
        --before;
    while (after < text.size() && foldsToJoining(text.at(after).unicode()))
        ++after;
    if (before == 0 || after == text.size())
        return false;
    const QChar previous = text.at(before - 1);
    return (previous.isLetterOrNumber() || previous.isMark()) && text.at(after).isLetter();
}

bool sameWord(const Word &a, const Word &b)
{
    return a.folded == b.folded && a.gapBefore == b.gapBefore;
}

// The words of text; with enclosing, brackets and quotes part them too, with
// splitting also the joining marks typed before letters.
QList<Word> wordsOf(const QString &text, bool enclosing, bool splitting = false)
{
    QList<Word> words;
    qsizetype start = -1;
    const auto take = [&](qsizetype end) {
        if (start < 0 || words.size() >= MaxWords) {
            start = -1;
            return;
        }
        Word word = makeWord(text.mid(start, end - start));
        start = -1;
        if (word.folded.isEmpty())
            return;
        for (const Word &earlier : std::as_const(words)) {
            if (sameWord(earlier, word))
                return;
        }
        words.append(word);
    };
    int kind = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (separatesWords(text, i) || (enclosing && enclosesWords(text.at(i)))
            || (splitting && partsAtJoin(text, i))) {
            take(i);
            continue;
        }
        const int symbol = symbolKind(text, i);
        if (start >= 0 && symbol >= 0 && symbol != kind)
            take(i);
        if (start < 0) {
            start = i;
            kind = qMax(0, symbol);
        }
    }
    take(text.size());
    return words;
}

bool sameWords(const QList<Word> &a, const QList<Word> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameWord);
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

namespace {

// The words of a further reading of text, with the words of punctuation
// alone among other words left out: a dash or a plus standing between words
// ("hd - mp4") parts them there too.
QList<Word> furtherReading(const QString &text, bool splitting)
{
    QList<Word> words = wordsOf(text, true, splitting);
    const auto punctuationAlone = [](const Word &word) { return !word.lettersOrDigits; };
    if (!std::all_of(words.cbegin(), words.cend(), punctuationAlone))
        words.erase(std::remove_if(words.begin(), words.end(), punctuationAlone), words.end());
    return words;
}

} // namespace

void KvProfileSearchMatcher::setText(const QString &text)
{
    m_words = wordsOf(text, false);
    m_looseWords = furtherReading(text, false);
    m_splitWords = furtherReading(text, true);
    // Brackets and quotes alone: looked for as typed.
    if (m_looseWords.isEmpty() || sameWords(m_words, m_looseWords))
        m_looseWords.clear();
    if (m_splitWords.isEmpty() || sameWords(m_looseWords.isEmpty() ? m_words : m_looseWords, m_splitWords))
        m_splitWords.clear();
    m_reading = AsTyped;
    m_close = false;
}

QStringList KvProfileSearchMatcher::words() const
{
    QStringList typed;
    for (const Word &word : activeWords())
        typed.append(word.typed);
    return typed;
}

const QList<KvProfileSearchMatcher::Word> &KvProfileSearchMatcher::activeWords() const
{
    if (m_reading == Split)
        return m_splitWords;
    return m_reading == Loose && !m_looseWords.isEmpty() ? m_looseWords : m_words;
}

unsigned char KvProfileSearchMatcher::rankRow(const Row &row, const WordView *words, int count, bool close) const
{
    const char16_t *t = m_text.data();
    int weakest = 0;
    bool atNameStart = false;
    for (const WordView *word = words; word != words + count; ++word) {
        const Found inName = best(t, int(row.name), int(row.other) - 1, *word, close);
        if (inName.place >= 0) {
            atNameStart = atNameStart || inName.place == 0;
            // Symbols and punctuation alone ("°" after "360") stand in no word to be inside of.
            const int place = word->lettersOrDigits ? inName.place : 1;
            weakest = qMax(weakest, qMax(1, place));
            continue;
        }
        if (row.other == row.end || best(t, int(row.other), int(row.end), *word, close).place < 0)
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
    std::array<WordView, MaxWords> views;
    int count = 0;
    for (const Word &word : activeWords())
        views[size_t(count++)] = viewOf(word);
    int matches = 0;
    const size_t rows = m_rows.size();
    for (size_t row = 0; row < rows; ++row) {
        const unsigned char rank = rankRow(m_rows[row], views.data(), count, close);
        m_ranks[row] = rank;
        matches += rank != NoMatch;
    }
    return matches;
}

int KvProfileSearchMatcher::run()
{
    m_close = false;
    m_reading = AsTyped;
    m_ranks.resize(m_rows.size());
    if (m_words.isEmpty()) {
        std::fill(m_ranks.begin(), m_ranks.end(), NamePrefix);
        return int(m_rows.size());
    }
    int matches = rankAll(false);
    if (matches == 0 && !m_looseWords.isEmpty()) {
        m_reading = Loose;
        matches = rankAll(false);
    }
    if (matches == 0 && !m_splitWords.isEmpty()) {
        m_reading = Split;
        matches = rankAll(false);
    }
    // Close matches of the second reading first, of the third when those find none.
    for (const Reading reading : {Loose, Split}) {
        if (matches > 0 || (reading == Split && m_splitWords.isEmpty()))
            break;
        m_reading = reading;
        m_close = true;
        matches = rankAll(true);
    }
    if (matches == 0) {
        m_close = false;
        m_reading = AsTyped;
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
    for (const Word &word : activeWords()) {
        const Found found = best(folded.data(), 0, n, viewOf(word), close);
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
    for (const Word &word : activeWords()) {
        if (best(t, 0, int(folded.size()), viewOf(word), close).place >= 0)
            words.append(word.typed);
    }
    return words;
}
