// The 3D controls: coding in both directions, enabling and the preview picture.

#include "settingsfixture.h"

#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks that the dialog's 3D controls and the stored 3D output type turn into each other without
// loss, and that the preview label shows the picture that belongs to the chosen type. A type
// enters through init, from a stored profile or an input record, through set3DOutputType, or by
// clicks; it comes back through getUserSettings or get3DOutputType. For the preview, initTestCase
// writes fourteen solid-colour pictures into m_dir, setPreviews hands their paths to a dialog, and
// the colour at the centre of the label tells which one was drawn. Each test builds its own
// dialog, so the directory is the state they share.
template<typename T = QWidget>
T *child(QWidget &dlg, const char *name)
{
    // findChild matches both the object name and the type and gives null when either differs.
    // Callers use the result at once, so the names here have to stay in step with those in the
    // dialog.
    return dlg.findChild<T *>(QLatin1String(name));
}

// The order is significant: index i goes with file p<i>.png and previewColour(i). Output types 1
// to 4 sit at 0 to 3 and types 10 to 19 at 4 to 13, so type 12 belongs to index 6,
// image3D_ANAGLYPH_RC_COLOR.
const char *const PreviewProperties[] = {
    "image3D_SBS_LR",           "image3D_SBS_LR_HALF",       "image3D_SBS_TB",
    "image3D_SBS_TB_HALF",      "image3D_ANAGLYPH_RC_GRAY",  "image3D_ANAGLYPH_RC_HALF",
    "image3D_ANAGLYPH_RC_COLOR", "image3D_ANAGLYPH_RC_DUBOIS", "image3D_ANAGLYPH_GM_GRAY",
    "image3D_ANAGLYPH_GM_HALF", "image3D_ANAGLYPH_GM_COLOR", "image3D_ANAGLYPH_YB_GRAY",
    "image3D_ANAGLYPH_YB_HALF", "image3D_ANAGLYPH_YB_COLOR",
};

// A distinct grey level per picture, so the shown picture can be told apart.
QColor previewColour(int picture)
{
    // All three channels change with the index and stay within 0 to 255 for the indexes in use:
    // picture 0 is (10, 200, 0) and picture 13 is (205, 70, 221). From index 16 on, blue would
    // leave the range.
    return QColor(10 + picture * 15, 200 - picture * 10, picture * 17);
}

QColor shownColour(QWidget &dlg)
{
    auto *label = child<QLabel>(dlg, "label3DPreview");
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    // An empty label gives an invalid colour, which equals no previewColour, so a comparison fails
    // cleanly instead of reading a pixel of a null image.
    if (pixmap.isNull())
        return QColor();
    // The pictures are filled with one colour, so a single pixel is enough, and the centre keeps
    // clear of the edges whatever the scaled size is.
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

} // namespace

class TestSettingsDialog3D : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void storedAnaglyphProfileSetsTheControlsAndReadsBack();
    void storedProfileWithoutThreeDShowsReadyDefaults();
    // QTest calls a slot ending in _data first and then runs the slot of the same name without the
    // suffix once per row, so the two names must match.
    void inputRecordDecidesForTheInitialProfile_data();
    void inputRecordDecidesForTheInitialProfile();
    void outputTypesMapToTheControlsAndBack_data();
    void outputTypesMapToTheControlsAndBack();
    void typeWithoutControlsKeepsTheModeAndSetsTheDepth();
    void controlsAreEnabledByTheEnableBoxAndTheMode();
    void audioOnlyProfileDisablesTheThreeDModeControls();
    void userTogglesTheControlsAndSettingsFollow();

    void propertiesArePlainAccessors();
    void firstPreviewIsDrawnOnceTheEventLoopRuns();
    void previewShowsThePictureOfTheChosenType_data();
    void previewShowsThePictureOfTheChosenType();
    void previewFollowsTheModeEvenWithThreeDOff();
    void emptyPicturePathLeavesThePreviewEmpty();
    void previewKeepsThePicturesAspectRatio_data();
    void previewKeepsThePicturesAspectRatio();

private:
    void setPreviews(KvProfileSettingDlg &dlg) const;
    // Lives as long as the test object and removes its files at the end. The dialogs receive paths
    // into it, not images, so the files must still be there when a preview is loaded.
    QTemporaryDir m_dir;
};

