// The parameter lists on a plain combo box, without the dialog around them.

#include "kvprofile3dpanel_p.h"
#include "kvprofileparameterlists_p.h"

#include "ciinput.h"
#include "cooutput.h"
#include "kvprofileitem.h"

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using Lists = KvProfileParameterLists;

namespace {

// Collects the labels in row order, so one comparison with a list catches a missing, extra or
// reordered row.
QStringList texts(const QComboBox &c)
{
    QStringList list;
    for (int i = 0; i < c.count(); ++i)
        list.append(c.itemText(i));
    return list;
}

// Reads the values in the default user role. Comparing them next to the labels shows that label
// and value landed on the same row.
QVariantList data(const QComboBox &c)
{
    QVariantList list;
    for (int i = 0; i < c.count(); ++i)
        list.append(c.itemData(i));
    return list;
}

} // namespace

// Calls the list functions directly with a combo box, a profile and an optional host record. Every
// test builds its own objects, so no rows or selection carry over. A function ending in _data
// supplies the rows for the test of the same name, which runs once per row.
class TestKvProfileParameterLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesBecomeRowsOfLabelAndValue_data();
    void entriesBecomeRowsOfLabelAndValue();
    void hostRecordChoosesTheRowOverTheProfile();
    void hostCodecWithoutTerminatorIsReadToTheFieldEnd();
    void valueOutsideTheRowsBecomesTheEditText();
    void audioOnlyProfileLeavesTheVideoListsEmpty();
    void zoomModesFollowTheStoreThenTheInput_data();
    void zoomModesFollowTheStoreThenTheInput();
    void channelLabelsAreTranslatableAndKeepTheirSource();
    void previewPictureIndexFollowsTheOutputType_data();
    void previewPictureIndexFollowsTheOutputType();
    void unreadablePreviewPictureIsNull();
};

void TestKvProfileParameterLists::entriesBecomeRowsOfLabelAndValue_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("codecs") << "libx264$H.264,mpeg4$MPEG-4" << int(Lists::EntryForm::CodecEntries)
                            << QStringList{"H.264", "MPEG-4"} << QVariantList{"libx264", "mpeg4"};
    // A value that is not a number still gets a row: "x$none" shows "none" and carries 0.
    QTest::newRow("numbers") << "128000$128 kbps,x$none" << int(Lists::EntryForm::NumberEntries)
                             << QStringList{"128 kbps", "none"} << QVariantList{128000, 0};
    // Plain entries are not split at the dollar, so "1$2" is both label and value.
    QTest::newRow("plain sizes keep their dollar") << "640*480,1$2" << int(Lists::EntryForm::PlainEntries)
                                                   << QStringList{"640*480", "1$2"} << QVariantList{"640*480", "1$2"};
    // Splitting ",25$25 fps,," at the commas gives four pieces, three of them empty. One row must
    // come out, with no blank rows around it.
    QTest::newRow("empty entries skipped") << ",25$25 fps,," << int(Lists::EntryForm::NumberEntries)
                                           << QStringList{"25 fps"} << QVariantList{25};
    QTest::newRow("no dollar shows the value") << "30" << int(Lists::EntryForm::NumberEntries)
                                               << QStringList{"30"} << QVariantList{30};
}

void TestKvProfileParameterLists::entriesBecomeRowsOfLabelAndValue()
{
    QFETCH(QString, list);
    QFETCH(int, form);
    QFETCH(QStringList, labels);
    QFETCH(QVariantList, values);
    QComboBox combo;
    // The form travels through the data table as an int, which needs no metatype registration, and
    // is cast back here.
    Lists::appendEntries(&combo, list, Lists::EntryForm(form));
    QCOMPARE(texts(combo), labels);
    QCOMPARE(data(combo), values);
}

