// The dialog as a screen reader and the keyboard meet it: every control named
// and reachable in the accessibility tree, Tab in visual order, the focus back
// on a field the user has to mend.

#include "settingsfixture.h"

#include "kvprofilebox.h"
#include "kvprofilesettingsrules.h"
#include "modalanswerer.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeySequence>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <algorithm>

namespace {

// Checks the dialog through Qt's accessibility interfaces and through key presses. walk goes down
// the tree of accessible interfaces and collects the objects it reaches and the controls that
// announcedName finds no name for. focusIsOn and focusName translate the application's focus
// widget into the control a user would speak of, which the Tab, Alt letter and error tests compare
// with the expected field. The tests that send keys first wait for an active window, because
// without one there is no focus widget to send them to.
QComboBox *combo(QWidget &dlg, const char *name)
{
    return dlg.findChild<QComboBox *>(QLatin1String(name));
}

// These are the roles that walk demands a name for. Static text and group boxes fall under the
// default and may stay unnamed.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ScrollBar:
    case QAccessible::List:
        return true;
    default:
        return false;
    }
}

// The name a screen reader announces. A label that is the control's buddy
// names it through the "labelled by" relation; a group box title is no name.
// Qt's combo box reports its current value under Name on Unix, which names
// nothing, so there only the relation or an explicit name count.
QString announcedName(QAccessibleInterface *iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    for (const auto &relation : labels) {
        // Qt reports an enclosing group box as a label too. The role check lets only real text
        // labels through, and an empty one makes the loop try the next relation.
        if (relation.first && relation.first->role() == QAccessible::StaticText) {
            const QString text = relation.first->text(QAccessible::Name);
            if (!text.isEmpty())
                return text;
        }
    }
    const QString name = iface->text(QAccessible::Name);
    // Equal name and value mean that the combo box only repeats its current entry. One showing
    // "H.264" without a label would pass as named "H.264"; here it yields its explicit accessible
    // name, or nothing.
    if (iface->role() == QAccessible::ComboBox && name == iface->text(QAccessible::Value)) {
        auto *widget = qobject_cast<QWidget *>(iface->object());
        return widget ? widget->accessibleName() : QString();
    }
    return name;
}

struct Walk {
    // Filled for hidden and non-interactive objects too, so a lookup answers whether an object is
    // in the tree at all. The pointers are compared and not owned.
    QSet<QObject *> reached;
    // One line of description for each control without a name; an empty list is the passing
    // result.
    QStringList unnamed;
    QHash<QString, QString> names; // object name -> announced name
};

// Visits the interface and then its children. A null child ends its branch, and the depth limit of
// 40 ends the recursion should the tree ever lead back into itself.
void walk(QAccessibleInterface *iface, Walk &result, int depth = 0)
{
    if (!iface || depth > 40)
        return;
    // Not every interface has an object behind it, and those without one add nothing to the set.
    if (QObject *object = iface->object())
        result.reached.insert(object);
    // A closed combo box's list is no control of its own (Qt 5 does not mark it invisible).
    auto *widget = qobject_cast<QWidget *>(iface->object());
    // Both the accessible state and the widget must say visible. Whether the control is enabled
    // plays no part, so a disabled one needs a name as well.
    const bool shown = !iface->state().invisible && (!widget || widget->isVisible());
    if (shown && isInteractive(iface->role())) {
        const QString name = announcedName(iface);
        const QString id = iface->object() ? iface->object()->objectName() : QString();
        // A name made of blanks counts as none, since nothing would be spoken.
        if (name.trimmed().isEmpty())
            result.unnamed.append(QStringLiteral("%1 (%2, role %3)")
                                      .arg(id, QLatin1String(iface->object() ? iface->object()->metaObject()->className() : "?"))
                                      .arg(int(iface->role())));
        else if (!id.isEmpty())
            result.names.insert(id, name);
    }
    // The descent goes on below hidden and unnamed nodes, so one of them does not keep its
    // children from being recorded.
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), result, depth + 1);
}

