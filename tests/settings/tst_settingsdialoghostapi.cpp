// The calls a host reaches for beside the classic ones: the settings read back under the
// chosen profile's name, a dialog without its 3D section, the usability check as a
// function object, named zoom modes and one setter for the preview pictures.

#include "settingsfixture.h"

#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofiletypes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMetaProperty>
#include <QPushButton>
#include <QLayout>
#include <QTest>

using KvProfileTypes::Output3D;
using KvProfileTypes::ZoomMode;

namespace {

// findChild searches the whole tree below the dialog, and both the name and the type must match. A
// miss ends in qFatal, which aborts the test program, so callers use the result without a null
// check.
template <typename T>
T *child(QWidget &dlg, const char *name)
{
    T *widget = dlg.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Sends a mouse click through the real button, so a test takes the user's path through the
// dialog's Ok handling, the usability check included.
void clickOk(QWidget &dlg)
{
    QTest::mouseClick(child<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Counts the calls of refuseAll. It sits at file scope because a plain function pointer cannot
// capture a local; oneCheckAtATime resets it before use.
int calls = 0;
// Has the signature the classic callback setter takes. Returning false means "not usable", so if
// this check runs on Ok, the dialog has to stay open.
bool refuseAll(void *, KvProfileItem *)
{
    ++calls;
    return false;
}

// Where the sections sit in the shown dialog.
struct Sections
{
    // The three rectangles are in the coordinates of frmMiddleContent. A null QRect, for which
    // isValid() is false, stands for a hidden section.
    QRect audio;
    QRect threeD;
    QRect help;
    int dialogHeight = 0;
};

Sections sectionsOf(QWidget &dlg)
{
    // Showing or hiding a section leaves the new layout pending until the event loop runs.
    // Activating it here applies it at once, so the rectangles below are not stale.
    dlg.layout()->activate();
    QWidget *middle = child<QWidget>(dlg, "frmMiddleContent");
    const auto place = [&](const char *name) {
        QWidget *w = child<QWidget>(dlg, name);
        // isHidden() reports the section's own hidden state, whether or not the dialog is on
        // screen. Mapping to one common ancestor makes the positions comparable.
        return w->isHidden() ? QRect() : QRect(w->mapTo(middle, QPoint(0, 0)), w->size());
    };
    // Fills Sections by position, so this order must follow the order of its members.
    return {place("groupBox_2"), place("groupBox_3"), place("groupBox_4"), dlg.height()};
}

} // namespace

// Drives the dialog through its public calls and compares what a host gets back with the catalogue
// or with a second, untouched dialog. QtTest runs a slot once for each row of its "_data" partner,
// and the tests build their own dialog, so no dialog state passes from one row to the next.
class TestSettingsDialogHostApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userSettingsCarryTheChosenProfilesName_data();
    void userSettingsCarryTheChosenProfilesName();
    void threeDSectionHidesWithoutLeavingAGap_data();
    void threeDSectionHidesWithoutLeavingAGap();
    void hiddenThreeDSectionKeepsTheProfilesThreeDValues();
    void functionCheckRunsOnOkWithTheEditedCopy_data();
    void functionCheckRunsOnOkWithTheEditedCopy();
    void oneCheckAtATime();
    void zoomModeNamesTheChosenRow_data();
    void zoomModeNamesTheChosenRow();
    void previewImageSetsThePropertyOfItsOutput_data();
    void previewImageSetsThePropertyOfItsOutput();
    void previewImageRefusesOutputsWithoutAPictureOfTheirOwn_data();
    void previewImageRefusesOutputsWithoutAPictureOfTheirOwn();
};

void TestSettingsDialogHostApi::userSettingsCarryTheChosenProfilesName_data()
{
    QTest::addColumn<int>("which");    // 0: shipped video profile, 1: second user profile
    QTest::addColumn<QString>("before"); // the name the host's object had
    QTest::addColumn<bool>("takesName");
    QTest::newRow("shipped profile, fresh target") << 0 << QString() << true;
    QTest::newRow("user profile, fresh target") << 1 << QString() << true;
    QTest::newRow("target the host named keeps its name") << 1 << QStringLiteral("earlier run") << false;
}

void TestSettingsDialogHostApi::userSettingsCarryTheChosenProfilesName()
{
    QFETCH(int, which);
    QFETCH(QString, before);
    QFETCH(bool, takesName);
    // Declared before the dialog and therefore destroyed after it; init() is handed a raw pointer
    // to the model that the catalogue holds.
    SettingsCatalogue catalogue;
    KvProfileItem *chosen = which == 0 ? catalogue.mp4 : catalogue.userProfiles.at(1);
    const QModelIndex index = which == 0 ? catalogue.videoIndex() : catalogue.userIndex(1);
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), index, nullptr, nullptr));

    KvProfileItem settings(nullptr);
    settings.setNativeName(before);
    QVERIFY(dlg.getUserSettings(&settings));
    // Guards the comparison below: with an empty profile name, a fresh target would match even if
    // nothing had been copied.
    QVERIFY(!chosen->nativeName().isEmpty());
    if (takesName) {
        QCOMPARE(settings.nativeName(), chosen->nativeName());
        QCOMPARE(settings.name(), chosen->name());
    } else {
        QCOMPARE(settings.nativeName(), before);
    }
    // Still a profile of the host's: no id, no catalogue.
    QCOMPARE(settings.profileID(), -1);
    // The width is compared in both branches, so a target that keeps its own name must still
    // receive the values.
    QCOMPARE(settings.width, chosen->width);
}

