// The settings limits on their own, as the dialog and the check tool apply them.

#include "kvprofileitem.h"
#include "kvprofilesettingsrules.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTranslator>

// Checks the rules without a dialog, by calling static functions with texts, numbers or a profile.
// The accepted resolution range is state shared by the whole process: setting it changes what
// parsing, profile checking and the notice text do afterwards, so tests that move it depend on
// cleanup() to put it back. Most tests are table driven, with a _data function feeding the test of
// the same name.
class TestSettingsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void resolutionTextsAreCheckedForEvenSizesWithinLimits_data();
    void resolutionTextsAreCheckedForEvenSizesWithinLimits();
    void refusedResolutionLeavesOutputsUntouched();
    void defaultRangeIsTodaysWithTodaysNotice();
    void hostRangeMovesTheBoundsAndNamesThemInTheNotice_data();
    void hostRangeMovesTheBoundsAndNamesThemInTheNotice();
    void invalidRangeIsRefusedAndKeepsTheCurrentOne_data();
    void invalidRangeIsRefusedAndKeepsTheCurrentOne();
    void checkProfileValuesFollowsTheHostRange();
    void rangeNoticeIsTranslatedWithTheBoundsFilledIn();

    void aspectRatioTextsBecomeReducedRatios_data();
    void aspectRatioTextsBecomeReducedRatios();

    void calcPrimeNumberReducesPositiveRatiosOnly_data();
    void calcPrimeNumberReducesPositiveRatiosOnly();

    void audioBitratesAreCheckedPerCodecAndSampleRate_data();
    void audioBitratesAreCheckedPerCodecAndSampleRate();

    void everyListedFiveOneCodecIsAnIdAndANameTheRulesAccept();
    void fiveOneSupportComparesOnlyTheIdBeforeTheDollar_data();
    void fiveOneSupportComparesOnlyTheIdBeforeTheDollar();

    void editPatternsMatchWholeTextsOnly_data();
    void editPatternsMatchWholeTextsOnly();

    void checkProfileValuesReportsWhatTheDialogWouldRefuse_data();
    void checkProfileValuesReportsWhatTheDialogWouldRefuse();
    void checkProfileValuesOfNullProfileIsEmpty();
};

// Qt Test runs this after every test function and every data row, also after a failed one. Without
// it a range of 4096*2160 would stay in force, and later rows such as "1922*720" would be
// accepted.
void TestSettingsRules::cleanup()
{
    KvProfileSettingsRules::resetResolutionRange();
}

// Relies on the default range being in force. The bounds and the notice are checked together
// because the notice names the same numbers.
void TestSettingsRules::defaultRangeIsTodaysWithTodaysNotice()
{
    const KvProfileSettingsRules::ResolutionRange range = KvProfileSettingsRules::resolutionRange();
    QCOMPARE(range.minWidth, 64);
    QCOMPARE(range.minHeight, 64);
    QCOMPARE(range.maxWidth, 1920);
    QCOMPARE(range.maxHeight, 1280);
    QCOMPARE(KvProfileSettingsRules::resolutionMessage(),
             QStringLiteral("Please input valid resolution. Both width and height must be multiples of 2, and range "
                            "from 64*64 to 1920*1280."));
}

// The rows sit on both sides of each maximum and of the minimum width. The refused sizes 4098,
// 2162 and 128 are even, so only the range can refuse them, while 3839 lies inside the range and
// fails only for being odd.
void TestSettingsRules::hostRangeMovesTheBoundsAndNamesThemInTheNotice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("4K UHD") << "3840*2160" << true;
    // Both numbers equal the maximum, so the bounds are inclusive.
    QTest::newRow("DCI 4K") << "4096*2160" << true;
    QTest::newRow("width 2 above") << "4098*2160" << false;
    QTest::newRow("height 2 above") << "3840*2162" << false;
    QTest::newRow("new smallest") << "160*120" << true;
    QTest::newRow("below the new smallest") << "128*120" << false;
    QTest::newRow("still even only") << "3839*2160" << false;
}

