/*
 * Creates, fills and reads SQLite databases through short-lived Qt connections, and offers
 * scope-bound objects that lock a database, collect connection warnings or prepare a model.
 * createCatalogue() takes the schema found below sourceDir() and runs it, followed by the caller's
 * statements, through execute(); select() reads the outcome back over a connection of its own.
 * Connection names combine a prefix with a running counter, and the handles go out of scope before
 * a connection is removed, because Qt warns about connections still in use. Failures come back as
 * false or an empty result, so the calling test has to check them.
 */
#ifndef STORAGEFIXTURE_H
#define STORAGEFIXTURE_H

// Real SQLite databases and files for the storage tests.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>

#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

namespace StorageFixture {

inline QString sourceDir()
{
    // Empty when the variable is unset; the schema is then looked for at /data/schema.sql, and
    // createCatalogue() fails if it is not there.
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR");
}

/// Runs statements on a connection of its own, which is gone again afterwards.
inline bool execute(const QString &databasePath, const QStringList &statements, QString *error = nullptr)
{
    // A fresh name per call (fixture-1, fixture-2) matters because addDatabase() replaces a
    // connection that already has the name.
    static int serial = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++serial);
    bool ok = true;
    {
        // The inner block ends the life of database and its queries before removeDatabase() runs
        // below.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(databasePath);
        ok = database.open();
        // Stops at the first failing statement. Nothing is rolled back here, so the statements
        // before it stay in effect unless the list opened a transaction itself.
        for (int i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(database);
            if (!query.exec(statements.at(i))) {
                ok = false;
                if (error)
                    *error = statements.at(i) + QStringLiteral(": ") + query.lastError().text();
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

/// Rows of a query as lists of values.
inline QList<QVariantList> select(const QString &databasePath, const QString &sql)
{
    static int serial = 0;
    const QString name = QStringLiteral("fixture-read-%1").arg(++serial);
    QList<QVariantList> rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(databasePath);
        // A failed open or query yields the same empty list as a query without rows.
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql)) {
                while (query.next()) {
                    QVariantList row;
                    for (int i = 0; i < query.record().count(); ++i)
                        row.append(query.value(i));
                    rows.append(row);
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

/// The statements of the shipped schema (comments dropped).
inline QStringList schemaStatements()
{
    QFile file(sourceDir() + QStringLiteral("/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Comments go before the split, so a semicolon inside one cuts nothing. The cut is purely
    // textual: the schema must not have "--" or a semicolon within a string literal, nor a trigger
    // body.
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty())
            statements.append(part.trimmed());
    }
    return statements;
}

/// A database with the shipped schema plus statements.
inline bool createCatalogue(const QString &databasePath, const QStringList &statements, QString *error = nullptr)
{
    // SQLite creates the file anew on open, so the schema's tables cannot collide with those of an
    // earlier catalogue.
    QFile::remove(databasePath);
    const QStringList schema = schemaStatements();
    if (schema.isEmpty()) {
        if (error)
            *error = QStringLiteral("schema not found under ") + sourceDir();
        return false;
    }
    return execute(databasePath, schema + statements, error);
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

/// A w*h PNG in one colour.
inline bool writeIcon(const QString &path, int w, int h, const QColor &colour = Qt::blue)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

/// Collects the SQL module's connection warnings while it lives.
class ConnectionWarnings
{
public:
    ConnectionWarnings()
    {
        // Set before the handler is installed, so that it finds its instance. There is one static
        // pointer, so only one collector may live at a time.
        s_instance = this;
        m_previous = qInstallMessageHandler(&ConnectionWarnings::handler);
    }
    ~ConnectionWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_instance = nullptr;
    }
    QStringList messages() const { return m_messages; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_instance && (message.contains(QLatin1String("still in use"))
                           || message.contains(QLatin1String("duplicate connection name"))))
            s_instance->m_messages.append(message);
        // Collected messages are passed on too, so the test log still shows them.
        if (s_instance && s_instance->m_previous)
            s_instance->m_previous(type, context, message);
    }
    static inline ConnectionWarnings *s_instance = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

/// Holds a database locked with BEGIN EXCLUSIVE while it lives: from a second connection of
/// this process, or from a second process (the lock holder helper at helperPath).
class ExclusiveLock
{
public:
    ExclusiveLock(const QString &databasePath, const QString &helperPath = QString())
    {
        static int serial = 0;
        if (!helperPath.isEmpty()) {
            // The helper prints its line only after BEGIN EXCLUSIVE succeeded, so reading "locked"
            // proves the lock is held. If it exits early or stays silent for 30 seconds, isHeld()
            // is false.
            m_process.start(helperPath, {databasePath});
            m_held = m_process.waitForStarted() && m_process.waitForReadyRead(30000)
                     && m_process.readLine().trimmed() == "locked";
            return;
        }
        m_name = QStringLiteral("fixture-lock-%1").arg(++serial);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(databasePath);
        // The lock belongs to the connection, which Qt keeps registered under m_name after this
        // local handle is gone.
        m_held = database.open() && QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveLock()
    {
        if (m_process.state() != QProcess::NotRunning) {
            // End of input ends the helper's read loop; it then rolls back and exits. It is killed
            // only if that takes over 30 seconds.
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(30000))
                m_process.kill();
            m_process.waitForFinished();
        }
        // m_name is set only for a lock taken in this process, so it tells the two kinds apart.
        if (!m_name.isEmpty()) {
            {
                // Passing false fetches the connection without reopening it if it is closed.
                QSqlDatabase database = QSqlDatabase::database(m_name, false);
                QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
                database.close();
            }
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    bool isHeld() const { return m_held; }

private:
    QProcess m_process;
    QString m_name;
    bool m_held = false;
};

/// A model with the two built-in groups the user and recent files belong to, as the
/// loader makes them ("Recent Used" id 2, "User Defined" id 3).
struct BuiltInGroups
{
    KvProfileModel model;
    KvProfileUserGroup *user = nullptr;
    KvProfileRecentGroup *recent = nullptr;
    BuiltInGroups()
    {
        user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
        recent = new KvProfileRecentGroup(2, QStringLiteral("Recent Used"), &model);
        // The casts give the braced list one common element type, which the loop needs.
        for (KvProfileGroup *g : {static_cast<KvProfileGroup *>(recent), static_cast<KvProfileGroup *>(user)}) {
            g->setModel(&model);
            model.appendCachedGroup(g);
            model.rootGroup()->appendGroup(g, 0);
        }
    }
};

} // namespace StorageFixture

#endif
