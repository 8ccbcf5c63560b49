// Reading the edited values back: the limits and their notices as the user
// meets them on Ok, the codec/channel interplay, modification and defaults.

#include "settingsfixture.h"

#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilesettingsrules.h"
#include "modalanswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

QComboBox *combo(QWidget &dlg, const char *name)
{
    return dlg.findChild<QComboBox *>(QLatin1String(name));
}

// Selects by stored value, so tests don't depend on row order. A failed QVERIFY2 leaves only this
// helper and the calling test runs on, but the test is still recorded as failed. Setting the index
// from code doesn't emit activated(), so this is not a user's pick; tests that need one call
// pickRow().
void selectData(QComboBox *c, const QVariant &value)
{
    const int row = c->findData(value);
    QVERIFY2(row >= 0, qPrintable(value.toString()));
    c->setCurrentIndex(row);
}

// Copy of what the host callback was shown, taken by value so the tests can check it after Ok has
// been handled. Setting answer to false plays a host that refuses the profile.
struct Seen {
    int calls = 0;
    bool answer = true;
    int width = 0, height = 0, ratioW = 0, ratioH = 0, bitrate = 0, channels = 0;
    QString audioCodec;
};

// Plain function because the dialog takes a callback with a user pointer. That pointer must be the
// Seen passed to setCheckProfileUsableCallBack(), and each test declares it before the dialog so
// that it lives longer. The return value decides whether Ok may close the dialog.
bool recordProfile(void *userData, KvProfileItem *profile)
{
    auto *seen = static_cast<Seen *>(userData);
    ++seen->calls;
    seen->width = profile->width;
    seen->height = profile->height;
    seen->ratioW = profile->DisplayRatioWidth;
    seen->ratioH = profile->DisplayRatioHeight;
    seen->bitrate = profile->audio_bitrate;
    seen->channels = profile->channel;
    seen->audioCodec = profile->audio_codec_name;
    return seen->answer;
}

// Sends a real mouse click, so the button's normal signal path runs. If the click raises a modal
// notice, control may not come back until the notice is closed; whatever is to close it must be
// set up before this call.
void clickButton(QWidget &dlg, QDialogButtonBox::StandardButton which)
{
    auto *box = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

} // namespace

class TestSettingsDialogValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test recognises init() and cleanup() by name and runs them around every test function and
    // every data row, so no row sees changes made by an earlier one.
    void init();
    void cleanup();

    void okChecksTheEditedValues_data();
    void okChecksTheEditedValues();
    void refusedOkChangesNothingAndAcceptedOkAsksTheHost();
    void returnDismissesTheNotice_data();
    void returnDismissesTheNotice();
    void aacWithoutChannelRowSkipsThePerChannelCheck();
    void retrieveWithoutMessagesStillShowsTheAudioNotice();
    void retrieveOfNullProfileFails();
    void hostResolutionRangeIsWhatTheDialogAccepts_data();
    void hostResolutionRangeIsWhatTheDialogAccepts();

    void channelsFollowTheAudioCodec_data();
    void channelsFollowTheAudioCodec();
    void noRowFollowingLeavesTheChannelsUnselected();

    void restoreDefaultsReselectsTheStoredValues();
    void isModifiedComparesWithTheHostRecords_data();
    void isModifiedComparesWithTheHostRecords();
    void isModifiedIsFalseWithoutHostRecords();
    void getUserSettingsCopiesTheProfileAndReadsTheWidgets();

private:
    // Owned by the fixture: created in init(), deleted in cleanup(). The dialogs that use its
    // model are locals of the test functions and are gone by then.
    SettingsCatalogue *m_catalogue = nullptr;
};

void TestSettingsDialogValidation::init()
{
    m_catalogue = new SettingsCatalogue;
}

// Also undoes state that outlives a test, since the resolution range is static and would carry
// over into the next one. The check for a leftover modal window comes last because a failing
// QVERIFY returns at once and would skip the tidying.
void TestSettingsDialogValidation::cleanup()
{
    delete m_catalogue;
    m_catalogue = nullptr;
    KvProfileSettingsRules::resetResolutionRange();
    QVERIFY(!QApplication::activeModalWidget());
}

