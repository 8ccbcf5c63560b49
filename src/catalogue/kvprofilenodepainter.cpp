// The nodes' row members: heights are the nodes' own data, painting is the
// picker's (KvProfileNodePainter), so these objects link without it.
#include "kvprofilenodepainter_p.h"

#include "hxresourcemgr.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"

#include <QAtomicPointer>
#include <QImage>

namespace {

QAtomicPointer<const KvProfileNodePainter> s_painter;

// Fixed pixel sizes follow the host's zoom factor, truncated toward zero.
int zoomed(int pixels)
{
    return static_cast<int>(HxResourceMgr::getZoomDPI() * pixels);
}

// The height a picture is drawn at: pictures carry their screen's device pixel ratio.
int logicalHeight(const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1.0 || ratio <= 0)
        return image.height();
    return qRound(image.height() / ratio);
}

} // namespace

KvProfileNodePainter::~KvProfileNodePainter() = default;

const KvProfileNodePainter *KvProfileNodePainter::instance()
{
    return s_painter.loadAcquire();
}

void KvProfileNodePainter::setInstance(const KvProfileNodePainter *painter)
{
    s_painter.storeRelease(painter);
}

int KvProfileGroup::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int KvProfileGroup::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QImage picture = iconImage();
    if (picture.isNull())
        return zoomed(20);
    return zoomed(4) + logicalHeight(picture);
}

void KvProfileGroup::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const KvProfileNodePainter *rows = KvProfileNodePainter::instance())
        rows->paintGroup(*this, painter, option, index);
}

int KvProfileItem::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int KvProfileItem::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QImage picture = iconLargeImage();
    if (picture.isNull())
        return zoomed(40);
    return zoomed(8) + logicalHeight(picture);
}

void KvProfileItem::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const KvProfileNodePainter *rows = KvProfileNodePainter::instance())
        rows->paintProfile(*this, painter, option, index);
}
