// The word search on its own: texts typed against a fixed list of names.
#include "kvprofilesearchmatcher_p.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace {

// The names in catalogue order; the table below names rows by position.
QStringList fixtureNames()
{
    // The expected lists of two tests hold these positions, so a new name belongs at the end; one
    // put in the middle shifts the later numbers. Rows 4 and 5 differ on purpose in how the
    // accented letter is stored, and row 13 puts its last words more than 3000 characters into the
    // name.
    return {
        QStringLiteral("MP4 H.264 1080p"),                                      // 0
        QStringLiteral("HEVC1080 MKV"),                                         // 1
        QStringLiteral("H.264+AAC (HQ)"),                                       // 2
        QStringLiteral("c++ test [HQ]"),                                        // 3
        QStringLiteral("Cafe\u0301 Preset"),                                    // 4, stored decomposed
        QStringLiteral("Caf\u00e9 Noir"),                                       // 5, stored composed
        QStringLiteral("Stra\u00dfe Video"),                                    // 6
        QStringLiteral("MP3 Audio"),                                            // 7
        QStringLiteral("AVI Xvid"),                                             // 8
        QStringLiteral("\u30d3\u30c7\u30aa \u52d5\u753b MP4"),                  // 9, Japanese
        QStringLiteral("\U0001F3AC Movie 4K"),                                  // 10, emoji first
        QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea MP4"),                   // 11, Hebrew
        QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064a\u0629 720p"),      // 12, Arabic
        QStringLiteral("Very long ") + QString(3000, QLatin1Char('x')) + QStringLiteral(" tail 1080"), // 13
        QStringLiteral("a|b? Strange"),                                         // 14
        QStringLiteral("DVD NTSC"),                                             // 15
        QStringLiteral("Ｆｕｌｌ ｗｉｄｔｈ"),                                    // 16, full-width letters
        QStringLiteral("\uFB01lm Archive"),                                     // 17, "fi" ligature
    };
}

// A few hundred names as converters' catalogues spell them.
QStringList catalogueNames()
{
    // With the environment variable unset, the path starts at the file system root and the open
    // below fails.
    QFile file(qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/tests/picker/searchcatalogue.txt"));
    // A file that cannot be opened gives an empty list, not a failure here. The catalogue test
    // turns that into a message by checking the size before it compares anything.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // The file is opened without text mode, so it must use bare line feeds: a carriage return
    // would stay at the end of the name and no comparison with an expected name would hold.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Lines that start with a hash sign are notes, so a name starting with one cannot stand in
        // the catalogue.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            names.append(line);
    }
    return names;
}

