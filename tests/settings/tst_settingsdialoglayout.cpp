// The dialog's form as the user meets it: texts shown whole, no control over
// another, Tab in reading order, sizes, validators, help notices and
// re-translation; and the object names hosts find the widgets by.

#include "settingsfixture.h"

#include "formchecks.h"

#include "hxproductinfo.h"
#include "hxresourcemgr.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

// Builds the dialog under varying profiles, languages, zoom factors and directions, and checks
// what the user would see and reach. Widgets are found by object name, so the data tables pair
// names with expected values. The zoom factor is global and takes effect when a dialog is
// constructed, so tests set it first, and cleanup() resets it after each row. Tests about geometry
// or focus show the dialog and wait for its window, because layout and focus changes arrive
// through the event loop. FormChecks does the measuring for tab order, clipped texts and overlaps.
class TestSettingsDialogLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void hostsFindTheWidgetsByName_data();
    void hostsFindTheWidgetsByName();
    void formSettingsAreApplied();
    void fixedTextsAreSet_data();
    void fixedTextsAreSet();
    void sizesAreScaledByTheZoomFactorAndTruncated_data();
    void sizesAreScaledByTheZoomFactorAndTruncated();
    void rightToLeftMirrorsThePreviewAndTheFields();
    void textsAndFieldsGrowWithTheZoom_data();
    void textsAndFieldsGrowWithTheZoom();
    void radioButtonsFormTwoExclusiveGroups();
    void tabVisitsTheFieldsInReadingOrder_data();
    void tabVisitsTheFieldsInReadingOrder();
    void typedTextIsFilteredByTheValidators_data();
    void typedTextIsFilteredByTheValidators();
    void about3DLinkIsBuiltFromTheHostParameterAndStaysHidden();
    void retranslateFillsAnaglyphTypesWithToolTips();

    void focusShowsTheWidgetsHelpNotice_data();
    void focusShowsTheWidgetsHelpNotice();
    void focusOnSplitScreenShowsTheCheckedSplitNotice();
    void focusOnSplitScreenWithoutCheckedSplitKeepsTheNotice();
    void focusStillReachesTheWidget();
    void hoverLeavesTheNoticeAlone();
    void showingTheDialogFocusesTheProfileBox();

    void languageChangeTranslatesTextsAndRefillsLists();

    void contentKeepsThePlatformMarginsFromTheWindowEdge();
    void textsAreShownWhole_data();
    void textsAreShownWhole();
    void noControlCoversAnother_data();
    void noControlCoversAnother();
};

// Runs once, before the first test. The font is set on the application so that dialogs built later
// inherit it; pixel figures such as the width of 568 depend on it.
void TestSettingsDialogLayout::initTestCase()
{
    // The sizes below are those of texts that fit the labels' floor, as they do at 9 points
    // (Qt 6's offscreen default); longer texts widen labels and dialog.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

// Runs after each data row, also after a failed one, so a zoom factor or host parameter set by one
// row cannot reach the next.
void TestSettingsDialogLayout::cleanup()
{
    HxResourceMgr::setZoomDPI(1.0);
    HxProductInfo::instance()->clearExtendParams();
    // Retries until there are no top-level widgets or no modal one is active; one of the two is
    // enough. Other windows may therefore remain.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

void TestSettingsDialogLayout::hostsFindTheWidgetsByName_data()
{
    // Hosts and style sheets reach the dialog's widgets by these names and classes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Pairs of object name and class name. The class may be a base class of the real one, since
    // the test asks with inherits().
    const char *const widgets[][2] = {
        {"hxDialogExClient", "QFrame"},         {"frmProfileBackGround", "QFrame"},
        {"frmMiddleContent", "QFrame"},         {"frmButtonBoxBackGround", "QFrame"},
        {"label", "QLabel"},                    {"cmbProfile", "KvProfileBox"},
        {"btnProfileSaveAs", "QPushButton"},    {"btnProfileDelete", "QPushButton"},
        {"groupBox", "QGroupBox"},              {"groupBox_2", "QGroupBox"},
        {"groupBox_3", "QGroupBox"},            {"groupBox_4", "QGroupBox"},
        {"label_2", "QLabel"},                  {"cmbVideoCodecs", "QComboBox"},
        {"label_3", "QLabel"},                  {"cmbResolutions", "QComboBox"},
        {"label_4", "QLabel"},                  {"cmbFrameRates", "QComboBox"},
        {"label_5", "QLabel"},                  {"cmbVideoBitrates", "QComboBox"},
        {"label_10", "QLabel"},                 {"cmbOutputAspectRatio", "QComboBox"},
        {"label_12", "QLabel"},                 {"cmbZoomMode", "QComboBox"},
        {"label_6", "QLabel"},                  {"cmbAudioCodecs", "QComboBox"},
        {"label_7", "QLabel"},                  {"cmbSampleRates", "QComboBox"},
        {"label_8", "QLabel"},                  {"cmbChannels", "QComboBox"},
        {"label_9", "QLabel"},                  {"cmbAudioBitrates", "QComboBox"},
        {"chk3DEnable", "QCheckBox"},           {"frm3DSettings", "QFrame"},
        {"radio3DAnaglyph", "QRadioButton"},    {"cmb3DAnaglyph", "QComboBox"},
        {"radio3DSplitScreen", "QRadioButton"}, {"radio3DSideHalf", "QRadioButton"},
        {"radio3DSide", "QRadioButton"},        {"radioTopBottomHalf", "QRadioButton"},
        {"radioTopBottom", "QRadioButton"},     {"label_11", "QLabel"},
        {"slider3DDepth", "QSlider"},           {"spin3DDepth", "QSpinBox"},
        {"chk3DSwitchLR", "QCheckBox"},         {"label3DPreview", "QLabel"},
        {"labelAbout3DUrl", "QLabel"},          {"lblNotice", "QTextEdit"},
        {"buttonBox", "QDialogButtonBox"},
    };
    // The object name also serves as the row's label, so a failure names the widget directly.
    for (const auto &widget : widgets)
        QTest::newRow(widget[0]) << QString::fromLatin1(widget[0]) << QString::fromLatin1(widget[1]);
}

void TestSettingsDialogLayout::hostsFindTheWidgetsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    KvProfileSettingDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("KvProfileSettingDlg"));
    // Asks for the full list instead of the first match: two widgets with one name would be as
    // wrong as none, because a host's findChild() would pick one of them.
    const QList<QWidget *> found = dlg.findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    // inherits() follows the chain of base classes, so a subclass of QComboBox still passes as
    // "QComboBox". On failure the message gives the actual class.
    QVERIFY2(found.first()->inherits(className.toLatin1().constData()), found.first()->metaObject()->className());
}

