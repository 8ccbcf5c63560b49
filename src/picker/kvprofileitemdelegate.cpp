#include "kvprofileitemdelegate.h"

#include "kvprofilebadges_p.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"
#include "kvprofilerowlayout_p.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofilesearchproxy_p.h"
#include "kvprofileshapedlines_p.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QtMath>
#include <QToolTip>
#include <QWidget>

namespace {

// Space between a row's icon and its texts (the node painters use the same).
constexpr int TextGap = 10;

// The row's index as the catalogue sees it: proxies are looked through once,
// and the flat list model carries the catalogue's internal ids already.
QModelIndex sourceIndex(const QModelIndex &index)
{
    if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model()))
        return proxy->mapToSource(index);
    return index;
}

KvProfileModelItem *nodeOf(const KvProfileModel *model, const QModelIndex &index)
{
    if (!model || !index.isValid())
        return nullptr;
    return model->modelItemByModelIndexID(static_cast<int>(static_cast<quint32>(index.internalId())));
}

// Where the row painting puts the marks of node's row (left to right as in
// a left-to-right row, then mirrored with the row for the other direction).
QList<QPair<KvProfileBadges::Badge, QRect>> badgeRects(const KvProfileModelItem *node, const KvProfileModel *model,
                                                       const QStyleOptionViewItem &option)
{
    QList<QPair<KvProfileBadges::Badge, QRect>> rects;
    const QList<KvProfileBadges::Badge> badges = KvProfileBadges::badgesOf(node);
    if (badges.isEmpty() || !model)
        return rects;
    const QRect &row = option.rect;
    if (node->itemType() == KvProfileModelItem::Type_Group) {
        QFont bold = option.font;
        bold.setWeight(QFont::Bold);
        QFont small = bold;
        if (small.pointSize() > 0)
            small.setPointSize(qMax(1, small.pointSize() - 2));
        else if (small.pixelSize() > 0)
            small.setPixelSize(qMax(1, small.pixelSize() - 2));
        const QString badge = QLatin1Char(' ') + QCoreApplication::translate("KvProfileGroup", "New");
        const int badgeWidth = QFontMetrics(small).horizontalAdvance(badge);
        const int left = row.left() + KvProfileRowPalette::logicalSize(node->icon()).width() + TextGap;
        const int right = row.right() - KvProfileRowPalette::logicalSize(model->moreIcon()).width() - badgeWidth;
        const QString elided =
            QFontMetrics(bold).elidedText(node->name(), option.textElideMode, qMax(0, right - left + 1));
        const int badgeLeft = left + QFontMetrics(bold).horizontalAdvance(elided);
        rects.append({KvProfileBadges::New, QRect(badgeLeft, row.top(), badgeWidth, row.height())});
    } else {
        const QSize cuda = KvProfileRowPalette::logicalSize(model->cudaIcon());
        const QSize ati = KvProfileRowPalette::logicalSize(model->atiIcon());
        const bool showAti = badges.contains(KvProfileBadges::Ati);
        const int mid = (row.top() + row.bottom()) / 2;
        const int upperMid = (row.top() + mid) / 2;
        if (badges.contains(KvProfileBadges::Cuda))
            rects.append({KvProfileBadges::Cuda,
                          QRect(QPoint(row.right() - cuda.width() - (showAti ? ati.width() : 0) - 2,
                                       upperMid - cuda.height() / 2),
                                cuda)});
        if (showAti)
            rects.append({KvProfileBadges::Ati,
                          QRect(QPoint(row.right() - ati.width() - 2, upperMid - ati.height() / 2), ati)});
    }
    for (auto &entry : rects)
        entry.second = QStyle::visualRect(option.direction, row, entry.second);
    return rects;
}

// Whether the list the row belongs to has the keyboard focus. Rows painted
// outside a list (pictures, tests) are drawn as in the focused list.
bool listHasFocus(const QStyleOptionViewItem &option)
{
    const QWidget *list = option.widget;
    if (!list)
        return true;
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == list || list->isAncestorOf(focus));
}

