// The dialog run as the host runs it: init, switching profiles, Ok, Cancel,
// Save As and Delete, and what the host reads afterwards.

#include "settingsfixture.h"

#include "hxproductinfo.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "modalanswerer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// The name must match the widget's object name exactly, because findChild() gives null for an
// unknown one and the tests use the result at once. The search goes through nested children too,
// so the layout may change as long as the names stay.
QComboBox *combo(QWidget &dlg, const char *name)
{
    return dlg.findChild<QComboBox *>(QLatin1String(name));
}

KvProfileBox *profileBox(QWidget &dlg)
{
    return dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
}

QPushButton *button(QWidget &dlg, const char *name)
{
    return dlg.findChild<QPushButton *>(QLatin1String(name));
}

// Standard buttons are made by the button box itself, so they are looked up by their role there
// and not by an object name.
QAbstractButton *boxButton(QWidget &dlg, QDialogButtonBox::StandardButton which)
{
    return dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// Kept at namespace level because the host check is a plain function pointer and cannot capture a
// test's local variable. A test that reads it has to set it to 0 first, as the value survives from
// one test to the next.
int checks = 0;
bool acceptAll(void *, KvProfileItem *)
{
    ++checks;
    return true;
}

} // namespace

// Each test builds its own catalogue and then its own dialog on the stack. That order matters:
// locals end in reverse, so the dialog goes before the model it was given, except where a test
// resets the model on purpose. A slot ending in _data supplies the rows for the slot of the same
// name. Modal dialogs are answered by a timer or a ModalAnswerer that must be set up before the
// click or exec() that opens them, since that call blocks.
class TestSettingsDialogLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void okWithoutCheckAcceptsEvenInvalidValues();
    void cancelEscapeAndClosingReject_data();
    void cancelEscapeAndClosingReject();
    void okRunsTheHostCheckOnACopy();
    void hostUsingOpenIsToldHowTheDialogEnded_data();
    void hostUsingOpenIsToldHowTheDialogEnded();
    void initialProfileKeepsItsHostValuesAfterRowsChangeElsewhere();
    void modelDestroyedFirstLeavesNothingSelected();
    void profilePickedInTheBoxIsLoaded();

    void saveAsAddsAUserProfileAndMakesItCurrentAndRecent();
    void saveAsWithATakenNameAsksAgain();
    void saveAsWithATakenNameCanBeCancelled();
    void saveAsRefusesTheStoredNameOfAProfileShownTranslated();
    void saveAsCancelledAddsNothing();
    void saveAsWithInvalidValuesAddsNothingAndDoesNotAskAgain();
    void saveAsStoresZoomZeroWithoutZoomSetting_data();
    void saveAsStoresZoomZeroWithoutZoomSetting();
    void saveAsWithoutUserGroupIsRefused();
    void saveAsWithoutAllGroupTreatsEveryNameAsFree();
    void saveAsWithIdsExhaustedIsRefused();

    void deleteSelectsTheNeighbourAndRemovesLater_data();
    void deleteSelectsTheNeighbourAndRemovesLater();
    void deleteOfTheLastUserProfileFallsBackToTheDefaults_data();
    void deleteOfTheLastUserProfileFallsBackToTheDefaults();
    void deleteAnsweredNoKeepsEverything();
    void deleteIsOfferedOnlyForUserProfiles();

    void querySavingModificationAsksOnlyWhenModified();
};

// Qt Test calls this after each test function and each data row, also when a check has failed and
// left the function early. Resetting shared state here, and not at the end of a test, therefore
// covers failed tests too.
void TestSettingsDialogLifecycle::cleanup()
{
    // The product parameters belong to one instance for the whole process. Without this, the
    // default profile set by the test for deleting the last user profile would reach the tests
    // after it.
    HxProductInfo::instance()->clearExtendParams();
    // A modal dialog still open here would block input to the next test's dialog and might receive
    // the answers meant for it.
    QVERIFY(!QApplication::activeModalWidget());
}