// Rows that match, best first, catalogue order among equals.
QList<int> ranked(const KvProfileSearchMatcher &matcher)
{
    // Smaller ranks are better. The rows are gathered in ascending order first, and that is the
    // order the sort below has to keep.
    QList<int> rows;
    for (int row = 0; row < matcher.rowCount(); ++row) {
        // Rows without a match are left out here, before sorting, so the value of NoMatch has no
        // influence on the order.
        if (matcher.rank(row) != KvProfileSearchMatcher::NoMatch)
            rows.append(row);
    }
    // The sort must be stable: with a plain sort, rows of equal rank could come out in varying
    // order and the expected lists would not be dependable. For "h264" the fixture gives 2 before
    // 0, because row 2 starts with the codec and its better rank overrides the position.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return matcher.rank(a) < matcher.rank(b); });
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the slot of the same name without that ending; renaming one means renaming both. The
// class has no fields, and each test builds its own matcher, so no test depends on another having
// run.
class tst_KvProfileSearchMatcher : public QObject
{
    Q_OBJECT

private slots:
    void textsFindTheRowsAPersonExpects_data();
    void textsFindTheRowsAPersonExpects();
    void typedAsPeopleTypeAgainstACatalogue_data();
    void typedAsPeopleTypeAgainstACatalogue();
    void theSecondReadingHighlightsWhatItFound();
    void wordsTypedTwiceCountOnce();
    void aPastedTextIsLookedForInBoundedWords();
    void otherFieldsMatchButRankAfterNames();
    void matchedPartsAreWholeCharactersOfTheName_data();
    void matchedPartsAreWholeCharactersOfTheName();
    void matchedWordsAreTheTypedOnes();
    void aCloseMatchIsDrawnOnLettersNotSpaces();
    void foldingIsCaseFormAndAccentBlind_data();
    void foldingIsCaseFormAndAccentBlind();
    void aKeystrokeReusesItsBuffers();
};

// The rows column lists positions in fixtureNames, best match first, not in ascending order. The
// close column says whether the result is expected to come from near misses instead of exact
// finds. Column names and types must agree with the QFETCH lines of the test.
void tst_KvProfileSearchMatcher::textsFindTheRowsAPersonExpects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("close");

    // Each typed word has to be found: rows 9 and 11 hold MP4 but no 1080, rows 1 and 13 hold 1080
    // but no MP4, so only row 0 is left.
    QTest::newRow("words in any order") << QStringLiteral("1080 mp4") << QList<int>{0} << false;
    QTest::newRow("name start before word start") << QStringLiteral("mp4") << QList<int>{0, 9, 11} << false;
    // In "HEVC1080" the digits follow letters without a gap. Were that taken as the inside of a
    // word, row 1 would come after row 13, where 1080 follows a space.
    QTest::newRow("letters meeting digits start a word") << QStringLiteral("1080") << QList<int>{0, 1, 13} << false;
    QTest::newRow("plus is literal") << QStringLiteral("H.264+AAC") << QList<int>{2} << false;
    QTest::newRow("c plus plus") << QStringLiteral("c++") << QList<int>{3} << false;
    QTest::newRow("unbalanced bracket") << QStringLiteral("[HQ") << QList<int>{3} << false;
    QTest::newRow("brackets") << QStringLiteral("[hq]") << QList<int>{3} << false;
    QTest::newRow("parentheses") << QStringLiteral("(hq)") << QList<int>{2} << false;
    QTest::newRow("bar") << QStringLiteral("a|b") << QList<int>{14} << false;
    QTest::newRow("question mark") << QStringLiteral("?") << QList<int>{14} << false;
    QTest::newRow("composed finds both forms") << QStringLiteral("Caf\u00e9") << QList<int>{4, 5} << false;
    QTest::newRow("decomposed finds both forms") << QStringLiteral("Cafe\u0301") << QList<int>{4, 5} << false;
    QTest::newRow("no accent finds accented") << QStringLiteral("cafe") << QList<int>{4, 5} << false;
    QTest::newRow("ss finds sharp s") << QStringLiteral("strasse") << QList<int>{6} << false;
    QTest::newRow("sharp s typed") << QStringLiteral("STRASSE") << QList<int>{6} << false;
    QTest::newRow("words split at letters and digits") << QStringLiteral("hevc 1080") << QList<int>{1} << false;
    // Row 2 begins with "H.264" while row 0 has it as a later word, so the list runs against
    // catalogue order. The full stop between letter and digits is passed over in both.
    QTest::newRow("separators between letter and digit") << QStringLiteral("h264")
                                                          << QList<int>{2, 0} << false;
    QTest::newRow("joined word for a spaced name") << QStringLiteral("dvdntsc") << QList<int>{15} << false;
    QTest::newRow("words of a name reversed") << QStringLiteral("ntsc dvd") << QList<int>{15} << false;
    // One changed character leads from "mp5" to both MP4 and MP3. A word this short gets near
    // misses only because it holds a digit; compare "avs" further down.
    QTest::newRow("short typo with a digit") << QStringLiteral("mp5") << QList<int>{0, 7, 9, 11} << true;
    QTest::newRow("typo in a long word") << QStringLiteral("hevx") << QList<int>{1} << true;
    // Two neighbouring letters in the wrong order count as near enough, although comparing letter
    // by letter shows two differences.
    QTest::newRow("swapped letters") << QStringLiteral("viedo") << QList<int>{6} << true;
    // "avc" is another name of H.264, and never a close match of "AVI".
    QTest::newRow("short word without digit stays exact") << QStringLiteral("avc") << QList<int>{0, 2} << false;
    // "avs" is one letter away from AVI in row 8, yet finds nothing: in three letters without a
    // digit, one changed letter too easily makes another word. The close flag stays false when the
    // result is empty.
    QTest::newRow("short word without digit has no close matches") << QStringLiteral("avs") << QList<int>{} << false;
    QTest::newRow("nothing near") << QStringLiteral("xyzzyq") << QList<int>{} << false;
    QTest::newRow("after an emoji") << QStringLiteral("movie") << QList<int>{10} << false;
    QTest::newRow("emoji typed") << QStringLiteral("\U0001F3AC") << QList<int>{10} << false;
    // A find through another name of the codec is an exact one, so the close flag stays false.
    QTest::newRow("another name of a codec") << QStringLiteral("h265") << QList<int>{1} << false;
    QTest::newRow("emoji typed after a word") << QStringLiteral("movie\U0001F3AC") << QList<int>{10} << false;
    // The typed emoji carries a variation selector that the stored name does not have; it must not
    // keep the two apart. The text also has no space after the emoji, so the change from symbol to
    // letters has to part the words.
    QTest::newRow("emoji typed before a word") << QStringLiteral("\U0001F3AC\uFE0Fmovie 4k") << QList<int>{10} << false;
    QTest::newRow("Japanese") << QStringLiteral("\u52d5\u753b") << QList<int>{9} << false;
    QTest::newRow("Hebrew") << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea") << QList<int>{11} << false;
    QTest::newRow("Arabic with latin") << QStringLiteral("720p \u0627\u0644\u0639\u0631\u0628\u064a\u0629")
                                       << QList<int>{12} << false;
    // In row 6 the letters open the word "Video", in row 8 they stand in the middle of "Xvid".
    QTest::newRow("word start beats inside") << QStringLiteral("vid") << QList<int>{6, 8} << false;
    QTest::newRow("end of a very long name") << QStringLiteral("tail") << QList<int>{13} << false;
    QTest::newRow("full-width letters") << QStringLiteral("full") << QList<int>{16} << false;
    QTest::newRow("ligature") << QStringLiteral("film") << QList<int>{17} << false;
    // The empty list here is not compared. Text without words takes the early return in the test,
    // which checks that the count covers all names.
    QTest::newRow("blank text matches all") << QStringLiteral("   ") << QList<int>{} << false;
}

// Adds the names in fixture order, so that a row number in the matcher equals the position in the
// table, then sets the text and runs once. Three results are checked separately: the ranks of the
// rows, the returned count and the close flag.
void tst_KvProfileSearchMatcher::textsFindTheRowsAPersonExpects()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    QFETCH(bool, close);

    KvProfileSearchMatcher matcher;
    const QStringList names = fixtureNames();
    for (const QString &name : names)
        matcher.addRow(name);
    matcher.setText(text);
    const int count = matcher.run();
    // Without words there is nothing to rank by, and run() is expected to return the full number
    // of rows. ranked() is not consulted in this case.
    if (!matcher.hasWords()) {
        // The cast is needed because QCOMPARE wants the same type on both sides and the size of a
        // list need not be an int.
        QCOMPARE(count, int(names.size()));
        return;
    }
    QCOMPARE(ranked(matcher), rows);
    // The count is worked out by run() and the list by asking for each rank, so this line catches
    // the two drifting apart.
    QCOMPARE(count, int(rows.size()));
    QCOMPARE(matcher.closeMatches(), close);
}

