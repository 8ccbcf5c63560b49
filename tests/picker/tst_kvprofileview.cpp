// The two-pane popup view on its own: form, hover timer, keyboard, search,
// paging, consumed events and the item-view operations the combo box uses.
#include "pickerfixture.h"

#include "formchecks.h"

#include "hxautoscrolllistview.h"
#include "hxproductinfo.h"
#include "hxresourcemgr.h"
#include "hxscrollbutton.h"
#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilebox.h"
#include "kvprofilemodel.h"
#include "kvprofilerowheights_p.h"
#include "kvprofileview.h"

#include <QAction>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <utility>

namespace {

// Reaches the protected item-view operations.
class ExposedView : public KvProfileView
{
public:
    using KvProfileView::CursorAction;
    using KvProfileView::MoveDown;
    using KvProfileView::horizontalOffset;
    using KvProfileView::isIndexHidden;
    using KvProfileView::moveCursor;
    using KvProfileView::setSelection;
    using KvProfileView::verticalOffset;
    using KvProfileView::visualRegionForSelection;
};

// Counts the events of some types that reach an object.
class EventCounter : public QObject
{
public:
    // The filter sees an event before the target handles it. Its count thus includes events that
    // the target later ignores.
    EventCounter(QObject *target, QList<QEvent::Type> types)
        : m_types(std::move(types))
    {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_types.contains(event->type()))
            ++count;
        // Returning false lets the event go on to the target, so counting does not change what is
        // being tested.
        return false;
    }

private:
    QList<QEvent::Type> m_types;
};

} // namespace

// Every test runs on its own catalogue and view, built in init() and destroyed in cleanup(). The
// helpers find the view's parts by object name at each call instead of keeping pointers, because a
// test may replace m_view by a new one.
class tst_KvProfileView : public QObject
{
    Q_OBJECT

private:
    // Declared before the view, so that it is also destroyed after it: the view shows the model
    // that this catalogue owns.
    std::unique_ptr<PickerCatalogue> m_catalogue;
    std::unique_ptr<ExposedView> m_view;

    HxAutoScrollListView *lstGroup() const { return m_view->findChild<HxAutoScrollListView *>(QStringLiteral("lstGroup")); }
    HxAutoScrollListView *lstItem() const { return m_view->findChild<HxAutoScrollListView *>(QStringLiteral("lstItem")); }
    QLineEdit *editSearch() const { return m_view->findChild<QLineEdit *>(QStringLiteral("editSearch")); }
    QToolButton *btnCleanSearch() const { return m_view->findChild<QToolButton *>(QStringLiteral("btnCleanSearch")); }
    QFrame *frame(const char *name) const { return m_view->findChild<QFrame *>(QLatin1String(name)); }
    HxScrollButton *button(const char *name) const { return m_view->findChild<HxScrollButton *>(QLatin1String(name)); }
    // The right pane has two models on top of each other: the list shows a proxy that applies the
    // search, and the proxy's source holds the rows of the group shown. Rows of the two agree just
    // as long as nothing is filtered out.
    KvProfileItemModel *flatModel() const
    {
        return qobject_cast<KvProfileItemModel *>(qobject_cast<QAbstractProxyModel *>(lstItem()->model())->sourceModel());
    }
    // What the right pane lists, top to bottom.
    QStringList shownNames() const
    {
        // Reads the proxy, not the source, so names hidden by the search are missing here.
        QStringList names;
        const QAbstractItemModel *model = lstItem()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // A catalogue index carries the group's ID in the upper 16 bits of its internal ID and the
    // profile's ID in the lower ones. For group 12 the upper part is 12 << 16 = 786432, and
    // shifting right by 16 gives 12 again. Without a parent index the result is 0.
    int shownGroupID() const { return int(quint32(flatModel()->parentIndex().internalId()) >> 16); }
    // The left list shows the catalogue's model directly, so a catalogue index needs no mapping.
    // The rectangle is in the coordinates of the list's viewport, which is why callers hand that
    // viewport to pointTo() or mouseClick().
    QRect groupRowRect(int groupID) const { return lstGroup()->visualRect(m_catalogue->groupIndex(groupID)); }
    // Moves the pointer as a user would (the offscreen cursor delivers the move).
    void pointTo(QWidget *widget, const QPoint &pos)
    {
        // The position is in the widget's own coordinates and is turned into a screen position
        // here, so the view must already be shown for the row to be where the pointer goes.
        QCursor::setPos(widget->mapToGlobal(pos));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QModelIndex catalogueIndexOfShownRow(int row) const
    {
        return m_catalogue->model()->index(flatModel()->index(row, 0).row(), 0, flatModel()->parentIndex());
    }
    // A fixed size gives the rows known places, and the wait for an active window is needed
    // because QApplication::focusWidget() and the focus checks built on it mean nothing before the
    // window is active.
    void showView()
    {
        m_view->resize(520, 420);
        m_view->show();
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }

private slots:
    void init();
    void cleanup();

    void formHasNamedPartsAndGrowsWithTheZoom_data();
    void formHasNamedPartsAndGrowsWithTheZoom();
    void noPartCoversAnother_data();
    void noPartCoversAnother();
    void textsAndSearchFieldGrowWithTheZoom_data();
    void textsAndSearchFieldGrowWithTheZoom();
    void tabCyclesThroughSearchGroupsAndProfiles();
    void hoveringAGroupSwitchesTheRightPaneAfterHalfASecond();
    void sweepingOverGroupsEndsOnTheLastOneHovered();
    void pointerInsideProfileListKeepsTheShownGroup();
    void hoveringAProfileFocusesAndSelectsIt();
    void clickingAndKeyboardOnGroupsFollowTheCurrentGroup();
    void arrowKeysMoveBetweenThePanes();
    void returnInProfileListChoosesTheHighlightedProfile();
    void searchFindsNamesInAllProfiles_data();
    void searchFindsNamesInAllProfiles();
    void searchGivesSameRowsAfterRegainingFocus();
    void clearingTheSearchShowsTheWholeGroup();
    void clickingAProfileEmitsItsCatalogueIndexOnce();
    void settingTheCurrentIndexShowsItWithoutSignal();
    void prepareForPopupOpensOnTheCurrentProfile();
    void pageButtonsAndAutoScrollFollowTheList();
    void returnInSearchBoxNeverActsAsShortcut();
    void clicksOnSearchAndLinkFramesAreConsumed();
    void threeDLinkFrameFollowsTheShownGroup();
    void itemViewOperationsDelegateToTheLists();
    void textsFollowLanguageChange();
    void searchKeystrokeReachesTheListAsOneLayoutChange();
    void showingTheShownGroupAgainKeepsItsRows();
    void profileListIsUniformWhereEveryRowHasOneHeight();
    void newRowOfAnotherHeightEndsTheUniformLayout();
    void rowHeightsAreLookedAtAheadOfTheFirstPopup();
    void uniformLayoutFollowsRowsOfAGroupShownBefore();
    void profilePaneFollowsTheLongestNameAsProfilesComeAndGo();
    void currentIndexFollowsRowsRemovedBeforeIt();
    void searchFollowsProfilesAddedRemovedAndRenamedMeanwhile();
    void searchStaysWhenTheHostSetsTheCurrentProfile();
    void searchStaysOnANewCatalogue();
    void searchFollowsTheDisplayedNamesAfterALanguageChange();
    void searchComparesLettersByTheirCaseFolding_data();
    void searchComparesLettersByTheirCaseFolding();
    void listScrollBarsLookAsAPlainScrollBar_data();
    void listScrollBarsLookAsAPlainScrollBar();
};

void tst_KvProfileView::init()
{
    // Parks the pointer far from the window before the view exists. Left over a row by the test
    // before, it could start a hover and switch the group in the middle of the next test.
    QCursor::setPos(QPoint(3000, 3000));
    // Set before the view is built, because threeDLinkFrameFollowsTheShownGroup() expects the
    // address in the label's text without any further call.
    HxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://example.com/3d"));
    m_catalogue.reset(new PickerCatalogue);
    // The popup drives the catalogue (picks, searches, recent changes): it must stay a sound model.
    new QAbstractItemModelTester(m_catalogue->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 m_catalogue->model());
    m_view.reset(new ExposedView);
    m_view->setModel(m_catalogue->model());
}

void tst_KvProfileView::cleanup()
{
    // The view goes first, since it still refers to the catalogue's model. The zoom and the extra
    // parameters are shared by the whole process, so they are put back here for the next test.
    m_view.reset();
    m_catalogue.reset();
    HxResourceMgr::setZoomDPI(1.0);
    HxProductInfo::instance()->clearExtendParams();
    // With m_view gone no window may be left. A test that leaves a popup or a box open fails here,
    // and does not disturb the focus of a later one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_KvProfileView::formHasNamedPartsAndGrowsWithTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<int>("minimumHeight");
    QTest::newRow("1.0") << 1.0 << 449 << 362;
    // The form's 449 by 362 is multiplied by the zoom and the fraction is dropped: 449 * 1.5 =
    // 673.5 gives 673, and 362 * 1.25 = 452.5 in the next row gives 452.
    QTest::newRow("1.5") << 1.5 << 673 << 543;
    QTest::newRow("1.25") << 1.25 << 561 << 452;
    QTest::newRow("2.0") << 2.0 << 898 << 724;
    // Below 1 the form's size is still the least.
    QTest::newRow("0.75") << 0.75 << 449 << 271;
}

void tst_KvProfileView::formHasNamedPartsAndGrowsWithTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, minimumWidth);
    QFETCH(int, minimumHeight);
    // The view made by init() was built at zoom 1, so this test sets the zoom first and then
    // builds one of its own.
    HxResourceMgr::setZoomDPI(zoom);
    ExposedView view;
    QCOMPARE(view.objectName(), QStringLiteral("KvProfileView"));
    QCOMPARE(view.minimumSize(), QSize(minimumWidth, minimumHeight));
    QCOMPARE(view.width(), minimumWidth);