void TestKvProfileParameterLists::hostRecordChoosesTheRowOverTheProfile()
{
    KvProfileItem profile(nullptr);
    profile.video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    profile.video_codec_name = QStringLiteral("mpeg4");
    QComboBox combo;
    // Without a host record the profile's own codec, mpeg4, picks the row.
    Lists::fillVideoCodecs(&combo, &profile, nullptr);
    QCOMPARE(combo.currentText(), QStringLiteral("MPEG-4"));
    COOutput out;
    // Clears the whole record first, so that fields this test does not set hold zeros instead of
    // stack contents.
    std::memset(&out, 0, sizeof out);
    std::strcpy(out.videoCodec, "libx264");
    Lists::fillVideoCodecs(&combo, &profile, &out);
    QCOMPARE(combo.currentText(), QStringLiteral("H.264"));
    // A host codec missing from the list selects nothing. It falls back neither to the profile's
    // mpeg4 nor to the first row. The count of 2 after a third fill also shows that filling
    // replaces the rows instead of appending to them.
    std::strcpy(out.videoCodec, "vp9");
    Lists::fillVideoCodecs(&combo, &profile, &out);
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentIndex(), -1);
}

void TestKvProfileParameterLists::hostCodecWithoutTerminatorIsReadToTheFieldEnd()
{
    char field[32];
    // Fills all 32 bytes and leaves no terminator, so the reader has to stop at the size of the
    // field. The later strcpy writes "ac3" and its terminator in front of the remaining 'a' bytes,
    // so there it has to stop at the terminator.
    std::memset(field, 'a', sizeof field);
    QCOMPARE(Lists::hostCodec(field), QString(32, QLatin1Char('a')));
    std::strcpy(field, "ac3");
    QCOMPARE(Lists::hostCodec(field), QStringLiteral("ac3"));
}

void TestKvProfileParameterLists::valueOutsideTheRowsBecomesTheEditText()
{
    KvProfileItem profile(nullptr);
    profile.resolutions = QStringLiteral("640*480,1280*720");
    // 720*480 is not among the listed sizes. It must appear as edit text only, with the row count
    // still 2. This needs an editable combo, since a plain one can show nothing but its rows.
    profile.width = 720;
    profile.height = 480;
    // The stored ratio is shown as it is, 185:100, and not reduced to 37:20.
    profile.DisplayRatioWidth = 185;
    profile.DisplayRatioHeight = 100;
    QComboBox sizes;
    sizes.setEditable(true);
    Lists::fillResolutions(&sizes, &profile, nullptr);
    QCOMPARE(sizes.count(), 2);
    QCOMPARE(sizes.currentText(), QStringLiteral("720*480"));
    QComboBox ratios;
    ratios.setEditable(true);
    Lists::fillAspectRatios(&ratios, &profile, nullptr);
    QCOMPARE(texts(ratios), (QStringList{"Auto", "4:3", "16:9"}));
    QCOMPARE(ratios.currentText(), QStringLiteral("185:100"));
    // A stored 0:0 stands for "Auto", row 0. Selecting it must also replace the 185:100 left by
    // the previous fill.
    profile.DisplayRatioWidth = 0;
    profile.DisplayRatioHeight = 0;
    Lists::fillAspectRatios(&ratios, &profile, nullptr);
    QCOMPARE(ratios.currentIndex(), 0);
}

void TestKvProfileParameterLists::audioOnlyProfileLeavesTheVideoListsEmpty()
{
    KvProfileItem profile(nullptr);
    profile.audio_format = 1;
    profile.frame_rates = QStringLiteral("25$25");
    profile.audio_bitrates = QStringLiteral("128000$128 kbps");
    profile.audio_bitrate = 128000;
    QComboBox combo;
    // A leftover row proves that the list is cleared even when there is nothing to put in it.
    combo.addItem(QStringLiteral("stale"));
    Lists::fillFrameRates(&combo, &profile, nullptr);
    QCOMPARE(combo.count(), 0);
    // Code 5 would select "Medium" for a video profile. Here even a stored mode adds no rows.
    Lists::fillZoomModes(&combo, &profile, 5, nullptr);
    QCOMPARE(combo.count(), 0);
    Lists::fillAudioBitrates(&combo, &profile, nullptr);
    QCOMPARE(combo.currentText(), QStringLiteral("128 kbps"));
    // A null profile is accepted and empties the combo, which still holds the bitrate row from the
    // fill above.
    Lists::fillAudioBitrates(&combo, nullptr, nullptr);
    QCOMPARE(combo.count(), 0);
}

