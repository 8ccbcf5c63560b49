/*
 * Keeps one model's user profiles, recent list and zoom choices in step with files that several
 * processes write. For each file it remembers a stamp and a baseline, the content last read or
 * written, and merges three ways: baseline, file and memory. A save takes the file's lock, reads,
 * merges into the model and writes; the watcher merges the same way but writes nothing. The
 * loaders' note calls set up the state that all of this rests on. Recent and zoom merges lean on
 * the user file's state to know which profiles were deleted, so those saves catch up with the user
 * file first.
 */
#include "kvprofilesharedfiles_p.h"

#include "kvprofile.h"
#include "kvprofileallgroup.h"
#include "kvprofilecatalogue.h"
#include "kvprofileextdata.h"
#include "kvprofileicons_p.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofilewriter_p.h"
#include "kvsharedfilelock_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

const QLatin1String ProfileTag("Profile");
const QLatin1String UserRoot("UserProfileSet");
const QLatin1String RecentRoot("RecentUsedProfileSet");
const QLatin1String ZoomRoot("UsedProfileZoom");
// The reservations live in a small file of their own beside the user file and are guarded by the
// user file's lock, so that an id handed out in one process is seen by the others before its
// profile is saved.
const QLatin1String ReservationRoot("UserProfileIdBlock");
const QLatin1String ReservationTag("Reserved");
const QLatin1String ReservedIDTag("ProfileID");
const QLatin1String ProcessTag("Process");
const QLatin1String TimeTag("Time");
// How long an id stays reserved for a process that has not saved it.
constexpr qint64 ReservationSeconds = 12 * 3600;

constexpr int MaxProfileID = KvProfileCatalogue::MaxProfileID;
constexpr int MaxRecentEntries = KvProfileRecentGroup::MaxEntries;
// A slice of the watcher's read of the user file: well inside one frame.
constexpr int SliceMilliseconds = 8;
// Saves come in bursts (three files, temporary files renamed): one merge for a burst.
constexpr int WatchSettleMilliseconds = 30;

// Sets a flag for a scope.
class Holding
{
public:
    // The destructor clears the flag instead of restoring its former value, so two of these must
    // not nest on one flag. Declare it after the lock it speaks for: it is then destroyed first,
    // and the flag is never set once the lock is gone.
    explicit Holding(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Holding() { m_flag = false; }

private:
    Q_DISABLE_COPY(Holding)
    bool &m_flag;
};

// Walks both lists once and consumes a match in the whole list for each entry of the part. [A, C]
// is found in [A, B, C], while [C, A] is not, because nothing is left after C. An empty part is a
// subsequence of any list, which mergeRecent needs for its search to end.
bool isSubsequence(const KvProfileSharedFiles::Entries &part, const KvProfileSharedFiles::Entries &whole)
{
    int at = 0;
    for (const auto &entry : part) {
        while (at < whole.size() && whole.at(at) != entry)
            ++at;
        if (at == whole.size())
            return false;
        // Step past the match, so that one entry of the whole list cannot serve two of the part.
        ++at;
    }
    return true;
}

// Compares the profile id alone: the same profile listed under another group counts as held.
bool holdsProfile(const KvProfileSharedFiles::Entries &entries, int profileID)
{
    for (const auto &entry : entries) {
        if (entry.second == profileID)
            return true;
    }
    return false;
}

// The zoom store as its loader reads it: the first item of an id wins.
KvXmlFile::Result readZoom(const QString &path, QMap<int, int> *zoom, QString *rootName)
{
    // Collected as a list first, because a map filled during the read would let the last item of
    // an id win.
    QList<QPair<int, int>> items;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, QLatin1String("Item"),
        [&items](const KvXmlFile::Record &item) {
            items.append(qMakePair(item.integer(QLatin1String("ProfileID")), item.integer(QLatin1String("Zoom"))));
        },
        rootName, true, nullptr, KvXmlFile::MaxIdRecords);
    // Inserted back to front so that the earliest item overwrites later ones: items (5, 2) and (5,
    // 3) leave 5 with zoom 2.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        zoom->insert(items.at(i).first, items.at(i).second);
    return result;
}

// With checkKeptAside a file of another kind is kept aside before it is overwritten, and nothing
// is written when that fails. Callers that have just read the file as a zoom store pass false.
bool writeZoom(const QMap<int, int> &zoom, const QString &path, bool checkKeptAside, QString *keptAsidePath = nullptr)
{
    if (checkKeptAside && !KvXmlFile::keepAside(path, ZoomRoot, keptAsidePath))
        return false;
    return KvXmlFile::saveZoomStore(zoom, path);
}

// The form a zoom baseline is kept in: ids below 1 are left out. Such an id in memory is therefore
// always unknown to the baseline, and mergeZoom treats it as this model's own choice.
QMap<int, int> storedZoom(const QMap<int, int> &zoom)
{
    QMap<int, int> stored;
    for (auto it = zoom.cbegin(); it != zoom.cend(); ++it) {
        if (it.key() >= 1)
            stored.insert(it.key(), it.value());
    }
    return stored;
}

} // namespace

// What this model knows of the user file. The digests in it tell a profile changed here from one
// changed elsewhere without a copy of the old profiles.
struct KvProfileSharedFiles::UserState {
    // Only saves to this very path are merged; saveUserFile writes to any other path directly.
    QString path;
    // Where the icons of records merged in later are looked up. It is empty when the state came
    // from a first save and not from a load.
    QString iconDirectory;
    // The file as it was when the baseline was taken. An equal stamp means nobody else wrote
    // since, and the read and merge can be skipped.
    Stamp stamp;
    // False for a file that did not load or is of another kind: the next save keeps it
    // aside and writes the model's profiles, merging nothing.
    bool readable = true;
    // Profile id -> body digest of what the file held when this model last read or wrote it.
    QHash<int, quint64> baseline;
    // Bodies of records the file holds without a usable id, which this model already holds
    // under fresh ids (a multiset: digest -> count).
    QHash<quint64, int> absorbed;
};

// One read of the user file, sorted for the merge. The merge itself changes it: records move to
// the unnumbered list and fresh ids are added, so it serves a single merge.
struct KvProfileSharedFiles::UserDisk {
    // Records with a usable id, first of each id: id -> body digest, and the file's order.
    QHash<int, quint64> digest;
    // The hash has no order of its own; this list lets the others' new profiles be added in the
    // order the file has them.
    QList<int> order;
    // Those of them that differ from the baseline or that it lacks.
    QHash<int, KvXmlFile::Record> records;
    // Records without a usable id (repeated, outside the index's range, held by a shipped profile).
    QList<QPair<KvXmlFile::Record, quint64>> unnumbered;
    // Every usable id seen, repeated ones included, plus those given out during the merge.
    // freshUserID avoids them all, even an id whose digest was removed because a shipped profile
    // holds it.
    QSet<int> ids;
};

