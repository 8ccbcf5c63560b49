/*
 * Drives a list view the way a user would and watches its signals: rows entered by the mouse, Left
 * and Right handed on as signals, and whether there is more to scroll above or below. Each test
 * builds its own model and view, shows them and attaches signal spies, either before showing to
 * catch the first published state or afterwards to count changes alone. The scroll tests compare
 * the scroll bar with those signals while paging, while auto-scrolling and after changes to the
 * model or the size. Since layout and timers need the event loop, many checks wait for a value
 * instead of reading it at once.
 */
#include "hxautoscrolllistview.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QStringList rows(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Profile %1").arg(i);
    return list;
}

// A shown list of `count` rows in a viewport far shorter than the rows.
struct ListFixture
{
    // Sets the model and size but does not show the view, so that a test can attach its spies
    // before anything is published.
    explicit ListFixture(int count)
        : model(rows(count))
    {
        view.setModel(&model);
        view.resize(200, 120);
    }

    // Waits until the window is exposed, because row positions and scroll ranges are meaningful
    // only once the view has been laid out.
    void show()
    {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // Given in viewport coordinates for the current scroll position, so it has to be asked again
    // after scrolling.
    QPoint rowCentre(int row) const { return view.visualRect(model.index(row, 0)).center(); }

    // Declared before the view and therefore destroyed after it; the view holds a pointer to this
    // model for its whole life.
    QStringListModel model;
    HxAutoScrollListView view;
};

// Counts the keys that the list lets through to its parent.
class KeyCatcher : public QWidget
{
public:
    QList<int> keys;

protected:
    // Records the key without calling the base class. Qt offers a key to the parent widget when
    // the focused child ignores it, so what lands here is what the list did not accept.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// Reads the first argument of the latest emission. The spy must have recorded at least one, since
// last() may not be called on an empty list.
bool lastValue(const QSignalSpy &spy)
{
    return spy.last().at(0).toBool();
}

} // namespace

class TestHxAutoScrollListView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void enteringRowsEmitsOncePerRow();
    void emptyAreaBelowTheRowsEmitsNothing();
    void rightAndLeftLeaveTheListSideways();
    void sidewaysKeysStopAtTheList();
    void upDownAndClicksKeepListBehaviour();
    void firstLookPublishesScrollNeeds_data();
    void firstLookPublishesScrollNeeds();
    void scrollNeedsFollowScrolling();
    void scrollNeedsFollowModelChanges();
    void pageButtonsScrollOneViewportHeight();
    void autoScrollRunsToTheEndAndStops_data();
    void autoScrollRunsToTheEndAndStops();
    void autoScrollStopsWhenAsked();
    void autoScrollAtTheEndDoesNotStart();
};

// Waits for the windows of the finished test to go, so that none is left to take focus or mouse
// events from the next one.
void TestHxAutoScrollListView::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHxAutoScrollListView::enteringRowsEmitsOncePerRow()
{
    ListFixture f(20);
    f.show();
    // Without mouse tracking Qt delivers moves only while a button is held, and plain hovering
    // would go unnoticed.
    QVERIFY(f.view.hasMouseTracking());
    QSignalSpy entered(&f.view, &HxAutoScrollListView::enteredSignal);
    QVERIFY(entered.isValid());

    QWidget *viewport = f.view.viewport();
    QTest::mouseMove(viewport, f.rowCentre(0));
    // Moves by a few pixels inside row 0: these are real mouse moves, but the row stays the same,
    // so the count must remain 1.
    QTest::mouseMove(viewport, f.rowCentre(0) + QPoint(5, 1));
    QTest::mouseMove(viewport, f.rowCentre(0) + QPoint(10, -1));
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toModelIndex(), f.model.index(0, 0));

    QTest::mouseMove(viewport, f.rowCentre(2));
    QTest::mouseMove(viewport, f.rowCentre(1));
    QCOMPARE(entered.count(), 3);
    QCOMPARE(entered.at(1).at(0).toModelIndex(), f.model.index(2, 0));
    QCOMPARE(entered.at(2).at(0).toModelIndex(), f.model.index(1, 0));

    // Leaving the list and coming back onto the same row is a new entry.
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once and leaves ownership with the caller, which the event on the
    // stack needs; postEvent() would try to delete it.
    QApplication::sendEvent(&f.view, &leave);
    // Row 1 was also the last row before the leave event, so a fourth signal comes only if that
    // event cleared the remembered row.
    QTest::mouseMove(viewport, f.rowCentre(1) + QPoint(3, 0));
    QCOMPARE(entered.count(), 4);
    QCOMPARE(entered.at(3).at(0).toModelIndex(), f.model.index(1, 0));
}