// Each row is a full set of edits with the expected outcome. Most rows differ from a valid set in
// one value, so the notice can be traced to that value. In rows with a notice, the last two
// columns are fillers that the test doesn't compare.
void TestSettingsDialogValidation::okChecksTheEditedValues_data()
{
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QString>("notice"); // empty: accepted
    QTest::addColumn<int>("ratioW");
    QTest::addColumn<int>("ratioH");

    // The message text includes the limits, so it is fetched while the default range is in force;
    // a range set by a host would change the wording.
    const QString res = KvProfileSettingsRules::resolutionMessage();
    const QString ratio = KvProfileSettingsRules::aspectRatioMessage();
    // Both limits are inclusive: this row has the greatest width and height allowed, the next one
    // the smallest.
    QTest::newRow("largest size") << "1920*1280" << "16:9" << "libfaac" << 44100 << 2 << 128000 << QString() << 16 << 9;
    QTest::newRow("smallest size") << "64*64" << "4:3" << "libfaac" << 44100 << 2 << 128000 << QString() << 4 << 3;
    // 1922 is even, so it fails for its size alone. The next row does the same for the height with
    // 1282.
    QTest::newRow("too wide") << "1922*720" << "16:9" << "libfaac" << 44100 << 2 << 128000 << res << 0 << 0;
    QTest::newRow("too high") << "1280*1282" << "16:9" << "libfaac" << 44100 << 2 << 128000 << res << 0 << 0;
    QTest::newRow("odd 63") << "63*64" << "16:9" << "libfaac" << 44100 << 2 << 128000 << res << 0 << 0;
    // 721 lies well inside the range and fails only because it is odd, unlike 63 in the row above,
    // which is also below 64.
    QTest::newRow("odd 721") << "721*480" << "16:9" << "libfaac" << 44100 << 2 << 128000 << res << 0 << 0;
    QTest::newRow("half typed") << "1366*" << "16:9" << "libfaac" << 44100 << 2 << 128000 << res << 0 << 0;
    // Size, ratio and bitrate are all wrong here, yet only the resolution is reported. The checks
    // run in the order resolution, ratio, audio and stop at the first failure.
    QTest::newRow("resolution before ratio") << "63*64" << "0.5:0" << "libfaac" << 44100 << 2 << 530000 << res << 0 << 0;
    // A decimal ratio becomes a whole-number pair: 1.85 is 185:100, and dividing both by 5 gives
    // 37:20.
    QTest::newRow("1.85") << "1280*720" << "1.85" << "libfaac" << 44100 << 2 << 128000 << QString() << 37 << 20;
    QTest::newRow("1.15") << "1280*720" << "1.15" << "libfaac" << 44100 << 2 << 128000 << QString() << 57 << 50;
    // 177:100 has no common divisor, so plain reduction would not give 16:9. This input is
    // expected to end up as the standard ratio, whereas 2.35:1 below is simply reduced from
    // 235:100 to 47:20.
    QTest::newRow("1.77:1") << "1280*720" << "1.77:1" << "libfaac" << 44100 << 2 << 128000 << QString() << 16 << 9;
    QTest::newRow("2.35:1") << "1280*720" << "2.35:1" << "libfaac" << 44100 << 2 << 128000 << QString() << 47 << 20;
    // Auto passes as 0:0, although a typed zero in the second place, as in the next row, is
    // refused.
    QTest::newRow("Auto") << "1280*720" << "Auto" << "libfaac" << 44100 << 2 << 128000 << QString() << 0 << 0;
    QTest::newRow("0.5:0") << "1280*720" << "0.5:0" << "libfaac" << 44100 << 2 << 128000 << ratio << 0 << 0;
    QTest::newRow("ratio before audio") << "1280*720" << "1.5:" << "libfaac" << 44100 << 2 << 530000 << ratio << 0 << 0;
    // The AAC limit is 264 kbps per channel and inclusive: two channels allow exactly 528000.
    QTest::newRow("aac at limit") << "1280*720" << "16:9" << "libfaac" << 44100 << 2 << 528000 << QString() << 16 << 9;
    QTest::newRow("aac above") << "1280*720" << "16:9" << "libfaac" << 44100 << 2 << 530000
                               << "Audio Bitrate is larger than 528 kbps." << 0 << 0;
    // The bitrate that was just accepted for stereo is too high for one channel, which shows that
    // the limit scales with the channel count.
    QTest::newRow("aac mono above") << "1280*720" << "16:9" << "libfaac" << 44100 << 1 << 528000
                                    << "Audio Bitrate is larger than 264 kbps." << 0 << 0;
    // AC-3 has a floor as well as a ceiling. In stereo the accepted range runs from 32 to 448
    // kbps, so 24 and 640 fall on either side of it.
    QTest::newRow("ac3 too small") << "1280*720" << "16:9" << "ac3" << 48000 << 2 << 24000
                                   << "Audio Bitrate is smaller than 32 kbps." << 0 << 0;
    QTest::newRow("ac3 too large") << "1280*720" << "16:9" << "ac3" << 48000 << 2 << 640000
                                   << "Audio Bitrate is larger than 448 kbps." << 0 << 0;
    // 56 is not a multiple of 16 but is accepted at 22050 Hz. The rows below show how narrow this
    // is: 72 is refused at the same sample rate, and 56 itself is refused at 44100 Hz.
    QTest::newRow("mp2 22050 56k") << "1280*720" << "16:9" << "mp2" << 22050 << 2 << 56000 << QString() << 16 << 9;
    QTest::newRow("mp2 22050 80k") << "1280*720" << "16:9" << "mp2" << 22050 << 2 << 80000 << QString() << 16 << 9;
    QTest::newRow("mp2 22050 72k") << "1280*720" << "16:9" << "mp2" << 22050 << 2 << 72000
                                   << "Audio Bitrate must be multiples of 16." << 0 << 0;
    QTest::newRow("mp2 44100 56k") << "1280*720" << "16:9" << "mp2" << 44100 << 2 << 56000
                                   << "Audio Bitrate must be multiples of 16." << 0 << 0;
}