// Looks at a dialog without init(), so what it finds comes from construction alone and from no
// profile.
void TestSettingsDialogLayout::formSettingsAreApplied()
{
    KvProfileSettingDlg dlg;
    // The form's size, widened only as far as its rows need to be shown whole.
    QCOMPARE(dlg.height(), 638);
    // The width is 568 unless the layout needs more: with a layout minimum of 590, for example,
    // 590 is expected. The height has no such allowance.
    QCOMPARE(dlg.width(), qMax(568, dlg.layout()->minimumSize().width()));
    const QStringList combos = {"cmbVideoCodecs", "cmbResolutions", "cmbOutputAspectRatio", "cmbFrameRates",
                                "cmbVideoBitrates", "cmbZoomMode", "cmbAudioCodecs", "cmbSampleRates",
                                "cmbChannels", "cmbAudioBitrates", "cmb3DAnaglyph"};
    for (const QString &name : combos) {
        auto *combo = dlg.findChild<QComboBox *>(name);
        QVERIFY2(combo, qPrintable(name));
        // These two combos take typed values; the others offer a choice from their list only.
        const bool editable = name == QLatin1String("cmbResolutions") || name == QLatin1String("cmbOutputAspectRatio");
        QCOMPARE(combo->isEditable(), editable);
        // Before init() the lists are empty, except for the ten anaglyph types, which do not
        // depend on a profile.
        QCOMPARE(combo->count(), name == QLatin1String("cmb3DAnaglyph") ? 10 : 0);
        // The zoom and anaglyph combos are left out because the shared minimum width is not
        // expected of them.
        if (name != QLatin1String("cmbZoomMode") && name != QLatin1String("cmb3DAnaglyph"))
            QCOMPARE(combo->minimumWidth(), 160);
    }
    auto *slider = dlg.findChild<QSlider *>(QStringLiteral("slider3DDepth"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 50);
    auto *spin = dlg.findChild<QSpinBox *>(QStringLiteral("spin3DDepth"));
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 50);
    auto *notice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    QVERIFY(notice->isReadOnly());
    QVERIFY(notice->toPlainText().isEmpty());
    QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"))->openExternalLinks());
    auto *buttons = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->standardButtons(),
             QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults);
    // The default button is the one Enter triggers, so Enter confirms the dialog.
    QVERIFY(buttons->button(QDialogButtonBox::Ok)->isDefault());
    // The depth controls move together.
    slider->setValue(17);
    // Slider and spin box are tested in both directions with different values, 17 and then 33, so
    // a connection that works one way only would be noticed.
    QCOMPARE(spin->value(), 17);
    spin->setValue(33);
    QCOMPARE(slider->value(), 33);
}

void TestSettingsDialogLayout::fixedTextsAreSet_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    // A local type for the table below: the widget's object name, the property to read and the
    // English text expected in it.
    struct Text { const char *widget; const char *property; const char *text; };
    const Text texts[] = {
        {"KvProfileSettingDlg", "windowTitle", "Profile Settings"},
        {"label", "text", "Profile:"},
        {"btnProfileSaveAs", "text", "Save as..."},
        {"btnProfileSaveAs", "toolTip", "Save current profile settings as user defined."},
        {"btnProfileDelete", "text", "Delete"},
        {"btnProfileDelete", "toolTip", "Delete user defined profile."},
        {"groupBox", "title", "Video Settings"},
        {"label_2", "text", "Encoder:"},
        {"label_3", "text", "Resolution:"},
        {"label_10", "text", "Aspect Ratio:"},
        {"label_4", "text", "Frame Rate:"},
        {"label_5", "text", "Video Bitrate:"},
        {"label_12", "text", "Zoom Mode:"},
        {"groupBox_2", "title", "Audio Settings"},
        {"label_6", "text", "Encoder:"},
        {"label_7", "text", "Sample Rate:"},
        {"label_8", "text", "Channels:"},
        {"label_9", "text", "Audio Bitrate:"},
        {"groupBox_3", "title", "3D Settings"},
        {"chk3DEnable", "text", "Enable 3D Settings"},
        {"radio3DAnaglyph", "text", "Anaglyph"},
        {"radio3DSplitScreen", "text", "Split Screen"},
        {"radio3DSideHalf", "text", "Side by Side(Half-Width)"},
        {"radio3DSide", "text", "Side by Side(Full)"},
        {"radioTopBottomHalf", "text", "Top and Bottom(Half-Height)"},
        {"radioTopBottom", "text", "Top and Bottom(Full)"},
        {"label_11", "text", "Depth:"},
        {"chk3DSwitchLR", "text", "Switch Left Right"},
        {"label3DPreview", "text", "3D Preview"},
        {"groupBox_4", "title", "Help"},
    };
    // The label joins widget and property, as in "btnProfileSaveAs.toolTip", because a button
    // occurs twice, with its text and with its tool tip.
    for (const Text &t : texts)
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(t.widget), QLatin1String(t.property))))
            << QString::fromLatin1(t.widget) << QString::fromLatin1(t.property) << QString::fromLatin1(t.text);
}

