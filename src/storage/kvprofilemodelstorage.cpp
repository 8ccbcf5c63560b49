// The members of KvProfileModel that read and write the profile files and the
// database. The host finds them on the model, but they are storage work, and
// the catalogue layer does not see the storage classes.
#include "kvprofilemodel.h"

#include "kvprofile.h"
#include "kvprofilecatalogue.h"
#include "kvprofiledatabase.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

bool KvProfileModel::loadProfileFromDB(const QString &databasePath, int profileSet, const QString &iconDirectory,
                                       const QString &userProfilePath, const QString &recentProfilePath)
{
    return KvProfileDatabase::loadProfileFromDB(this, databasePath, profileSet, iconDirectory, userProfilePath,
                                                recentProfilePath);
}

bool KvProfileModel::loadProfile(const QString &groupsPath, const QString &profilesPath, const QString &iconDirectory,
                                 QString *error)
{
    setMoreIcon(iconDirectory + QLatin1Char('/') + QLatin1String(KvProfileCatalogue::MoreIconFile));
    // Views attached before the load learn of the whole catalogue at once.
    beginResetModel();
    const bool loaded = KvProfile().loadGroupDescriptions(groupsPath, iconDirectory, this, error)
                        && KvProfile().loadProfileDescriptions(profilesPath, iconDirectory, this, error);
    endResetModel();
    return loaded;
}

bool KvProfileModel::initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath,
                                 QString *error)
{
    return KvProfileDatabase::initDBByXML(databasePath, groupsPath, profilesPath, error);
}