// Expected results are written as names, not positions, so the catalogue can grow without
// renumbering. The lists are complete and ordered, though: a new catalogue line that matches one
// of these texts has to be added to its list at the right place.
void tst_KvProfileSearchMatcher::typedAsPeopleTypeAgainstACatalogue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("close");

    // The close flag defaults to false, so a row that passes true as its last argument expects
    // near misses.
    const auto row = [](const char *tag, const QString &text, const QStringList &names, bool close = false) {
        QTest::newRow(tag) << text << names << close;
    };
    // Punctuation after or around words.
    row("comma parts words", QStringLiteral("mp4, 1080p"),
        {QStringLiteral("MP4 H.264 1080p"), QStringLiteral("MP4 HEVC 1080p"), QStringLiteral("HD MP4 1080p")});
    row("comma without space", QStringLiteral("vimeo,4k"), {QStringLiteral("Vimeo 4K")});
    row("semicolon parts words", QStringLiteral("vimeo; 4k"), {QStringLiteral("Vimeo 4K")});
    row("quotes around a word", QStringLiteral("\"vimeo\""), {QStringLiteral("Vimeo HD"), QStringLiteral("Vimeo 4K")});
    row("typographic quotes", QStringLiteral("\u201cvimeo\u201d"), {QStringLiteral("Vimeo HD"), QStringLiteral("Vimeo 4K")});
    row("exclamation mark after a word", QStringLiteral("ps5!"),
        {QStringLiteral("Sony PlayStation 5 (PS5)"), QStringLiteral("\u30b2\u30fc\u30e0\u6a5f (PS5)")});
    // No name with 1080p holds "(hd)" as typed, so the brackets are dropped and "hd" is looked for
    // instead.
    row("brackets the names do not hold", QStringLiteral("(hd) 1080p"),
        {QStringLiteral("HD MP4 1080p"), QStringLiteral("HD MKV 1080p"), QStringLiteral("Full HD 1080p"),
         QStringLiteral("TV Full HD (1080p)")});
    // Here the brackets do occur in names, so they stay part of the word. That keeps out "Tablet
    // (Full HD)", which holds both tablet and hd and would be found if the brackets were dropped.
    row("brackets the names hold", QStringLiteral("tablet (hd)"),
        {QStringLiteral("Tablet (HD)"), QStringLiteral("Tablette (HD)")});
    // A dash standing alone does not have to be found when the names lack it. In the next row the
    // name does hold the dash and is found with it.
    row("dash standing between words", QStringLiteral("hd - mp4"),
        {QStringLiteral("HD MP4 720p"), QStringLiteral("HD MP4 1080p")});
    row("dash held by a name", QStringLiteral("nur ton \u2013 mp3"), {QStringLiteral("Nur Ton \u2013 MP3")});
    row("extension typed with its dot", QStringLiteral(".m4b"),
        {QStringLiteral("M4B Audiobook"), QStringLiteral("H\u00f6rbuch (M4B)")});
    row("full stop after a word", QStringLiteral("m4b."),
        {QStringLiteral("M4B Audiobook"), QStringLiteral("H\u00f6rbuch (M4B)")});
    // Punctuation inside a word that the name spells otherwise or not at all.
    // First as typed, then the other names of the codec.
    row("hyphen for a dot", QStringLiteral("h-265"),
        {QStringLiteral("H.265/HEVC 10-bit"), QStringLiteral("MKV H.265 10-bit HDR"), QStringLiteral("MP4 HEVC 480p"),
         QStringLiteral("MP4 HEVC 720p"), QStringLiteral("MP4 HEVC 1080p"), QStringLiteral("MP4 HEVC 2160p (4K)"),
         QStringLiteral("MKV HEVC 480p"), QStringLiteral("MKV HEVC 720p"), QStringLiteral("MKV HEVC 1080p"),
         QStringLiteral("MKV HEVC 2160p (4K)"), QStringLiteral("HEVC1080 MKV"), QStringLiteral("x265 Slow (Best Quality)"),
         QStringLiteral("Apple iPhone 15 Pro (HEVC)"), QStringLiteral("Apple Vision Pro (MV-HEVC)")});
    row("hyphenated typed, spaced in the name", QStringLiteral("fernseher fullhd"), {QStringLiteral("Fernseher Full-HD")});
    row("joined typed, hyphenated in the name", QStringLiteral("bluray"),
        {QStringLiteral("Blu-ray (BD) 1080p"), QStringLiteral("Ultra HD Blu-ray HDR10+")});
    row("joined letters of a hyphenated name", QStringLiteral("wifi"), {QStringLiteral("Wi-Fi Display (Miracast)")});
    row("letters and digits with hyphens", QStringLiteral("eac3"), {QStringLiteral("Dolby Digital Plus (E-AC-3)")});
    row("letters run together over spaces", QStringLiteral("sidebyside"), {QStringLiteral("3D MP4 Side by Side (SBS)")});
    // The letters have to be followed across spaces and apostrophes, and through the single letter
    // n between the two longer words.
    row("letters run into a word of one letter", QStringLiteral("rocknroll"), {QStringLiteral("Rock 'n' Roll Concert")});
    row("letters and digits run together", QStringLiteral("mp3audio"),
        {QStringLiteral("MP3 Audio"), QStringLiteral("MP3 Audio (High Quality)")});
    row("letters run together not into a word's first letter", QStringLiteral("dvd"),
        {QStringLiteral("DVD-Video PAL"), QStringLiteral("DVD-Video NTSC"), QStringLiteral("DVD Video PAL"),
         QStringLiteral("DVD-Brenner PAL")});
    // Run on over the bracket, "Tablet (Standard)" reads "tabletstandard" and would begin with
    // "tablets". That must not count as an exact find, or it would be the only result; instead the
    // names come as near misses, one letter short of the typed word.
    row("a plural is not the next word's first letter", QStringLiteral("tablets"),
        {QStringLiteral("Tablet (Standard)"), QStringLiteral("Tablet (HD)"), QStringLiteral("Tablet (Full HD)"),
         QStringLiteral("Tablette (HD)"), QStringLiteral("Android Tablet 10\"")}, true);
    // The two halves are looked for as separate words, since "Video" or "Brenner" stands between
    // them in the names.
    row("hyphen joining words apart in the name", QStringLiteral("dvd-pal"),
        {QStringLiteral("DVD-Video PAL"), QStringLiteral("DVD Video PAL"), QStringLiteral("DVD-Brenner PAL")});
    row("slash after digits joining words", QStringLiteral("mp4/hd"),
        {QStringLiteral("HD MP4 720p"), QStringLiteral("HD MP4 1080p")});
    row("hyphen joining words in another order", QStringLiteral("1080p-mkv"),
        {QStringLiteral("MKV H.264 1080p"), QStringLiteral("MKV HEVC 1080p"), QStringLiteral("MKV AV1 1080p"),
         QStringLiteral("HD MKV 1080p")});
    // The text is first parted at the hyphen; then "dvd" fits as typed and "vidoe" as a near miss
    // of "Video". "DVD-Brenner PAL" stays out because it has nothing near the second word.
    row("joined words with a typo", QStringLiteral("dvd-vidoe"),
        {QStringLiteral("DVD-Video PAL"), QStringLiteral("DVD-Video NTSC"), QStringLiteral("DVD Video PAL")}, true);
    row("hyphen typed, space in the name", QStringLiteral("slow-motion"), {QStringLiteral("Slow Motion 120 fps")});
    row("apostrophe left out", QStringLiteral("directors cut"), {QStringLiteral("Director\u2019s Cut 4K")});
    row("straight apostrophe for a curly one", QStringLiteral("s\u00e9quence d'images"),
        {QStringLiteral("S\u00e9quence d\u2019images")});
    row("decimal comma", QStringLiteral("5,1"), {QStringLiteral("Dolby Digital 5.1 (AC-3)"), QStringLiteral("DTS 5.1")});
    // With the point left out the word would be "20", which also occurs inside "720p" and "120
    // fps".
    row("a decimal point is not left out", QStringLiteral("2.0"), {QStringLiteral("Stereo 2.0")});
    row("x for the multiplication sign", QStringLiteral("1080x1920"), {QStringLiteral("TikTok 1080\u00d71920")});
    // Typed with a space, these are two words, "h" and "265". Neither leads to the codec's other
    // names, so the HEVC names that "h-265" finds are absent here.
    row("letter typed apart from its digits", QStringLiteral("h 265"),
        {QStringLiteral("H.265/HEVC 10-bit"), QStringLiteral("MKV H.265 10-bit HDR")});
    row("soft hyphen in the name", QStringLiteral("softhyphen"), {QStringLiteral("Soft\u00adHyphen Test")});
    row("spaces and tabs around", QStringLiteral("\tipad \t pro  "), {QStringLiteral("Apple iPad Pro 12.9\"")});
    // Literal where the names hold them.
    row("c plus plus", QStringLiteral("c++"), {QStringLiteral("C++ Tutorials (Screen Capture)")});
    row("c sharp", QStringLiteral("c#"), {QStringLiteral("C# Course")});
    row("brackets held", QStringLiteral("[hq]"), {QStringLiteral("H.264+AAC [HQ]")});
    row("plus held", QStringLiteral("h.264+aac"), {QStringLiteral("H.264+AAC [HQ]")});
    row("bar held", QStringLiteral("a|b"), {QStringLiteral("a|b Test Preset")});
    row("question mark held", QStringLiteral("?"), {QStringLiteral("What? Preset")});
    row("percent held", QStringLiteral("100%"), {QStringLiteral("100% Quality")});
    row("dots alone", QStringLiteral("..."), {QStringLiteral("Coming Soon...")});
    row("plus after a name", QStringLiteral("hdr10+"), {QStringLiteral("Ultra HD Blu-ray HDR10+")});
    // "Coming Soon..." is only one full stop short of this text. Near misses are for words with
    // letters or digits, so the result is empty and not close.
    row("punctuation alone has no close matches", QStringLiteral("...."), {});
    // Other scripts.
    row("dotless i typed as i", QStringLiteral("isik"), {QStringLiteral("I\u015f\u0131k Efekti")});
    row("dotted capital I", QStringLiteral("ISTANBUL"), {QStringLiteral("\u0130stanbul Vlog 4K")});
    row("Arabic stretching stroke", QStringLiteral("\u0639\u0631\u0628\u064a"), {QStringLiteral("\u0639\u0640\u0631\u0628\u0640\u064a HD")});
    row("Arabic vowel points", QStringLiteral("\u0648\u064a\u062f\u064a\u0648"), {QStringLiteral("\u0648\u0650\u064a\u062f\u0652\u064a\u064f\u0648")});
    // The voicing marks are accents in form but part of the letter in meaning. Folding keeps them,
    // otherwise this word would also find one spelled with unvoiced letters.
    row("Japanese voicing mark keeps words apart", QStringLiteral("\u30ac\u30a4\u30c9"), {QStringLiteral("\u30ac\u30a4\u30c9\u52d5\u753b")});
    row("half-width katakana", QStringLiteral("\u30b9\u30de\u30db"), {QStringLiteral("\uff7d\uff8f\uff8e (\uff8a\uff70\uff8c)")});
    row("Thai vowel signs keep words apart", QStringLiteral("\u0e27\u0e34\u0e14\u0e35\u0e42\u0e2d"), {QStringLiteral("\u0e27\u0e34\u0e14\u0e35\u0e42\u0e2d HD")});
    row("letter with a stroke typed plain", QStringLiteral("lodz"), {QStringLiteral("\u0141\u00f3d\u017a Film Festival")});
    row("o with a stroke typed plain", QStringLiteral("oresund"), {QStringLiteral("\u00d8resund Timelapse 4K")});
    row("thorn typed as th", QStringLiteral("thingvellir"), {QStringLiteral("\u00deingvellir (Drone)")});
    row("ligature letter typed as two", QStringLiteral("oeuvre complete"), {QStringLiteral("\u0152uvre Compl\u00e8te HD")});
    row("German umlaut folded", QStringLiteral("horbuch"), {QStringLiteral("H\u00f6rbuch (M4B)")});
    row("sharp s as ss", QStringLiteral("strassenbahn"), {QStringLiteral("Stra\u00dfenbahn-Infoscreen")});
    row("Cyrillic yo", QStringLiteral("\u0435\u043b\u043a\u0430"), {QStringLiteral("\u0401\u043b\u043a\u0430 (\u041d\u043e\u0432\u044b\u0439 \u0433\u043e\u0434)")});
    row("Arabic and latin", QStringLiteral("4k \u062a\u0644\u0641\u0632\u064a\u0648\u0646"), {QStringLiteral("\u062a\u0644\u0641\u0632\u064a\u0648\u0646 \u200f4K")});
    // Other names of a codec or a resolution, as whole words of the name.
    row("another name of a codec", QStringLiteral("x265 720p"),
        {QStringLiteral("MP4 HEVC 720p"), QStringLiteral("MKV HEVC 720p")});
    // Neither name contains "uhd"; they are found through 2160p or 4K.
    row("another name of a resolution", QStringLiteral("uhd mp4"),
        {QStringLiteral("MP4 H.264 2160p (4K)"), QStringLiteral("MP4 HEVC 2160p (4K)")});
    // Names found through another name of the codec follow in plain catalogue order. "HEVC1080
    // MKV" gains nothing from starting with such a name and stays behind "MP4 HEVC 480p".
    row("the name typed ranks before the other names", QStringLiteral("x265"),
        {QStringLiteral("x265 Slow (Best Quality)"), QStringLiteral("MP4 HEVC 480p"), QStringLiteral("MP4 HEVC 720p"),
         QStringLiteral("MP4 HEVC 1080p"), QStringLiteral("MP4 HEVC 2160p (4K)"), QStringLiteral("MKV HEVC 480p"),
         QStringLiteral("MKV HEVC 720p"), QStringLiteral("MKV HEVC 1080p"), QStringLiteral("MKV HEVC 2160p (4K)"),
         QStringLiteral("H.265/HEVC 10-bit"), QStringLiteral("MKV H.265 10-bit HDR"), QStringLiteral("HEVC1080 MKV"),
         QStringLiteral("Apple iPhone 15 Pro (HEVC)"), QStringLiteral("Apple Vision Pro (MV-HEVC)")});
    // Where the name spells a word apart, and how far that reaches.
    row("letters run on over a space rank after the word as typed", QStringLiteral("xvid"),
        {QStringLiteral("AVI Xvid 480p"), QStringLiteral("AVI Xvid 720p"), QStringLiteral("AVI Xvid 1080p"),
         QStringLiteral("AVI Xvid 2160p (4K)"), QStringLiteral("Twitter/X Video 720p")});
    row("letters and digits run together only from a word's start", QStringLiteral("av1"),
        {QStringLiteral("AV1 (SVT) 1080p"), QStringLiteral("MKV AV1 480p"), QStringLiteral("MKV AV1 720p"),
         QStringLiteral("MKV AV1 1080p"), QStringLiteral("MKV AV1 2160p (4K)")});
    row("a decimal number is not cut from another", QStringLiteral("5.1"),
        {QStringLiteral("Dolby Digital 5.1 (AC-3)"), QStringLiteral("DTS 5.1")});
    // "MKV H.265 10-bit HDR" stands before "HEVC1080 MKV" in the list for "x265" above. Here the
    // typed word itself occurs in the latter, which moves it ahead.
    row("the word as typed at a word start ranks before another name", QStringLiteral("hevc mkv"),
        {QStringLiteral("MKV HEVC 480p"), QStringLiteral("MKV HEVC 720p"), QStringLiteral("MKV HEVC 1080p"),
         QStringLiteral("MKV HEVC 2160p (4K)"), QStringLiteral("HEVC1080 MKV"), QStringLiteral("MKV H.265 10-bit HDR")});
    // Another name of a codec must stand as a whole word: the "avc" in a word like AVCHD does not
    // make it a find for "h264".
    row("another name never inside a word", QStringLiteral("h264 m2ts"), {});
    // Emoji and symbols typed against words.
    row("emoji after a word", QStringLiteral("movie\U0001F3AC"),
        {QStringLiteral("\U0001F3AC Movie Night"), QStringLiteral("Movie Trailer \U0001F3AC")});
    row("emoji before a word", QStringLiteral("\U0001F3ACtrailer"), {QStringLiteral("Movie Trailer \U0001F3AC")});
    row("degree sign after digits", QStringLiteral("360\u00b0 vr"), {QStringLiteral("VR 360\u00b0 Video (Equirectangular)")});
    // Close matches, never with exact ones.
    row("typo with brackets", QStringLiteral("mp5 (hd)"), {QStringLiteral("HD MP4 720p"), QStringLiteral("HD MP4 1080p")}, true);
    // Simply leaving the hyphen out would give "ab", which is found inside "Tablet".
    row("hyphen between letters not left out inside a word", QStringLiteral("a-b"), {QStringLiteral("a|b Test Preset")});
}

