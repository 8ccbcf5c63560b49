// The profile box as the host and the user meet it: closed box, popup,
// picks, "Recent Used", and the combo box's own popup handling kept in check.
#include "pickerfixture.h"

#include "hxautoscrolllistview.h"
#include "hxresourcemgr.h"
#include "hxscrollbutton.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileview.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QAbstractProxyModel>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// Makes the protected initStyleOption() readable, so tests can check the text and icon the box is
// about to draw without judging pixels, and counts paint events to show when a repaint took place.
class ExposedBox : public KvProfileBox
{
public:
    QStyleOptionComboBox styleOption() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option;
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        KvProfileBox::paintEvent(event);
    }
};

// Reads one corner pixel, which is enough because the fixture's icons are a single colour. An icon
// without sizes gives an invalid colour, which equals none of the fixture's colours.
QColor iconColour(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return {};
    return icon.pixmap(sizes.first()).toImage().pixelColor(0, 0);
}

} // namespace

// Runs each test on a fresh catalogue and a fresh, visible box without a model; the test attaches
// the model with the starting index it needs. Most checks come in pairs: what the box reports
// through its index, text and signal, and what the popup's two lists, "lstGroup" and "lstItem",
// show. A signal spy is often created only after the model is attached, so that the initial
// selection is not counted.
class tst_KvProfileBox : public QObject
{
    Q_OBJECT

private:
    // Declared before the box, so that the box would also be destroyed first if cleanup() did not
    // run.
    std::unique_ptr<PickerCatalogue> m_catalogue;
    std::unique_ptr<ExposedBox> m_box;

    // Null until the popup has been opened for the first time.
    KvProfileView *view() const { return m_box->profileView(); }
    // Finds a list by its object name and dereferences the view, so the popup must have been
    // opened before.
    HxAutoScrollListView *list(const char *name) const { return view()->findChild<HxAutoScrollListView *>(QLatin1String(name)); }
    bool popupShown() const { return view() && view()->isVisible(); }
    // Waits for the popup window to be exposed and handles pending events, so that rows have their
    // final geometry before a click. A failed check returns from this helper only, and the calling
    // test goes on to its next line.
    void openPopup()
    {
        m_box->showPopup();
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QCoreApplication::processEvents();
    }
    // Takes a row of the list's own model, which may be filtered, not a row of the catalogue. The
    // click goes to the centre of the row, so the row has to be scrolled into view.
    void clickRow(HxAutoScrollListView *list, int row)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }
    // Converts an ID to its row under the root, for example 12 to row 5, so tests need not know
    // the order of the groups.
    int rowOfGroup(int groupID) const { return m_catalogue->groupIndex(groupID).row(); }
    // Unwraps the filter proxy to reach the flat model and asks which group it lists. The group ID
    // is in the upper 16 bits of the internal ID and the profile ID in the lower 16: 655463 is 10
    // * 65536 + 103, so shifting right by 16 gives group 10.
    int shownGroupID() const
    {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(list("lstItem")->model());
        const auto *flat = qobject_cast<const KvProfileItemModel *>(proxy->sourceModel());
        return int(quint32(flat->parentIndex().internalId()) >> 16);
    }

private slots:
    void init();
    void cleanup();

    void closedBoxShowsSmallIconAndName();
    void largeIconModeShowsOnlyTheCentredLargeIcon();
    void otherShowModesKeepTheComboBoxLabel();
    void changingTheShowModeRepaintsOnlyOnChange();
    void settingTheCurrentIndexEmitsOncePerChange();
    void invalidIndexClearsTheShownProfile();
    void popupViewIsCreatedOnceAndReused();
    void popupIsAtLeastTheViewMinimumSize_data();
    void popupIsAtLeastTheViewMinimumSize();
    void clickingAProfilePicksItClosesAndRecordsIt();
    void clickOnRecentProfileSelectsRecordedGroup();
    void pickingTheCurrentProfileAgainEmitsNothingButMovesItFirst();
    void clickOnGroupKeepsPopupOpenAndBoxUnchanged();
    void clicksOnButtonsAndEmptySpaceNeitherChooseNorClose();
    void keyboardPicksWithReturnAndEscapeCloses();
    void searchTypedInPopupFindsAndPicks();
    void recentChangesKeepTheComboOnTheCurrentProfile();
    void withoutModelAPickDoesNothing();
    void currentTextAndAccessibleNameAreTheChosenProfile();
    void recentPickUnderAGroupNotListingItSelectsUnderAllProfiles_data();
    void recentPickUnderAGroupNotListingItSelectsUnderAllProfiles();
    void currentIndexFollowsRowsRemovedBeforeIt();
    void deletingTheCurrentProfileClearsTheBoxOnce();
    void arrowKeyOnTheClosedBoxStepsToTheNextProfileOfTheGroup();
    void modelDestroyedFirstLeavesBoxAndPopupEmpty();
    void comboBoxItemCallsLeaveEverythingAsItWas();
    void pickIsRecordedOnlyWhileItIsStillCurrent();
};