void TestSettingsRules::hostRangeMovesTheBoundsAndNamesThemInTheNotice()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    KvProfileSettingsRules::ResolutionRange range;
    range.minWidth = 160;
    range.minHeight = 120;
    range.maxWidth = 4096;
    range.maxHeight = 2160;
    QVERIFY(KvProfileSettingsRules::setResolutionRange(range));
    // Reads the range back before using it, so a setter that returned true without storing the
    // values fails here and not in the parsing below.
    QVERIFY(KvProfileSettingsRules::resolutionRange() == range);
    int w = 0;
    int h = 0;
    QCOMPARE(KvProfileSettingsRules::parseResolution(text, w, h), valid);
    QCOMPARE(KvProfileSettingsRules::resolutionMessage(),
             QStringLiteral("Please input valid resolution. Both width and height must be multiples of 2, and range "
                            "from 160*120 to 4096*2160."));
}

// Each row breaks one bound and leaves the others usable: 2000 exceeds the maximum width of 1920,
// 0 is not a usable minimum, and -2 is even but negative.
void TestSettingsRules::invalidRangeIsRefusedAndKeepsTheCurrentOne_data()
{
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::newRow("minimum above maximum") << 2000 << 64 << 1920 << 1280;
    QTest::newRow("zero minimum") << 0 << 64 << 1920 << 1280;
    QTest::newRow("negative height") << 64 << -2 << 1920 << 1280;
}

void TestSettingsRules::invalidRangeIsRefusedAndKeepsTheCurrentOne()
{
    QFETCH(int, minWidth);
    QFETCH(int, minHeight);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    // Installs a range other than the default first. If a refused range reset the limits instead
    // of leaving them alone, the last comparison would notice. Only the maxima are set, because a
    // new range object already carries the default minima.
    KvProfileSettingsRules::ResolutionRange wide;
    wide.maxWidth = 4096;
    wide.maxHeight = 2160;
    QVERIFY(KvProfileSettingsRules::setResolutionRange(wide));
    KvProfileSettingsRules::ResolutionRange bad;
    bad.minWidth = minWidth;
    bad.minHeight = minHeight;
    bad.maxWidth = maxWidth;
    bad.maxHeight = maxHeight;
    // isValid() and setResolutionRange() have to agree, so that a host can test a range before it
    // offers it.
    QVERIFY(!bad.isValid());
    QVERIFY(!KvProfileSettingsRules::setResolutionRange(bad));
    QVERIFY(KvProfileSettingsRules::resolutionRange() == wide);
}

void TestSettingsRules::checkProfileValuesFollowsTheHostRange()
{
    // The ratio 16:9 is valid and the audio fields keep their defaults, so the size is the only
    // thing that can be reported.
    KvProfileItem profile;
    profile.width = 3840;
    profile.height = 2160;
    profile.DisplayRatioWidth = 16;
    profile.DisplayRatioHeight = 9;
    QCOMPARE(KvProfileSettingsRules::checkProfileValues(&profile),
             QStringList{KvProfileSettingsRules::resolutionMessage()});
    KvProfileSettingsRules::ResolutionRange range;
    range.maxWidth = 4096;
    range.maxHeight = 2160;
    QVERIFY(KvProfileSettingsRules::setResolutionRange(range));
    // The same unchanged profile passes now, which shows that the limits are read at the time of
    // the call.
    QVERIFY(KvProfileSettingsRules::checkProfileValues(&profile).isEmpty());
}

void TestSettingsRules::rangeNoticeIsTranslatedWithTheBoundsFilledIn()
{
    QTranslator translator;
    // The compiled translation is looked up under the directory named by this environment
    // variable, so the variable has to be set when the test runs. A failed load prints the path
    // that was tried.
    const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
    QVERIFY2(translator.load(qm), qPrintable(qm));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Both notices are fetched while the translator is installed, since the text is translated
    // when it is asked for. This one has to be taken before the range moves, to get the default
    // bounds.
    const QString defaultNotice = KvProfileSettingsRules::resolutionMessage();
    KvProfileSettingsRules::ResolutionRange range;
    range.maxWidth = 4096;
    range.maxHeight = 2160;
    QVERIFY(KvProfileSettingsRules::setResolutionRange(range));
    const QString rangeNotice = KvProfileSettingsRules::resolutionMessage();
    // The translator is removed before the comparisons, which work on the strings already fetched.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(defaultNotice, QStringLiteral("Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen "
                                           "Vielfache von 2 sein und zwischen 64*64 und 1920*1280 liegen."));
    // Only the upper bound differs from the default notice. The numbers are therefore filled into
    // the translated sentence, and one translation serves every range.
    QCOMPARE(rangeNotice, QStringLiteral("Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen "
                                         "Vielfache von 2 sein und zwischen 64*64 und 4096*2160 liegen."));
}

