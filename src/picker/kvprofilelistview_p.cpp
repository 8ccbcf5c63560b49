/*
 * A list view that computes where its rows are instead of storing a position for each, as long as
 * its settings amount to one plain column of equal rows. doItemsLayout() makes that choice and
 * keeps it in m_arithmetic; in the other case the overrides hand their work to the base class.
 * placeRows() records the row count and the sampled size, cellRect() turns a row into a rectangle,
 * and rowsIn() goes the other way, from an area to rows. Painting, hit testing, selection and
 * paging are built on those two. Rectangles are in contents coordinates until toViewport()
 * subtracts the scroll offsets, and functions that answer for positions run a pending layout
 * first, since it may change the mode.
 */
#include "kvprofilelistview_p.h"

#include "kvqtcompat_p.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <climits>

// Every answer below is the one QListView gives for a single column of rows
// that all have the size of the last row (QListView samples that one), placed
// from the top with spacing() around each: row r starts at
// spacing() + r * (height + 2 * spacing()). Only the sample and the number of
// rows are kept; QListView's own layout stays empty while this one is used.

// What a paint pass carries from row to row, as QListView's does.
struct KvProfileListView::RowPaint
{
    // The view's state before any row's own flags. paintRow() starts from it again for each row,
    // so selection or focus does not leak into the next one.
    QStyle::State state;
    QModelIndex current;
    const QItemSelectionModel *selections = nullptr;
    // The widget whose style draws the row background: the viewport with Qt 6 behaviour, the view
    // itself otherwise.
    const QWidget *styled = nullptr;
    QAbstractItemView::State viewState = QAbstractItemView::NoState;
    int maxWidth = 0;
    bool focus = false;
    bool enabled = false;
    bool alternate = false;
    // Whether the next row gets the alternate colour. It flips after each row and is set afresh
    // from the row number when the rows painted are not neighbours.
    bool alternateBase = false;
    int previousRow = -2; // makes the first row set the alternation
};

KvProfileListView::KvProfileListView(QWidget *parent)
    : HxAutoScrollListView(parent)
{
}

KvProfileListView::~KvProfileListView() = default;

void KvProfileListView::setUniformItemSizes(bool enable)
{
    // An unchanged value must not cost a layout.
    if (enable == uniformItemSizes())
        return;
    HxAutoScrollListView::setUniformItemSizes(enable);
    // QListView takes the flag as it comes; which layout places the rows changes with it.
    scheduleDelayedItemsLayout();
}

// Hidden rows would shift the ones after them, which the row formula cannot express. The flag is
// only raised here: showing the row again does not lower it, but reset() and setRootIndex() do.
void KvProfileListView::setRowHidden(int row, bool hide)
{
    if (hide)
        m_rowsHidden = true;
    HxAutoScrollListView::setRowHidden(row, hide);
}

// Reports the mode of the last layout, which can lag behind a property changed since.
bool KvProfileListView::placesRowsByArithmetic() const
{
    return m_arithmetic;
}

void KvProfileListView::reset()
{
    // QListView forgets its hidden rows on a reset and on a new root, so the arithmetic becomes
    // possible again.
    m_rowsHidden = false;
    HxAutoScrollListView::reset();
}

void KvProfileListView::setRootIndex(const QModelIndex &index)
{
    m_rowsHidden = false;
    HxAutoScrollListView::setRootIndex(index);
}

// Reads the properties afresh each time. doItemsLayout() stores the answer, and updateGeometries()
// compares it with the stored one to notice a property that changed without a layout.
bool KvProfileListView::wantsArithmetic() const
{
    // The layouts where QListView's positions are a plain column of equal rows.
    return uniformItemSizes() && !m_rowsHidden && viewMode() == ListMode && flow() == TopToBottom && !isWrapping()
        && movement() == Static && layoutMode() == SinglePass && !gridSize().isValid()
        && itemAlignment() == Qt::Alignment() && verticalScrollMode() == ScrollPerPixel
        && dragDropMode() == NoDragDrop && !isSelectionRectVisible();
}