// With no host check installed, Ok closes the dialog whatever the widgets hold. The price is that
// the host learns about bad values only from the return value of getUserSettings(), so it has to
// look at that even after Accepted.
void TestSettingsDialogLifecycle::okWithoutCheckAcceptsEvenInvalidValues()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("1920*1282"));
    ShownDialogRecorder shown; // the dialog itself is the only one to appear
    // Queued before exec(), which does not return until the dialog ends. The timer fires inside
    // the dialog's own event loop. Passing the dialog as context drops the call if the dialog is
    // already gone.
    QTimer::singleShot(50, &dlg, [&dlg] { QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Ok), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    // The list must hold exactly one title: a second entry would mean that a warning had appeared
    // on the way out.
    QCOMPARE(shown.titles, QStringList{QStringLiteral("Profile Settings")});
    QCOMPARE(dlg.selectedItemIndex(), catalogue.videoIndex());
    KvProfileItem target(nullptr);
    QVERIFY(!dlg.getUserSettings(&target));
}

// The number only selects a branch in the test body. The table for open() uses the same numbers
// and adds 3 for the Ok button.
void TestSettingsDialogLifecycle::cancelEscapeAndClosingReject_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape key") << 1;
    QTest::newRow("window closed") << 2;
}

void TestSettingsDialogLifecycle::cancelEscapeAndClosingReject()
{
    QFETCH(int, how);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QTimer::singleShot(50, &dlg, [&dlg, how] {
        if (how == 0)
            QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
    });
    // All three ways have to end in the same result, so a host using exec() needs no special case
    // for a window closed from its title bar.
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

// Runs the same dialog twice, with the host check installed for the first run only. The counter
// goes from 0 to 1 on the first Ok and has to stay at 1 on the second, which shows both that the
// check is asked once per Ok and that passing null removes it.
void TestSettingsDialogLifecycle::okRunsTheHostCheckOnACopy()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    checks = 0;
    dlg.setCheckProfileUsableCallBack(&acceptAll, nullptr);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QTimer::singleShot(50, &dlg, [&dlg] { QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Ok), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(checks, 1);
    // Removing the check again: Ok accepts without asking.
    dlg.setCheckProfileUsableCallBack(nullptr, nullptr);
    // The first single-shot timer has already fired, so the second exec() needs its own. Without
    // it the dialog would wait for a user.
    QTimer::singleShot(50, &dlg, [&dlg] { QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Ok), Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(checks, 1);
}

void TestSettingsDialogLifecycle::hostUsingOpenIsToldHowTheDialogEnded_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel button") << 0 << int(QDialog::Rejected);
    QTest::newRow("Escape key") << 1 << int(QDialog::Rejected);
    QTest::newRow("window closed") << 2 << int(QDialog::Rejected);
    QTest::newRow("Ok button") << 3 << int(QDialog::Accepted);
}

// Covers the path where exec() is not used: open() returns at once and the end is reported through
// signals. Each way of closing must give finished() once with the right result, and exactly one of
// accepted() and rejected().
void TestSettingsDialogLifecycle::hostUsingOpenIsToldHowTheDialogEnded()
{
    QFETCH(int, how);
    QFETCH(int, result);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    // The spies are connected before open() so that no signal can be missed.
    QSignalSpy finished(&dlg, &QDialog::finished);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    // A spy that failed to connect stays at 0, which would look like a correct "not emitted"
    // below. This check rules that out.
    QVERIFY(finished.isValid() && accepted.isValid() && rejected.isValid());
    // A host that does not block in exec() learns the end only from the signals.
    dlg.open();
    // Mouse and key events are sent only once the window is really on screen, as open() merely
    // starts showing it.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (how == 0)
        QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Cancel), Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else if (how == 2)
        dlg.close();
    else
        QTest::mouseClick(boxButton(dlg, QDialogButtonBox::Ok), Qt::LeftButton);
    // Retries while running the event loop, so the test passes whether the signal comes during the
    // click or shortly after.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    // For the Escape row the expected result is Rejected, so accepted() must count 0 and
    // rejected() 1. For the Ok row it is the other way round.
    QCOMPARE(accepted.count(), result == QDialog::Accepted ? 1 : 0);
    QCOMPARE(rejected.count(), result == QDialog::Rejected ? 1 : 0);
    QCOMPARE(dlg.result(), result);
    QVERIFY(!dlg.isVisible());
}

