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
 *   with false; on_btnPageUp_clicked()/on_btnPageDown_clicked() scroll a page.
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
    void autoScrollUp(bool start);
    void autoScrollDown(bool start);
    void on_btnPageUp_clicked();
    void on_btnPageDown_clicked();

Q_SIGNALS:
    void enteredSignal(const QModelIndex &index);
    void cursorMoveRight();
    void cursorMoveLeft();
    void needAutoScrollUp(bool need);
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
    void onAutoScrollTimeout();
    void updateScrollState();

    QTimer *m_timer = nullptr;
    int m_autoScrollStep = 0;
    QPersistentModelIndex m_hovered;
    int m_lastNeedUp = -1;
    int m_lastNeedDown = -1;
};

#endif