void KvProfileListView::doItemsLayout()
{
    // Remembered because, right after a switch of mode, QListView may still hold positions of its
    // own that have to be dropped.
    const bool wasArithmetic = m_arithmetic;
    m_arithmetic = wantsArithmetic();
    if (!m_arithmetic) {
        HxAutoScrollListView::doItemsLayout();
        return;
    }
    // As QListView: scroll bars appearing meanwhile must not start another layout.
    const State previous = state();
    setState(ExpandingState);
    const QSize previousSize = m_rowSize;
    placeRows();
    if (!wasArithmetic || m_rowSize != previousSize) {
        // QListView keeps its own sample of the row size for the scroll bars'
        // steps, and its layout of before; an insert of no rows drops both and
        // does nothing else.
        QListView::rowsInserted(rootIndex(), 0, -1);
    }
    // Goes past QListView's version, which would place the rows itself, to the one that updates
    // the geometries and repaints the viewport.
    QAbstractItemView::doItemsLayout();
    setState(previous);
}

// Fills in m_rows and m_rowSize, the two values the row formula depends on, and tells the scroll
// area how large the contents are. The cost is one size hint, however many rows there are.
void KvProfileListView::placeRows()
{
    // The viewport takes its size first, as QListView's layout starts with.
    setViewportMargins(viewportMargins());
    // Cleared before the early returns, so a view without model, columns or rows is left with no
    // placed row and rowsIn() finds nothing.
    m_rows = 0;
    m_rowSize = QSize();
    const QAbstractItemModel *items = model();
    if (!items || items->columnCount(rootIndex()) <= 0)
        return;
    const int rows = items->rowCount(rootIndex());
    if (rows <= 0)
        return;
    const int spacing = this->spacing();
    QStyleOptionViewItem option = itemOption();
    // The delegate is offered the room left inside the spacing, as a size hint may depend on the
    // width available.
    option.rect = layoutBounds().adjusted(spacing, spacing, -spacing, -spacing);
    const QModelIndex sample = items->index(rows - 1, modelColumn(), rootIndex());
    const QAbstractItemDelegate *delegate = KvCompat::itemDelegateForIndex(this, sample);
    // Without a delegate the size is an invalid QSize of -1 by -1. The step between rows may then
    // be zero or less, which rowsIn() handles apart.
    m_rowSize = delegate ? delegate->sizeHint(option, sample) : QSize();
    m_rows = rows;
    // With 100 rows of height 20 and spacing 2 a row takes 24 pixels, so the contents are 2400
    // high.
    resizeContents(m_rowSize.width() + 2 * spacing, rows * rowStep());
}

// Qt 6 replaced viewOptions() with initViewItemOption(), so the option is obtained differently per
// version.
QStyleOptionViewItem KvProfileListView::itemOption() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return option;
#else
    return viewOptions();
#endif
}

QRect KvProfileListView::layoutBounds() const
{
    // QListView lays out as if a needed scroll bar were there, so it does not blink.
    QRect bounds(QPoint(), maximumViewportSize());
    int frame = 0;
    if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this)) {
        QStyleOption option;
        option.initFrom(this);
        // Twice the frame width, for the frame on both sides, in styles that draw it around the
        // contents only and so put the scroll bar outside it.
        frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) * 2;
    }
    const QScrollBar *vertical = verticalScrollBar();
    const QScrollBar *horizontal = horizontalScrollBar();
    // With Qt 6 behaviour room is kept only for a vertical bar that is visible and does not
    // overlay the contents. Otherwise the "as needed" policy alone is enough.
    const bool roomForVertical = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && (!KvCompat::ListViewQt6Paging
            || (vertical->isVisible() && !style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, vertical)));
    const int right = roomForVertical ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical) + frame : 0;
    const int bottom = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontal) + frame
        : 0;
    return bounds.adjusted(0, 0, -right, -bottom);
}

// Callers run this before they read m_arithmetic, m_rows or m_rowSize, because the layout may
// change all three.
void KvProfileListView::executePendingLayout() const
{
    // QListView lays out a pending layout before it answers, from const functions too.
    const_cast<KvProfileListView *>(this)->executeDelayedItemsLayout();
}

bool KvProfileListView::isListedIndex(const QModelIndex &index) const
{
    // An index of another model, parent or column has no place in this list, even if its row
    // number would fit.
    return index.isValid() && index.model() == model() && index.parent() == rootIndex()
        && index.column() == modelColumn();
}

int KvProfileListView::rowStep() const
{
    // Spacing lies above and below each row, so neighbours are two spacings apart: height 20 and
    // spacing 2 give 24.
    return m_rowSize.height() + 2 * spacing();
}