void TestHxAutoScrollListView::emptyAreaBelowTheRowsEmitsNothing()
{
    ListFixture f(2);
    f.show();
    QSignalSpy entered(&f.view, &HxAutoScrollListView::enteredSignal);
    const QPoint below(20, f.view.visualRect(f.model.index(1, 0)).bottom() + 20);
    // Makes sure the point really lies in the viewport; with taller rows it could fall outside,
    // and the checks below would prove nothing.
    QVERIFY(f.view.viewport()->rect().contains(below));
    QTest::mouseMove(f.view.viewport(), below);
    QCOMPARE(entered.count(), 0);

    QTest::mouseMove(f.view.viewport(), f.rowCentre(1));
    QCOMPARE(entered.count(), 1);
    // Back to the empty area and onto the same row again: entered again.
    QTest::mouseMove(f.view.viewport(), below);
    QTest::mouseMove(f.view.viewport(), f.rowCentre(1));
    QCOMPARE(entered.count(), 2);
}

// Each key emits its own signal once and leaves the current row at 3, so the receiver can move the
// focus while the list keeps its place.
void TestHxAutoScrollListView::rightAndLeftLeaveTheListSideways()
{
    ListFixture f(10);
    f.show();
    f.view.setCurrentIndex(f.model.index(3, 0));
    QSignalSpy right(&f.view, &HxAutoScrollListView::cursorMoveRight);
    QSignalSpy left(&f.view, &HxAutoScrollListView::cursorMoveLeft);
    QVERIFY(right.isValid());
    QVERIFY(left.isValid());

    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(right.count(), 1);
    QCOMPARE(left.count(), 0);
    QCOMPARE(f.view.currentIndex().row(), 3);

    QTest::keyClick(&f.view, Qt::Key_Left);
    QCOMPARE(right.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(f.view.currentIndex().row(), 3);
}

void TestHxAutoScrollListView::sidewaysKeysStopAtTheList()
{
    // Declared before the parent so that it outlives the view, which the parent owns and deletes.
    QStringListModel model(rows(5));
    KeyCatcher parent;
    auto *view = new HxAutoScrollListView(&parent);
    view->setModel(&model);
    view->setCurrentIndex(model.index(1, 0));
    parent.resize(200, 120);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy right(view, &HxAutoScrollListView::cursorMoveRight);

    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(right.count(), 1);
    QVERIFY(parent.keys.isEmpty());
    // Keys the list has no use for still reach the parent.
    QTest::keyClick(view, Qt::Key_F5);
    // Also shows that unhandled keys do arrive at the parent here, without which the empty list
    // above would say little.
    QCOMPARE(parent.keys, QList<int>{Qt::Key_F5});
}

void TestHxAutoScrollListView::upDownAndClicksKeepListBehaviour()
{
    ListFixture f(10);
    f.show();
    f.view.setCurrentIndex(f.model.index(3, 0));
    QSignalSpy right(&f.view, &HxAutoScrollListView::cursorMoveRight);
    QSignalSpy left(&f.view, &HxAutoScrollListView::cursorMoveLeft);

    QTest::keyClick(&f.view, Qt::Key_Down);
    QCOMPARE(f.view.currentIndex().row(), 4);
    // From row 4 two steps up lead to row 2, one above the starting row.
    QTest::keyClick(&f.view, Qt::Key_Up);
    QTest::keyClick(&f.view, Qt::Key_Up);
    QCOMPARE(f.view.currentIndex().row(), 2);
    QCOMPARE(right.count() + left.count(), 0);

    QSignalSpy clicked(&f.view, &QAbstractItemView::clicked);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.rowCentre(1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toModelIndex(), f.model.index(1, 0));
    QCOMPARE(f.view.currentIndex().row(), 1);
}

void TestHxAutoScrollListView::firstLookPublishesScrollNeeds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("down");
    QTest::newRow("long list can scroll down") << 50 << true;
    QTest::newRow("short list cannot scroll") << 2 << false;
}