// True also when a child holds the focus, as in an editable combo box, where the keyboard is in
// the line edit. Without any focus widget the answer is false.
bool focusIsOn(QWidget *widget)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// Climbs from the focus widget to the first ancestor with a name of its own, skipping Qt's
// internal qt_ names: from qt_spinbox_lineedit it gets to spin3DDepth. Within the button box it
// gives the button's text without the marker. With no focus, or with the focus on the dialog
// itself, the result is empty.
QString focusName(QWidget &dlg)
{
    QWidget *focus = QApplication::focusWidget();
    // Inside a composite control (an editable combo's edit field, the button box) name the control.
    for (QWidget *w = focus; w && w != &dlg; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName() == QLatin1String("buttonBox") ? focus->property("text").toString().remove(QLatin1Char('&'))
                                                                 : w->objectName();
    }
    return QString();
}

} // namespace

class TestSettingsDialogAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyControlIsNamedAndReachable_data();
    void everyControlIsNamedAndReachable();
    void labelsNameTheirControls();
    void namesWithoutALabelAreTranslated();
    void anaglyphTypeIsNamedByALabel();
    void eachFieldsHelpIsItsDescription_data();
    void eachFieldsHelpIsItsDescription();
    void splitScreenIsDescribedByTheCheckedSplit();
    void helpDescriptionsFollowTheLanguage();
    void labelsGiveTheirFieldsAnAltLetter_data();
    void labelsGiveTheirFieldsAnAltLetter();

    void tabWalksTheDialogInVisualOrder_data();
    void tabWalksTheDialogInVisualOrder();
    void shiftTabWalksBack();
    void helpTextIsNoTabStop();
    void focusReturnsToTheFieldThatFailed_data();
    void focusReturnsToTheFieldThatFailed();
};

void TestSettingsDialogAccessibility::initTestCase()
{
    // Puts Qt into the state it has with an assistive tool attached; widgets skip some
    // accessibility work while this is off.
    QAccessible::setActive(true);
}

void TestSettingsDialogAccessibility::cleanup()
{
    // Runs after each test and each data row. A modal window left open would take the input meant
    // for the next one.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSettingsDialogAccessibility::everyControlIsNamedAndReachable_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::newRow("video profile, 3D off") << false;
    QTest::newRow("3D profile") << true;
}

void TestSettingsDialogAccessibility::everyControlIsNamedAndReachable()
{
    QFETCH(bool, threeD);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    // The zoom mode combo box belongs to the controls these tests expect, so the setting is turned
    // on before init.
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), threeD ? catalogue.threeDIndex() : catalogue.videoIndex(), nullptr,
                     nullptr));
    dlg.show();
    // The walk counts only what is visible, so the window has to be on screen. It need not be
    // active, as no key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    Walk result;
    walk(QAccessible::queryAccessibleInterface(&dlg), result);
    QVERIFY2(result.unnamed.isEmpty(), qPrintable(result.unnamed.join(QLatin1String("\n"))));

    // Everything the keyboard can reach is reachable from the window in the tree too.
    QStringList unreachable;
    const QList<QWidget *> widgets = dlg.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Takes the widgets that Tab can stop at. The spin box's inner line edit is left out
        // because the spin box stands for it.
        if (!widget->isVisibleTo(&dlg) || !(widget->focusPolicy() & Qt::TabFocus)
            || widget->objectName() == QLatin1String("qt_spinbox_lineedit"))
            continue;
        if (!result.reached.contains(widget))
            unreachable.append(widget->objectName() + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className()));
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QLatin1String("\n"))));
    // Asked for by name, so the result does not depend on the filter in the loop above.
    QVERIFY(result.reached.contains(dlg.findChild<QSpinBox *>(QStringLiteral("spin3DDepth"))));
}

void TestSettingsDialogAccessibility::labelsNameTheirControls()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Each label's object name with the control it must be buddy to. The numbers do not follow the
    // layout: label_10 belongs to the aspect ratio and label_11 to the depth slider.
    const char *const pairs[][2] = {
        {"label", "cmbProfile"},          {"label_2", "cmbVideoCodecs"},   {"label_3", "cmbResolutions"},
        {"label_10", "cmbOutputAspectRatio"}, {"label_4", "cmbFrameRates"}, {"label_5", "cmbVideoBitrates"},
        {"label_12", "cmbZoomMode"},      {"label_6", "cmbAudioCodecs"},   {"label_7", "cmbSampleRates"},
        {"label_8", "cmbChannels"},       {"label_9", "cmbAudioBitrates"}, {"label_11", "slider3DDepth"},
    };
    for (const auto &pair : pairs) {
        auto *label = dlg.findChild<QLabel *>(QLatin1String(pair[0]));
        auto *control = dlg.findChild<QWidget *>(QLatin1String(pair[1]));
        QVERIFY2(label && control, pair[0]);
        // The buddy gives the control both its announced name and its Alt letter, so this one link
        // carries two features.
        QCOMPARE(label->buddy(), control);
    }
    // "Encoder:" rather than the value the combo shows ("H.264").
    QCOMPARE(announcedName(QAccessible::queryAccessibleInterface(combo(dlg, "cmbVideoCodecs"))),
             QStringLiteral("Encoder:"));
}