// A read of the user file spread over several slices. The reader's callback writes into disk, so
// the struct must stay where it is on the heap; the reader is declared last and is thus destroyed
// before the disk it points to.
struct KvProfileSharedFiles::UserRead {
    // Taken before the read begins and compared when it ends, to notice a file replaced in
    // between.
    Stamp stamp;
    UserDisk disk;
    std::unique_ptr<KvXmlFile::RecordReader> reader;
};

// What this model knows of the recent file. The baseline is the ordered list of (group id, profile
// id) pairs, since the merge depends on order as well as on content.
struct KvProfileSharedFiles::RecentState {
    QString path;
    Stamp stamp;
    bool readable = true;
    Entries baseline;
};

// What this model knows of the zoom store. The baseline maps profile id to zoom and tells a choice
// made here from one that was merely read.
struct KvProfileSharedFiles::ZoomState {
    QString path;
    Stamp stamp;
    bool readable = true;
    QMap<int, int> baseline;
};

// A missing file gives the default stamp, so two looks at a missing file agree. The metadata
// change time is included because a rewrite can keep both the size and the modification time.
KvProfileSharedFiles::Stamp KvProfileSharedFiles::Stamp::of(const QString &path)
{
    Stamp stamp;
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch();
    return stamp;
}

KvProfileSharedFiles::KvProfileSharedFiles(KvProfileModel *model)
    : QObject(model)
    , m_model(model)
{
}

KvProfileSharedFiles::~KvProfileSharedFiles() = default;

// Gives null for a null model and for one that attach was never called on.
KvProfileSharedFiles *KvProfileSharedFiles::of(const KvProfileModel *model)
{
    return model ? KvProfileModel::Internal::sharedFilesOf(model).data() : nullptr;
}

// Creates the object on the first call and returns the same one afterwards. The model is its
// QObject parent and so owns it.
KvProfileSharedFiles *KvProfileSharedFiles::attach(KvProfileModel *model)
{
    if (!KvProfileModel::Internal(model).sharedFiles())
        KvProfileModel::Internal(model).sharedFiles() = new KvProfileSharedFiles(model);
    return KvProfileModel::Internal(model).sharedFiles().data();
}

// Keeps the first entry of each profile, drops group ids below 1 and stops at the limit. (2, 7),
// (0, 8), (3, 7), (2, 9) becomes (2, 7), (2, 9).
KvProfileSharedFiles::Entries KvProfileSharedFiles::normalizedRecent(const Entries &entries)
{
    Entries result;
    for (const auto &entry : entries) {
        if (result.size() >= MaxRecentEntries)
            break;
        if (entry.first >= 1 && !holdsProfile(result, entry.second))
            result.append(entry);
    }
    return result;
}

// --- what the loaders found -------------------------------------------------------------

void KvProfileSharedFiles::noteUserFileLoaded(const QString &path, const QString &iconDirectory, const Stamp &stamp,
                                              bool readable, const QList<const KvProfileItem *> &keptTheirIds,
                                              const QList<const KvProfileItem *> &renumbered)
{
    // Without a path nothing is shared, and any earlier state stays as it was.
    if (path.isEmpty())
        return;
    // A read in progress compares its records with the old baseline and must go before that
    // baseline is replaced.
    m_userRead.reset();
    m_user = std::make_unique<UserState>();
    m_user->path = path;
    m_user->iconDirectory = iconDirectory;
    m_user->stamp = stamp;
    m_user->readable = readable;
    if (readable) {
        // Only profiles that kept the id they have in the file belong in the baseline, which is
        // looked up by that id.
        for (const KvProfileItem *profile : keptTheirIds)
            m_user->baseline.insert(profile->profileID(), KvProfileReader::bodyDigest(*profile));
        // Counted by body, since the file does not know their new ids. Without this the next merge
        // would take the same records for new profiles and add them a second time.
        for (const KvProfileItem *profile : renumbered)
            ++m_user->absorbed[KvProfileReader::bodyDigest(*profile)];
    }
    watch(path);
}

// Starts the recent file's state afresh. An unreadable file leaves the baseline empty, so every
// entry in memory then counts as picked here.
void KvProfileSharedFiles::noteRecentFileLoaded(const QString &path, const Stamp &stamp, bool readable,
                                                const Entries &entries)
{
    if (path.isEmpty())
        return;
    m_recent = std::make_unique<RecentState>();
    m_recent->path = path;
    m_recent->stamp = stamp;
    m_recent->readable = readable;
    if (readable)
        m_recent->baseline = entries;
    watch(path);
}

// Starts the zoom store's state afresh. An unreadable store leaves the baseline empty, so the next
// merge treats every zoom in memory as chosen here.
void KvProfileSharedFiles::noteZoomStoreLoaded(const QString &path, const Stamp &stamp, bool readable,
                                               const QMap<int, int> &zoom)
{
    m_zoom = std::make_unique<ZoomState>();
    m_zoom->path = path;
    m_zoom->stamp = stamp;
    m_zoom->readable = readable;
    if (readable)
        m_zoom->baseline = storedZoom(zoom);
    watch(path);
}

// --- saves ------------------------------------------------------------------------------

bool KvProfileSharedFiles::saveUserFile(const QString &path)
{
    // True without a user group: there is nothing to save, which is not a failure.
    KvProfileUserGroup *group = m_model->groupUserDefined();
    if (!group)
        return true;
    // A model that read no user file shares the first it writes: what is there is another's.
    if (!m_user && !path.isEmpty())
        noteUserFileLoaded(path, QString(), Stamp(), true, {}, {});
    // A save to some other path is an export: no merge, and baseline and stamp stay tied to the
    // shared file.
    if (!m_user || path != m_user->path)
        return KvProfile().saveUserProfileFile(group, path, &m_keptAside);
    // Held until the function returns, so that read, merge and write are one step for every
    // process that takes this lock.
    const KvSharedFileLock lock(path);
    if (!lock.isLocked())
        return false;
    // The merge and the write both reach writeReservations, which would otherwise ask for the lock
    // already held here.
    const Holding holding(m_holdingUserLock);
    // This read overtakes one the watcher may have begun.
    m_userRead.reset();
    // Taken under the lock; an earlier stamp could miss a save that finished while this one
    // waited.
    const Stamp now = Stamp::of(path);
    // Nobody wrote since this model did: its profiles are what the file should hold.
    // A file gone meanwhile tells nothing about the profiles either.
    if (!now.exists || (now == m_user->stamp && m_user->readable))
        return writeUser(false);
    UserDisk disk;
    KvXmlFile::Result result = KvXmlFile::Loaded;
    QString rootName;
    // A file that does not load or has another root cannot be merged. It is kept aside, and the
    // model's profiles are written in its place.
    if (!readUserDisk(disk, &result, &rootName) || rootName != UserRoot)
        return writeUser(true);
    // The merge changes the model, not the disk data. The write that follows stores the model as
    // it then stands, with both sides' changes in it.
    mergeUser(disk);
    return writeUser(false);
}

