#ifndef HXAUTOSCROLLLISTVIEW_H
#define HXAUTOSCROLLLISTVIEW_H

#include "kvprofilehost_export.h"

#include <QListView>

class QTimer;

/**
 * List view of the host framework with hover tracking, sideways cursor
 * signals and scroll buttons support.
 *
 * - enteredSignal(index) when the pointer enters a row;
 * - cursorMoveRight()/cursorMoveLeft() when Right/Left is pressed (the
 *   keyboard cursor leaves the list sideways);
 * - needAutoScrollUp(bool)/needAutoScrollDown(bool) whenever it changes
 *   whether the list can scroll further up/down (wire to buttons' setEnabled);
 * - autoScrollUp(true)/autoScrollDown(true) scroll continuously until called
 *   with false or the end is reached; on_btnPageUp_clicked() and
 *   on_btnPageDown_clicked() scroll one page, the viewport's height.
 *
 * The list scrolls per pixel. Right and Left are consumed by the list (they
 * do not reach its parent); Up, Down, clicks and clicked() are QListView's.
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxAutoScrollListView : public QListView
{
    Q_OBJECT
public:
    /// Creates an empty list view. @param parent the owning widget (QObject parent), or null
    explicit HxAutoScrollListView(QWidget *parent = nullptr);
    /// Stops any continuous scrolling.
    ~HxAutoScrollListView() override;

    /// @return whether continuous scrolling is running (up or down)
    bool isAutoScrolling() const;

public Q_SLOTS:
    /// @param start true starts scrolling up (replacing a downward run); false stops an upward run
    void autoScrollUp(bool start);
    /// @param start true starts scrolling down (replacing an upward run); false stops a downward run
    void autoScrollDown(bool start);
    /// Scrolls up by one page, at most to the top.
    void on_btnPageUp_clicked();
    /// Scrolls down by one page, at most to the bottom.
    void on_btnPageDown_clicked();

Q_SIGNALS:
    /// The pointer moved onto a row (once per row entered). @param index the row's index
    void enteredSignal(const QModelIndex &index);
    /// Right was pressed.
    void cursorMoveRight();
    /// Left was pressed.
    void cursorMoveLeft();
    /// Emitted on change, and on every showing. @param need whether the list can scroll further up
    void needAutoScrollUp(bool need);
    /// Emitted on change, and on every showing. @param need whether the list can scroll further down
    void needAutoScrollDown(bool need);

protected:
    /// @reimp Right and Left emit cursorMoveRight() and cursorMoveLeft() and are consumed. @param event the key
    void keyPressEvent(QKeyEvent *event) override;
    /// @reimp Emits enteredSignal() for a row newly under the pointer. @param event the move
    void mouseMoveEvent(QMouseEvent *event) override;
    /// @reimp Forgets the row under the pointer. @param event the leave event
    void leaveEvent(QEvent *event) override;
    /// @reimp Re-announces whether the list can scroll. @param event the resize
    void resizeEvent(QResizeEvent *event) override;
    /// @reimp Announces needAutoScrollUp() and needAutoScrollDown(). @param event the show event
    void showEvent(QShowEvent *event) override;
    /**
     * @reimp Re-announces whether the list can scroll.
     * @param parent the parent of the new rows @param start the first new row @param end the last new row
     */
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    /**
     * @reimp Re-announces whether the list can scroll once the rows are gone.
     * @param parent the parent of the rows @param start the first row leaving @param end the last row leaving
     */
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    /// @reimp Re-announces whether the list can scroll. @param dx the horizontal step @param dy the vertical step
    void scrollContentsBy(int dx, int dy) override;
    /// @reimp Scrolls per pixel and re-announces whether the list can scroll.
    void updateGeometries() override;

private:
    void setAutoScroll(int direction, bool start);
    void scrollPages(int direction);
    void onAutoScrollTimeout();
    void updateScrollState();

    QTimer *m_timer = nullptr;
    int m_autoScrollStep = 0; ///< -1 up, 1 down, 0 not scrolling
    QPersistentModelIndex m_hovered;
    int m_lastNeedUp = -1;
    int m_lastNeedDown = -1;
};

#endif
