#ifndef KVPROFILEMODEL_H
#define KVPROFILEMODEL_H

#include "kvprofile_export.h"
// The built-in groups groupAll(), groupRecentUsed() and groupUserDefined() return go
// back into the model's own calls (groupModelIndex(groupAll())), which needs them complete.
#include "kvprofileallgroup.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofiletypes.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPair>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <memory>

class KvProfileGroup;
class KvProfileItem;
class KvProfileModelItem;
class KvProfileExtData;
class KvProfileSharedFiles;

/**
 * @brief The profile catalogue: a two-level item model of groups and profiles.
 *
 * Top-level groups are the rows of the invalid parent; under each group are
 * the profiles it lists. Internal ids pack the group id in the high 16 bits
 * and the profile id (0xFFFF for a group) in the low 16 bits, so a profile is
 * found by its id alone, whichever group it is shown under; a group id outside
 * 0..65535 or a profile id outside 0..65534 gets no index. Every index has
 * one column; Qt::DisplayRole is the displayed name, Qt::DecorationRole the
 * small icon, Qt::ToolTipRole the description.
 *
 * The built-in groups are found by native name: "All Profiles" (groupAll()),
 * "Recent Used" (groupRecentUsed()), "User Defined" (groupUserDefined()); a
 * catalogue loaded from description files has none of them.
 *
 * Ownership: the model owns every group and profile and the zoom store as
 * QObject children; each getter returning a node returns a borrowed pointer,
 * valid until the node leaves the catalogue (removeUserProfile(),
 * removeCachedItem()) or the model is destroyed. Keep a QPointer or an
 * index, not a plain pointer, across such changes.
 *
 * "Zoom" means two things here: the screen zoom factor
 * (HxResourceMgr::getZoomDPI()), by which icons are scaled when they are
 * loaded, and the video zoom mode kept per user profile in the zoom store
 * (getprofileextdata(): 0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium).
 *
 * Threads: the catalogue is data (its pictures are QImages), so a model without
 * a parent may be created and loaded on a worker thread, moved to the GUI thread
 * with moveToThread() from the worker and handed over (KvProfileCatalogueLoader
 * does this). From then on, as every model, it is used on the GUI thread only.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    /// Creates an empty catalogue (only the invisible root group). @param parent the QObject parent, or null
    explicit KvProfileModel(QObject *parent = nullptr);
    /// Destroys every group and profile of the catalogue and the zoom store.
    ~KvProfileModel() override;

    // QAbstractItemModel
    /**
     * @reimp
     * @param row a top-level group's row (invalid parent) or a profile's row in its group
     * @param column the column; not compared with columnCount()
     * @param parent invalid, or a group's index
     * @return the index, or an invalid index when no node is there
     */
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    /// @reimp @param child an index @return the group of a profile index; invalid for a group or an invalid index
    QModelIndex parent(const QModelIndex &child) const override;
    /// @reimp @param parent invalid or a group's index @return the top-level groups, or the group's itemCount(); 0 for a profile
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    /// @reimp @param parent any index @return 1
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    /**
     * @reimp
     * @param index a node's index
     * @param role Qt::DisplayRole (the displayed name), Qt::DecorationRole (the small icon) or Qt::ToolTipRole (the description)
     * @return the value; invalid for any other role or an index naming no loaded node
     */
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /**
     * @reimp
     * @param section 0 @param orientation Qt::Horizontal @param role Qt::DisplayRole
     * @return the translated "Profile" for those three; invalid otherwise
     */
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /**
     * Changes nothing: the rows come from loads and the user and recent operations.
     * The three below do the same.
     * @param row the first row @param count the number of rows @param parent the parent
     * @return false, and nothing is emitted
     */
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    /// Only announces the change. @param column the first column @param count the number @param parent the parent @return true
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    /// Only announces the change. @param row the first row @param count the number @param parent the parent @return true
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    /// Only announces the change. @param column the first column @param count the number @param parent the parent @return true
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;

    // Lookups; the first match in load order wins. They go through tables
    // that the nodes keep current: a node renamed or renumbered after it was
    // added tells its model (setNativeName, setGroupID, setProfileID).
    /// @return the invisible root group "Virtual Root" (borrowed), whose child groups are the top-level groups
    KvProfileGroup *rootGroup() const;
    /// @param id a group id @return the first loaded group with that id (borrowed), or null
    KvProfileGroup *groupByID(int id) const;
    /// @param name a native name, compared exactly @return the first loaded group with that name (borrowed), or null
    KvProfileGroup *groupByNativeName(const QString &name) const;
    /// @param index an index of this model @return the group a group index names (borrowed); null for a profile index
    KvProfileGroup *groupByModelIndex(const QModelIndex &index) const;
    /// @param id a profile id @return the first loaded profile with that id (borrowed), or null
    KvProfileItem *profileByID(int id) const;
    /// @param index an index of this model @return the profile a profile index names (borrowed); null for a group index
    KvProfileItem *profileByModelIndex(const QModelIndex &index) const;
    /// @param id an internal id (QModelIndex::internalId()) @return the group or profile it names (borrowed), or null
    KvProfileModelItem *modelItemByModelIndexID(int id) const;
    /// @param group a group (borrowed) @return its index when it is a top-level group, or invalid
    QModelIndex groupModelIndex(const KvProfileGroup *group) const;
    /**
     * @param groupID a top-level group's id @param profileID a profile's id
     * @return the index of the profile under that group, or invalid when the group is not top-level or does not list it
     */
    QModelIndex indexByGroupIDAndProfileID(int groupID, int profileID) const;

    /// @return the group "All Profiles" (borrowed), or null when the catalogue has none
    KvProfileAllGroup *groupAll() const;
    /// @return the group "Recent Used" (borrowed), or null when the catalogue has none
    KvProfileRecentGroup *groupRecentUsed() const;
    /// @return the group "User Defined" (borrowed), or null when the catalogue has none
    KvProfileUserGroup *groupUserDefined() const;
    /// @param item a profile (borrowed) @return whether "User Defined" lists it
    bool isUserProfile(KvProfileItem *item) const;

    // Cached lists: every loaded group and every profile ("All Profiles").
    /**
     * Appends a group to the loaded groups, without any check; the loaders call it.
     * @param group the group, which should have this model as QObject parent @return true
     */
    bool appendCachedGroup(KvProfileGroup *group);
    /**
     * Appends a profile to the loaded profiles ("All Profiles"), without any check.
     * @param item the profile, which should have this model as QObject parent @return true
     */
    bool appendCachedItem(KvProfileItem *item);
    /// @return the number of loaded groups, top-level or not
    int cachedGroupCount() const;
    /// @param index a position @return the loaded group there (borrowed), or null when out of range
    KvProfileGroup *cachedGroupByIndex(int index) const;
    /// @return the number of loaded profiles, user profiles included
    int cachedItemCount() const;
    /// @param index a position @return the loaded profile there (borrowed), or null when out of range
    KvProfileItem *cachedItemByIndex(int index) const;
    /// @param item a profile (borrowed) @return its first position among the loaded profiles, or -1
    int cachedItemIndex(KvProfileItem *item) const;
    /**
     * Removes a profile (every entry of it, each a row of "All Profiles") from the loaded
     * profiles and deletes it.
     * @param item the profile; deleted on success, so the caller's pointer dangles
     * @return true; false (nothing deleted) when absent
     */
    bool removeCachedItem(KvProfileItem *item);

    // Display settings read by the painters. The badge and more icons keep their file's pixel size;
    // above zoom 1 they are drawn from a "name@2x" file beside it when there is one.
    // The CUDA and ATI badges are on by default: once their pictures are set, every profile whose
    // video codec is "libx264" shows both (ATI: all but a few profile ids, see
    // KvProfileItem::isATISupportVideoCodec()). A host without hardware encoding switches each
    // off with setCUDAShow(false) / setATIShow(false), or simply sets no picture.
    // The pictures are held as QImages (any thread); the pixmap accessors are for the GUI thread.
    /// @return the arrow drawn on groups with subgroups
    QPixmap moreIcon() const;
    /// @return the more arrow's picture, with its device pixel ratio; any thread @since 2.0
    QImage moreIconImage() const;
    /// @param path the picture file (KvProfileCatalogue::MoreIconFile in the icon directory); a bad path gives none
    void setMoreIcon(const QString &path);
    /// @return the CUDA badge
    QPixmap cudaIcon() const;
    /// @return the CUDA badge's picture, with its device pixel ratio; any thread @since 2.0
    QImage cudaIconImage() const;
    /// @param path the badge file (KvProfileCatalogue::CudaBadgeFile); a bad path gives no badge
    void setCUDAIcon(const QString &path);
    /// @return whether the CUDA badge is drawn
    bool cudaShow() const;
    /**
     * Switches the CUDA badge. It is on by default: once a badge picture is set, every profile whose
     * codec KvProfileItem::isCUDASupportVideoCodec() accepts (every "libx264" profile) shows it.
     * @param show false never draws it
     */
    void setCUDAShow(bool show);
    /// @return the ATI badge
    QPixmap atiIcon() const;
    /// @return the ATI badge's picture, with its device pixel ratio; any thread @since 2.0
    QImage atiIconImage() const;
    /// @param path the badge file (KvProfileCatalogue::AtiBadgeFile); a bad path gives no badge
    void setATIIcon(const QString &path);
    /// @return whether the ATI badge is drawn
    bool atiShow() const;
    /**
     * Switches the ATI badge. It is on by default: once a badge picture is set, every profile
     * KvProfileItem::isATISupportVideoCodec() accepts shows it, beside the CUDA badge.
     * @param show false never draws it
     */
    void setATIShow(bool show);
    /// @return the colour of the mark on 3D groups (red by default)
    QColor flagColor() const;
    /// @param color the colour of the mark drawn on groups whose flags have bit 0 (3D) set
    void setFlagColor(const QColor &color);
    /// @return the index the host remembered; kept as a persistent index, so it follows row changes
    QModelIndex defaultIndex() const;
    /**
     * Remembers the host's default profile. The settings dialog shows it (and replaces it) when the
     * user deletes the last user profile.
     * @param index an index of this model, or invalid
     */
    void setDefaultIndex(const QModelIndex &index);

    // User and recent profiles
    /**
     * Adds a user profile (id, native name and model already set, e.g. from
     * KvProfileUserGroup::newProfileID()) to "User Defined" and "All Profiles", announcing the
     * new rows.
     * @param profile the new profile; on success the model owns it (it becomes a QObject child of
     *        the model and is deleted by removeUserProfile(), removeCachedItem() or the model)
     * @return its index under "User Defined"; invalid, with nothing changed and the profile
     *         still the caller's, when there is no "User Defined" top-level group, another
     *         loaded profile holds its id, the id is outside 0..65534 or it is loaded already
     */
    QModelIndex addUserProfile(KvProfileItem *profile);
    /**
     * Removes a user profile from the catalogue and deletes it. Emits userprofileDelete() first,
     * then drops its recent entries, announcing every row that leaves.
     * @param profile a profile "User Defined" lists; deleted on success, so the caller's pointer dangles
     * @return true; false (nothing changes, nothing emitted) when it is not a user profile
     */
    bool removeUserProfile(KvProfileItem *profile);
    /**
     * Records a pick as most recent; announces the "Recent Used" rows that move, appear or
     * leave (no reset). Nothing happens without "Recent Used".
     * @param index the picked profile's index: its (group id, profile id) is recorded
     */
    void addRecentUsedProfile(const QModelIndex &index);
    /**
     * Removes the recent entries equal to an index's (group id, profile id), announcing their rows.
     * @param index a profile's index
     * @return true
     */
    bool removeRecentUsedProfile(const QModelIndex &index);

    /**
     * Writes the user profile file (root "UserProfileSet") atomically; see KvProfile::saveUserProfileFile().
     * Under the file's lock the file is read again and only this model's changes since it last read
     * or wrote the file are applied over what other processes saved (which the model then shows
     * too). A file there that does not load as one is first kept aside, which fileWarnings() names.
     * @param path the file @return true (also when there is no "User Defined", writing nothing); false when the file could not be written
     */
    bool saveUserProfiles(const QString &path);
    /**
     * Writes the recent file (root "RecentUsedProfileSet") atomically; see KvProfile::saveRecentUsedFile().
     * @param path the file @return true (also when there is no "Recent Used", writing nothing); false when the file could not be written
     */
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
        QString error;         ///< why the file was not read (translated); empty when it was
        QStringList added;                       ///< added under their own names
        QList<QPair<QString, QString>> renamed;  ///< (name in the file, name given), added so
        QStringList skipped;                     ///< left out (SkipOnClash)
        QStringList replaced;                    ///< overwrote the user profile of that name (ReplaceOnClash)
        QList<QPair<QString, QString>> refused;  ///< (name in the file, reason)
        /// Ids of the profiles added or replaced, in file order.
        QList<int> ids;
    };
    /**
     * Writes user profiles in the user profile file format, each with its zoom choice in a
     * "Zoom" element that the user file reader ignores. Atomic.
     * @param path the file to write
     * @param ids the ids of the profiles to write, in group order; empty: every user profile
     * @return true; false (nothing written) when there is no "User Defined" group, an id names no
     *         user profile or the file cannot be written
     */
    bool exportUserProfiles(const QString &path, const QList<int> &ids = QList<int>()) const;
    /**
     * Adds the profiles of an exported file (root "UserProfileSet") as new user profiles with ids
     * from the user block and their zoom choices. A file that is missing, does not parse or is of
     * another kind changes nothing. The model owns the profiles it adds.
     * @param path the exported file
     * @param policy what to do with a profile whose name "All Profiles" already shows
     * @return what happened to each profile; UserImportReport::fileRead false when nothing was read
     */
    UserImportReport importUserProfiles(const QString &path, UserImportClash policy = RenameOnClash);

    // Loading and import
    /**
     * Empties the catalogue as one model reset: every group, profile and recent
     * entry is deleted, the zoom store emptied and the default index cleared.
     * The badge and more icons, their switches and the flag colour stay, and so
     * does the directory last given to loadprofileextdata(), which the next load
     * reads again. rootGroup() is a new, empty group afterwards.
     */
    void clear();
    /**
     * Loads one profile set from the SQLite catalogue, then the user and recent files (a missing
     * file is a first run: empty lists). Announced as one model reset. A user or recent file that
     * cannot be used is left out and reported through fileWarnings().
     * A load onto a loaded model replaces its catalogue in the same one reset: the user and
     * recent files, and the zoom store of the directory last given to loadprofileextdata(),
     * are read afresh. A load that fails leaves the catalogue as it was.
     * The database is read on a connection of the library's own, unique name (the host's
     * connections are never touched); a database another process holds locked is waited for
     * for a quarter of a second at most.
     * @param databasePath the catalogue database, opened read-only
     * @param profileSet the profile set to show (table "profile_set_group_inclusive")
     * @param iconDirectory the directory the stored icon file names are relative to
     * @param userProfilePath the user profile file
     * @param recentProfilePath the recent file
     * @param error when not null, receives why the load failed, naming the database: no such
     *        file, not an SQLite database, locked by another process, no profile catalogue tables,
     *        no such profile set, or a query that failed or went past the catalogue's bounds.
     *        Cleared on success.
     * @return true when the set was loaded; false leaves the catalogue as it was
     */
    bool loadProfileFromDB(const QString &databasePath, int profileSet, const QString &iconDirectory,
                           const QString &userProfilePath, const QString &recentProfilePath,
                           QString *error = nullptr);
    /**
     * Loads a catalogue straight from the groups and profiles description files (plain groups
     * only: no built-in groups). Each group lists its profiles in profiles-file order; a group
     * repeating an earlier GroupId is left out. A load onto a loaded model replaces its catalogue
     * in one model reset only when both files loaded whole (the zoom store is then read afresh as
     * by loadProfileFromDB()); on false that catalogue stays as it was.
     * @param groupsPath the groups description file @param profilesPath the profiles description file
     * @param iconDirectory the directory the icon file names are relative to
     * @param[out] error receives the reason of a failure, when not null; on success it names the
     *        groups left out for a repeated GroupId (empty when none were left out)
     * @return true; false when a file is missing, unreadable, malformed or nested too deep (a bad
     *         groups file loads nothing; a bad profiles file leaves the groups and adds no profile) or
     *         when the library has no profile ids left for it
     */
    bool loadProfile(const QString &groupsPath, const QString &profilesPath, const QString &iconDirectory,
                     QString *error = nullptr);
    /**
     * Imports the description files into the database's profile_group and profile_item tables,
     * all or nothing. The model itself does not change.
     * @param databasePath the SQLite database to fill @param groupsPath the groups description file
     * @param profilesPath the profiles description file
     * @param[out] error receives the reason (file, line, element) of a failure, when not null
     * @return true; false (the database as before) on any fault
     */
    bool initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath,
                     QString *error = nullptr);

    // Zoom store ("profileext.data" in a directory): one video zoom mode per user profile
    // (0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium), as the settings dialog's zoom list codes it.
    // Nothing saves it by itself: call saveprofileextdata().
    /**
     * Merges the file "profileext.data" of a directory into the zoom store. The directory is
     * remembered: a later catalogue load reads the store from it afresh.
     * @param directory the directory; the file's path is directory + "/profileext.data"
     * @return true for a loaded or missing file; false for a present file that cannot be read or
     *         parsed, or nests deeper than any store (the store stays as it was; the next save keeps
     *         the file aside). Such a file, and one of another kind, is reported through fileWarnings().
     */
    bool loadprofileextdata(const QString &directory);
    /**
     * Writes the zoom store to "profileext.data" in a directory, atomically, merged with other
     * processes' zoom choices as saveUserProfiles() does. A file there that does not load or is
     * not a zoom store is first kept beside it as "profileext.data.unreadable-<time>", which
     * fileWarnings() names.
     * @param directory the directory
     * @return true; false when the file cannot be written (the old file is then untouched)
     */
    bool saveprofileextdata(const QString &directory);
    /**
     * Stores a profile's zoom mode, replacing an earlier one.
     * @param profileID the profile @param zoom the video zoom mode: 0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium
     * @return true
     */
    bool addprofileextdata(int profileID, int zoom);
    /// Forgets a profile's zoom mode. @param profileID the profile @return true
    bool removeprofileextdata(int profileID);
    /// @param profileID the profile @return its stored video zoom mode (0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium), or 1 without entry
    int getprofileextdata(int profileID);
    /**
     * @brief The stored video zoom mode of a profile, beside getprofileextdata().
     * @param profileID the profile's id
     * @return the stored mode; KvProfileTypes::ZoomMode::Letterbox (code 1) without an entry
     * @since 1.1
     */
    KvProfileTypes::ZoomMode profileZoomMode(int profileID) const;
    /**
     * @brief Stores the video zoom mode of a profile, beside addprofileextdata(); saved with
     * saveprofileextdata().
     * @param profileID the profile's id
     * @param mode the zoom mode, replacing an earlier one
     * @since 1.1
     */
    void setProfileZoomMode(int profileID, KvProfileTypes::ZoomMode mode);
    /// @return the zoom store (borrowed; owned by the model, never null; do not delete it)
    KvProfileExtData *getProfileExtData() const;

    // The user's own files that could not be used
    /**
     * A user profile, recent or zoom file that a load could not use as it stands, or that a save
     * kept aside before replacing it.
     */
    struct FileWarning {
        QString file;          ///< the file as the host named it
        QString reason;        ///< why it could not be used, in English (for logs and messages)
        QString keptAsidePath; ///< the copy a save kept ("<file>.unreadable-<time>"); empty until then
    };
    /**
     * The files found unusable by loadProfileFromDB(), loadprofileextdata() and the saves since
     * the last clearFileWarnings(): one entry per file, in the order they were found. A load
     * leaves such a file's content out (its profiles, entries or zoom choices are not shown);
     * the next save keeps the file aside and names the copy in keptAsidePath.
     * @return the warnings, oldest first
     */
    QList<FileWarning> fileWarnings() const;
    /**
     * Forgets every warning fileWarnings() holds; a later load or save reports afresh.
     */
    void clearFileWarnings();

    // Change tracking for the remembered displayed names and name searches.
    /**
     * @return a counter that rises whenever a displayed name may have changed: a language change
     * (a translator installed or removed), a node renamed, the set of groups changed
     */
    quint64 nameRevision() const;
    /// @return a counter that rises with nameRevision() and whenever a group's list or the cached lists change
    quint64 listRevision() const;
    /// Called by a node of this model whose native name changed. @param isGroup whether the node is a group
    void noteNodeNameChanged(bool isGroup);
    /// Called by a node of this model whose group or profile id changed. @param isGroup whether the node is a group
    void noteNodeIdChanged(bool isGroup);
    /**
     * Called by a profile of this model whose id changed; one not (yet) in the cached list leaves
     * the id lookups as they are.
     * @param profile the profile (borrowed)
     */
    void noteProfileIdChanged(const KvProfileItem *profile);
    /// Called by a group of this model whose shown profiles changed.
    void noteListChanged();