// Edits the fields, presses Ok and follows one of two paths. Accepted values reach the host
// callback once and close the dialog; refused ones raise one notice, never reach the host and
// leave the dialog open.
void TestSettingsDialogValidation::okChecksTheEditedValues()
{
    QFETCH(QString, resolution);
    QFETCH(QString, ratio);
    QFETCH(QString, codec);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, bitrate);
    QFETCH(QString, notice);
    QFETCH(int, ratioW);
    QFETCH(int, ratioH);

    Seen seen;
    KvProfileSettingDlg dlg;
    dlg.setCheckProfileUsableCallBack(&recordProfile, &seen);
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    dlg.show();
    // Typed keys go to the active window, so the edits below must wait until the dialog has become
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    typeInto(combo(dlg, "cmbResolutions"), resolution);
    // Confirms that the text arrived unchanged before it is judged. A completed or altered "1366*"
    // would otherwise test something else.
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), resolution);
    // Auto is the label of row 0 with the value 0:0, so it is chosen as a row. The other ratios
    // are typed, including those that have a row.
    if (ratio == QLatin1String("Auto"))
        combo(dlg, "cmbOutputAspectRatio")->setCurrentIndex(0);
    else
        typeInto(combo(dlg, "cmbOutputAspectRatio"), ratio);
    // The codec comes before the channels so that no later codec change can move the channel row
    // chosen for this case.
    selectData(combo(dlg, "cmbAudioCodecs"), codec);
    selectData(combo(dlg, "cmbSampleRates"), sampleRate);
    selectData(combo(dlg, "cmbChannels"), channels);
    selectData(combo(dlg, "cmbAudioBitrates"), bitrate);

    // Set up before the click, since a modal notice could otherwise block the test. It is armed
    // for accepted rows too, so an unexpected notice shows up in the count.
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    clickButton(dlg, QDialogButtonBox::Ok);
    if (notice.isEmpty()) {
        QCOMPARE(answerer.answeredCount(), 0);
        QCOMPARE(seen.calls, 1);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The size is put back together as text to compare it with what was typed, which checks
        // width and height in one step.
        QCOMPARE(QStringLiteral("%1*%2").arg(seen.width).arg(seen.height), resolution);
        QCOMPARE(seen.ratioW, ratioW);
        QCOMPARE(seen.ratioH, ratioH);
        QCOMPARE(seen.audioCodec, codec);
        QCOMPARE(seen.bitrate, bitrate);
    } else {
        // Exactly one notice, even for the rows with several bad values.
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.texts().first(), notice);
        QCOMPARE(answerer.titles().first(), dlg.windowTitle());
        QCOMPARE(answerer.buttons().first(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        // Ok is the default: Return dismisses the notice.
        QCOMPARE(answerer.defaultButtons().first(), QDialogButtonBox::Ok);
        // The host is asked only about values that have passed the dialog's own checks.
        QCOMPARE(seen.calls, 0);
        QVERIFY(dlg.isVisible());
    }
}

