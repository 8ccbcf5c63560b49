#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"

#include "hxresourcemgr.h"
#include "kvapplicationfilter_p.h"
#include "kvpicturefile_p.h"
#include "kvprofilebadges_p.h"
#include "kvprofileallgroup.h"
#include "kvprofilecatalogue.h"
#include "kvprofileextdata.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <QCoreApplication>
#include <QSet>

#include <utility>

#include <algorithm>

namespace {

// Catalogue index ids: group id in the high 16 bits, profile id (or the
// group marker) in the low 16 bits.
constexpr quint32 GroupMarker = 0xFFFF;
constexpr int MaxGroupID = KvProfileCatalogue::MaxGroupID;
constexpr int MaxProfileID = KvProfileCatalogue::MaxProfileID;

quint32 packedId(const QModelIndex &index)
{
    return quint32(index.internalId());
}

bool isGroupId(quint32 id)
{
    return (id & GroupMarker) == GroupMarker;
}

int groupIdOf(quint32 id)
{
    return int(id >> 16);
}

int profileIdOf(quint32 id)
{
    return int(id & GroupMarker);
}

quint32 groupNodeId(int groupID)
{
    return (quint32(groupID) << 16) | GroupMarker;
}

quint32 profileNodeId(int groupID, int profileID)
{
    return (quint32(groupID) << 16) | (quint32(profileID) & GroupMarker);
}

bool isReachableGroupId(int groupID)
{
    return groupID >= 0 && groupID <= MaxGroupID;
}

bool isReachableProfileId(int profileID)
{
    return profileID >= 0 && profileID <= MaxProfileID;
}

} // namespace

KvProfileModel::KvProfileModel(QObject *parent)
    : QAbstractItemModel(parent)
    , d(new Private)
{
    d->m_rootGroup = new KvProfileGroup(0, QStringLiteral("Virtual Root"), this);
    d->m_extData = new KvProfileExtData(this);
    d->m_rootGroup->setModel(this);
    // Installing or removing a translator sends LanguageChange to the
    // application object; the remembered displayed names then go stale.
    // Installed from the application's thread, also for a model made elsewhere.
    new KvApplicationFilter(this);
}

KvProfileModel::~KvProfileModel() = default;

KvProfileGroup *KvProfileModel::rootGroup() const
{
    return d->m_rootGroup;
}

int KvProfileModel::cachedGroupCount() const
{
    return d->m_cachedGroups.size();
}

int KvProfileModel::cachedItemCount() const
{
    return d->m_cachedItems.size();
}

QImage KvProfileModel::moreIconImage() const
{
    return d->m_moreIcon;
}

QImage KvProfileModel::cudaIconImage() const
{
    return d->m_cudaIcon;
}

bool KvProfileModel::cudaShow() const
{
    return d->m_cudaShow;
}

void KvProfileModel::setCUDAShow(bool show)
{
    d->m_cudaShow = show;
}

QImage KvProfileModel::atiIconImage() const
{
    return d->m_atiIcon;
}

bool KvProfileModel::atiShow() const
{
    return d->m_atiShow;
}

void KvProfileModel::setATIShow(bool show)
{
    d->m_atiShow = show;
}

QColor KvProfileModel::flagColor() const
{
    return d->m_flagColor;
}

void KvProfileModel::setFlagColor(const QColor &color)
{
    d->m_flagColor = color;
}

QModelIndex KvProfileModel::defaultIndex() const
{
    return d->m_defaultIndex;
}

void KvProfileModel::setDefaultIndex(const QModelIndex &index)
{
    d->m_defaultIndex = index;
}

KvProfileExtData *KvProfileModel::getProfileExtData() const
{
    return d->m_extData;
}

QList<KvProfileModel::FileWarning> KvProfileModel::fileWarnings() const
{
    return d->m_fileWarnings;
}

void KvProfileModel::clearFileWarnings()
{
    d->m_fileWarnings.clear();
}

quint64 KvProfileModel::nameRevision() const
{
    return d->m_nameRevision;
}

quint64 KvProfileModel::listRevision() const
{
    return d->m_listRevision;
}