void tst_KvProfileBox::init()
{
    // Moves the pointer far from where the box and popup appear, since hover events over a row
    // could disturb what the tests observe.
    QCursor::setPos(QPoint(3000, 3000));
    m_catalogue.reset(new PickerCatalogue);
    // Every state these tests reach (picks through each group, recent picks,
    // deletions) must keep the catalogue a sound model; the tester dies with it.
    new QAbstractItemModelTester(m_catalogue->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 m_catalogue->model());
    // The box is shown without a model, so attaching one is part of the test itself.
    m_box.reset(new ExposedBox);
    m_box->resize(260, 40);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
}

void tst_KvProfileBox::cleanup()
{
    // The box goes before the model it displays. The opposite order has its own test, which resets
    // the catalogue early; resetting it again here does nothing.
    m_box.reset();
    m_catalogue.reset();
    // Also runs after a failed test, so a zoom factor set by one data row cannot reach the next
    // test.
    HxResourceMgr::setZoomDPI(1.0);
    // Fails if a popup window or another top-level widget has outlived the box.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_KvProfileBox::closedBoxShowsSmallIconAndName()
{
    QVERIFY(m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101)));
    QCOMPARE(m_box->profileModel(), m_catalogue->model());
    QCOMPARE(m_box->showMode(), KvProfileBox::Show_IconAndName);
    const QStyleOptionComboBox option = m_box->styleOption();
    QCOMPARE(option.currentText, QStringLiteral("MP4 Video (H.264)"));
    QCOMPARE(iconColour(option.currentIcon), PickerColors::ProfileIcon);
    // The box's root is the group of the chosen profile, so the combo box's own rows are that
    // group's profiles.
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(10));

    const QImage shot = m_box->grab().toImage();
    // The style option only says what should be drawn; the grabbed image confirms that the green
    // small icon is drawn and the orange large one is not.
    QVERIFY(!inkBox(shot, exactly(PickerColors::ProfileIcon)).isNull());
    QVERIFY(inkBox(shot, exactly(PickerColors::ProfileIconLarge)).isNull());
}

void tst_KvProfileBox::largeIconModeShowsOnlyTheCentredLargeIcon()
{
    m_box->resize(400, 60);
    // Profile 214 has a large icon but no small one, so the icon found here cannot be a small one.
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(11, 214));
    m_box->setShowMode(KvProfileBox::Show_LargeIcon);
    const QStyleOptionComboBox option = m_box->styleOption();
    QVERIFY(option.currentText.isEmpty());
    QCOMPARE(option.iconSize, QSize(32, 32));
    QCOMPARE(iconColour(option.currentIcon), PickerColors::ProfileIconLarge);

    const QImage shot = m_box->grab().toImage();
    const QRect icon = inkBox(shot, exactly(PickerColors::ProfileIconLarge));
    QCOMPARE(icon.size(), QSize(32, 32));
    // The icon is centred in the field left of the arrow, not in the whole box. With a box 400
    // wide and an arrow of 20, the right edge moves from 399 to 379 and the centre is at x = 189.
    const QRect arrow = m_box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, m_box.get());
    QRect field = option.rect;
    field.setRight(field.right() - arrow.width());
    // One pixel of tolerance covers rounding when an icon of even size is centred.
    QVERIFY(qAbs(icon.center().x() - field.center().x()) <= 1);
    QVERIFY(qAbs(icon.center().y() - field.center().y()) <= 1);
    // No name anywhere left of the icon.
    QVERIFY(inkBox(shot, isTextInk, QRect(8, 8, icon.left() - 16, shot.height() - 16)).isNull());
}

