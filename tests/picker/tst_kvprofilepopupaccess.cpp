// The popup as a keyboard and screen-reader user meets it: every control
// named and reachable in the accessibility tree, typing searches, Down and
// Return pick from the results, texts over empty panes, German names.
#include "pickerfixture.h"

#include "hxautoscrolllistview.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileview.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QHelpEvent>
#include <QToolTip>
#include <QAccessibleTableInterface>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <QTranslator>

namespace {

// Roles a user acts on; each such control needs a name.
bool isInteractiveRole(QAccessible::Role role)
{
    // The cases share one result. Roles left to the default need a name only if the control is
    // focusable, which walk() checks separately.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ScrollBar:
    case QAccessible::Grip:
        return true;
    default:
        return false;
    }
}

// Widgets a user can operate: they take focus, or are clicked or dragged. (A
// list's scroll bar belongs to the list, which is the control the tree offers.)
bool isInteractiveWidget(const QWidget *widget)
{
    // The focus policy alone would miss two kinds: buttons that are set to take no focus but can
    // be clicked, and splitter handles, which are dragged with the mouse.
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QSplitterHandle *>(widget);
}

// Focus and activation events anywhere in the application, in order: what
// the platform bridge turns into "focused" and "window activated"
// announcements.
class FocusTrail : public QObject
{
public:
    // A filter on the application object sees the events of all objects in the main thread. It
    // lasts as long as this object, so a trail created just before an action records that action
    // alone.
    FocusTrail() { qApp->installEventFilter(this); }
    ~FocusTrail() override { qApp->removeEventFilter(this); }
    QStringList focusedIn;
    QStringList activations;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Windows behind the widgets get focus events of their own; counting those too would list
        // one change of focus twice.
        if (!watched->isWidgetType())
            return false;
        // Gives entries such as "lstItem:HxAutoScrollListView". The class name helps where a
        // widget has no object name.
        const QString name = watched->objectName() + QLatin1Char(':') + QLatin1String(watched->metaObject()->className());
        switch (event->type()) {
        case QEvent::FocusIn:
            focusedIn << name;
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // The number is the event type, 24 for activation and 25 for deactivation, so a
            // failure message shows which of the two came.
            activations << QStringLiteral("%1 %2").arg(int(event->type())).arg(name);
            break;
        default:
            break;
        }
        // Only listens: returning false lets the event go on to its receiver, so that recording
        // does not change the behaviour tested.
        return false;
    }
};

// What walk() collects on its way. The second list takes wrong parents as well as missing names,
// so an empty list means that both checks passed.
struct Walk
{
    QSet<QObject *> reached;
    QStringList unnamed;
};

// Goes down the tree depth first and adds to the one result. A null node ends the branch, so
// callers need not check, and the depth limit stops a tree that leads back into itself.
void walk(QAccessibleInterface *node, Walk &result, int depth = 0)
{
    if (!node || depth > 30)
        return;
    // Some nodes, such as parts of a control, have no object behind them. They are still checked
    // for a name but cannot be recorded as reached.
    if (QObject *object = node->object())
        result.reached.insert(object);
    // An invisible node is not asked for a name, yet its children are still visited.
    const bool invisible = node->state().invisible;
    // The focusable state catches controls whose role is not in the list above but which the
    // keyboard can reach all the same.
    if (!invisible && (isInteractiveRole(node->role()) || node->state().focusable) && node->text(QAccessible::Name).isEmpty()) {
        const QObject *object = node->object();
        result.unnamed << (object ? object->objectName() + QLatin1Char(' ') + QLatin1String(object->metaObject()->className())
                                  : QStringLiteral("role %1").arg(int(node->role())));
    }
    // The rows of a list are named by the model; the walk need not visit each.
    if (node->role() == QAccessible::List || node->role() == QAccessible::Table)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // Every child names its parent: the tree can be walked both ways.
        if (child && child->parent() && child->parent()->object() != node->object())
            result.unnamed << QStringLiteral("wrong parent of %1").arg(child->object() ? child->object()->objectName() : QString());
        // Called for a null child too; the first line of the function deals with it.
        walk(child, result, depth + 1);
    }
}

} // namespace