void KvProfileModel::noteListChanged()
{
    ++d->m_listRevision;
}

QModelIndex KvProfileModel::index(int row, int column, const QModelIndex &parent) const
{
    // The one column is 0; anything hasIndex() refuses has no index.
    if (row < 0 || column != 0)
        return QModelIndex();

    if (!parent.isValid()) {
        if (row >= d->m_rootGroup->groupCount())
            return QModelIndex();
        const KvProfileGroup *topGroup = d->m_rootGroup->groupByIndex(row);
        if (!topGroup || !isReachableGroupId(topGroup->groupID()))
            return QModelIndex();
        return createIndex(row, column, quintptr(groupNodeId(topGroup->groupID())));
    }

    if (parent.model() != this)
        return QModelIndex();
    const quint32 parentId = packedId(parent);
    if (!isGroupId(parentId))
        return QModelIndex();
    const KvProfileGroup *parentGroup = groupByID(groupIdOf(parentId));
    if (!parentGroup)
        return QModelIndex();
    const KvProfileItem *profile = parentGroup->item(row);
    // An id outside 0..65534 would read back as a group or as another profile.
    if (!profile || !isReachableProfileId(profile->profileID()))
        return QModelIndex();
    return createIndex(row, column, quintptr(profileNodeId(groupIdOf(parentId), profile->profileID())));
}

QModelIndex KvProfileModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const quint32 id = packedId(child);
    if (isGroupId(id))
        return QModelIndex();
    const int row = d->m_rootGroup->groupIndex(groupByID(groupIdOf(id)));
    if (row < 0)
        return QModelIndex();
    return createIndex(row, 0, quintptr(id | GroupMarker));
}

int KvProfileModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return d->m_rootGroup->groupCount();
    const quint32 id = packedId(parent);
    if (!isGroupId(id))
        return 0;
    const KvProfileGroup *parentGroup = groupByID(groupIdOf(id));
    return parentGroup ? parentGroup->itemCount() : 0;
}

int KvProfileModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant KvProfileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const KvProfileModelItem *node = modelItemByModelIndexID(int(packedId(index)));
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return node->name();
    case Qt::DecorationRole:
        return node->icon();
    case Qt::ToolTipRole:
        return node->description();
    case Qt::AccessibleDescriptionRole:
        // What a screen reader says after the name: the second line of a
        // profile row, and what the row's marks stand for.
        return KvProfileBadges::accessibleDescription(node);
    default:
        return QVariant();
    }
}

QVariant KvProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Profile");
    return QVariant();
}

// The catalogue's rows and its one column come only from loads and from the
// user and recent operations, which announce their own changes. Generic code
// (QComboBox::insertItem, proxies, editors) relies on the result: a structural
// call that changes nothing says so and announces nothing.
bool KvProfileModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool KvProfileModel::insertColumns(int, int, const QModelIndex &)
{
    return false;
}

bool KvProfileModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

bool KvProfileModel::removeColumns(int, int, const QModelIndex &)
{
    return false;
}

KvProfileGroup *KvProfileModel::groupByID(int id) const
{
    if (d->m_groupLookupDirty)
        rebuildGroupLookup();
    return d->m_groupByID.value(id, nullptr);
}

KvProfileGroup *KvProfileModel::groupByNativeName(const QString &name) const
{
    if (d->m_groupLookupDirty)
        rebuildGroupLookup();
    return d->m_groupByNativeName.value(name, nullptr);
}

KvProfileGroup *KvProfileModel::groupByModelIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    const quint32 id = packedId(index);
    return isGroupId(id) ? groupByID(groupIdOf(id)) : nullptr;
}

KvProfileItem *KvProfileModel::profileByID(int id) const
{
    if (d->m_lookupDirty)
        rebuildLookup();
    return d->m_profileByID.value(id, nullptr);
}

KvProfileItem *KvProfileModel::profileByModelIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    const quint32 id = packedId(index);
    return isGroupId(id) ? nullptr : profileByID(profileIdOf(id));
}