void TestSettingsDialogValidation::returnDismissesTheNotice_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("channelWarning");
    QTest::newRow("Return, resolution notice") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, resolution notice") << int(Qt::Key_Enter) << false;
    QTest::newRow("Return, channel warning") << int(Qt::Key_Return) << true;
}

// Checks that a key press alone closes a notice, for both kinds: the one raised by Ok and the one
// raised by picking channels. A timer does the pressing, because the code after the triggering
// call may not run while the notice is open, whereas timers keep firing in the notice's event
// loop.
void TestSettingsDialogValidation::returnDismissesTheNotice()
{
    QFETCH(int, key);
    QFETCH(bool, channelWarning);
    Seen seen;
    KvProfileSettingDlg dlg;
    dlg.setCheckProfileUsableCallBack(&recordProfile, &seen);
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // The key is pressed where the notice has put the focus; whether that
    // closed it is seen at once, before anything else may close it.
    int shown = 0;
    bool closedByKey = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, &dlg, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Keeps polling until a visible modal window other than the dialog itself turns up.
        if (!modal || modal == &dlg || !modal->isVisible())
            return;
        ++shown;
        // Stopped before the key is sent, so this handler can't run a second time while the key
        // press is being processed.
        poll.stop();
        // Closing may delete the notice, so a guarded pointer is used; it turns null instead of
        // dangling when it is read after the key press.
        QPointer<QWidget> notice(modal);
        // Into the notice, never into the dialog below (where Return would ask for another notice).
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != modal)
            focus = modal;
        QTest::keyClick(focus, Qt::Key(key));
        closedByKey = !notice || !notice->isVisible();
        // If the key had no effect, the notice is closed from here. The test then fails on
        // closedByKey instead of hanging on an open window.
        if (notice && notice->isVisible())
            static_cast<QDialog *>(notice.data())->reject();
    });
    // Must be running before the action below, which may not return until the notice is gone.
    poll.start();
    if (channelWarning) {
        // WMA Pro can't take mono, so picking row 0 as a user would raises the channel warning.
        // Choosing the codec from code only prepares that state.
        selectData(combo(dlg, "cmbAudioCodecs"), QStringLiteral("wmapro_dmo"));
        pickRow(combo(dlg, "cmbChannels"), 0);
    } else {
        typeInto(combo(dlg, "cmbResolutions"), QStringLiteral("63*64"));
        clickButton(dlg, QDialogButtonBox::Ok);
    }
    // Events are processed until the notice has been handled, so it doesn't matter whether it
    // opened during the call above or shortly after it.
    QTRY_COMPARE(shown, 1);
    QVERIFY(closedByKey);
    // An open dialog shows that the key went to the notice and didn't act on the window below it
    // as well.
    QVERIFY(dlg.isVisible());
}

// The fields stay as loaded and are valid, so both clicks get as far as the host and its answer
// alone makes the difference. A refusal must leave the dialog in a state where Ok can be tried
// again.
void TestSettingsDialogValidation::refusedOkChangesNothingAndAcceptedOkAsksTheHost()
{
    Seen seen;
    seen.answer = false;
    KvProfileSettingDlg dlg;
    dlg.setCheckProfileUsableCallBack(&recordProfile, &seen);
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    dlg.show();
    clickButton(dlg, QDialogButtonBox::Ok);
    QCOMPARE(seen.calls, 1);
    QVERIFY(dlg.isVisible()); // the host said no
    seen.answer = true;
    clickButton(dlg, QDialogButtonBox::Ok);
    QCOMPARE(seen.calls, 2);
    QVERIFY(!dlg.isVisible());
    // The stored profile was never written.
    QCOMPARE(m_catalogue->mp4->width, 1280);
}