// The spin box and the inner line edits have no label of their own to name them. They carry
// explicit names, which must change with the language while the dialog exists.
void TestSettingsDialogAccessibility::namesWithoutALabelAreTranslated()
{
    KvProfileSettingDlg dlg;
    auto *spin = dlg.findChild<QSpinBox *>(QStringLiteral("spin3DDepth"));
    QCOMPARE(spin->accessibleName(), QStringLiteral("3D depth value"));
    QCOMPARE(combo(dlg, "cmbResolutions")->lineEdit()->accessibleName(), QStringLiteral("Resolution (width*height)"));
    QTranslator translator;
    // The translation comes from the build directory named in the environment. If the variable is
    // unset, the load fails and the message shows the path that was tried.
    const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
    QVERIFY2(translator.load(qm), qPrintable(qm));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The change of language reaches the dialog as an event, so the test has to let the event loop
    // run. The line edit is then checked without a wait, so both names must be set in the same
    // pass.
    QTRY_COMPARE(spin->accessibleName(), QStringLiteral("Wert der 3D-Tiefe"));
    QCOMPARE(combo(dlg, "cmbOutputAspectRatio")->lineEdit()->accessibleName(),
             QStringLiteral("Seitenverhältnis (Breite:Höhe)"));
    // Takes the German texts out again so the way back to English is tested too. If a check fails
    // earlier, the translator's destructor removes it.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(spin->accessibleName(), QStringLiteral("3D depth value"));
}

void TestSettingsDialogAccessibility::anaglyphTypeIsNamedByALabel()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QAccessibleInterface *anaglyph = QAccessible::queryAccessibleInterface(combo(dlg, "cmb3DAnaglyph"));
    // Through the relation, the one way to name a combo box that reaches Orca.
    QString labelledBy;
    // Looks at the relation alone, without the fallbacks of announcedName, so an explicit
    // accessible name could not make this pass. With several relations the last one counts.
    const auto labels = anaglyph->relations(QAccessible::Label);
    for (const auto &relation : labels) {
        if (relation.first)
            labelledBy = relation.first->text(QAccessible::Name);
    }
    QCOMPARE(labelledBy, QStringLiteral("Anaglyph type"));
    QCOMPARE(announcedName(anaglyph), QStringLiteral("Anaglyph type"));
}

// Each row holds the beginning of the help text, long enough to tell neighbours apart:
// "Side-by-Side(Half-Width)" against "Side-by-Side 3D". The anaglyph button and its type list
// share a text, as do the depth slider and its spin box.
void TestSettingsDialogAccessibility::eachFieldsHelpIsItsDescription_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::newRow("profile") << "cmbProfile" << "Select the output format";
    QTest::newRow("video encoder") << "cmbVideoCodecs" << "The \"Encoder\" stands for Video Codec";
    QTest::newRow("resolution") << "cmbResolutions" << "The \"Resolution\" means";
    QTest::newRow("aspect ratio") << "cmbOutputAspectRatio" << "The \"Aspect Ratio\" means";
    QTest::newRow("frame rate") << "cmbFrameRates" << "Set how many frames";
    QTest::newRow("video bitrate") << "cmbVideoBitrates" << "The \"Video Bitrate\"";
    QTest::newRow("zoom mode") << "cmbZoomMode" << "The \"Zoom Mode\"";
    QTest::newRow("audio encoder") << "cmbAudioCodecs" << "The \"Encoder\" stands for Audio Codec";
    QTest::newRow("sample rate") << "cmbSampleRates" << "The \"Sample Rate\"";
    // The prefix has to match the dialog's own wording letter for letter, spelling included, so
    // both must be changed together.
    QTest::newRow("channels") << "cmbChannels" << "In this setting, you can select the number of channals";
    QTest::newRow("audio bitrate") << "cmbAudioBitrates" << "The \"Audio Bitrate\"";
    QTest::newRow("3D switch") << "chk3DEnable" << "Check this option to turn on 3D";
    QTest::newRow("anaglyph") << "radio3DAnaglyph" << "Anaglyph images are used";
    QTest::newRow("anaglyph type") << "cmb3DAnaglyph" << "Anaglyph images are used";
    QTest::newRow("side by side half") << "radio3DSideHalf" << "Side-by-Side(Half-Width) 3D video";
    QTest::newRow("side by side") << "radio3DSide" << "Side-by-Side 3D video";
    QTest::newRow("top and bottom half") << "radioTopBottomHalf" << "Top and Bottom(Half-Height) 3D video";
    QTest::newRow("top and bottom") << "radioTopBottom" << "Top and Bottom 3D video";
    QTest::newRow("depth slider") << "slider3DDepth" << "Adjust 3D Depth";
    QTest::newRow("depth value") << "spin3DDepth" << "Adjust 3D Depth";
    QTest::newRow("switch left right") << "chk3DSwitchLR" << "Change the viewed frame";
}