void tst_KvProfileBox::otherShowModesKeepTheComboBoxLabel()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    m_box->setShowMode(7);
    // The combo box's own text is its current row: the current profile.
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("MP4 Video (H.264)"));
}

void tst_KvProfileBox::changingTheShowModeRepaintsOnlyOnChange()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    // The first paint has to arrive, and the wait after it lets further pending paints finish;
    // otherwise a late one would be counted against the call below.
    QTRY_VERIFY(m_box->paints > 0);
    QTest::qWait(50);
    const int before = m_box->paints;
    m_box->setShowMode(KvProfileBox::Show_IconAndName);
    // The absence of a repaint can only be checked after a fixed wait, while the expected repaint
    // further down is polled for.
    QTest::qWait(50);
    QCOMPARE(m_box->paints, before);
    m_box->setShowMode(KvProfileBox::Show_LargeIcon);
    QTRY_VERIFY(m_box->paints > before);
    QCOMPARE(m_box->showMode(), KvProfileBox::Show_LargeIcon);
}

void tst_KvProfileBox::settingTheCurrentIndexEmitsOncePerChange()
{
    // Attached before the model, so that the initial selection counts as the first change.
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    QVERIFY(changed.isValid());
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QCOMPARE(changed.count(), 1);
    // Setting the index that is already current must not emit again.
    m_box->setCurrentItemIndex(m_catalogue->index(10, 101));
    QCOMPARE(changed.count(), 1);
    // Goes through the Qt property instead of the setter; both have to lead to the same signal and
    // the same change of root.
    m_box->setProperty("currentItemIndex", QVariant::fromValue(m_catalogue->index(12, 302)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex(), m_catalogue->index(12, 302));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(12));
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("AAC Audio (m4a)"));

    // With the view alive, it follows the host's choice too.
    openPopup();
    // The view outlives the closing of the popup, which is what lets it follow the change below
    // while hidden.
    m_box->hidePopup();
    m_box->setCurrentItemIndex(m_catalogue->index(11, 213));
    QCOMPARE(view()->currentItemIndex(), m_catalogue->index(11, 213));
    // The third change is the host's choice alone; opening and hiding the popup added none.
    QCOMPARE(changed.count(), 3);
}

void tst_KvProfileBox::invalidIndexClearsTheShownProfile()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    m_box->setCurrentItemIndex(QModelIndex());
    QCOMPARE(changed.count(), 1);
    // Clearing is reported like any other change, with an invalid index as the argument.
    QVERIFY(!changed.at(0).at(0).toModelIndex().isValid());
    const QStyleOptionComboBox option = m_box->styleOption();
    QVERIFY(option.currentText.isEmpty());
    QVERIFY(option.currentIcon.isNull());
    // A group index shows nothing either.
    m_box->setCurrentItemIndex(m_catalogue->groupIndex(10));
    // A group index is valid but names no profile, so neither text nor icon may remain.
    QVERIFY(m_box->styleOption().currentText.isEmpty());
    QVERIFY(inkBox(m_box->grab().toImage(), exactly(PickerColors::ProfileIcon)).isNull());
}

void tst_KvProfileBox::popupViewIsCreatedOnceAndReused()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 102));
    // Attaching a model does not create the view; the first opening does.
    QVERIFY(!view());
    openPopup();
    KvProfileView *first = view();
    // A child of the box, inside the combo box's popup window.
    QWidget *ancestor = first->parentWidget();
    // The view's direct parent belongs to the popup, so the walk climbs until it meets the box. If
    // the box is no ancestor, it ends at null and the comparison fails.
    while (ancestor && ancestor != m_box.get())
        ancestor = ancestor->parentWidget();
    QCOMPARE(ancestor, m_box.get());
    QCOMPARE(m_box->view(), first);
    QCOMPARE(first->model(), m_catalogue->model());
    QCOMPARE(m_box->maxVisibleItems(), 13);
    QCOMPARE(shownGroupID(), 10);
    // Profile 102 is second in "Video", hence row 1.
    QCOMPARE(list("lstItem")->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), list("lstItem"));

    // Wander off: search something, then close.
    auto *edit = first->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("aac"));
    // Typing a search switches the item list to "All Profiles", ID 1, whatever group was shown
    // before.
    QCOMPARE(shownGroupID(), 1);
    m_box->hidePopup();
    QVERIFY(!popupShown());

    openPopup();
    QCOMPARE(view(), first);
    // Reopening must undo the search completely: empty field, the current profile's group in both
    // lists, and its three profiles unfiltered.
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(shownGroupID(), 10);
    QCOMPARE(list("lstItem")->model()->rowCount(), 3);
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(10));
}

