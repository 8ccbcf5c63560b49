/*
 * Draws a flat arrow button from the widget's palette alone, without the style's own tool button
 * drawing. setArrowDirection() stores a direction and schedules a repaint; paintEvent() then fills
 * the background for the current state and lays a triangle over it, coloured by arrowColor(). The
 * size hint follows the screen zoom factor, while the triangle scales with the widget's actual
 * rectangle.
 */
#include "hxscrollbutton.h"

#include "hxresourcemgr.h"

#include <QPainter>
#include <QPolygonF>

namespace {
constexpr int BaseHeight = 16;
constexpr int BaseWidth = 32;

// Disabled arrows must look greyed even when a palette gives both states the same text colour.
QColor arrowColor(const QWidget *widget)
{
    const QPalette &pal = widget->palette();
    if (widget->isEnabled())
        return pal.color(QPalette::Active, QPalette::ButtonText);
    const QColor active = pal.color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = pal.color(QPalette::Disabled, QPalette::ButtonText);
    if (disabled != active)
        return disabled;
    const QColor back = pal.color(QPalette::Disabled, QPalette::Button);
    // Halfway between text and background, channel by channel: text at 0 on a background at 240
    // gives 120.
    return QColor((active.red() + back.red()) / 2, (active.green() + back.green()) / 2,
                  (active.blue() + back.blue()) / 2);
}
} // namespace

HxScrollButton::HxScrollButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Has Qt repaint the button as the mouse enters or leaves, which the underMouse() background
    // in paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
}

HxScrollButton::~HxScrollButton() = default;

void HxScrollButton::setArrowDirection(Qt::ArrowType direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    update();
}

QSize HxScrollButton::sizeHint() const
{
    const double zoom = HxResourceMgr::getZoomDPI();
    return QSize(int(BaseWidth * zoom), int(BaseHeight * zoom));
}

void HxScrollButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();

    QColor background = pal.color(QPalette::Button);
    if (isEnabled()) {
        // Pressed is tested before hovered, since a button held down with the mouse is usually
        // under it too.
        if (isDown())
            background = pal.color(QPalette::Mid);
        else if (underMouse())
            background = pal.color(QPalette::Midlight);
    }
    painter.fillRect(rect(), background);

    if (m_direction == Qt::NoArrow)
        return;

    // A centred isosceles triangle whose base is twice its height.
    const QRectF area = QRectF(rect());
    // The shorter side sets the size, so the arrow fits in all four directions: 32 x 16 gives a
    // height of 6.4 and a base of 12.8. Sides below 7.5 pixels get the minimum height of 3.
    const qreal h = qMax<qreal>(3.0, qMin(area.height(), area.width()) * 0.4);
    const qreal half = h;   // half the base: the base is twice the height
    const QPointF c = area.center();
    QPolygonF triangle;
    switch (m_direction) {
    case Qt::UpArrow:
        triangle << QPointF(c.x() - half, c.y() + h / 2) << QPointF(c.x() + half, c.y() + h / 2)
                 << QPointF(c.x(), c.y() - h / 2);
        break;
    case Qt::DownArrow:
        triangle << QPointF(c.x() - half, c.y() - h / 2) << QPointF(c.x() + half, c.y() - h / 2)
                 << QPointF(c.x(), c.y() + h / 2);
        break;
    case Qt::LeftArrow:
        triangle << QPointF(c.x() + h / 2, c.y() - half) << QPointF(c.x() + h / 2, c.y() + half)
                 << QPointF(c.x() - h / 2, c.y());
        break;
    case Qt::RightArrow:
        triangle << QPointF(c.x() - h / 2, c.y() - half) << QPointF(c.x() - h / 2, c.y() + half)
                 << QPointF(c.x() + h / 2, c.y());
        break;
    case Qt::NoArrow:
        break;
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrowColor(this));
    painter.drawPolygon(triangle);
}
