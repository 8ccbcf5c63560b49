// The popup's list view against a plain QListView over the same rows: every
// rectangle, hit, scroll, keyboard move, selection and pixel must be the same,
// left to right and right to left, after inserts, removals, reorders and a
// change of the rows' height.
#include "kvprofilelistview_p.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Rows of one size that the test may change, as a zoom changes them.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    explicit FixedRowDelegate(QObject *parent)
        : QStyledItemDelegate(parent)
    {
    }
    // Ignores both arguments, so every row of both views gets the one size held below. The views
    // share a single delegate, and one assignment to that field therefore changes them together.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return size; }
    QSize size{70, 18};
};

// The protected parts of both views, reached the same way.
template <typename Base>
class Probe : public Base
{
public:
    using Base::horizontalOffset;
    using Base::setSelection;
    using Base::verticalOffset;
    using Base::visualRegionForSelection;
    // QAbstractItemView::CursorAction by value: MoveUp (0) to MovePrevious (9).
    QModelIndex move(int action) { return Base::moveCursor(typename Base::CursorAction(action), Qt::NoModifier); }
    // One past the last CursorAction value, the bound of the loop in compareMoves(). The enum is
    // protected in QAbstractItemView, which is why the tests pass plain integers.
    static constexpr int Actions = 10;
    // Counts each layout pass before handing it on, so a test can tell whether a change to the
    // model made the view lay its rows out.
    void doItemsLayout() override
    {
        ++layouts;
        Base::doItemsLayout();
    }
    int layouts = 0;
};

using ReferenceList = Probe<QListView>;
using ArithmeticList = Probe<KvProfileListView>;

// The number is not padded, so text order differs from row order: "Profile 10" sorts before
// "Profile 2". A sort therefore mixes the rows instead of merely reversing them.
QString rowText(int row)
{
    return QStringLiteral("Profile %1").arg(row);
}

// Accessibility events the lists send, as (list, event, child).
QList<std::tuple<QObject *, int, int>> s_events;

// The update handler must be a plain function pointer, so what it sees goes into a file-level list
// and not into the test object. The cast lets both views through, as both derive from QListView,
// and drops events from the window, the scroll bars and other widgets.
void recordEvent(QAccessibleEvent *event)
{
    if (qobject_cast<QListView *>(event->object()))
        s_events.append({event->object(), int(event->type()), event->child()});
}

} // namespace

// Qt Test runs the private slots, with init() and cleanup() around each data row, and the _data
// slots supply those rows. Each test builds a window holding both views over one model, changes
// something and compares. The helpers are not slots, so they do not run as tests. Their "when"
// argument is the text that tells which step failed.
class tst_KvProfileListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersAsQListView_data();
    void answersAsQListView();
    void keepsPositionsAfterEveryChange_data();
    void keepsPositionsAfterEveryChange();
    void announcesRowsAsQListView();
    void rowsOfManyHeightsAreQListViewsOwn();
    void rowsUnderAnotherParentLayNothingOut();
    void scrollingPerItemIsQListViewsOwn();
    void scrollingMovesWhatIsOnScreen();

private:
    void build(int rows, int spacing, Qt::LayoutDirection direction, Qt::ScrollBarPolicy horizontal);
    void settle();
    void compareAll(const char *when);
    void compareGeometry(const char *when);
    void compareHits(const char *when);
    void compareScrolling(const char *when);
    void compareMoves(const char *when);
    void compareSelections(const char *when);
    void comparePixels(const char *when);

    // Owns the model, the delegate and both views as child objects. The raw pointers below are
    // valid only from build() until the next cleanup().
    std::unique_ptr<QWidget> m_window;
    QStandardItemModel *m_model = nullptr;
    FixedRowDelegate *m_delegate = nullptr;
    ReferenceList *m_reference = nullptr;
    ArithmeticList *m_list = nullptr;
};

void tst_KvProfileListView::init()
{
    // The list lives outside the test object and would otherwise carry events from one test to the
    // next.
    s_events.clear();
}