// The rows assume the default range of 64*64 to 1920*1280. Where possible a row breaks a single
// rule: 1922 and 62 are even and fail on the range, while 721 and 481 are within it and fail for
// being odd.
void TestSettingsRules::resolutionTextsAreCheckedForEvenSizesWithinLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("largest") << "1920*1280" << true;
    QTest::newRow("smallest") << "64*64" << true;
    QTest::newRow("common") << "1280*720" << true;
    QTest::newRow("width 2 above") << "1922*720" << false;
    QTest::newRow("height 2 above") << "1280*1282" << false;
    QTest::newRow("odd width 63") << "63*64" << false;
    QTest::newRow("width 62") << "62*64" << false;
    QTest::newRow("odd 721") << "721*480" << false;
    QTest::newRow("odd height") << "720*481" << false;
    QTest::newRow("no star") << "1280x720" << false;
    // Exactly two parts are required. A third is refused even though each number is fine by
    // itself.
    QTest::newRow("three parts") << "64*64*64" << false;
    QTest::newRow("empty height") << "640*" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("negative") << "-640*480" << false;
}

void TestSettingsRules::resolutionTextsAreCheckedForEvenSizesWithinLimits()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    int w = -1;
    int h = -1;
    QCOMPARE(KvProfileSettingsRules::parseResolution(text, w, h), valid);
    if (valid) {
        // Rebuilding the text from the outputs catches swapped or unwritten numbers. This works
        // because the valid rows have no leading zeros or spaces.
        QCOMPARE(QStringLiteral("%1*%2").arg(w).arg(h), text);
        QVERIFY(KvProfileSettingsRules::isResolutionValid(w, h));
    }
}

void TestSettingsRules::refusedResolutionLeavesOutputsUntouched()
{
    // Neither start value could come from the text. The height 720 is acceptable by itself, so
    // this also catches a parser that stores one number before it has checked the other.
    int w = 7;
    int h = 9;
    QVERIFY(!KvProfileSettingsRules::parseResolution(QStringLiteral("1922*720"), w, h));
    QCOMPARE(w, 7);
    QCOMPARE(h, 9);
}

// Decimal terms are scaled by 100 and then reduced, except for the customary roundings 1.33 and
// 1.77, which give the exact film and screen ratios. Refused rows carry 0 and 0 only to fill the
// columns.
void TestSettingsRules::aspectRatioTextsBecomeReducedRatios_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::newRow("16:9") << "16:9" << true << 16 << 9;
    QTest::newRow("4:3") << "4:3" << true << 4 << 3;
    QTest::newRow("160:90 reduced") << "160:90" << true << 16 << 9;
    // 1.85 becomes 185:100, and dividing by 5 gives 37:20.
    QTest::newRow("1.85") << "1.85" << true << 37 << 20;
    // In floating point 1.15 times 100 comes out just below 115 and is cut to 114. 114:100 reduces
    // to 57:50, where rounding would have given 23:20.
    QTest::newRow("1.15 truncates 114.99999") << "1.15" << true << 57 << 50;
    // Scaling would give 177:100. The expected result is 16:9, with or without the ":1", and 1.33
    // likewise gives 4:3 instead of 133:100.
    QTest::newRow("1.77:1") << "1.77:1" << true << 16 << 9;
    QTest::newRow("1.33:1") << "1.33:1" << true << 4 << 3;
    QTest::newRow("1.33") << "1.33" << true << 4 << 3;
    QTest::newRow("1.77") << "1.77" << true << 16 << 9;
    QTest::newRow("2.35:1") << "2.35:1" << true << 47 << 20;
    QTest::newRow("185:100") << "185:100" << true << 37 << 20;
    // "Auto" is the one text that yields 0:0. Typing "0:0" is refused, although it names the same
    // pair of numbers.
    QTest::newRow("Auto") << "Auto" << true << 0 << 0;
    QTest::newRow("0.5:0") << "0.5:0" << false << 0 << 0;
    QTest::newRow("0:0 text") << "0:0" << false << 0 << 0;
    QTest::newRow("three parts") << "1:2:3" << false << 0 << 0;
    QTest::newRow("not a number") << "wide" << false << 0 << 0;
    QTest::newRow("negative term") << "-4:3" << false << 0 << 0;
    // 99999999999 exceeds the largest 32-bit int, 2147483647, so it has to be refused instead of
    // wrapping round.
    QTest::newRow("too large for int") << "99999999999:1" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
}