void TestHxAutoScrollListView::firstLookPublishesScrollNeeds()
{
    QFETCH(int, count);
    QFETCH(bool, down);

    ListFixture f(count);
    // The spies must be in place before show(), otherwise the first publication could be missed.
    QSignalSpy up(&f.view, &HxAutoScrollListView::needAutoScrollUp);
    QSignalSpy downSpy(&f.view, &HxAutoScrollListView::needAutoScrollDown);
    QVERIFY(up.isValid());
    QVERIFY(downSpy.isValid());
    f.show();

    // Even "cannot scroll up", the state receivers start from, is published.
    QTRY_VERIFY(!up.isEmpty());
    QTRY_VERIFY(!downSpy.isEmpty());
    QCOMPARE(lastValue(up), false);
    // Waits for the latest value and not the first one, because the answer may still change while
    // the layout settles.
    QTRY_COMPARE(lastValue(downSpy), down);
}

void TestHxAutoScrollListView::scrollNeedsFollowScrolling()
{
    ListFixture f(50);
    f.show();
    QScrollBar *bar = f.view.verticalScrollBar();
    // Once the range is known the initial state has been worked out, and spies attached after this
    // point count only later changes.
    QTRY_VERIFY(bar->maximum() > 0);
    QSignalSpy up(&f.view, &HxAutoScrollListView::needAutoScrollUp);
    QSignalSpy down(&f.view, &HxAutoScrollListView::needAutoScrollDown);

    f.view.scrollToBottom();
    QTRY_COMPARE(bar->value(), bar->maximum());
    QCOMPARE(up.count(), 1);
    QCOMPARE(lastValue(up), true);
    QCOMPARE(down.count(), 1);
    QCOMPARE(lastValue(down), false);

    // Moving within the middle changes nothing, so nothing is emitted.
    bar->setValue(bar->maximum() / 2);
    // Leaving the bottom makes scrolling down possible again, hence a second emission. Scrolling
    // up was possible before and still is, so its count stays at 1.
    QCOMPARE(down.count(), 2);
    QCOMPARE(lastValue(down), true);
    bar->setValue(bar->maximum() / 2 + 1);
    bar->setValue(bar->maximum() / 2 - 1);
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 2);

    f.view.scrollToTop();
    QCOMPARE(bar->value(), bar->minimum());
    QCOMPARE(up.count(), 2);
    QCOMPARE(lastValue(up), false);
    // Scrolling down was already possible from the middle, so arriving at the top does not
    // announce it again.
    QCOMPARE(down.count(), 2);
}

void TestHxAutoScrollListView::scrollNeedsFollowModelChanges()
{
    ListFixture f(2);
    f.show();
    QSignalSpy down(&f.view, &HxAutoScrollListView::needAutoScrollDown);
    QTRY_COMPARE(f.view.verticalScrollBar()->maximum(), 0);

    // Replaces the whole list, which resets the model, while removeRows() below reports removed
    // rows. The view must notice both kinds of change.
    f.model.setStringList(rows(40));
    QTRY_COMPARE(down.count(), 1);
    QCOMPARE(lastValue(down), true);

    // Takes 38 of the 40 rows away and leaves two, which fit into the viewport again.
    f.model.removeRows(2, 38);
    QTRY_COMPARE(down.count(), 2);
    QCOMPARE(lastValue(down), false);

    // Growing the viewport until every row fits also ends the need.
    f.model.setStringList(rows(12));
    QTRY_COMPARE(down.count(), 3);
    QCOMPARE(lastValue(down), true);
    // The model stays untouched here; the resize alone makes the twelve rows fit.
    f.view.resize(200, 600);
    QTRY_COMPARE(down.count(), 4);
    QCOMPARE(lastValue(down), false);
}

void TestHxAutoScrollListView::pageButtonsScrollOneViewportHeight()
{
    ListFixture f(60);
    f.show();
    QScrollBar *bar = f.view.verticalScrollBar();
    // With more than three pages of range, neither of the two steps down can be cut short by the
    // end, so exactly page and 2 * page can be expected.
    QTRY_VERIFY(bar->maximum() > 3 * f.view.viewport()->height());
    const int page = f.view.viewport()->height();

    f.view.on_btnPageDown_clicked();
    QCOMPARE(bar->value(), page);
    f.view.on_btnPageDown_clicked();
    QCOMPARE(bar->value(), 2 * page);
    f.view.on_btnPageUp_clicked();
    QCOMPARE(bar->value(), page);
    f.view.on_btnPageUp_clicked();
    // The bar is already at 0 after the call before; this one must stay there and not go below.
    f.view.on_btnPageUp_clicked();
    QCOMPARE(bar->value(), 0);

    // The last page stops at the end.
    bar->setValue(bar->maximum() - page / 2);
    f.view.on_btnPageDown_clicked();
    QCOMPARE(bar->value(), bar->maximum());
}