// The width in which right-to-left rows are mirrored. It is the viewport's when the contents are
// narrower, so short contents still sit at the right edge.
int KvProfileListView::flipWidth() const
{
    return qMax(viewport()->width(), contentsSize().width());
}

// The row's rectangle in contents coordinates as in a left-to-right list. With height 20 and
// spacing 2, row 3 has its top at 2 + 3 * 24 = 74 and its last pixel line at 93.
QRect KvProfileListView::cellRect(int row) const
{
    if (row < 0 || row >= m_rows)
        return QRect(-1, -1, 0, 0); // QListView's item for a row it has not placed
    const int spacing = this->spacing();
    // As wide as the viewport, never narrower than the row.
    const int width = qMax(m_rowSize.width(), viewport()->width() - 2 * spacing);
    return QRect(spacing, spacing + row * rowStep(), width, m_rowSize.height());
}

QRect KvProfileListView::contentsRect(int row) const
{
    const QRect cell = cellRect(row);
    if (!isRightToLeft())
        return cell;
    // Mirrors the left edge: a cell at x 2 and 296 wide in a width of 300 lands at 300 - 2 - 296 =
    // 2, where it was, because it fills the column.
    return QRect(flipWidth() - cell.x() - cell.width(), cell.y(), cell.width(), cell.height());
}

QRect KvProfileListView::toViewport(const QRect &rect) const
{
    // The zero-sized rectangle of an unplaced row passes through unchanged, so it stays empty and
    // is not widened to a full row.
    if (!rect.isValid())
        return rect;
    // A list box's rows span the view, whichever the direction.
    QRect result = rect;
    // The left edge is set first, since setLeft() keeps the right edge and so changes the width,
    // which the next line then fixes.
    result.setLeft(spacing());
    result.setWidth(qMax(rect.width(), flipWidth() - 2 * spacing()));
    return result.translated(-horizontalOffset(), -verticalOffset());
}

QRect KvProfileListView::visualRect(const QModelIndex &index) const
{
    // Foreign indexes are left to the base class before any layout is run for them.
    if (!isListedIndex(index))
        return HxAutoScrollListView::visualRect(index);
    executePendingLayout();
    if (!m_arithmetic)
        return HxAutoScrollListView::visualRect(index);
    return toViewport(contentsRect(index.row()));
}

// The reverse of cellRect(): the rows an area in contents coordinates meets, in ascending order. A
// row's slice here includes the gap after it, so a caller that needs an exact hit has to check the
// row's rectangle, as indexAt() does.
QList<QModelIndex> KvProfileListView::rowsIn(const QRect &area) const
{
    QList<QModelIndex> rows;
    const QAbstractItemModel *items = model();
    if (!items || m_rows <= 0)
        return rows;
    const QRect normal = area.normalized();
    // The area is mirrored back, because the row formula works in left-to-right coordinates.
    const QRect probe = isRightToLeft()
        ? QRect(flipWidth() - normal.x() - normal.width(), normal.y(), normal.width(), normal.height())
        : normal;
    const int spacing = this->spacing();
    const int step = rowStep();
    // The one column starts at spacing(); rows end at the contents' last row.
    if (spacing > probe.right() || probe.left() == INT_MAX || m_rows * step < probe.top())
        return rows;
    int first = 0;
    int last = -1;
    if (step > 0) {
        // With spacing 2 and a step of 24, y 74 gives (74 - 2) / 24 = 3 and y 97 still gives 3,
        // while y 98 gives row 4. An area starting above the first row begins at row 0, and one
        // starting past the end is held at the last row.
        first = probe.top() < spacing ? 0 : qMin((probe.top() - spacing) / step, m_rows - 1);
        // An area that ends above the first row gets -1, which leaves the loop below without a
        // row.
        last = probe.bottom() < spacing ? -1 : qMin((probe.bottom() - spacing) / step, m_rows - 1);
    } else {
        // Without a positive step there is nothing to divide by. Rows are then taken to share the
        // place at spacing(): an area starting there or below meets the last row, one that spans
        // it meets all of them.
        first = probe.top() >= spacing ? m_rows - 1 : 0;
        last = probe.bottom() >= spacing ? m_rows - 1 : -1;
    }
    // The model may already have fewer rows than the last layout counted, so the range is cut to
    // what exists now.
    last = qMin(last, items->rowCount(rootIndex()) - 1);
    for (int row = first; row <= last; ++row)
        rows.append(items->index(row, modelColumn(), rootIndex()));
    return rows;
}