namespace {

// Kept in one place because row descriptions and tool tips have to explain a mark in the same
// words.
const QString CudaMeaning = QStringLiteral("Accelerated by NVIDIA CUDA graphics hardware");
const QString AtiMeaning = QStringLiteral("Accelerated by AMD (ATI) graphics hardware");
const QString NewMeaning = QStringLiteral("New: profiles for 3D video");

// The description a screen reader gives the row after its name.
// What a screen reader would speak: each notification as it appears.
class NotificationsHeard : public QObject
{
public:
    QStringList heard;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The name is read at the moment the widget is shown, so a text set only afterwards would
        // be recorded as the old one. Widgets with another role are passed over, which keeps the
        // list to real notifications.
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(object);
            if (shown && shown->role() == QAccessible::Notification)
                heard << shown->text(QAccessible::Name);
        }
        return false;
    }
};

// Asks by the way a screen reader takes, through the list's table interface and its first column.
// Where a step fails it returns a marker instead of an empty string, so that the failed comparison
// shows which step it was.
QString rowDescription(QAbstractItemView *list, int row)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
    if (!accessible || !accessible->tableInterface())
        return QStringLiteral("<no table>");
    QAccessibleInterface *cell = accessible->tableInterface()->cellAt(row, 0);
    return cell ? cell->text(QAccessible::Description) : QStringLiteral("<no cell>");
}

} // namespace

class tst_KvProfilePopupAccess : public QObject
{
    Q_OBJECT

private:
    // Declared before the box, and therefore destroyed after it: the box works on the catalogue's
    // model.
    std::unique_ptr<PickerCatalogue> m_catalogue;
    std::unique_ptr<KvProfileBox> m_box;