    // Style sheets and hosts reach the parts by these names.
    const QList<QPair<const char *, const char *>> parts = {
        {"splitter", "QSplitter"},          {"layoutWidget", "QWidget"},
        {"frmLstGroup", "QFrame"},          {"btnLstGroupUp", "HxScrollButton"},
        {"scrollMapLeft", "QFrame"},        {"lstGroup", "HxAutoScrollListView"},
        {"btnLstGroupDown", "HxScrollButton"}, {"frmSearch", "QFrame"},
        {"editSearch", "QLineEdit"},        {"btnCleanSearch", "QToolButton"},
        {"frmLstItem", "QFrame"},           {"btnLstItemUp", "HxScrollButton"},
        {"scrollMapRight", "QFrame"},       {"lstItem", "HxAutoScrollListView"},
        {"frmAbout3DUrl", "QFrame"},        {"labelAbout3DUrl", "QLabel"},
        {"btnLstItemDown", "HxScrollButton"},
    };
    for (const auto &part : parts) {
        const QList<QWidget *> found = view.findChildren<QWidget *>(QLatin1String(part.first));
        // Exactly one match is asked for, so a missing part and a name used twice both fail, and
        // the message gives the name.
        QVERIFY2(found.size() == 1, part.first);
        // inherits() goes by class name through the meta-object and accepts subclasses, so a part
        // may become a more special class without breaking this.
        QVERIFY2(found.first()->inherits(part.second), part.first);
    }
    // The two panes side by side, groups on the left.
    auto *splitter = view.findChild<QSplitter *>(QStringLiteral("splitter"));
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0)->objectName(), QStringLiteral("layoutWidget"));
    QCOMPARE(view.findChild<HxScrollButton *>(QStringLiteral("btnLstGroupUp"))->arrowDirection(), Qt::UpArrow);
    QCOMPARE(view.findChild<HxScrollButton *>(QStringLiteral("btnLstGroupDown"))->arrowDirection(), Qt::DownArrow);
    QCOMPARE(view.findChild<HxScrollButton *>(QStringLiteral("btnLstItemUp"))->arrowDirection(), Qt::UpArrow);
    QCOMPARE(view.findChild<HxScrollButton *>(QStringLiteral("btnLstItemDown"))->arrowDirection(), Qt::DownArrow);

    for (const char *name : {"lstGroup", "lstItem"}) {
        auto *list = view.findChild<HxAutoScrollListView *>(QLatin1String(name));
        QVERIFY(list->hasMouseTracking());
        QVERIFY(qobject_cast<KvProfileItemDelegate *>(list->itemDelegate()));
    }
    // Both lists must share one delegate object, not merely two of the same class.
    QCOMPARE(view.findChild<HxAutoScrollListView *>(QStringLiteral("lstGroup"))->itemDelegate(),
             view.findChild<HxAutoScrollListView *>(QStringLiteral("lstItem"))->itemDelegate());

    auto *edit = view.findChild<QLineEdit *>(QStringLiteral("editSearch"));
    QCOMPARE(edit->toolTip(), QStringLiteral("Input the profile's name you want to search"));
    auto *clean = view.findChild<QToolButton *>(QStringLiteral("btnCleanSearch"));
    // With an empty search box there is nothing to clear: the button shows its icon but is
    // disabled and has no tool tip. It gets both back when text is typed.
    QVERIFY(clean->text().isEmpty());
    QVERIFY(!clean->icon().isNull());
    QVERIFY(!clean->isEnabled());
    QVERIFY(clean->toolTip().isEmpty());
    // isHidden() is used because this view is not shown. isVisible() would be false for every part
    // of it, while isHidden() tells whether the part itself was hidden.
    QVERIFY(view.findChild<QFrame *>(QStringLiteral("frmAbout3DUrl"))->isHidden());
    auto *label = view.findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
    QVERIFY(label->openExternalLinks());
}

void tst_KvProfileView::noPartCoversAnother_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("search");
    QTest::newRow("3D group") << 1.0 << false << QString();
    QTest::newRow("3D group, zoom 2") << 2.0 << false << QString();
    QTest::newRow("3D group, right to left") << 1.0 << true << QString();
    QTest::newRow("searching") << 1.0 << false << QStringLiteral("mp4");
    QTest::newRow("searching, zoom 2") << 2.0 << false << QStringLiteral("mp4");
}

void tst_KvProfileView::noPartCoversAnother()
{
    QFETCH(double, zoom);
    QFETCH(bool, rightToLeft);
    QFETCH(QString, search);
    HxResourceMgr::setZoomDPI(zoom);
    // Replaces the view from init(), which was built before the zoom changed. The direction is set
    // before the model and before showing, so the first layout is already the mirrored one.
    m_view.reset(new ExposedView);
    if (rightToLeft)
        m_view->setLayoutDirection(Qt::RightToLeft);
    m_view->setModel(m_catalogue->model());
    showView();
    // The 3D group shows the link frame under the profiles.
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(11));
    // Typing moves the right pane on to the search results and enables the clear button, so these
    // rows check the layout with that button in use.
    if (!search.isEmpty()) {
        editSearch()->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(editSearch(), search);
        QVERIFY(btnCleanSearch()->isEnabled());
    }
    QApplication::processEvents();
    const QStringList overlaps = FormChecks::overlappingControls(m_view.get());
    QStringList outside;
    for (QWidget *part : FormChecks::visibleControls(m_view.get())) {
        // Both rectangles are in the view's coordinates. The names of parts that stick out are
        // collected first, so a failure lists them together and not just the first.
        if (!m_view->rect().contains(FormChecks::rectIn(part, m_view.get())))
            outside.append(part->objectName());
    }
    // Guards the two checks below: if no controls were found, both lists would be empty and the
    // test would pass without looking at anything.
    QVERIFY(FormChecks::visibleControls(m_view.get()).size() >= 8);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char(' '))));
}