void tst_KvProfileSearchMatcher::typedAsPeopleTypeAgainstACatalogue()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(bool, close);

    const QStringList catalogue = catalogueNames();
    // Stops with a clear message when the file was not read; without it each row with expected
    // names would fail with a puzzling difference.
    QVERIFY2(catalogue.size() > 300, "the catalogue fixture is missing");
    KvProfileSearchMatcher matcher;
    for (const QString &name : catalogue)
        matcher.addRow(name);
    matcher.setText(text);
    const int count = matcher.run();
    QStringList found;
    for (const int row : ranked(matcher))
        found.append(catalogue.at(row));
    // Compares order as well as content, so a change in ranking fails here even when the same
    // names are found.
    QCOMPARE(found, names);
    QCOMPARE(count, int(names.size()));
    QCOMPARE(matcher.closeMatches(), close);
}

// When the text as typed finds nothing, run() falls back to a looser reading of it. This test
// checks that words(), matchedRanges() and matchedWords() then describe the reading that found the
// rows; they are therefore asked after run().
void tst_KvProfileSearchMatcher::theSecondReadingHighlightsWhatItFound()
{
    KvProfileSearchMatcher matcher;
    matcher.addRow(u"HD MP4 1080p");
    matcher.addRow(u"Fernseher Full-HD");
    matcher.setText(QStringLiteral("(hd)"));
    QCOMPARE(matcher.run(), 2);
    // The looser reading is still an exact find, not a near miss.
    QVERIFY(!matcher.closeMatches());
    QCOMPARE(matcher.words(), QStringList{QStringLiteral("hd")});
    QCOMPARE(matcher.matchedRanges(QStringLiteral("HD MP4 1080p"), false),
             (QList<KvProfileSearchMatcher::Range>{{0, 2}}));
    QCOMPARE(matcher.matchedWords(QStringLiteral("Fernseher Full-HD"), false), QStringList{QStringLiteral("hd")});

    // Joined, the part drawn spans the name's separator.
    matcher.setText(QStringLiteral("fullhd."));
    QCOMPARE(matcher.run(), 1);
    // "Fernseher " takes 10 characters and "Full-HD" 7, hyphen included, although the word looked
    // for has only 6 letters.
    QCOMPARE(matcher.matchedRanges(QStringLiteral("Fernseher Full-HD"), false),
             (QList<KvProfileSearchMatcher::Range>{{10, 7}}));
    QCOMPARE(matcher.words(), QStringList{QStringLiteral("fullhd")});

    // Parted at a joining mark typed before a letter, not at one before a digit.
    matcher.addRow(u"DTS 5.1");
    matcher.addRow(u"DVD Video PAL");
    // The point before a digit holds "5.1" together, while the hyphen before a letter parts the
    // text. The ranges below come in the order of the name, so DTS at 0 precedes 5.1 at 4 although
    // it was typed second.
    matcher.setText(QStringLiteral("5.1-dts"));
    QCOMPARE(matcher.run(), 1);
    QCOMPARE(matcher.words(), (QStringList{QStringLiteral("5.1"), QStringLiteral("dts")}));
    QCOMPARE(matcher.matchedRanges(QStringLiteral("DTS 5.1"), false),
             (QList<KvProfileSearchMatcher::Range>{{0, 3}, {4, 3}}));
    matcher.setText(QStringLiteral("dvd-pal"));
    QCOMPARE(matcher.run(), 1);
    QCOMPARE(matcher.matchedRanges(QStringLiteral("DVD Video PAL"), false),
             (QList<KvProfileSearchMatcher::Range>{{0, 3}, {10, 3}}));
    QCOMPARE(matcher.matchedWords(QStringLiteral("DVD Video PAL"), false),
             (QStringList{QStringLiteral("dvd"), QStringLiteral("pal")}));
    matcher.setText(QStringLiteral("dvd-vidoe"));
    QCOMPARE(matcher.run(), 1);
    QVERIFY(matcher.closeMatches());
    // The words remain as typed, misspelling included; they are not replaced by what the name
    // holds.
    QCOMPARE(matcher.words(), (QStringList{QStringLiteral("dvd"), QStringLiteral("vidoe")}));
}