void tst_KvProfileListView::cleanup()
{
    // A failed check returns from a test at once and can skip the test's own removal of the
    // handler. Taking it out here, before the window goes, also keeps the views' destruction out
    // of the records.
    QAccessible::installUpdateHandler(nullptr);
    m_window.reset();
}

void tst_KvProfileListView::build(int rows, int spacing, Qt::LayoutDirection direction, Qt::ScrollBarPolicy horizontal)
{
    m_window = std::make_unique<QWidget>();
    // Set on the window because child widgets take their layout direction from the parent. It
    // mirrors the two views' places in the window as well as the rows inside them.
    m_window->setLayoutDirection(direction);
    m_model = new QStandardItemModel(m_window.get());
    for (int row = 0; row < rows; ++row) {
        auto *item = new QStandardItem(rowText(row));
        // Disables rows 3, 10, 17 and so on. compareMoves() starts right beside some of these.
        if (row % 7 == 3)
            item->setEnabled(false); // keyboard moves skip these
        m_model->appendRow(item);
    }
    m_delegate = new FixedRowDelegate(m_window.get());
    auto *layout = new QHBoxLayout(m_window.get());
    m_reference = new ReferenceList;
    m_list = new ArithmeticList;
    for (QListView *view : {static_cast<QListView *>(m_reference), static_cast<QListView *>(m_list)}) {
        // One model feeds both views, so they receive the same change signals. Each view still
        // gets a selection model of its own, which is why every current row and selection is set
        // twice in these tests.
        view->setModel(m_model);
        view->setItemDelegate(m_delegate);
        // This setter is not virtual, so through a QListView pointer only QListView's own version
        // runs.
        view->setUniformItemSizes(true);
        view->setSpacing(spacing);
        view->setAlternatingRowColors(true);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollBarPolicy(horizontal);
        // Equal fixed sizes give both views the same room, without which scroll ranges and pixels
        // could not be compared.
        view->setFixedSize(180, 150);
        // Neither draws a keyboard focus the other lacks.
        view->setFocusPolicy(Qt::NoFocus);
        // Adding a view to the window's layout makes the window its parent and so its owner.
        layout->addWidget(view);
    }
    // The list's own setter, as the popup calls it.
    m_list->setUniformItemSizes(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    settle();
}

void tst_KvProfileListView::settle()
{
    // Views put off layouts with timers, and work done in the first pass can start another. The
    // second pass gives such follow-up work a chance to run before anything is compared.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void tst_KvProfileListView::compareGeometry(const char *when)
{
    // Equal answers prove little if the list merely falls back on the code it inherits, so the
    // arithmetic path must be active first. Since compareAll() comes through here, it cannot be
    // used while the list is in another mode.
    QVERIFY2(m_list->placesRowsByArithmetic(), when);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        // Rows outside the viewport are compared too. Rectangles are in viewport coordinates, so
        // with no spacing and a scroll of 900, row 0 lies at y = -900 and row 50, at 18 pixels a
        // row, at y = 0.
        QVERIFY2(m_list->visualRect(index) == m_reference->visualRect(index),
                 qPrintable(QStringLiteral("%1: row %2: %3 != %4")
                                .arg(QLatin1String(when))
                                .arg(row)
                                .arg(QString::number(m_list->visualRect(index).y()),
                                     QString::number(m_reference->visualRect(index).y()))));
    }
    QCOMPARE(m_list->visualRect(QModelIndex()), m_reference->visualRect(QModelIndex()));
    // Goes through the two scroll bar getters by member pointer, so one body checks both bars on
    // both views.
    for (QScrollBar *(QAbstractScrollArea::*bar)() const :
         {&QAbstractScrollArea::verticalScrollBar, &QAbstractScrollArea::horizontalScrollBar}) {
        const QScrollBar *mine = (m_list->*bar)();
        const QScrollBar *theirs = (m_reference->*bar)();
        // The range is checked as well as the value, since two bars at 0 may still have different
        // maximums.
        QVERIFY2(mine->minimum() == theirs->minimum() && mine->maximum() == theirs->maximum(), when);
        QVERIFY2(mine->singleStep() == theirs->singleStep() && mine->pageStep() == theirs->pageStep(), when);
        QVERIFY2(mine->value() == theirs->value() && mine->isVisible() == theirs->isVisible(), when);
    }
    // Offsets are compared apart from the bar values because a view works them out itself, and
    // right to left can mirror the horizontal one.
    QVERIFY2(m_list->horizontalOffset() == m_reference->horizontalOffset(), when);
    QVERIFY2(m_list->verticalOffset() == m_reference->verticalOffset(), when);
}

void tst_KvProfileListView::compareHits(const char *when)
{
    // Reaches 4 pixels past the viewport on each side, so points that lie outside it are asked
    // about too.
    const QRect area = m_reference->viewport()->rect().adjusted(-4, -4, 4, 4);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Every y is tried, which crosses each visible row border and spacing gap, but x is only
        // sampled. The values crowd at the left edge, where gaps of up to 3 pixels lie. At the
        // right, area.right() - 5 is one pixel inside the viewport's last column, because area
        // ends 4 pixels beyond it.
        for (int x : {area.left(), -1, 0, 1, 2, 3, 4, 90, area.right() - 5, area.right()}) {
            const QPoint point(x, y);
            QVERIFY2(m_list->indexAt(point) == m_reference->indexAt(point),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(QLatin1String(when)).arg(x).arg(y)));
        }
    }
}