void TestSettingsDialogLayout::fixedTextsAreSet()
{
    QFETCH(QString, widget);
    QFETCH(QString, property);
    QFETCH(QString, text);
    KvProfileSettingDlg dlg;
    // findChild() looks below the dialog and does not return the dialog itself, so the window
    // title's row needs its own branch. The cast gives both branches the type QObject *.
    QObject *w = widget == dlg.objectName() ? static_cast<QObject *>(&dlg) : dlg.findChild<QWidget *>(widget);
    QVERIFY(w);
    // Reading through the property system lets one test cover texts, titles, tool tips and the
    // window title.
    QString shown = w->property(property.toLatin1().constData()).toString();
    // A field label carries its Alt+letter; the text shown is the fixed one.
    if (qobject_cast<QLabel *>(w) && qobject_cast<QLabel *>(w)->buddy())
        shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    // For a label with a buddy the markers are gone by now: "&Encoder:" has become "Encoder:", and
    // "&&" would have become a single "&". Other widgets are compared as they are, so a marker in
    // a button's text would fail here.
    QCOMPARE(shown, text);
}

void TestSettingsDialogLayout::sizesAreScaledByTheZoomFactorAndTruncated_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("dialogWidth");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("noticeHeight");
    QTest::newRow("1.0") << 1.0 << 568 << 96 << 80;
    QTest::newRow("1.25") << 1.25 << 710 << 120 << 100;
    // This row tells truncation from rounding: 96 * 1.3 is 124.8 and must give 124, not 125. The
    // width, 568 * 1.3 = 738.4, would come out as 738 either way.
    QTest::newRow("1.3 truncates") << 1.3 << 738 << 124 << 104;
}

void TestSettingsDialogLayout::sizesAreScaledByTheZoomFactorAndTruncated()
{
    QFETCH(double, zoom);
    QFETCH(int, dialogWidth);
    QFETCH(int, labelWidth);
    QFETCH(int, noticeHeight);
    // Has to come before the dialog is built, since the sizes are scaled during construction.
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileSettingDlg dlg;
    // At least the scaled form width; more only where the rows would be clipped otherwise.
    QVERIFY(dlg.minimumWidth() >= dialogWidth);
    // The exact rule behind the bound above: the larger of the scaled form width and the width the
    // layout needs. A dialog that is wider for another reason fails here.
    QCOMPARE(dlg.minimumWidth(), qMax(dialogWidth, dlg.layout()->minimumSize().width()));
    // label_2 to label_10 share one scaled minimum width, which lets the fields beside them start
    // in line.
    for (int i = 2; i <= 10; ++i) {
        auto *label = dlg.findChild<QLabel *>(QStringLiteral("label_%1").arg(i));
        QVERIFY(label);
        QCOMPARE(label->minimumWidth(), labelWidth);
    }
    auto *notice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    // Equal minimum and maximum heights fix the notice's height, so a long help text cannot push
    // the dialog apart.
    QCOMPARE(notice->minimumHeight(), noticeHeight);
    QCOMPARE(notice->maximumHeight(), noticeHeight);
}

// Lays the dialog out twice at one width and compares the two sets of rectangles. This catches
// widgets that keep a fixed side when the direction changes.
void TestSettingsDialogLayout::rightToLeftMirrorsThePreviewAndTheFields()
{
    // Given the same dialog in both directions, at one width,
    // then the preview, the mode controls and the fields sit at mirrored places.
    QRect left[4];
    QRect right[4];
    const char *const names[] = {"label3DPreview", "chk3DEnable", "cmbVideoCodecs", "cmbProfile"};
    // Zero means "not chosen yet". The first pass, left to right, sets the width and the second
    // reuses it, because mirroring can be computed only for equal widths.
    int width = 0;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        KvProfileSettingDlg dlg;
        dlg.setLayoutDirection(direction);
        if (width == 0)
            width = dlg.minimumWidth() + 40;
        // The width is 40 pixels above the minimum, so the layout has spare room to distribute and
        // not just its tightest arrangement is compared.
        dlg.resize(width, dlg.sizeHint().height());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Confirms that the window was really given this width; the mirror formula below relies on
        // it.
        QCOMPARE(dlg.width(), width);
        for (int i = 0; i < 4; ++i) {
            const QWidget *widget = dlg.findChild<QWidget *>(QLatin1String(names[i]));
            QVERIFY2(widget, names[i]);
            // Maps to the dialog's coordinates, since the four widgets may have different parents.
            const QRect r(widget->mapTo(&dlg, QPoint(0, 0)), widget->size());
            (direction == Qt::LeftToRight ? left : right)[i] = r;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Column x becomes width - 1 - x. At a width of 608, a widget from 20 to 119 has its
        // mirrored left edge at 607 - 119 = 488 and, being 100 wide, ends at 587, which is 607 -
        // 20.
        const QRect mirrored(width - 1 - left[i].right(), left[i].top(), left[i].width(), left[i].height());
        // One pixel either way is allowed, because a layout that splits an odd number of pixels
        // rounds to one side.
        QVERIFY2(qAbs(right[i].left() - mirrored.left()) <= 1 && qAbs(right[i].right() - mirrored.right()) <= 1,
                 qPrintable(QStringLiteral("%1: %2..%3 right to left, mirror of %4..%5")
                                .arg(QLatin1String(names[i])).arg(right[i].left()).arg(right[i].right())
                                .arg(mirrored.left()).arg(mirrored.right())));
    }
    // The preview's picture side: in the left half right to left, in the right half left to right.
    QVERIFY(left[0].center().x() > width / 2);
    // The mirror test alone would also pass for a centred preview, which is its own mirror image.
    // These two checks make sure that it really changes sides.
    QVERIFY(right[0].center().x() < width / 2);
}

void TestSettingsDialogLayout::textsAndFieldsGrowWithTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.0") << 2.0;
}