Q_SIGNALS:
    /**
     * Emitted by removeUserProfile() just before the profile leaves the catalogue.
     * @param idxItem the profile's index under "User Defined", valid during the emission only
     */
    void userprofileDelete(QModelIndex idxItem);
    /**
     * A load found file unusable; its content is left out until the file is replaced.
     * Emitted after the load has finished; the model may be deleted from the slot.
     * @param file the user profile, recent or zoom file
     * @param reason why it could not be used (see FileWarning::reason)
     */
    void fileUnusable(const QString &file, const QString &reason);
    /**
     * A save found file unusable and kept a copy of it before replacing it.
     * Emitted after the save has finished; the model may be deleted from the slot.
     * @param file the user profile, recent or zoom file that was replaced
     * @param keptAsidePath where the old file's copy went
     */
    void fileKeptAside(const QString &file, const QString &keptAsidePath);

protected:
    /// @reimp Follows the application's language changes (nameRevision()). @param watched the object @param event the event @return as QObject::eventFilter()
    bool eventFilter(QObject *watched, QEvent *event) override;

    /// @param group a group (borrowed) @return its row among the top-level groups, or -1
    int groupIndex(KvProfileGroup *group) const;
    /// @param index a row @return the top-level group there (borrowed), or null
    KvProfileGroup *group(int index) const;