KvProfileModelItem *KvProfileModel::modelItemByModelIndexID(int id) const
{
    const quint32 packed = quint32(id);
    if (isGroupId(packed))
        return groupByID(groupIdOf(packed));
    return profileByID(profileIdOf(packed));
}

QModelIndex KvProfileModel::groupModelIndex(const KvProfileGroup *group) const
{
    const int row = d->m_rootGroup->groupIndex(group);
    if (row < 0)
        return QModelIndex();
    return index(row, 0, QModelIndex());
}

QModelIndex KvProfileModel::indexByGroupIDAndProfileID(int groupID, int profileID) const
{
    KvProfileGroup *foundGroup = groupByID(groupID);
    KvProfileItem *profile = profileByID(profileID);
    if (!foundGroup || !profile)
        return QModelIndex();
    const QModelIndex groupIndex = groupModelIndex(foundGroup);
    if (!groupIndex.isValid())
        return QModelIndex();
    return index(foundGroup->itemIndex(profile), 0, groupIndex);
}

KvProfileAllGroup *KvProfileModel::groupAll() const
{
    return qobject_cast<KvProfileAllGroup *>(groupByNativeName(QStringLiteral("All Profiles")));
}

KvProfileRecentGroup *KvProfileModel::groupRecentUsed() const
{
    return qobject_cast<KvProfileRecentGroup *>(groupByNativeName(QStringLiteral("Recent Used")));
}

KvProfileUserGroup *KvProfileModel::groupUserDefined() const
{
    return qobject_cast<KvProfileUserGroup *>(groupByNativeName(QStringLiteral("User Defined")));
}

bool KvProfileModel::isUserProfile(KvProfileItem *item) const
{
    const KvProfileUserGroup *userGroup = groupUserDefined();
    return userGroup && userGroup->itemIndex(item) != -1;
}

bool KvProfileModel::appendCachedGroup(KvProfileGroup *group)
{
    d->m_cachedGroups.append(group);
    if (!d->m_groupLookupDirty)
        noteAppendedGroup(group);
    // The built-in groups are found by name, and name() asks for "User Defined".
    ++d->m_nameRevision;
    ++d->m_listRevision;
    return true;
}

bool KvProfileModel::appendCachedItem(KvProfileItem *item)
{
    d->m_cachedItems.append(item);
    if (!d->m_lookupDirty)
        noteAppendedItem(item, d->m_cachedItems.size() - 1);
    ++d->m_listRevision;
    return true;
}

KvProfileGroup *KvProfileModel::cachedGroupByIndex(int index) const
{
    if (index < 0 || index >= d->m_cachedGroups.size())
        return nullptr;
    return d->m_cachedGroups.at(index);
}

KvProfileItem *KvProfileModel::cachedItemByIndex(int index) const
{
    if (index < 0 || index >= d->m_cachedItems.size())
        return nullptr;
    return d->m_cachedItems.at(index);
}

int KvProfileModel::cachedItemIndex(KvProfileItem *item) const
{
    if (!item)
        return d->m_cachedItems.indexOf(item);
    if (d->m_lookupDirty)
        rebuildLookup();
    return d->m_cachedItemPosition.value(item, -1);
}