// The host's records passed to init() belong to the initial profile, not to the row it had at that
// time. Here the profile starts at user row 2 and moves to row 1 when row 0 is removed. A dialog
// that remembered the plain row number would no longer recognise it.
void TestSettingsDialogLifecycle::initialProfileKeepsItsHostValuesAfterRowsChangeElsewhere()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    // A size given only through the host's record, so seeing 640*360 in the box tells that the
    // record was applied over the profile.
    out.width = 640;
    out.height = 360;
    CIInput in = makeInput(1);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.userIndex(2), &in, &out));
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("640*360"));

    // Given a user profile above the initial one leaves the catalogue,
    QVERIFY(catalogue.model->removeUserProfile(catalogue.userProfiles.at(0)));
    // when the user looks at another profile and comes back to the initial one,
    profileBox(dlg)->setCurrentItemIndex(catalogue.audioIndex());
    // The index has to be fetched again after the removal: three user rows have become two, and
    // the former row 2 is now row 1. The next check makes sure this is the same profile object
    // before the dialog is tested with it.
    const QModelIndex initialNow = catalogue.userIndex(1);
    QCOMPARE(catalogue.model->profileByModelIndex(initialNow), catalogue.userProfiles.at(2));
    profileBox(dlg)->setCurrentItemIndex(initialNow);
    // then it still shows the host's values and counts as unchanged.
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("640*360"));
    // Coming back reloads the widgets, and that reload must not be counted as an edit by the user.
    QVERIFY(!dlg.isModified());
}

// The dialog does not keep the model alive. Once the model is gone, getUserSettings() has to
// return false and isModified() has to report no change, both without touching the destroyed
// object.
void TestSettingsDialogLifecycle::modelDestroyedFirstLeavesNothingSelected()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    CIInput in = makeInput(1);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), &in, &out));
    KvProfileItem target(nullptr);
    // Succeeds while the model exists, so the false result further down can only come from the
    // model's end and not from bad values.
    QVERIFY(dlg.getUserSettings(&target));
    // The host owns the model and may end it before the dialog.
    catalogue.model.reset();
    QVERIFY(!dlg.getUserSettings(&target));
    QVERIFY(!dlg.isModified());
}

// Goes from the video profile to an audio profile and back. The widgets must follow each pick, and
// the host's 640*360 must return with the initial profile although the audio profile had emptied
// the resolution box in between.
void TestSettingsDialogLifecycle::profilePickedInTheBoxIsLoaded()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    out.width = 640;
    out.height = 360;
    KvProfileSettingDlg dlg;
    // Only the output record is given. The two host records are independent, and either may be
    // null.
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, &out));
    dlg.show();
    // A click in the popup arrives at the box's slot; the pick is recorded as recent.
    profileBox(dlg)->on_view_currentItemIndexChanged(catalogue.audioIndex());
    QCOMPARE(dlg.selectedItemIndex(), catalogue.audioIndex());
    QCOMPARE(combo(dlg, "cmbAudioCodecs")->currentText(), QStringLiteral("MP3"));
    // An audio profile offers no resolutions, so the box is empty and not just disabled with the
    // old entries.
    QCOMPARE(combo(dlg, "cmbResolutions")->count(), 0);
    QCOMPARE(catalogue.recentEntries().first(), qMakePair(5, 2));
    profileBox(dlg)->on_view_currentItemIndexChanged(catalogue.videoIndex());
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("640*360"));
}