public:
    /// @cond internal
    // The library's own access to the model (its loaders and shared files), in a header
    // that is not installed.
    class Internal;
    /// @endcond

private:
    Q_DISABLE_COPY(KvProfileModel)

    class Private;
    std::unique_ptr<Private> const d;

    // Record a warning about file and announce it (the model may be gone when they return).
    void noteUnusableFile(const QString &file, const QString &reason);
    void noteKeptAside(const QString &file, const QString &keptAsidePath);
    void reportKeptAside(const QString &file, const QString &keptAsidePath)
    {
        if (!keptAsidePath.isEmpty())
            noteKeptAside(file, keptAsidePath);
    }
    // Deletes every node and empties the lists, announcing nothing (callers reset).
    void clearCatalogue();
    void clearZoomStore();
    // Replaces the zoom store by the file of the remembered directory, if any.
    void reloadZoomStore();

    // Removes the recent entries matches(group id, profile id) accepts, row by row.
    void removeRecentEntries(const std::function<bool(int, int)> &matches);

    // First-match lookup tables over m_cachedItems (profile id -> first
    // profile, profile -> first position); rebuilt lazily after a removal.
    void rebuildLookup() const;
    void noteAppendedItem(KvProfileItem *item, int position) const;
    // Room for count more cached profiles in the lookup tables, so a load
    // does not grow them (and rehash) step by step.
    void reserveCachedItems(int count);
    // Updates the tables for item having left the cached list at position.
    void noteRemovedItem(const KvProfileItem *item, int position) const;
    // The same for m_cachedGroups (group id / native name -> first group).
    void rebuildGroupLookup() const;
    void noteAppendedGroup(KvProfileGroup *group) const;
};

#endif
