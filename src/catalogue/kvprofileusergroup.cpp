#include "kvprofileusergroup.h"

#include "kvprofilemodel.h"

KvProfileUserGroup::KvProfileUserGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileGroup(id, nativeName, parent)
{
}

KvProfileUserGroup::~KvProfileUserGroup() = default;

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

int KvProfileUserGroup::newProfileID()
{
    // A catalogue of 10,000 profiles or more numbers its own profiles into the
    // user block: skip every id a loaded profile holds, so that a new user
    // profile never shadows a shipped one.
    if (const KvProfileModel *owner = model()) {
        while (m_nextProfileID <= MaxProfileID && owner->profileByID(m_nextProfileID))
            ++m_nextProfileID;
    }
    // Ids above MaxProfileID would collide with the group marker of the
    // catalogue index or be cut to 16 bits; hand out none rather than a wrong one.
    if (m_nextProfileID > MaxProfileID)
        return -1;
    return m_nextProfileID++;
}

void KvProfileUserGroup::registerProfileID(int id)
{
    if (id < m_nextProfileID)
        return;
    m_nextProfileID = id >= MaxProfileID ? MaxProfileID + 1 : id + 1;
}
