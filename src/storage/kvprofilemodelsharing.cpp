// The members of the catalogue classes that read and write the files several
// processes share: the user profile file, the recent file and the zoom store.
// They go through KvProfileSharedFiles, which locks, re-reads and merges.
#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"

#include "kvprofileextdata.h"
#include "kvprofilesharedfiles_p.h"
#include "kvprofileusergroup.h"
#include "kvprofileusergroup_p.h"
#include "kvsharedfilelock_p.h"

#include <QPointer>

namespace {

QString zoomStorePath(const QString &directory)
{
    return directory + QLatin1String("/profileext.data");
}

} // namespace

bool KvProfileModel::saveUserProfiles(const QString &path)
{
    const QPointer<KvProfileModel> alive(this);
    KvProfileSharedFiles *shared = KvProfileSharedFiles::attach(this);
    const bool saved = shared->saveUserFile(path);
    // The merge announces rows: a slot may have deleted the model meanwhile.
    if (alive && d->m_sharedFiles)
        reportKeptAside(path, d->m_sharedFiles->takeKeptAside());
    return saved;
}

bool KvProfileModel::saveRecentUsedProfiles(const QString &path)
{
    const QPointer<KvProfileModel> alive(this);
    KvProfileSharedFiles *shared = KvProfileSharedFiles::attach(this);
    const bool saved = shared->saveRecentFile(path);
    if (alive && d->m_sharedFiles)
        reportKeptAside(path, d->m_sharedFiles->takeKeptAside());
    return saved;
}

bool KvProfileModel::loadprofileextdata(const QString &directory)
{
    d->m_zoomDirectory = directory;
    const QString path = zoomStorePath(directory);
    const KvSharedFileLock lock(path, KvSharedFileLock::ReadWaitMilliseconds);
    const KvProfileSharedFiles::Stamp stamp = KvProfileSharedFiles::Stamp::of(path);
    KvProfileExtData read;
    QString problem;
    const int items = read.loadFromFile(path, &problem);
    KvProfileSharedFiles *shared = KvProfileSharedFiles::attach(this);
    if (items < 0) {
        shared->noteZoomStoreLoaded(path, stamp, false, QMap<int, int>());
    } else {
        const QMap<int, int> zoom = read.entries();
        for (auto it = zoom.cbegin(); it != zoom.cend(); ++it)
            d->m_extData->setZoom(it.key(), it.value());
        shared->noteZoomStoreLoaded(path, stamp, true, zoom);
    }
    if (!problem.isEmpty())
        noteUnusableFile(path, problem);
    return items >= 0;
}

void KvProfileModel::reloadZoomStore()
{
    if (d->m_zoomDirectory.isNull())
        return;
    // The file is read afresh, as the user and recent files are; a file that
    // cannot be read leaves the store as it was, as loadprofileextdata() does.
    const QString path = zoomStorePath(d->m_zoomDirectory);
    const KvSharedFileLock lock(path, KvSharedFileLock::ReadWaitMilliseconds);
    const KvProfileSharedFiles::Stamp stamp = KvProfileSharedFiles::Stamp::of(path);
    KvProfileExtData fresh;
    if (fresh.loadFromFile(path) < 0)
        return;
    clearZoomStore();
    const QMap<int, int> zoom = fresh.entries();
    for (auto it = zoom.cbegin(); it != zoom.cend(); ++it)
        d->m_extData->setZoom(it.key(), it.value());
    // What the store now holds is what later saves merge against.
    KvProfileSharedFiles::attach(this)->noteZoomStoreLoaded(path, stamp, true, zoom);
}

bool KvProfileModel::saveprofileextdata(const QString &directory)
{
    const QString path = zoomStorePath(directory);
    const QPointer<KvProfileModel> alive(this);
    const bool saved = KvProfileSharedFiles::attach(this)->saveZoomStore(path);
    if (alive && d->m_sharedFiles)
        reportKeptAside(path, d->m_sharedFiles->takeKeptAside());
    return saved;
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
        while (d->m_nextProfileID <= MaxProfileID && owner->profileByID(d->m_nextProfileID))
            ++d->m_nextProfileID;
    }
    // Ids above MaxProfileID would collide with the group marker of the
    // catalogue index or be cut to 16 bits; hand out none rather than a wrong one.
    if (d->m_nextProfileID > MaxProfileID)
        return -1;
    return d->m_nextProfileID++;
}
