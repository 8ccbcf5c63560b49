// The model's lookup tables (profiles and groups by id, groups by stored name)
// and the revisions that tell views and the search when names or ids changed.

#include "kvprofilemodel.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"

#include <QCoreApplication>
#include <QEvent>

void KvProfileModel::noteNodeNameChanged(bool isGroup)
{
    ++m_nameRevision;
    ++m_listRevision;
    if (isGroup)
        m_groupLookupDirty = true;
}

void KvProfileModel::noteProfileIdChanged(const KvProfileItem *profile)
{
    // A new user profile gets its id before it joins the list; rebuilding the
    // id table for it would cost a hash insert per profile.
    if (!m_lookupDirty && !m_cachedItemPosition.contains(profile)) {
        ++m_listRevision;
        return;
    }
    noteNodeIdChanged(false);
}

void KvProfileModel::noteNodeIdChanged(bool isGroup)
{
    ++m_listRevision;
    if (isGroup)
        m_groupLookupDirty = true;
    else
        m_lookupDirty = true;
}

bool KvProfileModel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
        ++m_nameRevision;
        ++m_listRevision;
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
    m_groupByID.clear();
    m_groupByNativeName.clear();
    m_groupLookupDirty = false;
    for (KvProfileGroup *group : m_cachedGroups)
        noteAppendedGroup(group);
}

void KvProfileModel::noteAppendedGroup(KvProfileGroup *group) const
{
    if (!group)
        return;
    // First entry wins, as the linear search in load order would find it.
    if (!m_groupByID.contains(group->groupID()))
        m_groupByID.insert(group->groupID(), group);
    if (!m_groupByNativeName.contains(group->nativeName()))
        m_groupByNativeName.insert(group->nativeName(), group);
}

void KvProfileModel::rebuildLookup() const
{
    m_profileByID.clear();
    m_cachedItemPosition.clear();
    m_lookupDirty = false;
    for (int i = 0; i < m_cachedItems.size(); ++i)
        noteAppendedItem(m_cachedItems.at(i), i);
}

void KvProfileModel::noteRemovedItem(const KvProfileItem *item, int position) const
{
    if (m_lookupDirty)
        return;
    // As many ids as listed profiles: no other profile shares this one's id.
    const bool oneProfilePerId = m_profileByID.size() == m_cachedItemPosition.size();
    // Rebuilding both tables costs a hash insert per profile; a removal only
    // moves the positions after it down by one and may hand the id over.
    for (int i = position; i < m_cachedItems.size(); ++i) {
        auto found = m_cachedItemPosition.find(m_cachedItems.at(i));
        if (found != m_cachedItemPosition.end() && found.value() == i + 1)
            found.value() = i;
    }
    const int firstPosition = m_cachedItemPosition.value(item, -1);
    if (firstPosition == position) {
        m_cachedItemPosition.remove(item);
        const int next = int(m_cachedItems.indexOf(const_cast<KvProfileItem *>(item), position));
        if (next >= 0)
            m_cachedItemPosition.insert(item, next);
    }
    const int id = item->profileID();
    if (m_profileByID.value(id, nullptr) == item && oneProfilePerId) {
        // The id stays with the profile while another entry still lists it;
        // the search for a successor below would find no other profile.
        if (!m_cachedItemPosition.contains(item))
            m_profileByID.remove(id);
    } else if (m_profileByID.value(id, nullptr) == item) {
        m_profileByID.remove(id);
        for (KvProfileItem *candidate : m_cachedItems) {
            if (candidate && candidate->profileID() == id) {
                m_profileByID.insert(id, candidate);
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
    const int total = int(m_cachedItems.size()) + count;
    if (!m_lookupDirty) {
        m_profileByID.reserve(total);
        m_cachedItemPosition.reserve(total);
    }
}

void KvProfileModel::noteAppendedItem(KvProfileItem *item, int position) const
{
    if (!item)
        return;
    // Only the first entry of an id or a pointer is kept: the first match wins.
    if (!m_profileByID.contains(item->profileID()))
        m_profileByID.insert(item->profileID(), item);
    if (!m_cachedItemPosition.contains(item))
        m_cachedItemPosition.insert(item, position);
}