void tst_KvProfileView::tabCyclesThroughSearchGroupsAndProfiles()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    // The arrow buttons and the clear button take no focus.
    for (const char *name : {"btnLstGroupUp", "btnLstGroupDown", "btnLstItemUp", "btnLstItemDown"})
        QCOMPARE(button(name)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(btnCleanSearch()->focusPolicy(), Qt::NoFocus);

    editSearch()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), editSearch());
    // The order closes into a ring. Starting from the search box, the third Tab returns to it and
    // the fourth shows that a second round begins like the first.
    const QList<QWidget *> forward = {lstGroup(), lstItem(), editSearch(), lstGroup()};
    for (QWidget *expected : forward) {
        // The key goes to whichever widget has the focus now, so a wrong step also shows in the
        // steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Continues from the group list, where the forward round ended, and walks the same ring the
    // other way.
    const QList<QWidget *> backward = {editSearch(), lstItem(), lstGroup(), editSearch()};
    for (QWidget *expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void tst_KvProfileView::hoveringAGroupSwitchesTheRightPaneAfterHalfASecond()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    QCOMPARE(shownGroupID(), 10);

    pointTo(lstGroup()->viewport(), groupRowRect(12).center());
    // At once: the group list takes the focus and marks the group, the pane stays.
    QCOMPARE(QApplication::focusWidget(), lstGroup());
    QCOMPARE(lstGroup()->selectionModel()->selectedIndexes(), QModelIndexList{m_catalogue->groupIndex(12)});
    // Hovering selects the row but does not make it current. The current index stays with the
    // group whose profiles are shown until the timer fires.
    QVERIFY(lstGroup()->currentIndex() != m_catalogue->groupIndex(12));
    // 300 ms is well below the half second, so the old group must still be there. The switch is
    // then awaited with QTRY_COMPARE, which does not depend on the exact moment.
    QTest::qWait(300);
    QCOMPARE(shownGroupID(), 10);
    QTRY_COMPARE(shownGroupID(), 12);
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("MP3 Audio"), QStringLiteral("AAC Audio (m4a)")}));
}

void tst_KvProfileView::sweepingOverGroupsEndsOnTheLastOneHovered()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    // The stops are 100 ms apart, shorter than the hover delay, so the pointer has left groups 11
    // and 12 before their half second is over.
    pointTo(lstGroup()->viewport(), groupRowRect(11).center());
    QTest::qWait(100);
    pointTo(lstGroup()->viewport(), groupRowRect(12).center());
    QTest::qWait(100);
    pointTo(lstGroup()->viewport(), groupRowRect(13).center());
    QTRY_COMPARE(shownGroupID(), 13);
    QTest::qWait(600); // every timer has fired by now
    QCOMPARE(shownGroupID(), 13);
    // Group 13 has 30 profiles, so the count confirms that the rows belong to the group reported.
    QCOMPARE(shownNames().size(), 30);
}

void tst_KvProfileView::pointerInsideProfileListKeepsTheShownGroup()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    pointTo(lstGroup()->viewport(), groupRowRect(12).center());
    // The user goes on to the profiles before the timer fires.
    pointTo(lstItem()->viewport(), lstItem()->visualRect(lstItem()->model()->index(1, 0)).center());
    // 700 ms is longer than the hover delay. A timer that was still running would have switched to
    // group 12 by now.
    QTest::qWait(700);
    QCOMPARE(shownGroupID(), 10);
    // The mark set by hovering is taken back as well, so the left list again points to the group
    // whose profiles are shown.
    QCOMPARE(lstGroup()->selectionModel()->selectedIndexes(), QModelIndexList{m_catalogue->groupIndex(10)});
}

void tst_KvProfileView::hoveringAProfileFocusesAndSelectsIt()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    const QModelIndex row = lstItem()->model()->index(2, 0);
    pointTo(lstItem()->viewport(), lstItem()->visualRect(row).center());
    QCOMPARE(QApplication::focusWidget(), lstItem());
    QCOMPARE(lstItem()->selectionModel()->selectedIndexes(), QModelIndexList{row});
    // As in the group list, the pointer moves the selection and leaves the current index where it
    // was.
    QVERIFY(lstItem()->currentIndex() != row);
}

void tst_KvProfileView::clickingAndKeyboardOnGroupsFollowTheCurrentGroup()
{
    showView();
    QTest::mouseClick(lstGroup()->viewport(), Qt::LeftButton, {}, groupRowRect(12).center());
    // Clicks and keys switch the pane at once, so plain comparisons are enough here, unlike after
    // hovering.
    QCOMPARE(shownGroupID(), 12);
    QTest::keyClick(lstGroup(), Qt::Key_Down);
    QCOMPARE(lstGroup()->currentIndex(), m_catalogue->groupIndex(13));
    QCOMPARE(shownGroupID(), 13);
    QTest::keyClick(lstGroup(), Qt::Key_Up);
    // Two steps up from 13 pass group 12 and end on 11, each making its group current.
    QTest::keyClick(lstGroup(), Qt::Key_Up);
    QCOMPARE(shownGroupID(), 11);
}

void tst_KvProfileView::arrowKeysMoveBetweenThePanes()
{
    showView();
    // Profile 102 is the second one of group 10, which is why the current row read below is 1.
    m_view->prepareForPopup(m_catalogue->index(10, 102));
    QCOMPARE(QApplication::focusWidget(), lstItem());

    QTest::keyClick(lstItem(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), lstGroup());
    QCOMPARE(lstGroup()->selectionModel()->selectedIndexes(), QModelIndexList{m_catalogue->groupIndex(10)});

    QTest::keyClick(lstGroup(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), lstItem());
    // Going to the groups and back does not lose the place: the profile that was current before is
    // current and selected again.
    const QModelIndex current = lstItem()->currentIndex();
    QCOMPARE(current.row(), 1);
    QCOMPARE(lstItem()->selectionModel()->selectedIndexes(), QModelIndexList{current});

    // A group shown from the keyboard has no current profile yet: Right starts on its first one.
    QTest::keyClick(lstItem(), Qt::Key_Left);
    QTest::keyClick(lstGroup(), Qt::Key_Down);
    QCOMPARE(shownGroupID(), 11);
    QTest::keyClick(lstGroup(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), lstItem());
    QCOMPARE(lstItem()->currentIndex().row(), 0);
    QCOMPARE(lstItem()->selectionModel()->selectedIndexes().size(), 1);
    QTest::keyClick(lstItem(), Qt::Key_Down);
    QCOMPARE(lstItem()->currentIndex().row(), 1);
}

void tst_KvProfileView::returnInProfileListChoosesTheHighlightedProfile()
{
    showView();
    QSignalSpy chosen(m_view.get(), &KvProfileView::currentItemIndexChanged);
    QVERIFY(chosen.isValid());
    m_view->prepareForPopup(m_catalogue->index(10, 101));
    // The popup opens on profile 101 and Down moves to 102. Return must report the highlighted
    // profile, not the one the popup was opened with.
    QTest::keyClick(lstItem(), Qt::Key_Down);
    QTest::keyClick(lstItem(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    // The signal carries an index of the catalogue and not of the proxy that the list shows, so a
    // host can use it with its own model.
    QCOMPARE(chosen.at(0).at(0).toModelIndex(), m_catalogue->index(10, 102));

    // Return in the group list only shows the group.
    QTest::keyClick(lstItem(), Qt::Key_Left);
    QTest::keyClick(lstGroup(), Qt::Key_Down);
    QTest::keyClick(lstGroup(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(shownGroupID(), 11);
}

void tst_KvProfileView::searchFindsNamesInAllProfiles_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // The order is that of the catalogue's "All Profiles" group. The names come from several
    // groups, and their letter case differs from the text typed.
    const QStringList mp4 = {QStringLiteral("MP4 Video (H.264)"), QStringLiteral("MP4 Video (MPEG-4)"),
                             QStringLiteral("3D MP4 Video"), QStringLiteral("3D Side by Side mp4"),
                             QStringLiteral("My mp4 phone")};
    QTest::newRow("any letter case, names only") << QStringLiteral("mp4") << mp4;
    QTest::newRow("surrounding blanks") << QStringLiteral("  MP4 ") << mp4;
    QTest::newRow("parentheses are literal") << QStringLiteral("Video (H.264)") << QStringList{QStringLiteral("MP4 Video (H.264)")};
    QTest::newRow("parenthesised word") << QStringLiteral("(m4a)") << QStringList{QStringLiteral("AAC Audio (m4a)")};
    QTest::newRow("star is literal") << QStringLiteral("Video*") << QStringList();
    // The dot stands for one character of any kind, here the "i" of "Video", while the open
    // parenthesis is taken literally. "3D MP4 Video" is not found, as nothing follows its "Video".
    QTest::newRow("dot keeps its meaning") << QStringLiteral("v.deo (")
                                           << QStringList{QStringLiteral("MP4 Video (H.264)"), QStringLiteral("MP4 Video (MPEG-4)")};
    // An unclosed bracket makes the expression invalid. The result is an empty list, not the whole
    // group.
    QTest::newRow("invalid expression") << QStringLiteral("[mp4") << QStringList();
    QTest::newRow("no match") << QStringLiteral("flac") << QStringList();
}

void tst_KvProfileView::searchFindsNamesInAllProfiles()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(12));
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), editSearch());
    // Focus alone keeps the group; the text typed searches "All Profiles".
    QCOMPARE(shownGroupID(), 12);
    // The keys arrive one at a time, so the search runs for each beginning of the text as well.
    // Just the state after the last key is compared.
    QTest::keyClicks(editSearch(), typed);
    // The pane changes to group 1 even when nothing matches, so an empty result is still a result
    // of the search and not of group 12.
    QCOMPARE(shownGroupID(), 1);
    QCOMPARE(shownNames(), expected);
}