bool KvProfileModel::removeCachedItem(KvProfileItem *item)
{
    // The position table answers in one lookup what a scan of every cached
    // profile would; a null pointer has no entry there.
    if (!item || cachedItemIndex(item) < 0)
        return false;
    // No list may keep the pointer: the profile leaves every group that shows
    // it, row by row, and then every other group's lists.
    KvProfileAllGroup *allGroup = groupAll();
    KvProfileRecentGroup *recentGroup = groupRecentUsed();
    if (recentGroup && profileByID(item->profileID()) == item) {
        const int profileID = item->profileID();
        removeRecentEntries([profileID](int, int entryProfileID) { return entryProfileID == profileID; });
    }
    for (int top = 0; top < d->m_rootGroup->groupCount(); ++top) {
        KvProfileGroup *shown = d->m_rootGroup->groupByIndex(top);
        if (!shown || shown == allGroup || shown == recentGroup)
            continue;
        const QModelIndex shownIndex = index(top, 0, QModelIndex());
        for (int row = shown->itemIndex(item); row >= 0; row = shown->itemIndex(item)) {
            if (shownIndex.isValid())
                beginRemoveRows(shownIndex, row, row);
            // A group showing its direct items lists the profile once per entry.
            const bool removed = qobject_cast<KvProfileUserGroup *>(shown) ? shown->removeItem(item)
                                                                           : shown->forgetItem(item);
            if (shownIndex.isValid())
                endRemoveRows();
            if (!removed)
                break;
        }
    }
    for (KvProfileGroup *cached : std::as_const(d->m_cachedGroups)) {
        if (cached)
            cached->forgetItem(item);
    }

    // Every entry goes, not only the first: a second one would be left
    // dangling. Each is a row of "All Profiles", announced as it leaves.
    const QModelIndex allIndex = groupModelIndex(allGroup);
    // None lies before the first one (looked up again: the rows announced
    // above may have changed the list).
    const int firstPosition = qMax(0, cachedItemIndex(item));
    for (int position = int(d->m_cachedItems.size()) - 1; position >= firstPosition; --position) {
        if (d->m_cachedItems.at(position) != item)
            continue;
        if (allIndex.isValid())
            beginRemoveRows(allIndex, position, position);
        d->m_cachedItems.removeAt(position);
        noteRemovedItem(item, position);
        ++d->m_listRevision;
        if (allIndex.isValid())
            endRemoveRows();
    }
    delete item;
    return true;
}

QPixmap KvProfileModel::moreIcon() const
{
    return KvPictureFile::pixmap(d->m_moreIcon);
}

QPixmap KvProfileModel::cudaIcon() const
{
    return KvPictureFile::pixmap(d->m_cudaIcon);
}

QPixmap KvProfileModel::atiIcon() const
{
    return KvPictureFile::pixmap(d->m_atiIcon);
}

void KvProfileModel::setMoreIcon(const QString &path)
{
    d->m_moreIcon = KvPictureFile::load(path, HxResourceMgr::getZoomDPI(), KvPictureFile::Size::Stored);
}

void KvProfileModel::setCUDAIcon(const QString &path)
{
    d->m_cudaIcon = KvPictureFile::load(path, HxResourceMgr::getZoomDPI(), KvPictureFile::Size::Stored);
}

void KvProfileModel::setATIIcon(const QString &path)
{
    d->m_atiIcon = KvPictureFile::load(path, HxResourceMgr::getZoomDPI(), KvPictureFile::Size::Stored);
}

QModelIndex KvProfileModel::addUserProfile(KvProfileItem *profile)
{
    KvProfileUserGroup *userGroup = groupUserDefined();
    if (!userGroup || !profile)
        return QModelIndex();
    // All or nothing: a profile that could not be shown under "User Defined"
    // would never be saved, and a second profile of one id would shadow the
    // first in every lookup. Such a profile is refused untouched.
    const QModelIndex groupIndex = groupModelIndex(userGroup);
    if (!groupIndex.isValid() || !isReachableProfileId(profile->profileID()) || profileByID(profile->profileID())
        || cachedItemIndex(profile) >= 0)
        return QModelIndex();
    profile->setParent(this);
    profile->setModel(this);

    // A stored recent entry of this id named some other profile (another
    // profile set shares the recent file); it must not come back as a recent
    // pick of the new one. Such an entry has no row, so no view is told.
    if (KvProfileRecentGroup *recentGroup = groupRecentUsed()) {
        if (!profileByID(profile->profileID())) {
            for (int entry = recentGroup->entryOfProfile(profile->profileID()); entry >= 0;
                 entry = recentGroup->entryOfProfile(profile->profileID()))
                recentGroup->removeEntry(entry);
        }
    }

    // "All Profiles" lists every cached profile: it gains the last row.
    const QModelIndex allIndex = groupModelIndex(groupAll());
    const int allRow = cachedItemCount();
    if (allIndex.isValid())
        beginInsertRows(allIndex, allRow, allRow);
    appendCachedItem(profile);
    if (allIndex.isValid())
        endInsertRows();

    const int row = userGroup->itemCount();
    beginInsertRows(groupIndex, row, row);
    userGroup->appendItem(profile, 0);
    endInsertRows();
    return index(userGroup->itemIndex(profile), 0, groupIndex);
}