// With no channel selected there is no count to multiply 264 kbps by, so the AAC limit is not
// applied. 640000 passes here although it is over the stereo limit of 528000, and the channel
// count is read back as 0.
void TestSettingsDialogValidation::aacWithoutChannelRowSkipsThePerChannelCheck()
{
    TestSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    combo(dlg, "cmbChannels")->setCurrentIndex(-1);
    selectData(combo(dlg, "cmbAudioBitrates"), 640000);
    ModalAnswerer answerer;
    KvProfileItem target(nullptr);
    QVERIFY(dlg.retriveSettingValue(&target, true));
    QCOMPARE(answerer.answeredCount(), 0);
    QCOMPARE(target.channel, 0);
    QCOMPARE(target.audio_bitrate, 640000);
}

// The second argument asks for notices, but it silences only the resolution one: the audio notice
// appears even when false is passed. The test makes each check fail in turn to show the
// difference.
void TestSettingsDialogValidation::retrieveWithoutMessagesStillShowsTheAudioNotice()
{
    TestSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    KvProfileItem target(nullptr);
    // A marker value that can't come from any of the edits, so it reveals whether a failed call
    // wrote to the target.
    target.width = 5;
    dlg.findChild<QComboBox *>(QStringLiteral("cmbResolutions"))->setEditText(QStringLiteral("8*8"));
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    QVERIFY(!dlg.retriveSettingValue(&target, false));
    QCOMPARE(answerer.answeredCount(), 0); // resolution notice only on request
    QCOMPARE(target.width, 5);

    dlg.findChild<QComboBox *>(QStringLiteral("cmbResolutions"))->setEditText(QStringLiteral("640*360"));
    selectData(combo(dlg, "cmbAudioBitrates"), 640000);
    QVERIFY(!dlg.retriveSettingValue(&target, false));
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.texts().first(), QStringLiteral("Audio Bitrate is larger than 528 kbps."));
    // The width is still 5 although 640*360 was valid and only the audio check failed. The target
    // is not filled in step by step; a failure at the end leaves the earlier fields unwritten too.
    QCOMPARE(target.width, 5);
}

void TestSettingsDialogValidation::hostResolutionRangeIsWhatTheDialogAccepts_data()
{
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("notice"); // empty: accepted
    const QString bounds = QStringLiteral(
        "Please input valid resolution. Both width and height must be multiples of 2, and range from 320*240 to "
        "4096*2160.");
    // Far above the default maximum of 1920*1280, so it can be accepted only if the host's range
    // has replaced the default.
    QTest::newRow("4K UHD accepted") << "3840*2160" << "";
    QTest::newRow("above the host's width") << "4098*2160" << bounds;
    // The height is exactly the minimum and 256 would satisfy the default range, so the host's
    // smallest width of 320 is what refuses it.
    QTest::newRow("below the host's smallest") << "256*240" << bounds;
}

void TestSettingsDialogValidation::hostResolutionRangeIsWhatTheDialogAccepts()
{
    QFETCH(QString, resolution);
    QFETCH(QString, notice);
    KvProfileSettingsRules::ResolutionRange range;
    range.minWidth = 320;
    range.minHeight = 240;
    range.maxWidth = 4096;
    range.maxHeight = 2160;
    // The range is static and not part of a dialog, so it is set before one is built. cleanup()
    // resets it even if a check below ends the test early.
    QVERIFY(KvProfileSettingsRules::setResolutionRange(range));
    TestSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    combo(dlg, "cmbResolutions")->setEditText(resolution);
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    KvProfileItem target(nullptr);
    // Success and the absence of a notice must go together, so one comparison covers both kinds of
    // row.
    QCOMPARE(dlg.retriveSettingValue(&target, true), notice.isEmpty());
    if (notice.isEmpty()) {
        QCOMPARE(answerer.answeredCount(), 0);
        QCOMPARE(QStringLiteral("%1*%2").arg(target.width).arg(target.height), resolution);
    } else {
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.texts().first(), notice);
    }
}

