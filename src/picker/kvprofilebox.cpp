#include "kvprofilebox.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenamewidths_p.h"
#include "kvprofilerowheights_p.h"
#include "kvprofilerecentgroup.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofileview.h"

#include "hxresourcemgr.h"

#include <QApplication>
#include <QIcon>
#include <QStyleOptionComboBox>
#include <QStylePainter>

class KvProfileBox::Private
{
public:
    QPointer<KvProfileModel> m_model;
    QPointer<KvProfileView> m_view;
    QPersistentModelIndex m_currentItemIndex;
    // The current profile's ids while the catalogue resets (persistent indexes do not survive it).
    int m_resetGroupID = -1;
    int m_resetProfileID = -1;
    // The current profile is among rows being removed.
    bool m_currentLeaving = false;
    KvProfileBox::ShowMode m_showMode = KvProfileBox::Show_IconAndName;
    KvProfileTypes::SearchMode m_searchMode = KvProfileTypes::SearchMode::Pattern;
    KvProfileTypes::SearchFields m_searchFields;
    bool m_searchRecentFirst = false;
};

KvProfileBox::KvProfileBox(QWidget *parent)
    : QComboBox(parent)
    , d(new Private)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &KvProfileBox::onComboActivated);
}

KvProfileBox::~KvProfileBox() = default;

QModelIndex KvProfileBox::currentItemIndex() const
{
    return d->m_currentItemIndex;
}

KvProfileBox::ShowMode KvProfileBox::showMode() const
{
    return d->m_showMode;
}

KvProfileTypes::SearchMode KvProfileBox::searchMode() const
{
    return d->m_searchMode;
}

KvProfileTypes::SearchFields KvProfileBox::searchFields() const
{
    return d->m_searchFields;
}

bool KvProfileBox::searchRecentFirst() const
{
    return d->m_searchRecentFirst;
}

KvProfileModel *KvProfileBox::profileModel() const
{
    return d->m_model;
}

KvProfileView *KvProfileBox::profileView() const
{
    return d->m_view;
}

namespace {
void prepareRowHeights(KvProfileModel *model, const QModelIndex &current);
} // namespace

bool KvProfileBox::setProfileModel(KvProfileModel *model, const QModelIndex &index)
{
    if (d->m_model && d->m_model != model)
        disconnect(d->m_model, nullptr, this, nullptr);
    const bool changed = d->m_model != model;
    d->m_model = model;
    setModel(model);
    if (changed && d->m_model) {
        connectCatalogueReset();
        connect(d->m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &KvProfileBox::onCatalogueRowsAboutToBeRemoved);
        connect(d->m_model, &QAbstractItemModel::rowsRemoved, this, &KvProfileBox::onCatalogueRowsRemoved);
        // The popup sizes itself to the longest name: the names are measured
        // ahead, so the first popup after a load need not wait for them.
        const double zoom = HxResourceMgr::getZoomDPI();
        KvProfileNameWidths::of(d->m_model)->prepare(
            KvProfileNameWidths::rowFont(KvProfileNameWidths::popupListFont(font(), zoom)), zoom);
    }
    setCurrentItemIndex(index);
    // Setting the combo box's model moved its root and row; put them back.
    syncComboRow();
    if (changed && d->m_model)
        prepareRowHeights(d->m_model, d->m_currentItemIndex);
    return true;
}

namespace {

void prepareRowHeights(KvProfileModel *model, const QModelIndex &current)
{
    // The first popup shows the groups and the current profile's group, and a
    // search shows "All Profiles": whether their rows have one height is found
    // out ahead, rather than by asking every row as the popup opens.
    KvProfileRowHeights *heights = KvProfileRowHeights::of(model);
    heights->prepare(-1);
    if (const KvProfileGroup *shown = model->groupByModelIndex(current.parent()))
        heights->prepare(shown->groupID());
    if (const KvProfileGroup *all = model->groupAll())
        heights->prepare(all->groupID());
}

} // namespace

