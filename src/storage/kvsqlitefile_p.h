#ifndef KVSQLITEFILE_P_H
#define KVSQLITEFILE_P_H

#include "kvprofile_export.h"

#include <QString>

class QSqlDatabase;

/**
 * What an SQLite file and the side files beside it say about how it can be
 * read: a read-only open of a WAL-mode file needs to create a shared-memory
 * index beside it, and one of a file with a hot rollback journal needs to roll
 * it back, neither of which an unprivileged reader of an installed catalogue
 * may do.
 */
namespace KvSqliteFile {

/// SQLite's side files of a database, as suffixes of its path: the rollback journal, the write-ahead log, its index.
constexpr const char *SideFileSuffixes[] = {"-journal", "-wal", "-shm"};

/// True when the file's header marks it as a WAL-mode database.
KVPROFILE_EXPORT bool isWalMode(const QString &path);

/// True when a read-only open of path must be immutable to read at all: a WAL-mode database
/// that this process can change neither (nor create files beside), with no index, no logged
/// pages and no journal beside it, so that nothing it could miss is waiting to be applied.
KVPROFILE_EXPORT bool readsAsImmutable(const QString &path);

/// Names path and the connect options (options, ";"-separated, plus read-only ones) on database
/// for a read-only open: an immutable URI where readsAsImmutable(path), the plain path otherwise.
KVPROFILE_EXPORT void prepareReadOnly(QSqlDatabase &database, const QString &path, const QString &options);

/// Why a read-only read of path failed with SQLite's result code (primary or extended) when the
/// side files explain it (a hot rollback journal, a WAL-mode file whose side files cannot be
/// made); a null string otherwise.
KVPROFILE_EXPORT QString readOnlyFailure(const QString &path, int code);

} // namespace KvSqliteFile

#endif