void TestSettingsDialogAccessibility::eachFieldsHelpIsItsDescription()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    // The anaglyph profile has 3D on, so the anaglyph and depth controls are enabled and can take
    // the focus below.
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *widget = dlg.findChild<QWidget *>(field);
    QVERIFY(widget);
    // Read before the focus moves, and for disabled fields too, because a description must not
    // depend on the field being in use.
    const QString description = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    QVERIFY2(description.startsWith(start), qPrintable(description));
    // The same text the help pane shows when the field gets the focus (the
    // split buttons are off for this anaglyph profile).
    if (widget->isEnabled()) {
        widget->setFocus(Qt::TabFocusReason);
        // The pane is compared with the description itself, so the full text has to agree and not
        // just the beginning given in the row.
        QTRY_COMPARE(dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"))->toPlainText(), description);
    }
    // In an editable combo the keyboard is in the line edit, which says it too.
    if (auto *editable = qobject_cast<QComboBox *>(widget); editable && editable->lineEdit())
        QCOMPARE(QAccessible::queryAccessibleInterface(editable->lineEdit())->text(QAccessible::Description), description);
}

// The split screen button has no fixed help text. Its description follows whichever split button
// is checked, also while the profile's mode is anaglyph.
void TestSettingsDialogAccessibility::splitScreenIsDescribedByTheCheckedSplit()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    auto *split = dlg.findChild<QRadioButton *>(QStringLiteral("radio3DSplitScreen"));
    // Queries the interface afresh on each call, so it sees the text as it stands after the latest
    // change.
    auto describe = [split] { return QAccessible::queryAccessibleInterface(split)->text(QAccessible::Description); };
    dlg.findChild<QRadioButton *>(QStringLiteral("radioTopBottom"))->setChecked(true);
    QVERIFY2(describe().startsWith(QLatin1String("Top and Bottom 3D video")), qPrintable(describe()));
    dlg.findChild<QRadioButton *>(QStringLiteral("radio3DSideHalf"))->setChecked(true);
    QVERIFY2(describe().startsWith(QLatin1String("Side-by-Side(Half-Width)")), qPrintable(describe()));
}

void TestSettingsDialogAccessibility::helpDescriptionsFollowTheLanguage()
{
    KvProfileSettingDlg dlg;
    auto *slider = dlg.findChild<QSlider *>(QStringLiteral("slider3DDepth"));
    QVERIFY(slider->accessibleDescription().startsWith(QLatin1String("Adjust 3D Depth")));
    QTranslator translator;
    const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
    QVERIFY2(translator.load(qm), qPrintable(qm));
    // Takes the expected text straight from the translation file, so no German is repeated here.
    // Context and source text must match the dialog's exactly; otherwise the result is empty and
    // the next check stops the test.
    const QString german = translator.translate("KvProfileSettingDlg",
                                                "Adjust 3D Depth to achieve the perfect visual effect and comfort level. "
                                                "The more 3D Depth, the stronger space sense but the lower comfort level.");
    QVERIFY(!german.isEmpty());
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(slider->accessibleDescription(), german);
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_VERIFY(slider->accessibleDescription().startsWith(QLatin1String("Adjust 3D Depth")));
}

