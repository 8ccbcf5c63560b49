// kvprofile build-db: schema, XML import through the library, extra SQL.
#include "kvtoolsupport.h"

#include "kvprofiledatabase.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace KvTool {

namespace {

const QString BuildConnection = QStringLiteral("kvprofile-build");

bool readText(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// Number of elements named tag, or -1 (error set) when the file does not parse.
int countElements(const QString &path, const QString &tag, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return -1;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(&file, false, &message, &line)) {
        *error = QStringLiteral("%1:%2: not well-formed XML: %3").arg(path).arg(line).arg(message);
        return -1;
    }
    return document.documentElement().elementsByTagName(tag).count();
}

// The file is a temporary one until the build succeeds: no need to sync every statement.
void relaxDurability(QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

// Runs every statement of an SQL file; error names file, line and statement.
bool runSqlFile(QSqlDatabase &database, const QString &path, QString *error)
{
    QString sql;
    if (!readText(path, &sql, error))
        return false;
    const QList<SqlStatement> statements = splitSqlStatements(sql);
    for (const SqlStatement &statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement.text)) {
            *error = QStringLiteral("%1:%2: %3: %4")
                         .arg(path)
                         .arg(statement.line)
                         .arg(query.lastError().databaseText(), statementSummary(statement.text));
            return false;
        }
    }
    return true;
}

int rowCount(QSqlDatabase &database, const QString &table)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

int runBuildDb(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a profile database (replacing OUT.db): runs the schema, imports the groups and profiles\n"
        "description files with the library's XML import, then runs each --sql file statement by statement.\n"
        "OUT.db is replaced only when every step succeeded."));
    parser.addPositionalArgument(QStringLiteral("OUT.db"), QStringLiteral("database file to create"));
    parser.addOption({QStringLiteral("schema"), QStringLiteral("SQL file creating the tables"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("groups"), QStringLiteral("groups description file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("profiles"), QStringLiteral("profiles description file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("sql"), QStringLiteral("SQL file run after the import (repeatable)"), QStringLiteral("FILE")});
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("build-db"), arguments, &status))
        return status;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return fail(QStringLiteral("build-db: give exactly one output database"));
    for (const char *required : {"schema", "groups", "profiles"}) {
        if (!parser.isSet(QLatin1String(required)))
            return fail(QStringLiteral("build-db: --%1 FILE is required").arg(QLatin1String(required)));
    }
    const QString out = positional.first();
    const QString schema = parser.value(QStringLiteral("schema"));
    const QString groups = parser.value(QStringLiteral("groups"));
    const QString profiles = parser.value(QStringLiteral("profiles"));
    const QStringList extra = parser.values(QStringLiteral("sql"));
    for (const QString &input : QStringList{schema, groups, profiles} + extra) {
        if (!QFileInfo(input).isFile())
            return fail(QStringLiteral("%1: no such file").arg(input));
    }
    QString error;
    const int groupCount = countElements(groups, QStringLiteral("ProfileGroup"), &error);
    if (groupCount < 0)
        return fail(error);
    const int profileCount = countElements(profiles, QStringLiteral("Profile"), &error);
    if (profileCount < 0)
        return fail(error);

    const QFileInfo outInfo(out);
    if (outInfo.isDir())
        return fail(QStringLiteral("%1: is a directory").arg(out));
    if (!QDir().mkpath(outInfo.absolutePath()))
        return fail(QStringLiteral("%1: cannot create the directory").arg(outInfo.absolutePath()));
    // Build beside the target and move it into place at the end, so a failed
    // build never leaves a half-filled database under the output name.
    const QString temporary = out + QStringLiteral(".building");
    QFile::remove(temporary);
    auto abandon = [&](const QString &message) {
        QFile::remove(temporary);
        return fail(message);
    };

    {
        Connection connection(BuildConnection, temporary, false);
        if (!connection.isOpen())
            return abandon(QStringLiteral("%1: cannot create: %2").arg(temporary, connection.errorText()));
        relaxDurability(connection.database());
        if (!runSqlFile(connection.database(), schema, &error))
            return abandon(error);
    }

    KvProfileDatabase::initDBByXML(temporary, groups, profiles);

    {
        Connection connection(BuildConnection, temporary, false);
        if (!connection.isOpen())
            return abandon(QStringLiteral("%1: cannot reopen: %2").arg(temporary, connection.errorText()));
        relaxDurability(connection.database());
        const int importedGroups = rowCount(connection.database(), QStringLiteral("profile_group"));
        const int importedProfiles = rowCount(connection.database(), QStringLiteral("profile_item"));
        if (importedGroups != groupCount)
            return abandon(QStringLiteral("%1: the import wrote %2 of %3 groups (does the schema match?)")
                               .arg(groups).arg(importedGroups).arg(groupCount));
        if (importedProfiles != profileCount)
            return abandon(QStringLiteral("%1: the import wrote %2 of %3 profiles (does the schema match?)")
                               .arg(profiles).arg(importedProfiles).arg(profileCount));
        for (const QString &file : extra) {
            if (!runSqlFile(connection.database(), file, &error))
                return abandon(error);
        }
    }

    if (QFileInfo::exists(out) && !QFile::remove(out))
        return abandon(QStringLiteral("%1: cannot replace the existing file").arg(out));
    if (!QFile::rename(temporary, out))
        return abandon(QStringLiteral("%1: cannot move the new database into place").arg(out));
    print(QStringLiteral("%1: %2 groups, %3 profiles\n").arg(out).arg(groupCount).arg(profileCount));
    return Ok;
}

} // namespace KvTool