// The keyboard's place: a frame two pixels wide inside the current row of the
// focused list, in the colour that stands out most from the row.
void drawFocusFrame(QPainter *painter, const QStyleOptionViewItem &option)
{
    const QPalette::ColorGroup group = KvProfileRowPalette::colourGroup(option);
    const QColor behind = KvProfileRowPalette::background(option);
    QColor frame = option.palette.color(group, QPalette::Text);
    for (const QColor &candidate : {option.palette.color(group, QPalette::HighlightedText),
                                    option.palette.color(group, QPalette::Highlight)}) {
        if (KvProfileRowPalette::contrast(candidate, behind) > KvProfileRowPalette::contrast(frame, behind))
            frame = candidate;
    }
    frame = KvProfileRowPalette::readableOn(frame, behind);
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    if (r.width() < 4 || r.height() < 4)
        return;
    painter->save();
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 2), frame);
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), frame);
    painter->fillRect(QRect(r.left(), r.top(), 2, r.height()), frame);
    painter->fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), frame);
    painter->restore();
}

// The matched parts of name (start, length pairs) as parts of its elided form,
// which keeps the name's start and end around one elision mark.
QList<QPair<int, int>> partsInElided(const QString &name, const QString &elided, const QList<int> &parts)
{
    QList<QPair<int, int>> mapped;
    const int mark = elided == name ? -1 : int(elided.indexOf(QChar(0x2026)));
    const int head = mark < 0 ? int(name.size()) : mark;
    const int tail = mark < 0 ? 0 : int(elided.size()) - mark - 1;
    const int tailStart = int(name.size()) - tail;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const int start = parts.at(i), end = parts.at(i) + parts.at(i + 1);
        if (start < head)
            mapped.append({start, qMin(end, head) - start});
        if (mark >= 0 && end > tailStart) {
            const int from = qMax(start, tailStart);
            mapped.append({from - tailStart + mark + 1, end - from});
        }
    }
    return mapped;
}

// Draws the parts of a profile's name that a search matched over the row as
// the node painted it: a band in the palette's highlight behind them and the
// text again in the highlighted text colour (on a selected row the two swap),
// so the parts stand out in any palette and either direction.
void paintMatchedParts(QPainter *painter, const QStyleOptionViewItem &option, const KvProfileItem &profile,
                       const QList<int> &parts)
{
    if (parts.isEmpty())
        return;
    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    const QRect nameRect = KvProfileRowLayout::profileNameRect(profile, option);
    const QString name = profile.name();
    // The name as the row drew it: the same line, kept shaped, in the same font and direction.
    painter->save();
    painter->setFont(bold);
    painter->setLayoutDirection(Qt::LayoutDirectionAuto);
    const auto line = KvProfileShapedLines::line(painter, name, nameRect.width(), option.textElideMode);
    const QList<QPair<int, int>> shown = partsInElided(name, line->text, parts);
    const QRect drawn = QStyle::visualRect(option.direction, option.rect, nameRect);
    const int textAlignment = static_cast<int>(QStyle::visualAlignment(option.direction, option.displayAlignment));
    const QPointF origin = KvProfileShapedLines::origin(painter, drawn, textAlignment, *line);
    const int bandTop = drawn.top() + (drawn.height() - metrics.height()) / 2;

    QRegion band;
    for (const auto &part : shown) {
        for (const QGlyphRun &run : line->layout.glyphRuns(part.first, part.second)) {
            const QRectF box = run.boundingRect();
            band += QRect(qFloor(origin.x() + box.left()), bandTop, qCeil(box.width()) + 1, metrics.height()) & drawn;
        }
    }
    if (band.isEmpty()) {
        painter->restore();
        return;
    }

    const QPalette::ColorGroup group = KvProfileRowPalette::colourGroup(option);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor fill = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Highlight);
    const QColor ink = KvProfileRowPalette::readableOn(
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::HighlightedText), fill,
        KvProfileRowPalette::TextContrast);
    painter->setClipRegion(band, Qt::IntersectClip);
    for (const QRect &rect : band)
        painter->fillRect(rect, fill);
    painter->setPen(ink);
    KvProfileShapedLines::draw(painter, drawn, textAlignment, *line);
    painter->restore();
}

} // namespace

KvProfileItemDelegate::KvProfileItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

