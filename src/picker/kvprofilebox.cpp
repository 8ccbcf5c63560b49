#include "kvprofilebox.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofileview.h"

#include <QApplication>
#include <QIcon>
#include <QStyleOptionComboBox>
#include <QStylePainter>

KvProfileBox::KvProfileBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &KvProfileBox::onComboActivated);
}

KvProfileBox::~KvProfileBox() = default;

KvProfileModel *KvProfileBox::profileModel() const
{
    return m_model;
}

KvProfileView *KvProfileBox::profileView() const
{
    return m_view;
}

bool KvProfileBox::setProfileModel(KvProfileModel *model, const QModelIndex &index)
{
    if (m_model && m_model != model)
        disconnect(m_model, nullptr, this, nullptr);
    const bool changed = m_model != model;
    m_model = model;
    setModel(model);
    if (changed && m_model) {
        connectCatalogueReset();
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &KvProfileBox::onCatalogueRowsAboutToBeRemoved);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &KvProfileBox::onCatalogueRowsRemoved);
    }
    setCurrentItemIndex(index);
    // Setting the combo box's model moved its root and row; put them back.
    syncComboRow();
    return true;
}

void KvProfileBox::connectCatalogueReset()
{
    // After a reset the box finds its profile again and hands it to the popup,
    // whose lists must have taken the reset first: the box's handlers go last.
    disconnect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileBox::onCatalogueAboutToBeReset);
    disconnect(m_model, &QAbstractItemModel::modelReset, this, &KvProfileBox::onCatalogueReset);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileBox::onCatalogueAboutToBeReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &KvProfileBox::onCatalogueReset);
}

template<typename Work>
auto KvProfileBox::overGroupRows(Work work) const
{
    // The combo box measures and lays out its popup over every row under its
    // root; the profile rows are only there for currentText() and the
    // accessible value, and the current row stays what it is.
    auto *self = const_cast<KvProfileBox *>(this);
    const QPersistentModelIndex root = rootModelIndex();
    const bool swap = root.isValid();
    if (swap)
        self->setRootModelIndex(QModelIndex());
    auto result = work();
    if (swap)
        self->setRootModelIndex(root);
    return result;
}

QSize KvProfileBox::sizeHint() const
{
    return tallEnoughForIcon(overGroupRows([this] { return QComboBox::sizeHint(); }));
}

QSize KvProfileBox::minimumSizeHint() const
{
    return tallEnoughForIcon(overGroupRows([this] { return QComboBox::minimumSizeHint(); }));
}

QSize KvProfileBox::tallEnoughForIcon(QSize hint) const
{
    // The combo box counts its icon size only for rows with a decoration of
    // their own, which the catalogue's rows lack; the current profile's icon
    // is shown all the same, at the zoom's size.
    if (m_showMode != Show_IconAndName)
        return hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (option.currentIcon.isNull())
        return hint;
    const QSize contents(hint.width(), qMax(fontMetrics().height(), option.iconSize.height()));
    const QSize needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    hint.setHeight(qMax(hint.height(), needed.height()));
    return hint;
}

void KvProfileBox::syncComboRow()
{
    if (!m_model)
        return;
    const QModelIndex current = m_currentItemIndex;
    const QModelIndex group = current.parent();
    if (!group.isValid()) {
        // No profile: the groups are the rows, none of them current.
        if (rootModelIndex().isValid())
            setRootModelIndex(QModelIndex());
        QComboBox::setCurrentIndex(-1);
        return;
    }
    if (rootModelIndex() != group)
        setRootModelIndex(group);
    QComboBox::setCurrentIndex(current.row());
}

void KvProfileBox::setCurrentItemIndex(const QModelIndex &index)
{
    if (m_currentItemIndex == index)
        return;
    m_currentItemIndex = index;
    syncComboRow();
    // The box is as high as the profile's icon needs at the zoom it was loaded for.
    if (const KvProfileItem *profile = m_model ? m_model->profileByModelIndex(index) : nullptr) {
        const QPixmap small = profile->KvProfileModelItem::icon();
        if (!small.isNull() && KvProfileRowPalette::logicalSize(small) != iconSize())
            setIconSize(KvProfileRowPalette::logicalSize(small));
    }
    if (m_view)
        m_view->setCurrentItemIndex(index);
    emit currentItemIndexChanged(index);
    update();
}

void KvProfileBox::onCatalogueAboutToBeReset()
{
    const KvProfileGroup *group = m_model ? m_model->groupByModelIndex(m_currentItemIndex.parent()) : nullptr;
    const KvProfileItem *profile = m_model ? m_model->profileByModelIndex(m_currentItemIndex) : nullptr;
    m_resetGroupID = group && profile ? group->groupID() : -1;
    m_resetProfileID = group && profile ? profile->profileID() : -1;
}

void KvProfileBox::onCatalogueReset()
{
    if (!m_model || m_resetGroupID < 0) {
        syncComboRow();
        return;
    }
    // A reload may have given the current profile another place: it is found
    // again by its ids, failing that under "All Profiles", as a recent pick is.
    QModelIndex found = m_model->indexByGroupIDAndProfileID(m_resetGroupID, m_resetProfileID);
    if (!found.isValid()) {
        if (const KvProfileGroup *all = m_model->groupAll())
            found = m_model->indexByGroupIDAndProfileID(all->groupID(), m_resetProfileID);
    }
    const bool moved = found.isValid() && m_model->groupByModelIndex(found.parent())
                       && m_model->groupByModelIndex(found.parent())->groupID() != m_resetGroupID;
    m_resetGroupID = -1;
    m_resetProfileID = -1;
    if (!found.isValid()) {
        m_currentItemIndex = QPersistentModelIndex();
        syncComboRow();
        if (m_view)
            m_view->setCurrentItemIndex(QModelIndex());
        emit currentItemIndexChanged(QModelIndex());
        update();
        return;
    }
    m_currentItemIndex = found;
    syncComboRow();
    if (m_view)
        m_view->setCurrentItemIndex(found);
    if (moved) {
        // Another index for the same profile: the host hears of it, as of any change.
        emit currentItemIndexChanged(found);
        update();
    }
}