// Groups direct calls to the dialog's helpers. A null target makes the read fail even though the
// values on screen are valid.
void TestSettingsDialogValidation::retrieveOfNullProfileFails()
{
    TestSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    QVERIFY(!dlg.retriveSettingValue(nullptr, true));
    int n = 160, d = 90;
    // Works in place: 160 and 90 are both divided by their common divisor 10, so n becomes 16.
    QVERIFY(dlg.CalcPrimeNumber(n, d));
    QCOMPARE(n, 16);
    QString message;
    // The check only fills in the message and returns false. Showing it is left to the caller, so
    // no modal window has to be answered here.
    QVERIFY(!dlg.isAudioParameterValid(QStringLiteral("ac3"), 48000, 2, 24000, message));
    QCOMPARE(message, QStringLiteral("Audio Bitrate is smaller than 32 kbps."));
}

void TestSettingsDialogValidation::channelsFollowTheAudioCodec_data()
{
    // The profile lists the channel rows mono, stereo, 5.1. Given a codec and a
    // channel row, the user picks either a codec or a channel row (the other
    // column empty or -1); a codec that cannot take the channels moves them to
    // the neighbouring row, with a warning only when the user picked the channels.
    QTest::addColumn<QString>("startCodec");
    QTest::addColumn<int>("startChannels");
    QTest::addColumn<QString>("pickedCodec");
    QTest::addColumn<int>("pickedChannels");
    // The expected channel row, not a channel count: 0 is mono, 1 stereo and 2 is 5.1.
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("warned");
    QTest::newRow("WMA Pro picked on mono: down to stereo, silently")
        << QString() << 0 << "wmapro_dmo" << -1 << 1 << false;
    QTest::newRow("mono picked for WMA Pro: warned, down to stereo")
        << "wmapro_dmo" << -1 << QString() << 0 << 1 << true;
    // MP2 can't take six channels, so row 2 moves back to row 1. Mono for WMA Pro moves the other
    // way, from row 0 to row 1.
    QTest::newRow("5.1 picked for MP2: warned, up to stereo") << "mp2" << -1 << QString() << 2 << 1 << true;
    QTest::newRow("5.1 picked for AC-3: kept") << "ac3" << -1 << QString() << 2 << 2 << false;
    QTest::newRow("5.1 picked for AAC: kept") << "libfaac" << -1 << QString() << 2 << 2 << false;
    QTest::newRow("5.1 picked for WMA Pro: kept") << "wmapro_dmo" << -1 << QString() << 2 << 2 << false;
    QTest::newRow("MP3 picked on 5.1: up to stereo, silently")
        << QString() << 2 << "libmp3lame" << -1 << 1 << false;
    QTest::newRow("AC-3 picked on 5.1: kept") << QString() << 2 << "ac3" << -1 << 2 << false;
    QTest::newRow("MP2 picked on mono: kept") << QString() << 0 << "mp2" << -1 << 0 << false;
}

// Sets the starting state from code, then makes one pick the way a user does. The pick decides
// both who has to give way and whether a warning is due.
void TestSettingsDialogValidation::channelsFollowTheAudioCodec()
{
    QFETCH(QString, startCodec);
    QFETCH(int, startChannels);
    QFETCH(QString, pickedCodec);
    QFETCH(int, pickedChannels);
    QFETCH(int, channels);
    QFETCH(bool, warned);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QComboBox *codecs = combo(dlg, "cmbAudioCodecs");
    // An empty codec or a row of -1 means that the value loaded by init() is kept.
    if (!startCodec.isEmpty())
        selectData(codecs, startCodec);
    if (startChannels >= 0)
        combo(dlg, "cmbChannels")->setCurrentIndex(startChannels);

    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    if (!pickedCodec.isEmpty())
        pickRow(codecs, codecs->findData(pickedCodec));
    else
        pickRow(combo(dlg, "cmbChannels"), pickedChannels);
    if (warned) {
        QTRY_COMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.texts().first(), QStringLiteral("The Channels you selected does not support the Audio Encoder."));
        QCOMPARE(answerer.titles().first(), QStringLiteral("Profile Settings"));
        QCOMPARE(answerer.defaultButtons().first(), QDialogButtonBox::Ok);
    } else {
        // Gives a warning that was only queued the chance to appear; without this the zero count
        // could be read too early.
        QCoreApplication::processEvents();
        QCOMPARE(answerer.answeredCount(), 0);
    }
    // The codec stays as chosen; only the channels move.
    QCOMPARE(codecs->currentData().toString(), pickedCodec.isEmpty() ? startCodec : pickedCodec);
    QCOMPARE(combo(dlg, "cmbChannels")->currentIndex(), channels);
}

