#ifndef KVPROFILESHAREDFILES_P_H
#define KVPROFILESHAREDFILES_P_H

// Keeps a model's user profile file, recent file and zoom store in step with
// the other processes that share them: further host windows, the kvprofile
// tool. Each save takes the file's lock, reads what is on disk and writes it
// back with only this model's own changes since it last read or wrote the
// file applied; in between, a watcher merges what the others wrote into the
// model, row by row.

#include "kvprofile_export.h"
#include "kvxmlfile_p.h"

#include <utility>

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

class QFileSystemWatcher;
class QTimer;
class KvProfileItem;
class KvProfileModel;
class KvProfileUserGroup;

class KVPROFILE_EXPORT KvProfileSharedFiles : public QObject
{
    Q_OBJECT
public:
    /// (group id, profile id) pairs of the recent list, most recent first.
    using Entries = QList<QPair<int, int>>;

    /// What a file looked like when this process last read or wrote it. A file
    /// another process replaced (always by renaming a new file over it) differs.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        static Stamp of(const QString &path);
        bool operator==(const Stamp &other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified && changed == other.changed;
        }
        bool operator!=(const Stamp &other) const { return !(*this == other); }
    };

    /// The model's, or null while it has loaded none of the shared files.
    static KvProfileSharedFiles *of(const KvProfileModel *model);
    /// The model's, made on first use (a QObject child of the model).
    static KvProfileSharedFiles *attach(KvProfileModel *model);
    ~KvProfileSharedFiles() override;

    // The loaders report what they found, read under the file's lock. A file that is
    // missing counts as read (and empty); one that is not readable is kept aside, not merged.
    void noteUserFileLoaded(const QString &path, const QString &iconDirectory, const Stamp &stamp, bool readable,
                            const QList<const KvProfileItem *> &keptTheirIds,
                            const QList<const KvProfileItem *> &renumbered);
    void noteRecentFileLoaded(const QString &path, const Stamp &stamp, bool readable, const Entries &entries);
    void noteZoomStoreLoaded(const QString &path, const Stamp &stamp, bool readable, const QMap<int, int> &zoom);

    /// The model's saves: the file's lock, then what is on disk with this model's changes
    /// applied over it. A path the model did not load from is written from the model alone.
    /// False when the lock or the write failed; the file is then as it was.
    bool saveUserFile(const QString &path);
    bool saveRecentFile(const QString &path);
    bool saveZoomStore(const QString &path);
    // The copy the last save kept aside of a file that did not load as one of
    // its kind (empty when none), handed out once.
    QString takeKeptAside() { return std::exchange(m_keptAside, QString()); }

    /// newUserProfileID() for a group whose ids this object does not keep.
    static constexpr int NotShared = -2;
    /// A user profile id that neither this model nor any other process sharing the user file
    /// has handed out (reserved in "<user file>.nextid" until saved); -1 when the user block is used up,
    /// NotShared when the model loaded no user file.
    int newUserProfileID(KvProfileUserGroup *group);

    /// Merges at once what other processes wrote since this model last looked, as the
    /// watcher does a moment after a file changed.
    void mergeChangesNow();

    /// The recent list a file of these entries loads as: the first five distinct profiles
    /// with a group.
    static Entries normalizedRecent(const Entries &entries);

private:
    Q_DISABLE_COPY(KvProfileSharedFiles)
    explicit KvProfileSharedFiles(KvProfileModel *model);

    struct UserState;
    struct UserDisk;
    struct UserRead;
    struct RecentState;
    struct ZoomState;

    void watch(const QString &path);
    void arm();
    void onPathChanged(const QString &path);
    void onWatchTimeout();
    void onReadSlice();
    void startUserRead();

    void collectUserRecord(UserDisk &disk, const KvXmlFile::Record &record) const;
    // What the user file holds, read in full now.
    bool readUserDisk(UserDisk &disk, KvXmlFile::Result *result, QString *rootName);
    // Brings the other processes' changes into the model; disk is what they left.
    void adoptUserDisk(UserDisk &disk, const Stamp &stamp);
    // The watcher's merge of the user file done now, before the recent file or the zoom store is saved.
    void catchUpWithUserFile();
    void mergeUser(UserDisk &disk);
    // The steps of mergeUser(), in this order.
    QList<int> takeOthersNewIds(UserDisk &disk, const QSet<const KvProfileItem *> &users);
    QList<KvProfileItem *> mergeKnownProfiles(const UserDisk &disk, const QHash<int, KvProfileItem *> &mine);
    void addOthersNewProfiles(const UserDisk &disk, const QList<int> &othersNew,
                              const QHash<int, KvProfileItem *> &mine);
    void addUnnumberedProfiles(UserDisk &disk);
    void renameNewcomersClashingWithDisk(const KvProfileUserGroup *group, const UserDisk &disk);
    void mergeRecent(const Entries &disk, bool write, bool *written);
    void mergeZoom(const QMap<int, int> &disk, bool write, bool *written);
    bool writeUser(bool checkKeptAside);

    // Model changes with their row signals.
    KvProfileItem *addOthersProfile(const KvXmlFile::Record &record, int id);
    void updateFromRecord(KvProfileItem *profile, const KvXmlFile::Record &record);
    void renumber(KvProfileItem *profile, int id);
    void renameClashingNewcomers(const QSet<int> &newcomers);
    void announceChanged(KvProfileItem *profile);
    void setRecentEntries(const Entries &entries);

    Entries recentEntries() const;
    // Ids of user profiles this model deleted, saved or not.
    QSet<int> deletedUserIds() const;
    // A fresh id for a profile that has to move, against the model, the file and the reservation.
    int freshUserID(const QSet<int> &diskIds);
    // Ids handed out but not saved yet, with the process and the time (seconds) of each,
    // kept in "<user file>.nextid"; written under the user file's lock.
    struct Reservation {
        int id;
        qint64 process;
        qint64 time;
    };
    QList<Reservation> readReservations() const;
    void writeReservations(const QList<Reservation> &reservations);
    QString reservationPath() const;
    // Drops this process's reservations of ids the user file now holds.
    void releaseReservations(const QHash<int, quint64> &saved);

    KvProfileModel *m_model;
    std::unique_ptr<UserState> m_user;
    std::unique_ptr<RecentState> m_recent;
    std::unique_ptr<ZoomState> m_zoom;
    std::unique_ptr<UserRead> m_userRead;
    QSet<int> m_deletedUserIds;
    // Set while this process holds the user file's lock.
    bool m_holdingUserLock = false;
    QString m_keptAside;
    bool m_armPending = false;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_watchTimer = nullptr;
    QTimer *m_sliceTimer = nullptr;
};

#endif