void TestSettingsDialogAccessibility::labelsGiveTheirFieldsAnAltLetter_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void TestSettingsDialogAccessibility::labelsGiveTheirFieldsAnAltLetter()
{
    QFETCH(bool, german);
    QTranslator translator;
    // The translator goes in before the dialog is built, so the labels are German from the start.
    // It is declared before the dialog and therefore outlives it.
    if (german) {
        const QString qm = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations/kvprofile_de.qm");
        QVERIFY2(translator.load(qm), qPrintable(qm));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The key presses below go to the focus widget, so there has to be one before the first of
    // them.
    QTRY_VERIFY(focusIsOn(dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"))));

    // Every letter names one control: the labels' own, and those of the buttons.
    QHash<QChar, QString> letters;
    QStringList clashes;
    const auto buttons = dlg.findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        // A text without a marker gives an empty key sequence. Otherwise the text form is like
        // "Alt+P", whose last character is the letter.
        if (button->isVisible() && !mnemonic.isEmpty())
            letters.insert(mnemonic.toString().back().toUpper(), button->objectName());
    }
    const char *const labels[] = {"label", "label_2", "label_3", "label_4", "label_5", "label_6",
                                  "label_7", "label_8", "label_9", "label_10", "label_11", "label_12"};
    for (const char *name : labels) {
        auto *label = dlg.findChild<QLabel *>(QLatin1String(name));
        const QKeySequence mnemonic = QKeySequence::mnemonic(label->text());
        // Each of the twelve labels needs a letter in both languages, so a translation that drops
        // the marker fails here.
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(label->text()));
        const QChar letter = mnemonic.toString().back().toUpper();
        // Compares the label with the buttons and with the labels before it. Clashes are gathered
        // and reported together after the loop.
        if (letters.contains(letter))
            clashes << QStringLiteral("%1 %2 %3").arg(letter).arg(letters.value(letter), QLatin1String(name));
        letters.insert(letter, QLatin1String(name));
        // The screen reader still hears the label's words, without the marker.
        QVERIFY2(!QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).contains(QLatin1Char('&')),
                 qPrintable(label->text()));

        // Alt+letter takes the keyboard to the label's field.
        QWidget *field = label->buddy();
        QVERIFY(field);
        // The keyboard cannot enter a disabled field. Its label has still been checked for a
        // letter and for clashes.
        if (!field->isEnabled())
            continue;
        // Sent to whichever field the previous letter led to, as a user would move on from there.
        // The key is passed as a Latin-1 character, so the letters have to lie in that set.
        QTest::keyClick(QApplication::focusWidget(), letter.toLower().toLatin1(), Qt::AltModifier);
        QVERIFY2(focusIsOn(field), qPrintable(QStringLiteral("%1 -> %2").arg(label->text(),
                                                                        focusName(dlg))));
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1String(", "))));
    if (german)
        QVERIFY(QCoreApplication::removeTranslator(&translator));
}

void TestSettingsDialogAccessibility::tabWalksTheDialogInVisualOrder_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QStringList>("order");
    const QStringList head{"cmbProfile", "btnProfileSaveAs", "cmbVideoCodecs", "cmbFrameRates", "cmbResolutions",
                           "cmbOutputAspectRatio", "cmbVideoBitrates", "cmbZoomMode", "cmbAudioCodecs",
                           "cmbSampleRates", "cmbChannels", "cmbAudioBitrates", "chk3DEnable"};
    const QStringList tail{"buttons"}; // the button box's buttons, left to right as the platform orders them
    // With 3D off its controls are disabled and skipped.
    QTest::newRow("3D off") << false << head + tail;
    // Only the checked button of a group is a Tab stop, so radio3DSplitScreen does not appear. The
    // split buttons are disabled in anaglyph mode.
    QTest::newRow("3D anaglyph")
        << true
        << head + QStringList{"radio3DAnaglyph", "cmb3DAnaglyph", "slider3DDepth", "spin3DDepth", "chk3DSwitchLR"}
               + tail;
}

void TestSettingsDialogAccessibility::tabWalksTheDialogInVisualOrder()
{
    QFETCH(bool, threeD);
    QFETCH(QStringList, order);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), threeD ? catalogue.threeDIndex() : catalogue.videoIndex(), nullptr,
                     nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *box = dlg.findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
    QTRY_VERIFY(focusIsOn(box));
    QList<QAbstractButton *> buttons = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons();
    // Sorted by position on screen, because the button box's own list need not follow the order
    // the user sees.
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton *a, QAbstractButton *b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    QStringList buttonNames;
    for (QAbstractButton *button : buttons)
        buttonNames.append(button->text().remove(QLatin1Char('&')));
    // Drops the "buttons" entry and puts the sorted texts in its place, so the list now has one
    // entry for each expected stop.
    order.removeLast();
    order += buttonNames;
    QStringList seen{focusName(dlg)};
    // Presses Tab once per entry, so the last press has to wrap round. With 3D off and two buttons
    // that is 13 + 2 = 15 presses and 16 names seen, the first and last being cmbProfile.
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.append(focusName(dlg));
    }
    // Once round and back at the start.
    QCOMPARE(seen, order + QStringList{order.first()});
}