void tst_KvProfileBox::popupIsAtLeastTheViewMinimumSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
}

void tst_KvProfileBox::popupIsAtLeastTheViewMinimumSize()
{
    QFETCH(double, zoom);
    // Set before the first opening, because the view is created then and takes its size from the
    // zoom factor.
    HxResourceMgr::setZoomDPI(zoom);
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 102));
    openPopup();
    // At zoom 1.5 the bounds are 673, cut down from 673.5, and 543.
    QVERIFY(view()->width() >= int(449 * zoom));
    QVERIFY(view()->height() >= int(362 * zoom));
}

void tst_KvProfileBox::clickingAProfilePicksItClosesAndRecordsIt()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    // Row 2 of "Video" is profile 103.
    clickRow(list("lstItem"), 2);

    QCOMPARE(changed.count(), 1);
    const QModelIndex picked = changed.at(0).at(0).toModelIndex();
    QCOMPARE(picked.model(), m_catalogue->model());
    // The picked index carries both IDs, 10 * 65536 + 103 = 655463, so it names the profile within
    // this group and not merely the profile.
    QCOMPARE(quint32(picked.internalId()), (10u << 16) | 103u);
    QCOMPARE(m_box->currentItemIndex(), picked);
    QVERIFY(!popupShown());
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("AVI Video"));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(10));

    KvProfileRecentGroup *recent = m_catalogue->recent();
    QCOMPARE(recent->itemCount(), 1);
    QCOMPARE(recent->item(0), m_catalogue->profile(103));
    // The recent list remembers the group along with the profile, so that a later pick from it can
    // return to that group.
    QCOMPARE(recent->recentGroupID(103), 10);
}

void tst_KvProfileBox::clickOnRecentProfileSelectsRecordedGroup()
{
    // The newest entry comes first, so after these two calls 102 is at row 0 and 301 at row 1.
    m_catalogue->recent()->addRecentProfile(12, 301);
    m_catalogue->recent()->addRecentProfile(10, 102);
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    clickRow(list("lstGroup"), rowOfGroup(2));
    QVERIFY(popupShown());
    QCOMPARE(list("lstItem")->model()->rowCount(), 2);
    clickRow(list("lstItem"), 1); // "MP3 Audio", recorded under "Audio"

    QCOMPARE(changed.count(), 1);
    const QModelIndex picked = changed.at(0).at(0).toModelIndex();
    // The result is the index under "Audio", not the one under "Recent Used" that was clicked.
    QCOMPARE(picked, m_catalogue->index(12, 301));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(12));
    QCOMPARE(m_catalogue->recent()->item(0), m_catalogue->profile(301));
    QCOMPARE(m_catalogue->recent()->recentGroupID(301), 12);
    // Picking a listed profile moves its entry to the front and adds no second one.
    QCOMPARE(m_catalogue->recent()->itemCount(), 2);

    openPopup();
    QCOMPARE(list("lstGroup")->currentIndex(), m_catalogue->groupIndex(12));
    QCOMPARE(shownGroupID(), 12);
}

void tst_KvProfileBox::pickingTheCurrentProfileAgainEmitsNothingButMovesItFirst()
{
    // Added before 302, so profile 101 starts in second place and its move to the front is
    // visible.
    m_catalogue->recent()->addRecentProfile(10, 101);
    m_catalogue->recent()->addRecentProfile(12, 302);
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    clickRow(list("lstItem"), 0);
    // The profile stays the same, so there is no change to report, yet the popup closes and the
    // recent list is updated.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!popupShown());
    QCOMPARE(m_catalogue->recent()->item(0), m_catalogue->profile(101));
    QCOMPARE(m_catalogue->recent()->itemCount(), 2);
}