void TestSettingsDialog3D::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The count has to equal the number of entries in PreviewProperties, as setPreviews runs over
    // both with the same index.
    for (int i = 0; i < 14; ++i) {
        // 64 by 48 has the same 4:3 shape as the 160 by 120 preview label, so these pictures fill
        // it. PNG is lossless, which lets the tests compare colours exactly.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(previewColour(i));
        QVERIFY(image.save(m_dir.filePath(QStringLiteral("p%1.png").arg(i))));
    }
}

void TestSettingsDialog3D::setPreviews(KvProfileSettingDlg &dlg) const
{
    // setProperty returns false for a name that is not a declared property, so a misspelt entry is
    // caught here. A failing QVERIFY leaves this helper, not the test that called it.
    for (int i = 0; i < 14; ++i)
        QVERIFY(dlg.setProperty(PreviewProperties[i], m_dir.filePath(QStringLiteral("p%1.png").arg(i))));
}

void TestSettingsDialog3D::storedAnaglyphProfileSetsTheControlsAndReadsBack()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    // With a null input record the stored profile decides what the controls show.
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    QVERIFY(child<QCheckBox>(dlg, "chk3DEnable")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "radio3DAnaglyph")->isChecked());
    QCOMPARE(child<QComboBox>(dlg, "cmb3DAnaglyph")->currentText(), QStringLiteral("Red/cyan anaglyph, full color"));
    QCOMPARE(child<QSpinBox>(dlg, "spin3DDepth")->value(), 30);
    QVERIFY(child<QCheckBox>(dlg, "chk3DSwitchLR")->isChecked());
    KvProfileItem target(nullptr);
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.a3d_output, 12);
    QCOMPARE(target.a3d_depth, 30);
    QVERIFY(target.a3d_switch_LR);
}

// Output type 0 means 3D off. The stored depth 30 and the switch are then not shown; the controls
// get defaults that are ready for the moment the user turns 3D on.
void TestSettingsDialog3D::storedProfileWithoutThreeDShowsReadyDefaults()
{
    SettingsCatalogue catalogue;
    catalogue.mp4->a3d_output = 0;
    catalogue.mp4->a3d_depth = 30;
    catalogue.mp4->a3d_switch_LR = true;
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QVERIFY(!child<QCheckBox>(dlg, "chk3DEnable")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "radio3DSplitScreen")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "radio3DSideHalf")->isChecked());
    // The item data of the combo box is the output type itself, so the check does not depend on
    // the row or the translated text.
    QCOMPARE(child<QComboBox>(dlg, "cmb3DAnaglyph")->currentData().toInt(), 12);
    QCOMPARE(child<QSpinBox>(dlg, "spin3DDepth")->value(), 5);
    QVERIFY(!child<QCheckBox>(dlg, "chk3DSwitchLR")->isChecked());
    KvProfileItem target(nullptr);
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.a3d_output, 0);
    // The spin box shows 5, yet 0 is read back, because with the enable box off the depth and the
    // switch are reported as zero and false.
    QCOMPARE(target.a3d_depth, 0);
    QVERIFY(!target.a3d_switch_LR);
}

void TestSettingsDialog3D::inputRecordDecidesForTheInitialProfile_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("switchLR");
    QTest::addColumn<int>("readType");
    QTest::addColumn<int>("readDepth");
    QTest::addColumn<bool>("readSwitch");
    QTest::newRow("flag clear turns 3D off") << false << 2 << 9 << 1 << 0 << 0 << false;
    QTest::newRow("flag set, type 0") << true << 0 << 9 << 1 << 0 << 0 << false;
    // The switch is an int in the input record; the value 2 must come out as true.
    QTest::newRow("flag set, top and bottom") << true << 3 << 7 << 2 << 3 << 7 << true;
    QTest::newRow("flag set, amber/blue") << true << 19 << 44 << 0 << 19 << 44 << false;
}

void TestSettingsDialog3D::inputRecordDecidesForTheInitialProfile()
{
    QFETCH(bool, flag);
    QFETCH(int, type);
    QFETCH(int, depth);
    QFETCH(int, switchLR);
    QFETCH(int, readType);
    QFETCH(int, readDepth);
    QFETCH(bool, readSwitch);
    SettingsCatalogue catalogue;
    catalogue.mp4->a3d_output = 2; // stored values play no part
    catalogue.mp4->a3d_depth = 11;
    CIInput in = makeInput(1, flag, type, depth, switchLR);
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), &in, nullptr));
    // No row expects a depth of -1, so a match shows that get3DOutputType has written the value.
    int d = -1;
    bool s = false;
    QCOMPARE(dlg.get3DOutputType(d, s, false), readType);
    QCOMPARE(d, readDepth);
    QCOMPARE(s, readSwitch);
}