void TestSettingsRules::aspectRatioTextsBecomeReducedRatios()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    // No accepted text yields a negative number, so -7 shows whether the outputs were written.
    int n = -7;
    int d = -7;
    QCOMPARE(KvProfileSettingsRules::parseAspectRatio(text, n, d), valid);
    if (valid) {
        QCOMPARE(n, numerator);
        QCOMPARE(d, denominator);
    } else {
        // On refusal both outputs keep their old values, so a caller can go on using the ratio it
        // had.
        QCOMPARE(n, -7);
        QCOMPARE(d, -7);
    }
}

// The pair is divided by its greatest common divisor: 10 for 160:90, 5 for 185:100 and 42 for
// 42:42. A zero or negative term is refused and both numbers stay as they were, as with -4:2,
// which does not become -2:1.
void TestSettingsRules::calcPrimeNumberReducesPositiveRatiosOnly_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("d");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rn");
    QTest::addColumn<int>("rd");
    QTest::newRow("160:90") << 160 << 90 << true << 16 << 9;
    QTest::newRow("185:100") << 185 << 100 << true << 37 << 20;
    QTest::newRow("235:100") << 235 << 100 << true << 47 << 20;
    QTest::newRow("coprime") << 7 << 5 << true << 7 << 5;
    QTest::newRow("equal") << 42 << 42 << true << 1 << 1;
    QTest::newRow("zero numerator") << 0 << 5 << false << 0 << 5;
    QTest::newRow("zero denominator") << 5 << 0 << false << 5 << 0;
    QTest::newRow("negative") << -4 << 2 << false << -4 << 2;
}

void TestSettingsRules::calcPrimeNumberReducesPositiveRatiosOnly()
{
    QFETCH(int, n);
    QFETCH(int, d);
    QFETCH(bool, ok);
    QFETCH(int, rn);
    QFETCH(int, rd);
    // The arguments are changed in place, so n and d hold the reduced pair from here on.
    QCOMPARE(KvProfileSettingsRules::CalcPrimeNumber(n, d), ok);
    QCOMPARE(n, rn);
    QCOMPARE(d, rd);
}

