/*
 * Runs Qt Test cases on the profile record: its starting values, the copying of settings between
 * records, the overwriting of settings from a pair of raw input and output structs, and the
 * answers it gives about codecs and 3D. ProfileFixture fills records and compares them field by
 * field, so a copy can be judged as a whole. The field table is tested as well, and the last case
 * shows that a filled record differs from a fresh one in each table field, without which a copy
 * that did nothing could pass. initTestCase runs first and writes the two images that the icon
 * checks load.
 */
#include "ciinput.h"
#include "cooutput.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "profilefixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Every field of the record, so that copies can be compared as a whole.
QStringList settingsOf(const KvProfileItem &p)
{
    // As a string list, a mismatch makes QCOMPARE report the first index that differs, not just
    // that two records are unequal.
    return ProfileFixture::valuesOf(p);
}

using ProfileFixture::differingFields;
using ProfileFixture::fillEveryField;

// N is deduced from the array argument, so the field size cannot be passed wrongly, and a plain
// char pointer does not compile.
template<std::size_t N>
void setField(char (&field)[N], const char *text)
{
    // Clearing the field first keeps its last byte zero, because strncpy below writes at most N -
    // 1 bytes. In a 32-byte field a text of 40 characters is cut to 31 and stays terminated.
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

} // namespace

// The tests build their own records, so m_dir is the only state they share. A slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class TestKvProfileItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshProfileHasInitialValues();
    void copyOfNullLeavesTargetUntouched();
    void copyTakesSettingsButKeepsNameIdAndPlace();
    void copyConstructorGivesFreshProfileWithSettings();
    void adjustByOutputTakesOutputAndThreeDValues();
    void adjustByOutputReadsUnterminatedCodecFieldsWithinBounds();
    void adjustByOutputWithoutRecordsChangesNothing();
    void cudaNeedsTrimmedLibx264_data();
    void cudaNeedsTrimmedLibx264();
    void atiFollowsTheCudaTestOrRefusesTheWholeProfile_data();
    void atiFollowsTheCudaTestOrRefusesTheWholeProfile();
    void atiIsRefusedOnProfile213AndOfferedOn214();
    void threeDProfileIsFlagBitZero_data();
    void threeDProfileIsFlagBitZero();
    void fieldTableListsTheProfileBodyInFileOrder();
    void fieldTableNamesTheDatabaseColumns();
    void fixtureFillsEveryField();