void tst_KvProfileBox::clickOnGroupKeepsPopupOpenAndBoxUnchanged()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    // QComboBox emits activated() when it takes a click in its popup as a choice. A count of zero
    // shows that its own handling did not treat the group row as one.
    QSignalSpy activated(m_box.get(), qOverload<int>(&QComboBox::activated));
    openPopup();
    for (int groupID : {12, 11, 13}) {
        clickRow(list("lstGroup"), rowOfGroup(groupID));
        QVERIFY(popupShown());
        QCOMPARE(shownGroupID(), groupID);
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(activated.count(), 0);
    // Browsing changes only what the popup lists; the box keeps the root of its current profile.
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(10));
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(10, 101));
}

void tst_KvProfileBox::clicksOnButtonsAndEmptySpaceNeitherChooseNorClose()
{
    // "Many" has thirty rows, so the item list can scroll down and its lower button is enabled.
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(13, 401));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    QSignalSpy activated(m_box.get(), qOverload<int>(&QComboBox::activated));
    openPopup();
    auto *up = view()->findChild<HxScrollButton *>(QStringLiteral("btnLstItemUp"));
    // The list starts at its first row, where there is nothing to scroll up to. The loop below
    // therefore includes a disabled button, whose clicks the popup must also ignore.
    QTRY_VERIFY(!up->isEnabled());
    // The combo box ignores releases just after opening; wait that out as a user would.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // The pointer crosses the buttons and clicks on them; nothing there is a row to choose.
    for (const char *name : {"btnLstItemUp", "btnLstGroupUp", "btnLstItemDown", "btnLstGroupDown"}) {
        auto *button = view()->findChild<HxScrollButton *>(QLatin1String(name));
        // Two moves, so that the pointer travels within the button before the press instead of
        // appearing at its centre.
        QTest::mouseMove(button, QPoint(3, 3));
        QTest::mouseMove(button, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
        QVERIFY2(popupShown(), name);
    }
    // Buttons leave other mouse buttons to their parents.
    auto *down = view()->findChild<HxScrollButton *>(QStringLiteral("btnLstItemDown"));
    // An enabled button is needed here, to show that it is the mouse button and not a disabled
    // state that makes the click pass on.
    QVERIFY(down->isEnabled());
    QTest::mouseClick(down, Qt::RightButton, {}, down->rect().center());
    QCoreApplication::processEvents();
    QVERIFY(popupShown());
    // Below the last group row.
    auto *groups = list("lstGroup");
    // Aims three pixels above the bottom edge. This tests empty space only while the seven group
    // rows end above that point, so adding groups to the fixture could turn it into a click on a
    // row.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, QPoint(10, groups->viewport()->height() - 3));
    QVERIFY(popupShown());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(13));
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(13, 401));
}

void tst_KvProfileBox::keyboardPicksWithReturnAndEscapeCloses()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    QSignalSpy activated(m_box.get(), qOverload<int>(&QComboBox::activated));

    openPopup();
    QCOMPARE(QApplication::focusWidget(), list("lstItem"));
    // Sent to the widget that has the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!popupShown());
    QCOMPARE(changed.count(), 0);

    openPopup();
    // Left moves the focus from the items to the groups, and Right, further down, moves it back.
    QTest::keyClick(list("lstItem"), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), list("lstGroup"));
    QTest::keyClick(list("lstGroup"), Qt::Key_Return); // shows the group, keeps the popup
    QVERIFY(popupShown());
    QTest::keyClick(list("lstGroup"), Qt::Key_Down);   // "3D Video"
    // "3D Video" follows "Video" under the root, so one step down reaches ID 11 and the item list
    // changes with it.
    QCOMPARE(shownGroupID(), 11);
    QTest::keyClick(list("lstGroup"), Qt::Key_Right);
    // Moves from 213 at row 0 to 214 at row 1; moving alone picks nothing.
    QTest::keyClick(list("lstItem"), Qt::Key_Down);
    QVERIFY(popupShown());
    QTest::keyClick(list("lstItem"), Qt::Key_Return);

    QVERIFY(!popupShown());
    // One change for the whole sequence: walking through groups and rows emitted nothing before
    // Return.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_catalogue->index(11, 214));
    // The pick is reported by the box's own signal, not by the combo box's activated().
    QCOMPARE(activated.count(), 0);
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(11));
    QCOMPARE(m_catalogue->recent()->item(0), m_catalogue->profile(214));
}

