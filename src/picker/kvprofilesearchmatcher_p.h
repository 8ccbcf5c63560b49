#ifndef KVPROFILESEARCHMATCHER_P_H
#define KVPROFILESEARCHMATCHER_P_H

// The word search of the picker, apart from any widget or model, so the popup,
// the command-line tool and the tests rank alike. Not installed.

#include "kvprofile_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

/**
 * Matches the words of a search text against rows of texts folded once.
 *
 * Folding: letter case (full folding, so "ß" and "ss" are the same; "I",
 * "ı", "İ" and "i" all read as "i", whatever the locale), the Unicode
 * composition forms (a name stored decomposed and one typed composed match),
 * compatibility forms (ligatures, full-width and half-width letters) and the
 * accents decomposition separates from Latin, Greek and Cyrillic letters
 * ("cafe" finds "Café", "Å" finds "a", "елка" finds "Ёлка"), with the Hebrew
 * and Arabic vowel points. Marks that make letters of their own stay: the
 * Japanese voicing marks ("ガ" is not "カ"), the vowel signs of Indic and Thai
 * scripts. Latin letters with a stroke or a bar and the ligature letters,
 * which Unicode does not decompose, read as the ASCII letters typed for them
 * (ł l, ø o, đ and ð d, ħ h, ŧ t, ƀ b, ɨ i, ƶ z, æ ae, œ oe, þ th: "lodz"
 * finds "Łódź"); hiragana and katakana stay apart. Invisible characters
 * (soft hyphens, joiners, direction marks) and the Arabic stretching stroke
 * are left out; typographic dashes
 * and quotes read as "-", "'" and '"', "×" as "x", decimal digits of any
 * script as 0-9.
 *
 * Words: the text parts at white space, at ";" and at "," (except between
 * two digits: "5,1"). Emoji and other symbols (the categories So and Sk
 * beyond ASCII, with their joiners, modifiers and variation selectors) typed
 * against a word stand as words of their own, so "movie🎬" finds "🎬 Movie"
 * and "Movie 🎬"; such a word, like one of punctuation alone, counts as at a
 * word start wherever it stands. A word typed twice counts once; only the
 * first 32 words are looked for. No character has a pattern meaning: "c++", "[HQ]",
 * "a|b", "?" are looked for as typed; a word of punctuation alone ("+", "-",
 * "...") only as typed, never as a close match.
 *
 * A word matches where its folded text stands in the folded name. The
 * joining marks . - _ / \ ' : · typed at a word's ends are left out (".mp4",
 * "mp4."); typed inside, between letters or digits, they stand for the name's
 * separators (up to three) or for none: "h.264" finds "H264" and "H 264",
 * "full-hd" finds "Full HD" and "FullHD". Between two digits the name must
 * hold a separator too ("2.0" does not find "20"; "5,1" finds "5.1"), and
 * the number typed so is not cut out of a longer one ("5.1" is not in "H.265
 * 10-bit"). Where the word holds nothing, the name may hold separators
 * between a letter and a digit ("h264" finds "H.264", "mpeg4" "MPEG-4") and
 * between two letters ("fullhd" finds "Full HD", "directors" "Director's"),
 * both only in a match that begins a word of the name ("av1" is not in "WAV
 * 16-bit"); never between two digits ("51" is not "5.1"). Letters run on over
 * a separator stand a place behind (a word start as inside a word, the
 * name's start as a word start), so "xvid" finds "AVI Xvid" before "X Video".
 * Letters run together past a separator so must take two letters or more of
 * the name's next word, or the whole of it: "tablets" is not "Tablet
 * (Standard)" (it finds the tablets as close matches), "dvd" is not
 * "DV (Digital Video)", "rocknroll" is "Rock 'n' Roll".
 *
 * Brackets, quotes and sentence marks ("(hd)", "\"hd\"", "hd!") are first
 * looked for as typed, so "(hd)" finds the names that hold "(HD)"; when no
 * row matches so, the text is read again with them parting words and
 * without the words of punctuation alone that stand among other words
 * ("hd - mp4"). When that finds nothing either, the joining marks typed
 * before a letter part words too: "dvd-pal" finds "DVD Video PAL",
 * "mp4/hd" "HD MP4", "1080p-mkv" "MKV 1080p". Before a digit they keep
 * joining, as in "h.264", "mpeg-4", "2.0", "5.1", "16:9", where the parts
 * alone ("h", "2") would find nearly everything. The highlight, words() and
 * matchedWords() follow the reading that found the rows.
 *
 * A few video terms typed as a whole word also find the other names of
 * what they name, as whole words of the name (so never inside "AVCHD"):
 * "hevc", "h265" (or "h.265") and "x265" one another, likewise "avc",
 * "h264" and "x264", and "4k" and "2160p"; "uhd" finds "4K" and "2160p"
 * too, but "4k" not "UHD", which names 8K as well. They are looked for
 * only where the word itself is not found, and rank as inside a word, so
 * the rows that hold the word as typed at a word's start come first
 * ("2160p" finds "HEVC 2160p" before "Apple TV 4K").
 *
 * Every word must match. A row's rank is the weakest of its words': at the
 * start of the name, at the start of a word of the name (a word also starts
 * where letters and digits meet, so "1080" starts a word in "HEVC1080"),
 * inside a word; a word found only in the other fields ranks after every
 * name match.
 *
 * When no row matches, close matches are looked for (with the second
 * reading's words): a word of four or more characters may be one edit away
 * (a letter added, left out, replaced, or two neighbours swapped); a shorter
 * word must match as typed, except that one of its digits may stand for
 * another when it mixes letters and digits ("mp5" finds "MP4" and "MP3",
 * "avi" never finds "avc"). Close matches are never mixed with exact ones.
 *
 * A keystroke (setText() then run()) reads the folded rows in one pass (one
 * more for each further reading and for close matches when nothing matches)
 * and allocates nothing per row.
 */
