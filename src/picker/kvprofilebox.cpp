#include "kvprofilebox.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileview.h"

#include <QApplication>
#include <QIcon>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

quint32 internalIdOf(const QModelIndex &index)
{
    return static_cast<quint32>(index.internalId());
}

} // namespace

KvProfileBox::KvProfileBox(QWidget *parent)
    : QComboBox(parent)
{
}

KvProfileBox::~KvProfileBox() = default;

bool KvProfileBox::setProfileModel(KvProfileModel *model, const QModelIndex &index)
{
    if (m_model && m_model != model)
        disconnect(m_model, nullptr, this, nullptr);
    const bool changed = m_model != model;
    m_model = model;
    setModel(model);
    if (changed && m_model) {
        // A reset (every recent pick causes one) puts the combo box back on row 0;
        // its row stays the current profile's group.
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncGroupRow(); });
    }
    setCurrentItemIndex(index);
    return true;
}

void KvProfileBox::syncGroupRow()
{
    const QModelIndex group = m_currentItemIndex.parent();
    if (group.isValid() && currentIndex() != group.row())
        QComboBox::setCurrentIndex(group.row());
}

void KvProfileBox::setCurrentItemIndex(const QModelIndex &index)
{
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    if (index.parent().isValid())
        QComboBox::setCurrentIndex(index.parent().row());
    if (m_view)
        m_view->setCurrentItemIndex(index);
    emit currentItemIndexChanged(index);
    update();
}

void KvProfileBox::setShowMode(int mode)
{
    if (mode == m_showMode)
        return;
    m_showMode = static_cast<ShowMode>(mode);
    update();
}

void KvProfileBox::showPopup()
{
    if (!m_view) {
        m_view = new KvProfileView(this);
        setView(m_view);
        setMaxVisibleItems(13);
        connect(m_view, &KvProfileView::currentItemIndexChanged, this, &KvProfileBox::on_view_currentItemIndexChanged);
    }
    m_view->prepareForPopup(m_currentItemIndex);
    QComboBox::showPopup();
}

void KvProfileBox::on_view_currentItemIndexChanged(const QModelIndex &idxItem)
{
    if (!m_model)
        return;
    hidePopup();

    const quint32 id = internalIdOf(idxItem);
    const int groupID = static_cast<int>(id >> 16);
    const int profileID = static_cast<int>(id & 0xFFFF);

    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    if (recent && recent->groupID() == groupID) {
        // A recent pick is shown under the group it was first chosen from.
        KvProfileGroup *group = m_model->groupByID(recent->recentGroupID(profileID));
        KvProfileItem *profile = m_model->profileByID(profileID);
        if (group && profile) {
            const QModelIndex target = m_model->index(group->itemIndex(profile), 0, m_model->groupModelIndex(group));
            if (target.isValid())
                setCurrentItemIndex(target);
        }
    } else if (m_model->profileByID(profileID)) {
        setCurrentItemIndex(idxItem);
    }

    // Without a current profile there is nothing to record; an invalid index
    // would enter a bogus (0, 0) pair and push a real entry out of the list.
    if (m_currentItemIndex.isValid())
        m_model->addRecentUsedProfile(m_currentItemIndex);
}

void KvProfileBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (!m_model)
        return;
    const KvProfileModelItem *node =
        m_model->modelItemByModelIndexID(static_cast<int>(internalIdOf(m_currentItemIndex)));
    if (!m_currentItemIndex.isValid())
        node = nullptr;
    if (!node || node->itemType() != KvProfileModelItem::Type_Item) {
        option->currentIcon = QIcon();
        option->currentText.clear();
        return;
    }
    switch (m_showMode) {
    case Show_IconAndName:
        option->currentIcon = QIcon(node->icon());
        option->currentText = node->name();
        break;
    case Show_LargeIcon: {
        const QPixmap large = node->iconLarge();
        option->currentIcon = QIcon(large);
        option->currentText.clear();
        option->iconSize = large.size();
        break;
    }
    }
}

void KvProfileBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    switch (m_showMode) {
    case Show_IconAndName:
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        break;
    case Show_LargeIcon: {
        const QStyle *widgetStyle = style() ? style() : QApplication::style();
        const QRect arrow = widgetStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        QRect field = option.rect;
        field.setRight(field.right() - arrow.width());
        option.currentIcon.paint(&painter, field, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        break;
    }
    }
}
