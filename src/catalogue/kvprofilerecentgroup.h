#ifndef KVPROFILERECENTGROUP_H
#define KVPROFILERECENTGROUP_H

#include "kvprofilegroup.h"

/**
 * Built-in group "Recent Used": at most five (group id, profile id) entries,
 * most recent first, resolved by profile id whenever shown. An entry whose
 * profile is not loaded is kept (and saved) but is no row: itemCount(),
 * item() and itemIndex() count only the entries that resolve.
 */
class KVPROFILE_EXPORT KvProfileRecentGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 5;

    KvProfileRecentGroup(int id, const QString &nativeName, QObject *parent);
    ~KvProfileRecentGroup() override;

    /// Entries whose profile is loaded, i.e. the rows a view shows.
    int itemCount() const override;
    int itemIndex(KvProfileItem *item) const override;
    KvProfileItem *item(int index) const override;

    /// Puts (groupID, profileID) first, dropping an older entry of that profile and the sixth entry.
    void addRecentProfile(int groupID, int profileID);
    /// Removes every entry equal to the pair; returns the number removed.
    int removeRecentProfile(int groupID, int profileID);
    /// Every stored entry, shown or not; the range of recentEntry().
    int entryCount() const { return int(m_entries.size()); }
    /// The stored pair at index (0..entryCount()-1); false (outputs untouched) when out of range.
    bool recentEntry(int index, int &groupID, int &profileID) const;
    /// Group id of the first entry for profileID, or -1.
    int recentGroupID(int profileID) const;

    // Stepwise changes for the model, which announces the rows they move.
    /// Stored position of the entry of profileID, or -1.
    int entryOfProfile(int profileID) const;
    /// The row entry is shown at, or -1 when its profile is not loaded or entry is out of range.
    int rowOfEntry(int entry) const;
    /// Moves the stored entry to the front, now remembered with groupID.
    void moveEntryToFront(int entry, int groupID);
    void insertEntryAtFront(int groupID, int profileID);
    /**
     * Inserts the stored entry (groupID, profileID) before position (clamped to 0..entryCount()).
     * Nothing is dropped: the caller keeps the list within MaxEntries and free of a second
     * entry of profileID.
     * @param position where the entry goes in the stored list
     * @param groupID group through which the profile was chosen
     * @param profileID the profile
     */
    void insertEntry(int position, int groupID, int profileID);
    void removeEntry(int entry);

private:
    QList<QPair<int, int>> m_entries;
};

#endif