    // Null until the popup has been built by a first opening. The helpers below that look for
    // children use it unchecked, so a test calls openPopup() before them; popupShown() checks for
    // itself.
    KvProfileView *view() const { return m_box->profileView(); }
    HxAutoScrollListView *list(const char *name) const { return view()->findChild<HxAutoScrollListView *>(QLatin1String(name)); }
    QLineEdit *editSearch() const { return view()->findChild<QLineEdit *>(QStringLiteral("editSearch")); }
    QLabel *emptyText() const { return view()->findChild<QLabel *>(QStringLiteral("labelEmpty")); }
    bool popupShown() const { return view() && view()->isVisible(); }
    // Waits until the window is on screen and pending events are handled, so that focus and layout
    // are settled when a test goes on. A failed QVERIFY here leaves only this helper: the failure
    // is recorded, but the calling test continues.
    void openPopup()
    {
        m_box->showPopup();
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QCoreApplication::processEvents();
    }
    // Reads the rows from the model the list shows at this moment, in order and including those
    // scrolled out of sight.
    QStringList shownNames() const
    {
        QStringList names;
        const QAbstractItemModel *model = list("lstItem")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // Clicks the middle of the group's row as a user would, so the whole path from the mouse to
    // the profile list is taken. The popup must be open and the row in view, or the click lands
    // outside it.
    void showGroup(int groupID)
    {
        auto *groups = list("lstGroup");
        const QRect rect = groups->visualRect(m_catalogue->groupIndex(groupID));
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

private slots:
    // Without an assistive program attached Qt leaves accessibility inactive and may skip updates
    // the tests look for.
    void initTestCase() { QAccessible::setActive(true); }
    void init();
    void cleanup();

    void openingFromTheKeyboardAnnouncesTheCurrentProfile_data();
    void openingFromTheKeyboardAnnouncesTheCurrentProfile();
    void everyPopupControlIsNamedAndReachableFromTheWindow();
    void popupControlsAreNamedInGerman();
    void typingRightAfterOpeningSearches();
    void downFromTheSearchFieldMovesIntoTheResultsAndReturnPicks();
    void searchFieldShowsATranslatedPlaceholder();
    void whileSearchingTheGroupListShowsAllProfiles();
    void tabbingThroughTheEmptySearchFieldKeepsTheGroup();
    void typingReportsTheNumberOfMatches();
    void typingAnnouncesTheResultOncePaused();
    void rowsDescribeThemselvesAndTheirMarks_data();
    void rowsDescribeThemselvesAndTheirMarks();
    void marksExplainThemselvesInToolTips_data();
    void marksExplainThemselvesInToolTips();
    void emptyPanesSayWhy_data();
    void emptyPanesSayWhy();
    void everyGroupShownStartsAtItsFirstRow();
};

void tst_KvProfilePopupAccess::init()
{
    // Moves the pointer well away from where the windows open, so that hovering does not disturb
    // selection or tool tips.
    QCursor::setPos(QPoint(3000, 3000));
    m_catalogue.reset(new PickerCatalogue);
    // Every state these tests reach (picks through each group, recent picks,
    // deletions) must keep the catalogue a sound model; the tester dies with it.
    new QAbstractItemModelTester(m_catalogue->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 m_catalogue->model());
    m_box.reset(new KvProfileBox);
    m_box->resize(260, 40);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    // Profile 401 in group 13 is the starting point for each test: it is the "Clip 01" that the
    // popup announces, and the reason why group 13 is current on opening.
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(13, 401));
}

void tst_KvProfilePopupAccess::cleanup()
{
    // The box goes first because it still refers to the model. The check afterwards covers hidden
    // windows as well, so a popup left behind by the box is noticed.
    m_box.reset();
    m_catalogue.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_KvProfilePopupAccess::openingFromTheKeyboardAnnouncesTheCurrentProfile_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

void tst_KvProfilePopupAccess::openingFromTheKeyboardAnnouncesTheCurrentProfile()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The box needs the real focus first: the last line of the loop expects the focus to return to
    // it when the popup closes.
    m_box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
    m_box->setFocus();
    // The first opening builds the popup, the second reuses it.
    for (int round = 0; round < 2; ++round) {
        // Created after the box has its focus, so that the box's own focus event is not in the
        // trail, and anew in each round, so that the second opening is judged alone.
        FocusTrail trail;
        QTest::keyClick(m_box.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(popupShown());
        QCoreApplication::processEvents();
        // Straight to the profiles: a focus passing through the view or back
        // to the list is announced each time, the profile only at the end.
        QCOMPARE(trail.focusedIn, QStringList{QStringLiteral("lstItem:HxAutoScrollListView")});
        // The popup has to open without the active window changing in either direction; a screen
        // reader would announce the window before the profile.
        QVERIFY2(trail.activations.isEmpty(), qPrintable(trail.activations.join(QLatin1String(", "))));
        QAccessibleInterface *profiles = QAccessible::queryAccessibleInterface(list("lstItem"));
        QVERIFY(profiles);
        QCOMPARE(QApplication::focusWidget(), list("lstItem"));
        // Only one control is focused: not the popup around the list as well.
        QVERIFY(!QAccessible::queryAccessibleInterface(view())->state().focused);
        // The row announced is the list's current one.
        QVERIFY(profiles->tableInterface());
        // Takes the row from the list's current index instead of a fixed number, then compares the
        // name, so both the selection and its announcement are checked.
        QAccessibleInterface *row = profiles->tableInterface()->cellAt(list("lstItem")->currentIndex().row(), 0);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Clip 01"));
        m_box->hidePopup();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), m_box.get());
    }
}