void TestHxAutoScrollListView::autoScrollRunsToTheEndAndStops_data()
{
    QTest::addColumn<bool>("downwards");
    QTest::newRow("down to the bottom") << true;
    QTest::newRow("up to the top") << false;
}

void TestHxAutoScrollListView::autoScrollRunsToTheEndAndStops()
{
    QFETCH(bool, downwards);

    ListFixture f(30);
    f.show();
    QScrollBar *bar = f.view.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // An upward run needs somewhere to go. The jump to the bottom comes before the spies are
    // created, so its signals are not recorded.
    if (!downwards)
        bar->setValue(bar->maximum());
    QSignalSpy needUp(&f.view, &HxAutoScrollListView::needAutoScrollUp);
    QSignalSpy needDown(&f.view, &HxAutoScrollListView::needAutoScrollDown);
    const int end = downwards ? bar->maximum() : bar->minimum();

    if (downwards)
        f.view.autoScrollDown(true);
    else
        f.view.autoScrollUp(true);
    // Must hold as soon as the call returns, before the event loop has run a single tick.
    QVERIFY(f.view.isAutoScrolling());
    // The timer belongs to the view.
    auto timers = f.view.findChildren<QTimer *>();
    // findChildren() sees only objects below the view in the ownership tree, so an active timer
    // found here is destroyed together with the view.
    QVERIFY(std::any_of(timers.cbegin(), timers.cend(), [](QTimer *t) { return t->isActive(); }));

    // The run moves in timed steps, so it gets up to 20 seconds instead of the usual five.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), end, 20000);
    // The bar may reach the end one tick before the view notices that it cannot go further, so the
    // flag is waited for too.
    QTRY_VERIFY(!f.view.isAutoScrolling());
    // The far end became scrollable as soon as it left the start, and this end stopped being so.
    if (downwards) {
        QCOMPARE(lastValue(needUp), true);
        QCOMPARE(lastValue(needDown), false);
    } else {
        QCOMPARE(lastValue(needDown), true);
        QCOMPARE(lastValue(needUp), false);
    }
}

void TestHxAutoScrollListView::autoScrollStopsWhenAsked()
{
    // 300 rows make the way long enough for the run to be still going when it is stopped; the
    // comparison with the maximum below confirms it.
    ListFixture f(300);
    f.show();
    QScrollBar *bar = f.view.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    f.view.autoScrollDown(true);
    QTRY_VERIFY(bar->value() > 0);
    // Stopping the other direction leaves this one running.
    f.view.autoScrollUp(false);
    QVERIFY(f.view.isAutoScrolling());

    f.view.autoScrollDown(false);
    // Stopping takes effect within the call and needs no further tick.
    QVERIFY(!f.view.isAutoScrolling());
    const int stoppedAt = bar->value();
    QVERIFY(stoppedAt < bar->maximum());
    // Lets the event loop run for 150 ms, so that a timer still active would have time to move the
    // bar.
    QTest::qWait(150);
    QCOMPARE(bar->value(), stoppedAt);

    // Upwards goes back from where it stopped.
    f.view.autoScrollUp(true);
    QTRY_VERIFY(bar->value() < stoppedAt);
    f.view.autoScrollUp(false);
    QVERIFY(!f.view.isAutoScrolling());
}

void TestHxAutoScrollListView::autoScrollAtTheEndDoesNotStart()
{
    ListFixture f(30);
    f.show();
    QScrollBar *bar = f.view.verticalScrollBar();
    // With a range above 0, the refusal that follows must come from standing at the top and not
    // from a list that cannot scroll at all.
    QTRY_VERIFY(bar->maximum() > 0);

    f.view.autoScrollUp(true);
    QVERIFY(!f.view.isAutoScrolling());
    QCOMPARE(bar->value(), 0);

    // Two rows leave no scroll range, so the top is also the bottom and a downward run has nowhere
    // to go either.
    ListFixture shortList(2);
    shortList.show();
    shortList.view.autoScrollDown(true);
    QVERIFY(!shortList.view.isAutoScrolling());
}

QTEST_MAIN(TestHxAutoScrollListView)
#include "tst_hxautoscrolllistview.moc"
