#ifndef KVPROFILEDATABASE_H
#define KVPROFILEDATABASE_H

#include "kvprofile_export.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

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

    /// Loads groups and profiles of one profile set into model; false when the database cannot be opened.
    bool loadCatalogue(const QString &path, int profileSet, const QString &iconDirectory, KvProfileModel *model);
    /// Groups of the set, top-level order and hierarchy; true. A group_id that is not an
    /// integer is skipped, so database texts never become part of a later statement.
    bool loadGroups();
    /// Memberships (minus the set's exclusions) and the profiles they name; true.
    bool loadItems();

    /// The whole catalogue load behind KvProfileModel::loadProfileFromDB: icons, database,
    /// user and recent files, descendant lists and exclusions. False only when the database cannot be opened.
    static bool loadProfileFromDB(KvProfileModel *model, const QString &databasePath, int profileSet,
                                  const QString &iconDirectory, const QString &userProfilePath,
                                  const QString &recentProfilePath);

    /// Profile ids that profileSet excludes for groupID (opens and closes the connection).
    static QList<int> excludedItems(const QString &databasePath, int profileSet, int groupID);

    /// Opens "Profile" for writing on databasePath and imports the two description files.
    static void initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath);
    static bool importGroups(QSqlDatabase &database, const QString &groupsPath);
    static bool importProfiles(QSqlDatabase &database, const QString &profilesPath);

private:
    bool openConnection(const QString &path, bool readOnly);

    QSqlDatabase m_database;
    QStringList m_includedGroupIds;
    QString m_iconDirectory;
    KvProfileModel *m_model = nullptr;
    int m_profileSet = -1;
};

#endif
