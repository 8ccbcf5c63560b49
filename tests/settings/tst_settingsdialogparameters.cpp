// Filling the ten parameter combos from a profile's value lists, preselected
// from the profile or, for the profile the dialog was opened with, the host.

#include "settingsfixture.h"

#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The lookup goes by object name through the dialog's whole widget tree and returns null when
// nothing matches. The tests use the result unchecked, so each name must match the dialog's widget
// exactly.
QComboBox *combo(QWidget &dlg, const char *name)
{
    return dlg.findChild<QComboBox *>(QLatin1String(name));
}

// Collects the labels in row order, so comparing with one expected list checks the number of rows,
// their text and their order together.
QStringList texts(QComboBox *c)
{
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
        list.append(c->itemText(i));
    return list;
}

// Counterpart of texts() for the value stored behind each label. Labels are for reading, while
// these values are what the tests expect to match the profile and host fields.
QVariantList data(QComboBox *c)
{
    QVariantList list;
    for (int i = 0; i < c->count(); ++i)
        list.append(c->itemData(i));
    return list;
}

} // namespace

// Each test builds its own catalogue and dialogs on the stack. Where there is a catalogue it is
// declared before the dialog, so the dialog is destroyed first and its model outlives it.
class TestSettingsDialogParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initWithoutModelFailsAndLeavesTheDialogEmpty();
    void initOnAGroupLoadsNothing();
    void listsAreFilledWithLabelsAndValues();
    void profileValuesArePreselectedWithoutHostRecords();
    void hostRecordsPreselectForTheInitialProfile();
    void hostCodecMissingFromTheListLeavesNoSelection();
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that test
    // once per row, so the two names must stay in step.
    void editableCombosShowValuesOutsideTheirRows_data();
    void editableCombosShowValuesOutsideTheirRows();
    void audioOnlyProfileLeavesVideoAndZoomCombosEmpty();
    void emptyEntriesAreSkippedAndEntriesWithoutDollarShowTheirValue();
    void zoomComboFollowsTheStoreForUserProfilesAndTheInputForTheInitialOne();
    void zoomRowIsHiddenWhenTheZoomSettingIsDisabled();
};

// A null model is the one case here where init() returns false. The dialog must remain usable
// afterwards: the queries below report an empty combo, an invalid index, no settings and no
// modification.
void TestSettingsDialogParameters::initWithoutModelFailsAndLeavesTheDialogEmpty()
{
    KvProfileSettingDlg dlg;
    QVERIFY(!dlg.init(nullptr, QModelIndex(), nullptr, nullptr));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->count(), 0);
    QVERIFY(!dlg.selectedItemIndex().isValid());
    KvProfileItem target(nullptr);
    QVERIFY(!dlg.getUserSettings(&target));
    QVERIFY(!dlg.isModified());
}

// A group is a valid index but not a profile, so init() succeeds and yet nothing is loaded.
// Callers therefore can't take a true result as proof that there are settings to read;
// getUserSettings() still says false.
void TestSettingsDialogParameters::initOnAGroupLoadsNothing()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.model->groupModelIndex(catalogue.video), nullptr, nullptr));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->count(), 0);
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->count(), 0);
    KvProfileItem target(nullptr);
    QVERIFY(!dlg.getUserSettings(&target));
}