// Only the group a type belongs to is moved. Split types leave the anaglyph combo box at 12, and
// anaglyph types leave the split choice at half width side by side.
void TestSettingsDialog3D::outputTypesMapToTheControlsAndBack_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("split");
    QTest::addColumn<int>("anaglyph");
    QTest::newRow("1 side by side full") << 1 << "radio3DSplitScreen" << "radio3DSide" << 12;
    QTest::newRow("2 side by side half") << 2 << "radio3DSplitScreen" << "radio3DSideHalf" << 12;
    QTest::newRow("3 top and bottom full") << 3 << "radio3DSplitScreen" << "radioTopBottom" << 12;
    QTest::newRow("4 top and bottom half") << 4 << "radio3DSplitScreen" << "radioTopBottomHalf" << 12;
    for (int t = 10; t <= 19; ++t)
        QTest::newRow(qPrintable(QStringLiteral("%1 anaglyph").arg(t))) << t << "radio3DAnaglyph" << "radio3DSideHalf" << t;
}

void TestSettingsDialog3D::outputTypesMapToTheControlsAndBack()
{
    QFETCH(int, type);
    QFETCH(QString, mode);
    QFETCH(QString, split);
    QFETCH(int, anaglyph);
    TestSettingDlg dlg;
    // Depth 21 differs from the default 5, and the parity of the type makes the rows alternate the
    // switch: type 3 passes false, type 4 passes true.
    dlg.set3DOutputType(type, 21, type % 2 == 0);
    QVERIFY(child<QCheckBox>(dlg, "chk3DEnable")->isChecked());
    QVERIFY(dlg.findChild<QRadioButton *>(mode)->isChecked());
    // Holds for anaglyph types as well, so the mode buttons and the split buttons must be separate
    // exclusive groups; in one group, checking the mode would clear the split.
    QVERIFY(dlg.findChild<QRadioButton *>(split)->isChecked());
    QCOMPARE(child<QComboBox>(dlg, "cmb3DAnaglyph")->currentData().toInt(), anaglyph);
    int depth = 0;
    bool switchLR = false;
    QCOMPARE(dlg.get3DOutputType(depth, switchLR, false), type);
    QCOMPARE(depth, 21);
    QCOMPARE(switchLR, type % 2 == 0);
}

void TestSettingsDialog3D::typeWithoutControlsKeepsTheModeAndSetsTheDepth()
{
    TestSettingDlg dlg;
    dlg.set3DOutputType(3, 10, true);
    // Type 7 has no control to stand for it. The mode set by type 3 stays, while depth 20 and the
    // cleared switch are taken over, so 3 is read back and not 7.
    dlg.set3DOutputType(7, 20, false);
    QVERIFY(child<QCheckBox>(dlg, "chk3DEnable")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "radioTopBottom")->isChecked());
    int depth = 0;
    bool switchLR = true;
    QCOMPARE(dlg.get3DOutputType(depth, switchLR, false), 3);
    QCOMPARE(depth, 20);
    QVERIFY(!switchLR);
    // Turned off, the enable box wins unless it is ignored.
    child<QCheckBox>(dlg, "chk3DEnable")->setChecked(false);
    QCOMPARE(dlg.get3DOutputType(depth, switchLR, false), 0);
    QCOMPARE(depth, 0);
    // A true last argument ignores the enable box. The type 3 and depth 20 are still in the
    // controls, so turning 3D off does not lose the user's choice.
    QCOMPARE(dlg.get3DOutputType(depth, switchLR, true), 3);
    QCOMPARE(depth, 20);
}