// Unlike the user file, this one is read and merged on every save, whatever its stamp says. A
// false return means the lock, the keeping aside or the write failed.
bool KvProfileSharedFiles::saveRecentFile(const QString &path)
{
    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    if (!recent)
        return true;
    if (!m_recent && !path.isEmpty())
        noteRecentFileLoaded(path, Stamp(), true, {});
    if (!m_recent || path != m_recent->path)
        return KvProfile().saveRecentUsedFile(recent, path, &m_keptAside);
    // A profile of this model that has to move for one another process saved under its
    // id moves first, so that its entries are saved under the id it keeps.
    catchUpWithUserFile();
    const KvSharedFileLock lock(path);
    if (!lock.isLocked())
        return false;
    Entries disk;
    QString rootName;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, ProfileTag,
        [&disk](const KvXmlFile::Record &record) {
            disk.append(qMakePair(record.integer(QLatin1String("GroupID")), record.integer(QLatin1String("ProfileID"))));
        },
        &rootName, false, nullptr, KvXmlFile::MaxIdRecords);
    bool written = false;
    if (result == KvXmlFile::Loaded && rootName == RecentRoot) {
        // The file's list is normalized first, so that repeated profiles or an overlong list
        // cannot push out valid entries during the merge.
        mergeRecent(normalizedRecent(disk), true, &written);
        return written;
    }
    // Missing, or not a recent file: the model's list as it is (what does not load is kept aside first).
    const Entries entries = recentEntries();
    if (!KvProfileWriter::writeRecentFile(entries, path, &m_keptAside))
        return false;
    // Normalized like the lists read from the file, because the two are compared entry by entry.
    m_recent->baseline = normalizedRecent(entries);
    m_recent->readable = true;
    m_recent->stamp = Stamp::of(path);
    return true;
}

// Merges the store's choices into the file, or writes them as they are when the file is missing or
// of another kind. As in the other saves, a path other than the shared one is written directly.
bool KvProfileSharedFiles::saveZoomStore(const QString &path)
{
    KvProfileExtData *store = m_model->getProfileExtData();
    // The baseline starts empty, so each zoom in the store counts as chosen here and wins over the
    // file's value.
    if (!m_zoom)
        noteZoomStoreLoaded(path, Stamp(), true, {});
    if (path != m_zoom->path)
        return store->saveToFile(path, &m_keptAside) >= 0;
    // Another process may have deleted profiles or claimed an id; the model must know before it
    // decides which ids' zooms to write.
    catchUpWithUserFile();
    const KvSharedFileLock lock(path);
    if (!lock.isLocked())
        return false;
    QMap<int, int> disk;
    QString rootName;
    const KvXmlFile::Result result = readZoom(path, &disk, &rootName);
    bool written = false;
    if (result == KvXmlFile::Loaded && rootName == ZoomRoot) {
        mergeZoom(disk, true, &written);
        return written;
    }
    if (!writeZoom(store->entries(), path, true, &m_keptAside))
        return false;
    m_zoom->baseline = storedZoom(store->entries());
    m_zoom->readable = true;
    m_zoom->stamp = Stamp::of(path);
    return true;
}

// Writes the user group as it stands and, once that succeeded, makes it the new baseline. On
// failure baseline and stamp stay, so the next save still sees the same differences. saveUserFile
// calls it with the lock held.
bool KvProfileSharedFiles::writeUser(bool checkKeptAside)
{
    const KvProfileUserGroup *group = m_model->groupUserDefined();
    if (!group || !KvProfileWriter::writeUserFile(*group, m_user->path, &m_keptAside, checkKeptAside))
        return false;
    QHash<int, quint64> written;
    written.reserve(group->directItemCount());
    for (int i = 0; i < group->directItemCount(); ++i) {
        if (const KvProfileItem *profile = group->directItem(i)) {
            // The first profile of an id counts, as it does when the file is read.
            if (!written.contains(profile->profileID()))
                written.insert(profile->profileID(), KvProfileReader::bodyDigest(*profile));
        }
    }
    // What this model deleted is now gone from the file; the recent file and the zoom
    // store drop it too, whoever else still names it.
    for (auto it = m_user->baseline.cbegin(); it != m_user->baseline.cend(); ++it) {
        if (!written.contains(it.key()))
            m_deletedUserIds.insert(it.key());
    }
    m_user->baseline = written;
    // The file now holds these profiles under their fresh ids, so no unnumbered record is left to
    // recognise.
    m_user->absorbed.clear();
    releaseReservations(written);
    m_user->readable = true;
    // Stamped after the write, so that the watcher does not take this model's own save for
    // another's.
    m_user->stamp = Stamp::of(m_user->path);
    return true;
}

// --- reading and merging the user file ----------------------------------------------------

void KvProfileSharedFiles::collectUserRecord(UserDisk &disk, const KvXmlFile::Record &record) const
{
    const int id = KvProfileReader::recordId(record);
    const quint64 digest = KvProfileReader::bodyDigest(record);
    if (id >= 0 && id <= MaxProfileID)
        disk.ids.insert(id);
    // An id outside 0 to the maximum, or one seen before, cannot identify a profile. For two
    // records with id 7 the first keeps it, and the second is handled by its body alone.
    if (id < 0 || id > MaxProfileID || disk.digest.contains(id)) {
        disk.unnumbered.append(qMakePair(record, digest));
        return;
    }
    disk.digest.insert(id, digest);
    disk.order.append(id);
    // Only what the merge may need is kept: the records that changed or are new.
    const auto known = m_user->baseline.constFind(id);
    if (known == m_user->baseline.cend() || known.value() != digest)
        disk.records.insert(id, record);
}

// Reads the file in one go, unlike the watcher's slices. True means only that it loaded; the
// caller still has to check the root name.
bool KvProfileSharedFiles::readUserDisk(UserDisk &disk, KvXmlFile::Result *result, QString *rootName)
{
    UserDisk *target = &disk;
    KvXmlFile::RecordReader reader(
        m_user->path, ProfileTag, [this, target](const KvXmlFile::Record &record) { collectUserRecord(*target, record); },
        false, KvXmlFile::MaxUserRecords);
    reader.readFor(-1);
    *result = reader.result();
    *rootName = reader.rootName();
    return *result == KvXmlFile::Loaded;
}

// Brings the file's changes into the model and leaves baseline and file to the caller. The order
// of the steps matters: clashes with shipped profiles are sorted out first, deletions come after
// the additions, and renaming comes last, when the set of names is settled.
void KvProfileSharedFiles::mergeUser(UserDisk &disk)
{
    KvProfileUserGroup *group = m_model->groupUserDefined();
    if (!group)
        return;
    QHash<int, KvProfileItem *> mine;
    // Tells this model's user profiles from shipped ones when an id from the file is already held.
    QSet<const KvProfileItem *> users;
    mine.reserve(group->directItemCount());
    for (int i = 0; i < group->directItemCount(); ++i) {
        KvProfileItem *profile = group->directItem(i);
        users.insert(profile);
        if (!mine.contains(profile->profileID()))
            mine.insert(profile->profileID(), profile);
    }

    const QList<int> othersNew = takeOthersNewIds(disk, users);
    const QList<KvProfileItem *> gone = mergeKnownProfiles(disk, mine);
    addOthersNewProfiles(disk, othersNew, mine);
    addUnnumberedProfiles(disk);

    // Until here these profiles still hold their ids, so no addition above was given one of them.
    // The id is read before the removal because the profile is not to be touched after it.
    for (KvProfileItem *profile : std::as_const(gone)) {
        const int id = profile->profileID();
        m_model->removeUserProfile(profile);
        m_model->removeprofileextdata(id);
    }

    renameNewcomersClashingWithDisk(group, disk);
}