void tst_KvProfileView::searchGivesSameRowsAfterRegainingFocus()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("Video (MPEG-4)"));
    const QStringList typed = shownNames();
    QCOMPARE(typed, QStringList{QStringLiteral("MP4 Video (MPEG-4)")});

    // Elsewhere, then back into the search box.
    QTest::mouseClick(lstGroup()->viewport(), Qt::LeftButton, {}, groupRowRect(12).center());
    QCOMPARE(shownGroupID(), 12);
    QCOMPARE(shownNames().size(), 2);
    // Choosing a group shows it whole although the text stays in the box. The text takes effect
    // again when the box gets the focus back, without a key being typed.
    QCOMPARE(editSearch()->text(), QStringLiteral("Video (MPEG-4)"));
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QCOMPARE(shownGroupID(), 1);
    QCOMPARE(shownNames(), typed);
}

void tst_KvProfileView::clearingTheSearchShowsTheWholeGroup()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("clip 1"));
    QCOMPARE(shownNames().size(), 10);
    QVERIFY(btnCleanSearch()->isEnabled());
    QCOMPARE(btnCleanSearch()->toolTip(), QStringLiteral("Clear search box"));

    QTest::mouseClick(btnCleanSearch(), Qt::LeftButton);
    QVERIFY(editSearch()->text().isEmpty());
    // Clearing does not go back to the group shown before the search: the pane stays on group 1
    // and lists all of its rows.
    QCOMPARE(shownNames().size(), m_catalogue->all()->itemCount());
    QVERIFY(!btnCleanSearch()->isEnabled());
    QVERIFY(btnCleanSearch()->toolTip().isEmpty());

    // Deleting the text by hand does the same.
    QTest::keyClicks(editSearch(), QStringLiteral("aac"));
    QCOMPARE(shownNames().size(), 1);
    // Three steps for the three letters of "aac". The last one empties the box and must bring the
    // same state as the button did.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editSearch(), Qt::Key_Backspace);
    QCOMPARE(shownNames().size(), m_catalogue->all()->itemCount());
    QVERIFY(!btnCleanSearch()->isEnabled());
}

void tst_KvProfileView::clickingAProfileEmitsItsCatalogueIndexOnce()
{
    showView();
    QSignalSpy chosen(m_view.get(), &KvProfileView::currentItemIndexChanged);
    QVERIFY(chosen.isValid());
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    // One name is left, so row 0 of the proxy is far from row 0 of the catalogue. An index passed
    // on without mapping would name another profile.
    QTest::keyClicks(editSearch(), QStringLiteral("side"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("3D Side by Side mp4")});

    const QModelIndex row = lstItem()->model()->index(0, 0);
    QTest::mouseClick(lstItem()->viewport(), Qt::LeftButton, {}, lstItem()->visualRect(row).center());
    QCOMPARE(chosen.count(), 1);
    const QModelIndex emitted = chosen.at(0).at(0).toModelIndex();
    QCOMPARE(emitted.model(), m_catalogue->model());
    // The ID is that of profile 214 in group 1: 65536 + 214 = 65750. The profile was picked from
    // the search results, so its index lies under "All Profiles" and not under its own 3D group.
    QCOMPARE(quint32(emitted.internalId()), (1u << 16) | 214u);
    QCOMPARE(emitted.parent(), m_catalogue->groupIndex(1));
    QCOMPARE(m_view->currentItemIndex(), emitted);
    // The same value has to be readable through the Qt property, which hosts can use without the
    // class's header.
    QCOMPARE(m_view->property("currentItemIndex").toModelIndex(), emitted);
}

void tst_KvProfileView::settingTheCurrentIndexShowsItWithoutSignal()
{
    QSignalSpy chosen(m_view.get(), &KvProfileView::currentItemIndexChanged);
    QVERIFY(chosen.isValid());
    const QModelIndex index = m_catalogue->index(12, 302);
    // Written through the property first, so that its setter is covered as well as the direct call
    // further down. Neither may emit the signal, which is reserved for the user's choice.
    m_view->setProperty("currentItemIndex", QVariant::fromValue(index));
    QCOMPARE(m_view->currentItemIndex(), index);
    QCOMPARE(lstGroup()->currentIndex(), m_catalogue->groupIndex(12));
    QCOMPARE(shownGroupID(), 12);
    QCOMPARE(lstItem()->currentIndex().row(), 1);

    // The same index again changes nothing, not even the lists.
    lstItem()->setCurrentIndex(lstItem()->model()->index(0, 0));
    m_view->setCurrentItemIndex(index);
    QCOMPARE(lstItem()->currentIndex().row(), 0);
    QCOMPARE(chosen.count(), 0);

    // An invalid index clears the current profile but leaves the pane on the group it shows.
    m_view->setCurrentItemIndex(QModelIndex());
    QVERIFY(!m_view->currentItemIndex().isValid());
    QCOMPARE(shownGroupID(), 12);
    QCOMPARE(chosen.count(), 0);
}

void tst_KvProfileView::prepareForPopupOpensOnTheCurrentProfile()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("mp4"));
    QCOMPARE(shownGroupID(), 1);

    // Without a current profile there is nothing to open on, so the search is left alone. The
    // valid index below does empty the box and brings its own group.
    m_view->prepareForPopup(QModelIndex());
    QCOMPARE(editSearch()->text(), QStringLiteral("mp4"));

    m_view->prepareForPopup(m_catalogue->index(12, 302));
    QVERIFY(editSearch()->text().isEmpty());
    QCOMPARE(shownGroupID(), 12);
    QCOMPARE(shownNames().size(), 2);
    QCOMPARE(lstGroup()->currentIndex(), m_catalogue->groupIndex(12));
    QCOMPARE(lstItem()->currentIndex(), lstItem()->model()->index(1, 0));
    QCOMPARE(QApplication::focusWidget(), lstItem());
}