// Repeats are recognised without regard to case, and the first spelling typed is the one kept. The
// words can be read straight after setText(), before any run().
void tst_KvProfileSearchMatcher::wordsTypedTwiceCountOnce()
{
    KvProfileSearchMatcher matcher;
    matcher.addRow(u"HD MP4 720p");
    matcher.setText(QStringLiteral("hd HD mp4 hd"));
    QCOMPARE(matcher.words(), (QStringList{QStringLiteral("hd"), QStringLiteral("mp4")}));
    QCOMPARE(matcher.run(), 1);
    QCOMPARE(matcher.matchedWords(QStringLiteral("HD MP4 720p"), false),
             (QStringList{QStringLiteral("hd"), QStringLiteral("mp4")}));
}

void tst_KvProfileSearchMatcher::aPastedTextIsLookedForInBoundedWords()
{
    // Thousands of words pasted into the field: the first ones are looked
    // for, and a keystroke costs what a few dozen words cost.
    KvProfileSearchMatcher matcher;
    for (const QString &name : catalogueNames())
        matcher.addRow(name);
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    matcher.setText(text);
    // Of 5000 words only the first 32 are kept, in typed order. A change of the matcher's limit
    // has to be repeated here.
    QCOMPARE(matcher.words().size(), 32);
    QCOMPARE(matcher.words().first(), QStringLiteral("word0"));
    QCOMPARE(matcher.run(), 0);
    // A single word of 100000 letters beside one that names do hold. As both must be found, the
    // result is empty, and the long word must not bring in near misses either.
    matcher.setText(QStringLiteral("vimeo ") + QString(100000, QLatin1Char('x')));
    QCOMPARE(matcher.run(), 0);
    QVERIFY(!matcher.closeMatches());
}