QModelIndex KvProfileListView::indexAt(const QPoint &point) const
{
    executePendingLayout();
    if (!m_arithmetic)
        return HxAutoScrollListView::indexAt(point);
    // The point becomes a one-pixel area in contents coordinates.
    const QList<QModelIndex> under = rowsIn(QRect(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1));
    const QModelIndex index = under.isEmpty() ? QModelIndex() : under.last();
    // Rejects the gaps: with height 20 and spacing 2, y 95 belongs to row 3's slice, but the row
    // ends at 93, so no row is under the point.
    if (index.isValid() && visualRect(index).contains(point))
        return index;
    return {};
}

// Picks the candidate nearest to target. An empty candidate list gives an invalid index.
QModelIndex KvProfileListView::closestIndex(const QRect &target, const QList<QModelIndex> &candidates) const
{
    int shortest = INT_MAX;
    QModelIndex closest;
    for (const QModelIndex &candidate : candidates) {
        if (!candidate.isValid())
            continue;
        // QListView measures against the rows' unmirrored rectangles.
        const QRect rect = cellRect(candidate.row());
        // Rectangles that overlap sideways are compared by the vertical distance of their centres,
        // those level with each other by the horizontal one, the rest by both added up. Row
        // centres at 60 and 84 are 10 and 34 away from a target centred at 50.
        int distance = 0;
        if ((target.center().x() >= rect.x() && target.center().x() < rect.right())
            || (rect.center().x() >= target.x() && rect.center().x() < target.right()))
            distance = qAbs(rect.center().y() - target.center().y());
        else if ((target.center().y() >= rect.y() && target.center().y() < rect.bottom())
                 || (rect.center().y() >= target.y() && rect.center().y() < target.bottom()))
            distance = qAbs(rect.center().x() - target.center().x());
        else
            distance = (rect.center() - target.center()).manhattanLength();
        // The strict comparison keeps the earlier candidate when two are equally near.
        if (distance < shortest) {
            shortest = distance;
            closest = candidate;
        }
    }
    return closest;
}

// Leaves out disabled rows and the current one, so the callers' loops keep moving their probe
// until they meet a row the cursor can really go to.
QList<QModelIndex> KvProfileListView::movableRowsIn(const QRect &area, const QModelIndex &current) const
{
    QList<QModelIndex> rows = rowsIn(area);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this, &current](const QModelIndex &index) {
                                  return !(model()->flags(index) & Qt::ItemIsEnabled) || index == current;
                              }),
               rows.end());
    return rows;
}

QModelIndex KvProfileListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The keys below depend on row positions, so a pending layout has to be finished before
    // m_arithmetic is tested.
    executePendingLayout();
    // Up, Down, Home and a list without current row go by rows alone in QListView.
    const bool placed = action == MoveLeft || action == MoveRight || action == MovePageUp || action == MovePageDown
        || action == MoveEnd;
    const QModelIndex current = currentIndex();
    if (!m_arithmetic || !placed || !current.isValid())
        return HxAutoScrollListView::moveCursor(action, modifiers);
    // A current index outside this list, or on a row not placed yet, gives an empty rectangle, and
    // the cursor then starts at the first row.
    const QRect initial = isListedIndex(current) ? contentsRect(current.row()) : QRect();
    if (initial.isEmpty())
        return model()->index(0, modelColumn(), rootIndex());
    switch (action) {
    case MoveLeft:
        return moveSideways(-1, current);
    case MoveRight:
        return moveSideways(1, current);
    case MovePageUp:
        return movePage(-1, current, modifiers);
    case MovePageDown:
        return movePage(1, current, modifiers);
    default:
        // Only MoveEnd gets here, as the other placed actions have a case of their own. The
        // current row was placed, so m_rows is at least 1.
        return model()->index(m_rows - 1, modelColumn(), rootIndex());
    }
}