void TestKvProfileParameterLists::zoomModesFollowTheStoreThenTheInput_data()
{
    QTest::addColumn<int>("stored"); // -1: a shipped profile, nothing stored
    QTest::addColumn<int>("input");  // -1: no input record
    QTest::addColumn<QString>("shown");
    QTest::newRow("shipped") << -1 << -1 << "Letterbox";
    QTest::newRow("user profile, stored Medium") << 5 << -1 << "Medium";
    // Zoom code 0 is a real choice, "Full", so the presence of an input record has to be judged by
    // its pointer and not by a nonzero value.
    QTest::newRow("input wins over the store") << 5 << 0 << "Full";
    QTest::newRow("unknown stored code selects nothing") << 7 << -1 << "";
}

void TestKvProfileParameterLists::zoomModesFollowTheStoreThenTheInput()
{
    QFETCH(int, stored);
    QFETCH(int, input);
    QFETCH(QString, shown);
    KvProfileItem profile(nullptr);
    CIInput in;
    std::memset(&in, 0, sizeof in);
    in.zoomMode = input;
    QComboBox combo;
    // Turns the table's -1 into "no stored value" and "no record". The -1 written to in.zoomMode
    // is therefore not passed on.
    Lists::fillZoomModes(&combo, &profile, stored < 0 ? std::nullopt : std::optional<int>(stored),
                         input < 0 ? nullptr : &in);
    QCOMPARE(texts(combo), (QStringList{"Letterbox", "Medium", "Pan & Scan", "Full"}));
    // The codes do not follow the row order: "Pan & Scan" is row 2 but code 4. Code that reads the
    // choice has to use the item data, not the row index.
    QCOMPARE(data(combo), (QVariantList{1, 5, 4, 0}));
    QCOMPARE(combo.currentText(), shown);
}

void TestKvProfileParameterLists::channelLabelsAreTranslatableAndKeepTheirSource()
{
    KvProfileItem profile(nullptr);
    // The names given for 1, 2 and 6 channels are replaced by fixed labels, so "surround" becomes
    // "5.1 Channels". The entry for 8 keeps its own label, "7.1".
    profile.channels = QStringLiteral("1$mono,2$stereo,6$surround,8$7.1");
    profile.channel = 6;
    QComboBox combo;
    Lists::fillChannels(&combo, &profile, nullptr);
    QCOMPARE(texts(combo), (QStringList{"1 Channel Mono", "2 Channels Stereo", "5.1 Channels", "7.1"}));
    QCOMPARE(combo.currentIndex(), 2);
    // The source role keeps the untranslated text for the fixed labels. The label taken from the
    // profile has no such text, so its role is empty.
    QCOMPARE(combo.itemData(2, Lists::SourceTextRole).toString(), QStringLiteral("5.1 Channels"));
    QVERIFY(!combo.itemData(3, Lists::SourceTextRole).isValid());
}

void TestKvProfileParameterLists::previewPictureIndexFollowsTheOutputType_data()
{
    // Types 1 and 4 map to the type minus 1, and the anaglyphs 10 to 19 to the type minus 6,
    // giving pictures 4 to 13. Off (0), 7 and 20 share picture 1.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("picture");
    QTest::newRow("off") << 0 << 1;
    QTest::newRow("side by side full") << 1 << 0;
    QTest::newRow("top and bottom half") << 4 << 3;
    QTest::newRow("no picture of its own") << 7 << 1;
    QTest::newRow("first anaglyph") << 10 << 4;
    QTest::newRow("last anaglyph") << 19 << 13;
    QTest::newRow("above the anaglyphs") << 20 << 1;
}

void TestKvProfileParameterLists::previewPictureIndexFollowsTheOutputType()
{
    QFETCH(int, type);
    QFETCH(int, picture);
    QCOMPARE(KvProfile3DPanel::pictureIndex(type), picture);
}

void TestKvProfileParameterLists::unreadablePreviewPictureIsNull()
{
    // A fresh temporary directory guarantees that missing.png does not exist. An empty path and a
    // missing file must both give a null picture.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(KvProfile3DPanel::previewPicture(QString(), QSize(160, 120)).isNull());
    QVERIFY(KvProfile3DPanel::previewPicture(dir.filePath(QStringLiteral("missing.png")), QSize(160, 120)).isNull());
}

QTEST_MAIN(TestKvProfileParameterLists)
#include "tst_kvprofileparameterlists.moc"
