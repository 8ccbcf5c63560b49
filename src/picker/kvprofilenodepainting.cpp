// Row painting of catalogue nodes. The nodes' paintItem() forwards here: the
// catalogue holds data only, and painting needs the widget style, so the
// picker provides the painter and registers it for the whole process.
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenodepainter_p.h"

#include "hxresourcemgr.h"
#include "kvprofilerowlayout_p.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofileshapedlines_p.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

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

// Rectangles are laid out left to right and mirrored into the row for
// right-to-left layouts; texts are aligned the same way.
QRect mirrored(const QStyleOptionViewItem &option, const QRect &rect)
{
    return QStyle::visualRect(option.direction, option.rect, rect);
}

int alignment(const QStyleOptionViewItem &option, Qt::Alignment wanted)
{
    return static_cast<int>(QStyle::visualAlignment(option.direction, wanted));
}

using KvProfileRowPalette::logicalSize;

// A node as its row is painted: its texts and state, and its pictures as pixmaps
// made (once per picture) on the GUI thread.
class GroupRow
{
public:
    explicit GroupRow(const KvProfileGroup &group)
        : m_group(group)
    {
    }
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const;

private:
    QPixmap icon() const { return m_group.icon(); }
    QString name() const { return m_group.name(); }
    bool is3DGroup() const { return m_group.is3DGroup(); }
    const KvProfileModel *model() const { return m_group.model(); }

    const KvProfileGroup &m_group;
};

class ProfileRow
{
public:
    explicit ProfileRow(const KvProfileItem &profile)
        : m_profile(profile)
    {
    }
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const;

private:
    QPixmap iconLarge() const { return m_profile.iconLarge(); }
    QString name() const { return m_profile.name(); }
    QString description() const { return m_profile.description(); }
    const KvProfileModel *model() const { return m_profile.model(); }

    const KvProfileItem &m_profile;
};

class RowPainter final : public KvProfileNodePainter
{
public:
    void paintGroup(const KvProfileGroup &group, QPainter *painter, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const override
    {
        GroupRow(group).paintItem(painter, option, index);
    }
    void paintProfile(const KvProfileItem &profile, QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const override
    {
        ProfileRow(profile).paintItem(painter, option, index);
    }
};

const RowPainter s_rowPainter;

// Registered as the library is loaded, before any view can paint, and taken back
// before the painter itself is destroyed.
struct RowPainterRegistration
{
    RowPainterRegistration() { KvProfileNodePainter::setInstance(&s_rowPainter); }
    ~RowPainterRegistration() { KvProfileNodePainter::setInstance(nullptr); }
} s_rowPainterRegistration;

void GroupRow::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    painter->save();

    const KvProfileModel *catalogue = model();
    const QPixmap more = catalogue ? catalogue->moreIcon() : QPixmap();
    const QSize moreSize = logicalSize(more);
    const QColor flagColor = catalogue ? catalogue->flagColor() : QColor(255, 0, 0, 255);
    // Texts and badges in the palette's colours for the row's state, so a
    // selected row reads as well as the others under any palette.
    const QColor behind = KvProfileRowPalette::background(option);
    const QColor ink = KvProfileRowPalette::text(option);
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // Names run in their own script's direction (a Latin name in a right-to-left
    // list still ends in its elision mark on the right); the badge, which only
    // follows the name, runs in the list's direction so its space leads.
    painter->setLayoutDirection(Qt::LayoutDirectionAuto);

    const QFont boldFont = withWeight(painter->font(), QFont::Bold);
    const QFont smallFont = smallerByTwo(boldFont);
    const QFontMetrics boldMetrics(boldFont);
    const QFontMetrics smallMetrics(smallFont);
    const QString badge = QLatin1Char(' ') + QCoreApplication::translate("KvProfileGroup", "New");

    const QRect &row = option.rect;
    // Laid out left to right from the row's start (x = 0 in the view), then mirrored.
    QRect textRect(QPoint(row.left() + logicalSize(icon()).width() + 10, row.top()),
                   QPoint(row.right() - moreSize.width(), row.bottom()));
    QRect badgeRect = textRect;
    const bool is3D = is3DGroup();
    if (is3D)
        textRect.setRight(textRect.right() - smallMetrics.horizontalAdvance(badge));

    painter->setFont(boldFont);
    painter->setPen(ink);
    const auto nameLine = KvProfileShapedLines::line(painter, name(), textRect.width(), option.textElideMode);
    KvProfileShapedLines::draw(painter, mirrored(option, textRect), alignment(option, option.displayAlignment),
                               *nameLine);

    if (is3D) {
        badgeRect.setLeft(badgeRect.left() + boldMetrics.horizontalAdvance(nameLine->text));
        painter->setFont(smallFont);
        painter->setLayoutDirection(option.direction);
        painter->setPen(KvProfileRowPalette::readableOn(flagColor, behind));
        painter->drawText(mirrored(option, badgeRect), alignment(option, Qt::AlignLeft | Qt::AlignVCenter), badge);
    }

    if (!more.isNull()) {
        const QRect moreRect(QPoint(row.right() - moreSize.width(),
                                    (row.top() + row.bottom()) / 2 - moreSize.height() / 2),
                             moreSize);
        KvProfileRowPalette::drawPixmap(painter, mirrored(option, moreRect).topLeft(),
                                        KvProfileRowPalette::visibleOn(more, behind, ink), rightToLeft);
    }

    painter->restore();
}

void ProfileRow::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (!painter)
        return;
    painter->save();