QList<int> KvProfileSharedFiles::takeOthersNewIds(UserDisk &disk, const QSet<const KvProfileItem *> &users)
{
    const QHash<int, quint64> &baseline = m_user->baseline;

    // The others' new profiles; one whose id a shipped profile holds needs another id.
    QList<int> othersNew;
    for (int id : std::as_const(disk.order)) {
        if (baseline.contains(id))
            continue;
        KvProfileItem *holder = m_model->profileByID(id);
        if (holder && !users.contains(holder)) {
            // The record is at hand because collectUserRecord keeps each one the baseline lacks.
            // Taking its digest out keeps the shipped profile's id out of the baseline that
            // adoptUserDisk builds.
            disk.unnumbered.append(qMakePair(disk.records.value(id), disk.digest.value(id)));
            disk.digest.remove(id);
            continue;
        }
        othersNew.append(id);
    }
    return othersNew;
}

// Compares three digests per id. Baseline A, file B, memory A takes the file's version; baseline
// A, file B, memory C keeps this model's. Profiles to be removed are returned, not removed here.
QList<KvProfileItem *> KvProfileSharedFiles::mergeKnownProfiles(const UserDisk &disk,
                                                               const QHash<int, KvProfileItem *> &mine)
{
    const QHash<int, quint64> &baseline = m_user->baseline;

    // Profiles both sides knew: the others changed or deleted them, or this model did.
    QList<KvProfileItem *> gone;
    for (auto it = baseline.cbegin(); it != baseline.cend(); ++it) {
        KvProfileItem *profile = mine.value(it.key());
        const auto onDisk = disk.digest.constFind(it.key());
        if (onDisk == disk.digest.cend()) {
            // Deleted elsewhere; kept when this model changed it since.
            if (profile && KvProfileReader::bodyDigest(*profile) == it.value())
                gone.append(profile);
            continue;
        }
        if (!profile) {
            // Deleted here: it does not come back, whatever the others did with it.
            m_deletedUserIds.insert(it.key());
            continue;
        }
        // The differing digest guarantees that the record was kept during the read. When both
        // sides changed the profile, this model's version stays.
        if (onDisk.value() != it.value() && KvProfileReader::bodyDigest(*profile) == it.value())
            updateFromRecord(profile, disk.records.value(it.key()));
    }
    return gone;
}

// Adds each profile the file has and the baseline lacks, after freeing its id when a profile of
// this model sits on it.
void KvProfileSharedFiles::addOthersNewProfiles(const UserDisk &disk, const QList<int> &othersNew,
                                                const QHash<int, KvProfileItem *> &mine)
{
    for (int id : othersNew) {
        if (KvProfileItem *holder = mine.value(id)) {
            // The same profile written by both: nothing to do.
            if (KvProfileReader::bodyDigest(*holder) == disk.digest.value(id))
                continue;
            // This model's newcomer took an id another process saved first (an older
            // file, a hand edit): it moves, with its zoom choice and recent entries.
            renumber(holder, freshUserID(disk.ids));
        }
        addOthersProfile(disk.records.value(id), id);
    }
}

void KvProfileSharedFiles::addUnnumberedProfiles(UserDisk &disk)
{
    // Worked on as a copy, since each match uses up one count. With one body absorbed once but
    // found twice in the file, the first is skipped and the second becomes a new profile.
    QHash<quint64, int> absorbed = m_user->absorbed;
    for (const auto &entry : std::as_const(disk.unnumbered)) {
        auto known = absorbed.find(entry.second);
        if (known != absorbed.end() && known.value() > 0) {
            --known.value();
            continue;
        }
        const int id = freshUserID(disk.ids);
        // No id is left for this record, so it is not added to the model.
        if (id < 0)
            continue;
        // Marked as taken at once, so that the next record does not get the same id.
        disk.ids.insert(id);
        addOthersProfile(entry.first, id);
    }
}

void KvProfileSharedFiles::renameNewcomersClashingWithDisk(const KvProfileUserGroup *group, const UserDisk &disk)
{
    const QHash<int, quint64> &baseline = m_user->baseline;

    // This model's profiles the file does not hold yet: a name another process saved
    // first is theirs, and this model's profile is the one renamed.
    QSet<int> newcomers;
    for (int i = 0; i < group->directItemCount(); ++i) {
        const KvProfileItem *profile = group->directItem(i);
        const int id = profile->profileID();
        if (baseline.contains(id))
            continue;
        const auto onDisk = disk.digest.constFind(id);
        // Same id and same body as in the file: this is a profile just taken over from another
        // process, and its name stands.
        if (onDisk != disk.digest.cend() && onDisk.value() == KvProfileReader::bodyDigest(*profile))
            continue;
        newcomers.insert(id);
    }
    if (!newcomers.isEmpty())
        renameClashingNewcomers(newcomers);
}

// Builds an item from the record and enters it into the catalogue, the user group and any recent
// entries waiting for its id, announcing each new row. The caller must have made sure that the id
// is free.
KvProfileItem *KvProfileSharedFiles::addOthersProfile(const KvXmlFile::Record &record, int id)
{
    KvProfileUserGroup *group = m_model->groupUserDefined();
    auto *profile = new KvProfileItem(nullptr);
    KvProfileIcons icons(m_user->iconDirectory);
    KvProfileReader::readBody(record, icons, profile);
    // Set after the body is read and before the item is appended, so the catalogue and the group
    // get it with its final id.
    profile->setProfileID(id);
    profile->setParent(m_model);
    profile->setModel(m_model);

    // Recent entries of the id have no row while no profile holds it; they are taken
    // out and put back once it is there, each announced as the row it becomes.
    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    QList<QPair<int, int>> parked; // (position, group id)
    if (recent) {
        // Back to front, so that a removal does not shift entries still to be looked at.
        // Prepending leaves the parked list in ascending order, and each entry then goes back to
        // its old position.
        for (int entry = recent->entryCount() - 1; entry >= 0; --entry) {
            int groupID = 0;
            int profileID = 0;
            if (recent->recentEntry(entry, groupID, profileID) && profileID == id) {
                parked.prepend(qMakePair(entry, groupID));
                recent->removeEntry(entry);
            }
        }
    }

    const QModelIndex allIndex = m_model->groupModelIndex(m_model->groupAll());
    // The profile is appended to the cache, so its row is the count from before the append.
    const int allRow = m_model->cachedItemCount();
    if (allIndex.isValid())
        KvProfileModel::Internal(m_model).beginInsertRows(allIndex, allRow, allRow);
    m_model->appendCachedItem(profile);
    if (allIndex.isValid())
        KvProfileModel::Internal(m_model).endInsertRows();
    const QModelIndex groupIndex = m_model->groupModelIndex(group);
    const int row = group->itemCount();
    if (groupIndex.isValid())
        KvProfileModel::Internal(m_model).beginInsertRows(groupIndex, row, row);
    group->appendItem(profile, 0);
    if (groupIndex.isValid())
        KvProfileModel::Internal(m_model).endInsertRows();

    const QModelIndex recentIndex = recent ? m_model->groupModelIndex(recent) : QModelIndex();
    for (const auto &entry : std::as_const(parked)) {
        // Rows and entries differ, because an entry whose profile is unknown shows no row. For an
        // entry at position 2 with an unknown profile at position 1, only one row precedes it, and
        // it is announced as row 1.
        int shownRow = 0;
        for (int i = 0; i < entry.first && i < recent->entryCount(); ++i) {
            int groupID = 0;
            int profileID = 0;
            if (recent->recentEntry(i, groupID, profileID) && m_model->profileByID(profileID))
                ++shownRow;
        }
        if (recentIndex.isValid())
            KvProfileModel::Internal(m_model).beginInsertRows(recentIndex, shownRow, shownRow);
        recent->insertEntry(entry.first, entry.second, id);
        if (recentIndex.isValid())
            KvProfileModel::Internal(m_model).endInsertRows();
    }
    return profile;
}