void tst_KvProfileView::pageButtonsAndAutoScrollFollowTheList()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    QScrollBar *bar = lstItem()->verticalScrollBar();
    // The range of the scroll bar is set on a later turn of the event loop after the group
    // changes, so it has to be awaited.
    QTRY_VERIFY(bar->maximum() > 0);
    HxScrollButton *up = button("btnLstItemUp");
    HxScrollButton *down = button("btnLstItemDown");
    QTRY_VERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());

    QTest::mouseClick(down, Qt::LeftButton);
    // One click moves by one page, which is the height of the viewport. The click on the other
    // button then comes back to exactly 0.
    QCOMPARE(bar->value(), lstItem()->viewport()->height());
    QVERIFY(up->isEnabled());
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(bar->value(), 0);
    QVERIFY(!up->isEnabled());

    // Resting the pointer on a button scrolls until the pointer leaves.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(down->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(down, &enter);
    QVERIFY(lstItem()->isAutoScrolling());
    QTRY_VERIFY(bar->value() > 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(down, &leave);
    QVERIFY(!lstItem()->isAutoScrolling());
    // The value is taken right after the leave event and compared 100 ms later: a scroll timer
    // still running would have moved the bar.
    const int stopped = bar->value();
    QTest::qWait(100);
    QCOMPARE(bar->value(), stopped);

    // The group buttons work on the group list.
    QVERIFY(!button("btnLstGroupUp")->isEnabled());
    QApplication::sendEvent(button("btnLstGroupUp"), &enter);
    QVERIFY(!lstGroup()->isAutoScrolling()); // nothing above: it stops at once
    QApplication::sendEvent(button("btnLstGroupUp"), &leave);
}

void tst_KvProfileView::returnInSearchBoxNeverActsAsShortcut()
{
    showView();
    QAction action(m_view.get());
    action.setShortcut(QKeySequence(Qt::Key_Return));
    // A window shortcut is matched before the focused widget gets the key, so Return would trigger
    // the action unless the search box claims the key for itself.
    action.setShortcutContext(Qt::WindowShortcut);
    m_view->addAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    QVERIFY(triggered.isValid());

    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("mp4"));
    QTest::keyClick(editSearch(), Qt::Key_Return);
    QTest::keyClick(editSearch(), Qt::Key_Enter);
    QCOMPARE(triggered.count(), 0);

    // Elsewhere in the window the shortcut works.
    btnCleanSearch()->setFocus();
    // The counterpart that gives the 0 above its meaning: the same key in the same window does
    // trigger the action when the focus is elsewhere.
    QTest::keyClick(btnCleanSearch(), Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
}

void tst_KvProfileView::clicksOnSearchAndLinkFramesAreConsumed()
{
    showView();
    // Qt passes a mouse event that a widget ignores on to its parent. The counters therefore sit
    // on the parents, where a click that was not consumed would turn up.
    EventCounter aboveSearch(frame("frmSearch")->parent(), {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick});
    EventCounter aboveLink(frame("frmAbout3DUrl")->parent(), {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick});

    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        for (QWidget *target : {static_cast<QWidget *>(frame("frmSearch")), static_cast<QWidget *>(frame("frmAbout3DUrl"))}) {
            // A release reports no button as still held, while a press and a double click report
            // the left one, as real events would.
            QMouseEvent event(type, QPointF(1, 1), QPointF(target->mapToGlobal(QPoint(1, 1))), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
            QVERIFY(event.isAccepted());
        }
    }
    QCOMPARE(aboveSearch.count, 0);
    QCOMPARE(aboveLink.count, 0);

    // Other frames pass unhandled clicks on to their parent as usual.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Shows that the counter works: a frame which does not consume clicks lets this one through,
    // so the count goes from 0 to 1.
    QApplication::sendEvent(frame("scrollMapRight"), &press);
    QCOMPARE(aboveLink.count, 1);
}

void tst_KvProfileView::threeDLinkFrameFollowsTheShownGroup()
{
    auto *label = m_view->findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
    QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.com/3d\">Learn more about 3D format</a>"));
    QVERIFY(label->isHidden());
    showView();
    QVERIFY(!frame("frmAbout3DUrl")->isVisible());
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(11));
    // Frame and label are separate: the frame follows the group, while the label inside stays
    // hidden even for the 3D group.
    QVERIFY(frame("frmAbout3DUrl")->isVisible());
    QVERIFY(label->isHidden());
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    QVERIFY(!frame("frmAbout3DUrl")->isVisible());
    // An invalid group index is no 3D group, so it must not bring the frame back.
    m_view->on_profileGroup_clicked(QModelIndex());
    QVERIFY(!frame("frmAbout3DUrl")->isVisible());
}

void tst_KvProfileView::itemViewOperationsDelegateToTheLists()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    const QModelIndex group = m_catalogue->groupIndex(11);
    // The list's own rectangle is moved by the list's position within its parent, and indexAt()
    // has to undo this for the same point.
    QCOMPARE(m_view->visualRect(group), lstGroup()->visualRect(group).translated(lstGroup()->pos()));
    QVERIFY(!m_view->visualRect(group).isEmpty());
    QCOMPARE(m_view->indexAt(m_view->visualRect(group).center()), group);

    // Profile 403 is the third one of group 13, hence row 2 in the list. The view takes the
    // catalogue index and finds the row itself.
    const QModelIndex profile = m_catalogue->index(13, 403);
    const QModelIndex proxyRow = lstItem()->model()->index(2, 0);
    QCOMPARE(m_view->visualRect(profile), lstItem()->visualRect(proxyRow).translated(lstItem()->pos()));

    // A point of the profile list outside the group list's rectangle gives the catalogue index.
    m_view->resize(900, 420);
    // The right pane is made wider than the left one, because the next point must lie beyond the
    // group list's width and still within the profile list's.
    m_view->findChild<QSplitter *>(QStringLiteral("splitter"))->setSizes({200, 700});
    QTRY_VERIFY(lstItem()->viewport()->width() > lstGroup()->width() + 10);
    const QPoint inProfiles(lstGroup()->width() + 2, lstItem()->visualRect(proxyRow).center().y());
    QVERIFY2(!lstGroup()->rect().contains(inProfiles) && lstItem()->rect().contains(inProfiles),
             qPrintable(QStringLiteral("%1 %2 %3").arg(lstGroup()->width()).arg(lstItem()->width()).arg(inProfiles.y())));
    QCOMPARE(m_view->indexAt(inProfiles), profile);
    QVERIFY(!m_view->indexAt(QPoint(5000, 5000)).isValid());

    // An index of another model gives a null rectangle, although its row and column would be valid
    // in the catalogue too.
    QStandardItemModel foreign(1, 1);
    QVERIFY(m_view->visualRect(foreign.index(0, 0)).isNull());

    // Profile 430 is the last of the 30, row 29, and lies below the visible part, so the list has
    // to scroll for it.
    m_view->scrollTo(m_catalogue->index(13, 430), QAbstractItemView::EnsureVisible);
    QVERIFY(lstItem()->verticalScrollBar()->value() > 0);
    QVERIFY(lstItem()->viewport()->rect().contains(lstItem()->visualRect(lstItem()->model()->index(29, 0))));

    // The outer view has no cursor, offset or selection of its own; the two lists inside have
    // them. These calls must answer with neutral values and change nothing.
    QVERIFY(!m_view->moveCursor(ExposedView::MoveDown, Qt::NoModifier).isValid());
    QCOMPARE(m_view->horizontalOffset(), 0);
    QCOMPARE(m_view->verticalOffset(), 0);
    QVERIFY(!m_view->isIndexHidden(group));
    m_view->setSelection(QRect(0, 0, 100, 100), QItemSelectionModel::ClearAndSelect);
    QVERIFY(!m_view->selectionModel()->hasSelection());

    QVERIFY(m_view->visualRegionForSelection(QItemSelection()).isEmpty());
    // The selection range covers two neighbouring groups, and the region must be the union of both
    // rectangles.
    const QItemSelection twoGroups(m_catalogue->groupIndex(1), m_catalogue->groupIndex(2));
    QCOMPARE(m_view->visualRegionForSelection(twoGroups),
             QRegion(m_view->visualRect(m_catalogue->groupIndex(1))) + m_view->visualRect(m_catalogue->groupIndex(2)));

    // Only a catalogue is taken as model.
    QStandardItemModel other;
    // The view refuses a model of another class and keeps the one it has, so the current catalogue
    // is still set afterwards.
    m_view->setModel(&other);
    QCOMPARE(m_view->model(), m_catalogue->model());
}