void KvProfileBox::onCatalogueRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    const QModelIndex current = m_currentItemIndex;
    if (!current.isValid())
        return;
    const QModelIndex group = current.parent();
    m_currentLeaving = (parent == group && current.row() >= first && current.row() <= last)
                       || (!parent.isValid() && group.row() >= first && group.row() <= last);
}

void KvProfileBox::onCatalogueRowsRemoved()
{
    if (!m_currentLeaving)
        return;
    // The current profile left the catalogue (a deleted user profile): the box shows none and says so.
    m_currentLeaving = false;
    m_currentItemIndex = QPersistentModelIndex();
    syncComboRow();
    if (m_view)
        m_view->setCurrentItemIndex(QModelIndex());
    emit currentItemIndexChanged(QModelIndex());
    update();
}

void KvProfileBox::onComboActivated(int row)
{
    if (!m_model)
        return;
    // The closed box stepped through its rows (keys, wheel): the profiles of the current group.
    const QModelIndex chosen = m_model->index(row, modelColumn(), rootModelIndex());
    if (chosen.isValid() && m_model->profileByModelIndex(chosen))
        setCurrentItemIndex(chosen);
    else
        syncComboRow();
}

void KvProfileBox::setShowMode(int mode)
{
    if (mode == m_showMode)
        return;
    m_showMode = static_cast<ShowMode>(mode);
    update();
}

void KvProfileBox::setSearchMode(KvProfileTypes::SearchMode mode)
{
    m_searchMode = mode;
    applySearchSettings();
}

void KvProfileBox::setSearchFields(KvProfileTypes::SearchFields fields)
{
    m_searchFields = fields;
    applySearchSettings();
}

void KvProfileBox::setSearchRecentFirst(bool recentFirst)
{
    m_searchRecentFirst = recentFirst;
    applySearchSettings();
}

void KvProfileBox::applySearchSettings()
{
    if (!m_view)
        return;
    m_view->setSearchMode(m_searchMode);
    m_view->setSearchFields(m_searchFields);
    m_view->setSearchRecentFirst(m_searchRecentFirst);
}

void KvProfileBox::showPopup()
{
    if (!m_model)
        return;
    if (!m_view) {
        m_view = new KvProfileView(this);
        setView(m_view);
        setMaxVisibleItems(13);
        connect(m_view, &KvProfileView::currentItemIndexChanged, this, &KvProfileBox::on_view_currentItemIndexChanged);
        connectCatalogueReset();
        applySearchSettings();
    }
    m_view->prepareForPopup(m_currentItemIndex);
    overGroupRows([this] {
        QComboBox::showPopup();
        return true;
    });
}

void KvProfileBox::on_view_currentItemIndexChanged(const QModelIndex &idxItem)
{
    if (!m_model)
        return;
    hidePopup();

    KvProfileItem *profile = idxItem.model() == m_model ? m_model->profileByModelIndex(idxItem) : nullptr;
    const KvProfileGroup *shownUnder = profile ? m_model->groupByModelIndex(idxItem.parent()) : nullptr;
    if (!shownUnder)
        return;

    QModelIndex target = idxItem;
    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    if (shownUnder == recent) {
        // A recent pick is shown under the group it was chosen through; when
        // that group does not list it here (a recent file shared between
        // profile sets), under "All Profiles".
        const int profileID = profile->profileID();
        target = m_model->indexByGroupIDAndProfileID(recent->recentGroupID(profileID), profileID);
        if (!target.isValid()) {
            if (const KvProfileGroup *all = m_model->groupAll())
                target = m_model->indexByGroupIDAndProfileID(all->groupID(), profileID);
        }
    }
    if (!target.isValid())
        return;
    // The host's slot may delete the catalogue or hand the box another one;
    // only a pick that is still the current profile of this model is recorded.
    const QPointer<KvProfileModel> model = m_model;
    const QPersistentModelIndex picked = target;
    setCurrentItemIndex(target);
    if (!model || model != m_model || !picked.isValid() || m_currentItemIndex != picked)
        return;
    // The profile picked is recorded, never the one shown before.
    model->addRecentUsedProfile(picked);
}

void KvProfileBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (!m_model)
        return;
    const KvProfileModelItem *node = m_model->profileByModelIndex(m_currentItemIndex);
    if (!node || node->itemType() != KvProfileModelItem::Type_Item) {
        option->currentIcon = QIcon();
        option->currentText.clear();
        return;
    }
    switch (m_showMode) {
    case Show_IconAndName: {
        const QPixmap small = node->icon();
        option->currentIcon = QIcon(small);
        option->currentText = node->name();
        // The icon at the size it was loaded for (the zoom's), not the combo box's default 16 pixels.
        if (!small.isNull())
            option->iconSize = KvProfileRowPalette::logicalSize(small);
        break;
    }
    case Show_LargeIcon: {
        const QPixmap large = node->iconLarge();
        option->currentIcon = QIcon(large);
        option->currentText.clear();
        option->iconSize = KvProfileRowPalette::logicalSize(large);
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
        // The arrow's side follows the layout direction; the field is the rest of the box.
        QRect field = option.rect;
        field.setRight(field.right() - arrow.width());
        field = QStyle::visualRect(option.direction, option.rect, field);
        option.currentIcon.paint(&painter, field, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        break;
    }
    }
}