// Mono is the sole row, so when WMA Pro refuses it there is no neighbour to move to. The combo is
// left at -1 rather than on a row the codec can't take. The list is shortened before init(), which
// reads it.
void TestSettingsDialogValidation::noRowFollowingLeavesTheChannelsUnselected()
{
    m_catalogue->mp4->channels = QStringLiteral("1$Mono");
    m_catalogue->mp4->channel = 1;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Makes sure that the row was selected to begin with, so the -1 below is the result of the
    // codec pick.
    QCOMPARE(combo(dlg, "cmbChannels")->currentIndex(), 0);
    pickRow(combo(dlg, "cmbAudioCodecs"), combo(dlg, "cmbAudioCodecs")->findData(QStringLiteral("wmapro_dmo")));
    QCOMPARE(combo(dlg, "cmbChannels")->currentIndex(), -1);
}

// The defaults are the stored profile's values, not the host's. Both host records differ from the
// profile here, and further edits are made on top, so every restored value checked below has to
// come from the profile.
void TestSettingsDialogValidation::restoreDefaultsReselectsTheStoredValues()
{
    COOutput out = makeOutput();
    setCodec(out.videoCodec, "mpeg4");
    out.width = 640;
    out.height = 360;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    CIInput in = makeInput(0);
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), &in, &out));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("640*360"));
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentText(), QStringLiteral("Full"));
    combo(dlg, "cmbOutputAspectRatio")->setEditText(QStringLiteral("2.35:1"));
    combo(dlg, "cmbChannels")->setCurrentIndex(0);
    combo(dlg, "cmbAudioBitrates")->setCurrentIndex(0);
    dlg.findChild<QCheckBox *>(QStringLiteral("chk3DEnable"))->setChecked(true);
    // Changed after init(), so the button must read the profile as it is at the moment of the
    // click and not values remembered from loading.
    m_catalogue->mp4->width = 720; // not listed: goes to the edit field
    m_catalogue->mp4->height = 480;

    clickButton(dlg, QDialogButtonBox::RestoreDefaults);
    QCOMPARE(combo(dlg, "cmbVideoCodecs")->currentData().toString(), QStringLiteral("libx264"));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("720*480"));
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->currentText(), QStringLiteral("16:9"));
    QCOMPARE(combo(dlg, "cmbChannels")->currentData().toInt(), 2);
    QCOMPARE(combo(dlg, "cmbAudioBitrates")->currentData().toInt(), 128000);
    // Row 0 is Letterbox, code 1. The host's code 0, which is the row "Full", is not restored.
    QCOMPARE(combo(dlg, "cmbZoomMode")->currentIndex(), 0);
    QVERIFY(!dlg.findChild<QCheckBox *>(QStringLiteral("chk3DEnable"))->isChecked());
}

// Each row names one edit, applied to a dialog that otherwise matches its records, so every
// compared setting is tested alone. The two unmodified rows guard against a false alarm, without
// and with 3D in force.
void TestSettingsDialogValidation::isModifiedComparesWithTheHostRecords_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("modified");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("zoom") << "zoom" << true;
    QTest::newRow("video codec") << "codec" << true;
    QTest::newRow("resolution") << "resolution" << true;
    QTest::newRow("aspect ratio") << "ratio" << true;
    QTest::newRow("audio bitrate") << "bitrate" << true;
    QTest::newRow("3D turned on, flag clear") << "3d" << true;
    QTest::newRow("3D as in force") << "3d-in-force" << false;
    QTest::newRow("3D depth differs from force") << "3d-in-force-depth" << true;
    QTest::newRow("3D switch differs from force") << "3d-in-force-switch" << true;
    QTest::newRow("other profile") << "profile" << true;
}

