#include "kvprofileitemdelegate.h"

#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QStyle>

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

    QStyleOptionViewItem styleOption(option);
    initStyleOption(&styleOption, index);
    if (styleOption.type == QStyleOption::SO_ViewItem) {
        // The style draws background, highlight, focus and the node's icon; the node draws the texts.
        const QPixmap pixmap = node->showIcon();
        styleOption.text.clear();
        styleOption.icon = QIcon(pixmap);
        styleOption.decorationSize = pixmap.size();
        // The row's own decoration may be a null pixmap (a profile without small
        // icon), which leaves the feature off; the node's icon decides.
        if (!pixmap.isNull())
            styleOption.features |= QStyleOptionViewItem::HasDecoration;
    }
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &styleOption, painter, nullptr);

    node->paintItem(painter, option, source);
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
            return QSize(node->showIcon().width() + TextGap, node->preferredHeight(option, source));
        }
    }
    return QStyledItemDelegate::sizeHint(option, index);
}