void tst_KvProfileBox::searchTypedInPopupFindsAndPicks()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(12, 301));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    auto *edit = view()->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    QTest::mouseClick(edit, Qt::LeftButton);
    // Typed in capitals to show that case does not matter.
    QTest::keyClicks(edit, QStringLiteral("MP4"));
    // Return in the search field neither picks a profile nor closes the popup.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(popupShown());
    // The names that match are those of 101, 102, 213, 214 and 10000. Profile 103 mentions mp4
    // only in its description and is not counted.
    QCOMPARE(list("lstItem")->model()->rowCount(), 5);
    clickRow(list("lstItem"), 4); // "My mp4 phone", shown under "All Profiles"
    QCOMPARE(changed.count(), 1);
    // Search results are listed under "All Profiles", so the picked index belongs to group 1 even
    // though the profile also sits in "User Defined".
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_catalogue->index(1, 10000));
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("My mp4 phone"));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(1));
}

void tst_KvProfileBox::recentChangesKeepTheComboOnTheCurrentProfile()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(13, 420));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(13));
    // Inserts a row under "Recent Used", a different parent from the box's root. Row numbers there
    // must not shift the combo box's own current row.
    m_catalogue->model()->addRecentUsedProfile(m_catalogue->index(10, 101));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(13));
    // Profile 420 is "Clip 20" at row 19, because rows count from 0.
    QCOMPARE(m_box->currentIndex(), 19);
    QCOMPARE(m_box->currentText(), QStringLiteral("Clip 20"));
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("Clip 20"));
}

void tst_KvProfileBox::withoutModelAPickDoesNothing()
{
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    // Calls the slot directly with a valid index. Having no model is what must stop it, before it
    // emits a signal or records a recent profile.
    m_box->on_view_currentItemIndexChanged(m_catalogue->index(10, 101));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!m_box->currentItemIndex().isValid());
    QCOMPARE(m_catalogue->recent()->itemCount(), 0);
    // Without a model the popup has nothing to show and does not open.
    m_box->showPopup();
    QVERIFY(!popupShown());
}

void tst_KvProfileBox::currentTextAndAccessibleNameAreTheChosenProfile()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QCOMPARE(m_box->currentText(), QStringLiteral("MP4 Video (H.264)"));
    // The interface is queried once and read again after the selection changes, so its text has to
    // come from the box at the time of the call.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_box.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("MP4 Video (H.264)"));
    // The test sets no accessible name, and the chosen profile is expected to stand in for it.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("MP4 Video (H.264)"));

    m_box->setCurrentItemIndex(m_catalogue->index(1, 10000));
    QCOMPARE(m_box->currentText(), QStringLiteral("My mp4 phone"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("My mp4 phone"));

    m_box->setCurrentItemIndex(QModelIndex());
    QVERIFY(m_box->currentText().isEmpty());
}

void tst_KvProfileBox::recentPickUnderAGroupNotListingItSelectsUnderAllProfiles_data()
{
    QTest::addColumn<int>("rememberedGroup");
    // Group 12 is loaded but lists only 301 and 302; group 99 does not exist in the fixture. Both
    // must end in the same fallback.
    QTest::newRow("group that does not list it") << 12;
    QTest::newRow("group that is not loaded") << 99;
}

void tst_KvProfileBox::recentPickUnderAGroupNotListingItSelectsUnderAllProfiles()
{
    QFETCH(int, rememberedGroup);
    // Given a recent file written by another profile set: "MP4 Video (MPEG-4)" under a group
    // that does not list it here.
    m_catalogue->recent()->addRecentProfile(rememberedGroup, 102);
    // Starts on a profile other than the one picked, so that recording the previous profile by
    // mistake would show up below.
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(12, 301));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    openPopup();
    clickRow(list("lstGroup"), rowOfGroup(2));
    clickRow(list("lstItem"), 0);

    // The pick lands under "All Profiles" and records that profile, not the previous one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_catalogue->index(1, 102));
    QCOMPARE(m_box->currentText(), QStringLiteral("MP4 Video (MPEG-4)"));
    QCOMPARE(m_catalogue->recent()->item(0), m_catalogue->profile(102));
    // The pick replaces the remembered group with 1, so the entry now names a group that does list
    // the profile.
    QCOMPARE(m_catalogue->recent()->recentGroupID(102), 1);
    // The result is -1 for a profile that has no recent entry.
    QCOMPARE(m_catalogue->recent()->recentGroupID(301), -1);
}