void tst_KvProfileListView::compareScrolling(const char *when)
{
    // Put back at the end, so the comparisons that follow start where this one did.
    const int start = m_reference->verticalScrollBar()->value();
    const int rows = m_model->rowCount();
    // First, last, their neighbours and the middle. With 4 rows this gives 0, 1, 2, 2, 3, and the
    // repeat does no harm.
    for (int row : {0, 1, rows / 2, rows - 2, rows - 1}) {
        // The position is not reset between calls. EnsureVisible depends on where the view stands,
        // so from the second row on it starts from the previous row's centred position.
        for (auto hint : {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                          QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter}) {
            m_reference->scrollTo(m_model->index(row, 0), hint);
            m_list->scrollTo(m_model->index(row, 0), hint);
            QVERIFY2(m_list->verticalScrollBar()->value() == m_reference->verticalScrollBar()->value(),
                     qPrintable(QStringLiteral("%1: scrollTo row %2 hint %3").arg(QLatin1String(when)).arg(row).arg(int(hint))));
        }
    }
    m_reference->verticalScrollBar()->setValue(start);
    m_list->verticalScrollBar()->setValue(start);
}

void tst_KvProfileListView::compareMoves(const char *when)
{
    const int rows = m_model->rowCount();
    // Row -1 gives an invalid index, which stands for no current row, and with only 4 rows so do 4
    // and 9. In the model as built, 2 and 4 lie either side of disabled row 3, and 9 lies just
    // above disabled row 10.
    for (int row : {-1, 0, 1, 2, 4, 9, rows / 2, rows - 3, rows - 1}) {
        const QModelIndex current = m_model->index(row, 0);
        // NoUpdate moves the current row and leaves the selection alone.
        m_reference->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        m_list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        for (int action = 0; action < ReferenceList::Actions; ++action) {
            // moveCursor() only answers where a key would lead and does not go there, so every
            // action starts from the same current row.
            const QModelIndex theirs = m_reference->move(action);
            const QModelIndex mine = m_list->move(action);
            QVERIFY2(mine == theirs, qPrintable(QStringLiteral("%1: from row %2, action %3: %4 != %5")
                                                    .arg(QLatin1String(when))
                                                    .arg(row)
                                                    .arg(action)
                                                    .arg(mine.row())
                                                    .arg(theirs.row())));
        }
    }
}