bool KvProfileModel::removeUserProfile(KvProfileItem *profile)
{
    KvProfileUserGroup *userGroup = groupUserDefined();
    if (!userGroup || userGroup->itemIndex(profile) == -1)
        return false;
    const QModelIndex groupIndex = groupModelIndex(userGroup);
    if (!groupIndex.isValid())
        return false;

    const QModelIndex profileIndex = index(userGroup->itemIndex(profile), 0, groupIndex);
    emit userprofileDelete(profileIndex);
    // Every recent entry of the profile goes, whichever group it was picked
    // through: none may stay behind as a row without a profile.
    const int profileID = profile->profileID();
    removeRecentEntries([profileID](int, int entryProfileID) { return entryProfileID == profileID; });

    const int row = userGroup->itemIndex(profile);
    if (row == -1)
        return false;
    beginRemoveRows(groupIndex, row, row);
    userGroup->removeItem(profile);
    endRemoveRows();
    removeCachedItem(profile);
    return true;
}

void KvProfileModel::addRecentUsedProfile(const QModelIndex &index)
{
    KvProfileRecentGroup *recentGroup = groupRecentUsed();
    if (!recentGroup)
        return;
    const quint32 id = packedId(index);
    const int groupID = groupIdOf(id);
    const int profileID = profileIdOf(id);
    // Only the recent rows move, so views keep their place everywhere else.
    const QModelIndex recentIndex = groupModelIndex(recentGroup);

    const int existing = recentGroup->entryOfProfile(profileID);
    if (existing >= 0) {
        const int fromRow = recentIndex.isValid() ? recentGroup->rowOfEntry(existing) : -1;
        const bool moves = fromRow > 0;
        if (moves)
            beginMoveRows(recentIndex, fromRow, fromRow, recentIndex, 0);
        recentGroup->moveEntryToFront(existing, groupID);
        if (moves)
            endMoveRows();
        return;
    }

    while (recentGroup->entryCount() >= KvProfileRecentGroup::MaxEntries) {
        const int last = recentGroup->entryCount() - 1;
        const int lastRow = recentIndex.isValid() ? recentGroup->rowOfEntry(last) : -1;
        if (lastRow >= 0)
            beginRemoveRows(recentIndex, lastRow, lastRow);
        recentGroup->removeEntry(last);
        if (lastRow >= 0)
            endRemoveRows();
    }

    const bool shown = recentIndex.isValid() && profileByID(profileID);
    if (shown)
        beginInsertRows(recentIndex, 0, 0);
    recentGroup->insertEntryAtFront(groupID, profileID);
    if (shown)
        endInsertRows();
}

bool KvProfileModel::removeRecentUsedProfile(const QModelIndex &index)
{
    const quint32 id = packedId(index);
    const int groupID = groupIdOf(id);
    const int profileID = profileIdOf(id);
    removeRecentEntries([groupID, profileID](int entryGroupID, int entryProfileID) {
        return entryGroupID == groupID && entryProfileID == profileID;
    });
    return true;
}

void KvProfileModel::removeRecentEntries(const std::function<bool(int, int)> &matches)
{
    KvProfileRecentGroup *recentGroup = groupRecentUsed();
    if (!recentGroup)
        return;
    const QModelIndex recentIndex = groupModelIndex(recentGroup);
    for (int entry = recentGroup->entryCount() - 1; entry >= 0; --entry) {
        int groupID = 0;
        int profileID = 0;
        if (!recentGroup->recentEntry(entry, groupID, profileID) || !matches(groupID, profileID))
            continue;
        const int row = recentIndex.isValid() ? recentGroup->rowOfEntry(entry) : -1;
        if (row >= 0)
            beginRemoveRows(recentIndex, row, row);
        recentGroup->removeEntry(entry);
        if (row >= 0)
            endRemoveRows();
    }
}