void tst_KvProfileView::textsFollowLanguageChange()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    // One letter is enough to enable the clear button. Without text its tool tip is empty, and the
    // translated one could not be checked.
    QTest::keyClicks(editSearch(), QStringLiteral("x"));

    // The badge of a 3D group as the group list paints it.
    const auto badgeInk = [this] {
        auto *delegate = lstGroup()->itemDelegate();
        QStyleOptionViewItem option;
        option.initFrom(lstGroup());
        option.rect = QRect(0, 0, 400, 30);
        option.textElideMode = Qt::ElideRight;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QImage image(400, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        delegate->paint(&painter, option, m_catalogue->groupIndex(11));
        painter.end();
        // The width of the box around the pixels in the badge's colour stands for the length of
        // its text, so a longer translation can be noticed without reading the picture.
        return inkBox(image, isFlagInk).width();
    };
    const int englishBadge = badgeInk();

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(PICKER_TEST_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator posts the language change to the widgets. The event loop has to run
    // before the new texts can be read, and again after the translator is removed.
    QCoreApplication::processEvents();
    QCOMPARE(editSearch()->toolTip(), QStringLiteral("Tapez le nom du profil"));
    QCOMPARE(btnCleanSearch()->toolTip(), QStringLiteral("Vider la recherche"));
    auto *label = m_view->findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
    QCOMPARE(label->text(), QStringLiteral("<a href=\"https://example.com/3d\">En savoir plus sur la 3D</a>"));
    QVERIFY(label->isHidden());
    // The painted badge must follow too. A width kept from the English text would make this fail,
    // and the check at the end makes sure that the way back works as well.
    QVERIFY(badgeInk() > englishBadge);

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(editSearch()->toolTip(), QStringLiteral("Input the profile's name you want to search"));
    QCOMPARE(badgeInk(), englishBadge);
}

void tst_KvProfileView::searchKeystrokeReachesTheListAsOneLayoutChange()
{
    // A search runs over every profile; the list must hear of it once, not
    // once for every run of rows the new text hides or shows again.
    showView();
    // The click comes before the spies are attached, so whatever gaining the focus does to the
    // list is not counted.
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QAbstractItemModel *shown = lstItem()->model();
    QSignalSpy removed(shown, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(shown, &QAbstractItemModel::rowsInserted);
    QSignalSpy layouts(shown, &QAbstractItemModel::layoutChanged);
    QVERIFY(removed.isValid() && inserted.isValid() && layouts.isValid());
    QTest::keyClicks(editSearch(), QStringLiteral("mp"));
    // The five names with "mp4" and "MP3 Audio".
    QCOMPARE(shownNames().size(), 6);
    QTest::keyClick(editSearch(), Qt::Key_Backspace);
    QTest::keyClick(editSearch(), Qt::Key_Backspace);
    QCOMPARE(shownNames().size(), m_catalogue->model()->cachedItemCount());
    QCOMPARE(removed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    // One change for each of the four keys: two letters typed and two deleted.
    QCOMPARE(layouts.count(), 4);
}

void tst_KvProfileView::showingTheShownGroupAgainKeepsItsRows()
{
    showView();
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    QSignalSpy resets(lstItem()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy layouts(lstItem()->model(), &QAbstractItemModel::layoutChanged);
    QVERIFY(resets.isValid() && layouts.isValid());
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    // Profile 405 belongs to the group already shown, so opening on it may move the current row
    // but must not load the rows again.
    m_view->prepareForPopup(m_catalogue->index(13, 405));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(shownGroupID(), 13);
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(12));
    // Another group does reset the model, once, which also proves that the spy would have seen a
    // reset before.
    QCOMPARE(resets.count(), 1);
}

namespace {

// A user profile whose large icon makes its row shorter than the fixture's rows.
KvProfileItem *addShortUserProfile(KvProfileModel *model, const QString &iconDirectory)
{
    const QString path = iconDirectory + QStringLiteral("/short_large.png");
    // 20 pixels are half the 40 of a fixture row, and the row takes its height from this icon.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    image.save(path, "PNG");
    auto *profile = new KvProfileItem(model);
    profile->setModel(model);
    // The catalogue already has a user profile with the ID 10000, so this one takes the next
    // number.
    profile->setProfileID(10001);
    profile->setNativeName(QStringLiteral("Short own"));
    profile->setIconLarge(path);
    // A null result means that the model did not take the profile. Callers check for it, and keep
    // the temporary directory until their end because the icon's path points into it.
    return model->addUserProfile(profile).isValid() ? profile : nullptr;
}

} // namespace

void tst_KvProfileView::profileListIsUniformWhereEveryRowHasOneHeight()
{
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    // Every fixture row is 40 pixels high, with or without a large icon.
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    // With uniform item sizes QListView measures one row and uses its size for the others. That is
    // quick, but it would put rows in the wrong places if one of them had another height.
    QVERIFY(lstItem()->uniformItemSizes());
    QVERIFY(lstGroup()->uniformItemSizes());
    QVERIFY(addShortUserProfile(m_catalogue->model(), icons.path()));
    // The new profile is also listed under "All Profiles", so this group has two heights now.
    // Group 10 does not contain it and must stay uniform: the answer belongs to a group, not to
    // the whole catalogue.
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(1));
    QVERIFY(!lstItem()->uniformItemSizes());
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(10));
    QVERIFY(lstItem()->uniformItemSizes());
}

void tst_KvProfileView::newRowOfAnotherHeightEndsTheUniformLayout()
{
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(3));
    QVERIFY(lstItem()->uniformItemSizes());
    QVERIFY(addShortUserProfile(m_catalogue->model(), icons.path()));
    // The row joins the group while it is shown. Its arrival alone must end the uniform layout,
    // with no click on the group in between.
    QVERIFY(!lstItem()->uniformItemSizes());
    QCOMPARE(shownNames(), QStringList({QStringLiteral("My mp4 phone"), QStringLiteral("Short own")}));
}

void tst_KvProfileView::rowHeightsAreLookedAtAheadOfTheFirstPopup()
{
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    KvProfileModel *model = m_catalogue->model();
    // The look at the heights belongs to the catalogue's model, so the box's popup and this test
    // read the same answers and the same counter.
    KvProfileRowHeights *heights = KvProfileRowHeights::of(model);
    const QModelIndex all = m_catalogue->groupIndex(1);

    // A box given the catalogue has its groups looked at on later turns of the event loop,
    KvProfileBox box;
    box.resize(260, 40);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setProfileModel(model, m_catalogue->index(13, 401));
    // Setting the model merely starts the work. At this point no turn of the event loop has
    // passed, so it cannot be finished yet.
    QVERIFY(heights->isPreparing());
    QTRY_VERIFY(!heights->isPreparing());
    // so its first popup asks no row itself, for the groups it shows first or for a search.
    const int before = heights->lookedAtHere();
    box.showPopup();
    QVERIFY(box.profileView());
    auto *list = box.profileView()->findChild<QListView *>(QStringLiteral("lstItem"));
    QVERIFY(list->uniformItemSizes());
    QVERIFY(heights->uniform(all));
    QCOMPARE(heights->lookedAtHere(), before);
    box.hidePopup();

    // Asked half way, the answer is the same a full look gives.
    QVERIFY(addShortUserProfile(model, icons.path()));
    // Asked before the event loop has run again, so the rows have to be looked at right here. The
    // counter goes up, and the answer already includes the short row.
    QVERIFY(!heights->uniform(all));
    QVERIFY(heights->lookedAtHere() > before);

    // After a row change the rows are looked at again once changes pause.
    const int afterChange = heights->lookedAtHere();
    // The short profile was added last, so it is the last entry of the user-defined group.
    QVERIFY(model->removeUserProfile(model->groupUserDefined()->item(model->groupUserDefined()->itemCount() - 1)));
    QVERIFY(heights->isPreparing());
    QTRY_VERIFY(!heights->isPreparing());
    QVERIFY(heights->uniform(all));
    // The renewed look ran on the event loop, so asking afterwards costs nothing again.
    QCOMPARE(heights->lookedAtHere(), afterChange);
}