void TestSettingsDialogParameters::listsAreFilledWithLabelsAndValues()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    // Set before init(), which fills the combos. With the setting left off, the zoom combo gets no
    // rows at all, as the last test of this class checks.
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QCOMPARE(dlg.selectedItemIndex(), catalogue.videoIndex());

    QCOMPARE(texts(combo(dlg, "cmbVideoCodecs")), (QStringList{"H.264", "MPEG-4"}));
    // The stored value is the encoder name, not the label: "H.264" stands for libx264. Selection
    // by codec depends on this value.
    QCOMPARE(data(combo(dlg, "cmbVideoCodecs")), (QVariantList{QStringLiteral("libx264"), QStringLiteral("mpeg4")}));
    QCOMPARE(texts(combo(dlg, "cmbResolutions")), (QStringList{"640*360", "854*480", "1280*720", "1920*1080"}));
    QCOMPARE(combo(dlg, "cmbResolutions")->itemData(1).toString(), QStringLiteral("854*480"));
    QCOMPARE(texts(combo(dlg, "cmbOutputAspectRatio")), (QStringList{"Auto", "4:3", "16:9"}));
    // "Auto" is backed by the ratio 0:0, so a zero ratio is a real choice in this list and not a
    // missing value.
    QCOMPARE(data(combo(dlg, "cmbOutputAspectRatio")),
             (QVariantList{QStringLiteral("0:0"), QStringLiteral("4:3"), QStringLiteral("16:9")}));
    // "Keep Original" is shown translated, with its value 0 kept.
    QCOMPARE(texts(combo(dlg, "cmbFrameRates")), (QStringList{"Keep Original", "25 fps", "30 fps"}));
    QCOMPARE(data(combo(dlg, "cmbFrameRates")), (QVariantList{0, 25, 30}));
    QCOMPARE(data(combo(dlg, "cmbVideoBitrates")), (QVariantList{1000000, 2000000}));
    QCOMPARE(texts(combo(dlg, "cmbZoomMode")), (QStringList{"Letterbox", "Medium", "Pan & Scan", "Full"}));
    // The zoom codes are not row numbers: row 1 holds code 5 and row 3 holds code 0. Code that
    // mixes up the two would pick another mode.
    QCOMPARE(data(combo(dlg, "cmbZoomMode")), (QVariantList{1, 5, 4, 0}));
    QCOMPARE(data(combo(dlg, "cmbAudioCodecs")).first().toString(), QStringLiteral("libfaac"));
    QCOMPARE(data(combo(dlg, "cmbSampleRates")), (QVariantList{22050, 44100, 48000}));
    // Channel counts 1, 2 and 6 get their own labels whatever the list says.
    QCOMPARE(texts(combo(dlg, "cmbChannels")), (QStringList{"1 Channel Mono", "2 Channels Stereo", "5.1 Channels"}));
    QCOMPARE(data(combo(dlg, "cmbChannels")), (QVariantList{1, 2, 6}));
    // The label counts in kbps but the value is in bits per second, so 24 kbps is stored as 24000.
    QCOMPARE(combo(dlg, "cmbAudioBitrates")->itemText(0), QStringLiteral("24 kbps"));
    QCOMPARE(combo(dlg, "cmbAudioBitrates")->itemData(0).toInt(), 24000);
}

// The stored profile is changed before init() because that is when the combos take their values.
// With both host records null, the profile alone decides what is selected.
void TestSettingsDialogParameters::profileValuesArePreselectedWithoutHostRecords()
{
    SettingsCatalogue catalogue;
    catalogue.mp4->video_codec_name = QStringLiteral("mpeg4");
    catalogue.mp4->frame_rate = 30;
    catalogue.mp4->video_bitrate = 1000000;
    catalogue.mp4->audio_codec_name = QStringLiteral("ac3");
    catalogue.mp4->sample_rate = 48000;
    catalogue.mp4->channel = 6;
    catalogue.mp4->audio_bitrate = 640000;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->currentText(), QStringLiteral("MPEG-4"));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("1280*720"));
    // The resolution was not changed above, so this is the fixture's 1280*720, the third entry of
    // 640*360, 854*480, 1280*720, 1920*1080. The index shows that a listed row was selected, not
    // just edit text shown.
    QCOMPARE(combo(dlg, "cmbResolutions")->currentIndex(), 2);
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->currentIndex(), 2);
    QCOMPARE(combo(dlg, "cmbFrameRates")->currentText(), QStringLiteral("30 fps"));
    QCOMPARE(combo(dlg, "cmbVideoBitrates")->currentText(), QStringLiteral("1000 kbps"));
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("AC3"));
    QCOMPARE(combo(dlg, "cmbSampleRates")->currentText(), QStringLiteral("48 kHz"));
    QCOMPARE(combo(dlg, "cmbChannels")->currentText(), QStringLiteral("5.1 Channels"));
    QCOMPARE(combo(dlg, "cmbAudioBitrates")->currentText(), QStringLiteral("640 kbps"));
}