void TestSettingsDialog3D::controlsAreEnabledByTheEnableBoxAndTheMode()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    // These follow the enable box alone. The split buttons and the anaglyph combo box also depend
    // on the mode and are checked one by one.
    const QStringList gated = {"radio3DAnaglyph", "radio3DSplitScreen", "slider3DDepth", "spin3DDepth",
                               "chk3DSwitchLR"};
    for (const QString &name : gated)
        QVERIFY2(!dlg.findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!child(dlg, "radioTopBottom")->isEnabled());
    QVERIFY(!child(dlg, "cmb3DAnaglyph")->isEnabled());
    QVERIFY(child(dlg, "label_11")->isEnabled());
    QVERIFY(child(dlg, "label3DPreview")->isEnabled());

    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *enable = child<QCheckBox>(dlg, "chk3DEnable");
    // Clicks near the left edge, on the indicator. A check box reacts only over its indicator and
    // text, so the centre of a widely stretched one could miss.
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, enable->height() / 2));
    QVERIFY(enable->isChecked());
    for (const QString &name : gated)
        QVERIFY2(dlg.findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    QVERIFY(child(dlg, "radioTopBottom")->isEnabled()); // split screen is the mode
    QVERIFY(!child(dlg, "cmb3DAnaglyph")->isEnabled());

    QTest::mouseClick(child(dlg, "radio3DAnaglyph"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QVERIFY(child<QRadioButton>(dlg, "radio3DAnaglyph")->isChecked());
    // Changing the mode swaps the enabled part: the anaglyph types come on and the split buttons
    // go off.
    QVERIFY(child(dlg, "cmb3DAnaglyph")->isEnabled());
    QVERIFY(!child(dlg, "radioTopBottom")->isEnabled());
}

void TestSettingsDialog3D::audioOnlyProfileDisablesTheThreeDModeControls()
{
    SettingsCatalogue catalogue;
    catalogue.mp3->a3d_output = 12;
    catalogue.mp3->a3d_depth = 9;
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.audioIndex(), nullptr, nullptr));
    for (const char *name : {"chk3DEnable", "radio3DAnaglyph", "cmb3DAnaglyph", "radio3DSplitScreen",
                             "radio3DSideHalf", "radio3DSide", "radioTopBottomHalf", "radioTopBottom"})
        QVERIFY2(!child(dlg, name)->isEnabled(), name);
    // Nothing of the 3D controls is read back for an audio-only profile.
    KvProfileItem target(nullptr);
    QVERIFY(dlg.getUserSettings(&target));
    // The target started as a new item, so the type 12 and depth 9 stored in the mp3 profile have
    // been carried over into it.
    QCOMPARE(target.a3d_output, 12);
    QCOMPARE(target.a3d_depth, 9);
}

void TestSettingsDialog3D::userTogglesTheControlsAndSettingsFollow()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *enable = child<QCheckBox>(dlg, "chk3DEnable");
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, enable->height() / 2));
    // Works only after the enable box is on, as a disabled button ignores clicks. Split screen is
    // already the mode, so this one click is enough for type 4.
    QTest::mouseClick(child(dlg, "radioTopBottomHalf"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    child<QSpinBox>(dlg, "spin3DDepth")->setValue(42);
    QTest::mouseClick(child(dlg, "chk3DSwitchLR"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    KvProfileItem target(nullptr);
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.a3d_output, 4);
    QCOMPARE(target.a3d_depth, 42);
    QVERIFY(target.a3d_switch_LR);

    QTest::mouseClick(child(dlg, "radio3DAnaglyph"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    // The rows start at type 10, so row 7 is type 17.
    pickRow(child<QComboBox>(dlg, "cmb3DAnaglyph"), 7);
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.a3d_output, 17);

    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, enable->height() / 2));
    // The same target is reused, so the call must overwrite the earlier 17, 42 and true with the
    // values for 3D off.
    QVERIFY(dlg.getUserSettings(&target));
    QCOMPARE(target.a3d_output, 0);
    QCOMPARE(target.a3d_depth, 0);
    QVERIFY(!target.a3d_switch_LR);
}

void TestSettingsDialog3D::propertiesArePlainAccessors()
{
    KvProfileSettingDlg dlg;
    for (const char *name : PreviewProperties) {
        QVERIFY(dlg.property(name).toString().isEmpty());
        // The path need not exist, since the setter just keeps the text. The true result also
        // proves that the name is a declared property and not one added on the fly.
        QVERIFY(dlg.setProperty(name, QStringLiteral("/x/%1.png").arg(QLatin1String(name))));
        QCOMPARE(dlg.property(name).toString(), QStringLiteral("/x/%1.png").arg(QLatin1String(name)));
    }
    QCOMPARE(dlg.image3D_SBS_TB_HALF(), QStringLiteral("/x/image3D_SBS_TB_HALF.png"));
    dlg.setImage3D_ANAGLYPH_YB_COLOR(QStringLiteral("y"));
    QCOMPARE(dlg.image3D_ANAGLYPH_YB_COLOR(), QStringLiteral("y"));
}

void TestSettingsDialog3D::firstPreviewIsDrawnOnceTheEventLoopRuns()
{
    KvProfileSettingDlg dlg; // no profile: no mode checked, the half-width picture
    setPreviews(dlg);
    // Setting the paths draws nothing by itself; the first picture waits for the event loop, which
    // QTRY_COMPARE runs below.
    QVERIFY(child<QLabel>(dlg, "label3DPreview")->pixmap(Qt::ReturnByValue).isNull());
    QTRY_COMPARE(shownColour(dlg), previewColour(1));
    QCOMPARE(child<QLabel>(dlg, "label3DPreview")->pixmap(Qt::ReturnByValue).size(),
             child<QLabel>(dlg, "label3DPreview")->size());
}

void TestSettingsDialog3D::previewShowsThePictureOfTheChosenType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("picture");
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("4") << 4 << 3;
    // Types 10 to 19 follow the four split pictures, so type 10 is picture 4 and type 19 is
    // picture 13.
    for (int t = 10; t <= 19; ++t)
        QTest::newRow(qPrintable(QString::number(t))) << t << t - 6;
}