void tst_KvProfilePopupAccess::everyPopupControlIsNamedAndReachableFromTheWindow()
{
    openPopup();
    QWidget *window = view()->window();
    // The popup must have a window of its own, or the walk below would start at the box and prove
    // nothing about the popup's tree.
    QVERIFY(window != m_box.get());
    // The test works from two sides. The walk finds controls in the tree without a name; the loop
    // over the widgets finds those that a user can see and operate but that are absent from the
    // tree.
    Walk result;
    walk(QAccessible::queryAccessibleInterface(window), result);
    QVERIFY2(result.unnamed.isEmpty(), qPrintable(result.unnamed.join(QLatin1String(", "))));

    // Counts what the loop really looked at. If all widgets were skipped as hidden, the checks
    // inside would pass without having run.
    int checked = 0;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || !isInteractiveWidget(widget))
            continue;
        ++checked;
        const QString what = widget->objectName() + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className());
        QVERIFY2(result.reached.contains(widget), qPrintable(QStringLiteral("unreachable: ") + what));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(QStringLiteral("unnamed: ") + what));
    }
    // The search field, both lists, the clear button, four arrows and the pane divider at least.
    QVERIFY(checked >= 9);
    // Being named is not enough for these: the exact words are compared, with one of the arrows
    // standing for its kind.
    QCOMPARE(QAccessible::queryAccessibleInterface(list("lstGroup"))->text(QAccessible::Name), QStringLiteral("Profile groups"));
    QCOMPARE(QAccessible::queryAccessibleInterface(list("lstItem"))->text(QAccessible::Name), QStringLiteral("Profiles"));
    QCOMPARE(QAccessible::queryAccessibleInterface(editSearch())->text(QAccessible::Name), QStringLiteral("Search profiles"));
    auto *up = view()->findChild<QWidget *>(QStringLiteral("btnLstItemUp"));
    QCOMPARE(QAccessible::queryAccessibleInterface(up)->text(QAccessible::Name), QStringLiteral("Scroll up"));
}

void tst_KvProfilePopupAccess::popupControlsAreNamedInGerman()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("kvprofile_de"), QStringLiteral(KVPROFILE_TRANSLATIONS_DIR)));
    // Opened in English before the translator is installed, so the texts have to change in a popup
    // that already exists and not just in one built later.
    openPopup();
    QCoreApplication::installTranslator(&german);
    // Lets the language change reach the widgets before their texts are read.
    QCoreApplication::processEvents();
    QCOMPARE(list("lstGroup")->accessibleName(), QStringLiteral("Profilgruppen"));
    QCOMPARE(editSearch()->placeholderText(), QStringLiteral("Profile suchen"));
    QCOMPARE(view()->findChild<QWidget *>(QStringLiteral("btnLstGroupDown"))->accessibleName(),
             QStringLiteral("Nach unten blättern"));
    QTest::keyClicks(list("lstItem"), QStringLiteral("flac"));
    QVERIFY(emptyText()->isVisible());
    QCOMPARE(emptyText()->text(), QStringLiteral("Kein Profilname enthält „flac“"));
    QCOMPARE(list("lstItem")->accessibleDescription(), QStringLiteral("Kein Profilname enthält „flac“"));
    // Emptied first, so that the next keys make up the whole search text instead of being added to
    // "flac".
    editSearch()->clear();
    QTest::keyClicks(editSearch(), QStringLiteral("aac"));
    QCOMPARE(list("lstItem")->accessibleDescription(), QStringLiteral("Gefundene Profile: 1"));
    showGroup(11);
    QCOMPARE(rowDescription(list("lstGroup"), m_catalogue->groupIndex(11).row()), QStringLiteral("Neu: Profile für 3D-Video"));
    // The first line is the profile's own description and stays as the catalogue has it; only the
    // explanation of the mark is translated.
    QCOMPARE(rowDescription(list("lstItem"), 0), QStringLiteral("Anaglyph 3D\nBeschleunigt durch NVIDIA-CUDA-Grafikhardware"));
    // Brings the text for an empty result back on screen before the translator is removed. It
    // contains the search term, so going back to English means building it again with "flac" in
    // it.
    editSearch()->clear();
    QTest::keyClicks(editSearch(), QStringLiteral("flac"));
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(list("lstGroup")->accessibleName(), QStringLiteral("Profile groups"));
    QCOMPARE(emptyText()->text(), QStringLiteral("No profile name contains \"flac\""));
}