void KvProfileModel::clear()
{
    beginResetModel();
    clearCatalogue();
    clearZoomStore();
    endResetModel();
}

void KvProfileModel::clearCatalogue()
{
    // Every node goes once, however often the lists name it; the root group
    // stays and loses its children.
    QSet<QObject *> nodes;
    for (KvProfileGroup *group : std::as_const(d->m_cachedGroups))
        nodes.insert(group);
    for (KvProfileItem *item : std::as_const(d->m_cachedItems))
        nodes.insert(item);
    nodes.remove(d->m_rootGroup);
    nodes.remove(nullptr);
    d->m_cachedGroups.clear();
    d->m_cachedItems.clear();
    d->m_profileByID.clear();
    d->m_cachedItemPosition.clear();
    d->m_groupByID.clear();
    d->m_groupByNativeName.clear();
    d->m_lookupDirty = false;
    d->m_groupLookupDirty = false;
    d->m_defaultIndex = QPersistentModelIndex();
    // A child leaves the model's list of children by a search from its front:
    // the nodes go in list order, with nothing before them, so each is found
    // at once and leaves from the front.
    d->m_extData->setParent(nullptr);
    delete d->m_rootGroup;
    const QObjectList children = this->children();
    for (QObject *child : children) {
        if (nodes.remove(child))
            delete child;
    }
    qDeleteAll(nodes); // nodes the host gave another parent
    d->m_extData->setParent(this);
    d->m_rootGroup = new KvProfileGroup(0, QStringLiteral("Virtual Root"), this);
    d->m_rootGroup->setModel(this);
    ++d->m_nameRevision;
    ++d->m_listRevision;
}

void KvProfileModel::clearZoomStore()
{
    const QList<int> ids = d->m_extData->entries().keys();
    for (int id : ids)
        d->m_extData->removeZoom(id);
}

void KvProfileModel::noteUnusableFile(const QString &file, const QString &reason)
{
    auto it = std::find_if(d->m_fileWarnings.begin(), d->m_fileWarnings.end(),
                           [&file](const FileWarning &warning) { return warning.file == file; });
    if (it == d->m_fileWarnings.end())
        d->m_fileWarnings.append({file, reason, QString()});
    else
        it->reason = reason;
    Q_EMIT fileUnusable(file, reason);
}

void KvProfileModel::noteKeptAside(const QString &file, const QString &keptAsidePath)
{
    auto it = std::find_if(d->m_fileWarnings.begin(), d->m_fileWarnings.end(),
                           [&file](const FileWarning &warning) { return warning.file == file; });
    // A file that turned bad after the load (or was never loaded) gets its entry here.
    if (it == d->m_fileWarnings.end())
        d->m_fileWarnings.append({file, QStringLiteral("did not load as a file of its kind"), keptAsidePath});
    else
        it->keptAsidePath = keptAsidePath;
    Q_EMIT fileKeptAside(file, keptAsidePath);
}

bool KvProfileModel::addprofileextdata(int profileID, int zoom)
{
    d->m_extData->setZoom(profileID, zoom);
    return true;
}

bool KvProfileModel::removeprofileextdata(int profileID)
{
    d->m_extData->removeZoom(profileID);
    return true;
}

int KvProfileModel::getprofileextdata(int profileID)
{
    return d->m_extData->zoom(profileID);
}

KvProfileTypes::ZoomMode KvProfileModel::profileZoomMode(int profileID) const
{
    return static_cast<KvProfileTypes::ZoomMode>(d->m_extData->zoom(profileID));
}

void KvProfileModel::setProfileZoomMode(int profileID, KvProfileTypes::ZoomMode mode)
{
    addprofileextdata(profileID, static_cast<int>(mode));
}

int KvProfileModel::groupIndex(KvProfileGroup *group) const
{
    return d->m_rootGroup->groupIndex(group);
}

KvProfileGroup *KvProfileModel::group(int index) const
{
    return d->m_rootGroup->groupByIndex(index);
}