void KvProfileBox::connectCatalogueReset()
{
    // After a reset the box finds its profile again and hands it to the popup,
    // whose lists must have taken the reset first: the box's handlers go last.
    disconnect(d->m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileBox::onCatalogueAboutToBeReset);
    disconnect(d->m_model, &QAbstractItemModel::modelReset, this, &KvProfileBox::onCatalogueReset);
    connect(d->m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileBox::onCatalogueAboutToBeReset);
    connect(d->m_model, &QAbstractItemModel::modelReset, this, &KvProfileBox::onCatalogueReset);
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
    if (d->m_showMode != Show_IconAndName)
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
    if (!d->m_model)
        return;
    const QModelIndex current = d->m_currentItemIndex;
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
    if (d->m_currentItemIndex == index)
        return;
    d->m_currentItemIndex = index;
    syncComboRow();
    // The box is as high as the profile's icon needs at the zoom it was loaded for.
    if (const KvProfileItem *profile = d->m_model ? d->m_model->profileByModelIndex(index) : nullptr) {
        const QPixmap small = profile->KvProfileModelItem::icon();
        if (!small.isNull() && KvProfileRowPalette::logicalSize(small) != iconSize())
            setIconSize(KvProfileRowPalette::logicalSize(small));
    }
    if (d->m_view)
        d->m_view->setCurrentItemIndex(index);
    emit currentItemIndexChanged(index);
    update();
}

void KvProfileBox::onCatalogueAboutToBeReset()
{
    const KvProfileGroup *group = d->m_model ? d->m_model->groupByModelIndex(d->m_currentItemIndex.parent()) : nullptr;
    const KvProfileItem *profile = d->m_model ? d->m_model->profileByModelIndex(d->m_currentItemIndex) : nullptr;
    d->m_resetGroupID = group && profile ? group->groupID() : -1;
    d->m_resetProfileID = group && profile ? profile->profileID() : -1;
}

void KvProfileBox::onCatalogueReset()
{
    if (!d->m_model || d->m_resetGroupID < 0) {
        syncComboRow();
        return;
    }
    // A reload may have given the current profile another place: it is found
    // again by its ids, failing that under "All Profiles", as a recent pick is.
    QModelIndex found = d->m_model->indexByGroupIDAndProfileID(d->m_resetGroupID, d->m_resetProfileID);
    if (!found.isValid()) {
        if (const KvProfileGroup *all = d->m_model->groupAll())
            found = d->m_model->indexByGroupIDAndProfileID(all->groupID(), d->m_resetProfileID);
    }
    const bool moved = found.isValid() && d->m_model->groupByModelIndex(found.parent())
                       && d->m_model->groupByModelIndex(found.parent())->groupID() != d->m_resetGroupID;
    d->m_resetGroupID = -1;
    d->m_resetProfileID = -1;
    if (!found.isValid()) {
        d->m_currentItemIndex = QPersistentModelIndex();
        syncComboRow();
        if (d->m_view)
            d->m_view->setCurrentItemIndex(QModelIndex());
        emit currentItemIndexChanged(QModelIndex());
        update();
        return;
    }
    d->m_currentItemIndex = found;
    syncComboRow();
    if (d->m_view)
        d->m_view->setCurrentItemIndex(found);
    if (moved) {
        // Another index for the same profile: the host hears of it, as of any change.
        emit currentItemIndexChanged(found);
        update();
    }
}

void KvProfileBox::onCatalogueRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    const QModelIndex current = d->m_currentItemIndex;
    if (!current.isValid())
        return;
    const QModelIndex group = current.parent();
    d->m_currentLeaving = (parent == group && current.row() >= first && current.row() <= last)
                       || (!parent.isValid() && group.row() >= first && group.row() <= last);
}

void KvProfileBox::onCatalogueRowsRemoved()
{
    if (!d->m_currentLeaving)
        return;
    // The current profile left the catalogue (a deleted user profile): the box shows none and says so.
    d->m_currentLeaving = false;
    d->m_currentItemIndex = QPersistentModelIndex();
    syncComboRow();
    if (d->m_view)
        d->m_view->setCurrentItemIndex(QModelIndex());
    emit currentItemIndexChanged(QModelIndex());
    update();
}

