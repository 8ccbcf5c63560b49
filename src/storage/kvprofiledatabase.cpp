// Placeholder until the storage subsystem lands.
#include "kvprofiledatabase.h"
const char *const KvProfileDatabase::ConnectionName = "Profile";
KvProfileDatabase::KvProfileDatabase() = default;
KvProfileDatabase::~KvProfileDatabase() = default;
bool KvProfileDatabase::openDatabase(const QString &) { return false; }
void KvProfileDatabase::closeDatabase() { }
bool KvProfileDatabase::loadCatalogue(const QString &, int, const QString &, KvProfileModel *) { return false; }
bool KvProfileDatabase::loadGroups() { return true; }
bool KvProfileDatabase::loadItems() { return true; }
QList<int> KvProfileDatabase::excludedItems(const QString &, int, int) { return {}; }
void KvProfileDatabase::initDBByXML(const QString &, const QString &, const QString &) { }
bool KvProfileDatabase::importGroups(QSqlDatabase &, const QString &) { return false; }
bool KvProfileDatabase::importProfiles(QSqlDatabase &, const QString &) { return false; }
bool KvProfileDatabase::loadProfileFromDB(KvProfileModel *, const QString &, int, const QString &, const QString &, const QString &) { return false; }
