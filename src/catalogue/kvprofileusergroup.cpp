/*
 * Presents the group's direct items unchanged as its rows and tracks the next user profile id to
 * try. registerProfileID() moves that counter past ids already in use.
 */
#include "kvprofileusergroup.h"
#include "kvprofileusergroup_p.h"

#include "kvprofilemodel.h"

KvProfileUserGroup::KvProfileUserGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileGroup(id, nativeName, parent)
    , d(new Private)
{
}

KvProfileUserGroup::~KvProfileUserGroup() = default;

int KvProfileUserGroup::nextProfileID() const
{
    return d->m_nextProfileID;
}

bool KvProfileUserGroup::buildDescendantItemList()
{
    // Shows its direct items; nothing to build.
    return true;
}

int KvProfileUserGroup::itemCount() const
{
    return directItemCount();
}

int KvProfileUserGroup::itemIndex(KvProfileItem *item) const
{
    if (!item)
        return -1;
    const int count = directItemCount();
    for (int i = 0; i < count; ++i) {
        if (directItem(i) == item)
            return i;
    }
    return -1;
}

KvProfileItem *KvProfileUserGroup::item(int index) const
{
    return directItem(index);
}

// newProfileID() is defined with the shared files' code (src/storage/kvprofilemodelsharing.cpp).

void KvProfileUserGroup::registerProfileID(int id)
{
    // The counter only rises, so ids may be registered in any order.
    if (id < d->m_nextProfileID)
        return;
    // Comparing before adding keeps id + 1 from overflowing: 10004 gives 10005, while MaxProfileID
    // or more stops the counter at MaxProfileID + 1.
    d->m_nextProfileID = id >= MaxProfileID ? MaxProfileID + 1 : id + 1;
}
