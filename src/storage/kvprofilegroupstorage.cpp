// The member of KvProfileGroup that asks the database which profiles a profile
// set leaves out; the catalogue layer does not see the database class.
#include "kvprofilegroup.h"

#include "kvprofiledatabase.h"

void KvProfileGroup::deleteExclusiveItem(QString databasePath, int profileSet)
{
    removeDescendantItemsById(KvProfileDatabase::excludedItems(databasePath, profileSet, groupID()));
}