void tst_KvProfilePopupAccess::typingRightAfterOpeningSearches()
{
    openPopup();
    QCOMPARE(QApplication::focusWidget(), list("lstItem"));
    // The focus widget is looked up once, so all three keys are sent to the list, even after the
    // first has moved the focus to the search field. The list has to pass on each key, in order,
    // for the field to hold "aac".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aac"));
    QCOMPARE(QApplication::focusWidget(), editSearch());
    QCOMPARE(editSearch()->text(), QStringLiteral("aac"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("AAC Audio (m4a)")});
    QVERIFY(popupShown());

    // From the group list too.
    m_box->hidePopup();
    // The second opening also shows that the search was reset: the field later holds "mp3" and not
    // "aacmp3".
    openPopup();
    // Left leads from the profiles to the groups, which gives the typing below another list to
    // start from.
    QTest::keyClick(list("lstItem"), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), list("lstGroup"));
    QTest::keyClicks(list("lstGroup"), QStringLiteral("mp3"));
    QCOMPARE(editSearch()->text(), QStringLiteral("mp3"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("MP3 Audio")});
}

void tst_KvProfilePopupAccess::downFromTheSearchFieldMovesIntoTheResultsAndReturnPicks()
{
    // Set up before the popup opens, so that the single change expected at the end covers opening,
    // typing and moving as well: none of these may change the box's profile.
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    QTest::keyClicks(list("lstItem"), QStringLiteral("mp4"));
    QCOMPARE(shownNames().size(), 5);
    QTest::keyClick(editSearch(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list("lstItem"));
    // The first Down only enters the results and stands on row 0. The second goes to row 1, which
    // is what Return picks.
    QCOMPARE(list("lstItem")->currentIndex().row(), 0);
    QTest::keyClick(list("lstItem"), Qt::Key_Down);
    QTest::keyClick(list("lstItem"), Qt::Key_Return);
    QVERIFY(!popupShown());
    QCOMPARE(changed.count(), 1);
    // The pick is expected under group 1, although the popup opened on group 13: a search runs
    // over "All Profiles", and the index keeps the group it was picked through.
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(1, 102));
    QCOMPARE(m_box->currentText(), QStringLiteral("MP4 Video (MPEG-4)"));
}

void tst_KvProfilePopupAccess::searchFieldShowsATranslatedPlaceholder()
{
    openPopup();
    QCOMPARE(editSearch()->placeholderText(), QStringLiteral("Search profiles"));
}

void tst_KvProfilePopupAccess::whileSearchingTheGroupListShowsAllProfiles()
{
    openPopup();
    // The group of the box's current profile, so the change to group 1 further down can only come
    // from the search.
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(13));
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("clip 0"));
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(1));
    // The nine are those from "Clip 01" to "Clip 09", found although the search is in lower case;
    // "Clip 10" does not contain "clip 0".
    QCOMPARE(shownNames().size(), 9);
    // Marking the group searched does not end the search.
    QCOMPARE(editSearch()->text(), QStringLiteral("clip 0"));
}

void tst_KvProfilePopupAccess::tabbingThroughTheEmptySearchFieldKeepsTheGroup()
{
    openPopup();
    const QStringList before = shownNames();
    QCOMPARE(QApplication::focusWidget(), list("lstItem"));
    // The chain goes from the profiles to the search field and on to the groups. Passing through
    // the empty field must leave both the group and its rows alone, or a keyboard user would lose
    // the place by moving on.
    QTest::keyClick(list("lstItem"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editSearch());
    QTest::keyClick(editSearch(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list("lstGroup"));
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(13));
    QCOMPARE(shownNames(), before);

    // Typing is what searches "All Profiles".
    QTest::keyClick(list("lstGroup"), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editSearch());
    // Entering the field from the other side must not start a search either; the first key typed
    // does.
    QCOMPARE(shownNames(), before);
    QTest::keyClicks(editSearch(), QStringLiteral("mp3"));
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(1));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("MP3 Audio")});
}