// The second argument of addRow() is further text that is searched but not part of the name. Row 2
// starts with the word, row 1 has it later in the name and row 0 only in the other text, which
// gives 2, 1, 0.
void tst_KvProfileSearchMatcher::otherFieldsMatchButRankAfterNames()
{
    KvProfileSearchMatcher matcher;
    matcher.addRow(u"AVI Video", u"Plays where mp4 does not libxvid");
    matcher.addRow(u"Phone MP4", u"libx264");
    matcher.addRow(u"MP4 Video", u"libx264");
    matcher.setText(QStringLiteral("mp4"));
    QCOMPARE(matcher.run(), 3);
    QCOMPARE(ranked(matcher), (QList<int>{2, 1, 0}));
    QCOMPARE(matcher.rank(0), KvProfileSearchMatcher::OtherField);

    // Every word must match somewhere: one in the name, one in a field.
    matcher.setText(QStringLiteral("video x264"));
    // Row 0 has "Video" but not x264, row 1 has x264 but not "Video"; row 2 has the first in its
    // name and the second in the other text.
    QCOMPARE(matcher.run(), 1);
    QCOMPARE(ranked(matcher), QList<int>{2});
}

// The parts column is a flat list of pairs, start then length, counted in UTF-16 units of the name
// as stored, not of its folded form. Folding can lengthen or shorten the text, so positions have
// to be carried back to the name.
void tst_KvProfileSearchMatcher::matchedPartsAreWholeCharactersOfTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("parts");

    // "1080" starts after the 10 characters of "MP4 H.264 " and is 4 long; the p behind it is not
    // typed and stays outside. Pairs follow the name, not the typing order.
    QTest::newRow("two words") << QStringLiteral("MP4 H.264 1080p") << QStringLiteral("1080 mp4")
                               << QList<int>{0, 3, 10, 4};
    QTest::newRow("decomposed accent kept with its letter") << QStringLiteral("Cafe\u0301 Preset")
                                                            << QStringLiteral("caf\u00e9") << QList<int>{0, 5};
    // The sharp s folds to two letters, and both are matched here. The range is 4 plain letters
    // plus this one character, 5 in all.
    QTest::newRow("sharp s is one character") << QStringLiteral("Stra\u00dfe") << QStringLiteral("strass")
                                              << QList<int>{0, 5};
    QTest::newRow("skipped separator inside the part") << QStringLiteral("x H.264") << QStringLiteral("h264")
                                                       << QList<int>{2, 5};
    // "hevc" covers 0 to 3 and "c1" covers 3 to 4. They share the C, so one range of 5 is expected
    // instead of two overlapping ones.
    QTest::newRow("overlapping words merged") << QStringLiteral("HEVC1080") << QStringLiteral("hevc c1")
                                              << QList<int>{0, 5};
    // The match begins at the second of the two letters the ligature folds to. Half a character
    // cannot be marked, so the range starts at 0 and takes it whole.
    QTest::newRow("ligature letter is one character") << QStringLiteral("\u00c6on Video") << QStringLiteral("eon")
                                                      << QList<int>{0, 3};
    QTest::newRow("stroke letter typed plain") << QStringLiteral("\u0141\u00f3d\u017a") << QStringLiteral("lodz")
                                               << QList<int>{0, 4};
    QTest::newRow("another name of a codec") << QStringLiteral("MP4 HEVC 720p") << QStringLiteral("x265")
                                             << QList<int>{4, 4};
    // The emoji fills two UTF-16 units and the space one, which puts "Movie" at 3.
    QTest::newRow("emoji typed against a word") << QStringLiteral("\U0001F3AC Movie") << QStringLiteral("movie\U0001F3AC")
                                                << QList<int>{0, 2, 3, 5};
    QTest::newRow("emoji counts two units") << QStringLiteral("\U0001F3AC Movie") << QStringLiteral("movie")
                                            << QList<int>{3, 5};
    // Positions follow the stored order, not the order on screen: five Hebrew letters and a space
    // come before the 6.
    QTest::newRow("right to left") << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea MP4") << QStringLiteral("mp4")
                                   << QList<int>{6, 3};
}