// Reads into a temporary item and copies that into the existing one. The object stays the same, so
// the pointers that the groups and the merge hold to it remain good.
void KvProfileSharedFiles::updateFromRecord(KvProfileItem *profile, const KvXmlFile::Record &record)
{
    KvProfileItem read(nullptr);
    KvProfileIcons icons(m_user->iconDirectory);
    KvProfileReader::readBody(record, icons, &read);
    profile->copy(&read);
    profile->setNativeName(read.nativeName());
    announceChanged(profile);
}

// A profile can be shown in several groups, each with a model index of its own, so the change is
// announced once per group that shows it.
void KvProfileSharedFiles::announceChanged(KvProfileItem *profile)
{
    const KvProfileGroup *root = m_model->rootGroup();
    for (int g = 0; g < root->groupCount(); ++g) {
        const KvProfileGroup *shownIn = root->groupByIndex(g);
        const QModelIndex index = shownIn ? m_model->indexByGroupIDAndProfileID(shownIn->groupID(), profile->profileID())
                                          : QModelIndex();
        if (index.isValid())
            Q_EMIT m_model->dataChanged(index, index);
    }
}

// Moves a profile of this model to another id and takes its persistent indexes, recent entries and
// zoom along.
void KvProfileSharedFiles::renumber(KvProfileItem *profile, int id)
{
    // With the user block used up the clash stays; the next load of the file parts them.
    if (id < 0)
        return;
    const int old = profile->profileID();
    // Only the internal id of the profile's rows changes: views keep their place on it.
    Q_EMIT m_model->layoutAboutToBeChanged();
    QModelIndexList from;
    QModelIndexList to;
    const QModelIndexList persistent = KvProfileModel::Internal(m_model).persistentIndexList();
    for (const QModelIndex &index : persistent) {
        // The low 16 bits hold the profile id and the rest the group. Moving from 5 to 9 turns
        // 0x00020005 into 0x00020009; rows whose low half is 0xFFFF are passed over.
        const quint32 packed = quint32(index.internalId());
        if ((packed & 0xFFFFu) == 0xFFFFu || int(packed & 0xFFFFu) != old)
            continue;
        from.append(index);
        to.append(KvProfileModel::Internal(m_model).createIndex(index.row(), index.column(), quintptr((packed & 0xFFFF0000u) | quint32(id))));
    }
    profile->setProfileID(id);
    if (KvProfileRecentGroup *recent = m_model->groupRecentUsed()) {
        for (int entry = 0; entry < recent->entryCount(); ++entry) {
            int groupID = 0;
            int profileID = 0;
            if (recent->recentEntry(entry, groupID, profileID) && profileID == old) {
                // Put back at the position it left, so the order of the list does not change.
                recent->removeEntry(entry);
                recent->insertEntry(entry, groupID, id);
            }
        }
    }
    // Must happen between the two layout signals, and after the id is set, so that views find the
    // new indexes valid when layoutChanged arrives.
    KvProfileModel::Internal(m_model).changePersistentIndexList(from, to);
    Q_EMIT m_model->layoutChanged();

    // The zoom choice goes along; what the store held for the old id before is back.
    KvProfileExtData *store = m_model->getProfileExtData();
    // A copy, because the store is changed below while the old value is still needed.
    const QMap<int, int> zoom = store->entries();
    const auto chosen = zoom.constFind(old);
    if (chosen != zoom.cend()) {
        store->setZoom(id, chosen.value());
        // The old id now belongs to the other process's profile. It gets back the zoom last known
        // from the file, or none, and not the choice made for this model's profile.
        if (m_zoom && m_zoom->baseline.contains(old))
            store->setZoom(old, m_zoom->baseline.value(old));
        else
            store->removeZoom(old);
    }
}

// Renames a newcomer while another profile uses its name too. With two profiles called Fast the
// newcomer becomes Fast (2), or Fast (3) when that name is taken.
void KvProfileSharedFiles::renameClashingNewcomers(const QSet<int> &newcomers)
{
    // Every name "All Profiles" shows or holds, with the number of profiles holding it.
    QHash<QString, int> names;
    for (int i = 0; i < m_model->cachedItemCount(); ++i) {
        const KvProfileItem *profile = m_model->cachedItemByIndex(i);
        if (!profile)
            continue;
        const QString shown = profile->name();
        ++names[shown];
        // Shown and stored names are both counted, but a profile whose two names are equal counts
        // once, so that it does not clash with itself.
        if (profile->nativeName() != shown)
            ++names[profile->nativeName()];
    }
    for (int id : newcomers) {
        KvProfileItem *profile = m_model->profileByID(id);
        if (!profile)
            continue;
        const QString name = profile->nativeName();
        // One of the holders is the profile itself; only a second one makes a clash.
        if (names.value(name) < 2)
            continue;
        QString given;
        for (int n = 2;; ++n) {
            given = QStringLiteral("%1 (%2)").arg(name).arg(n);
            if (!names.contains(given))
                break;
        }
        // Kept up to date for the newcomers that follow: of two that share a name only with each
        // other, one is renamed and the other then finds the name its own.
        --names[name];
        ++names[given];
        profile->setNativeName(given);
        announceChanged(profile);
    }
}

// --- the recent file and the zoom store ----------------------------------------------------

KvProfileSharedFiles::Entries KvProfileSharedFiles::recentEntries() const
{
    Entries entries;
    if (const KvProfileRecentGroup *recent = m_model->groupRecentUsed()) {
        for (int i = 0; i < recent->entryCount(); ++i) {
            int groupID = 0;
            int profileID = 0;
            if (recent->recentEntry(i, groupID, profileID))
                entries.append(qMakePair(groupID, profileID));
        }
    }
    return entries;
}