void tst_KvProfilePopupAccess::typingReportsTheNumberOfMatches()
{
    openPopup();
    // Asks the interface anew each time, since the text changes with the rows shown.
    auto description = [this] {
        return QAccessible::queryAccessibleInterface(list("lstItem"))->text(QAccessible::Description);
    };
    // Without a search the text counts the rows of the group shown, here the 30 of group 13, and
    // is worded differently from a search result.
    QCOMPARE(description(), QStringLiteral("Profiles: 30"));
    QStringList heard;
    for (const QChar c : QStringLiteral("mp4 px")) {
        // The focus widget is looked up for each key: "m" goes to the list, the rest to the search
        // field, as with real typing. The counts follow "m", "mp", "mp4", "mp4 " and "mp4 p"; the
        // space alone changes nothing, and the final "x" leaves no match.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // Read directly after the key, without waiting: the description keeps up with each
        // keystroke, unlike the spoken notification, which waits for a pause.
        heard << description();
    }
    QCOMPARE(heard, (QStringList{QStringLiteral("Profiles found: 7"), QStringLiteral("Profiles found: 6"),
                                 QStringLiteral("Profiles found: 5"), QStringLiteral("Profiles found: 5"),
                                 QStringLiteral("Profiles found: 1"),
                                 QStringLiteral("No profile name contains \"mp4 px\"")}));
}

void tst_KvProfilePopupAccess::typingAnnouncesTheResultOncePaused()
{
    // A description change of the focused field reaches Orca without its
    // text; a notification appearing is what it speaks.
    openPopup();
    auto *announcer = view()->findChild<QWidget *>(QStringLiteral("searchAnnouncer"));
    QVERIFY(announcer);
    NotificationsHeard notifications;
    // Installed once the popup is open, so that only notifications from here on are collected.
    announcer->installEventFilter(&notifications);
    // A reference and not a copy, so that the waiting comparisons below see entries as they are
    // added.
    const QStringList &heard = notifications.heard;

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mp4"));
    // Told once typing pauses, not at every keystroke.
    QVERIFY(heard.isEmpty());
    // The one entry gives the result of the whole "mp4"; the counts for "m" and "mp" are not told.
    QTRY_COMPARE(heard, QStringList{QStringLiteral("Profiles found: 5")});

    QTest::keyClicks(editSearch(), QStringLiteral(" px"));
    QTRY_COMPARE(heard.size(), 2);
    QCOMPARE(heard.last(), QStringLiteral("No profile name contains \"mp4 px\""));

    // Back to the result told last before the pause: nothing new to tell.
    QTest::keyClick(editSearch(), Qt::Key_Backspace);
    // Follows the Backspace at once, so the single match of "mp4 p" in between is not told, and
    // the text ends as it was when last announced.
    QTest::keyClick(editSearch(), 'x');
    // Waits a fixed 1050 ms, because there is no event to wait for when nothing is expected to
    // happen.
    QTest::qWait(3 * 350);
    QCOMPARE(heard.size(), 2);

    // A change the user did not type (the field is not focused) is not told.
    list("lstItem")->setFocus();
    QVERIFY(!editSearch()->hasFocus());
    // The rows change here as well, but by a call and with the focus on the list.
    editSearch()->setText(QStringLiteral("aac"));
    QTest::qWait(3 * 350);
    QCOMPARE(heard.size(), 2);

    // A notification child of the popup, out of the tab chain.
    QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(view());
    // Looked up from the view's side, since a screen reader finds the notification only if the
    // popup lists it among its children.
    QVERIFY(parent->indexOfChild(QAccessible::queryAccessibleInterface(announcer)) >= 0);
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
}

