#ifndef KVPROFILEMODEL_H
#define KVPROFILEMODEL_H

#include "kvprofile_export.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPair>
#include <QPixmap>
#include <QStringList>

#include <functional>

class KvProfileGroup;
class KvProfileItem;
class KvProfileModelItem;
class KvProfileAllGroup;
class KvProfileRecentGroup;
class KvProfileUserGroup;
class KvProfileExtData;
class KvProfileSharedFiles;

/**
 * The profile catalogue: a two-level item model (top-level groups, then the
 * profiles each group lists) whose internal ids pack the group id in the high
 * 16 bits and the profile id (0xFFFF for a group) in the low 16 bits; a
 * group id outside 0..65535 or a profile id outside 0..65534 gets no index.
 * Owns every node and the zoom store as QObject children.
 */
class KVPROFILE_EXPORT KvProfileModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit KvProfileModel(QObject *parent = nullptr);
    ~KvProfileModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// The four below only announce the change; they alter nothing and return true.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;

    // Lookups; the first match in load order wins. They go through tables
    // that the nodes keep current: a node renamed or renumbered after it was
    // added tells its model (setNativeName, setGroupID, setProfileID).
    KvProfileGroup *rootGroup() const { return m_rootGroup; }
    KvProfileGroup *groupByID(int id) const;
    KvProfileGroup *groupByNativeName(const QString &name) const;
    KvProfileGroup *groupByModelIndex(const QModelIndex &index) const;
    KvProfileItem *profileByID(int id) const;
    KvProfileItem *profileByModelIndex(const QModelIndex &index) const;
    KvProfileModelItem *modelItemByModelIndexID(int id) const;
    /// Index of a top-level group, or invalid.
    QModelIndex groupModelIndex(const KvProfileGroup *group) const;
    /// Index of profileID under the top-level group groupID, or invalid.
    QModelIndex indexByGroupIDAndProfileID(int groupID, int profileID) const;

    KvProfileAllGroup *groupAll() const;
    KvProfileRecentGroup *groupRecentUsed() const;
    KvProfileUserGroup *groupUserDefined() const;
    bool isUserProfile(KvProfileItem *item) const;

    // Cached lists: every loaded group and every profile ("All Profiles").
    bool appendCachedGroup(KvProfileGroup *group);
    bool appendCachedItem(KvProfileItem *item);
    int cachedGroupCount() const { return m_cachedGroups.size(); }
    KvProfileGroup *cachedGroupByIndex(int index) const;
    int cachedItemCount() const { return m_cachedItems.size(); }
    KvProfileItem *cachedItemByIndex(int index) const;
    int cachedItemIndex(KvProfileItem *item) const;
    /// Removes item (every entry of it, each a row of "All Profiles") from the cached list and
    /// deletes it; false (nothing deleted) when absent.
    bool removeCachedItem(KvProfileItem *item);

    // Display settings read by the painters. The badge and more icons keep their file's pixel size;
    // above zoom 1 they are drawn from a "name@2x" file beside it when there is one.
    QPixmap moreIcon() const { return m_moreIcon; }
    void setMoreIcon(const QString &path);
    QPixmap cudaIcon() const { return m_cudaIcon; }
    void setCUDAIcon(const QString &path);
    bool cudaShow() const { return m_cudaShow; }
    void setCUDAShow(bool show) { m_cudaShow = show; }
    QPixmap atiIcon() const { return m_atiIcon; }
    void setATIIcon(const QString &path);
    bool atiShow() const { return m_atiShow; }
    void setATIShow(bool show) { m_atiShow = show; }
    QColor flagColor() const { return m_flagColor; }
    void setFlagColor(const QColor &color) { m_flagColor = color; }
    /// The index the host remembered; kept as a persistent index, so it follows row changes.
    QModelIndex defaultIndex() const { return m_defaultIndex; }
    void setDefaultIndex(const QModelIndex &index) { m_defaultIndex = index; }

    // User and recent profiles
    /// Adds a profile (id, name and model already set) to "User Defined"; its index, or invalid.
    QModelIndex addUserProfile(KvProfileItem *profile);
    /// Removes and deletes a user profile (signals userprofileDelete first); false if not one.
    bool removeUserProfile(KvProfileItem *profile);
    /// Records the index's (group id, profile id) as most recent; announces the
    /// "Recent Used" rows that move, appear or leave (no reset).
    void addRecentUsedProfile(const QModelIndex &index);
    /// Removes the entries equal to the index's (group id, profile id), announcing their rows; true.
    bool removeRecentUsedProfile(const QModelIndex &index);

    /// Write the user profile / recent file; false when the file could not be written. Under the
    /// file's lock the file is read again and only this model's changes since it last read or wrote
    /// the file are applied over what other processes saved (which the model then shows too).
    bool saveUserProfiles(const QString &path);
    bool saveRecentUsedProfiles(const QString &path);

    // Moving user profiles between installations
    /// What importUserProfiles() does with a profile whose name "All Profiles" already shows.
    enum UserImportClash {
        RenameOnClash,  ///< add it as "Name (2)", "Name (3)", ...
        SkipOnClash,    ///< leave it out (also when a shipped profile has the name)
        ReplaceOnClash  ///< overwrite the user profile of that name (a shipped name is still renamed)
    };
    Q_ENUM(UserImportClash)
    /// What importUserProfiles() did, profile by profile (names as in the file).
    struct UserImportReport {
        bool fileRead = false; ///< false: the file was not read and nothing changed (see error)
        QString error;
        QStringList added;                       ///< added under their own names
        QList<QPair<QString, QString>> renamed;  ///< (name in the file, name given), added so
        QStringList skipped;
        QStringList replaced;
        QList<QPair<QString, QString>> refused;  ///< (name in the file, reason)
        /// Ids of the profiles added or replaced, in file order.
        QList<int> ids;
    };
    /// Writes the user profiles with these ids (all when ids is empty), in group order, in the
    /// user profile file format, each with its zoom choice in a "Zoom" element that the user file
    /// reader ignores. Atomic; false (nothing written) when there is no "User Defined" group, an
    /// id names no user profile or the file cannot be written.
    bool exportUserProfiles(const QString &path, const QList<int> &ids = QList<int>()) const;
    /// Adds the profiles of an exported file (root "UserProfileSet") as new user profiles with
    /// ids from the user block and their zoom choices; names already shown are handled by
    /// policy. A file that is missing, does not parse or is of another kind changes nothing.
    UserImportReport importUserProfiles(const QString &path, UserImportClash policy = RenameOnClash);

    // Loading and import
    /// Loads one profile set from the SQLite catalogue, then the user and recent files.
    /// False only when the database cannot be opened.
    bool loadProfileFromDB(const QString &databasePath, int profileSet, const QString &iconDirectory,
                           const QString &userProfilePath, const QString &recentProfilePath);
    /// Loads a catalogue straight from the groups and profiles description files. False, with the
    /// reason in *error, when a file is missing, unreadable, malformed or nested too deep (a bad
    /// groups file loads nothing; a bad profiles file leaves the groups and adds no profile) or
    /// when the library has no profile ids left for it.
    bool loadProfile(const QString &groupsPath, const QString &profilesPath, const QString &iconDirectory,
                     QString *error = nullptr);
    /// Imports the description files into the database's profile_group and profile_item tables,
    /// all or nothing: false (the database as before, the reason in *error) on any fault.
    bool initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath,
                     QString *error = nullptr);

    // Zoom store ("profileext.data" in a directory)
    /// True for a loaded or missing file; false for a present file that cannot be read or parsed, or
    /// nests deeper than any store (the store stays as it was; the next save keeps the file aside).
    bool loadprofileextdata(const QString &directory);
    /// False when the file cannot be written (the old file is then untouched). A file there that does
    /// not load or is not a zoom store is first kept beside it as "profileext.data.unreadable-<time>".
    /// Merges with other processes' zoom choices as saveUserProfiles() does.
    bool saveprofileextdata(const QString &directory);
    bool addprofileextdata(int profileID, int zoom);
    bool removeprofileextdata(int profileID);
    /// Stored zoom mode, or 1 without entry.
    int getprofileextdata(int profileID);
    KvProfileExtData *getProfileExtData() const { return m_extData; }

    // Change tracking for the remembered displayed names and name searches.
    /// Rises whenever a displayed name may have changed: a language change (a translator
    /// installed or removed), a node renamed, the set of groups changed.
    quint64 nameRevision() const { return m_nameRevision; }
    /// Rises with nameRevision() and whenever a group's list or the cached lists change.
    quint64 listRevision() const { return m_listRevision; }
    /// Called by a node of this model whose native name changed.
    void noteNodeNameChanged(bool isGroup);
    /// Called by a node of this model whose group or profile id changed.
    void noteNodeIdChanged(bool isGroup);
    /// Called by a profile of this model whose id changed; one not (yet) in the
    /// cached list leaves the id lookups as they are.
    void noteProfileIdChanged(const KvProfileItem *profile);
    /// Called by a group of this model whose shown profiles changed.
    void noteListChanged() { ++m_listRevision; }