// Joins the deletions already saved with those still pending, which show as ids in the baseline
// that the user group no longer holds. The merges use it to keep other processes' files from
// bringing such ids back.
QSet<int> KvProfileSharedFiles::deletedUserIds() const
{
    QSet<int> deleted = m_deletedUserIds;
    const KvProfileUserGroup *group = m_model->groupUserDefined();
    if (m_user && group) {
        QSet<int> held;
        held.reserve(group->directItemCount());
        for (int i = 0; i < group->directItemCount(); ++i)
            held.insert(group->directItem(i)->profileID());
        for (auto it = m_user->baseline.cbegin(); it != m_user->baseline.cend(); ++it) {
            if (!held.contains(it.key()))
                deleted.insert(it.key());
        }
    }
    return deleted;
}

// With baseline [A, B, C], memory [D, A, C] and file [E, A, B, C], D is the pick and B was dropped
// here, so the result is [D, E, A, C]. Without write only the model changes, and the file's list
// becomes the baseline.
void KvProfileSharedFiles::mergeRecent(const Entries &disk, bool write, bool *written)
{
    const Entries memory = recentEntries();
    const Entries &baseline = m_recent->baseline;
    // This model's picks since it last read the file lead its list; what follows them
    // is the file's list with the entries it dropped left out.
    int picks = int(memory.size());
    // Looks for the shortest head of picks whose remainder still follows the baseline's order.
    // Moving B to the front of [A, B] gives [B, A]: the rest, [A], fits, so B is the one pick.
    for (int start = 0; start <= memory.size(); ++start) {
        if (isSubsequence(memory.mid(start), baseline)) {
            picks = start;
            break;
        }
    }
    Entries merged = memory.mid(0, picks);
    // The list as it would be had this model only picked and dropped nothing. The limit applies
    // here too, so an entry pushed off the end by new picks is not mistaken for one dropped on
    // purpose.
    Entries expected = merged;
    for (const auto &entry : baseline) {
        if (expected.size() < MaxRecentEntries && !holdsProfile(expected, entry.second))
            expected.append(entry);
    }
    Entries dropped;
    for (const auto &entry : std::as_const(expected)) {
        if (!memory.contains(entry))
            dropped.append(entry);
    }
    const QSet<int> deleted = deletedUserIds();
    for (const auto &entry : disk) {
        if (merged.size() >= MaxRecentEntries)
            break;
        if (holdsProfile(merged, entry.second) || dropped.contains(entry) || deleted.contains(entry.second))
            continue;
        merged.append(entry);
    }
    setRecentEntries(merged);
    if (!write) {
        // Picks and drops not yet saved still differ from this baseline, so the next save carries
        // them into the file.
        m_recent->baseline = disk;
        return;
    }
    *written = KvProfileWriter::writeRecentFile(merged, m_recent->path, nullptr);
    if (*written) {
        m_recent->baseline = normalizedRecent(merged);
        m_recent->readable = true;
        m_recent->stamp = Stamp::of(m_recent->path);
    }
}

// Turns the current list into the given one by single removals, moves and inserts, so that views
// keep their selection and place where a model reset would lose them.
void KvProfileSharedFiles::setRecentEntries(const Entries &entries)
{
    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    if (!recent || recentEntries() == entries)
        return;
    const QModelIndex recentIndex = m_model->groupModelIndex(recent);
    for (int entry = recent->entryCount() - 1; entry >= 0; --entry) {
        int groupID = 0;
        int profileID = 0;
        if (!recent->recentEntry(entry, groupID, profileID) || holdsProfile(entries, profileID))
            continue;
        // An entry whose profile is not in the model has no row; it is removed without an
        // announcement.
        const int row = recentIndex.isValid() ? recent->rowOfEntry(entry) : -1;
        if (row >= 0)
            KvProfileModel::Internal(m_model).beginRemoveRows(recentIndex, row, row);
        recent->removeEntry(entry);
        if (row >= 0)
            KvProfileModel::Internal(m_model).endRemoveRows();
    }
    // From the last entry to the first, each brought to the front: the list ends in order.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const int groupID = entries.at(i).first;
        const int profileID = entries.at(i).second;
        const int existing = recent->entryOfProfile(profileID);
        if (existing >= 0) {
            const int fromRow = recentIndex.isValid() ? recent->rowOfEntry(existing) : -1;
            // Qt does not accept a move of a row onto its own place, and an entry without a row
            // has nothing to announce.
            const bool moves = fromRow > 0;
            if (moves)
                KvProfileModel::Internal(m_model).beginMoveRows(recentIndex, fromRow, fromRow, recentIndex, 0);
            recent->moveEntryToFront(existing, groupID);
            if (moves)
                KvProfileModel::Internal(m_model).endMoveRows();
            continue;
        }
        // An unknown profile's entry is stored all the same. It gets its row when addOthersProfile
        // brings the profile in.
        const bool shown = recentIndex.isValid() && m_model->profileByID(profileID);
        if (shown)
            KvProfileModel::Internal(m_model).beginInsertRows(recentIndex, 0, 0);
        recent->insertEntryAtFront(groupID, profileID);
        if (shown)
            KvProfileModel::Internal(m_model).endInsertRows();
    }
}

// Starts from the file and lays this model's changes over it. With baseline {5: 2}, memory {5: 3}
// and file {5: 1, 6: 4} the result is {5: 3, 6: 4}.
void KvProfileSharedFiles::mergeZoom(const QMap<int, int> &disk, bool write, bool *written)
{
    KvProfileExtData *store = m_model->getProfileExtData();
    const QMap<int, int> memory = store->entries();
    const QMap<int, int> &baseline = m_zoom->baseline;
    QMap<int, int> merged = disk;
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) {
        const auto known = baseline.constFind(it.key());
        // A value equal to the baseline was not chosen here, so the file's version of it stands,
        // even when the file no longer has it.
        if (known == baseline.cend() || known.value() != it.value())
            merged.insert(it.key(), it.value());
    }
    for (auto it = baseline.cbegin(); it != baseline.cend(); ++it) {
        // In the baseline but not in memory: the zoom was removed here and must not return from
        // the file.
        if (!memory.contains(it.key()))
            merged.remove(it.key());
    }
    const QSet<int> deleted = deletedUserIds();
    for (int id : deleted)
        merged.remove(id);
    // Loops over the copy taken at the start, since the store changes underneath. Only real
    // differences are passed on to it.
    for (auto it = memory.cbegin(); it != memory.cend(); ++it) {
        if (!merged.contains(it.key()))
            store->removeZoom(it.key());
    }
    for (auto it = merged.cbegin(); it != merged.cend(); ++it) {
        const auto held = memory.constFind(it.key());
        if (held == memory.cend() || held.value() != it.value())
            store->setZoom(it.key(), it.value());
    }
    if (!write) {
        m_zoom->baseline = storedZoom(disk);
        return;
    }
    *written = writeZoom(merged, m_zoom->path, false);
    if (*written) {
        m_zoom->baseline = storedZoom(merged);
        m_zoom->readable = true;
        m_zoom->stamp = Stamp::of(m_zoom->path);
    }
}