    const KvProfileModel *catalogue = model();
    const bool showCuda =
        catalogue && catalogue->cudaShow() && m_profile.isCUDASupportVideoCodec(m_profile.video_codec_name);
    const bool showAti =
        catalogue && catalogue->atiShow() && m_profile.isATISupportVideoCodec(m_profile.video_codec_name);
    const QPixmap cuda = catalogue ? catalogue->cudaIcon() : QPixmap();
    const QPixmap ati = catalogue ? catalogue->atiIcon() : QPixmap();
    const QSize cudaSize = logicalSize(cuda);
    const QSize atiSize = logicalSize(ati);
    painter->setLayoutDirection(Qt::LayoutDirectionAuto);
    painter->setPen(KvProfileRowPalette::text(option));

    const QRect &row = option.rect;
    const int mid = (row.top() + row.bottom()) / 2;
    const int left = row.left() + logicalSize(iconLarge()).width() + 10;
    const int textAlignment = alignment(option, option.displayAlignment);

    // Both texts come shaped from the lines kept for the list's repaints.
    QFont font = withWeight(painter->font(), QFont::Bold);
    painter->setFont(font);
    const QRect nameRect = KvProfileRowLayout::profileNameRect(m_profile, option);
    KvProfileShapedLines::draw(painter, mirrored(option, nameRect), textAlignment,
                               *KvProfileShapedLines::line(painter, name(), nameRect.width(), option.textElideMode));

    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QRect descriptionRect(QPoint(left, mid), QPoint(row.right(), row.bottom()));
    KvProfileShapedLines::draw(
        painter, mirrored(option, descriptionRect), textAlignment,
        *KvProfileShapedLines::line(painter, description(), descriptionRect.width(), option.textElideMode));

    // The marks sit side by side at the end of the upper half, CUDA before ATI.
    const int upperMid = (row.top() + mid) / 2;
    if (showCuda) {
        const QRect cudaRect(QPoint(row.right() - cudaSize.width() - (showAti ? atiSize.width() : 0) - 2,
                                    upperMid - cudaSize.height() / 2),
                             cudaSize);
        KvProfileRowPalette::drawPixmap(painter, mirrored(option, cudaRect).topLeft(), cuda, false);
    }
    if (showAti) {
        const QRect atiRect(QPoint(row.right() - atiSize.width() - 2, upperMid - atiSize.height() / 2), atiSize);
        KvProfileRowPalette::drawPixmap(painter, mirrored(option, atiRect).topLeft(), ati, false);
    }

    painter->restore();
}

} // namespace

QRect KvProfileRowLayout::profileNameRect(const KvProfileItem &profile, const QStyleOptionViewItem &option)
{
    const KvProfileModel *catalogue = profile.model();
    const bool showCuda = catalogue && catalogue->cudaShow() && profile.isCUDASupportVideoCodec(profile.video_codec_name);
    const bool showAti = catalogue && catalogue->atiShow() && profile.isATISupportVideoCodec(profile.video_codec_name);
    const QSize cudaSize = logicalSize(catalogue ? catalogue->cudaIcon() : QPixmap());
    const QSize atiSize = logicalSize(catalogue ? catalogue->atiIcon() : QPixmap());
    const QRect &row = option.rect;
    const int mid = (row.top() + row.bottom()) / 2;
    const int left = row.left() + logicalSize(profile.iconLarge()).width() + 10;
    int nameRight = row.right();
    if (showCuda && showAti)
        nameRight = row.right() - cudaSize.width() - atiSize.width() - 4;
    else if (showCuda)
        nameRight = row.right() - cudaSize.width() - 4;
    else if (showAti)
        nameRight = row.right() - atiSize.width() - 4;
    return QRect(QPoint(left, row.top()), QPoint(nameRight, mid));
}
