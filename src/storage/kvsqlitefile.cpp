#include "kvsqlitefile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrl>

namespace KvSqliteFile {

namespace {

// SQLite's primary result codes for a file it may not write and one it cannot open.
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCantOpen = 14;

// A write-ahead log no longer than its header holds no page.
constexpr qint64 WalHeaderSize = 32;

qint64 sideFileSize(const QString &path, const char *suffix)
{
    const QFileInfo info(path + QLatin1String(suffix));
    return info.exists() ? info.size() : -1;
}

bool hasHotJournalCandidate(const QString &path)
{
    return sideFileSize(path, "-journal") > 0;
}

} // namespace

bool isWalMode(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Bytes 18 and 19 of the header are the write and read versions: 2 for WAL.
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArray("SQLite format 3\0", 16)) && header.at(18) == 2
           && header.at(19) == 2;
}

bool readsAsImmutable(const QString &path)
{
    const QFileInfo info(path);
    if (!isWalMode(path) || info.isWritable() || QFileInfo(info.absolutePath()).isWritable())
        return false;
    return sideFileSize(path, "-shm") < 0 && sideFileSize(path, "-wal") <= WalHeaderSize && sideFileSize(path, "-journal") <= 0;
}

void prepareReadOnly(QSqlDatabase &database, const QString &path, const QString &options)
{
    QString connectOptions = QStringLiteral("QSQLITE_OPEN_READONLY");
    if (!options.isEmpty())
        connectOptions += QLatin1Char(';') + options;
    if (!readsAsImmutable(path)) {
        database.setDatabaseName(path);
        database.setConnectOptions(connectOptions);
        return;
    }
    // Immutable: SQLite neither locks nor looks for side files, which this reader could not create.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    database.setDatabaseName(uri + QStringLiteral("?immutable=1"));
    database.setConnectOptions(connectOptions + QStringLiteral(";QSQLITE_OPEN_URI"));
}

QString readOnlyFailure(const QString &path, int code)
{
    const int primary = code & 0xff;
    if (primary != SqliteReadOnly && primary != SqliteCantOpen)
        return QString();
    const QString name = QFileInfo(path).fileName();
    if (hasHotJournalCandidate(path))
        return QStringLiteral("has a hot rollback journal (%1-journal) from a write that did not finish; only an open "
                              "with write access rolls it back, so it is not read")
            .arg(name);
    if (isWalMode(path))
        return QStringLiteral("in WAL mode, and this user cannot create or write its side files (%1-shm, %1-wal) beside it; "
                              "a catalogue installed read-only should be in rollback-journal mode (PRAGMA journal_mode=DELETE)")
            .arg(name);
    return QString();
}

} // namespace KvSqliteFile