// --- user profile ids -------------------------------------------------------------------

QList<KvProfileSharedFiles::Reservation> KvProfileSharedFiles::readReservations() const
{
    QList<Reservation> reservations;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    KvXmlFile::read(
        reservationPath(), ReservationTag,
        [&reservations, now](const KvXmlFile::Record &record) {
            Reservation reservation;
            reservation.id = record.integer(ReservedIDTag);
            // Process and time are stored as text and read as 64-bit numbers.
            reservation.process = record.text(ProcessTag).toLongLong();
            reservation.time = record.text(TimeTag).toLongLong();
            // One left by a process that never saved it (it crashed, or deleted the profile first).
            if (qAbs(now - reservation.time) < ReservationSeconds)
                reservations.append(reservation);
        },
        nullptr, false, nullptr, KvXmlFile::MaxIdRecords);
    return reservations;
}

// Replaces the whole list, and an empty one removes the file. It locks the user file unless the
// caller already does; when that lock is not to be had, the reservation file stays as it was.
void KvProfileSharedFiles::writeReservations(const QList<Reservation> &reservations)
{
    const QString path = reservationPath();
    auto write = [&path, &reservations] {
        if (reservations.isEmpty()) {
            QFile::remove(path);
            return;
        }
        KvXmlFile::saveStreamed(path, ReservationRoot, [&reservations](KvXmlFile::Writer &writer) {
            for (const Reservation &reservation : reservations) {
                writer.beginRecord(ReservationTag);
                writer.value(ReservedIDTag, reservation.id);
                writer.value(ProcessTag, QString::number(reservation.process));
                writer.value(TimeTag, QString::number(reservation.time));
                writer.endRecord();
            }
        });
    };
    if (m_holdingUserLock) {
        write();
        return;
    }
    const KvSharedFileLock lock(m_user->path);
    if (lock.isLocked())
        write();
}

QString KvProfileSharedFiles::reservationPath() const
{
    return m_user->path + QStringLiteral(".nextid");
}

// Drops this process's reservations for ids that are now in the user file. Those of other
// processes stay, and so do its own for profiles not yet saved.
void KvProfileSharedFiles::releaseReservations(const QHash<int, quint64> &saved)
{
    if (!QFileInfo::exists(reservationPath()))
        return;
    const qint64 process = QCoreApplication::applicationPid();
    const QList<Reservation> reservations = readReservations();
    QList<Reservation> kept;
    for (const Reservation &reservation : reservations) {
        if (reservation.process != process || !saved.contains(reservation.id))
            kept.append(reservation);
    }
    writeReservations(kept);
}

// Picks an id that is free in the model, in the file and among other processes' reservations, then
// reserves it. With 10 next, 10 and 12 in the file and 13 reserved elsewhere, the result is 14. It
// returns -1 when no id up to the maximum is found.
int KvProfileSharedFiles::freshUserID(const QSet<int> &diskIds)
{
    KvProfileUserGroup *group = m_model->groupUserDefined();
    if (!group || !m_user)
        return -1;
    const qint64 process = QCoreApplication::applicationPid();
    QList<Reservation> reservations = readReservations();
    // Ids other processes hold for profiles they have not saved yet.
    QSet<int> reserved;
    for (const Reservation &reservation : std::as_const(reservations)) {
        if (reservation.process != process)
            reserved.insert(reservation.id);
    }
    int id = group->nextProfileID();
    for (int taken : diskIds) {
        // Ids above the maximum are ignored; a stray one in the file would otherwise use up the
        // whole range at once.
        if (taken >= id && taken <= MaxProfileID)
            id = taken + 1;
    }
    while (id <= MaxProfileID && (m_model->profileByID(id) || diskIds.contains(id) || reserved.contains(id)))
        ++id;
    if (id > MaxProfileID)
        return -1;
    // The group learns of the id at once, before any profile carries it.
    group->registerProfileID(id);
    reservations.append({id, process, QDateTime::currentSecsSinceEpoch()});
    writeReservations(reservations);
    return id;
}

// Gives the id for a profile created here. NotShared tells the caller that no shared file is
// involved and that the id is not chosen by this class.
int KvProfileSharedFiles::newUserProfileID(KvProfileUserGroup *group)
{
    if (!m_user || group != m_model->groupUserDefined())
        return NotShared;
    const KvSharedFileLock lock(m_user->path);
    // Another process holding the lock far too long: an id from what this model knows,
    // which the merge of the next save moves should it clash.
    if (!lock.isLocked())
        return freshUserID(QSet<int>());
    // The lock spans the look at the file, the choice and the reservation, so two processes that
    // both hold it in turn cannot choose the same id.
    const Holding holding(m_holdingUserLock);
    // Ids the file holds that this model has not seen: another process saved since.
    QSet<int> diskIds;
    // An unchanged stamp means the model already knows what the file holds, which saves reading it
    // for each new profile.
    if (Stamp::of(m_user->path) != m_user->stamp) {
        KvXmlFile::read(
            m_user->path, ProfileTag,
            [&diskIds](const KvXmlFile::Record &record) { diskIds.insert(record.integer(QLatin1String("Id"))); },
            nullptr, false, nullptr, KvXmlFile::MaxUserRecords);
    }
    return freshUserID(diskIds);
}

// --- watching ---------------------------------------------------------------------------

void KvProfileSharedFiles::watch(const QString &)
{
    // Armed on the first pass of the event loop: a model that is loaded, saved and gone
    // before one runs (a tool, a test) never sets up a watcher it could not use.
    if (m_armPending)
        return;
    if (m_watcher) {
        arm();
        return;
    }
    m_armPending = true;
    QTimer::singleShot(0, this, &KvProfileSharedFiles::arm);
}

// Sets up watcher and timers on the first call and adds whatever paths are not watched yet, so it
// can be called again after each load.
void KvProfileSharedFiles::arm()
{
    m_armPending = false;
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &KvProfileSharedFiles::onPathChanged);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &KvProfileSharedFiles::onPathChanged);
        m_watchTimer = new QTimer(this);
        m_watchTimer->setSingleShot(true);
        m_watchTimer->setInterval(WatchSettleMilliseconds);
        connect(m_watchTimer, &QTimer::timeout, this, &KvProfileSharedFiles::onWatchTimeout);
        m_sliceTimer = new QTimer(this);
        m_sliceTimer->setSingleShot(true);
        // With no interval the next slice runs on the next pass of the event loop, and input and
        // painting get their turn between slices.
        m_sliceTimer->setInterval(0);
        connect(m_sliceTimer, &QTimer::timeout, this, &KvProfileSharedFiles::onReadSlice);
    }
    for (const QString *path : {m_user ? &m_user->path : nullptr, m_recent ? &m_recent->path : nullptr,
                                m_zoom ? &m_zoom->path : nullptr}) {
        if (!path)
            continue;
        const QFileInfo info(*path);
        // The directory too: a save renames a new file over the old one, which ends the
        // file's own watch, and a file that does not exist yet appears there.
        const QString directory = info.absolutePath();
        if (QFileInfo(directory).isDir() && !m_watcher->directories().contains(directory))
            m_watcher->addPath(directory);
        if (info.exists() && !m_watcher->files().contains(*path))
            m_watcher->addPath(*path);
    }
    // What changed between the load and now.
    m_watchTimer->start();
}