// Follows one successful Save As through everything it touches: the name prompt, the new item and
// its groups, the stored zoom, the current selection, the recent list and the widgets. The source
// profile must come out unchanged.
void TestSettingsDialogLifecycle::saveAsAddsAUserProfileAndMakesItCurrentAndRecent()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    // Set before init(), so the zoom widgets are already in use when the first profile is loaded.
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("854*480"));
    combo(dlg, "cmbZoomMode")->setCurrentIndex(1); // Medium, code 5
    // Serves twice: as the old count and as the row of the new item, because new profiles are
    // appended. With three user profiles the new one is at row 3.
    const int usersBefore = catalogue.user->itemCount();

    ShownDialogRecorder shown;
    ModalAnswerer answerer;
    // Queued before the click, because Save As opens its prompt modally and the click returns only
    // when that is over.
    answerer.type(QStringLiteral("  My phone  "), QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);

    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.titles().first(), QStringLiteral("Save As..."));
    QCOMPARE(answerer.texts().first(), QStringLiteral("Please input the new profile's name:"));
    // The recorder holds the text the prompt opened with, not what was typed afterwards: the name
    // of the selected profile is offered as a start.
    QCOMPARE(shown.editTexts.value(0), QStringLiteral("MP4 Video"));
    QCOMPARE(shown.editMaxLengths.value(0), 255);

    QCOMPARE(catalogue.user->itemCount(), usersBefore + 1);
    KvProfileItem *created = catalogue.user->item(usersBefore);
    QVERIFY(created);
    QCOMPARE(created->nativeName(), QStringLiteral("  My phone  ")); // as typed
    QCOMPARE(created->profileID(), 10003);
    QCOMPARE(created->model(), catalogue.model.get());
    // The model is the QObject parent as well, so it deletes the new profile. The test must not.
    QCOMPARE(created->parent(), catalogue.model.get());
    QCOMPARE(created->width, 854);
    QCOMPARE(created->height, 480);
    QCOMPARE(created->format_ext, QStringLiteral("mp4"));
    // Values that cannot be edited here, such as the list of offered resolutions, are taken over
    // from the source profile.
    QCOMPARE(created->resolutions, catalogue.mp4->resolutions);
    // Compares pointers: the "all" group must list the very same object, not a second one with
    // equal values.
    QVERIFY(catalogue.all->findProfileByName(QStringLiteral("  My phone  ")) == created);
    // The zoom code is not a field of the item. The model keeps it under the profile id, so it has
    // to be written separately from the item's other values.
    QCOMPARE(catalogue.model->getprofileextdata(10003), 5);

    QCOMPARE(catalogue.model->profileByModelIndex(dlg.selectedItemIndex()), created);
    QCOMPARE(catalogue.recentEntries().first(), qMakePair(3, 10003));
    QVERIFY(button(dlg, "btnProfileDelete")->isEnabled());
    // The new profile is loaded without host records, with its stored zoom.
    QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("854*480"));
    QCOMPARE(dlg.getzoomSetting(), 5);
    // The edit to 854 went into the new profile only; the shipped one keeps its width of 1280.
    QCOMPARE(catalogue.mp4->width, 1280);
}

// A taken name leads to a message and then to a new prompt, as often as needed. The five answers
// alternate: "Mine 2" clashes with a user profile, "3D MP4" with a shipped one, and "Fresh" is
// accepted.
void TestSettingsDialogLifecycle::saveAsWithATakenNameAsksAgain()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    ShownDialogRecorder shown;
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("Mine 2"), QDialogButtonBox::Ok)
        .press(QDialogButtonBox::Ok)
        .type(QStringLiteral("3D MP4"), QDialogButtonBox::Ok)
        .press(QDialogButtonBox::Ok)
        .type(QStringLiteral("Fresh"), QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 5);
    const QString clash = QStringLiteral("The name you specified already exists, please input another one.");
    QCOMPARE(answerer.texts().at(1), clash);
    QCOMPARE(answerer.titles().at(1), QStringLiteral("Save As..."));
    QCOMPARE(answerer.buttons().at(1), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(answerer.defaultButtons().at(1), QDialogButtonBox::Ok);
    QCOMPARE(answerer.texts().at(3), clash);
    // Each new prompt starts again from the selected profile's name.
    QCOMPARE(shown.editTexts.value(2), QStringLiteral("MP4 Video"));
    QCOMPARE(shown.editTexts.value(4), QStringLiteral("MP4 Video"));
    QCOMPARE(catalogue.user->itemCount(), 4);
    QCOMPARE(catalogue.user->item(3)->nativeName(), QStringLiteral("Fresh"));
}