void tst_KvProfileListView::compareSelections(const char *when)
{
    const QRect viewport = m_reference->viewport()->rect();
    // Single points, a band, the whole viewport and awkward cases. With unspaced 18-pixel rows at
    // the top, QRect(5, 3, 60, 70) spans y 3 to 72 and so touches rows 0 to 4. The height of -50
    // stands for a drag upwards, the rectangle at -20 ends at -11 and misses the viewport, and the
    // last one runs past the 180-pixel view.
    const QList<QRect> rects = {QRect(5, 5, 1, 1),        QRect(2, 40, 1, 1),         QRect(5, 3, 60, 70),
                                QRect(5, 70, 60, -50),   QRect(0, 0, viewport.width(), viewport.height()),
                                QRect(-20, -20, 10, 10), QRect(150, 10, 40, 1)};
    for (auto mode : {QAbstractItemView::SingleSelection, QAbstractItemView::ExtendedSelection}) {
        m_reference->setSelectionMode(mode);
        m_list->setSelectionMode(mode);
        for (const QRect &rect : rects) {
            // ClearAndSelect starts each rectangle afresh, so nothing selected by the one before
            // can hide a difference.
            m_reference->setSelection(rect, QItemSelectionModel::ClearAndSelect);
            m_list->setSelection(rect, QItemSelectionModel::ClearAndSelect);
            QModelIndexList theirs = m_reference->selectionModel()->selectedIndexes();
            QModelIndexList mine = m_list->selectionModel()->selectedIndexes();
            // selectedIndexes() promises no order, so both lists are sorted and compared as sets.
            std::sort(theirs.begin(), theirs.end());
            std::sort(mine.begin(), mine.end());
            QVERIFY2(mine == theirs, when);
            // Both views get the same selection object, so this checks only how they turn rows
            // into a region.
            const QItemSelection selection = m_reference->selectionModel()->selection();
            QVERIFY2(m_list->visualRegionForSelection(selection) == m_reference->visualRegionForSelection(selection),
                     when);
        }
    }
    m_reference->clearSelection();
    m_list->clearSelection();
    // The pixel comparison selects through setCurrentIndex(), whose effect depends on the mode, so
    // the next compareAll() must find single selection again.
    m_reference->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void tst_KvProfileListView::comparePixels(const char *when)
{
    // One row selected and current, so selection and focus are drawn as well.
    const QModelIndex row = m_model->index(2, 0);
    m_reference->setCurrentIndex(row);
    m_list->setCurrentIndex(row);
    settle();
    // grab() renders the viewport anew. It shows that both views paint the same rows, but not that
    // pixels moved by scrolling are right; scrollingMovesWhatIsOnScreen() looks at those.
    const QImage theirs = m_reference->viewport()->grab().toImage();
    const QImage mine = m_list->viewport()->grab().toImage();
    QVERIFY2(mine == theirs, when);
}

void tst_KvProfileListView::compareAll(const char *when)
{
    // Model changes may leave a layout pending, so this comes before the first question to either
    // view.
    settle();
    // Geometry and hits come first because they must see the scroll position the caller chose.
    // comparePixels() makes row 2 current, which can scroll the views to it, and the later helpers
    // move them further.
    compareGeometry(when);
    compareHits(when);
    comparePixels(when);
    compareScrolling(when);
    compareMoves(when);
    compareSelections(when);
}

void tst_KvProfileListView::answersAsQListView_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
    for (auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *side = direction == Qt::LeftToRight ? "ltr" : "rtl";
        // At 18 pixels a row, 120 rows take 2160 pixels in a view 150 high, so there is much to
        // scroll. The 4 rows below take 72 and leave empty space under the last row.
        QTest::addRow("%s, many rows", side) << 120 << 0 << direction << Qt::ScrollBarAlwaysOff;
        QTest::addRow("%s, spaced rows", side) << 120 << 3 << direction << Qt::ScrollBarAlwaysOff;
        QTest::addRow("%s, fewer rows than room", side) << 4 << 0 << direction << Qt::ScrollBarAlwaysOff;
        QTest::addRow("%s, horizontal bar as needed", side) << 60 << 2 << direction << Qt::ScrollBarAsNeeded;
    }
}

