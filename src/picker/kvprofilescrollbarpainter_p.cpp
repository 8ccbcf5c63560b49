#include "kvprofilescrollbarpainter_p.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtMath>

namespace {

// Below the row count at which the raster engine splits a fill across threads,
// in the image's own (device) pixel rows.
constexpr int BandRows = 64;

// QScrollBar fills in its style option in a protected function; naming it
// through a derived class gives a member pointer that any bar can be called with.
class StyleOptionOf : public QScrollBar
{
public:
    static void fill(const QScrollBar *bar, QStyleOptionSlider *option)
    {
        (bar->*(&StyleOptionOf::initStyleOption))(option);
    }
};

} // namespace

KvProfileScrollBarPainter::KvProfileScrollBarPainter(QObject *parent)
    : QObject(parent)
{
}

KvProfileScrollBarPainter::~KvProfileScrollBarPainter() = default;

void KvProfileScrollBarPainter::watch(QScrollBar *bar)
{
    if (bar)
        bar->installEventFilter(this);
}

bool KvProfileScrollBarPainter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    auto *bar = qobject_cast<QScrollBar *>(watched);
    // A hovered or pressed bar shows which part is under the pointer, which
    // only the bar itself knows: it paints itself then.
    if (!bar || bar->underMouse() || bar->isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return QObject::eventFilter(watched, event);

    QStyleOptionSlider option;
    StyleOptionOf::fill(bar, &option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    // Each band is drawn into an image of its own: the style sets clip rects
    // of its own, so a clip on the bar's painter would not hold the fills to a band.
    const QRect area = static_cast<QPaintEvent *>(event)->rect() & bar->rect();
    const qreal ratio = bar->devicePixelRatioF();
    // At 200% a band of the bar is twice as many pixel rows: fewer of the bar's own.
    const int bandRows = qMax(1, qFloor(BandRows / ratio));
    QPainter painter(bar);
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const QRect band(area.left(), top, area.width(), qMin(bandRows, area.bottom() - top + 1));
        QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter bandPainter(&image);
            bandPainter.translate(-band.topLeft());
            bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, bar);
        }
        painter.drawImage(band.topLeft(), image);
    }
    return true;
}
