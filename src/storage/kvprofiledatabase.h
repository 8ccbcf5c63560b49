#ifndef KVPROFILEDATABASE_H
#define KVPROFILEDATABASE_H

#include "kvprofile_export.h"
#include "kvprofilecatalogue.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

class KvProfileModel;

/**
 * Runs the catalogue queries on the process-wide SQLite connection "Profile".
 * Lives for the duration of one load.
 */
class KVPROFILE_EXPORT KvProfileDatabase
{
public:
    static const char *const ConnectionName; // "Profile"

    KvProfileDatabase();
    ~KvProfileDatabase();

    /// (Re)creates the "Profile" connection on path, read-only. True when the file opened
    /// and is an SQLite database (a file that is not one is refused, though SQLite's open accepts it).
    bool openDatabase(const QString &path);
    /// As openDatabase(), but for writing (the file is created when missing).
    bool openDatabaseForWriting(const QString &path);
    /// Closes the connection and drops this object's handle, so the connection can be
    /// replaced later without "still in use" warnings. The name stays registered.
    void closeDatabase();
    QSqlDatabase database() const { return m_database; }

    /// Most groups and profiles one catalogue holds: group ids are 16 bits, profile id 0xFFFF marks a group.
    static constexpr int MaxGroups = KvProfileCatalogue::MaxGroupID + 1;
    static constexpr int MaxProfiles = KvProfileCatalogue::MaxProfileID + 1;

    /// True when every catalogue query's work is capped through SQLite's progress handler
    /// (the build option KVPROFILE_SQLITE_HANDLE); without it only the row bounds hold.
    static bool queryWorkIsCapped();

    /// Loads groups and profiles of one profile set into model, replacing what it held. False,
    /// with the model untouched, when the database cannot be opened or a catalogue query fails or
    /// exceeds the catalogue's bounds (see loadGroups()).
    bool loadCatalogue(const QString &path, int profileSet, const QString &iconDirectory, KvProfileModel *model);
    /// Reads the set's groups, their top-level order and hierarchy (nothing is created yet);
    /// false when a query fails or a bound is passed (more than MaxGroups groups, more
    /// hierarchy rows than a catalogue can use, or more work than such a catalogue takes).
    /// A group_id that is not an integer is skipped, so database texts never become part
    /// of a later statement; a group included twice counts once, at its first row.
    bool loadGroups();
    /// Reads the memberships (minus the set's exclusions) and the profiles they name;
    /// false as for loadGroups() (more than MaxProfiles profiles).
    bool loadItems();

    /// The whole catalogue load behind KvProfileModel::loadProfileFromDB: icons, database,
    /// user and recent files, descendant lists and exclusions, announced to views as a
    /// model reset. False (catalogue untouched) when loadCatalogue() fails.
    static bool loadProfileFromDB(KvProfileModel *model, const QString &databasePath, int profileSet,
                                  const QString &iconDirectory, const QString &userProfilePath,
                                  const QString &recentProfilePath);

    /// Profile ids that profileSet excludes for groupID (opens and closes the connection);
    /// empty when the query fails.
    static QList<int> excludedItems(const QString &databasePath, int profileSet, int groupID);
    /// Profile ids the loaded set excludes for groupID (from the last successful loadItems()).
    QList<int> loadedExclusions(int groupID) const { return m_exclusions.value(groupID); }

    /// Opens "Profile" for writing on databasePath and imports the two description files in one
    /// transaction: true when every group and profile was written. On false nothing was written
    /// (the database is as before) and *error says why, naming the file, the line and the element.
    static bool initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath,
                            QString *error = nullptr);
    /// One profile_group row per "ProfileGroup"; false (reason in *error) at the first file or row
    /// fault. Rows written before it are not undone here: run it inside a transaction.
    static bool importGroups(QSqlDatabase &database, const QString &groupsPath, QString *error = nullptr);
    /// One profile_item row per "Profile", ids by position from 1; fails as importGroups() does,
    /// and for a file with more profiles than ids (65534).
    static bool importProfiles(QSqlDatabase &database, const QString &profilesPath, QString *error = nullptr);

private:
    struct CatalogueRows;

    bool openConnection(const QString &path, bool readOnly);
    // loadCatalogue() up to the nodes: every query run and its rows kept in m_rows.
    bool readCatalogue(const QString &path, int profileSet, const QString &iconDirectory, KvProfileModel *model);
    // Caps the work of the catalogue queries on the open connection.
    void limitQueryWork();
    void createNodes();

    QSqlDatabase m_database;
    QStringList m_includedGroupIds;
    QString m_iconDirectory;
    KvProfileModel *m_model = nullptr;
    int m_profileSet = -1;
    // Rows read by loadGroups() and loadItems(), turned into nodes only once every query succeeded.
    std::unique_ptr<CatalogueRows> m_rows;
    QHash<int, QList<int>> m_exclusions;
    qint64 m_workLeft = 0;
};

#endif