void TestSettingsDialogLayout::textsAndFieldsGrowWithTheZoom()
{
    QFETCH(double, zoom);
    const QFont application = QApplication::font();
    // pointSizeF() is -1 for a font given in pixels, and the comparison by factor below would then
    // mean nothing.
    QVERIFY(application.pointSizeF() > 0);
    // Built while the factor is still 1.0, to serve as the yardstick. Its place before
    // setZoomDPI() matters: built later, it would be scaled as well.
    KvProfileSettingDlg plain;
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileSettingDlg zoomed;
    for (const char *name : {"label_2", "cmbVideoCodecs", "chk3DEnable", "lblNotice"}) {
        const QWidget *widget = zoomed.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(widget, name);
        // The dialog's widgets carry the scaled size while the application's font stays as it was,
        // so other windows of the host keep their text size.
        QCOMPARE(widget->font().pointSizeF(), application.pointSizeF() * zoom);
    }
    // Fields are as much wider and higher as their texts.
    const auto *combo = zoomed.findChild<QComboBox *>(QStringLiteral("cmbVideoCodecs"));
    // The field's floor of 160 follows the factor: 240 at 1.5 and 320 at 2.0.
    QCOMPARE(combo->minimumWidth(), int(160 * zoom));
    const int plainHeight = plain.findChild<QComboBox *>(QStringLiteral("cmbVideoCodecs"))->sizeHint().height();
    // The field must grow by about as much as a line of text. With a font height of 14 and a
    // factor of 1.5, that is int(0.9 * 0.5 * 14) = 6 pixels; the 0.9 leaves room because font
    // heights do not scale exactly.
    QVERIFY2(combo->sizeHint().height() >= plainHeight + int(0.9 * (zoom - 1) * QFontMetrics(application).height()),
             qPrintable(QStringLiteral("%1 vs %2").arg(combo->sizeHint().height()).arg(plainHeight)));
}

void TestSettingsDialogLayout::radioButtonsFormTwoExclusiveGroups()
{
    KvProfileSettingDlg dlg;
    auto *anaglyph = dlg.findChild<QRadioButton *>(QStringLiteral("radio3DAnaglyph"));
    auto *split = dlg.findChild<QRadioButton *>(QStringLiteral("radio3DSplitScreen"));
    QVERIFY(anaglyph->group());
    QVERIFY(anaglyph->group()->exclusive());
    // With the dialog as its parent, the group is deleted together with the dialog.
    QCOMPARE(anaglyph->group()->parent(), &dlg);
    // buttons() returns the buttons in the order they were added, so this also fixes that order.
    QCOMPARE(anaglyph->group()->buttons(), (QList<QAbstractButton *>{anaglyph, split}));
    QList<QAbstractButton *> splitButtons;
    for (const char *name : {"radio3DSideHalf", "radio3DSide", "radioTopBottomHalf", "radioTopBottom"})
        splitButtons.append(dlg.findChild<QRadioButton *>(QLatin1String(name)));
    QVERIFY(splitButtons.first()->group());
    // The groups must differ: in a shared one, choosing "Side by Side" would uncheck "Split
    // Screen", the mode it belongs to.
    QVERIFY(splitButtons.first()->group() != anaglyph->group());
    QCOMPARE(splitButtons.first()->group()->buttons(), splitButtons);
    // Checks the third button and then the first. The third must give way, which shows the
    // exclusion at work and not just the membership.
    splitButtons.at(2)->setChecked(true);
    splitButtons.at(0)->setChecked(true);
    QVERIFY(!splitButtons.at(2)->isChecked());
}

// Direction and zoom both move the widgets, so the order has to hold for the mirrored form and the
// enlarged one too.
void TestSettingsDialogLayout::tabVisitsTheFieldsInReadingOrder_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<double>("zoom");
    QTest::newRow("video") << false << false << 1.0;
    QTest::newRow("3D") << true << false << 1.0;
    QTest::newRow("3D, right to left") << true << true << 1.0;
    QTest::newRow("3D, zoom 2") << true << false << 2.0;
}

void TestSettingsDialogLayout::tabVisitsTheFieldsInReadingOrder()
{
    QFETCH(bool, threeD);
    QFETCH(bool, rightToLeft);
    QFETCH(double, zoom);
    HxResourceMgr::setZoomDPI(zoom);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    // Comes before init(), so that cmbZoomMode has rows and can take part in the Tab order
    // expected below.
    dlg.setZoomSettingEnabled(true);
    if (rightToLeft)
        dlg.setLayoutDirection(Qt::RightToLeft);
    QVERIFY(dlg.init(catalogue.model.get(), threeD ? catalogue.threeDIndex() : catalogue.videoIndex(), nullptr,
                     nullptr));
    dlg.show();
    // Waits for an active window, not just an exposed one, because keyboard focus belongs to the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Focus arrives through the event loop, hence the retry. The chain is then taken from a known
    // starting point, the profile box.
    QTRY_COMPARE(FormChecks::focusedControl(), dlg.findChild<QWidget *>(QStringLiteral("cmbProfile")));
    const QList<QWidget *> chain = FormChecks::tabChain();
    // Every field the user can change is met once, top to bottom, along each line.
    QStringList met;
    // Collects object names, so the checks below can count them and a failure can be traced to a
    // name.
    for (QWidget *control : chain)
        met.append(control->objectName());
    for (const char *field : {"cmbProfile", "btnProfileSaveAs", "cmbVideoCodecs", "cmbFrameRates", "cmbResolutions",
                              "cmbOutputAspectRatio", "cmbVideoBitrates", "cmbZoomMode", "cmbAudioCodecs",
                              "cmbSampleRates", "cmbChannels", "cmbAudioBitrates", "chk3DEnable"})
        QCOMPARE(met.count(QLatin1String(field)), 1);
    // The depth controls are required only for the 3D profile; for the video profile nothing is
    // claimed about them.
    if (threeD) {
        for (const char *field : {"slider3DDepth", "spin3DDepth", "chk3DSwitchLR"})
            QCOMPARE(met.count(QLatin1String(field)), 1);
    }
    // The loops above cover the listed fields only. Comparing the chain with its set finds a
    // second visit to any other control.
    QCOMPARE(chain.size(), QSet<QWidget *>(chain.begin(), chain.end()).size());
    // Returns one text for each step that goes against the reading order, measured in the dialog's
    // coordinates. An empty list is success, and otherwise the failure message shows the steps.
    const QStringList wrong = FormChecks::stepsAgainstReadingOrder(chain, &dlg);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The expected texts follow from judging one keystroke at a time: a character that can no longer
// lead to a valid text is dropped and typing goes on. "12a34" loses the "a" and becomes "1234".
void TestSettingsDialogLayout::typedTextIsFilteredByTheValidators_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("resolution accepted") << "cmbResolutions" << "1366*768" << "1366*768";
    QTest::newRow("resolution leading zero refused") << "cmbResolutions" << "0640*480" << "640*480";
    QTest::newRow("resolution letters refused") << "cmbResolutions" << "12a34" << "1234";
    QTest::newRow("resolution x refused") << "cmbResolutions" << "64x64" << "6464";
    QTest::newRow("resolution second star refused") << "cmbResolutions" << "1280**720" << "1280*720";
    QTest::newRow("ratio accepted") << "cmbOutputAspectRatio" << "16:9" << "16:9";
    QTest::newRow("ratio decimals accepted") << "cmbOutputAspectRatio" << "2.35:1" << "2.35:1";
    QTest::newRow("ratio third decimal refused") << "cmbOutputAspectRatio" << "1.777" << "1.77";
    QTest::newRow("ratio minus refused") << "cmbOutputAspectRatio" << "-4:3" << "4:3";
    // The second colon is dropped and the "2" still goes in, behind the 3, which gives "4:32".
    QTest::newRow("ratio second colon refused") << "cmbOutputAspectRatio" << "4:3:2" << "4:32";
    // "0.0" may stay because another digit such as 5 could still make it valid. The last zero
    // would complete a ratio of nothing and is refused.
    QTest::newRow("ratio zero hundredths refused") << "cmbOutputAspectRatio" << "0.00" << "0.0";
}

