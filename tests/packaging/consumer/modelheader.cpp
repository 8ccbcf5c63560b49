// What kvprofilemodel.h invites a host to write must compile with that header alone:
// the built-in groups it returns go straight back into its own calls.
#include <kvprofilemodel.h>

bool builtInGroupsHaveNoIndex(const KvProfileModel &model)
{
    const QModelIndex all = model.groupModelIndex(model.groupAll());
    const QModelIndex recent = model.groupModelIndex(model.groupRecentUsed());
    const QModelIndex user = model.groupModelIndex(model.groupUserDefined());
    return !all.isValid() && !recent.isValid() && !user.isValid();
}
