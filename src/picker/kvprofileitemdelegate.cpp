#include "kvprofileitemdelegate.h"

#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"
#include "kvprofilerowpalette_p.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QStyle>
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
