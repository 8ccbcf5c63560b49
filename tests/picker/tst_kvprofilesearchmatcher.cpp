// The word search on its own: texts typed against a fixed list of names.
#include "kvprofilesearchmatcher_p.h"

#include <QTest>

#include <algorithm>

namespace {

// The names in catalogue order; the table below names rows by position.
QStringList fixtureNames()
{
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

// Rows that match, best first, catalogue order among equals.
QList<int> ranked(const KvProfileSearchMatcher &matcher)
{
    QList<int> rows;
    for (int row = 0; row < matcher.rowCount(); ++row) {
        if (matcher.rank(row) != KvProfileSearchMatcher::NoMatch)
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return matcher.rank(a) < matcher.rank(b); });
    return rows;
}

} // namespace

class tst_KvProfileSearchMatcher : public QObject
{
    Q_OBJECT

private slots:
    void textsFindTheRowsAPersonExpects_data();
    void textsFindTheRowsAPersonExpects();
    void otherFieldsMatchButRankAfterNames();
    void matchedPartsAreWholeCharactersOfTheName_data();
    void matchedPartsAreWholeCharactersOfTheName();
    void matchedWordsAreTheTypedOnes();
    void foldingIsCaseFormAndAccentBlind_data();
    void foldingIsCaseFormAndAccentBlind();
    void aKeystrokeReusesItsBuffers();
};

void tst_KvProfileSearchMatcher::textsFindTheRowsAPersonExpects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("close");

    QTest::newRow("words in any order") << QStringLiteral("1080 mp4") << QList<int>{0} << false;
    QTest::newRow("name start before word start") << QStringLiteral("mp4") << QList<int>{0, 9, 11} << false;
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
    QTest::newRow("separators between letter and digit") << QStringLiteral("h264")
                                                          << QList<int>{2, 0} << false;
    QTest::newRow("joined word for a spaced name") << QStringLiteral("dvdntsc") << QList<int>{15} << false;
    QTest::newRow("words of a name reversed") << QStringLiteral("ntsc dvd") << QList<int>{15} << false;
    QTest::newRow("short typo with a digit") << QStringLiteral("mp5") << QList<int>{0, 7, 9, 11} << true;
    QTest::newRow("typo in a long word") << QStringLiteral("hevx") << QList<int>{1} << true;
    QTest::newRow("swapped letters") << QStringLiteral("viedo") << QList<int>{6} << true;
    QTest::newRow("short word without digit stays exact") << QStringLiteral("avc") << QList<int>{} << false;
    QTest::newRow("nothing near") << QStringLiteral("xyzzyq") << QList<int>{} << false;
    QTest::newRow("after an emoji") << QStringLiteral("movie") << QList<int>{10} << false;
    QTest::newRow("emoji typed") << QStringLiteral("\U0001F3AC") << QList<int>{10} << false;
    QTest::newRow("Japanese") << QStringLiteral("\u52d5\u753b") << QList<int>{9} << false;
    QTest::newRow("Hebrew") << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea") << QList<int>{11} << false;
    QTest::newRow("Arabic with latin") << QStringLiteral("720p \u0627\u0644\u0639\u0631\u0628\u064a\u0629")
                                       << QList<int>{12} << false;
    QTest::newRow("word start beats inside") << QStringLiteral("vid") << QList<int>{6, 8} << false;
    QTest::newRow("end of a very long name") << QStringLiteral("tail") << QList<int>{13} << false;
    QTest::newRow("full-width letters") << QStringLiteral("full") << QList<int>{16} << false;
    QTest::newRow("ligature") << QStringLiteral("film") << QList<int>{17} << false;
    QTest::newRow("blank text matches all") << QStringLiteral("   ") << QList<int>{} << false;
}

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
    if (!matcher.hasWords()) {
        QCOMPARE(count, int(names.size()));
        return;
    }
    QCOMPARE(ranked(matcher), rows);
    QCOMPARE(count, int(rows.size()));
    QCOMPARE(matcher.closeMatches(), close);
}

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
    QCOMPARE(matcher.run(), 1);
    QCOMPARE(ranked(matcher), QList<int>{2});
}