void tst_KvProfileView::uniformLayoutFollowsRowsOfAGroupShownBefore()
{
    // Given a group seen uniform by this popup and by another one of the catalogue,
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    KvProfileView other;
    other.setModel(m_catalogue->model());
    auto *otherList = other.findChild<QListView *>(QStringLiteral("lstItem"));
    QVERIFY(otherList);
    // Both popups have now seen the group as uniform, and each might hold on to that answer after
    // the rows have changed.
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(1));
    other.on_profileGroup_clicked(m_catalogue->groupIndex(1));
    QVERIFY(lstItem()->uniformItemSizes());
    QVERIFY(otherList->uniformItemSizes());
    // when a shorter row joins it and goes again, both popups see it each time.
    KvProfileItem *shorter = addShortUserProfile(m_catalogue->model(), icons.path());
    QVERIFY(shorter);
    // Going to another group and back is needed, since clicking the group already shown does not
    // load it again.
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(1));
    other.on_profileGroup_clicked(m_catalogue->groupIndex(13));
    other.on_profileGroup_clicked(m_catalogue->groupIndex(1));
    QVERIFY(!lstItem()->uniformItemSizes());
    QVERIFY(!otherList->uniformItemSizes());
    QVERIFY(m_catalogue->model()->removeUserProfile(shorter));
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(13));
    m_view->on_profileGroup_clicked(m_catalogue->groupIndex(1));
    QVERIFY(lstItem()->uniformItemSizes());
}

void tst_KvProfileView::profilePaneFollowsTheLongestNameAsProfilesComeAndGo()
{
    KvProfileModel *model = m_catalogue->model();
    QFrame *pane = frame("frmLstItem");
    const QModelIndex current = m_catalogue->index(10, 102);
    // Opening the popup is what makes it measure. The pair holds the least width of the profile
    // pane and of the whole view, as the view must grow along with its pane.
    auto paneWidth = [&](KvProfileView &view) {
        view.prepareForPopup(current);
        return std::make_pair(view.findChild<QFrame *>(QStringLiteral("frmLstItem"))->minimumWidth(), view.minimumWidth());
    };
    const auto before = paneWidth(*m_view);

    auto *own = new KvProfileItem(model);
    own->setModel(model);
    own->setProfileID(10001);
    own->setNativeName(QStringLiteral("My own profile with a name of some length"));
    QVERIFY(model->addUserProfile(own).isValid());
    const auto grown = paneWidth(*m_view);
    QVERIFY2(grown.first > before.first, qPrintable(QString::number(grown.first)));
    QVERIFY(grown.second > before.second);
    // Another popup of the catalogue measures alike.
    ExposedView other;
    other.setModel(model);
    // This popup first opens after the long name was added. It must come to the same widths as the
    // one that saw the name arrive.
    QCOMPARE(paneWidth(other), grown);

    own->setNativeName(QStringLiteral("Mine"));
    // Shrinking is checked as well as growing: after the renaming the longest name is one of the
    // fixture's again, and the widths return to exactly the first values.
    QCOMPARE(paneWidth(*m_view), before);
    own->setNativeName(QStringLiteral("My own profile with a name of some length"));
    QCOMPARE(paneWidth(*m_view), grown);

    QVERIFY(model->removeUserProfile(own));
    QCOMPARE(paneWidth(*m_view), before);
    QCOMPARE(pane->minimumWidth(), before.first);
}

void tst_KvProfileView::currentIndexFollowsRowsRemovedBeforeIt()
{
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    KvProfileModel *model = m_catalogue->model();
    KvProfileItem *second = addShortUserProfile(model, icons.path());
    QVERIFY(second);
    const QModelIndex all = m_catalogue->groupIndex(1);
    // The profile just added is the last row of "All Profiles", and profile 10000 lies above it.
    const int lastRow = model->rowCount(all) - 1;
    m_view->setCurrentItemIndex(model->index(lastRow, 0, all));
    QVERIFY(model->removeUserProfile(m_catalogue->profile(10000)));
    // Removing a row above moves the current profile up by one. The view must follow the profile
    // and not the row number, which would now lie past the end.
    QCOMPARE(m_view->currentItemIndex(), model->index(lastRow - 1, 0, all));
    QCOMPARE(model->profileByModelIndex(m_view->currentItemIndex()), second);
    QCOMPARE(lstItem()->currentIndex().data().toString(), QStringLiteral("Short own"));
}

void tst_KvProfileView::searchFollowsProfilesAddedRemovedAndRenamedMeanwhile()
{
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("own"));
    QVERIFY(shownNames().isEmpty());
    KvProfileItem *added = addShortUserProfile(m_catalogue->model(), icons.path());
    QVERIFY(added);
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Short own")});
    QVERIFY(m_catalogue->model()->removeUserProfile(added));
    QVERIFY(shownNames().isEmpty());

    // A profile renamed while the search runs is found by its new name at the next keystroke.
    m_catalogue->profile(301)->setNativeName(QStringLiteral("MP3 own mix"));
    QTest::keyClick(editSearch(), Qt::Key_Backspace);
    QTest::keyClicks(editSearch(), QStringLiteral("n"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("MP3 own mix")});
}

namespace {

// Returns the names that lack the text, so a failing comparison prints the wrong ones. An empty
// list of names gives an empty result too, which is why callers also check a count or a certain
// name.
QStringList withoutText(const QStringList &names, const QString &text)
{
    QStringList missing;
    for (const QString &name : names) {
        if (!name.contains(text, Qt::CaseInsensitive))
            missing << name;
    }
    return missing;
}

} // namespace

void tst_KvProfileView::searchStaysWhenTheHostSetsTheCurrentProfile()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("mp4"));
    const QStringList results = shownNames();
    QCOMPARE(results.size(), 5);

    // A profile the search does not find, then one it does.
    m_view->setCurrentItemIndex(m_catalogue->index(12, 301));
    QCOMPARE(shownNames(), results);
    QCOMPARE(editSearch()->text(), QStringLiteral("mp4"));
    m_view->setCurrentItemIndex(m_catalogue->index(10, 102));
    QCOMPARE(shownNames(), results);
    // Profile 102 is among the results, so its row becomes current in the list. The view still
    // reports the index in group 10 that the host gave, though the pane shows group 1.
    QCOMPARE(lstItem()->currentIndex().data().toString(), QStringLiteral("MP4 Video (MPEG-4)"));
    QCOMPARE(m_view->currentItemIndex(), m_catalogue->index(10, 102));

    // Without a search the right pane follows the current profile's group, as before.
    QTest::mouseClick(btnCleanSearch(), Qt::LeftButton);
    m_view->setCurrentItemIndex(m_catalogue->index(12, 302));
    QCOMPARE(shownGroupID(), 12);
}

void tst_KvProfileView::searchStaysOnANewCatalogue()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("mp4"));
    const QStringList results = shownNames();

    PickerCatalogue other;
    new QAbstractItemModelTester(other.model(), QAbstractItemModelTester::FailureReportingMode::Fatal, other.model());
    // This name had no "mp4" in the first catalogue. One more result than before therefore proves
    // that the search ran over the new catalogue and did not just keep its old rows.
    other.profile(103)->setNativeName(QStringLiteral("AVI for MP4 players"));
    m_view->setModel(other.model());
    QCOMPARE(flatModel()->model(), other.model());
    QCOMPARE(shownGroupID(), 1);
    QCOMPARE(withoutText(shownNames(), QStringLiteral("mp4")), QStringList());
    QCOMPARE(shownNames().size(), results.size() + 1);
    QVERIFY(shownNames().contains(QStringLiteral("AVI for MP4 players")));
    // The old catalogue's changes no longer reach the view.
    m_catalogue.reset();
    QCOMPARE(shownNames().size(), results.size() + 1);

    // Without a search the group shown is shown again in the new catalogue.
    QTest::mouseClick(btnCleanSearch(), Qt::LeftButton);
    m_view->on_profileGroup_clicked(other.groupIndex(12));
    PickerCatalogue third;
    m_view->setModel(third.model());
    QCOMPARE(flatModel()->model(), third.model());
    // The group is found again by its ID, as an index of the former catalogue means nothing in the
    // third one.
    QCOMPARE(shownGroupID(), 12);
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("MP3 Audio"), QStringLiteral("AAC Audio (m4a)")}));
}