void TestSettingsDialogLifecycle::saveAsWithATakenNameCanBeCancelled()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    ModalAnswerer answerer;
    // Even the selected profile's own name counts as taken, so confirming the offered text
    // unchanged leads here. Cancel in the message ends the whole Save As, with no third dialog.
    answerer.type(QStringLiteral("MP4 Video"), QDialogButtonBox::Ok).press(QDialogButtonBox::Cancel);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 2);
    QCOMPARE(catalogue.user->itemCount(), 3);
    QCOMPARE(dlg.selectedItemIndex(), catalogue.videoIndex());
}

// A name is compared with the stored names as well as with what the user sees. While the
// translation is active the list shows "MP4-Video", so a check on shown names alone would let "MP4
// Video" through.
void TestSettingsDialogLifecycle::saveAsRefusesTheStoredNameOfAProfileShownTranslated()
{
    SettingsCatalogue catalogue;
    QTranslator translator;
    QVERIFY2(translator.load(QStringLiteral(SETTINGS_TEST_QM)), SETTINGS_TEST_QM);
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The catalogue was built before the translator was installed, so this also shows that name()
    // translates when it is called, and that the .qm file really has this entry.
    QCOMPARE(catalogue.mp4->name(), QStringLiteral("MP4-Video"));
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    dlg.show();
    // "MP4 Video" is the stored name of the profile shown as "MP4-Video": a user
    // profile of that name would show twice under the same name in English.
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("MP4 Video"), QDialogButtonBox::Ok).press(QDialogButtonBox::Cancel);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(answerer.answeredCount(), 2);
    QCOMPARE(answerer.texts().at(1),
             QStringLiteral("The name you specified already exists, please input another one."));
    QCOMPARE(catalogue.user->itemCount(), 3);
}

void TestSettingsDialogLifecycle::saveAsCancelledAddsNothing()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    ModalAnswerer answerer;
    // The typed name is free, so nothing but the Cancel button keeps the profile from being
    // created.
    answerer.type(QStringLiteral("Never"), QDialogButtonBox::Cancel);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(catalogue.user->itemCount(), 3);
    // Three shipped and three user profiles: the cache holds no leftover item from the abandoned
    // attempt.
    QCOMPARE(catalogue.model->cachedItemCount(), 6);
    QVERIFY(catalogue.recentEntries().isEmpty());
}

// The name is accepted first and the values are checked after it. When they are refused, the user
// gets one message and is back in the dialog, since a different name would not help.
void TestSettingsDialogLifecycle::saveAsWithInvalidValuesAddsNothingAndDoesNotAskAgain()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("1280*1282"));
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("Too tall"), QDialogButtonBox::Ok).press(QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QTRY_COMPARE(answerer.answeredCount(), 2);
    // Gives a repeated prompt time to show up before the count is read once more. Checking right
    // away could pass too early.
    QTest::qWait(100);
    QCOMPARE(answerer.answeredCount(), 2);
    QVERIFY(answerer.texts().at(1).startsWith(QLatin1String("Please input valid resolution.")));
    QCOMPARE(catalogue.user->itemCount(), 3);
    QCOMPARE(catalogue.model->cachedItemCount(), 6);
    // The failed attempt took no id.
    QCOMPARE(catalogue.user->nextProfileID(), 10003);
}

void TestSettingsDialogLifecycle::saveAsStoresZoomZeroWithoutZoomSetting_data()
{
    QTest::addColumn<bool>("zoomEnabled");
    QTest::addColumn<bool>("audioOnly");
    QTest::newRow("zoom setting disabled") << false << false;
    QTest::newRow("audio-only profile") << true << true;
}

