// The model's lookup tables (profiles and groups by id, groups by stored name)
// and the revisions that tell views and the search when names or ids changed.

#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"

#include <QCoreApplication>
#include <QEvent>

void KvProfileModel::noteNodeNameChanged(bool isGroup)
{
    ++d->m_nameRevision;
    ++d->m_listRevision;
    if (isGroup)
        d->m_groupLookupDirty = true;
}

void KvProfileModel::noteProfileIdChanged(const KvProfileItem *profile)
{
    // A new user profile gets its id before it joins the list; rebuilding the
    // id table for it would cost a hash insert per profile.
    if (!d->m_lookupDirty && !d->m_cachedItemPosition.contains(profile)) {
        ++d->m_listRevision;
        return;
    }
    noteNodeIdChanged(false);
}

void KvProfileModel::noteNodeIdChanged(bool isGroup)
{
    ++d->m_listRevision;
    if (isGroup)
        d->m_groupLookupDirty = true;
    else
        d->m_lookupDirty = true;
}

bool KvProfileModel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
        ++d->m_nameRevision;
        ++d->m_listRevision;
        // Every shown name and description may read otherwise now; views that
        // keep texts or sizes (and filters on names) learn it from the model.
        const QVector<int> roles{Qt::DisplayRole, Qt::ToolTipRole};
        const int groups = rowCount();
        if (groups > 0)
            Q_EMIT dataChanged(index(0, 0), index(groups - 1, 0), roles);
        for (int row = 0; row < rowCount(); ++row) {
            const QModelIndex group = index(row, 0);
            const int profiles = rowCount(group);
            if (profiles > 0)
                Q_EMIT dataChanged(index(0, 0, group), index(profiles - 1, 0, group), roles);
        }
    }
    return QAbstractItemModel::eventFilter(watched, event);
}

void KvProfileModel::rebuildGroupLookup() const
{
    d->m_groupByID.clear();
    d->m_groupByNativeName.clear();
    d->m_groupLookupDirty = false;
    for (KvProfileGroup *group : d->m_cachedGroups)
        noteAppendedGroup(group);
}

void KvProfileModel::noteAppendedGroup(KvProfileGroup *group) const
{
    if (!group)
        return;
    // First entry wins, as the linear search in load order would find it.
    if (!d->m_groupByID.contains(group->groupID()))
        d->m_groupByID.insert(group->groupID(), group);
    if (!d->m_groupByNativeName.contains(group->nativeName()))
        d->m_groupByNativeName.insert(group->nativeName(), group);
}

void KvProfileModel::rebuildLookup() const
{
    d->m_profileByID.clear();
    d->m_cachedItemPosition.clear();
    d->m_lookupDirty = false;
    for (int i = 0; i < d->m_cachedItems.size(); ++i)
        noteAppendedItem(d->m_cachedItems.at(i), i);
}

void KvProfileModel::noteRemovedItem(const KvProfileItem *item, int position) const
{
    if (d->m_lookupDirty)
        return;
    // As many ids as listed profiles: no other profile shares this one's id.
    const bool oneProfilePerId = d->m_profileByID.size() == d->m_cachedItemPosition.size();
    // Rebuilding both tables costs a hash insert per profile; a removal only
    // moves the positions after it down by one and may hand the id over.
    for (int i = position; i < d->m_cachedItems.size(); ++i) {
        auto found = d->m_cachedItemPosition.find(d->m_cachedItems.at(i));
        if (found != d->m_cachedItemPosition.end() && found.value() == i + 1)
            found.value() = i;
    }
    const int firstPosition = d->m_cachedItemPosition.value(item, -1);
    if (firstPosition == position) {
        d->m_cachedItemPosition.remove(item);
        const int next = int(d->m_cachedItems.indexOf(const_cast<KvProfileItem *>(item), position));
        if (next >= 0)
            d->m_cachedItemPosition.insert(item, next);
    }
    const int id = item->profileID();
    if (d->m_profileByID.value(id, nullptr) == item && oneProfilePerId) {
        // The id stays with the profile while another entry still lists it;
        // the search for a successor below would find no other profile.
        if (!d->m_cachedItemPosition.contains(item))
            d->m_profileByID.remove(id);
    } else if (d->m_profileByID.value(id, nullptr) == item) {
        d->m_profileByID.remove(id);
        for (KvProfileItem *candidate : d->m_cachedItems) {
            if (candidate && candidate->profileID() == id) {
                d->m_profileByID.insert(id, candidate);
                break;
            }
        }
    }
}

void KvProfileModel::reserveCachedItems(int count)
{
    if (count <= 0)
        return;
    // The list itself grows cheaply, and sized exactly it would be copied
    // whole on the first user profile added after the load.
    const int total = int(d->m_cachedItems.size()) + count;
    if (!d->m_lookupDirty) {
        d->m_profileByID.reserve(total);
        d->m_cachedItemPosition.reserve(total);
    }
}

void KvProfileModel::noteAppendedItem(KvProfileItem *item, int position) const
{
    if (!item)
        return;
    // Only the first entry of an id or a pointer is kept: the first match wins.
    if (!d->m_profileByID.contains(item->profileID()))
        d->m_profileByID.insert(item->profileID(), item);
    if (!d->m_cachedItemPosition.contains(item))
        d->m_cachedItemPosition.insert(item, position);
}
