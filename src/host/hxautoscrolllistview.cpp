/*
 * Drives continuous and paged scrolling of a list view and reports by signal when the pointer
 * enters a row or the room to scroll changes. A scroll request stores its direction in
 * m_autoScrollStep, takes one step at once and leaves the rest to the timer, whose handler ends
 * the run at the end of the range. Scroll bar changes, resizes, layout updates and row changes all
 * lead to updateScrollState(), which compares the bar with the last announced state. Overlapping
 * triggers are therefore harmless: a repeat with nothing new emits nothing.
 */
#include "hxautoscrolllistview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int AutoScrollIntervalMs = 30;

QPoint mousePosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}
} // namespace

HxAutoScrollListView::HxAutoScrollListView(QWidget *parent)
    : QListView(parent)
    , m_timer(new QTimer(this))
{
    // Without tracking, move events arrive only while a mouse button is held, and plain hovering
    // would go unnoticed.
    setMouseTracking(true);
    // Pixel scrolling makes a page exactly the viewport height and keeps auto-scrolling smooth.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_timer->setInterval(AutoScrollIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &HxAutoScrollListView::onAutoScrollTimeout);

    QScrollBar *bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &HxAutoScrollListView::updateScrollState);
    connect(bar, &QScrollBar::valueChanged, this, &HxAutoScrollListView::updateScrollState);
}

HxAutoScrollListView::~HxAutoScrollListView() = default;

bool HxAutoScrollListView::isAutoScrolling() const
{
    return m_timer->isActive();
}

void HxAutoScrollListView::autoScrollUp(bool start)
{
    setAutoScroll(-1, start);
}

void HxAutoScrollListView::autoScrollDown(bool start)
{
    setAutoScroll(1, start);
}

void HxAutoScrollListView::setAutoScroll(int direction, bool start)
{
    if (start) {
        // The first step is immediate, so a list already at that end never starts the timer.
        m_autoScrollStep = direction;
        onAutoScrollTimeout();
        if (m_autoScrollStep != 0)
            m_timer->start();
    } else if (m_autoScrollStep == direction) {
        // A stop counts only for the direction that is running. After autoScrollUp(true) and
        // autoScrollDown(true), a late autoScrollUp(false) finds 1 instead of -1 and leaves the
        // downward run alone.
        m_autoScrollStep = 0;
        m_timer->stop();
    }
}

void HxAutoScrollListView::on_btnPageUp_clicked()
{
    scrollPages(-1);
}

void HxAutoScrollListView::on_btnPageDown_clicked()
{
    scrollPages(1);
}

void HxAutoScrollListView::scrollPages(int direction)
{
    QScrollBar *bar = verticalScrollBar();
    // In item mode (a host may switch to it) the bar counts rows, and its page step is the visible rows.
    const int page = verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? viewport()->height() : bar->pageStep();
    // setValue() clamps to the bar's range: with a 300 pixel viewport and value 120, a page up
    // asks for -180 and lands on 0.
    bar->setValue(bar->value() + direction * page);
}

void HxAutoScrollListView::keyPressEvent(QKeyEvent *event)
{
    // Modifiers are not looked at, so Ctrl+Right or Shift+Left are taken here too.
    switch (event->key()) {
    case Qt::Key_Right:
        event->accept();
        emit cursorMoveRight();
        return;
    case Qt::Key_Left:
        event->accept();
        emit cursorMoveLeft();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void HxAutoScrollListView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(mousePosition(event));
    // Empty space gives an invalid index, which is stored but not signalled, so returning from
    // there to the same row counts as a new entry. Being persistent, m_hovered follows its row
    // when others are inserted above it.
    if (index != QModelIndex(m_hovered)) {
        m_hovered = index;
        if (index.isValid())
            emit enteredSignal(index);
    }
    QListView::mouseMoveEvent(event);
}

void HxAutoScrollListView::leaveEvent(QEvent *event)
{
    // Coming back to the same row is a new entry.
    m_hovered = QPersistentModelIndex();
    QListView::leaveEvent(event);
}

void HxAutoScrollListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Runs after the base class, so that the bar is judged by the new size.
    updateScrollState();
}

void HxAutoScrollListView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    // Receivers connected after an earlier evaluation still learn the state.
    m_lastNeedUp = -1;
    m_lastNeedDown = -1;
    updateScrollState();
}

void HxAutoScrollListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    updateScrollState();
}

void HxAutoScrollListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QListView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still there; look again once the view has laid out the rest.
    QTimer::singleShot(0, this, &HxAutoScrollListView::updateScrollState);
}

void HxAutoScrollListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    updateScrollState();
}

void HxAutoScrollListView::updateGeometries()
{
    QListView::updateGeometries();
    updateScrollState();
}

void HxAutoScrollListView::onAutoScrollTimeout()
{
    QScrollBar *bar = verticalScrollBar();
    if (m_autoScrollStep < 0 && bar->value() > bar->minimum())
        bar->setValue(bar->value() - bar->singleStep());
    else if (m_autoScrollStep > 0 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + bar->singleStep());

    // Checked after the step, so the run ends in the same tick that reaches the end: from value 5
    // with a single step of 20, an upward step is clamped to 0 and the timer stops.
    const bool atEnd = m_autoScrollStep < 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum();
    if (m_autoScrollStep == 0 || atEnd) {
        m_autoScrollStep = 0;
        m_timer->stop();
    }
}

void HxAutoScrollListView::updateScrollState()
{
    const QScrollBar *bar = verticalScrollBar();
    // Held as int because the stored -1 means "not announced yet" and differs from both 0 and 1,
    // which forces a signal. An empty range gives 0 for both directions.
    const int needUp = bar->value() > bar->minimum() ? 1 : 0;
    const int needDown = bar->value() < bar->maximum() ? 1 : 0;
    if (needUp != m_lastNeedUp) {
        // Stored before the signal, so a slot that scrolls the list and re-enters here compares
        // with the current state.
        m_lastNeedUp = needUp;
        emit needAutoScrollUp(needUp != 0);
    }
    if (needDown != m_lastNeedDown) {
        m_lastNeedDown = needDown;
        emit needAutoScrollDown(needDown != 0);
    }
}