// Save As writes 0 when the zoom setting is switched off, and also when it is on but the profile
// has only audio. The second row proves that enabling the setting is not enough.
void TestSettingsDialogLifecycle::saveAsStoresZoomZeroWithoutZoomSetting()
{
    QFETCH(bool, zoomEnabled);
    QFETCH(bool, audioOnly);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(zoomEnabled);
    QVERIFY(dlg.init(catalogue.model.get(), audioOnly ? catalogue.audioIndex() : catalogue.videoIndex(), nullptr,
                     nullptr));
    dlg.show();
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("Zoomless"), QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(catalogue.user->itemCount(), 4);
    // The model answers 1 for an id it has no entry for, as the delete test shows, so 0 means that
    // an entry was really written.
    QCOMPARE(catalogue.model->getprofileextdata(10003), 0);
    QCOMPARE(catalogue.user->item(3)->audio_format, audioOnly ? 1 : 0);
}

// Builds a catalogue with no user profiles and no user group. There is then nowhere to put a new
// profile, so Save As has to refuse before it asks for a name.
void TestSettingsDialogLifecycle::saveAsWithoutUserGroupIsRefused()
{
    SettingsCatalogue catalogue(0, SettingsCatalogue::WithAllGroup | SettingsCatalogue::WithRecentGroup);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(!button(dlg, "btnProfileDelete")->isEnabled());
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 1); // a notice, no name prompt
    QCOMPARE(answerer.titles().first(), QStringLiteral("Profile Settings"));
    QVERIFY(answerer.texts().first().contains(QLatin1String("User Defined")));
    // Just the three shipped profiles.
    QCOMPARE(catalogue.model->cachedItemCount(), 3);
}

// The search for taken names goes through the "all" group. Without that group "MP4 Video" is
// accepted at the first prompt, although the full catalogue refuses the same name.
void TestSettingsDialogLifecycle::saveAsWithoutAllGroupTreatsEveryNameAsFree()
{
    SettingsCatalogue catalogue(1, SettingsCatalogue::WithUserGroup | SettingsCatalogue::WithRecentGroup);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("MP4 Video"), QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(catalogue.user->itemCount(), 2);
    QCOMPARE(catalogue.user->item(1)->nativeName(), QStringLiteral("MP4 Video"));
}

void TestSettingsDialogLifecycle::saveAsWithIdsExhaustedIsRefused()
{
    SettingsCatalogue catalogue;
    // Registering the highest id leaves none above it to hand out, without having to create
    // thousands of profiles.
    catalogue.user->registerProfileID(KvProfileUserGroup::MaxProfileID);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    ModalAnswerer answerer;
    answerer.type(QStringLiteral("One too many"), QDialogButtonBox::Ok).press(QDialogButtonBox::Ok);
    QTest::mouseClick(button(dlg, "btnProfileSaveAs"), Qt::LeftButton);
    // The shortage is reported only after the name has been entered, so two dialogs are expected:
    // the prompt and then the message.
    QTRY_COMPARE(answerer.answeredCount(), 2);
    QCOMPARE(answerer.texts().at(1), QStringLiteral("No more user defined profiles can be created."));
    QCOMPARE(catalogue.user->itemCount(), 3);
    QCOMPARE(catalogue.model->cachedItemCount(), 6);
}

// After a delete the next row is selected, or the previous one if the last row was deleted. With
// Mine 1 to Mine 3, row 1 leads to Mine 3, while rows 2 and 0 both lead to Mine 2.
void TestSettingsDialogLifecycle::deleteSelectsTheNeighbourAndRemovesLater_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("next");
    QTest::newRow("second of three selects the third") << 1 << "Mine 3";
    QTest::newRow("last of three selects the second") << 2 << "Mine 2";
    QTest::newRow("first of three selects the second") << 0 << "Mine 2";
}

