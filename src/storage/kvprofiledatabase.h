#ifndef KVPROFILEDATABASE_H
#define KVPROFILEDATABASE_H

#include "kvprofile_export.h"
#include "kvprofilecatalogue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

class KvProfileItem;
class KvProfileGroup;
class KvProfileModel;
class QSqlQuery;
class QVariant;
struct sqlite3;
struct sqlite3_stmt;

/**
 * Runs the catalogue queries on an SQLite connection of its own: each instance
 * registers a connection name no other user of the SQL module holds and
 * removes it again when closed, so the host's own connections are never
 * touched. Lives for the duration of one load.
 */
class KVPROFILE_EXPORT KvProfileDatabase
{
public:
    /// How long a query waits for a database another process holds locked before it fails
    /// (SQLite's busy timeout; Qt's default of 5 s would freeze the GUI thread).
    static constexpr int BusyTimeoutMs = 250;

    KvProfileDatabase();
    ~KvProfileDatabase();

    /// Opens path read-only on this object's connection. True when the file opened
    /// and is an SQLite database (a file that is not one is refused, though SQLite's open accepts it);
    /// otherwise errorText() says why (no such file, not an SQLite database, locked by another process).
    bool openDatabase(const QString &path);
    /// As openDatabase(), but for writing (the file is created when missing).
    bool openDatabaseForWriting(const QString &path);
    /// Closes the connection and unregisters its name.
    void closeDatabase();
    QSqlDatabase database() const { return m_database; }
    /// The connection name this object registered while open; empty when closed.
    QString connectionName() const { return m_connectionName; }
    /// Why the last open, load or checked query failed, naming the database file; empty after a success.
    QString errorText() const { return m_error; }
    /// Gives the queries of the open connection a fresh work allowance (see queryWorkIsCapped()).
    void limitQueryWork();
    /// Records in errorText() why query failed: the database locked by another process, the work
    /// allowance spent, or the driver's text. Always false, for "return failedQuery(q);".
    bool failedQuery(const QSqlQuery &query);
    /// Records message, after the database file's name, in errorText(); false.
    bool fail(const QString &message);
    /// Whether the open database holds a table or view of any of these names (any letter case).
    bool hasAnyTable(const QStringList &names);

    /// Most groups and profiles one catalogue holds: group ids are 16 bits, profile id 0xFFFF marks a group.
    static constexpr int MaxGroups = KvProfileCatalogue::MaxGroupID + 1;
    static constexpr int MaxProfiles = KvProfileCatalogue::MaxProfileID + 1;

    /// True when every catalogue query's work is capped through SQLite's progress handler
    /// (the build option KVPROFILE_SQLITE_HANDLE); without it only the row bounds hold.
    static bool queryWorkIsCapped();

    /// Loads groups and profiles of one profile set into model, replacing what it held. False,
    /// with the model untouched and the reason in errorText(), when the database cannot be
    /// opened, holds no catalogue tables or no such set, or a catalogue query fails or exceeds
    /// the catalogue's bounds (see loadGroups()).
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

    /// Why rows of the last load were left out, one line each, naming the table and the row:
    /// a value over KvSqlValue::MaxBytes, an id the model cannot index (negative, past 65535
    /// for groups or 65534 for profiles, not an integer), an id repeated in a table without
    /// a primary key. At most MaxDroppedReasons lines; droppedRowCount() counts them all.
    QStringList droppedRows() const { return m_dropped; }
    int droppedRowCount() const { return m_droppedCount; }
    static constexpr int MaxDroppedReasons = 100;

    /// The whole catalogue load behind KvProfileModel::loadProfileFromDB: icons, database,
    /// user and recent files, descendant lists and exclusions, announced to views as a
    /// model reset. False (catalogue untouched, reason in *error) when loadCatalogue() fails.
    /// A user or recent file that cannot be used is noted in the model's file warnings.
    static bool loadProfileFromDB(KvProfileModel *model, const QString &databasePath, int profileSet,
                                  const QString &iconDirectory, const QString &userProfilePath,
                                  const QString &recentProfilePath, QString *error = nullptr);

    /// Profile ids that profileSet excludes for groupID (opens and closes the connection);
    /// empty when the query fails.
    static QList<int> excludedItems(const QString &databasePath, int profileSet, int groupID);
    /// Profile ids the loaded set excludes for groupID (from the last successful loadItems()).
    QList<int> loadedExclusions(int groupID) const { return m_exclusions.value(groupID); }

    /// Opens databasePath for writing and imports the two description files in one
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
    // failedQuery() for an SQLite result code and message.
    bool failWithCode(int code, const QString &text);
    // loadCatalogue() up to the nodes: every query run and its rows kept in m_rows.
    bool readCatalogue(const QString &path, int profileSet, const QString &iconDirectory, KvProfileModel *model);
    void createNodes();
    // The queries of loadGroups() and loadItems(), one table each.
    bool readInclusions(QSet<int> &included);
    bool readGroupRows(const QString &ids, QHash<int, KvProfileGroup *> &groupOfId);
    bool readHierarchy(const QString &ids, const QSet<int> &included);
    bool readMemberships(const QString &ids);
    bool readExclusions(QSet<quint64> &excluded);
    static QStringList profileColumns();
    bool readProfilesFromQuery(const QString &ids);
    bool readProfilesFromHandle(sqlite3 *handle, const QString &ids);
    // Takes profile into the rows unless its id came before (deleting it then); false when dropped.
    bool keepProfile(KvProfileItem *profile);
    // The checks every row passes: false (reason noted) for a row to leave out.
    void noteDropped(const QString &row, const QString &why);
    bool boundedRow(const QSqlQuery &query, int columnCount, const QString &row);
    bool boundedRow(sqlite3_stmt *statement, int idColumn);
    int rowId(const QVariant &value, int maximum, const QString &column, const QString &row);
    int rowId(sqlite3_stmt *statement, int idColumn);

    QSqlDatabase m_database;
    QString m_connectionName;
    QString m_path;
    QString m_error;
    QString m_reason; // m_error without the file name
    QStringList m_includedGroupIds;
    QString m_iconDirectory;
    KvProfileModel *m_model = nullptr;
    int m_profileSet = -1;
    // Rows read by loadGroups() and loadItems(), turned into nodes only once every query succeeded.
    std::unique_ptr<CatalogueRows> m_rows;
    QHash<int, QList<int>> m_exclusions;
    qint64 m_workLeft = 0;
    int m_setRowCount = 0; // inclusion rows of the set, valid or not
    QStringList m_dropped;
    int m_droppedCount = 0;
};

#endif
