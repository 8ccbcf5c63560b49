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
 */
class KVPROFILEHOST_EXPORT HxAutoScrollListView : public QListView
{
    Q_OBJECT
public:
    explicit HxAutoScrollListView(QWidget *parent = nullptr);
    ~HxAutoScrollListView() override;

    /// Whether continuous scrolling is running (up or down).
    bool isAutoScrolling() const;

public Q_SLOTS:
    /// true starts scrolling up (replacing a downward run); false stops an upward run.
    void autoScrollUp(bool start);
    /// true starts scrolling down (replacing an upward run); false stops a downward run.
    void autoScrollDown(bool start);
    /// Scrolls up by one page, at most to the top.
    void on_btnPageUp_clicked();
    /// Scrolls down by one page, at most to the bottom.
    void on_btnPageDown_clicked();

Q_SIGNALS:
    /// The pointer moved onto the row of index (once per row entered).
    void enteredSignal(const QModelIndex &index);
    /// Right was pressed.
    void cursorMoveRight();
    /// Left was pressed.
    void cursorMoveLeft();
    /// Whether the list can scroll further up; emitted on change, and on every showing.
    void needAutoScrollUp(bool need);
    /// Whether the list can scroll further down; emitted on change, and on every showing.
    void needAutoScrollDown(bool need);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void scrollContentsBy(int dx, int dy) override;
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