// Deleting works in two steps. The selection and the model's default move to the neighbour at
// once, while the profile itself is removed when control returns to the event loop. The test looks
// at both moments, so the checks before and after the waiting line must not be swapped.
void TestSettingsDialogLifecycle::deleteSelectsTheNeighbourAndRemovesLater()
{
    QFETCH(int, row);
    QFETCH(QString, next);
    SettingsCatalogue catalogue;
    KvProfileItem *doomed = catalogue.userProfiles.at(row);
    // Noted in advance, so the checks after the removal can use the id without touching the
    // removed profile.
    const int id = doomed->profileID();
    // A value other than 1, which the model returns for a missing entry. Otherwise the check at
    // the end could not tell a deleted entry from a kept one.
    catalogue.model->addprofileextdata(id, 4);
    catalogue.model->addRecentUsedProfile(catalogue.userIndex(row));
    QSignalSpy deleted(catalogue.model.get(), &KvProfileModel::userprofileDelete);
    QVERIFY(deleted.isValid());

    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.userIndex(row), nullptr, nullptr));
    dlg.show();
    QVERIFY(button(dlg, "btnProfileDelete")->isEnabled());
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Yes);
    QTest::mouseClick(button(dlg, "btnProfileDelete"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.titles().first(), QStringLiteral("Delete"));
    // Reading the profile's name after the click works because the removal is still waiting for
    // the event loop.
    QCOMPARE(answerer.texts().first(),
             QStringLiteral("Delete user defined profile \"%1\", are you sure?").arg(doomed->name()));
    QCOMPARE(answerer.buttons().first(), QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(answerer.defaultButtons().first(), QDialogButtonBox::Yes);

    KvProfileItem *shown = catalogue.model->profileByModelIndex(dlg.selectedItemIndex());
    QVERIFY(shown);
    QCOMPARE(shown->nativeName(), next);
    QCOMPARE(catalogue.model->defaultIndex(), dlg.selectedItemIndex());
    // Still in the catalogue until the event loop runs.
    QCOMPARE(catalogue.user->itemCount(), 3);
    // Runs the event loop until the delayed removal has happened.
    QTRY_COMPARE(catalogue.user->itemCount(), 2);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!catalogue.model->profileByID(id));
    QCOMPARE(catalogue.model->getprofileextdata(id), 1); // zoom entry gone
    QVERIFY(catalogue.recentEntries().isEmpty());
    // The dialog's index has to follow the shift of rows: when row 0 is deleted, Mine 2 moves from
    // row 1 to row 0 and must remain the selected one.
    QCOMPARE(catalogue.model->profileByModelIndex(dlg.selectedItemIndex())->nativeName(), next);
}

void TestSettingsDialogLifecycle::deleteOfTheLastUserProfileFallsBackToTheDefaults_data()
{
    QTest::addColumn<int>("defaultKind"); // 0 shipped default, 1 user default, 2 user default and no host profile
    QTest::addColumn<QString>("next");    // empty: nothing selected
    QTest::newRow("model default is shipped") << 0 << "MP4 Video";
    QTest::newRow("model default is the user profile: host default") << 1 << "3D MP4";
    QTest::newRow("host default missing") << 2 << "";
}