void TestSettingsDialogLayout::typedTextIsFilteredByTheValidators()
{
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *box = dlg.findChild<QComboBox *>(combo);
    // The validator is in place without init(), so typing is filtered even before a profile is
    // chosen.
    QVERIFY(box->lineEdit()->validator());
    typeInto(box, typed);
    QCOMPARE(box->currentText(), shown);
}

void TestSettingsDialogLayout::about3DLinkIsBuiltFromTheHostParameterAndStaysHidden()
{
    // Set before the dialog is constructed, because the link is built from it then; cleanup()
    // clears it again.
    HxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://example.org/3d"));
    KvProfileSettingDlg dlg;
    dlg.show();
    auto *about = dlg.findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
    QCOMPARE(about->text(), QStringLiteral("<a href=\"https://example.org/3d\">Learn more about 3D format</a>"));
    // The dialog is shown, so a label left alone would not be hidden. isHidden() is true here
    // because the label itself was hidden.
    QVERIFY(about->isHidden());
}

void TestSettingsDialogLayout::retranslateFillsAnaglyphTypesWithToolTips()
{
    KvProfileSettingDlg dlg;
    auto *anaglyph = dlg.findChild<QComboBox *>(QStringLiteral("cmb3DAnaglyph"));
    const QStringList texts = {"Red/cyan anaglyph, monochrome", "Red/cyan anaglyph, half color",
                               "Red/cyan anaglyph, full color", "Red/cyan anaglyph, high quality Dubois",
                               "Green/magenta anaglyph, monochrome", "Green/magenta anaglyph, half color",
                               "Green/magenta anaglyph, full color", "Amber/blue anaglyph, monochrome",
                               "Amber/blue anaglyph, half color", "Amber/blue anaglyph, full color"};
    // Checked before the loop, which runs to the number of expected texts and would not notice
    // surplus rows.
    QCOMPARE(anaglyph->count(), texts.size());
    for (int row = 0; row < texts.size(); ++row) {
        QCOMPARE(anaglyph->itemText(row), texts.at(row));
        // The item data carries the output type's number, not the row: row 0 holds 10 and row 9
        // holds 19. Reordering the list would therefore have to move data and text together.
        QCOMPARE(anaglyph->itemData(row).toInt(), 10 + row);
        QCOMPARE(anaglyph->itemData(row, Qt::ToolTipRole).toString(), texts.at(row));
    }
    // Zoom modes are filled only when the zoom setting is enabled (never at construction).
    QCOMPARE(dlg.findChild<QComboBox *>(QStringLiteral("cmbZoomMode"))->count(), 0);
}