// Host values are chosen to differ from the profile's, for instance 854*480 against 1280*720, so a
// combo that still followed the profile would fail. The second half switches profiles to show that
// the host's values belong to the initial one alone.
void TestSettingsDialogParameters::hostRecordsPreselectForTheInitialProfile()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    setCodec(out.videoCodec, "mpeg4");
    out.width = 854;
    out.height = 480;
    out.displayRatioWidth = 4;
    out.displayRatioHeight = 3;
    // Zero is a listed frame rate, the value of "Keep Original", so it must select that row and
    // not be treated as unset.
    out.frameRate = 0;
    out.videoBitrate = 1000000;
    setCodec(out.audioCodec, "mp2");
    out.sampleRate = 22050;
    out.channels = 1;
    out.audioBitrate = 56000;
    // The zoom comes from the input record, not from the output record that supplies the other
    // nine parameters. Code 5 is "Medium".
    CIInput in = makeInput(5);
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), &in, &out));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->currentText(), QStringLiteral("MPEG-4"));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("854*480"));
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->currentText(), QStringLiteral("4:3"));
    QCOMPARE(combo(dlg, "cmbFrameRates")->currentText(), QStringLiteral("Keep Original"));
    QCOMPARE(combo(dlg, "cmbVideoBitrates")->currentText(), QStringLiteral("1000 kbps"));
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Medium"));
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("MP2"));
    QCOMPARE(combo(dlg, "cmbSampleRates")->currentText(), QStringLiteral("22 kHz"));
    QCOMPARE(combo(dlg, "cmbChannels")->currentText(), QStringLiteral("1 Channel Mono"));
    QCOMPARE(combo(dlg, "cmbAudioBitrates")->currentText(), QStringLiteral("56 kbps"));
    // The widgets now differ from the stored profile but agree with both host records.
    // Modification is measured against the records, so nothing counts as changed yet.
    QVERIFY(!dlg.isModified());

    // Another profile shows its own values; the initial one shows the host's again.
    auto *box = dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
    // Switching the profile box reloads the combos. The host's 854*480, MP2 and "Medium" give way
    // to this profile's own values, and its zoom falls back to "Letterbox".
    box->setCurrentItemIndex(catalogue.threeDIndex());
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("1280*720"));
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("AAC"));
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Letterbox"));
    // Choosing a profile other than the initial one counts as a modification by itself.
    QVERIFY(dlg.isModified());
    box->setCurrentItemIndex(catalogue.videoIndex());
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("854*480"));
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("MP2"));
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Medium"));
}

// A host value without a matching row leaves these combos at index -1, with no fallback to the
// profile's value or to the first row. The audio codec still matches its row, so one miss doesn't
// disturb the other parameters. Passing no input record shows that the output record is enough for
// preselection.
void TestSettingsDialogParameters::hostCodecMissingFromTheListLeavesNoSelection()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    setCodec(out.videoCodec, "libvpx");
    out.sampleRate = 11025;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, &out));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->currentIndex(), -1);
    QCOMPARE(combo(dlg, "cmbSampleRates")->currentIndex(), -1);
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("AAC"));
}

// The first four columns go into the stored profile, the last two are the texts expected in the
// edit fields.
void TestSettingsDialogParameters::editableCombosShowValuesOutsideTheirRows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ratioW");
    QTest::addColumn<int>("ratioH");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("listed values") << 640 << 360 << 16 << 9 << "640*360" << "16:9";
    // This size has no row, so it can appear only as edit text, while 4:3 is matched to a listed
    // row in the same pass.
    QTest::newRow("720*480 not listed") << 720 << 480 << 4 << 3 << "720*480" << "4:3";
    QTest::newRow("0:0 shows Auto") << 1280 << 720 << 0 << 0 << "1280*720" << "Auto";
    // A ratio without a row is shown as stored. 185:100 is not reduced to 37:20 for display.
    QTest::newRow("185:100 edit text") << 1280 << 720 << 185 << 100 << "1280*720" << "185:100";
}

void TestSettingsDialogParameters::editableCombosShowValuesOutsideTheirRows()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, ratioW);
    QFETCH(int, ratioH);
    QFETCH(QString, resolution);
    QFETCH(QString, ratio);
    SettingsCatalogue catalogue;
    catalogue.mp4->width = width;
    catalogue.mp4->height = height;
    catalogue.mp4->DisplayRatioWidth = ratioW;
    catalogue.mp4->DisplayRatioHeight = ratioH;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), resolution);
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->currentText(), ratio);
    // The counts prove that an unlisted value goes into the edit field without being added as a
    // new row: 720*480 still leaves four resolutions.
    QCOMPARE(combo(dlg, "cmbResolutions")->count(), 4);
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->count(), 3);
}

// An audio-only profile must clear and disable the six picture-related combos while the audio ones
// keep working. The zoom setting is turned on so that the empty zoom combo is due to the profile
// and not to the switch.
void TestSettingsDialogParameters::audioOnlyProfileLeavesVideoAndZoomCombosEmpty()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.audioIndex(), nullptr, nullptr));
    for (const char *name : {"cmbVideoCodecs", "cmbResolutions", "cmbOutputAspectRatio", "cmbFrameRates",
                             "cmbVideoBitrates", "cmbZoomMode"}) {
        QCOMPARE(combo(dlg, name)->count(), 0);
        // Passing the name makes a failure say which combo of the loop was still enabled.
        QVERIFY2(!combo(dlg, name)->isEnabled(), name);
    }
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("MP3"));
    QCOMPARE(combo(dlg, "cmbChannels")->count(), 3);
    QVERIFY(combo(dlg, "cmbAudioCodecs")->isEnabled());
    // The audio-only profile is read back without its (empty) video fields.
    KvProfileItem target(nullptr);
    // Success here means the empty resolution text is not validated; the same text in a video
    // profile would be refused. The width of 1280 below can't have come from the combo, which has
    // no rows.
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.width, 1280);
    QCOMPARE(target.audio_codec_name, QStringLiteral("libmp3lame"));
    // With no zoom row selected the getter returns 0, which is also the code of "Full". The number
    // alone doesn't tell the two cases apart.
    QCOMPARE(dlg.getzoomSetting(), 0);
}