void TestSettingsDialogAccessibility::shiftTabWalksBack()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    combo(dlg, "cmbAudioCodecs")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focusIsOn(combo(dlg, "cmbAudioCodecs")));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // Key_Backtab is the key Qt delivers for Shift+Tab. From the audio encoder, three steps
        // back cross into the video fields in the reverse of the Tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        seen.append(focusName(dlg));
    }
    QCOMPARE(seen, (QStringList{"cmbZoomMode", "cmbVideoBitrates", "cmbOutputAspectRatio"}));
}

void TestSettingsDialogAccessibility::helpTextIsNoTabStop()
{
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *notice = dlg.findChild<QTextEdit *>(QStringLiteral("lblNotice"));
    // Tests the Tab flag alone, so the pane may still take the focus by mouse to let its text be
    // selected.
    QVERIFY(!(notice->focusPolicy() & Qt::TabFocus));
    // This check box is the last Tab stop before the buttons, so a help pane that did accept Tab
    // would get the focus next.
    dlg.findChild<QCheckBox *>(QStringLiteral("chk3DSwitchLR"))->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(dlg.findChild<QCheckBox *>(QStringLiteral("chk3DSwitchLR"))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!notice->hasFocus());
    QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(), QStringLiteral("buttonBox"));
    // The notice still shows the help of the control left last.
    QVERIFY(notice->toPlainText().startsWith(QLatin1String("Change the viewed frame")));
}

// Each row gives one field a value the dialog must refuse. The first two type a text and choose
// 128000 as audio bitrate; the last types nothing and relies on the bitrate 640000.
void TestSettingsDialogAccessibility::focusReturnsToTheFieldThatFailed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bitrate");
    QTest::newRow("resolution") << "cmbResolutions" << "1922*1080" << 128000;
    QTest::newRow("aspect ratio") << "cmbOutputAspectRatio" << "0.5:0" << 128000;
    QTest::newRow("audio bitrate") << "cmbAudioBitrates" << "" << 640000;
}

// Calls any profile usable without looking at its arguments, so a refusal in the test comes from
// the dialog's own checks of the fields.
bool acceptAll(void *, KvProfileItem *)
{
    return true;
}

void TestSettingsDialogAccessibility::focusReturnsToTheFieldThatFailed()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, bitrate);
    SettingsCatalogue catalogue;
    KvProfileSettingDlg dlg;
    dlg.setCheckProfileUsableCallBack(&acceptAll, nullptr);
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *target = dlg.findChild<QComboBox *>(field);
    if (!text.isEmpty())
        target->setEditText(text);
    auto *bitrates = combo(dlg, "cmbAudioBitrates");
    bitrates->setCurrentIndex(bitrates->findData(bitrate));
    // findData gives -1 for a bitrate that is not in the list, which would leave the box without a
    // selection and test something else.
    QVERIFY(bitrates->currentIndex() >= 0);

    // Has to be ready before Return is sent: a modal message with its own event loop keeps
    // keyClick from returning until someone answers it.
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);
    // Return on the default button, as a keyboard user ends the dialog.
    auto *ok = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    // Moves the focus away from the field in question, so finding it there afterwards is the work
    // of the dialog.
    ok->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Return);
    // Exactly one message is expected for the refused value, and the dialog has to stay open after
    // it.
    QTRY_COMPARE(answerer.answeredCount(), 1);
    QVERIFY(dlg.isVisible());
    // The dialog's focus child is what gets the focus back when it is active again.
    QTRY_VERIFY2(dlg.focusWidget() && (dlg.focusWidget() == target || target->isAncestorOf(dlg.focusWidget())),
                 qPrintable(dlg.focusWidget() ? dlg.focusWidget()->objectName() : QStringLiteral("none")));
}

QTEST_MAIN(TestSettingsDialogAccessibility)
#include "tst_settingsdialogaccessibility.moc"