void TestSettingsDialogHostApi::threeDSectionHidesWithoutLeavingAGap_data()
{
    QTest::addColumn<bool>("beforeShow");
    QTest::newRow("hidden before the dialog is shown") << true;
    QTest::newRow("hidden while it is shown") << false;
}

// Measures an untouched reference dialog first, then checks a second one against it after hiding
// the 3D section and again after showing it.
void TestSettingsDialogHostApi::threeDSectionHidesWithoutLeavingAGap()
{
    QFETCH(bool, beforeShow);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg reference;
    QVERIFY(reference.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    const Sections full = sectionsOf(reference);
    QVERIFY(reference.is3DSettingsVisible());
    QVERIFY(full.threeD.isValid());
    // QRect::bottom() is the last row inside the rectangle, so this is the gap plus one: audio
    // ending at row 199 and 3D starting at 206 give 7 for 6 free rows. The later comparison uses
    // the same formula, so the extra one cancels out.
    const int spacing = full.threeD.top() - full.audio.bottom();

    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    if (beforeShow)
        dlg.set3DSettingsVisible(false);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!beforeShow) {
        // Proves that both dialogs start out equally high; otherwise the reference figures would
        // not apply to this one.
        QCOMPARE(sectionsOf(dlg).dialogHeight, full.dialogHeight);
        dlg.set3DSettingsVisible(false);
    }
    const Sections without = sectionsOf(dlg);
    QVERIFY(!dlg.is3DSettingsVisible());
    QVERIFY(!without.threeD.isValid());
    // The help moves up to where the 3D section began; nothing else grows into the space.
    QCOMPARE(without.help.top() - without.audio.bottom(), spacing);
    QCOMPARE(without.audio, full.audio);
    QCOMPARE(without.help.size(), full.help.size());
    // The dialog loses the section and one gap. With 3D starting at 250 and help at 400, for
    // example, a height of 638 becomes 638 - (400 - 250) = 488.
    QCOMPARE(without.dialogHeight, full.dialogHeight - (full.help.top() - full.threeD.top()));

    // And back: the dialog grows again and the section takes its place.
    dlg.set3DSettingsVisible(true);
    const Sections back = sectionsOf(dlg);
    QVERIFY(dlg.is3DSettingsVisible());
    QCOMPARE(back.dialogHeight, full.dialogHeight);
    QCOMPARE(back.threeD, full.threeD);
    QCOMPARE(back.help, full.help);
}

// Hides the section before init(), so the profile is loaded while its 3D controls are out of
// sight. The values must come back as stored, not reset to "off".
void TestSettingsDialogHostApi::hiddenThreeDSectionKeepsTheProfilesThreeDValues()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.set3DSettingsVisible(false);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    KvProfileItem settings(nullptr);
    QVERIFY(dlg.getUserSettings(&settings));
    QCOMPARE(settings.output3D(), catalogue.threeD->output3D());
    QCOMPARE(settings.a3d_depth, catalogue.threeD->a3d_depth);
    QCOMPARE(settings.a3d_switch_LR, catalogue.threeD->a3d_switch_LR);
}

void TestSettingsDialogHostApi::functionCheckRunsOnOkWithTheEditedCopy_data()
{
    QTest::addColumn<bool>("verdict");
    QTest::newRow("usable: the dialog closes") << true;
    QTest::newRow("not usable: the dialog stays") << false;
}