class KVPROFILE_EXPORT KvProfileSearchMatcher
{
public:
    /// Lower ranks first.
    enum Rank : unsigned char {
        NamePrefix = 0,  ///< every word at a word start, one at the start of the name
        WordPrefix = 1,  ///< every word at the start of a word of the name
        InsideWord = 2,  ///< some word inside a word of the name
        OtherField = 3,  ///< some word only in the description, format or codecs
        NoMatch = 255
    };

    /// A part of a text: its first UTF-16 position and its length.
    struct Range {
        int start = 0;
        int length = 0;
        bool operator==(const Range &other) const { return start == other.start && length == other.length; }
    };

    /// One typed word as the matcher looks for it.
    struct Word {
        /// What the name may hold before a unit of the word, after the one before it.
        enum Gap : unsigned char {
            Adjacent,            ///< nothing
            NameSeparators,      ///< a letter meets a digit: separators or nothing
            JoinedLetters,       ///< two letters: nothing, or separators where the match begins a word
            TypedSeparators,     ///< typed between a letter and a digit: separators or nothing
            TypedBetweenLetters, ///< typed between letters: separators, or nothing where the match begins a word
            TypedBetweenDigits   ///< typed between digits: separators
        };
        QString typed;  ///< as typed, without the joining marks at its ends
        QString folded; ///< folded, the separators typed inside it left out
        std::vector<unsigned char> gapBefore; ///< a Gap for each unit of folded
        bool lettersOrDigits = false;
        bool mixesLettersAndDigits = false;
        /// Other names of what the word names ("hevc" for "h265"), matched as whole words of the name only.
        std::vector<Word> aliases;
        const char16_t *units() const { return reinterpret_cast<const char16_t *>(folded.utf16()); }
        const unsigned char *gaps() const { return gapBefore.data(); }
        int size() const { return int(folded.size()); }
    };

    struct WordView;

    KvProfileSearchMatcher();
    ~KvProfileSearchMatcher();

    /// Drops every row (the words stay).
    void clearRows();
    void reserveRows(int rows, int characters);
    /// Adds a row: its name, and what else the words may match (empty when not searched).
    void addRow(QStringView name, QStringView otherFields = QStringView());
    int rowCount() const { return int(m_rows.size()); }

    /// The text typed; its words are what run() looks for.
    void setText(const QString &text);
    /// The words of the text as typed (in the user's own letters), as the last run() read them.
    QStringList words() const;
    bool hasWords() const { return !m_words.isEmpty(); }

    /// Ranks every row against the words. @return the number of rows that match
    int run();
    /// @return row's rank after run()
    Rank rank(int row) const { return Rank(m_ranks[size_t(row)]); }
    /// @return whether run() found no exact match and the ranks are those of close matches
    bool closeMatches() const { return m_close; }

    /// The parts of text the words match, in text's own positions (whole
    /// characters with their marks), sorted. @param close as close matches
    QList<Range> matchedRanges(const QString &text, bool close) const;
    /// The typed words that match text, in the order typed. @param close as close matches
    QStringList matchedWords(const QString &text, bool close) const;

    /// text folded as the search folds it.
    static QString fold(QStringView text);

private:
    struct Row {
        quint32 name;
        quint32 other;
        quint32 end;
    };
    unsigned char rankRow(const Row &row, const WordView *words, int count, bool close) const;
    int rankAll(bool close);
    const QList<Word> &activeWords() const;

    std::vector<char16_t> m_text;
    std::vector<Row> m_rows;
    std::vector<unsigned char> m_ranks;
    QList<Word> m_words;
    // The second reading, brackets and quotes left out; empty when the same.
    QList<Word> m_looseWords;
    // The third, the joining marks typed before letters parting words too; empty when the same.
    QList<Word> m_splitWords;
    enum Reading : unsigned char { AsTyped, Loose, Split };
    Reading m_reading = AsTyped;
    bool m_close = false;
};

#endif