void tst_KvProfileListView::answersAsQListView()
{
    QFETCH(int, rows);
    QFETCH(int, spacing);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::ScrollBarPolicy, horizontal);
    build(rows, spacing, direction, horizontal);
    compareAll("shown");
    m_reference->verticalScrollBar()->setValue(m_reference->verticalScrollBar()->maximum() / 2);
    // The list takes the reference's value instead of working one out from its own maximum. Should
    // its range be too short, the bar clamps the value and compareGeometry() reports the
    // difference. With 4 rows the maximum is 0, so all three rounds are at the top.
    m_list->verticalScrollBar()->setValue(m_reference->verticalScrollBar()->value());
    compareAll("scrolled");
    m_reference->verticalScrollBar()->setValue(m_reference->verticalScrollBar()->maximum());
    m_list->verticalScrollBar()->setValue(m_reference->verticalScrollBar()->value());
    compareAll("at the end");
}

void tst_KvProfileListView::keepsPositionsAfterEveryChange_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addRow("ltr") << Qt::LeftToRight;
    QTest::addRow("rtl") << Qt::RightToLeft;
}

void tst_KvProfileListView::keepsPositionsAfterEveryChange()
{
    QFETCH(Qt::LayoutDirection, direction);
    build(80, 1, direction, Qt::ScrollBarAlwaysOff);
    m_reference->verticalScrollBar()->setValue(200);
    m_list->verticalScrollBar()->setValue(200);
    compareAll("shown");

    // The changes build on one another and are compared one at a time, so a failure names the step
    // that caused it. The row count goes 80, 81, 82, 83 and, after rows 3 to 7 are removed, 78.
    m_model->insertRow(0, new QStandardItem(QStringLiteral("Inserted first")));
    compareAll("after an insert at the top");
    m_model->insertRow(40, new QStandardItem(QStringLiteral("Inserted inside")));
    compareAll("after an insert inside");
    m_model->appendRow(new QStandardItem(QStringLiteral("Appended")));
    compareAll("after an append");
    m_model->removeRows(3, 5);
    compareAll("after a removal");
    // Text order puts "Profile 9" first, then "Profile 8" and "Profile 79", and "Appended" last,
    // so rows move a long way from where they were.
    m_model->sort(0, Qt::DescendingOrder);
    compareAll("after a reorder");

    // Taller rows, as under a zoom: both lists sample the row size again.
    m_delegate->size = QSize(90, 37);
    // The delegate's size is a plain member, and changing it tells no view. This signal is what
    // makes both of them lay out again.
    emit m_model->layoutChanged();
    compareAll("after the rows grew");
    m_model->setRowCount(0);
    settle();
    // An empty list is checked by hand, as the helpers need rows to work with: no point hits a
    // row, and the scroll range matches.
    QCOMPARE(m_list->indexAt(QPoint(10, 10)), QModelIndex());
    QCOMPARE(m_list->verticalScrollBar()->maximum(), m_reference->verticalScrollBar()->maximum());
    // Filling from nothing makes the list go from no row to a first one, still at the taller size
    // of 37 pixels.
    for (int row = 0; row < 30; ++row)
        m_model->appendRow(new QStandardItem(rowText(row)));
    compareAll("refilled");
}