// No rows are added and run() is not called: matchedRanges() needs only the text that was set and
// the name it is given.
void tst_KvProfileSearchMatcher::matchedPartsAreWholeCharactersOfTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QList<int>, parts);

    KvProfileSearchMatcher matcher;
    matcher.setText(text);
    QList<int> flat;
    // Flattened to plain numbers so that the table can hold the expectation as a list of int.
    for (const KvProfileSearchMatcher::Range &range : matcher.matchedRanges(name, false))
        flat << range.start << range.length;
    QCOMPARE(flat, parts);
}

// matchedWords() returns the typed words found in one name, in typed order and spelling. Unlike a
// row in run(), the name need not hold each of them: "zzz" is simply missing from the result.
void tst_KvProfileSearchMatcher::matchedWordsAreTheTypedOnes()
{
    KvProfileSearchMatcher matcher;
    matcher.setText(QStringLiteral("  1080   MP4 zzz "));
    QCOMPARE(matcher.words(), (QStringList{QStringLiteral("1080"), QStringLiteral("MP4"), QStringLiteral("zzz")}));
    QCOMPARE(matcher.matchedWords(QStringLiteral("MP4 H.264 1080p"), false),
             (QStringList{QStringLiteral("1080"), QStringLiteral("MP4")}));
    // Passing true admits near misses as well. "zzz" is near nothing in this name, so the number
    // stays 2.
    QCOMPARE(matcher.matchedWords(QStringLiteral("MP4 H.264 1080p"), true).size(), 2);
}