void tst_KvProfilePopupAccess::rowsDescribeThemselvesAndTheirMarks_data()
{
    // The expected text is the profile's description, followed by a line for each mark shown, CUDA
    // before ATI. The first two rows use the same profile: with the marks switched off their
    // explanations have to go too.
    QTest::addColumn<int>("groupID");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("hardwareShown");
    QTest::addColumn<QString>("description");
    QTest::newRow("both marks") << 10 << 0 << true
                                << QStringLiteral("H.264 video in an MP4 file\n") + CudaMeaning + QLatin1Char('\n') + AtiMeaning;
    QTest::newRow("marks switched off") << 10 << 0 << false << QStringLiteral("H.264 video in an MP4 file");
    QTest::newRow("no mark") << 12 << 0 << true << QStringLiteral("MPEG layer 3");
    QTest::newRow("CUDA only") << 11 << 0 << true << QStringLiteral("Anaglyph 3D\n") + CudaMeaning;
}

void tst_KvProfilePopupAccess::rowsDescribeThemselvesAndTheirMarks()
{
    QFETCH(int, groupID);
    QFETCH(int, row);
    QFETCH(bool, hardwareShown);
    QFETCH(QString, description);
    // Set before the popup opens, so that its rows are described with these settings from the
    // start.
    m_catalogue->model()->setCUDAShow(hardwareShown);
    m_catalogue->model()->setATIShow(hardwareShown);
    openPopup();
    showGroup(groupID);
    auto *profiles = list("lstItem");
    // Checked at both ends: the role the model answers, and the text a screen reader gets through
    // the list. A fault between the two shows in the second alone.
    QCOMPARE(profiles->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString(), description);
    QCOMPARE(rowDescription(profiles, row), description);
}

void tst_KvProfilePopupAccess::marksExplainThemselvesInToolTips_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("groupID");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QString>("toolTip");
    // The colour serves to find the mark in the picture. The two hardware marks belong to profile
    // rows, the "New" mark to a group's row, hence the list name.
    QTest::newRow("CUDA") << QStringLiteral("lstItem") << 10 << PickerColors::Cuda << CudaMeaning;
    QTest::newRow("ATI") << QStringLiteral("lstItem") << 10 << PickerColors::Ati << AtiMeaning;
    QTest::newRow("New") << QStringLiteral("lstGroup") << 11 << PickerColors::Flag << NewMeaning;
}

void tst_KvProfilePopupAccess::marksExplainThemselvesInToolTips()
{
    QFETCH(QString, listName);
    QFETCH(int, groupID);
    QFETCH(QColor, ink);
    QFETCH(QString, toolTip);
    openPopup();
    showGroup(groupID);
    auto *target = list(listName.toLatin1().constData());
    // The first row of the list, or the group's own row.
    const QRect rowRect = listName == QLatin1String("lstGroup") ? target->visualRect(m_catalogue->groupIndex(groupID))
                                                               : target->visualRect(target->model()->index(0, 0));
    // Finding the mark by its colour in a picture of the list spares the test from knowing where
    // in the row it is drawn.
    const QImage image = target->viewport()->grab().toImage();
    // The flag's colour is tested by a function of its own, the others by an exact match. Wrapping
    // the function gives both branches one type.
    const std::function<bool(QRgb)> accept =
        ink == PickerColors::Flag ? std::function<bool(QRgb)>(isFlagInk) : exactly(ink);
    // Searched within the row only, as the same colour may appear in other rows.
    const QRect mark = inkBox(image, accept, rowRect);
    QVERIFY2(!mark.isNull(), "mark not drawn");

    // Sent directly to the viewport, which avoids waiting for the pointer to rest. It carries the
    // position twice, within the viewport to find the mark and on the screen to place the tip.
    QHelpEvent over(QEvent::ToolTip, mark.center(), target->viewport()->mapToGlobal(mark.center()));
    QCoreApplication::sendEvent(target->viewport(), &over);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), toolTip);
    QToolTip::hideText();

    if (listName == QLatin1String("lstItem")) {
        // Beside the marks the row's own tool tip, its description.
        const QPoint beside(rowRect.left() + 2, rowRect.bottom() - 2);
        QHelpEvent elsewhere(QEvent::ToolTip, beside, target->viewport()->mapToGlobal(beside));
        QCoreApplication::sendEvent(target->viewport(), &elsewhere);
        // Waits for the text to change, since the tip for the mark was hidden just before.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("H.264 video in an MP4 file"));
        QToolTip::hideText();
    }
}