// Moves a probe by its own width until it meets a movable row or leaves the contents. In a single
// column that normally ends at the current row. With spacing 2 and a row 196 wide, a step left
// covers -194 to 1, is cut to 0 to 1 and meets no row, and the next step is outside.
QModelIndex KvProfileListView::moveSideways(int direction, const QModelIndex &current)
{
    const QRect initial = contentsRect(current.row());
    const int contentsWidth = contentsSize().width();
    QRect rect = initial;
    QList<QModelIndex> found;
    while (found.isEmpty()) {
        rect.translate(direction * rect.width(), 0);
        if (direction < 0) {
            if (rect.right() <= 0)
                return current;
            // Cutting the probe to the contents keeps it from searching outside, while the next
            // step still moves it on by at least a pixel.
            if (rect.left() < 0)
                rect.setLeft(0);
        } else {
            if (rect.left() >= contentsWidth)
                return current;
            if (rect.right() > contentsWidth)
                rect.setRight(contentsWidth);
        }
        found = movableRowsIn(rect, current);
    }
    return closestIndex(initial, found);
}

QModelIndex KvProfileListView::moveVertically(int direction, const QModelIndex &current)
{
    // Qt 5 pages from a rectangle moved by a page, then on row by row.
    const QRect initial = contentsRect(current.row());
    const int contentsHeight = contentsSize().height();
    QRect rect = initial;
    if (direction < 0) {
        // One row short of the distance wanted, because the loop below moves the probe by a row
        // before it looks. From top 300 with a viewport of 200 and rows of 20 this gives 140, and
        // the first look is at 120.
        rect.moveTop(rect.top() - viewport()->height() + 2 * rect.height());
        // Held one row below the start, so that first step lands on the top of the contents and
        // not above it.
        if (rect.top() < rect.height())
            rect.moveTop(rect.height());
    } else {
        // The same downwards: 300 + 200 - 40 = 460, and the first look is at 480.
        rect.moveTop(rect.top() + viewport()->height() - 2 * rect.height());
        if (rect.bottom() > contentsHeight - rect.height())
            rect.moveBottom(contentsHeight - rect.height());
    }
    QList<QModelIndex> found;
    while (found.isEmpty()) {
        rect.translate(0, direction * rect.height());
        if (direction < 0 ? rect.bottom() <= 0 : rect.top() >= contentsHeight)
            return current;
        if (direction < 0 && rect.top() < 0)
            rect.setTop(0);
        if (direction > 0 && rect.bottom() > contentsHeight)
            rect.setBottom(contentsHeight);
        // When the page ends on a disabled row nothing is found and the probe goes on by another
        // row, until it runs out of contents and the current row stays.
        found = movableRowsIn(rect, current);
    }
    return closestIndex(initial, found);
}

QModelIndex KvProfileListView::movePage(int direction, const QModelIndex &current, Qt::KeyboardModifiers modifiers)
{
    if (!KvCompat::ListViewQt6Paging)
        return moveVertically(direction, current);
    // Qt 6 moves a probe a page away, then back a pixel at a time until the row it
    // meets lies within a page of the current one.
    const QRect initial = contentsRect(current.row());
    const int page = viewport()->height();
    const int contentsHeight = contentsSize().height();
    // Copied so that the probe can move while initial stays the reference for distances.
    QRect rect = initial;
    // A row as tall as the viewport leaves no page to jump, so paging becomes a step of one row.
    if (rect.height() >= page)
        return moveCursor(direction < 0 ? MoveUp : MoveDown, modifiers);
    // One pixel less than a page: from top 300 with a page of 200 the probe goes to 101 upwards or
    // 499 downwards.
    rect.moveTop(rect.top() + direction * (page - 1));
    // Close to an end the probe shrinks to a thin strip at the very edge, so the first or last row
    // can be reached and not just the one a full probe would meet.
    if (direction < 0 && rect.top() < rect.height()) {
        rect.setTop(0);
        rect.setBottom(1);
    } else if (direction > 0 && rect.bottom() > contentsHeight - rect.height()) {
        rect.setTop(contentsHeight - 1);
        rect.setBottom(contentsHeight);
    }
    const QRect currentRect = initial;
    const auto rectOf = [this](const QModelIndex &index) {
        return isListedIndex(index) ? contentsRect(index.row()) : QRect();
    };
    QModelIndex found = current;
    QList<QModelIndex> rows;
    // Upwards from a row at 300 to 319 in a viewport of 200, a top of 119 or less is too far. A
    // row at 120 is accepted, as both rows then just fit in the view together. Downwards the limit
    // is a bottom of 500 for the same row.
    const auto tooFar = [&] {
        return direction < 0 ? rectOf(found).top() <= currentRect.bottom() - viewport()->rect().height() || rect.top() <= 0
                             : rectOf(found).bottom() >= viewport()->rect().height() + currentRect.top()
                                 || rect.bottom() > contentsHeight;
    };
    while (rows.isEmpty() || tooFar()) {
        // Against the direction of travel, back towards the current row.
        rect.translate(0, -direction);
        if (direction < 0 ? rect.bottom() <= 0 : rect.top() >= contentsHeight)
            return current;
        // Here disabled rows and the current row count as met, unlike in moveVertically().
        rows = rowsIn(rect);
        found = closestIndex(initial, rows);
    }
    return found;
}