// Lists the widgets that have a help text of their own. Notices are compared character for
// character, spacing included, so a changed text in the dialog has to be changed here too.
void TestSettingsDialogLayout::focusShowsTheWidgetsHelpNotice_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("notice");
    // Shared by the anaglyph radio button and its combo, which explain the same thing.
    const QString anaglyph = QStringLiteral(
        "Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses "
        "are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color "
        "layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D "
        "video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.");
    // Shared by the slider and the spin box, two controls for one value.
    const QString depth = QStringLiteral(
        "Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger "
        "space sense but the lower comfort level.");
    QTest::newRow("cmbVideoCodecs") << "cmbVideoCodecs"
        << "The \"Encoder\" stands for Video Codec, convert media files to the selected format.";
    QTest::newRow("cmbResolutions") << "cmbResolutions"
        << "The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can choose a similar size "
           "for your playback device screen resolution.";
    QTest::newRow("cmbOutputAspectRatio") << "cmbOutputAspectRatio"
        << "The \"Aspect Ratio\" means width to height ratio according to the screen aspect of the playback device. "
           "The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain "
           "encoder itself, the setting may not be applied.";
    QTest::newRow("cmbFrameRates") << "cmbFrameRates"
        << "Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness "
           "when played back, and usually 25--30 frame per second can provide you with a very good viewing "
           "experience.";
    QTest::newRow("cmbVideoBitrates") << "cmbVideoBitrates"
        << "The \"Video Bitrate\" refers to either a constant number of bits used to Encode each second of video, or "
           "the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.";
    QTest::newRow("cmbZoomMode") << "cmbZoomMode"
        << "The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the original and the output is "
           "different.";
    QTest::newRow("cmbAudioCodecs") << "cmbAudioCodecs"
        << "The \"Encoder\" stands for Audio Codec, convert media files to the selected format.";
    QTest::newRow("cmbSampleRates") << "cmbSampleRates"
        << "The \"Sample Rate\" refers to the sampling Frequency of an analog to digital conversion (or analog "
           "capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a "
           "sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.";
    QTest::newRow("cmbChannels") << "cmbChannels"
        << "In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your "
           "selected audio track input has the same channels when using 5.1 channels or higher audio output.";
    QTest::newRow("cmbAudioBitrates") << "cmbAudioBitrates"
        << "The \"Audio Bitrate\" refers to either a constant number of bits used to Encode each second of audio, or "
           "the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.";
    QTest::newRow("chk3DEnable") << "chk3DEnable"
        << "Check this option to turn on 3D settings. Uncheck to turn off 3D settings.";
    QTest::newRow("radio3DAnaglyph") << "radio3DAnaglyph" << anaglyph;
    QTest::newRow("cmb3DAnaglyph") << "cmb3DAnaglyph" << anaglyph;
    QTest::newRow("radio3DSideHalf") << "radio3DSideHalf"
        << "Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for "
           "the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the "
           "right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are "
           "needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.";
    QTest::newRow("radio3DSide") << "radio3DSide"
        << "Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally "
           "to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. "
           "More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a "
           "pair of assorted glasses.";
    QTest::newRow("radioTopBottomHalf") << "radioTopBottomHalf"
        << "Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame "
           "for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the "
           "right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are "
           "needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.";
    QTest::newRow("radioTopBottom") << "radioTopBottom"
        << "Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically "
           "to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More "
           "specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of "
           "assorted glasses.";
    QTest::newRow("slider3DDepth") << "slider3DDepth" << depth;
    QTest::newRow("spin3DDepth") << "spin3DDepth" << depth;
    QTest::newRow("chk3DSwitchLR") << "chk3DSwitchLR"
        << "Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and "
           "unchecking, you can get the opposite space sense.";
    QTest::newRow("cmbProfile") << "cmbProfile" << "Select the output format from the \"Profile\" list.";
}

// Works on a dialog without init(), since the notice depends on the focused widget and not on a
// profile.
void TestSettingsDialogLayout::focusShowsTheWidgetsHelpNotice()
{
    QFETCH(QString, widget);
    QFETCH(QString, notice);
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *target = dlg.findChild<QWidget *>(widget);
    QVERIFY(target);
    auto *buttons = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // Setting focus on a widget that already has it sends no focus event, and the target may have
    // received it on showing. Moving to Cancel first makes sure that the focus really changes.
    buttons->button(QDialogButtonBox::Cancel)->setFocus(); // an unwatched widget first
    auto *lblNotice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    // Clears what showing the dialog may have left behind, so the text compared below must come
    // from the target.
    lblNotice->clear();
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(lblNotice->toPlainText(), notice);
}

void TestSettingsDialogLayout::focusOnSplitScreenShowsTheCheckedSplitNotice()
{
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Checks the kind without giving it focus. The notice can then only be the result of focusing
    // "Split Screen", which has no text of its own here.
    dlg.findChild<QRadioButton *>(QStringLiteral("radioTopBottom"))->setChecked(true);
    dlg.findChild<QRadioButton *>(QStringLiteral("radio3DSplitScreen"))->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"))
                    ->toPlainText()
                    .startsWith(QLatin1String("Top and Bottom 3D video consists")));
}

// The counterpart of the test above: with no split kind checked there is nothing to explain, and
// the previous notice has to stay instead of being emptied.
void TestSettingsDialogLayout::focusOnSplitScreenWithoutCheckedSplitKeepsTheNotice()
{
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *lblNotice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    // Puts a known text into the notice first, so that "unchanged" can be checked.
    dlg.findChild<QWidget *>(QStringLiteral("chk3DEnable"))->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(lblNotice->toPlainText().startsWith(QLatin1String("Check this option")));
    auto *split = dlg.findChild<QRadioButton *>(QStringLiteral("radio3DSplitScreen"));
    split->setFocus(Qt::TabFocusReason);
    // Waits until the focus has arrived. Without this, the next check could pass simply because
    // the focus event had not been handled yet.
    QTRY_VERIFY(split->hasFocus());
    QVERIFY(lblNotice->toPlainText().startsWith(QLatin1String("Check this option")));
}

// The help notice is driven by focus, and this test makes sure that the widget's own focus
// handling still runs beside it.
void TestSettingsDialogLayout::focusStillReachesTheWidget()
{
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *resolutions = dlg.findChild<QComboBox *>(QStringLiteral("cmbResolutions"));
    resolutions->setEditText(QStringLiteral("1280*720"));
    // Removes any selection first, so a selection found later must come from the focus change.
    resolutions->lineEdit()->deselect();
    // The reason matters: Qt selects the text of a line edit on Tab focus, but not for every other
    // reason.
    resolutions->setFocus(Qt::TabFocusReason);
    // The combo's own focus handling ran: tabbing into the edit field selects its text.
    QTRY_VERIFY(resolutions->lineEdit()->hasSelectedText());
    QCOMPARE(resolutions->lineEdit()->selectedText(), QStringLiteral("1280*720"));
}