// The value lists are comma-separated entries of the form value$label. This test covers the
// irregular forms: a null list, empty entries, a missing label and a second dollar sign.
void TestSettingsDialogParameters::emptyEntriesAreSkippedAndEntriesWithoutDollarShowTheirValue()
{
    SettingsCatalogue catalogue;
    catalogue.mp4->video_codecs = QString();
    // Splitting at the commas gives four pieces, of which the second and fourth are empty. They
    // are dropped, which leaves two rows.
    catalogue.mp4->resolutions = QStringLiteral("640*360,,1280*720,");
    catalogue.mp4->frame_rates = QStringLiteral("25,30$30 fps");
    catalogue.mp4->frame_rate = 25;
    catalogue.mp4->audio_codecs = QStringLiteral("libfaac");
    // The value ends at the first dollar sign, so this entry yields 2 whatever follows it.
    catalogue.mp4->channels = QStringLiteral("2$two$channels");
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->count(), 0);
    QCOMPARE(texts(combo(dlg, "cmbResolutions")), (QStringList{"640*360", "1280*720"}));
    QCOMPARE(texts(combo(dlg, "cmbFrameRates")), (QStringList{"25", "30 fps"}));
    // The entry without a dollar uses "25" both as label and as value, and the value still matches
    // the profile's frame rate of 25, which selects row 0.
    QCOMPARE(data(combo(dlg, "cmbFrameRates")), (QVariantList{25, 30}));
    QCOMPARE(combo(dlg, "cmbFrameRates")->currentIndex(), 0);
    QCOMPARE(texts(combo(dlg, "cmbAudioCodecs")), QStringList{"libfaac"});
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentData().toString(), QStringLiteral("libfaac"));
    QCOMPARE(data(combo(dlg, "cmbChannels")), QVariantList{2});
}

void TestSettingsDialogParameters::zoomComboFollowsTheStoreForUserProfilesAndTheInputForTheInitialOne()
{
    SettingsCatalogue catalogue;
    // Stores zoom code 4 for the first user profile. It shows up as "Pan & Scan" once that profile
    // is selected below.
    catalogue.model->addprofileextdata(10000, 4);
    catalogue.model->addprofileextdata(1, 0); // ignored: not a user profile
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    // Letterbox, code 1, is the fallback without an input record. Had the ignored entry above
    // counted for this profile, its code 0 would have shown "Full".
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Letterbox"));
    auto *box = dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
    box->setCurrentItemIndex(catalogue.userIndex(0));
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Pan & Scan"));
    QCOMPARE(dlg.getzoomSetting(), 4);
    box->setCurrentItemIndex(catalogue.userIndex(1)); // no stored entry: code 1
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Letterbox"));

    // The input record's zoom wins for the initial profile, even over a stored one.
    CIInput in = makeInput(0);
    KvProfileSettingDlg hosted;
    hosted.setZoomSettingEnabled(true);
    QVERIFY(hosted.init(catalogue.model.get(), catalogue.userIndex(0), &in, nullptr));
    QCOMPARE(combo(hosted, "cmbZoomMode")->currentText(), QStringLiteral("Full"));
    in.zoomMode = 3; // no such mode
    KvProfileSettingDlg unknown;
    unknown.setZoomSettingEnabled(true);
    QVERIFY(unknown.init(catalogue.model.get(), catalogue.userIndex(0), &in, nullptr));
    // Code 3 is not among 1, 5, 4 and 0. The combo stays unselected and doesn't fall back to the
    // stored 4, and the getter then reports 0.
    QCOMPARE(combo(unknown, "cmbZoomMode")->currentIndex(), -1);
    QCOMPARE(unknown.getzoomSetting(), 0);
}

void TestSettingsDialogParameters::zoomRowIsHiddenWhenTheZoomSettingIsDisabled()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    // Child widgets count as hidden until their window is first shown, so without this call
    // isHidden() would be true for every one of them and the checks below would prove nothing.
    dlg.show();
    QVERIFY(combo(dlg, "cmbZoomMode")->isHidden());
    // The label has to go along with the combo, or a caption would be left standing beside an
    // empty space.
    QVERIFY(dlg.findChild<QWidget *>(QStringLiteral("label_12"))->isHidden());
    QCOMPARE(combo(dlg, "cmbZoomMode")->count(), 0);
    QCOMPARE(dlg.getzoomSetting(), 0);
}

// Widgets need a QApplication, which this macro creates before it runs the slots. The moc output
// is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSettingsDialogParameters)
#include "tst_settingsdialogparameters.moc"