// Gathers the rows of an area in contents coordinates into as few ranges as possible: rows 2, 3
// and 4 become one range, not three.
QItemSelection KvProfileListView::selectionIn(const QRect &area) const
{
    // The rows met, in runs of neighbours, as QListView gathers them.
    QItemSelection selection;
    QModelIndex top;
    QModelIndex bottom;
    for (const QModelIndex &index : rowsIn(area)) {
        if (!top.isValid() && !bottom.isValid()) {
            top = bottom = index;
        } else if (index.row() == top.row() - 1) {
            top = index;
        } else if (index.row() == bottom.row() + 1) {
            bottom = index;
        } else {
            selection.select(top, bottom);
            top = bottom = index;
        }
    }
    // Closes the last run, which the loop leaves open. An area without rows leaves both ends
    // invalid and the selection empty.
    if (top.isValid() && bottom.isValid())
        selection.select(top, bottom);
    return selection;
}

// Selects from the row under one corner of a viewport rectangle to the row under the other,
// whichever is higher up. Nothing is added when a corner misses the rows or meets a disabled one.
void KvProfileListView::selectRange(const QRect &rect, QItemSelection *selection) const
{
    const QPoint offset(horizontalOffset(), verticalOffset());
    const QList<QModelIndex> atFirst = rowsIn(QRect(rect.topLeft() + offset, QSize(1, 1)));
    const QList<QModelIndex> atLast = rowsIn(QRect(rect.bottomRight() + offset, QSize(1, 1)));
    const QModelIndex from = atFirst.isEmpty() ? QModelIndex() : atFirst.last();
    const QModelIndex to = atLast.isEmpty() ? QModelIndex() : atLast.last();
    if (!from.isValid() || !to.isValid() || !(model()->flags(from) & Qt::ItemIsEnabled)
        || !(model()->flags(to) & Qt::ItemIsEnabled))
        return;
    QRect first = contentsRect(from.row());
    QRect last = contentsRect(to.row());
    // Stays empty in a single column. Its bottom of -1 lies above the first row, so selectionIn()
    // adds nothing for it.
    QRect middle;
    if (first.center().x() > last.center().x())
        qSwap(first, last);
    const int height = contentsSize().height();
    // Applies to rows in different columns. Placed rows of the one column share their left edge
    // and go on to the branches below.
    if (first.left() != last.left()) {
        if (isRightToLeft())
            first.setTop(0);
        else
            first.setBottom(height);
        if (isRightToLeft())
            last.setBottom(height);
        else
            last.setTop(0);
        middle.setTop(0);
        middle.setBottom(height);
        middle.setLeft(first.right() + 1);
        middle.setRight(last.left() - 1);
    } else if (first.bottom() < last.top()) {
        // Stretches the upper row down to just above the lower one. With spacing 2 and a step of
        // 24, rows 2 and 5 span 50 to 69 and 122 to 141; the first grows to 50 to 121 and covers
        // rows 2 to 4, and the last adds row 5.
        first.setBottom(last.top() - 1);
    } else {
        // The corners are the other way up, or both on one row. In the second case last shrinks to
        // no height, and first alone selects the row.
        last.setBottom(first.top() - 1);
    }
    selection->merge(selectionIn(first), QItemSelectionModel::Select);
    selection->merge(selectionIn(middle), QItemSelectionModel::Select);
    selection->merge(selectionIn(last), QItemSelectionModel::Select);
}

void KvProfileListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    executePendingLayout();
    if (!m_arithmetic) {
        HxAutoScrollListView::setSelection(rect, command);
        return;
    }
    if (!selectionModel())
        return;
    QItemSelection selection;
    const QPoint offset(horizontalOffset(), verticalOffset());
    // The rectangle arrives in viewport coordinates, so the scroll offset is added before rowsIn()
    // is asked.
    if (rect.width() == 1 && rect.height() == 1) {
        // A click selects the row under it alone.
        const QList<QModelIndex> under = rowsIn(rect.translated(offset));
        const QModelIndex top = under.isEmpty() ? QModelIndex() : under.last();
        if (top.isValid() && (model()->flags(top) & Qt::ItemIsEnabled))
            selection.select(top, top);
    } else if (state() == DragSelectingState) {
        // While dragging, the rows the rectangle touches are taken, without the corner rows having
        // to be enabled.
        selection = selectionIn(rect.translated(offset));
    } else {
        selectRange(rect, &selection);
    }
    // An empty selection is passed on too, since a command such as ClearAndSelect then still
    // clears the old one.
    selectionModel()->select(selection, command);
}

void KvProfileListView::paintEvent(QPaintEvent *event)
{
    if (!m_arithmetic) {
        HxAutoScrollListView::paintEvent(event);
        return;
    }
    if (!itemDelegate())
        return;
    QStyleOptionViewItem option = itemOption();
    QPainter painter(viewport());
    // No layout here: a layout pending paints when it is done.
    const QList<QModelIndex> rows = rowsIn(event->rect().translated(horizontalOffset(), verticalOffset()));
    RowPaint paint;
    paint.state = option.state;
    paint.current = currentIndex();
    paint.selections = selectionModel();
    paint.styled = KvCompat::ListViewQt6Paging ? static_cast<const QWidget *>(viewport()) : this;
    paint.viewState = state();
    // The width toViewport() gives a row that is no wider than the view, used as the upper limit
    // for the row's option.
    paint.maxWidth = flipWidth() - 2 * spacing();
    // Without a valid current index no row can carry the focus mark.
    paint.focus = (hasFocus() || viewport()->hasFocus()) && paint.current.isValid();
    paint.enabled = (paint.state & QStyle::State_Enabled) != 0;
    paint.alternate = alternatingRowColors();
    for (const QModelIndex &index : rows)
        paintRow(&painter, option, index, &paint);
}

// Draws one row with an option shared by the whole pass. Whatever one row changes in it must be
// set again for the next, which is why rectangle, state and palette group are written anew here.
void KvProfileListView::paintRow(QPainter *painter, QStyleOptionViewItem &option, const QModelIndex &index,
                                 RowPaint *paint)
{
    option.rect = visualRect(index);
    option.rect.setWidth(qMin(paint->maxWidth, option.rect.width()));
    option.state = paint->state;
    if (paint->selections && paint->selections->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (paint->enabled) {
        QPalette::ColorGroup group = QPalette::Normal;
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
            option.state &= ~QStyle::State_Enabled;
            group = QPalette::Disabled;
        }
        // Set for enabled rows as well, or a row after a disabled one would keep the disabled
        // colours.
        option.palette.setCurrentColorGroup(group);
    }
    if (paint->focus && paint->current == index) {
        option.state |= QStyle::State_HasFocus;
        if (paint->viewState == EditingState)
            option.state |= QStyle::State_Editing;
    }
    // Sets or clears the flag, so a hover mark in the view's own state does not show on rows away
    // from the pointer.
    option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
    if (paint->alternate) {
        // A partial repaint can start at any row. Starting at row 5 gives an odd number and so the
        // alternate colour, the same as in a full repaint, and neighbours then just take turns.
        const int row = index.row();
        if (row != paint->previousRow + 1)
            paint->alternateBase = (row & 1) != 0;
        option.features.setFlag(QStyleOptionViewItem::Alternate, paint->alternateBase);
        // The row's background, unselected; the delegate paints the rest.
        const QStyle::State state = option.state;
        option.state &= ~QStyle::State_Selected;
        paint->styled->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, painter, paint->styled);
        // Puts the selection back for the delegate after the plain background is drawn.
        option.state = state;
        paint->alternateBase = !paint->alternateBase;
        paint->previousRow = row;
    }
    KvCompat::itemDelegateForIndex(this, index)->paint(painter, option, index);
}

