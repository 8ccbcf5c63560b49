#ifndef KVPROFILERECENTGROUP_H
#define KVPROFILERECENTGROUP_H

#include "kvprofilegroup.h"

#include <memory>

/**
 * Built-in group "Recent Used": at most five (group id, profile id) entries,
 * most recent first, resolved by profile id whenever shown. An entry whose
 * profile is not loaded is kept (and saved) but is no row: itemCount(),
 * item() and itemIndex() count only the entries that resolve.
 *
 * The group id of an entry records the group through which the profile was
 * picked. Hosts change the list through KvProfileModel::addRecentUsedProfile()
 * and KvProfileModel::removeRecentUsedProfile(), which announce the rows; the
 * stepwise members below change it without telling any view.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileRecentGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    /// The most entries the list keeps (and the recent file stores).
    static constexpr int MaxEntries = 5;

    /**
     * Creates the group with no entries.
     * @param id the group id @param nativeName "Recent Used" @param parent the QObject parent (the model)
     */
    KvProfileRecentGroup(int id, const QString &nativeName, QObject *parent);
    /// Destroys the group, not the profiles it shows.
    ~KvProfileRecentGroup() override;

    /// @return the number of entries whose profile is loaded, i.e. the rows a view shows
    int itemCount() const override;
    /// @param item the profile (borrowed) @return the row of the first entry that resolves to it, or -1
    int itemIndex(KvProfileItem *item) const override;
    /// @param index a row @return the profile of the row (borrowed), or null when out of range
    KvProfileItem *item(int index) const override;

    /**
     * Puts an entry first, dropping an older entry of that profile and the sixth entry.
     * @param groupID the group the profile was picked through @param profileID the profile
     */
    void addRecentProfile(int groupID, int profileID);
    /**
     * Removes every entry equal to a pair.
     * @param groupID the entry's group id @param profileID the entry's profile id
     * @return the number of entries removed
     */
    int removeRecentProfile(int groupID, int profileID);
    /// @return the number of stored entries, shown or not; the range of recentEntry()
    int entryCount() const;
    /**
     * Reads a stored entry.
     * @param index the entry, 0..entryCount()-1
     * @param[out] groupID receives the entry's group id @param[out] profileID receives its profile id
     * @return true; false (outputs untouched) when index is out of range
     */
    bool recentEntry(int index, int &groupID, int &profileID) const;
    /// @param profileID a profile id @return the group id of the first entry for it, or -1
    int recentGroupID(int profileID) const;

    // Stepwise changes for the model, which announces the rows they move.
    /// @param profileID a profile id @return the stored position of its entry, or -1
    int entryOfProfile(int profileID) const;
    /// @param entry a stored position @return the row it is shown at, or -1 when its profile is not loaded or entry is out of range
    int rowOfEntry(int entry) const;
    /// Moves a stored entry to the front. @param entry its position @param groupID the group it is now remembered with
    void moveEntryToFront(int entry, int groupID);
    /// Inserts an entry at the front, without dropping any. @param groupID its group id @param profileID its profile id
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
    /// Removes a stored entry. @param entry its position (out of range: nothing happens)
    void removeEntry(int entry);

private:
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