void tst_KvProfileListView::announcesRowsAsQListView()
{
    // Comes before the views exist, so accessibility is already on when they are built and shown.
    QAccessible::setActive(true);
    build(50, 0, Qt::LeftToRight, Qt::ScrollBarAlwaysOff);
    // Installed after build(), which keeps the events of showing the window out of the records.
    QAccessible::installUpdateHandler(recordEvent);
    for (QListView *view : {static_cast<QListView *>(m_reference), static_cast<QListView *>(m_list)}) {
        // build() took keyboard focus away from both views. They get it back here because the
        // focus events and the focused state depend on it.
        view->setFocusPolicy(Qt::StrongFocus);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        view->setCurrentIndex(m_model->index(12, 0));
        // Selects row 20 and leaves row 12 current, so the focused and the selected state can be
        // told apart below. It also deselects row 12, which setCurrentIndex() had selected.
        view->selectionModel()->select(m_model->index(20, 0), QItemSelectionModel::ClearAndSelect);
        view->scrollTo(m_model->index(20, 0));
    }
    QAccessible::installUpdateHandler(nullptr);
    // Where the platform delivers events, a row is addressed by its place.
    QList<std::pair<int, int>> theirs;
    QList<std::pair<int, int>> mine;
    // Only focus and selection events are kept, sorted by the view that sent them. The view itself
    // is left out of the pairs, since it would make every pair differ.
    for (const auto &event : std::as_const(s_events)) {
        const int type = std::get<1>(event);
        if (type == QAccessible::Focus || type == QAccessible::SelectionAdd || type == QAccessible::SelectionRemove)
            (std::get<0>(event) == m_list ? mine : theirs).append({type, std::get<2>(event)});
    }
    QCOMPARE(mine, theirs);
    // The rows as screen readers read them: count, place, visibility, the row at a point.
    QAccessibleInterface *reference = QAccessible::queryAccessibleInterface(m_reference);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
    QVERIFY(reference && reference->tableInterface() && list && list->tableInterface());
    QCOMPARE(list->role(), reference->role());
    QCOMPARE(list->tableInterface()->rowCount(), reference->tableInterface()->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QAccessibleInterface *theirCell = reference->tableInterface()->cellAt(row, 0);
        QAccessibleInterface *myCell = list->tableInterface()->cellAt(row, 0);
        QVERIFY(theirCell && myCell);
        // Cell rectangles are in screen coordinates and the views stand side by side, so the
        // list's are shifted by the distance between the two origins. If the list stands 186
        // pixels to the right, the shift is -186.
        QCOMPARE(myCell->rect().translated(m_reference->mapToGlobal(QPoint()) - m_list->mapToGlobal(QPoint())),
                 theirCell->rect());
        QCOMPARE(myCell->state().offscreen, theirCell->state().offscreen);
        // Compared with the row number and not with the reference, because only one view can hold
        // focus and the loop above gave it to the list last.
        QCOMPARE(myCell->state().focused, row == 12);
        QCOMPARE(myCell->state().selected, row == 20);
    }
    // childAt() takes screen coordinates and indexAt() viewport coordinates, so the same point is
    // given in both forms.
    const QPoint inside = m_list->viewport()->mapToGlobal(QPoint(20, 30));
    QAccessibleInterface *hit = list->childAt(inside.x(), inside.y());
    QVERIFY(hit && hit->tableCellInterface());
    QCOMPARE(hit->tableCellInterface()->rowIndex(), m_list->indexAt(QPoint(20, 30)).row());
}

void tst_KvProfileListView::rowsOfManyHeightsAreQListViewsOwn()
{
    build(40, 0, Qt::LeftToRight, Qt::ScrollBarAlwaysOff);
    m_reference->setUniformItemSizes(false);
    m_list->setUniformItemSizes(false);
    settle();
    // The delegate still returns one size for all rows. The flag alone takes the list off the
    // arithmetic path, and the checks here avoid compareAll(), which insists on that path.
    QVERIFY(!m_list->placesRowsByArithmetic());
    for (int row = 0; row < m_model->rowCount(); ++row)
        QCOMPARE(m_list->visualRect(m_model->index(row, 0)), m_reference->visualRect(m_model->index(row, 0)));
    QCOMPARE(m_list->viewport()->grab().toImage(), m_reference->viewport()->grab().toImage());
    // Back to one height: arithmetic again, with the same answers.
    m_reference->setUniformItemSizes(true);
    m_list->setUniformItemSizes(true);
    // No settle() stands between the switch back and this insert, so the row arrives before the
    // event loop has run again.
    m_model->insertRow(5, new QStandardItem(QStringLiteral("Inserted")));
    compareAll("uniform again");
}