// "tablets" has 7 letters and the word in the name 6. The range must end with the word at 6 and
// not take in the following space to make up the length.
void tst_KvProfileSearchMatcher::aCloseMatchIsDrawnOnLettersNotSpaces()
{
    KvProfileSearchMatcher matcher;
    matcher.addRow(u"Tablet (HD)");
    matcher.addRow(u"Android Tablet 10\"");
    matcher.setText(QStringLiteral("tablets"));
    QCOMPARE(matcher.run(), 2);
    QVERIFY(matcher.closeMatches());
    QCOMPARE(matcher.matchedRanges(QStringLiteral("Tablet (HD)"), true), (QList<KvProfileSearchMatcher::Range>{{0, 6}}));
    QCOMPARE(matcher.matchedRanges(QStringLiteral("Android Tablet 10\""), true),
             (QList<KvProfileSearchMatcher::Range>{{8, 6}}));
}

// The folded column is the exact form in which text is compared, so a change to folding shifts
// what the searches above find.
void tst_KvProfileSearchMatcher::foldingIsCaseFormAndAccentBlind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");

    QTest::newRow("ascii") << QStringLiteral("MP4 Video") << QStringLiteral("mp4 video");
    QTest::newRow("accents") << QStringLiteral("\u00c9t\u00e9 \u00c5") << QStringLiteral("ete a");
    QTest::newRow("decomposed") << QStringLiteral("E\u0301te\u0301") << QStringLiteral("ete");
    QTest::newRow("sharp s") << QStringLiteral("\u1e9e\u00df") << QStringLiteral("ssss");
    // Unicode gives the letters with a stroke no decomposition, so removing accents after
    // decomposing does not reach them; they need replacements of their own. The accented letters
    // in the same text do decompose.
    QTest::newRow("letters with a stroke") << QStringLiteral("\u00d8re \u0141\u00f3d\u017a \u0110\u0111\u0126\u0127\u0166\u0167")
                                           << QStringLiteral("ore lodz ddhhtt");
    QTest::newRow("letters with a bar") << QStringLiteral("\u0180\u0243\u0268\u0197\u01b6\u01b5\u019a\u023d")
                                        << QStringLiteral("bbiizzll");
    // The last letter needs both steps: it decomposes into the ligature and an accent, and the
    // ligature then becomes two letters.
    QTest::newRow("ligature letters") << QStringLiteral("\u00c6\u00e6 \u0152\u0153 \u00de\u00fe \u00d0\u00f0 \u01fc")
                                      << QStringLiteral("aeae oeoe thth dd ae");
    QTest::newRow("greek") << QStringLiteral("\u039a\u03b1\u03c6\u03ad") << QStringLiteral("\u03ba\u03b1\u03c6\u03b5");
    QTest::newRow("cyrillic") << QStringLiteral("\u0412\u0438\u0434\u0435\u043e") << QStringLiteral("\u0432\u0438\u0434\u0435\u043e");
    QTest::newRow("emoji unchanged") << QStringLiteral("\U0001F3AC") << QStringLiteral("\U0001F3AC");
    // The four Turkish and Latin forms of i become one, independent of the system's language.
    QTest::newRow("turkish i") << QStringLiteral("I\u0131\u0130i") << QStringLiteral("iiii");
    // Soft hyphen, joiner, direction mark and byte order mark vanish, so eight units fold to four.
    QTest::newRow("invisible characters") << QStringLiteral("a\u00adb\u200dc\u200fd\ufeff") << QStringLiteral("abcd");
    QTest::newRow("typographic dashes and quotes") << QStringLiteral("\u2013\u2212\u2019\u201e")
                                                   << QStringLiteral("--'\"");
    QTest::newRow("digits of other scripts") << QStringLiteral("\u0661\u0660\u0668\u0660 \u0967") << QStringLiteral("1080 1");
    QTest::newRow("multiplication sign") << QStringLiteral("1920\u00d71080") << QStringLiteral("1920x1080");
    // The single character comes out as base letter and mark: it is decomposed like an accented
    // letter, but the mark is not removed.
    QTest::newRow("voicing mark kept") << QStringLiteral("\u30ac") << QStringLiteral("\u30ab\u3099");
    QTest::newRow("vowel signs kept") << QStringLiteral("\u0939\u093f\u0902") << QStringLiteral("\u0939\u093f\u0902");
    QTest::newRow("arabic points and stroke") << QStringLiteral("\u0639\u0640\u0631\u064e") << QStringLiteral("\u0639\u0631");
    // Half of a surrogate pair is not valid text but can occur in a QString; it has to pass
    // through unchanged.
    QTest::newRow("lone surrogate kept") << QString(QChar(0xd800)) << QString(QChar(0xd800));
}

void tst_KvProfileSearchMatcher::foldingIsCaseFormAndAccentBlind()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(KvProfileSearchMatcher::fold(text), folded);
}

// Uses one matcher for several texts in a row, as a search field does while someone types.
void tst_KvProfileSearchMatcher::aKeystrokeReusesItsBuffers()
{
    // The ranks of one keystroke overwrite the last one's: a row once matched
    // and now not reads as no match, and the counts follow.
    KvProfileSearchMatcher matcher;
    for (const QString &name : fixtureNames())
        matcher.addRow(name);
    matcher.setText(QStringLiteral("mp"));
    const int wide = matcher.run();
    matcher.setText(QStringLiteral("mp3"));
    QCOMPARE(matcher.run(), 1);
    QVERIFY(wide > 1);
    // Rows 0, 9 and 11 hold "mp" but not "mp3"; a rank left over from the first run would bring
    // them back here.
    QCOMPARE(ranked(matcher), QList<int>{7});
    matcher.clearRows();
    // The text is still set, but with the rows gone there is nothing left to count.
    QCOMPARE(matcher.run(), 0);
}

// Starts the tests with a QCoreApplication, so they need no display. The include after it is
// required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_KvProfileSearchMatcher)
#include "tst_kvprofilesearchmatcher.moc"