// Which path changed does not matter, since the timeout compares the stamps of all files. Starting
// a running timer restarts it, so the merge waits until 30 milliseconds have passed without a
// further change.
void KvProfileSharedFiles::onPathChanged(const QString &)
{
    // Watch again what a rename replaced.
    for (const QString *path : {m_user ? &m_user->path : nullptr, m_recent ? &m_recent->path : nullptr,
                                m_zoom ? &m_zoom->path : nullptr}) {
        if (path && QFileInfo::exists(*path) && !m_watcher->files().contains(*path))
            m_watcher->addPath(*path);
    }
    m_watchTimer->start();
}

// Merges the files whose stamp changed. The two small ones are read here at once; the user file is
// only begun and then read in slices.
void KvProfileSharedFiles::onWatchTimeout()
{
    if (m_user && Stamp::of(m_user->path) != m_user->stamp)
        startUserRead();
    if (m_recent) {
        const Stamp now = Stamp::of(m_recent->path);
        // A file that is gone is no order to empty the list: memory and baseline stay, and the
        // next save writes the file again.
        if (now != m_recent->stamp && now.exists) {
            Entries disk;
            QString rootName;
            const KvXmlFile::Result result = KvXmlFile::read(
                m_recent->path, ProfileTag,
                [&disk](const KvXmlFile::Record &record) {
                    disk.append(qMakePair(record.integer(QLatin1String("GroupID")),
                                          record.integer(QLatin1String("ProfileID"))));
                },
                &rootName, false, nullptr, KvXmlFile::MaxIdRecords);
            if (result == KvXmlFile::Loaded && rootName == RecentRoot) {
                mergeRecent(normalizedRecent(disk), false, nullptr);
                m_recent->readable = true;
            } else {
                m_recent->readable = false;
            }
            // The stamp from before the read is kept, so a write during it shows as a change next
            // time. It is also noted for a file that did not load, which is then not read again
            // until it changes.
            m_recent->stamp = now;
        }
    }
    // The same steps for the zoom store: an unreadable one leaves the store and its baseline
    // alone.
    if (m_zoom) {
        const Stamp now = Stamp::of(m_zoom->path);
        if (now != m_zoom->stamp && now.exists) {
            QMap<int, int> disk;
            QString rootName;
            const KvXmlFile::Result result = readZoom(m_zoom->path, &disk, &rootName);
            if (result == KvXmlFile::Loaded && rootName == ZoomRoot) {
                mergeZoom(disk, false, nullptr);
                m_zoom->readable = true;
            } else {
                m_zoom->readable = false;
            }
            m_zoom->stamp = now;
        }
    }
}

// Begins a sliced read unless one is under way. Skipping is enough in that case, as onReadSlice
// compares stamps at the end and starts over when the file has changed.
void KvProfileSharedFiles::startUserRead()
{
    if (m_userRead || !m_user)
        return;
    const Stamp now = Stamp::of(m_user->path);
    if (!now.exists)
        return;
    m_userRead = std::make_unique<UserRead>();
    m_userRead->stamp = now;
    UserDisk *target = &m_userRead->disk;
    m_userRead->reader = std::make_unique<KvXmlFile::RecordReader>(
        m_user->path, ProfileTag, [this, target](const KvXmlFile::Record &record) { collectUserRecord(*target, record); },
        false, KvXmlFile::MaxUserRecords);
    if (m_sliceTimer)
        m_sliceTimer->start();
}

// Reads for one slice and, once the file is through, either starts again on a newer file, marks it
// unreadable or merges it.
void KvProfileSharedFiles::onReadSlice()
{
    if (!m_userRead)
        return;
    if (!m_userRead->reader->readFor(SliceMilliseconds)) {
        if (m_sliceTimer)
            m_sliceTimer->start();
        return;
    }
    // Moved out first, so that startUserRead finds the place empty and can begin anew. The disk
    // data does not move with the pointer, and the reader's callback still points at it.
    const std::unique_ptr<UserRead> read = std::move(m_userRead);
    // Replaced again while it was read: read the newer one.
    if (Stamp::of(m_user->path) != read->stamp) {
        startUserRead();
        return;
    }
    const KvXmlFile::Result result = read->reader->result();
    if (result != KvXmlFile::Loaded || read->reader->rootName() != UserRoot) {
        m_user->readable = false;
        m_user->stamp = read->stamp;
        return;
    }
    adoptUserDisk(read->disk, read->stamp);
}

// Merges a file that is not about to be rewritten and takes its content as the baseline.
void KvProfileSharedFiles::adoptUserDisk(UserDisk &disk, const Stamp &stamp)
{
    mergeUser(disk);
    // What the file holds, not what the model holds: changes and deletions made here and not yet
    // saved remain visible as differences for the next save.
    m_user->baseline = disk.digest;
    m_user->absorbed.clear();
    // These records stay in the file without a usable id. Counting them keeps the next read from
    // adding them again.
    for (const auto &entry : std::as_const(disk.unnumbered))
        ++m_user->absorbed[entry.second];
    m_user->readable = true;
    m_user->stamp = stamp;
}

// Merges a changed user file at once, ahead of a recent or zoom save. Nothing happens while this
// object already holds the user lock, or when the stamp is unchanged. A file that does not load
// leaves the state alone for the next save to deal with.
void KvProfileSharedFiles::catchUpWithUserFile()
{
    if (!m_user || m_holdingUserLock)
        return;
    const Stamp now = Stamp::of(m_user->path);
    if (!now.exists || now == m_user->stamp)
        return;
    const KvSharedFileLock lock(m_user->path, KvSharedFileLock::ReadWaitMilliseconds);
    const Holding holding(m_holdingUserLock);
    // A sliced read would compare against the baseline that is about to be replaced.
    m_userRead.reset();
    UserDisk disk;
    KvXmlFile::Result result = KvXmlFile::Loaded;
    QString rootName;
    const Stamp read = Stamp::of(m_user->path);
    if (readUserDisk(disk, &result, &rootName) && rootName == UserRoot)
        adoptUserDisk(disk, read);
}

// Does the watcher's work without the event loop and returns when the user file is read through.
// Should the file be replaced meanwhile, the loop goes on with the newer one. A slice timer still
// pending afterwards finds no read and does nothing.
void KvProfileSharedFiles::mergeChangesNow()
{
    if (m_watchTimer)
        m_watchTimer->stop();
    onWatchTimeout();
    while (m_userRead)
        onReadSlice();
}
