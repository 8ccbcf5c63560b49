// The members of the catalogue classes that read and write the files several
// processes share: the user profile file, the recent file and the zoom store.
// They go through KvProfileSharedFiles, which locks, re-reads and merges.
#include "kvprofilemodel.h"

#include "kvprofileextdata.h"
#include "kvprofilesharedfiles_p.h"
#include "kvprofileusergroup.h"
#include "kvsharedfilelock_p.h"

namespace {

QString zoomStorePath(const QString &directory)
{
    return directory + QLatin1String("/profileext.data");
}

} // namespace

bool KvProfileModel::saveUserProfiles(const QString &path)
{
    return KvProfileSharedFiles::attach(this)->saveUserFile(path);
}

bool KvProfileModel::saveRecentUsedProfiles(const QString &path)
{
    return KvProfileSharedFiles::attach(this)->saveRecentFile(path);
}

bool KvProfileModel::loadprofileextdata(const QString &directory)
{
    const QString path = zoomStorePath(directory);
    const KvSharedFileLock lock(path, KvSharedFileLock::ReadWaitMilliseconds);
    const KvProfileSharedFiles::Stamp stamp = KvProfileSharedFiles::Stamp::of(path);
    KvProfileExtData read;
    const int items = read.loadFromFile(path);
    KvProfileSharedFiles *shared = KvProfileSharedFiles::attach(this);
    if (items < 0) {
        shared->noteZoomStoreLoaded(path, stamp, false, QMap<int, int>());
        return false;
    }
    const QMap<int, int> zoom = read.entries();
    for (auto it = zoom.cbegin(); it != zoom.cend(); ++it)
        m_extData->setZoom(it.key(), it.value());
    shared->noteZoomStoreLoaded(path, stamp, true, zoom);
    return true;
}

bool KvProfileModel::saveprofileextdata(const QString &directory)
{
    return KvProfileSharedFiles::attach(this)->saveZoomStore(zoomStorePath(directory));
}

int KvProfileUserGroup::newProfileID()
{
    // Shared with other processes: the id is reserved beside the user file, so no
    // other window or tool hands it out as well.
    if (KvProfileSharedFiles *shared = KvProfileSharedFiles::of(model())) {
        const int id = shared->newUserProfileID(this);
        if (id != KvProfileSharedFiles::NotShared)
            return id;
    }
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
