#ifndef KVPROFILEUSERGROUP_H
#define KVPROFILEUSERGROUP_H

#include "kvprofilecatalogue.h"
#include "kvprofilegroup.h"

#include <memory>

/**
 * @brief Built-in group "User Defined": the profiles the user saved.
 *
 * Shows its direct items, in the order added; hands out user profile ids from
 * 10000 up. Hosts add and remove user profiles through
 * KvProfileModel::addUserProfile() and KvProfileModel::removeUserProfile().
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileUserGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    /// The first id newProfileID() hands out.
    static constexpr int FirstUserProfileID = KvProfileCatalogue::FirstUserProfileID;
    /// Highest id the catalogue index can reach (0xFFFF marks a group).
    static constexpr int MaxProfileID = KvProfileCatalogue::MaxProfileID;

    /**
     * Creates the group with no profiles.
     * @param id the group id @param nativeName "User Defined" @param parent the QObject parent (the model)
     */
    KvProfileUserGroup(int id, const QString &nativeName, QObject *parent);
    /// Destroys the group, not its profiles (the model owns them).
    ~KvProfileUserGroup() override;

    /// Does nothing: the group shows its direct items. @return true
    bool buildDescendantItemList() override;
    /// @return the number of direct items
    int itemCount() const override;
    /// @param item the profile (borrowed) @return the position of its first direct-item entry, or -1
    int itemIndex(KvProfileItem *item) const override;
    /// @param index a row @return the profile of direct item index (borrowed), or null when out of range
    KvProfileItem *item(int index) const override;

    /**
     * Hands out an id for a new user profile. Ids are never handed back.
     * @return the next user profile id that no profile of the model holds (the counter then passes it);
     * -1 once ids above 65534 would be needed
     */
    int newProfileID();
    /// Raises the next id above a loaded one. @param id a user profile id; when at least the next id, the next id becomes id + 1
    void registerProfileID(int id);
    /// @return the id newProfileID() tries first
    int nextProfileID() const;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