// Bitrates are passed in bit/s while the messages speak of kbps, with 1 kbps taken as 1000 bit/s.
// For aac the limit depends on sample rate and channels, for ac3 and mp2 the rows vary the sample
// rate and keep two channels.
void TestSettingsRules::audioBitratesAreCheckedPerCodecAndSampleRate_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QString>("message"); // empty: accepted

    const QString larger = QStringLiteral("Audio Bitrate is larger than %1 kbps.");
    const QString smaller = QStringLiteral("Audio Bitrate is smaller than %1 kbps.");
    const QString multiples = QStringLiteral("Audio Bitrate must be multiples of 16.");

    // The limit itself is accepted: 528 kbps for two channels is 264 per channel. The 22050 row
    // expects 792 for six channels, or 132 per channel.
    QTest::newRow("aac 44100 stereo at limit") << "libfaac" << 44100 << 2 << 528000 << QString();
    QTest::newRow("aac 44100 stereo above") << "libfaac" << 44100 << 2 << 530000 << larger.arg(528);
    // A single bit/s above 96 kbps is enough to be refused, so the comparison is made before any
    // rounding to kbps.
    QTest::newRow("aac 16000 mono above") << "libfaac" << 16000 << 1 << 96001 << larger.arg(96);
    QTest::newRow("aac 22050 5.1 above") << "libfaac" << 22050 << 6 << 800000 << larger.arg(792);
    QTest::newRow("aac 32000 stereo above") << "libfaac" << 32000 << 2 << 385000 << larger.arg(384);
    QTest::newRow("aac 48000 mono at limit") << "libfaac" << 48000 << 1 << 288000 << QString();
    QTest::newRow("aac 48000 mono above") << "libfaac" << 48000 << 1 << 289000 << larger.arg(288);
    QTest::newRow("aac other rate passes") << "libfaac" << 8000 << 1 << 9999999 << QString();
    // With zero channels there is no limit to compare with, and even 9999999 passes.
    QTest::newRow("aac without channels skips the check") << "libfaac" << 44100 << 0 << 9999999 << QString();
    // At 48000 the accepted span for ac3 is 32 to 448 kbps. The rows at 22050 and 16000 show that
    // lower sample rates have bounds of their own.
    QTest::newRow("ac3 48000 too small") << "ac3" << 48000 << 2 << 24000 << smaller.arg(32);
    QTest::newRow("ac3 48000 too large") << "ac3" << 48000 << 2 << 640000 << larger.arg(448);
    QTest::newRow("ac3 48000 at top") << "ac3" << 48000 << 2 << 448000 << QString();
    QTest::newRow("ac3 22050 too large") << "ac3" << 22050 << 2 << 256000 << larger.arg(224);
    QTest::newRow("ac3 16000 too small") << "ac3" << 16000 << 2 << 8000 << smaller.arg(16);
    QTest::newRow("ac3 16000 at bottom") << "ac3" << 16000 << 2 << 16000 << QString();
    // A sample rate without a rule is not checked, so even 1 bit/s passes.
    QTest::newRow("ac3 other rate passes") << "ac3" << 11025 << 2 << 1 << QString();
    // 56 is not a multiple of 16, yet it passes at 22050. The same bitrate is refused at 44100, so
    // the step between valid bitrates depends on the sample rate.
    QTest::newRow("mp2 22050 56k") << "mp2" << 22050 << 2 << 56000 << QString();
    QTest::newRow("mp2 22050 80k") << "mp2" << 22050 << 2 << 80000 << QString();
    // 72 divided by 16 is 4.5, so it is refused at this rate, while 80, which is 5 times 16,
    // passes.
    QTest::newRow("mp2 22050 72k") << "mp2" << 22050 << 2 << 72000 << multiples;
    // 176 is 11 times 16, so only the upper limit can refuse it. The same holds for 400 at 44100,
    // which is 25 times 16, and for 16 at 48000, which meets the step but not the minimum.
    QTest::newRow("mp2 16000 176k") << "mp2" << 16000 << 2 << 176000 << QStringLiteral("Audio Bitrate is larger than 160 kbps.");
    QTest::newRow("mp2 16000 0") << "mp2" << 16000 << 2 << 0 << QStringLiteral("Audio Bitrate is smaller than 8 kbps.");
    QTest::newRow("mp2 44100 56k") << "mp2" << 44100 << 2 << 56000 << multiples;
    QTest::newRow("mp2 44100 400k") << "mp2" << 44100 << 2 << 400000 << QStringLiteral("Audio Bitrate is larger than 384 kbps.");
    QTest::newRow("mp2 48000 16k") << "mp2" << 48000 << 2 << 16000 << QStringLiteral("Audio Bitrate is smaller than 32 kbps.");
    QTest::newRow("mp2 32000 384k") << "mp2" << 32000 << 2 << 384000 << QString();
    QTest::newRow("other codec passes") << "libmp3lame" << 44100 << 2 << 99999999 << QString();
    // "AC3" counts as an unknown codec and goes unchecked. As "ac3" the same bitrate would be far
    // below the minimum of 32 kbps.
    QTest::newRow("codec compared case-sensitively") << "AC3" << 48000 << 2 << 1 << QString();
}

void TestSettingsRules::audioBitratesAreCheckedPerCodecAndSampleRate()
{
    QFETCH(QString, codec);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, bitrate);
    QFETCH(QString, message);
    // A marker text shows that an accepted bitrate leaves the caller's message alone and does not
    // clear it.
    QString got = QStringLiteral("untouched");
    const bool ok = KvProfileSettingsRules::isAudioParameterValid(codec, sampleRate, channels, bitrate, got);
    // An empty message column means that the row expects acceptance.
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(got, message.isEmpty() ? QStringLiteral("untouched") : message);
}

