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

    /// (Re)creates the "Profile" connection on path, read-only; the result of open().
    bool openDatabase(const QString &path);
    /// Closes the connection and releases the handle.
    void closeDatabase();
    QSqlDatabase database() const { return m_database; }

    /// Loads groups and profiles of one profile set into model; false when the database cannot be opened.
    bool loadCatalogue(const QString &path, int profileSet, const QString &iconDirectory, KvProfileModel *model);
    bool loadGroups();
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
    QSqlDatabase m_database;
    QStringList m_includedGroupIds;
    QString m_iconDirectory;
    KvProfileModel *m_model = nullptr;
    int m_profileSet = -1;
};

#endif