Q_SIGNALS:
    void userprofileDelete(QModelIndex idxItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    int groupIndex(KvProfileGroup *group) const;
    KvProfileGroup *group(int index) const;

private:
    Q_DISABLE_COPY(KvProfileModel)
    // The loader announces a whole load as one model reset.
    friend class KvProfileDatabase;
    // Merges what other processes wrote to the shared files, announcing the rows it changes.
    friend class KvProfileSharedFiles;

    KvProfileGroup *m_rootGroup = nullptr;
    QPixmap m_moreIcon;
    QPixmap m_cudaIcon;
    bool m_cudaShow = true;
    QPixmap m_atiIcon;
    bool m_atiShow = true;
    QColor m_flagColor = QColor(255, 0, 0, 255);
    QList<KvProfileGroup *> m_cachedGroups;
    QList<KvProfileItem *> m_cachedItems;
    QPersistentModelIndex m_defaultIndex;
    KvProfileExtData *m_extData = nullptr;
    // Set once the model has loaded one of the files other processes share (a QObject child).
    QPointer<KvProfileSharedFiles> m_sharedFiles;

    // Removes the recent entries matches(group id, profile id) accepts, row by row.
    void removeRecentEntries(const std::function<bool(int, int)> &matches);

    // First-match lookup tables over m_cachedItems (profile id -> first
    // profile, profile -> first position); rebuilt lazily after a removal.
    void rebuildLookup() const;
    void noteAppendedItem(KvProfileItem *item, int position) const;
    // Updates the tables for item having left the cached list at position.
    void noteRemovedItem(const KvProfileItem *item, int position) const;
    mutable QHash<int, KvProfileItem *> m_profileByID;
    mutable QHash<const KvProfileItem *, int> m_cachedItemPosition;
    mutable bool m_lookupDirty = false;
    // The same for m_cachedGroups (group id / native name -> first group).
    void rebuildGroupLookup() const;
    void noteAppendedGroup(KvProfileGroup *group) const;
    mutable QHash<int, KvProfileGroup *> m_groupByID;
    mutable QHash<QString, KvProfileGroup *> m_groupByNativeName;
    mutable bool m_groupLookupDirty = false;
    quint64 m_nameRevision = 1;
    quint64 m_listRevision = 1;
};

#endif