void TestSettingsRules::everyListedFiveOneCodecIsAnIdAndANameTheRulesAccept()
{
    // A host shows the list's names; the dialog compares the ids. Each entry must be
    // both, and each id must keep 5.1 channels, else the list and the rule disagree.
    const QStringList entries = KvProfileSettingsRules::fiveOneCodecList();
    // An empty list would skip the loop and let the test pass without checking anything.
    QVERIFY(!entries.isEmpty());
    QStringList names;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('$'));
        // Two parts means exactly one dollar, which leaves no doubt where the id ends and the name
        // begins.
        QCOMPARE(parts.size(), 2);
        // The id may have no spaces around it, because ids are compared exactly: " flac" is not
        // supported although "flac" is.
        QVERIFY2(!parts.at(0).isEmpty() && parts.at(0).trimmed() == parts.at(0), qPrintable(entry));
        QVERIFY2(!parts.at(1).trimmed().isEmpty(), qPrintable(entry));
        QVERIFY2(KvProfileSettingsRules::supportsFiveOneChannels(parts.at(0)), qPrintable(entry));
        // One id may have several names (AIFF and AU), but no name stands for two codecs.
        QVERIFY2(!names.contains(parts.at(1)), qPrintable(entry));
        names.append(parts.at(1));
    }
}

// The lookup takes a bare codec id, spelled exactly as in the list. The display name "AAC" and the
// whole entry "libfaac$AAC" are both refused, so a caller has to cut off the id first.
void TestSettingsRules::fiveOneSupportComparesOnlyTheIdBeforeTheDollar_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("supported");
    QTest::newRow("aac") << "libfaac" << true;
    QTest::newRow("ac3") << "ac3" << true;
    QTest::newRow("flac") << "flac" << true;
    QTest::newRow("wma pro") << "wmapro_dmo" << true;
    QTest::newRow("16 bit pcm, little endian") << "pcm_s16le" << true;
    QTest::newRow("16 bit pcm, big endian") << "pcm_s16be" << true;
    QTest::newRow("24 bit wav") << "pcm_s24le" << true;
    QTest::newRow("24 bit aiff") << "pcm_s24be" << true;
    QTest::newRow("id in capitals") << "AC3" << false;
    QTest::newRow("id with spaces") << " flac" << false;
    QTest::newRow("display name") << "AAC" << false;
    QTest::newRow("whole entry") << "libfaac$AAC" << false;
    QTest::newRow("mp3") << "libmp3lame" << false;
    QTest::newRow("mp2") << "mp2" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSettingsRules::fiveOneSupportComparesOnlyTheIdBeforeTheDollar()
{
    QFETCH(QString, codec);
    QFETCH(bool, supported);
    QCOMPARE(KvProfileSettingsRules::supportsFiveOneChannels(codec), supported);
}

// The validator has three answers. Intermediate means that more typing could still make the text
// valid, as with "1280" or "16:". Invalid means that it could not, so the edit field rejects the
// keystroke.
void TestSettingsRules::editPatternsMatchWholeTextsOnly_data()
{
    QTest::addColumn<bool>("resolution");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable;
    const int partial = QValidator::Intermediate;
    const int bad = QValidator::Invalid;
    QTest::newRow("res full") << true << "1280*720" << ok;
    QTest::newRow("res width only") << true << "1280" << partial;
    QTest::newRow("res open star") << true << "1280*" << partial;
    // No size starts with a zero, so this is refused at once instead of after the whole text is
    // typed.
    QTest::newRow("res leading zero") << true << "0*720" << bad;
    QTest::newRow("res letter") << true << "12a" << bad;
    QTest::newRow("res x for star") << true << "1280x720" << bad;
    QTest::newRow("res trailing text") << true << "1280*720p" << bad;
    QTest::newRow("ratio 16:9") << false << "16:9" << ok;
    QTest::newRow("ratio 1.77") << false << "1.77" << ok;
    QTest::newRow("ratio 1.77:1") << false << "1.77:1" << ok;
    // A leading zero is allowed in a ratio as long as some digit is not zero. "0.00" has used up
    // both decimals and can no longer become positive, so it is invalid and not merely unfinished.
    QTest::newRow("ratio 0.05") << false << "0.05" << ok;
    QTest::newRow("ratio 0.5:0.25") << false << "0.5:0.25" << ok;
    QTest::newRow("ratio open colon") << false << "16:" << partial;
    QTest::newRow("ratio three decimals") << false << "1.777" << bad;
    QTest::newRow("ratio 0.00") << false << "0.00" << bad;
    QTest::newRow("ratio two colons") << false << "4:3:2" << bad;
    QTest::newRow("ratio minus") << false << "-4:3" << bad;
    // The pattern covers typed numbers only, although parseAspectRatio() accepts "Auto". A caller
    // that wants to offer it has to provide it by some way other than typing.
    QTest::newRow("ratio Auto typed") << false << "Auto" << bad;
}

