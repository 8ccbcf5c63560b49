// The members of KvProfileModel that read and write the profile files and the
// database. The host finds them on the model, but they are storage work, and
// the catalogue layer does not see the storage classes.
#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"

#include "kvprofile.h"
#include "kvprofilecatalogue.h"
#include "kvprofiledatabase.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <utility>

bool KvProfileModel::loadProfileFromDB(const QString &databasePath, int profileSet, const QString &iconDirectory,
                                       const QString &userProfilePath, const QString &recentProfilePath,
                                       QString *error)
{
    return KvProfileDatabase::loadProfileFromDB(this, databasePath, profileSet, iconDirectory, userProfilePath,
                                                recentProfilePath, error);
}

bool KvProfileModel::loadProfile(const QString &groupsPath, const QString &profilesPath, const QString &iconDirectory,
                                 QString *error)
{
    setMoreIcon(iconDirectory + QLatin1Char('/') + QLatin1String(KvProfileCatalogue::MoreIconFile));
    const auto loadInto = [&](KvProfileModel *target) {
        return KvProfile().loadGroupDescriptions(groupsPath, iconDirectory, target, error)
               && KvProfile().loadProfileDescriptions(profilesPath, iconDirectory, target, error);
    };
    if (d->m_cachedGroups.isEmpty() && d->m_cachedItems.isEmpty()) {
        // Views attached before the load learn of the whole catalogue at once.
        beginResetModel();
        clearCatalogue();
        reloadZoomStore();
        const bool loaded = loadInto(this);
        endResetModel();
        return loaded;
    }

    // A loaded catalogue is replaced only by one that loaded whole: the files
    // are read into a model of their own first.
    KvProfileModel staging;
    if (!loadInto(&staging))
        return false;
    beginResetModel();
    clearCatalogue();
    for (KvProfileGroup *group : std::as_const(staging.d->m_cachedGroups)) {
        group->setParent(this);
        group->setModel(this);
        appendCachedGroup(group);
    }
    for (int i = 0; i < staging.d->m_rootGroup->groupCount(); ++i)
        d->m_rootGroup->appendGroup(staging.d->m_rootGroup->groupByIndex(i), staging.d->m_rootGroup->groupSequence(i));
    for (KvProfileItem *item : std::as_const(staging.d->m_cachedItems)) {
        item->setParent(this);
        item->setModel(this);
        appendCachedItem(item);
    }
    staging.d->m_cachedGroups.clear();
    staging.d->m_cachedItems.clear();
    reloadZoomStore();
    endResetModel();
    return true;
}

bool KvProfileModel::initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath,
                                 QString *error)
{
    return KvProfileDatabase::initDBByXML(databasePath, groupsPath, profilesPath, error);
}