KvProfileItemDelegate::~KvProfileItemDelegate() = default;

void KvProfileItemDelegate::setModel(KvProfileModel *model)
{
    m_model = model;
}

KvProfileModel *KvProfileItemDelegate::model() const
{
    return m_model;
}

void KvProfileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex source = sourceIndex(index);
    const KvProfileModelItem *node = nodeOf(m_model, source);
    if (!node)
        return;

    QStyleOptionViewItem rowOption(option);
    // A selected row's text needs 4.5:1 against the highlight; where the
    // palette's pair falls short (Fusion's white on mid blue is 3.7:1) the
    // highlight is deepened, so the text keeps the palette's own colour.
    const QPalette::ColorGroup group = KvProfileRowPalette::colourGroup(option);
    const QColor highlight = option.palette.color(group, QPalette::Highlight);
    const QColor deepened = KvProfileRowPalette::readableOn(
        highlight, option.palette.color(group, QPalette::HighlightedText), KvProfileRowPalette::TextContrast);
    if (deepened != highlight)
        rowOption.palette.setColor(group, QPalette::Highlight, deepened);
    // The list without the keyboard focus shows its selection as a pale band
    // with the ordinary text colour; only the focused list shows the
    // highlight, so which list the keys act on is plain to see.
    const bool focusedList = listHasFocus(option);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected && !focusedList) {
        rowOption.state &= ~QStyle::State_Selected;
        painter->fillRect(option.rect, KvProfileRowPalette::inactiveSelection(option.palette, group));
    }

    QStyleOptionViewItem styleOption(rowOption);
    initStyleOption(&styleOption, index);
    styleOption.state = rowOption.state;
    // The style's own focus mark is faint against most highlights; the frame below replaces it.
    styleOption.state &= ~QStyle::State_HasFocus;
    // The node draws its texts in the highlighted text colour over the whole
    // row, so the whole row is highlighted, whatever the style's default.
    styleOption.showDecorationSelected = true;
    if (styleOption.type == QStyleOption::SO_ViewItem) {
        // The style draws background, highlight and the node's icon; the node draws the texts.
        const QPixmap pixmap = node->showIcon();
        styleOption.text.clear();
        styleOption.icon = QIcon(pixmap);
        styleOption.decorationSize = KvProfileRowPalette::logicalSize(pixmap);
        // The row's own decoration may be a null pixmap (a profile without small
        // icon), which leaves the feature off; the node's icon decides.
        if (!pixmap.isNull())
            styleOption.features |= QStyleOptionViewItem::HasDecoration;
    }
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &styleOption, painter, nullptr);

    node->paintItem(painter, rowOption, source);
    if (node->itemType() == KvProfileModelItem::Type_Item) {
        const QVariant parts = index.data(KvProfileSearchProxy::MatchedRangesRole);
        if (parts.isValid())
            paintMatchedParts(painter, rowOption, *static_cast<const KvProfileItem *>(node), parts.value<QList<int>>());
    }

    if (focusedList && option.widget && (option.state & QStyle::State_HasFocus))
        drawFocusFrame(painter, rowOption);
}

QSize KvProfileItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.isValid()) {
        const QModelIndex source = sourceIndex(index);
        if (const KvProfileModelItem *node = nodeOf(m_model, source)) {
            // The node elides its texts to whatever width the row gets, so
            // nothing is measured here: lists of many rows are laid out
            // without shaping every row's text. The width is the one part
            // the row always needs, its icon and the gap before the texts.
            return QSize(KvProfileRowPalette::logicalSize(node->showIcon()).width() + TextGap, node->preferredHeight(option, source));
        }
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

bool KvProfileItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (event && view && event->type() == QEvent::ToolTip) {
        const KvProfileModelItem *node = nodeOf(m_model, sourceIndex(index));
        const auto rects = badgeRects(node, m_model, option);
        for (const auto &entry : rects) {
            // A little slack around pictures a few pixels wide.
            if (entry.second.adjusted(-2, -2, 2, 2).contains(event->pos())) {
                QToolTip::showText(event->globalPos(), KvProfileBadges::meaning(entry.first), view->viewport(),
                                   entry.second);
                return true;
            }
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
