// Row painting of catalogue nodes. The drawing operations belong to the
// catalogue classes, but they only matter to the picker, so they live here.
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include "hxresourcemgr.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// Fixed pixel sizes follow the host's zoom factor, truncated toward zero.
int zoomed(int pixels)
{
    return static_cast<int>(HxResourceMgr::getZoomDPI() * pixels);
}

QFont withWeight(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

// The badge font: two points below the bold font (pixel-sized fonts shrink by
// two pixels instead, never below one).
QFont smallerByTwo(QFont font)
{
    if (font.pointSize() > 0)
        font.setPointSize(qMax(1, font.pointSize() - 2));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, font.pixelSize() - 2));
    return font;
}

} // namespace

int KvProfileGroup::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int KvProfileGroup::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QPixmap pixmap = icon();
    if (pixmap.isNull())
        return zoomed(20);
    return zoomed(4) + pixmap.height();
}

void KvProfileGroup::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    painter->save();

    const KvProfileModel *catalogue = model();
    const QPixmap more = catalogue ? catalogue->moreIcon() : QPixmap();
    const QColor flagColor = catalogue ? catalogue->flagColor() : QColor(255, 0, 0, 255);

    const QFont boldFont = withWeight(painter->font(), QFont::Bold);
    const QFont smallFont = smallerByTwo(boldFont);
    const QFontMetrics boldMetrics(boldFont);
    const QFontMetrics smallMetrics(smallFont);
    const QString badge = QLatin1Char(' ') + QCoreApplication::translate("KvProfileGroup", "New");

    const QRect &row = option.rect;
    // Rows start at x = 0 in the view, so the icon width plus the gap is an x coordinate.
    QRect textRect(QPoint(icon().width() + 10, row.top()), QPoint(row.right() - more.width(), row.bottom()));
    QRect badgeRect = textRect;
    const bool is3D = is3DGroup();
    if (is3D)
        textRect.setRight(textRect.right() - smallMetrics.horizontalAdvance(badge));

    const QString elidedName = boldMetrics.elidedText(name(), option.textElideMode, textRect.width());
    painter->setFont(boldFont);
    painter->drawText(textRect, static_cast<int>(option.displayAlignment), elidedName);

    if (is3D) {
        badgeRect.setLeft(badgeRect.left() + boldMetrics.horizontalAdvance(elidedName));
        painter->setFont(smallFont);
        painter->setPen(flagColor);
        painter->drawText(badgeRect, Qt::AlignLeft | Qt::AlignVCenter, badge);
    }

    if (!more.isNull())
        painter->drawPixmap(row.right() - more.width(), (row.top() + row.bottom()) / 2 - more.height() / 2, more);

    painter->restore();
}

int KvProfileItem::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 0;
}

int KvProfileItem::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QPixmap pixmap = iconLarge();
    if (pixmap.isNull())
        return zoomed(40);
    return zoomed(8) + pixmap.height();
}

void KvProfileItem::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    painter->save();

    const KvProfileModel *catalogue = model();
    const bool showCuda = catalogue && catalogue->cudaShow() && isCUDASupportVideoCodec(video_codec_name);
    const bool showAti = catalogue && catalogue->atiShow() && isATISupportVideoCodec(video_codec_name);
    const QPixmap cuda = catalogue ? catalogue->cudaIcon() : QPixmap();
    const QPixmap ati = catalogue ? catalogue->atiIcon() : QPixmap();

    const QRect &row = option.rect;
    const int mid = (row.top() + row.bottom()) / 2;
    const int left = iconLarge().width() + 10;

    int nameRight = row.right();
    if (showCuda && showAti)
        nameRight = row.right() - cuda.width() - ati.width() - 4;
    else if (showCuda)
        nameRight = row.right() - cuda.width() - 4;
    else if (showAti)
        nameRight = row.right() - ati.width() - 4;

    QFont font = withWeight(painter->font(), QFont::Bold);
    painter->setFont(font);
    const QRect nameRect(QPoint(left, row.top()), QPoint(nameRight, mid));
    const QString elidedName = QFontMetrics(font).elidedText(name(), option.textElideMode, nameRect.width());
    painter->drawText(nameRect, static_cast<int>(option.displayAlignment), elidedName);

    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QRect descriptionRect(QPoint(left, mid), QPoint(row.right(), row.bottom()));
    const QString elidedDescription =
        QFontMetrics(font).elidedText(description(), option.textElideMode, descriptionRect.width());
    painter->drawText(descriptionRect, static_cast<int>(option.displayAlignment), elidedDescription);

    // The marks sit side by side at the right end of the upper half, CUDA left of ATI.
    const int upperMid = (row.top() + mid) / 2;
    if (showCuda)
        painter->drawPixmap(row.right() - cuda.width() - (showAti ? ati.width() : 0) - 2,
                            upperMid - cuda.height() / 2, cuda);
    if (showAti)
        painter->drawPixmap(row.right() - ati.width() - 2, upperMid - ati.height() / 2, ati);

    painter->restore();
}