void TestSettingsDialogLayout::hoverLeavesTheNoticeAlone()
{
    KvProfileSettingDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *lblNotice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    // A marker text that no widget's help contains, so any overwrite would be visible.
    lblNotice->setPlainText(QStringLiteral("before"));
    auto *channels = dlg.findChild<QComboBox *>(QStringLiteral("cmbChannels"));
    QTest::mouseMove(channels, channels->rect().center());
    QEvent enter(QEvent::Enter);
    // Moving the mouse may not produce an Enter event on each platform, so one is sent directly as
    // well. sendEvent() delivers at once and does not take ownership, so an event on the stack is
    // fine.
    QApplication::sendEvent(channels, &enter);
    // Nothing is expected to happen, so there is no condition to wait for. The short pause gives a
    // delayed change the chance to show itself.
    QTest::qWait(20);
    QCOMPARE(lblNotice->toPlainText(), QStringLiteral("before"));
}

// Opening the dialog should put the user at the top of the form with the matching help. The notice
// shows that the focus change went through the same path as a later one.
void TestSettingsDialogLayout::showingTheDialogFocusesTheProfileBox()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *box = dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"))->toPlainText(),
             QStringLiteral("Select the output format from the \"Profile\" list."));
}

// Changes the language while the dialog is open, then changes it back. Texts must follow, lists
// are filled anew, and a translated entry must still be read as the value it stands for.
void TestSettingsDialogLayout::languageChangeTranslatesTextsAndRefillsLists()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.audioIndex(), nullptr, nullptr));
    auto *zoom = dlg.findChild<QComboBox *>(QStringLiteral("cmbZoomMode"));
    auto *anaglyph = dlg.findChild<QComboBox *>(QStringLiteral("cmb3DAnaglyph"));
    // The starting point: with zoom enabled, an audio-only profile still has no zoom rows. They
    // appear with the switch to the video profile.
    QCOMPARE(zoom->count(), 0); // audio-only: no zoom modes

    // Switch to the video profile, pick full colour anaglyph and the 16:9 row.
    dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"))->setCurrentItemIndex(catalogue.videoIndex());
    auto *ratio = dlg.findChild<QComboBox *>(QStringLiteral("cmbOutputAspectRatio"));
    ratio->setCurrentIndex(0); // "Auto"
    // Picks rows other than the first in both lists, so the reset to row 0 after the language
    // change can be seen.
    anaglyph->setCurrentIndex(5);
    zoom->setCurrentIndex(2);

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTranslator translator;
    QVERIFY2(translator.load(QStringLiteral(SETTINGS_TEST_QM)), SETTINGS_TEST_QM);
    // Installing a translator notifies the application's windows through LanguageChange events, so
    // the title is awaited. The checks after it look at the same dialog once its title has
    // changed.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(dlg.windowTitle(), QStringLiteral("Profileinstellungen"));
    QCOMPARE(dlg.findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(), QStringLiteral("Videoeinstellungen"));
    QCOMPARE(zoom->count(), 4);
    // Refilling loses the choice: row 2 was selected, and row 0 is afterwards.
    QCOMPARE(zoom->currentIndex(), 0);
    QCOMPARE(zoom->currentText(), QStringLiteral("Briefkasten"));
    // The row chosen before is checked by text too, so a list whose first entry alone was
    // translated would fail.
    QCOMPARE(zoom->itemText(2), QStringLiteral("Schwenken"));
    QCOMPARE(anaglyph->currentIndex(), 0);
    QCOMPARE(anaglyph->currentText(), QStringLiteral("Rot/Cyan-Anaglyphe, einfarbig"));
    // Labels the dialog translated follow the language, and "Auto" is still understood.
    QCOMPARE(ratio->currentText(), QStringLiteral("Automatisch"));
    auto *frameRates = dlg.findChild<QComboBox *>(QStringLiteral("cmbFrameRates"));
    QCOMPARE(frameRates->itemText(0), QStringLiteral("Original beibehalten"));
    QCOMPARE(dlg.findChild<QComboBox *>(QStringLiteral("cmbChannels"))->itemText(1),
             QStringLiteral("2 Kanäle Stereo"));
    KvProfileItem target(nullptr);
    QVERIFY(dlg.getUserSettings(&target));
    // "Auto" is stored as 0:0. The combo now reads "Automatisch", so 0 here means that the dialog
    // does not depend on the English word.
    QCOMPARE(target.DisplayRatioWidth, 0);
    QCOMPARE(target.DisplayRatioHeight, 0);

    // A language change also reaches an audio-only profile's empty zoom list.
    dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"))->setCurrentItemIndex(catalogue.audioIndex());
    // Switching to the audio profile empties the list again, and the change back to English finds
    // it that way.
    QCOMPARE(zoom->count(), 0);
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(dlg.windowTitle(), QStringLiteral("Profile Settings"));
    // Retranslating fills the list with the four modes even though the current profile is
    // audio-only.
    QCOMPARE(zoom->count(), 4);
    QCOMPARE(zoom->currentText(), QStringLiteral("Letterbox"));
}

// Takes the margins from the style instead of fixed numbers, so the test fits whichever platform
// style is running.
void TestSettingsDialogLayout::contentKeepsThePlatformMarginsFromTheWindowEdge()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QStyle *style = dlg.style();
    const int left = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dlg);
    const int top = style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &dlg);
    const int right = style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dlg);
    const int bottom = style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &dlg);
    // A style may report zero or a negative margin, and the comparisons below would then pass
    // without proving anything.
    QVERIFY(left > 0 && top > 0 && right > 0 && bottom > 0);
    // Maps to the dialog's coordinates, since the named widgets sit in nested frames.
    const auto rectOf = [&dlg](const char *name) {
        auto *widget = dlg.findChild<QWidget *>(QLatin1String(name));
        return QRect(widget->mapTo(&dlg, QPoint(0, 0)), widget->size());
    };
    const QRect profileLabel = rectOf("label");
    const QRect buttons = rectOf("buttonBox");
    const QRect video = rectOf("groupBox");
    QVERIFY2(profileLabel.left() >= left, qPrintable(QString::number(profileLabel.left())));
    QVERIFY2(profileLabel.top() >= top, qPrintable(QString::number(profileLabel.top())));
    // right() is the last column inside the widget. With a dialog width of 600 and a margin of 11,
    // content ends at column 588; the + 1 lets 589 pass as well, one pixel of slack. The bottom
    // edge below is treated alike.
    QVERIFY2(buttons.right() < dlg.width() - right + 1, qPrintable(QString::number(buttons.right())));
    QVERIFY2(buttons.bottom() < dlg.height() - bottom + 1, qPrintable(QString::number(buttons.bottom())));
    // The group boxes line up with the profile row instead of sitting a margin further in.
    QCOMPARE(video.left(), rectOf("frmProfileBackGround").left());
}