void TestSettingsDialogValidation::isModifiedComparesWithTheHostRecords()
{
    QFETCH(QString, change);
    QFETCH(bool, modified);
    COOutput out = makeOutput();
    CIInput in = makeInput(1);
    // These rows start from a record with 3D in force, and it must be replaced before init() gets
    // it. The values 3, 7 and 1 are the baseline: passing 8 for the 7, or false for the 1, is what
    // the depth and switch rows change.
    if (change.startsWith(QLatin1String("3d-in-force")))
        in = makeInput(1, true, 3, 7, 1);
    TestSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), &in, &out));
    // The edits are made from code without simulated input, as isModified() looks at the current
    // widget values and not at who changed them. Row 1 is zoom code 5, against code 1 in the
    // record.
    if (change == QLatin1String("zoom"))
        combo(dlg, "cmbZoomMode")->setCurrentIndex(1);
    else if (change == QLatin1String("codec"))
        selectData(combo(dlg, "cmbVideoCodecs"), QStringLiteral("mpeg4"));
    else if (change == QLatin1String("resolution"))
        combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("640*360"));
    else if (change == QLatin1String("ratio"))
        combo(dlg, "cmbOutputAspectRatio")->setCurrentIndex(1);
    else if (change == QLatin1String("bitrate"))
        selectData(combo(dlg, "cmbAudioBitrates"), 56000);
    else if (change == QLatin1String("3d"))
        dlg.findChild<QCheckBox *>(QStringLiteral("chk3DEnable"))->setChecked(true);
    else if (change == QLatin1String("3d-in-force-depth"))
        dlg.set3DOutputType(3, 8, true);
    else if (change == QLatin1String("3d-in-force-switch"))
        dlg.set3DOutputType(3, 7, false);
    else if (change == QLatin1String("profile"))
        dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"))->setCurrentItemIndex(m_catalogue->userIndex(0));
    QCOMPARE(dlg.isModified(), modified);
}

// The comparison needs both records. With the input record missing, neither a different codec nor
// a switch to another profile counts as a modification, although each would with both records
// present.
void TestSettingsDialogValidation::isModifiedIsFalseWithoutHostRecords()
{
    COOutput out = makeOutput();
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, &out));
    selectData(combo(dlg, "cmbVideoCodecs"), QStringLiteral("mpeg4"));
    dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"))->setCurrentItemIndex(m_catalogue->audioIndex());
    QVERIFY(!dlg.isModified());
}

// The target gets a copy of the selected profile with the widgets' values laid over it, but its
// own name and ID are kept. Both are set beforehand so that an overwrite would be noticed.
void TestSettingsDialogValidation::getUserSettingsCopiesTheProfileAndReadsTheWidgets()
{
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(m_catalogue->model.get(), m_catalogue->videoIndex(), nullptr, nullptr));
    QVERIFY(!dlg.getUserSettings(nullptr));
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("854*480"));
    combo(dlg, "cmbOutputAspectRatio")->setEditText(QStringLiteral("1.85"));
    selectData(combo(dlg, "cmbFrameRates"), 30);
    KvProfileItem target(nullptr);
    target.setNativeName(QStringLiteral("kept"));
    target.setProfileID(77);
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.nativeName(), QStringLiteral("kept"));
    QCOMPARE(target.profileID(), 77);
    QCOMPARE(target.format_ext, QStringLiteral("mp4"));
    // The value lists have no counterpart the user can edit, so they must arrive unchanged from
    // the profile.
    QCOMPARE(target.video_codecs, m_catalogue->mp4->video_codecs);
    QCOMPARE(target.width, 854);
    QCOMPARE(target.height, 480);
    // The typed 1.85 is reduced to 37:20 on this path as well, the same result as on Ok.
    QCOMPARE(target.DisplayRatioWidth, 37);
    QCOMPARE(target.DisplayRatioHeight, 20);
    QCOMPARE(target.frame_rate, 30);
    QCOMPARE(target.keep_ori_frame_rate, m_catalogue->mp4->keep_ori_frame_rate);
    QCOMPARE(m_catalogue->mp4->width, 1280); // the catalogue profile is untouched

    // Invalid values: false, without a notice.
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("4000*480"));
    ModalAnswerer answerer;
    QVERIFY(!dlg.getUserSettings(&target));
    QCOMPARE(answerer.answeredCount(), 0);
}

QTEST_MAIN(TestSettingsDialogValidation)
#include "tst_settingsdialogvalidation.moc"
