#ifndef KVPROFILELISTVIEW_P_H
#define KVPROFILELISTVIEW_P_H

// The popup's lists: a host list view whose rows of one height are placed by
// arithmetic. Not installed.

#include "kvprofile_export.h"

#include "hxautoscrolllistview.h"

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QRect>
#include <QSize>

class QItemSelection;
class QPainter;
class QStyleOptionViewItem;

/**
 * A list view that lays out uniform rows in constant time.
 *
 * QListView keeps one position per row and computes them all again on every
 * insert, removal, layout change and first show, even when every row has one
 * height. While uniformItemSizes() is set (and the list is a plain top to bottom
 * list scrolled per pixel, without hidden rows, drag and drop or a rubber band),
 * this view places row r at r times the row's height, as QListView would, and
 * answers painting, hit tests, rectangles, keyboard moves and selections from
 * that. Otherwise it is QListView.
 *
 * Without a meta-object of its own it stays an HxAutoScrollListView to style
 * sheets, screen readers and hosts that look for its class by name.
 */
class KVPROFILE_EXPORT KvProfileListView : public HxAutoScrollListView
{
public:
    /// Creates an empty list view. @param parent the owning widget (QObject parent), or null
    explicit KvProfileListView(QWidget *parent = nullptr);
    ~KvProfileListView() override;

    /// As QListView's, and lays the rows out again when it changes. @param enable whether all rows have one size
    void setUniformItemSizes(bool enable);
    /// As QListView's; a hidden row ends the arithmetic layout until a reset. @param row the row @param hide hide it
    void setRowHidden(int row, bool hide);
    /// @return whether the last layout placed the rows by arithmetic rather than by QListView
    bool placesRowsByArithmetic() const;

    /// @reimp @param index a row of the list @return its rectangle on the viewport
    QRect visualRect(const QModelIndex &index) const override;
    /// @reimp @param point a point on the viewport @return the row there, or an invalid index
    QModelIndex indexAt(const QPoint &point) const override;
    /// @reimp Places the rows, by arithmetic when they are uniform.
    void doItemsLayout() override;
    /// @reimp Forgets hidden rows, as QListView does.
    void reset() override;
    /// @reimp Forgets hidden rows, as QListView does. @param index the new root
    void setRootIndex(const QModelIndex &index) override;

protected:
    /// @reimp @param action the move @param modifiers the keyboard modifiers @return the row to move to
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    /// @reimp @param rect the rectangle on the viewport @param command how to select
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    /// @reimp Paints the rows the event's rectangle meets. @param event the paint event
    void paintEvent(QPaintEvent *event) override;
    /// @reimp Follows the row under the pointer. @param event the viewport's event @return whether handled
    bool viewportEvent(QEvent *event) override;
    /// @reimp @param dx the horizontal step @param dy the vertical step
    void scrollContentsBy(int dx, int dy) override;
    /// @reimp Lays out again when the scroll mode no longer suits the layout.
    void updateGeometries() override;
    /**
     * @reimp Rows under another parent leave this list's rows in place: no layout.
     * @param parent the parent of the new rows @param start the first new row @param end the last new row
     */
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    /**
     * @reimp Rows under another parent, unless they hold the root, leave this list's rows in place: no layout.
     * @param parent the parent of the rows @param start the first row leaving @param end the last row leaving
     */
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    /// @reimp Tells screen readers of the new current row. @param current the new row @param previous the old row
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    /// @reimp Tells screen readers of the change. @param selected rows selected @param deselected rows deselected
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    bool wantsArithmetic() const;
    void placeRows();
    QStyleOptionViewItem itemOption() const;
    QRect layoutBounds() const;
    void executePendingLayout() const;
    bool isListedIndex(const QModelIndex &index) const;
    bool holdsRoot(const QModelIndex &parent, int start, int end) const;
    int rowStep() const;
    int flipWidth() const;
    QRect cellRect(int row) const;
    QRect contentsRect(int row) const;
    QRect toViewport(const QRect &rect) const;
    // The rows QListView would find under a rectangle in contents coordinates.
    QList<QModelIndex> rowsIn(const QRect &area) const;
    QModelIndex closestIndex(const QRect &target, const QList<QModelIndex> &candidates) const;
    QList<QModelIndex> movableRowsIn(const QRect &area, const QModelIndex &current) const;
    QModelIndex moveSideways(int direction, const QModelIndex &current);
    QModelIndex moveVertically(int direction, const QModelIndex &current);
    QModelIndex movePage(int direction, const QModelIndex &current, Qt::KeyboardModifiers modifiers);
    QItemSelection selectionIn(const QRect &area) const;
    void selectRange(const QRect &rect, QItemSelection *selection) const;
    struct RowPaint;
    void paintRow(QPainter *painter, QStyleOptionViewItem &option, const QModelIndex &index, RowPaint *paint);
    void announce(int event, const QModelIndex &index);

    bool m_arithmetic = false; ///< the last layout placed the rows by arithmetic
    bool m_rowsHidden = false;
    int m_rows = 0;            ///< rows placed by the last arithmetic layout
    QSize m_rowSize;           ///< the size every row has, sampled from the last row
    QPersistentModelIndex m_hover;
};

#endif