void tst_KvProfileSearchMatcher::matchedPartsAreWholeCharactersOfTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("parts");

    QTest::newRow("two words") << QStringLiteral("MP4 H.264 1080p") << QStringLiteral("1080 mp4")
                               << QList<int>{0, 3, 10, 4};
    QTest::newRow("decomposed accent kept with its letter") << QStringLiteral("Cafe\u0301 Preset")
                                                            << QStringLiteral("caf\u00e9") << QList<int>{0, 5};
    QTest::newRow("sharp s is one character") << QStringLiteral("Stra\u00dfe") << QStringLiteral("strass")
                                              << QList<int>{0, 5};
    QTest::newRow("skipped separator inside the part") << QStringLiteral("x H.264") << QStringLiteral("h264")
                                                       << QList<int>{2, 5};
    QTest::newRow("overlapping words merged") << QStringLiteral("HEVC1080") << QStringLiteral("hevc c1")
                                              << QList<int>{0, 5};
    QTest::newRow("emoji counts two units") << QStringLiteral("\U0001F3AC Movie") << QStringLiteral("movie")
                                            << QList<int>{3, 5};
    QTest::newRow("right to left") << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea MP4") << QStringLiteral("mp4")
                                   << QList<int>{6, 3};
}

void tst_KvProfileSearchMatcher::matchedPartsAreWholeCharactersOfTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QList<int>, parts);

    KvProfileSearchMatcher matcher;
    matcher.setText(text);
    QList<int> flat;
    for (const KvProfileSearchMatcher::Range &range : matcher.matchedRanges(name, false))
        flat << range.start << range.length;
    QCOMPARE(flat, parts);
}

void tst_KvProfileSearchMatcher::matchedWordsAreTheTypedOnes()
{
    KvProfileSearchMatcher matcher;
    matcher.setText(QStringLiteral("  1080   MP4 zzz "));
    QCOMPARE(matcher.words(), (QStringList{QStringLiteral("1080"), QStringLiteral("MP4"), QStringLiteral("zzz")}));
    QCOMPARE(matcher.matchedWords(QStringLiteral("MP4 H.264 1080p"), false),
             (QStringList{QStringLiteral("1080"), QStringLiteral("MP4")}));
    QCOMPARE(matcher.matchedWords(QStringLiteral("MP4 H.264 1080p"), true).size(), 2);
}

void tst_KvProfileSearchMatcher::foldingIsCaseFormAndAccentBlind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");

    QTest::newRow("ascii") << QStringLiteral("MP4 Video") << QStringLiteral("mp4 video");
    QTest::newRow("accents") << QStringLiteral("\u00c9t\u00e9 \u00c5") << QStringLiteral("ete a");
    QTest::newRow("decomposed") << QStringLiteral("E\u0301te\u0301") << QStringLiteral("ete");
    QTest::newRow("sharp s") << QStringLiteral("\u1e9e\u00df") << QStringLiteral("ssss");
    QTest::newRow("letters of their own") << QStringLiteral("\u00d8re \u0141\u00f3d\u017a")
                                          << QStringLiteral("\u00f8re \u0142odz");
    QTest::newRow("greek") << QStringLiteral("\u039a\u03b1\u03c6\u03ad") << QStringLiteral("\u03ba\u03b1\u03c6\u03b5");
    QTest::newRow("cyrillic") << QStringLiteral("\u0412\u0438\u0434\u0435\u043e") << QStringLiteral("\u0432\u0438\u0434\u0435\u043e");
    QTest::newRow("emoji unchanged") << QStringLiteral("\U0001F3AC") << QStringLiteral("\U0001F3AC");
    QTest::newRow("lone surrogate kept") << QString(QChar(0xd800)) << QString(QChar(0xd800));
}

void tst_KvProfileSearchMatcher::foldingIsCaseFormAndAccentBlind()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(KvProfileSearchMatcher::fold(text), folded);
}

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
    QCOMPARE(ranked(matcher), QList<int>{7});
    matcher.clearRows();
    QCOMPARE(matcher.run(), 0);
}

QTEST_GUILESS_MAIN(tst_KvProfileSearchMatcher)
#include "tst_kvprofilesearchmatcher.moc"