void tst_KvProfileListView::rowsUnderAnotherParentLayNothingOut()
{
    build(30, 0, Qt::LeftToRight, Qt::ScrollBarAlwaysOff);
    // Showing the window has already laid the list out, so the count starts again from here.
    m_list->layouts = 0;
    // Rows under row 4 belong to another parent than the one the list shows, so they change
    // nothing on its screen. Two are added and one removed, which leaves a single child for the
    // second half of the test.
    m_model->item(4)->appendRow(new QStandardItem(QStringLiteral("Child")));
    m_model->item(4)->appendRow(new QStandardItem(QStringLiteral("Second child")));
    m_model->item(4)->removeRow(0);
    // A layout may be put off until the event loop runs. Without this, a count of 0 could just
    // mean that it had not happened yet.
    settle();
    QCOMPARE(m_list->layouts, 0);
    QVERIFY(m_reference->layouts > 0); // QListView lays its rows out again all the same
    compareAll("after rows under a row came and went");
    // A list rooted at a row goes when the row goes, as QListView's does.
    const QPersistentModelIndex root = m_model->index(4, 0);
    m_reference->setRootIndex(root);
    m_list->setRootIndex(root);
    settle();
    QCOMPARE(m_list->visualRect(m_model->index(0, 0, root)), m_reference->visualRect(m_model->index(0, 0, root)));
    // Takes away the very row both lists are rooted at, together with its remaining child.
    m_model->removeRow(4);
    settle();
    QCOMPARE(m_list->rootIndex(), m_reference->rootIndex());
    QCOMPARE(m_list->indexAt(QPoint(10, 5)), m_reference->indexAt(QPoint(10, 5)));
}

void tst_KvProfileListView::scrollingPerItemIsQListViewsOwn()
{
    build(60, 0, Qt::LeftToRight, Qt::ScrollBarAlwaysOff);
    for (QListView *view : {static_cast<QListView *>(m_reference), static_cast<QListView *>(m_list)})
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    settle();
    QVERIFY(!m_list->placesRowsByArithmetic());
    QCOMPARE(m_list->verticalScrollBar()->maximum(), m_reference->verticalScrollBar()->maximum());
    QCOMPARE(m_list->verticalScrollBar()->pageStep(), m_reference->verticalScrollBar()->pageStep());
    // In this mode the bar counts rows, so 7 puts row 7 at the top, where per pixel it would move
    // the view by only 7 pixels.
    m_reference->verticalScrollBar()->setValue(7);
    m_list->verticalScrollBar()->setValue(7);
    for (int row = 0; row < m_model->rowCount(); ++row)
        QCOMPARE(m_list->visualRect(m_model->index(row, 0)), m_reference->visualRect(m_model->index(row, 0)));
    for (QListView *view : {static_cast<QListView *>(m_reference), static_cast<QListView *>(m_list)}) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Both views start from the top, so no value left over in rows is read as pixels.
        view->verticalScrollBar()->setValue(0);
    }
    compareAll("per pixel again");
}

void tst_KvProfileListView::scrollingMovesWhatIsOnScreen()
{
    // What the window shows, not a fresh rendering: scrolling moves the pixels
    // already painted and paints only what comes into view.
    build(120, 1, Qt::LeftToRight, Qt::ScrollBarAlwaysOff);
    // Reads the view's part of the window from the screen, so the window has to be exposed, which
    // build() waits for. mapTo() gives the viewport's corner inside the window, as grabWindow()
    // takes its offsets relative to that window.
    const auto onScreen = [this](QListView *view) {
        const QPoint at = view->viewport()->mapTo(m_window.get(), QPoint());
        return QGuiApplication::primaryScreen()
            ->grabWindow(m_window->winId(), at.x(), at.y(), view->viewport()->width(), view->viewport()->height())
            .toImage();
    };
    // The steps add up to 7, 40, 190, 130, 127 and 527, all within the range of 120 rows. They
    // cover less than a row, a few rows, the full height of the view or more, and both directions,
    // so the part that can be reused is at times large and at times nothing.
    for (int step : {7, 33, 150, -60, -3, 400}) {
        for (QListView *view : {static_cast<QListView *>(m_reference), static_cast<QListView *>(m_list)})
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + step);
        settle();
        // Painting may be done before the window system shows it, so the screen gets a moment to
        // catch up.
        QTest::qWait(20);
        // Checked before the pixels, so that a difference in the images cannot come from two
        // different scroll positions.
        QCOMPARE(m_list->verticalScrollBar()->value(), m_reference->verticalScrollBar()->value());
        QCOMPARE(onScreen(m_list), onScreen(m_reference));
    }
}

// Creates the application object and runs the tests. The include after it is needed because a
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_KvProfileListView)
#include "tst_kvprofilelistview.moc"