// Varies text length and size, the two things that can clip a text. The last row adds a change
// while the dialog is open, when it has to widen itself.
void TestSettingsDialogLayout::textsAreShownWhole_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("switchAtRunTime");
    QTest::newRow("English, zoom 1") << false << 1.0 << false;
    QTest::newRow("English, zoom 2") << false << 2.0 << false;
    QTest::newRow("German, zoom 1") << true << 1.0 << false;
    QTest::newRow("German, zoom 1.5") << true << 1.5 << false;
    QTest::newRow("German, zoom 2") << true << 2.0 << false;
    QTest::newRow("German, zoom 1, language changed while open") << true << 1.0 << true;
}

void TestSettingsDialogLayout::textsAreShownWhole()
{
    QFETCH(bool, german);
    QFETCH(double, zoom);
    QFETCH(bool, switchAtRunTime);
    // Set before the dialog is built further down, as its fonts and sizes are scaled at
    // construction.
    HxResourceMgr::setZoomDPI(zoom);
    // Declared before the dialog and so outlives it; an installed translator is used through a
    // pointer and must stay alive.
    QTranslator translator;
    if (german) {
        // The translation comes from the build directory named by the environment. If the variable
        // is not set, the path starts at "/translations", loading fails and the message shows that
        // path.
        const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
        QVERIFY2(translator.load(qm), qPrintable(qm));
        // For the run-time row the translator is only loaded here; it is installed once the dialog
        // is on screen.
        if (!switchAtRunTime)
            QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (switchAtRunTime) {
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QTRY_COMPARE(dlg.windowTitle(), QStringLiteral("Profileinstellungen"));
        // Longer German texts can raise the minimum width, and the window catches up through the
        // event loop. Measuring earlier could report texts as clipped that are about to get their
        // room.
        QTRY_VERIFY(dlg.width() >= dlg.minimumWidth());
        QApplication::processEvents();
    }
    // The form's texts come through its translation.
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("label_10"))->text().remove(QLatin1Char('&')),
             german ? QStringLiteral("Seitenverhältnis:") : QStringLiteral("Aspect Ratio:"));
    // Measured while the translator is still installed; removing it would put the shorter English
    // texts back.
    const QStringList clipped = FormChecks::clippedTexts(&dlg);
    // Removal succeeds exactly when the translator was installed, so true is expected for German
    // and false for English. It comes before the verdict, so clipped texts do not leave a
    // translator behind.
    QVERIFY(QCoreApplication::removeTranslator(&translator) == german);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// Covers the forms the dialog takes: the profile decides which controls are in use, while
// language, zoom, direction and the hidden section decide where they sit.
void TestSettingsDialogLayout::noControlCoversAnother_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("german");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("threeDHidden");
    QTest::newRow("video") << "video" << false << 1.0 << false << false;
    QTest::newRow("3D") << "3D" << false << 1.0 << false << false;
    QTest::newRow("audio only") << "audio" << false << 1.0 << false << false;
    QTest::newRow("3D, German, zoom 2") << "3D" << true << 2.0 << false << false;
    QTest::newRow("3D, right to left") << "3D" << false << 1.0 << true << false;
    QTest::newRow("video, 3D section hidden") << "video" << false << 1.0 << false << true;
}

void TestSettingsDialogLayout::noControlCoversAnother()
{
    QFETCH(QString, profile);
    QFETCH(bool, german);
    QFETCH(double, zoom);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, threeDHidden);
    HxResourceMgr::setZoomDPI(zoom);
    QTranslator translator;
    if (german) {
        const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
        QVERIFY2(translator.load(qm), qPrintable(qm));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    if (rightToLeft)
        dlg.setLayoutDirection(Qt::RightToLeft);
    // Translates the row's word into a catalogue index; a word other than "3D" or "audio" selects
    // the video profile.
    const QModelIndex index = profile == QLatin1String("3D") ? catalogue.threeDIndex()
        : profile == QLatin1String("audio")                  ? catalogue.audioIndex()
                                                              : catalogue.videoIndex();
    QVERIFY(dlg.init(catalogue.model.get(), index, nullptr, nullptr));
    // Hides the section after init() and before the dialog is shown, so the first layout on screen
    // is already the shorter one.
    if (threeDHidden)
        dlg.set3DSettingsVisible(false);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Only collected here; the verdict comes at the end, after the translator has been removed.
    const QStringList overlaps = FormChecks::overlappingControls(&dlg);
    // Every control is inside the window, too.
    QStringList outside;
    for (QWidget *control : FormChecks::visibleControls(&dlg)) {
        // Both rectangles are in the dialog's coordinates, and contains() wants the whole control
        // inside. A control cut off by the window's edge is therefore listed too.
        if (!dlg.rect().contains(FormChecks::rectIn(control, &dlg)))
            outside.append(control->objectName());
    }
    if (german)
        QVERIFY(QCoreApplication::removeTranslator(&translator));
    // Guards the two checks below: empty lists mean something only if there was a real number of
    // controls to compare.
    QVERIFY(FormChecks::visibleControls(&dlg).size() > 20);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
}

// Creates main() with a QApplication. QtTest finds the tests as private slots of the class, so a
// new test needs just a slot, plus a "_data" slot if it has rows.
QTEST_MAIN(TestSettingsDialogLayout)
#include "tst_settingsdialoglayout.moc"