void tst_KvProfileBox::currentIndexFollowsRowsRemovedBeforeIt()
{
    KvProfileModel *model = m_catalogue->model();
    auto *second = new KvProfileItem(model);
    second->setModel(model);
    second->setProfileID(10001);
    second->setNativeName(QStringLiteral("Second own"));
    // Adding through the model, unlike the fixture's direct appends, has to return a valid index
    // for the new profile.
    QVERIFY(model->addUserProfile(second).isValid());
    const QModelIndex all = m_catalogue->groupIndex(1);
    // The newly added profile is the last row of "All Profiles", directly after 10000, so deleting
    // 10000 moves it up by one.
    const int lastRow = model->rowCount(all) - 1;
    m_box->setProfileModel(model, model->index(lastRow, 0, all));
    QCOMPARE(m_box->currentText(), QStringLiteral("Second own"));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);

    // The profile listed before it in "All Profiles" is deleted.
    QVERIFY(model->removeUserProfile(m_catalogue->profile(10000)));
    // The expected index is built afresh after the removal; the box must have followed the profile
    // to its new row, not kept the old row number.
    QCOMPARE(m_box->currentItemIndex(), model->index(lastRow - 1, 0, all));
    QCOMPARE(m_box->currentIndex(), lastRow - 1);
    QCOMPARE(m_box->currentText(), QStringLiteral("Second own"));
    // The row number changed but the profile did not, so the host is told nothing.
    QCOMPARE(changed.count(), 0);
}

void tst_KvProfileBox::deletingTheCurrentProfileClearsTheBoxOnce()
{
    KvProfileModel *model = m_catalogue->model();
    m_box->setProfileModel(model, m_catalogue->index(3, 10000));
    // Opening once creates the view, so the deletion is also checked against a hidden popup that
    // has to follow.
    openPopup();
    m_box->hidePopup();
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    QVERIFY(model->removeUserProfile(m_catalogue->profile(10000)));
    // The profile is listed under "User Defined" and under "All Profiles", and the deletion must
    // still reach the host as a single change.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!changed.at(0).at(0).toModelIndex().isValid());
    QVERIFY(!m_box->currentItemIndex().isValid());
    // The view must not hold on to an index of the removed row either.
    QVERIFY(!view()->currentItemIndex().isValid());
    QVERIFY(m_box->currentText().isEmpty());
    QVERIFY(m_box->styleOption().currentText.isEmpty());
}

void tst_KvProfileBox::arrowKeyOnTheClosedBoxStepsToTheNextProfileOfTheGroup()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    m_box->setFocus();
    // The popup is closed and was never opened, so the combo box itself handles the key and steps
    // from row 0 to row 1 of its root, "Video".
    QTest::keyClick(m_box.get(), Qt::Key_Down);
    QCOMPARE(changed.count(), 1);
    // A step with the arrow key has to go through the same path as other choices: one signal, and
    // an index under the same group.
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(10, 102));
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("MP4 Video (MPEG-4)"));
    QCOMPARE(m_box->rootModelIndex(), m_catalogue->groupIndex(10));
}

