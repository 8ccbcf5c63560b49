/*
 * Keeps a short, newest-first list of (group id, profile id) pairs and turns it into rows on
 * demand. Two numberings run side by side: stored positions count every pair, while rows count
 * only pairs whose profile id the model resolves at that moment. Row queries therefore walk the
 * list from the front, and without a model there are no rows. Members that change the list call
 * noteListChanged() afterwards.
 */
#include "kvprofilerecentgroup.h"

#include "kvprofilemodel.h"

class KvProfileRecentGroup::Private
{
public:
    QList<QPair<int, int>> m_entries;
};

KvProfileRecentGroup::KvProfileRecentGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileGroup(id, nativeName, parent)
    , d(new Private)
{
}

KvProfileRecentGroup::~KvProfileRecentGroup() = default;

int KvProfileRecentGroup::entryCount() const
{
    return int(d->m_entries.size());
}

// A recent file may name profiles this catalogue does not load (another
// profile set, a profile deleted elsewhere): such entries have no row, so a
// view never meets a row without an index.
int KvProfileRecentGroup::itemCount() const
{
    if (!model())
        return 0;
    int rows = 0;
    for (const auto &entry : d->m_entries) {
        if (model()->profileByID(entry.second))
            ++rows;
    }
    return rows;
}

int KvProfileRecentGroup::itemIndex(KvProfileItem *item) const
{
    if (!item || !model())
        return -1;
    int row = 0;
    for (const auto &entry : d->m_entries) {
        KvProfileItem *profile = model()->profileByID(entry.second);
        // Compared before row is raised, so row equals the number of resolved pairs ahead. With
        // profile ids 7 (not loaded), 8 and 9 stored, profile 9 is at row 1.
        if (profile == item)
            return row;
        if (profile)
            ++row;
    }
    return -1;
}

KvProfileItem *KvProfileRecentGroup::item(int index) const
{
    if (index < 0 || !model())
        return nullptr;
    int row = 0;
    for (const auto &entry : d->m_entries) {
        if (KvProfileItem *profile = model()->profileByID(entry.second)) {
            if (row == index)
                return profile;
            ++row;
        }
    }
    return nullptr;
}

void KvProfileRecentGroup::addRecentProfile(int groupID, int profileID)
{
    // Runs backwards so that removeAt() shifts only positions already visited. The match is on the
    // profile id alone, so a pick through another group replaces the older pair.
    for (int i = d->m_entries.size() - 1; i >= 0; --i) {
        if (d->m_entries.at(i).second == profileID)
            d->m_entries.removeAt(i);
    }
    // Trimming before the prepend makes room for the new pair: five entries shrink to four, then
    // grow back to five.
    while (d->m_entries.size() >= MaxEntries)
        d->m_entries.removeLast();
    d->m_entries.prepend(qMakePair(groupID, profileID));
    noteListChanged();
}

int KvProfileRecentGroup::removeRecentProfile(int groupID, int profileID)
{
    // Both ids must match here: removing (3, 8) leaves a stored (4, 8) in place.
    const int removed = int(d->m_entries.removeAll(qMakePair(groupID, profileID)));
    if (removed > 0)
        noteListChanged();
    return removed;
}

bool KvProfileRecentGroup::recentEntry(int index, int &groupID, int &profileID) const
{
    if (index < 0 || index >= d->m_entries.size())
        return false;
    groupID = d->m_entries.at(index).first;
    profileID = d->m_entries.at(index).second;
    return true;
}

int KvProfileRecentGroup::recentGroupID(int profileID) const
{
    for (const auto &entry : d->m_entries) {
        if (entry.second == profileID)
            return entry.first;
    }
    return -1;
}

int KvProfileRecentGroup::entryOfProfile(int profileID) const
{
    for (int i = 0; i < d->m_entries.size(); ++i) {
        if (d->m_entries.at(i).second == profileID)
            return i;
    }
    return -1;
}

int KvProfileRecentGroup::rowOfEntry(int entry) const
{
    if (entry < 0 || entry >= d->m_entries.size() || !model() || !model()->profileByID(d->m_entries.at(entry).second))
        return -1;
    int row = 0;
    // Counts the resolved pairs ahead of the entry; if entry 0 does not resolve and entry 1 does,
    // entry 2 is shown at row 1.
    for (int i = 0; i < entry; ++i) {
        if (model()->profileByID(d->m_entries.at(i).second))
            ++row;
    }
    return row;
}

void KvProfileRecentGroup::moveEntryToFront(int entry, int groupID)
{
    if (entry < 0 || entry >= d->m_entries.size())
        return;
    // Read before removeAt(), after which this position holds another pair or none.
    const int profileID = d->m_entries.at(entry).second;
    d->m_entries.removeAt(entry);
    d->m_entries.prepend(qMakePair(groupID, profileID));
    noteListChanged();
}

void KvProfileRecentGroup::insertEntryAtFront(int groupID, int profileID)
{
    d->m_entries.prepend(qMakePair(groupID, profileID));
    noteListChanged();
}

void KvProfileRecentGroup::insertEntry(int position, int groupID, int profileID)
{
    // The upper bound is the size itself, so a position at or past the end appends.
    d->m_entries.insert(qBound(0, position, int(d->m_entries.size())), qMakePair(groupID, profileID));
    noteListChanged();
}

void KvProfileRecentGroup::removeEntry(int entry)
{
    if (entry < 0 || entry >= d->m_entries.size())
        return;
    d->m_entries.removeAt(entry);
    noteListChanged();
}
