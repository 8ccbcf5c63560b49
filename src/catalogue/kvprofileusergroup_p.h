#ifndef KVPROFILEUSERGROUP_P_H
#define KVPROFILEUSERGROUP_P_H

// The user group's data, shared with the storage side that hands out new ids.

#include "kvprofileusergroup.h"

class KvProfileUserGroup::Private
{
public:
    int m_nextProfileID = FirstUserProfileID;
};

#endif