void KvProfileBox::onComboActivated(int row)
{
    if (!d->m_model)
        return;
    // The closed box stepped through its rows (keys, wheel): the profiles of the current group.
    const QModelIndex chosen = d->m_model->index(row, modelColumn(), rootModelIndex());
    if (chosen.isValid() && d->m_model->profileByModelIndex(chosen))
        setCurrentItemIndex(chosen);
    else
        syncComboRow();
}

void KvProfileBox::setShowMode(int mode)
{
    if (mode == d->m_showMode)
        return;
    d->m_showMode = static_cast<ShowMode>(mode);
    update();
}

void KvProfileBox::setSearchMode(KvProfileTypes::SearchMode mode)
{
    d->m_searchMode = mode;
    applySearchSettings();
}

void KvProfileBox::setSearchFields(KvProfileTypes::SearchFields fields)
{
    d->m_searchFields = fields;
    applySearchSettings();
}

void KvProfileBox::setSearchRecentFirst(bool recentFirst)
{
    d->m_searchRecentFirst = recentFirst;
    applySearchSettings();
}

void KvProfileBox::applySearchSettings()
{
    if (!d->m_view)
        return;
    d->m_view->setSearchMode(d->m_searchMode);
    d->m_view->setSearchFields(d->m_searchFields);
    d->m_view->setSearchRecentFirst(d->m_searchRecentFirst);
}

void KvProfileBox::showPopup()
{
    if (!d->m_model)
        return;
    if (!d->m_view) {
        d->m_view = new KvProfileView(this);
        setView(d->m_view);
        setMaxVisibleItems(13);
        connect(d->m_view, &KvProfileView::currentItemIndexChanged, this, &KvProfileBox::on_view_currentItemIndexChanged);
        connectCatalogueReset();
        applySearchSettings();
    }
    d->m_view->prepareForPopup(d->m_currentItemIndex);
    overGroupRows([this] {
        QComboBox::showPopup();
        return true;
    });
}

void KvProfileBox::on_view_currentItemIndexChanged(const QModelIndex &idxItem)
{
    if (!d->m_model)
        return;
    hidePopup();

    KvProfileItem *profile = idxItem.model() == d->m_model ? d->m_model->profileByModelIndex(idxItem) : nullptr;
    const KvProfileGroup *shownUnder = profile ? d->m_model->groupByModelIndex(idxItem.parent()) : nullptr;
    if (!shownUnder)
        return;

    QModelIndex target = idxItem;
    KvProfileRecentGroup *recent = d->m_model->groupRecentUsed();
    if (shownUnder == recent) {
        // A recent pick is shown under the group it was chosen through; when
        // that group does not list it here (a recent file shared between
        // profile sets), under "All Profiles".
        const int profileID = profile->profileID();
        target = d->m_model->indexByGroupIDAndProfileID(recent->recentGroupID(profileID), profileID);
        if (!target.isValid()) {
            if (const KvProfileGroup *all = d->m_model->groupAll())
                target = d->m_model->indexByGroupIDAndProfileID(all->groupID(), profileID);
        }
    }
    if (!target.isValid())
        return;
    // The host's slot may delete the catalogue or hand the box another one;
    // only a pick that is still the current profile of this model is recorded.
    const QPointer<KvProfileModel> model = d->m_model;
    const QPersistentModelIndex picked = target;
    setCurrentItemIndex(target);
    if (!model || model != d->m_model || !picked.isValid() || d->m_currentItemIndex != picked)
        return;
    // The profile picked is recorded, never the one shown before.
    model->addRecentUsedProfile(picked);
}

void KvProfileBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    if (!d->m_model)
        return;
    const KvProfileModelItem *node = d->m_model->profileByModelIndex(d->m_currentItemIndex);
    if (!node || node->itemType() != KvProfileModelItem::Type_Item) {
        option->currentIcon = QIcon();
        option->currentText.clear();
        return;
    }
    switch (d->m_showMode) {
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

    switch (d->m_showMode) {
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