private:
    // The directory and the images in it are deleted when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestKvProfileItem::initTestCase()
{
    // A check that fails in initTestCase makes Qt Test skip the test functions, so the copy test
    // does not go on to compare icons that could not be written.
    QVERIFY(m_dir.isValid());
    // The two images differ in size, 8 x 8 against 24 x 16, so a mix-up of the small and the large
    // icon shows in the size comparisons.
    QImage small(8, 8, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(m_dir.filePath(QStringLiteral("small.png"))));
    QImage large(24, 16, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    QVERIFY(large.save(m_dir.filePath(QStringLiteral("large.png"))));
}

void TestKvProfileItem::freshProfileHasInitialValues()
{
    KvProfileItem profile;
    // An id of -1 marks a profile that has not been numbered yet; the copy constructor is expected
    // to give the same value.
    QCOMPARE(profile.profileID(), -1);
    QCOMPARE(profile.itemType(), KvProfileModelItem::Type_Item);
    QCOMPARE(profile.audio_format, 0);
    QCOMPARE(profile.a3d_switch_LR, false);
    QCOMPARE(profile.channel, 0);
    QVERIFY(profile.channels.isEmpty());
    // The qualified name calls the icon() of the base class directly, whatever KvProfileItem
    // itself declares under that name.
    QVERIFY(profile.KvProfileModelItem::icon().isNull());
    QCOMPARE(profile.model(), nullptr);
}

void TestKvProfileItem::copyOfNullLeavesTargetUntouched()
{
    KvProfileItem target;
    fillEveryField(target);
    target.setNativeDescription(QStringLiteral("kept"));
    // The snapshot is taken after filling, so a copy() that reset its target before looking at the
    // null source would be noticed.
    const QStringList before = settingsOf(target);
    QVERIFY(!target.copy(nullptr));
    QCOMPARE(settingsOf(target), before);
    QCOMPARE(target.nativeDescription(), QStringLiteral("kept"));
}

// Source and target get different ids (12 and 10007), names and sequences (3 and 9), so each
// identity value checked afterwards shows which object it came from.
void TestKvProfileItem::copyTakesSettingsButKeepsNameIdAndPlace()
{
    KvProfileModel model;
    KvProfileItem source;
    fillEveryField(source);
    source.setProfileID(12);
    source.setNativeName(QStringLiteral("MP4"));
    source.setNativeDescription(QStringLiteral("Plays everywhere"));
    source.setIcon(m_dir.filePath(QStringLiteral("small.png")));
    source.setIconLarge(m_dir.filePath(QStringLiteral("large.png")));
    source.setFlags(5);
    source.setSequence(3);
    source.setModel(&model);

    KvProfileItem target;
    target.setProfileID(10007);
    target.setNativeName(QStringLiteral("Mine"));
    target.setSequence(9);
    QVERIFY(target.copy(&source));

    // The names still differ here, MP4 against Mine, and yet the list must be empty: with false as
    // the last argument the name does not count as a difference.
    QCOMPARE(differingFields(target, source, false), QStringList());
    QCOMPARE(target.nativeDescription(), QStringLiteral("Plays everywhere"));
    QCOMPARE(target.KvProfileModelItem::icon().size(), QSize(8, 8));
    QCOMPARE(target.iconLarge().size(), QSize(24, 16));
    // Both icons are set at this point, and showIcon() must give the large one.
    QCOMPARE(target.showIcon().size(), QSize(24, 16));
    QCOMPARE(target.getFlags(), 5);
    QCOMPARE(target.profileID(), 10007);
    QCOMPARE(target.nativeName(), QStringLiteral("Mine"));
    QCOMPARE(target.getSequence(), 9);
    // The source belongs to a model, the target to none; copying settings must not enter the
    // target into the source's model.
    QCOMPARE(target.model(), nullptr);

    // Copying onto itself changes nothing.
    QVERIFY(target.copy(&target));
    QCOMPARE(differingFields(target, source, false), QStringList());
}

// Unlike copy(), which keeps what the target already had, the constructor has no earlier identity
// to keep, so name, id, sequence and model must come out at their initial values although the
// source has them set.
void TestKvProfileItem::copyConstructorGivesFreshProfileWithSettings()
{
    KvProfileModel model;
    KvProfileItem source;
    fillEveryField(source);
    source.setProfileID(12);
    source.setNativeName(QStringLiteral("MP4"));
    source.setSequence(4);
    source.setModel(&model);
    source.setFlags(1);

    KvProfileItem copy(&source, nullptr);
    QCOMPARE(differingFields(copy, source, false), QStringList());
    QCOMPARE(copy.profileID(), -1);
    QVERIFY(copy.nativeName().isEmpty());
    QCOMPARE(copy.getSequence(), 0);
    QCOMPARE(copy.model(), nullptr);
    QCOMPARE(copy.parent(), nullptr);
    // The source's flags were set to 1, so a true answer here shows that the flags are carried
    // over with the settings.
    QVERIFY(copy.is3DProfile());

    // This copy is not deleted by hand: the model is its QObject parent and destroys it at the end
    // of the function.
    auto *owned = new KvProfileItem(&source, &model);
    QCOMPARE(owned->parent(), &model);
    // A null source is allowed and must give the same result as a fresh profile.
    KvProfileItem fromNull(nullptr, nullptr);
    QCOMPARE(fromNull.profileID(), -1);
    QVERIFY(fromNull.format_ext.isEmpty());
}

void TestKvProfileItem::adjustByOutputTakesOutputAndThreeDValues()
{
    CIInput input;
    COOutput output;
    // Zeroing the whole structs gives the members that are not set below a defined value.
    std::memset(&input, 0, sizeof input);
    std::memset(&output, 0, sizeof output);
    input.flags = 0; // 3D values taken even when not marked in force
    input.output3D = 13;
    input.depth3D = 20;
    // The value 2 shows that a non-zero number counts as true; a comparison with 1 would leave
    // a3d_switch_LR false.
    input.switchLR3D = 2;
    input.zoomMode = 5;
    setField(output.videoCodec, "mpeg4");
    output.width = 640;
    output.height = 480;
    output.frameRate = 30;
    output.videoBitrate = 800000;
    output.displayRatioWidth = 4;
    output.displayRatioHeight = 3;
    setField(output.audioCodec, "libmp3lame");
    output.sampleRate = 44100;
    output.channels = 2;
    output.audioBitrate = 192000;

    KvProfileItem profile;
    // Filling the profile first gives it other values to overwrite, and lets the untouched ones be
    // compared with a second filled record further down.
    fillEveryField(profile);
    profile.setProfileID(77);
    profile.setFlags(4);
    QVERIFY(profile.adjustByOutput(&input, &output));

    QCOMPARE(profile.video_codec_name, QStringLiteral("mpeg4"));
    QCOMPARE(profile.width, 640);
    QCOMPARE(profile.height, 480);
    QCOMPARE(profile.frame_rate, 30);
    QCOMPARE(profile.video_bitrate, 800000);
    QCOMPARE(profile.DisplayRatioWidth, 4);
    QCOMPARE(profile.DisplayRatioHeight, 3);
    QCOMPARE(profile.audio_codec_name, QStringLiteral("libmp3lame"));
    QCOMPARE(profile.sample_rate, 44100);
    QCOMPARE(profile.channel, 2);
    QCOMPARE(profile.audio_bitrate, 192000);
    QCOMPARE(profile.a3d_output, 13);
    QCOMPARE(profile.a3d_depth, 20);
    QCOMPARE(profile.a3d_switch_LR, true);

    // Everything else stays.
    KvProfileItem filled;
    fillEveryField(filled);
    QCOMPARE(profile.keep_ori_frame_rate, filled.keep_ori_frame_rate);
    QCOMPARE(profile.format_ext, filled.format_ext);
    QCOMPARE(profile.audio_format, filled.audio_format);
    QCOMPARE(profile.extra_param, filled.extra_param);
    QCOMPARE(profile.resolutions, filled.resolutions);
    QCOMPARE(profile.nativeName(), filled.nativeName());
    QCOMPARE(profile.getFlags(), 4);
    QCOMPARE(profile.profileID(), 77);

    // A second call on the same profile shows that the switch is cleared as well as set.
    input.switchLR3D = 0;
    QVERIFY(profile.adjustByOutput(&input, &output));
    QCOMPARE(profile.a3d_switch_LR, false);
}

void TestKvProfileItem::adjustByOutputReadsUnterminatedCodecFieldsWithinBounds()
{
    CIInput input;
    COOutput output;
    std::memset(&input, 0, sizeof input);
    // No byte of the output is zero after these calls, so neither codec field has a terminator. A
    // read that ran past the field would return more than the 32 characters expected below.
    std::memset(&output, 'x', sizeof output);
    std::memset(output.videoCodec, 'v', sizeof output.videoCodec);
    std::memset(output.audioCodec, 'a', sizeof output.audioCodec);

    KvProfileItem profile;
    QVERIFY(profile.adjustByOutput(&input, &output));
    QCOMPARE(profile.video_codec_name, QString(32, QLatin1Char('v')));
    QCOMPARE(profile.audio_codec_name, QString(32, QLatin1Char('a')));
}

void TestKvProfileItem::adjustByOutputWithoutRecordsChangesNothing()
{
    CIInput input;
    COOutput output;
    std::memset(&input, 0, sizeof input);
    std::memset(&output, 0, sizeof output);
    KvProfileItem profile;
    fillEveryField(profile);
    const QStringList before = settingsOf(profile);
    // The two pointers are tested one at a time, so a check on just one of them would not be
    // enough.
    QVERIFY(!profile.adjustByOutput(nullptr, &output));
    QVERIFY(!profile.adjustByOutput(&input, nullptr));
    QCOMPARE(settingsOf(profile), before);
}

void TestKvProfileItem::cudaNeedsTrimmedLibx264_data()
{
    // The column names and types must match the QFETCH lines of the test that reads them.
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("supported");
    QTest::newRow("exact") << QStringLiteral("libx264") << true;
    QTest::newRow("spaces around") << QStringLiteral("  libx264 \t") << true;
    QTest::newRow("capitals") << QStringLiteral("LIBX264") << false;
    QTest::newRow("other codec") << QStringLiteral("libx265") << false;
    QTest::newRow("inner space") << QStringLiteral("lib x264") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestKvProfileItem::cudaNeedsTrimmedLibx264()
{
    QFETCH(QString, codec);
    QFETCH(bool, supported);
    KvProfileItem profile;
    // Id 213 is refused the ATI badge further down, so using it here also shows that the CUDA
    // answer does not follow that refusal.
    profile.setProfileID(213);
    QCOMPARE(profile.isCUDASupportVideoCodec(codec), supported);
}

void TestKvProfileItem::atiFollowsTheCudaTestOrRefusesTheWholeProfile_data()
{
    QTest::addColumn<QString>("codec");
    QTest::newRow("libx264") << QStringLiteral("libx264");
    QTest::newRow("libx264 with spaces") << QStringLiteral(" libx264 ");
    QTest::newRow("capitals") << QStringLiteral("LIBX264");
    QTest::newRow("other codec") << QStringLiteral("mpeg4");
    QTest::newRow("empty") << QString();
}

void TestKvProfileItem::atiFollowsTheCudaTestOrRefusesTheWholeProfile()
{
    // The ATI badge is the CUDA badge's, except on profiles that never get it:
    // there the answer does not depend on the codec at all.
    QFETCH(QString, codec);
    const QStringList codecs{QStringLiteral("libx264"), QStringLiteral(" libx264 "), QStringLiteral("mpeg4")};
    int refusedProfiles = 0;
    // With libx264, id 213 gives ati false and cuda true: it is counted as refused, and the three
    // codecs in the list must then be refused too. With mpeg4 both answers are false for each id,
    // so the count stays 0.
    for (int id = 0; id <= 1000; ++id) {
        KvProfileItem profile;
        profile.setProfileID(id);
        const bool ati = profile.isATISupportVideoCodec(codec);
        const bool cuda = profile.isCUDASupportVideoCodec(codec);
        // This reads as "ATI implies CUDA"; the message names the id that breaks it.
        QVERIFY2(!ati || cuda, qPrintable(QString::number(id)));
        if (ati == cuda)
            continue;
        ++refusedProfiles;
        for (const QString &other : codecs)
            QVERIFY2(!profile.isATISupportVideoCodec(other), qPrintable(QString::number(id) + other));
    }
    // Only a few shipped profiles are refused, and only a codec CUDA takes shows them.
    QVERIFY(refusedProfiles < 20);
    // This profile has no id, so it answers for the codec alone. If CUDA does not take the codec,
    // the two answers cannot have differed for an id in the loop.
    KvProfileItem any;
    if (!any.isCUDASupportVideoCodec(codec))
        QCOMPARE(refusedProfiles, 0);
}

// The loop above limits how many profiles may be refused but does not say which; two neighbouring
// ids pin that down.
void TestKvProfileItem::atiIsRefusedOnProfile213AndOfferedOn214()
{
    KvProfileItem refused;
    refused.setProfileID(213);
    KvProfileItem offered;
    offered.setProfileID(214);
    QVERIFY(!refused.isATISupportVideoCodec(QStringLiteral("libx264")));
    QVERIFY(refused.isCUDASupportVideoCodec(QStringLiteral("libx264")));
    QVERIFY(offered.isATISupportVideoCodec(QStringLiteral("libx264")));
}

void TestKvProfileItem::threeDProfileIsFlagBitZero_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("threeD");
    // In binary these are 001, 011 and 101, and the plain ones below are 000, 010 and 100. The
    // higher bits vary on both sides, so neither "flags is not zero" nor "flags equals 1" would
    // pass.
    for (int flags : {1, 3, 5})
        QTest::addRow("flags %d", flags) << flags << true;
    for (int flags : {0, 2, 4})
        QTest::addRow("flags %d", flags) << flags << false;
}

void TestKvProfileItem::threeDProfileIsFlagBitZero()
{
    QFETCH(int, flags);
    QFETCH(bool, threeD);
    KvProfileItem profile;
    profile.setFlags(flags);
    QCOMPARE(profile.is3DProfile(), threeD);
}

void TestKvProfileItem::fieldTableListsTheProfileBodyInFileOrder()
{
    QStringList elements;
    // The table is walked by pointer from begin() up to, but not including, end(), and the order
    // of the entries is part of what is compared.
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
        elements.append(field->elementName());
    QCOMPARE(elements, ProfileFixture::bodyElements());
    QCOMPARE(KvProfileField::count(), int(elements.size()));
    QCOMPARE(KvProfileField::byElement(QLatin1String("Width"))->columnName(), QLatin1String("width"));
    // The id is not a table field, so looking it up must give null.
    QVERIFY(!KvProfileField::byElement(QLatin1String("Id")));
}

void TestKvProfileItem::fieldTableNamesTheDatabaseColumns()
{
    // profile_item's columns as the catalogue loader selects them, less id and os_restraint.
    const QStringList expected{QStringLiteral("name"), QStringLiteral("icon"), QStringLiteral("icon_large"),
                               QStringLiteral("description"), QStringLiteral("flags"), QStringLiteral("format_ext"),
                               QStringLiteral("format_name"), QStringLiteral("audio_format"), QStringLiteral("3d_output"),
                               QStringLiteral("3d_depth"), QStringLiteral("3d_switch_LR"), QStringLiteral("video_codec_name"),
                               QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("keep_ori_frame_rate"),
                               QStringLiteral("frame_rate"), QStringLiteral("video_bitrate"), QStringLiteral("audio_codec_name"),
                               QStringLiteral("sample_rate"), QStringLiteral("audio_bitrate"), QStringLiteral("channel"),
                               QStringLiteral("extra_param"), QStringLiteral("resolutions"), QStringLiteral("frame_rates"),
                               QStringLiteral("video_codecs"), QStringLiteral("video_bitrates"), QStringLiteral("sample_rates"),
                               QStringLiteral("channels"), QStringLiteral("audio_codecs"), QStringLiteral("audio_bitrates")};
    QStringList columns;
    QStringList notImported;
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        // A null column marks a field with no database counterpart, which is accepted for the
        // DisplayRatio elements alone. The check must come before columnName() is used.
        if (!field->column) {
            QVERIFY2(field->elementName().startsWith(QLatin1String("DisplayRatio")), field->element);
            continue;
        }
        columns.append(field->columnName());
        if (field->has(KvProfileField::NotImported))
            notImported.append(field->columnName());
    }
    QCOMPARE(columns, expected);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE(notImported, (QStringList{QStringLiteral("flags"), QStringLiteral("3d_output"), QStringLiteral("3d_depth"),
                                       QStringLiteral("3d_switch_LR")}));
}

void TestKvProfileItem::fixtureFillsEveryField()
{
    // Comparisons through the table only mean something when every field differs from its initial value.
    KvProfileItem fresh;
    KvProfileItem filled;
    ProfileFixture::fillEveryField(filled);
    // The element name is the failure message, so a field that is in the table but not filled by
    // the fixture is named at once.
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
        QVERIFY2(!field->equal(fresh, filled), field->element);
}

// The test class is declared in a source file, so the moc output has to be included below for its
// meta-object to be built.
QTEST_MAIN(TestKvProfileItem)
#include "tst_kvprofileitem.moc"