void TestSettingsRules::editPatternsMatchWholeTextsOnly()
{
    QFETCH(bool, resolution);
    QFETCH(QString, text);
    QFETCH(int, state);
    const QString pattern = resolution ? KvProfileSettingsRules::resolutionPattern()
                                       : KvProfileSettingsRules::aspectRatioPattern();
    // The validator matches against the whole text by itself, so it would hide a pattern without
    // anchors. That is why the bare pattern is tried as well below.
    QRegularExpressionValidator validator(QRegularExpression(pattern), nullptr);
    int pos = 0;
    QCOMPARE(int(validator.validate(text, pos)), state);
    // The pattern alone matches exactly the acceptable texts.
    QCOMPARE(QRegularExpression(pattern).match(text).hasMatch(), state == int(QValidator::Acceptable));
}

// The expected messages come in a fixed order: resolution, aspect ratio, audio. All problems are
// collected, so the first one does not hide the others.
void TestSettingsRules::checkProfileValuesReportsWhatTheDialogWouldRefuse_data()
{
    QTest::addColumn<int>("audioFormat");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ratioW");
    QTest::addColumn<int>("ratioH");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QStringList>("messages");

    // These texts are fetched when the table is built, with the default range in force, and so
    // name the same bounds as the check itself.
    const QString res = KvProfileSettingsRules::resolutionMessage();
    const QString ratio = KvProfileSettingsRules::aspectRatioMessage();
    const QString aac = QStringLiteral("Audio Bitrate is larger than 528 kbps.");
    QTest::newRow("all fine") << 0 << 1280 << 720 << 16 << 9 << "libfaac" << 128000 << QStringList();
    QTest::newRow("auto ratio fine") << 0 << 1280 << 720 << 0 << 0 << "libfaac" << 128000 << QStringList();
    QTest::newRow("odd width") << 0 << 721 << 480 << 4 << 3 << "libfaac" << 128000 << QStringList{res};
    // Both terms zero mean "Auto" and pass, but a single zero is no ratio.
    QTest::newRow("half-zero ratio") << 0 << 1280 << 720 << 16 << 0 << "libfaac" << 128000 << QStringList{ratio};
    // 4000 is even but above 1920, 0:9 has one zero term, and 530000 exceeds 528 kbps, so all
    // three checks report.
    QTest::newRow("everything wrong") << 0 << 4000 << 720 << 0 << 9 << "libfaac" << 530000
                                      << QStringList{res, ratio, aac};
    // The size 0*0 and the ratio 0:9 would both be refused for a video profile. With the audio
    // format set they are not looked at.
    QTest::newRow("audio only skips video") << 1 << 0 << 0 << 0 << 9 << "libfaac" << 128000 << QStringList();
    QTest::newRow("audio only still checks audio") << 1 << 0 << 0 << 0 << 0 << "libfaac" << 530000
                                                   << QStringList{aac};
}

void TestSettingsRules::checkProfileValuesReportsWhatTheDialogWouldRefuse()
{
    QFETCH(int, audioFormat);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, ratioW);
    QFETCH(int, ratioH);
    QFETCH(QString, codec);
    QFETCH(int, bitrate);
    QFETCH(QStringList, messages);
    KvProfileItem profile(nullptr);
    profile.audio_format = audioFormat;
    profile.width = width;
    profile.height = height;
    profile.DisplayRatioWidth = ratioW;
    profile.DisplayRatioHeight = ratioH;
    profile.audio_codec_name = codec;
    // The table has no columns for these two. At 44100 with two channels the aac limit is 528
    // kbps, the number in the expected message.
    profile.sample_rate = 44100;
    profile.channel = 2;
    profile.audio_bitrate = bitrate;
    QCOMPARE(KvProfileSettingsRules::checkProfileValues(&profile), messages);
}

// A null profile gives an empty list, the same answer as a valid one. A caller that has to tell
// them apart must test the pointer itself.
void TestSettingsRules::checkProfileValuesOfNullProfileIsEmpty()
{
    QVERIFY(KvProfileSettingsRules::checkProfileValues(nullptr).isEmpty());
}

QTEST_MAIN(TestSettingsRules)
#include "tst_kvprofilesettingsrules.moc"