bool KvProfileListView::viewportEvent(QEvent *event)
{
    // The row under the pointer is painted as hovered; QListView keeps it to itself.
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        // Over a gap or below the last row indexAt() is invalid, so no row stays marked as
        // hovered.
        m_hover = indexAt(KvCompat::hoverPosition(static_cast<QHoverEvent *>(event)));
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    // Hover events go on as well, because the base class does its own tracking with them.
    return HxAutoScrollListView::viewportEvent(event);
}

void KvProfileListView::scrollContentsBy(int dx, int dy)
{
    if (!m_arithmetic) {
        HxAutoScrollListView::scrollContentsBy(dx, dy);
        return;
    }
    // QListView stops a pending scroll to a clicked row, then scrolls by its own
    // layout, which is empty here: the viewport is scrolled as it would scroll it.
    HxAutoScrollListView::scrollContentsBy(0, 0);
    // In a right-to-left list the horizontal scroll runs the other way, so the pixels move by the
    // opposite amount.
    const int x = isRightToLeft() ? -dx : dx;
    // Areas still waiting for a repaint have to shift along with the pixels, so this comes before
    // the viewport is scrolled.
    scrollDirtyRegion(x, dy);
    viewport()->scroll(x, dy);
}

void KvProfileListView::updateGeometries()
{
    if (m_arithmetic != wantsArithmetic()) {
        // A property QListView takes without a layout (the scroll mode) changed;
        // the layout ends with the geometries. None runs while rows are removed.
        scheduleDelayedItemsLayout();
        executeDelayedItemsLayout();
        // If the layout ran, it has already updated the geometries through a nested call, in which
        // the two modes agreed. If it did not, the base class still has to do it below.
        if (m_arithmetic == wantsArithmetic())
            return;
    }
    HxAutoScrollListView::updateGeometries();
}

// Tells whether the rows start to end under parent contain the view's root or one of its
// ancestors. With the catalogue's top level as root there is nothing to walk and the answer is
// false.
bool KvProfileListView::holdsRoot(const QModelIndex &parent, int start, int end) const
{
    for (QModelIndex above = rootIndex(); above.isValid(); above = above.parent()) {
        if (above.parent() == parent && above.row() >= start && above.row() <= end)
            return true;
    }
    return false;
}

void KvProfileListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // QListView lays out and paints every row again for rows inserted anywhere in
    // the model; rows under another parent move none of this list's.
    if (m_arithmetic && parent != rootIndex()) {
        QAbstractItemView::rowsInserted(parent, start, end);
        return;
    }
    HxAutoScrollListView::rowsInserted(parent, start, end);
}

void KvProfileListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Rows under another parent leave this list alone unless the root goes with them. In that case
    // the full handling is needed.
    if (m_arithmetic && parent != rootIndex() && !holdsRoot(parent, start, end)) {
        QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
        return;
    }
    HxAutoScrollListView::rowsAboutToBeRemoved(parent, start, end);
}

void KvProfileListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!m_arithmetic) {
        HxAutoScrollListView::currentChanged(current, previous);
        return;
    }
    // QListView's own version is passed over, and with it the accessibility event it would send,
    // so announce() sends it here while the list has the keyboard focus.
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid() && hasFocus())
        announce(QAccessible::Focus, current);
}

void KvProfileListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (!m_arithmetic) {
        HxAutoScrollListView::selectionChanged(selected, deselected);
        return;
    }
    // Only the first index of each change is announced, however many rows it covers. An empty
    // change gives an invalid index and no event.
    const QModelIndex added = selected.indexes().value(0);
    if (added.isValid())
        announce(QAccessible::SelectionAdd, added);
    const QModelIndex removed = deselected.indexes().value(0);
    if (removed.isValid())
        announce(QAccessible::SelectionRemove, removed);
    QAbstractItemView::selectionChanged(selected, deselected);
}

void KvProfileListView::announce(int event, const QModelIndex &index)
{
    // Tested first, so that no layout is forced when nothing listens.
    if (!QAccessible::isActive())
        return;
    // Screen readers address a row by its place among the rows shown.
    executePendingLayout();
    QAccessibleEvent accessible(this, static_cast<QAccessible::Event>(event));
    // A row the layout has not placed has no child number, and -1 makes the event refer to the
    // list as a whole.
    accessible.setChild(index.row() < m_rows ? index.row() : -1);
    QAccessible::updateAccessibility(&accessible);
}