void TestSettingsDialog3D::previewShowsThePictureOfTheChosenType()
{
    QFETCH(int, type);
    QFETCH(int, picture);
    TestSettingDlg dlg;
    setPreviews(dlg);
    dlg.set3DOutputType(type, 5, false);
    // No event loop runs in between, so set3DOutputType has to redraw the label before it returns.
    QCOMPARE(shownColour(dlg), previewColour(picture));
}

void TestSettingsDialog3D::previewFollowsTheModeEvenWithThreeDOff()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    setPreviews(dlg);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    QCOMPARE(shownColour(dlg), previewColour(1)); // off: split screen, half width
    // setChecked works on a disabled button too, so the mode can change while the enable box is
    // off, and the preview follows at once.
    child<QRadioButton>(dlg, "radioTopBottom")->setChecked(true);
    QCOMPARE(shownColour(dlg), previewColour(2));
}

// An empty path (type 3) and a path without a file (type 1) both leave the label without a
// picture. Type 12 afterwards shows picture 6 again, so an empty preview does not stick.
void TestSettingsDialog3D::emptyPicturePathLeavesThePreviewEmpty()
{
    TestSettingDlg dlg;
    setPreviews(dlg);
    dlg.setImage3D_SBS_TB(QString());
    dlg.setImage3D_SBS_LR(m_dir.filePath(QStringLiteral("missing.png")));
    dlg.set3DOutputType(3, 5, false);
    QVERIFY(child<QLabel>(dlg, "label3DPreview")->pixmap(Qt::ReturnByValue).isNull());
    dlg.set3DOutputType(1, 5, false);
    QVERIFY(child<QLabel>(dlg, "label3DPreview")->pixmap(Qt::ReturnByValue).isNull());
    dlg.set3DOutputType(12, 5, false);
    QCOMPARE(shownColour(dlg), previewColour(6));
}

void TestSettingsDialog3D::previewKeepsThePicturesAspectRatio_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The smaller of the two scale factors counts: 160/64 is 2.5 and 120/36 about 3.3, so 64 by 36
    // becomes 160 by 90. The tall picture is bound by its height: 120/60 is 2, giving 60 by 120.
    QTest::newRow("16:9 in the 4:3 area") << QSize(64, 36) << QSize(160, 90);
    QTest::newRow("4:3 fills it") << QSize(64, 48) << QSize(160, 120);
    QTest::newRow("tall picture") << QSize(30, 60) << QSize(60, 120);
}

void TestSettingsDialog3D::previewKeepsThePicturesAspectRatio()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = m_dir.filePath(QStringLiteral("shape.png"));
    QVERIFY(image.save(path));
    TestSettingDlg dlg;
    dlg.setImage3D_SBS_TB(path);
    dlg.set3DOutputType(3, 5, false);
    auto *label = child<QLabel>(dlg, "label3DPreview");
    // The expected sizes in the rows are worked out for this area, so a change of the label's size
    // shows up here first.
    QCOMPARE(label->size(), QSize(160, 120));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), shown);
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSettingsDialog3D)
#include "tst_settingsdialog3d.moc"