void TestSettingsDialogHostApi::functionCheckRunsOnOkWithTheEditedCopy()
{
    QFETCH(bool, verdict);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    int seen = 0;
    QString seenResolution;
    int seenID = 0;
    // The lambda writes to locals by reference and copies what it needs out of the profile,
    // instead of keeping a reference to it after the call.
    dlg.setProfileUsableCheck([&](const KvProfileItem &profile) {
        ++seen;
        seenResolution = QStringLiteral("%1*%2").arg(profile.width).arg(profile.height);
        seenID = profile.profileID();
        return verdict;
    });
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    child<QComboBox>(dlg, "cmbResolutions")->setEditText(QStringLiteral("640*480"));
    clickOk(dlg);
    QCOMPARE(seen, 1);
    QCOMPARE(seenResolution, QStringLiteral("640*480")); // the edited values, not the stored ones
    QCOMPARE(seenID, -1);                                 // a copy, not the catalogue's profile
    // The stored profile keeps its 1280 although 640 was typed and, in the first row, accepted.
    QCOMPARE(catalogue.mp4->width, 1280);
    QCOMPARE(dlg.isVisible(), !verdict);
    // Rejected is also the result of a dialog that has not finished. In the refused row it means
    // that accept() did not go through, not that the dialog was cancelled.
    QCOMPARE(dlg.result(), verdict ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

// Runs three steps on one dialog, with counters that carry on from step to step. An unchanged
// count therefore proves that the replaced check stayed silent.
void TestSettingsDialogHostApi::oneCheckAtATime()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    int functionCalls = 0;
    calls = 0;

    // The function replaces the callback.
    dlg.setCheckProfileUsableCallBack(&refuseAll, nullptr);
    // Returns true while the callback set just before would refuse, so the dialog closing also
    // shows which of the two was asked.
    dlg.setProfileUsableCheck([&](const KvProfileItem &) { ++functionCalls; return true; });
    dlg.show();
    clickOk(dlg);
    QCOMPARE(calls, 0);
    QCOMPARE(functionCalls, 1);
    QVERIFY(!dlg.isVisible());

    // The callback replaces the function.
    dlg.setCheckProfileUsableCallBack(&refuseAll, nullptr);
    // Accepting hid the dialog without destroying it, so it can be shown and clicked again.
    dlg.show();
    clickOk(dlg);
    QCOMPARE(calls, 1);
    QCOMPARE(functionCalls, 1);
    QVERIFY(dlg.isVisible());

    // An empty function removes every check: Ok closes even with a size the rules refuse.
    dlg.setProfileUsableCheck(nullptr);
    child<QComboBox>(dlg, "cmbResolutions")->setEditText(QStringLiteral("1920*1282"));
    clickOk(dlg);
    // Both counts are still 1 from the earlier steps: neither check ran for this click.
    QCOMPARE(calls, 1);
    QCOMPARE(functionCalls, 1);
    QVERIFY(!dlg.isVisible());
}

void TestSettingsDialogHostApi::zoomModeNamesTheChosenRow_data()
{
    QTest::addColumn<bool>("zoomEnabled");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<ZoomMode>("mode");
    QTest::newRow("Letterbox") << true << 0 << true << ZoomMode::Letterbox;
    QTest::newRow("Medium") << true << 1 << true << ZoomMode::Medium;
    QTest::newRow("Pan & Scan") << true << 2 << true << ZoomMode::PanAndScan;
    QTest::newRow("Full") << true << 3 << true << ZoomMode::Full;
    // Without a choice the mode is Full as well, so the value alone cannot tell this row from a
    // chosen row 3. The flag makes the difference.
    QTest::newRow("no row selected") << true << -1 << false << ZoomMode::Full;
    QTest::newRow("zoom setting disabled") << false << 0 << false << ZoomMode::Full;
}

void TestSettingsDialogHostApi::zoomModeNamesTheChosenRow()
{
    QFETCH(bool, zoomEnabled);
    QFETCH(int, row);
    QFETCH(bool, chosen);
    QFETCH(ZoomMode, mode);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    // Set before init(), which loads the profile into the lists; the zoom rows have to exist
    // before one can be selected.
    dlg.setZoomSettingEnabled(zoomEnabled);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    if (zoomEnabled)
        child<QComboBox>(dlg, "cmbZoomMode")->setCurrentIndex(row);
    // Starts as the opposite of the expected flag, so the test fails if zoomMode() does not write
    // to it.
    bool ok = !chosen;
    QCOMPARE(dlg.zoomMode(&ok), mode);
    QCOMPARE(ok, chosen);
    // Also covers the call without a flag, and ties the enum's number to what the classic getter
    // returns, even with no row selected.
    QCOMPARE(static_cast<int>(dlg.zoomMode()), dlg.getzoomSetting());
}

void TestSettingsDialogHostApi::previewImageSetsThePropertyOfItsOutput_data()
{
    QTest::addColumn<Output3D>("type");
    QTest::addColumn<QString>("property");
    QTest::newRow("side by side") << Output3D::SideBySideFull << QStringLiteral("image3D_SBS_LR");
    QTest::newRow("side by side, half") << Output3D::SideBySideHalf << QStringLiteral("image3D_SBS_LR_HALF");
    QTest::newRow("top and bottom") << Output3D::TopBottomFull << QStringLiteral("image3D_SBS_TB");
    QTest::newRow("top and bottom, half") << Output3D::TopBottomHalf << QStringLiteral("image3D_SBS_TB_HALF");
    QTest::newRow("red/cyan gray") << Output3D::AnaglyphRedCyanMonochrome << QStringLiteral("image3D_ANAGLYPH_RC_GRAY");
    QTest::newRow("red/cyan half") << Output3D::AnaglyphRedCyanHalfColor << QStringLiteral("image3D_ANAGLYPH_RC_HALF");
    QTest::newRow("red/cyan colour") << Output3D::AnaglyphRedCyanFullColor << QStringLiteral("image3D_ANAGLYPH_RC_COLOR");
    QTest::newRow("red/cyan Dubois") << Output3D::AnaglyphRedCyanDubois << QStringLiteral("image3D_ANAGLYPH_RC_DUBOIS");
    QTest::newRow("green/magenta gray") << Output3D::AnaglyphGreenMagentaMonochrome << QStringLiteral("image3D_ANAGLYPH_GM_GRAY");
    QTest::newRow("green/magenta half") << Output3D::AnaglyphGreenMagentaHalfColor << QStringLiteral("image3D_ANAGLYPH_GM_HALF");
    QTest::newRow("green/magenta colour") << Output3D::AnaglyphGreenMagentaFullColor << QStringLiteral("image3D_ANAGLYPH_GM_COLOR");
    QTest::newRow("amber/blue gray") << Output3D::AnaglyphAmberBlueMonochrome << QStringLiteral("image3D_ANAGLYPH_YB_GRAY");
    QTest::newRow("amber/blue half") << Output3D::AnaglyphAmberBlueHalfColor << QStringLiteral("image3D_ANAGLYPH_YB_HALF");
    QTest::newRow("amber/blue colour") << Output3D::AnaglyphAmberBlueFullColor << QStringLiteral("image3D_ANAGLYPH_YB_COLOR");
}

void TestSettingsDialogHostApi::previewImageSetsThePropertyOfItsOutput()
{
    QFETCH(Output3D, type);
    QFETCH(QString, property);
    KvProfileSettingDlg dlg;
    // The path contains the property's name, so a picture stored under another output would show
    // up as a wrong text. No such file has to exist.
    const QString path = QStringLiteral("/previews/%1.png").arg(property);
    QVERIFY(dlg.setPreviewImage(type, path));
    QCOMPARE(dlg.property(property.toLatin1().constData()).toString(), path);
    QCOMPARE(dlg.previewImage(type), path);
    // Only that one: every other property stays empty.
    int set = 0;
    const QMetaObject *meta = dlg.metaObject();
    // propertyOffset() skips inherited properties. metaObject() is virtual, so with a subclass of
    // the dialog the loop would start behind the image properties and count none.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (QByteArray(p.name()).startsWith("image3D_") && !p.read(&dlg).toString().isEmpty())
            ++set;
    }
    QCOMPARE(set, 1);
    // The classic setter and the new getter agree too.
    QVERIFY(dlg.setProperty(property.toLatin1().constData(), QStringLiteral("other.png")));
    QCOMPARE(dlg.previewImage(type), QStringLiteral("other.png"));
}

void TestSettingsDialogHostApi::previewImageRefusesOutputsWithoutAPictureOfTheirOwn_data()
{
    QTest::addColumn<int>("value");
    // The values are plain numbers because some of them have no enumerator. The anaglyph types run
    // from 10 to 19, so 20 is the first value above them.
    QTest::newRow("off") << 0;
    QTest::newRow("between the kinds") << 7;
    QTest::newRow("above the anaglyphs") << 20;
    QTest::newRow("negative") << -1;
}

void TestSettingsDialogHostApi::previewImageRefusesOutputsWithoutAPictureOfTheirOwn()
{
    QFETCH(int, value);
    KvProfileSettingDlg dlg;
    QVERIFY(!dlg.setPreviewImage(static_cast<Output3D>(value), QStringLiteral("x.png")));
    QVERIFY(dlg.previewImage(static_cast<Output3D>(value)).isEmpty());
    // A refused value must not end up in the slot of another output either.
    QVERIFY(dlg.image3D_SBS_LR_HALF().isEmpty());
}

// Creates main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSettingsDialogHostApi)
#include "tst_settingsdialoghostapi.moc"