void tst_KvProfilePopupAccess::emptyPanesSayWhy_data()
{
    // A row uses either the search or the group: where there is a search text, the group ID of 0
    // is not looked at.
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("groupID");
    QTest::addColumn<QString>("text");
    QTest::newRow("no match") << QStringLiteral("flac") << 0 << QStringLiteral("No profile name contains \"flac\"");
    QTest::newRow("nothing recent") << QString() << 2 << QStringLiteral("No profile used recently");
    QTest::newRow("no user profiles") << QString() << 3 << QStringLiteral("No user defined profiles yet");
}

void tst_KvProfilePopupAccess::emptyPanesSayWhy()
{
    QFETCH(QString, search);
    QFETCH(int, groupID);
    QFETCH(QString, text);
    // Takes the user profile out so that group 3 is empty; the test for that group depends on it,
    // the other rows are not affected.
    QVERIFY(m_catalogue->model()->removeUserProfile(m_catalogue->profile(10000)));
    openPopup();
    // The popup opens on group 13, which has rows, so the text must not show yet.
    QVERIFY(!emptyText()->isVisible());
    // The search is typed into the list, as right after opening; otherwise the empty group is
    // clicked.
    if (!search.isEmpty())
        QTest::keyClicks(list("lstItem"), search);
    else
        showGroup(groupID);
    QVERIFY(shownNames().isEmpty());
    QVERIFY(emptyText()->isVisible());
    QCOMPARE(emptyText()->text(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(emptyText())->text(QAccessible::Name), text);
    // The list itself says it, where a screen reader on the list hears it.
    QCOMPARE(QAccessible::queryAccessibleInterface(list("lstItem"))->text(QAccessible::Description), text);
    // Rows back, text gone.
    showGroup(13);
    // After the search row this also shows that choosing a group ends the search: the description
    // counts the group's 30 profiles again and no longer speaks of profiles found.
    QVERIFY(!emptyText()->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(list("lstItem"))->text(QAccessible::Description),
             QStringLiteral("Profiles: 30"));
}

void tst_KvProfilePopupAccess::everyGroupShownStartsAtItsFirstRow()
{
    openPopup();
    auto *profiles = list("lstItem");
    profiles->scrollToBottom();
    QCoreApplication::processEvents();
    // Makes sure there was something to scroll; a list that fits its pane would pass the checks
    // below whatever the code does.
    QVERIFY(profiles->verticalScrollBar()->value() > 0);
    showGroup(1);
    QCOMPARE(profiles->verticalScrollBar()->value(), 0);
    // Checks what is at the top edge too, as a scroll bar at 0 alone does not say which row is
    // drawn there.
    QCOMPARE(profiles->indexAt(QPoint(5, 2)).row(), 0);
    profiles->scrollToBottom();
    QCoreApplication::processEvents();
    // Back to the group that was left scrolled to the bottom, so a position remembered for each
    // group would show here.
    showGroup(13);
    QCOMPARE(profiles->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(tst_KvProfilePopupAccess)
#include "tst_kvprofilepopupaccess.moc"