void tst_KvProfileBox::modelDestroyedFirstLeavesBoxAndPopupEmpty()
{
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    openPopup();
    // Becomes null if the view is deleted, which makes the later check that it survived
    // meaningful.
    QPointer<KvProfileView> popup = view();
    // Fetched while the model still exists, to see afterwards that the delegate has let go of it
    // as well.
    auto *delegate = qobject_cast<KvProfileItemDelegate *>(list("lstItem")->itemDelegate());
    QVERIFY(delegate);
    m_box->hidePopup();

    // Destroys the model while the box, the view and the delegate still refer to it; everything
    // below must cope without one.
    m_catalogue.reset();

    QVERIFY(!m_box->profileModel());
    QVERIFY(!delegate->model());
    QVERIFY(!m_box->currentItemIndex().isValid());
    QVERIFY(m_box->styleOption().currentText.isEmpty());
    // Painting asks for the current profile's name and icon, so it has to work when there is no
    // model to ask.
    m_box->repaint();
    (void)m_box->grab();
    QVERIFY(popup);
    QCOMPARE(list("lstItem")->model()->rowCount(), 0);
    (void)popup->grab();
    // The popup's own entry points are called too, since a host can still hold the view and use it
    // after its model is gone.
    popup->prepareForPopup(QModelIndex());
    m_box->showPopup();
    QVERIFY(!popupShown());
    // Without a model, both ways of setting the index must return without effect.
    m_box->on_view_currentItemIndexChanged(QModelIndex());
    m_box->setCurrentItemIndex(QModelIndex());
}

void tst_KvProfileBox::comboBoxItemCallsLeaveEverythingAsItWas()
{
    KvProfileModel *model = m_catalogue->model();
    m_box->setProfileModel(model, m_catalogue->index(10, 102));
    // Opening the popup creates the item list, whose row count is part of the comparison.
    openPopup();
    m_box->hidePopup();
    const QModelIndex current = m_box->currentItemIndex();
    // Keeps one row count per group, so an insertion or removal is noticed whichever group it
    // lands in.
    QStringList rowsBefore;
    for (int g = 0; g < model->rowCount(); ++g)
        rowsBefore << QString::number(model->rowCount(model->index(g, 0)));
    const int shownRows = list("lstItem")->model()->rowCount();
    const int comboRows = m_box->count();
    QSignalSpy changed(m_box.get(), &KvProfileBox::currentItemIndexChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    // QComboBox's own item API goes through insertRows() and removeRows().
    m_box->addItem(QStringLiteral("Intruder"));
    m_box->insertItem(0, QStringLiteral("Intruder"));
    m_box->insertItems(1, {QStringLiteral("One"), QStringLiteral("Two")});
    m_box->insertSeparator(0);
    // Removing the current row is the harshest case: had it succeeded, the box would have lost its
    // current profile.
    m_box->removeItem(m_box->currentIndex());
    m_box->removeItem(0);
    // QComboBox clears by removing the rows under its root, which here would empty the group
    // "Video" in the shared catalogue.
    m_box->clear();

    // Signals are checked as well as counts, because an insertion followed by a removal would
    // leave the counts equal.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(changed.count(), 0);
    QStringList rowsAfter;
    for (int g = 0; g < model->rowCount(); ++g)
        rowsAfter << QString::number(model->rowCount(model->index(g, 0)));
    QCOMPARE(rowsAfter, rowsBefore);
    QCOMPARE(m_box->currentItemIndex(), current);
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(10, 102));
    QCOMPARE(m_box->styleOption().currentText, QStringLiteral("MP4 Video (MPEG-4)"));
    QCOMPARE(m_box->count(), comboRows);
    QCOMPARE(list("lstItem")->model()->rowCount(), shownRows);
}

void tst_KvProfileBox::pickIsRecordedOnlyWhileItIsStillCurrent()
{
    // The host answers the pick by choosing another profile itself: the
    // profile it chose stays current, and the pick it overruled is not recorded.
    m_box->setProfileModel(m_catalogue->model(), m_catalogue->index(10, 101));
    // The condition ends the recursion: choosing 302 emits the signal again, but for an index that
    // no longer matches 301.
    connect(m_box.get(), &KvProfileBox::currentItemIndexChanged, this, [this](const QModelIndex &index) {
        if (index == m_catalogue->index(12, 301))
            m_box->setCurrentItemIndex(m_catalogue->index(12, 302));
    });
    // Calls the slot that receives the view's picks, so no popup is needed. By the time the signal
    // returns, the current profile is already 302.
    m_box->on_view_currentItemIndexChanged(m_catalogue->index(12, 301));
    QCOMPARE(m_box->currentItemIndex(), m_catalogue->index(12, 302));
    // Neither profile is recorded: 301 was overruled, and 302 was set by the host, not picked by
    // the user.
    QCOMPARE(m_catalogue->recent()->entryCount(), 0);
}

QTEST_MAIN(tst_KvProfileBox)
#include "tst_kvprofilebox.moc"
