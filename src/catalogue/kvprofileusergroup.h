#ifndef KVPROFILEUSERGROUP_H
#define KVPROFILEUSERGROUP_H

#include "kvprofilecatalogue.h"
#include "kvprofilegroup.h"

/// Built-in group "User Defined": shows its direct items; hands out user profile ids from 10000.
class KVPROFILE_EXPORT KvProfileUserGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    static constexpr int FirstUserProfileID = KvProfileCatalogue::FirstUserProfileID;
    /// Highest id the catalogue index can reach (0xFFFF marks a group).
    static constexpr int MaxProfileID = KvProfileCatalogue::MaxProfileID;

    KvProfileUserGroup(int id, const QString &nativeName, QObject *parent);
    ~KvProfileUserGroup() override;

    bool buildDescendantItemList() override;
    int itemCount() const override;
    int itemIndex(KvProfileItem *item) const override;
    KvProfileItem *item(int index) const override;

    /// The next user profile id that no profile of the model holds, then raises it past it;
    /// -1 once ids above 65534 would be needed.
    int newProfileID();
    /// Raises the next id above id when id is at least the next id.
    void registerProfileID(int id);
    int nextProfileID() const { return m_nextProfileID; }

private:
    int m_nextProfileID = FirstUserProfileID;
};

#endif
