#include "kvprofilerecentgroup.h"

#include "kvprofilemodel.h"

KvProfileRecentGroup::KvProfileRecentGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileGroup(id, nativeName, parent)
{
}

KvProfileRecentGroup::~KvProfileRecentGroup() = default;

int KvProfileRecentGroup::itemCount() const
{
    return m_entries.size();
}

int KvProfileRecentGroup::itemIndex(KvProfileItem *item) const
{
    if (!item || !model())
        return -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (model()->profileByID(m_entries.at(i).second) == item)
            return i;
    }
    return -1;
}

KvProfileItem *KvProfileRecentGroup::item(int index) const
{
    if (index < 0 || index >= m_entries.size() || !model())
        return nullptr;
    return model()->profileByID(m_entries.at(index).second);
}

void KvProfileRecentGroup::addRecentProfile(int groupID, int profileID)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).second == profileID)
            m_entries.removeAt(i);
    }
    while (m_entries.size() >= MaxEntries)
        m_entries.removeLast();
    m_entries.prepend(qMakePair(groupID, profileID));
    noteListChanged();
}

int KvProfileRecentGroup::removeRecentProfile(int groupID, int profileID)
{
    const int removed = int(m_entries.removeAll(qMakePair(groupID, profileID)));
    if (removed > 0)
        noteListChanged();
    return removed;
}

bool KvProfileRecentGroup::recentEntry(int index, int &groupID, int &profileID) const
{
    if (index < 0 || index >= m_entries.size())
        return false;
    groupID = m_entries.at(index).first;
    profileID = m_entries.at(index).second;
    return true;
}

int KvProfileRecentGroup::recentGroupID(int profileID) const
{
    for (const auto &entry : m_entries) {
        if (entry.second == profileID)
            return entry.first;
    }
    return -1;
}