// With no neighbour left, the model's default is tried first. If that is the deleted profile
// itself, the default named in the product parameters is used, and if that does not exist either,
// nothing is selected.
void TestSettingsDialogLifecycle::deleteOfTheLastUserProfileFallsBackToTheDefaults()
{
    QFETCH(int, defaultKind);
    QFETCH(QString, next);
    SettingsCatalogue catalogue(1);
    catalogue.model->setDefaultIndex(defaultKind == 0 ? catalogue.videoIndex() : catalogue.userIndex(0));
    HxProductInfo::instance()->setExtendParam(QStringLiteral("profile_group_id"), QStringLiteral("4"));
    // Id 3 leads to "3D MP4". Id 99 is not in the catalogue, which makes this last fallback fail.
    HxProductInfo::instance()->setExtendParam(QStringLiteral("profile_item_id"),
                                              defaultKind == 2 ? QStringLiteral("99") : QStringLiteral("3"));
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.userIndex(0), nullptr, nullptr));
    dlg.show();
    // An unsaved edit, used to see whether the widgets are reloaded. When no profile takes over,
    // nothing is loaded and this text has to stay.
    combo(dlg, "cmbResolutions")->setEditText(QStringLiteral("854*480"));
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Yes);
    QTest::mouseClick(button(dlg, "btnProfileDelete"), Qt::LeftButton);
    KvProfileItem *shown = catalogue.model->profileByModelIndex(dlg.selectedItemIndex());
    if (next.isEmpty()) {
        QVERIFY(!shown);
        QVERIFY(!dlg.selectedItemIndex().isValid());
        QCOMPARE(combo(dlg, "cmbResolutions")->currentText(), QStringLiteral("854*480")); // widgets kept
    } else {
        QVERIFY(shown);
        QCOMPARE(shown->nativeName(), next);
    }
    // Holds for the empty case too: both indexes are then invalid, so the model does not keep a
    // default that points to the deleted profile.
    QCOMPARE(catalogue.model->defaultIndex(), dlg.selectedItemIndex());
    QTRY_COMPARE(catalogue.user->itemCount(), 0);
}

void TestSettingsDialogLifecycle::deleteAnsweredNoKeepsEverything()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.userIndex(1), nullptr, nullptr));
    dlg.show();
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::No);
    QTest::mouseClick(button(dlg, "btnProfileDelete"), Qt::LeftButton);
    QCOMPARE(answerer.answeredCount(), 1);
    // A removal would be delayed to the event loop, so the count is meaningful only after the loop
    // has run for a moment.
    QTest::qWait(20);
    QCOMPARE(catalogue.user->itemCount(), 3);
    QCOMPARE(dlg.selectedItemIndex(), catalogue.userIndex(1));
}

// The button follows the kind of the selected profile, not the group it was picked from, and is
// updated on each change: off, on, on, off in this sequence.
void TestSettingsDialogLifecycle::deleteIsOfferedOnlyForUserProfiles()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QVERIFY(!button(dlg, "btnProfileDelete")->isEnabled());
    profileBox(dlg)->setCurrentItemIndex(catalogue.userIndex(0));
    QVERIFY(button(dlg, "btnProfileDelete")->isEnabled());
    // A user profile reached through "All Profiles" is still a user profile.
    profileBox(dlg)->setCurrentItemIndex(catalogue.indexOf(catalogue.all, catalogue.userProfiles.at(2)));
    QVERIFY(button(dlg, "btnProfileDelete")->isEnabled());
    profileBox(dlg)->setCurrentItemIndex(catalogue.audioIndex());
    QVERIFY(!button(dlg, "btnProfileDelete")->isEnabled());
}

// Calls the question directly. An unmodified dialog returns No without showing anything, so a
// caller can treat "nothing to save" and "do not save" alike.
void TestSettingsDialogLifecycle::querySavingModificationAsksOnlyWhenModified()
{
    SettingsCatalogue catalogue;
    COOutput out = makeOutput();
    CIInput in = makeInput(1);
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), &in, &out));
    ModalAnswerer answerer;
    // Queued for the second call. The first must leave it unused, which the count of 0 confirms.
    answerer.press(QDialogButtonBox::Cancel);
    QCOMPARE(dlg.querySavingModification(), QDialogButtonBox::No);
    QCOMPARE(answerer.answeredCount(), 0);
    // Picks another entry than the one loaded, which makes the dialog count as modified.
    combo(dlg, "cmbVideoBitrates")->setCurrentIndex(0);
    QCOMPARE(dlg.querySavingModification(), QDialogButtonBox::Cancel);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.titles().first(), QStringLiteral("Profile Settings"));
    QCOMPARE(answerer.texts().first(), QStringLiteral("You have changed some settings. Do you want to save?"));
    QCOMPARE(answerer.buttons().first(), QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(answerer.defaultButtons().first(), QDialogButtonBox::Yes);
}

// Creates the application object and a main() that runs the test class. The .moc file has to be
// included below because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSettingsDialogLifecycle)
#include "tst_settingsdialoglifecycle.moc"