void tst_KvProfileView::searchFollowsTheDisplayedNamesAfterALanguageChange()
{
    showView();
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), QStringLiteral("mp4"));
    QVERIFY(shownNames().contains(QStringLiteral("3D MP4 Video")));
    QVERIFY(!shownNames().contains(QStringLiteral("AVI Video")));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(PICKER_TEST_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents();
    QCOMPARE(withoutText(shownNames(), QStringLiteral("mp4")), QStringList());
    // The search goes by the names as displayed. The French name of "AVI Video" contains MP4 and
    // joins the results, while "3D MP4 Video" loses the word in translation and drops out.
    QVERIFY(shownNames().contains(QStringLiteral("AVI (comme MP4)")));
    QVERIFY(!shownNames().contains(QStringLiteral("Vidéo 3D")));

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    // Removing the translator has to undo both changes with the text in the box untouched.
    QVERIFY(shownNames().contains(QStringLiteral("3D MP4 Video")));
    QVERIFY(!shownNames().contains(QStringLiteral("AVI Video")));
}

void tst_KvProfileView::searchComparesLettersByTheirCaseFolding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    // One letter at a time, each folded to one letter: signs that fold to an
    // ASCII letter match it, letters that fold to two or to another letter do not.
    QTest::newRow("Kelvin sign is a k") << QStringLiteral("Scan \u212A mix") << QStringLiteral("k mix") << true;
    QTest::newRow("long s is an s") << QStringLiteral("Long \u017Fong") << QStringLiteral("SONG") << true;
    // Full case folding would turn the sharp s into "ss" and find the name. Compared letter by
    // letter, one character cannot stand for two, so the six letters of the word do not match the
    // seven typed.
    QTest::newRow("sharp s is not ss") << QStringLiteral("Stra\u00DFe clip") << QStringLiteral("strasse") << false;
    QTest::newRow("dotted capital I is not i") << QStringLiteral("\u0130stanbul clip") << QStringLiteral("istanbul") << false;
    QTest::newRow("dotless i is not I") << QStringLiteral("Kapi \u0131s clip") << QStringLiteral("IS CLIP") << false;
    QTest::newRow("accented letters beside") << QStringLiteral("MP4 V\u00CDDEO") << QStringLiteral("mp4 v") << true;
    QTest::newRow("brackets literal") << QStringLiteral("Clip (edit*)") << QStringLiteral("(EDIT*)") << true;
    // Not valid UTF-16: the expression never matched such a name.
    QTest::newRow("unpaired surrogate") << QStringLiteral("Broken ") + QChar(char16_t(0xD800)) + QStringLiteral(" clip")
                                        << QStringLiteral("clip") << false;
}

void tst_KvProfileView::searchComparesLettersByTheirCaseFolding()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    showView();
    // Renamed before the first key, so the search meets the new name from the start.
    m_catalogue->profile(301)->setNativeName(name);
    QTest::mouseClick(editSearch(), Qt::LeftButton);
    QTest::keyClicks(editSearch(), typed);
    // The name itself is looked for, not the whole list compared, since other profiles may match
    // the text as well.
    QCOMPARE(shownNames().contains(name), found);
}

void tst_KvProfileView::listScrollBarsLookAsAPlainScrollBar_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<int>("viewHeight");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    // Bars from below one band of the painter to several, across the raster engine's split.
    for (const int viewHeight : {160, 200, 260, 420, 900}) {
        QTest::addRow("profiles, view %d px, nothing to scroll", viewHeight) << false << viewHeight << 0 << 0 << true;
        QTest::addRow("profiles, view %d px, at the top", viewHeight) << false << viewHeight << 5000 << 0 << true;
        QTest::addRow("profiles, view %d px, in the middle", viewHeight) << false << viewHeight << 5000 << 2500 << true;
        QTest::addRow("profiles, view %d px, at the end", viewHeight) << false << viewHeight << 700 << 700 << true;
    }
    // A range of 40 is small against a page of the viewport's height, so the handle fills nearly
    // the whole bar.
    QTest::newRow("groups, long handle") << true << 420 << 40 << 20 << true;
    QTest::newRow("profiles, disabled") << false << 420 << 5000 << 1200 << false;
}

void tst_KvProfileView::listScrollBarsLookAsAPlainScrollBar()
{
    QFETCH(bool, groups);
    QFETCH(int, viewHeight);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    HxAutoScrollListView *list = groups ? lstGroup() : lstItem();
    // Without this policy the bar would disappear in the rows with nothing to scroll, and there
    // would be nothing to grab.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    showView();
    m_view->resize(520, viewHeight);
    QCoreApplication::processEvents();
    QScrollBar *bar = list->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->height() > 20);
    // The list sets its bar's range again on its next events; the pictures are taken before.
    auto *plain = new QScrollBar(Qt::Vertical, m_view.get());
    plain->hide();
    plain->resize(bar->size());
    plain->setPalette(bar->palette());
    // Both bars get the same state in the same order. The range has to come before the value,
    // which is limited to the range in force when it is set.
    for (QScrollBar *each : {bar, plain}) {
        each->setRange(0, maximum);
        each->setPageStep(list->viewport()->height());
        each->setSingleStep(20);
        each->setValue(value);
        each->setEnabled(enabled);
    }
    const QImage painted = bar->grab().toImage();
    const QImage reference = plain->grab().toImage();
    QCOMPARE(painted.size(), bar->size());
    QCOMPARE(reference.size(), bar->size());
    // The pictures are compared exactly, so one differing pixel is enough to fail.
    QVERIFY2(painted == reference, "the list's scroll bar is painted otherwise than a plain one");
}

void tst_KvProfileView::textsAndSearchFieldGrowWithTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.0") << 2.0;
}

void tst_KvProfileView::textsAndSearchFieldGrowWithTheZoom()
{
    QFETCH(double, zoom);
    const QFont application = QApplication::font();
    // A font set in pixels reports a point size of -1, and multiplying that by the zoom would make
    // the comparisons below worthless.
    QVERIFY(application.pointSizeF() > 0);
    KvProfileView plain;
    const int plainSearch = plain.findChild<QLineEdit *>(QStringLiteral("editSearch"))->sizeHint().height();
    // The plain view is built before the zoom changes and the other one after it. Both exist
    // together, so the last check can show that a view keeps the size it was built with.
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileView zoomed;
    // The rows' texts (the lists' fonts) and the search field follow the icons' zoom.
    for (const char *name : {"lstGroup", "lstItem", "editSearch"}) {
        const QWidget *widget = zoomed.findChild<QWidget *>(QLatin1String(name));
        QVERIFY(widget);
        // With an application font of 10 points, zoom 1.5 asks for 15.
        QCOMPARE(widget->font().pointSizeF(), application.pointSizeF() * zoom);
    }
    const int search = zoomed.findChild<QLineEdit *>(QStringLiteral("editSearch"))->sizeHint().height();
    // The field must grow by at least nine tenths of what the text grows. With a font 20 pixels
    // high and zoom 1.5 that is int(0.9 * 0.5 * 20) = 9 pixels.
    QVERIFY2(search >= plainSearch + int(0.9 * (zoom - 1) * QFontMetrics(application).height()),
             qPrintable(QStringLiteral("%1 vs %2").arg(search).arg(plainSearch)));
    // At zoom 1 nothing changes.
    QCOMPARE(plain.findChild<QWidget *>(QStringLiteral("lstItem"))->font().pointSizeF(), application.pointSizeF());
}

// Defines main() for this program and sets up the application object, which the widgets need. Each
// of the two test files has its own main(), so they are built as separate programs.
QTEST_MAIN(tst_KvProfileView)
#include "tst_kvprofileview.moc"
