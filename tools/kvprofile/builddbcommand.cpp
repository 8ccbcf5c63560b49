// kvprofile build-db: schema, XML import through the library, extra SQL.
#include "kvtoolsupport.h"

#include "kvprofiledatabase.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QXmlStreamReader>

#include <cstdio>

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

// What a description file holds, read as a stream.
struct Outline {
    QString root;
    int groups = 0;   // "ProfileGroup" elements below the root
    int profiles = 0; // "Profile" elements below the root
};

bool readOutline(const QString &path, Outline *outline, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 1) {
                outline->root = xml.qualifiedName().toString();
            } else if (xml.qualifiedName() == QLatin1String("ProfileGroup")) {
                ++outline->groups;
            } else if (xml.qualifiedName() == QLatin1String("Profile")) {
                ++outline->profiles;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: not well-formed XML: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// The library's other XML files, which a description file must not be taken for.
QString otherKind(const QString &root)
{
    if (root == QLatin1String("UserProfileSet"))
        return QStringLiteral("a user profile file");
    if (root == QLatin1String("RecentUsedProfileSet"))
        return QStringLiteral("a recent profile file");
    if (root == QLatin1String("UsedProfileZoom"))
        return QStringLiteral("a zoom store");
    return QString();
}

// The import reads whatever it finds and would build an empty or wrong catalogue from
// a swapped pair or a foreign file: refuse such a file before anything is written.
bool checkKind(const QString &path, bool groupsFile, QString *error)
{
    Outline outline;
    if (!readOutline(path, &outline, error))
        return false;
    const QString wanted = groupsFile ? QStringLiteral("groups") : QStringLiteral("profiles");
    const QString element = groupsFile ? QStringLiteral("ProfileGroup") : QStringLiteral("Profile");
    const int wantedCount = groupsFile ? outline.groups : outline.profiles;
    const int otherCount = groupsFile ? outline.profiles : outline.groups;
    const QString other = groupsFile ? QStringLiteral("Profile") : QStringLiteral("ProfileGroup");
    QString reason;
    if (!otherKind(outline.root).isEmpty())
        reason = QStringLiteral("root element \"%1\" is %2").arg(outline.root, otherKind(outline.root));
    else if (outline.root == element || outline.root == other)
        reason = QStringLiteral("root element \"%1\" is a single element, not a set of them").arg(outline.root);
    else if (otherCount > 0 && wantedCount == 0)
        reason = QStringLiteral("root element \"%1\" holds %2 \"%3\" elements and no \"%4\" (are the groups and profiles files swapped?)")
                     .arg(outline.root)
                     .arg(otherCount)
                     .arg(other, element);
    else if (otherCount > 0)
        reason = QStringLiteral("root element \"%1\" holds \"%2\" elements besides its \"%3\" elements").arg(outline.root, other, element);
    else if (wantedCount == 0)
        reason = QStringLiteral("root element \"%1\" holds no \"%2\" element").arg(outline.root, element);
    if (reason.isEmpty())
        return true;
    *error = QStringLiteral("%1: not a %2 description file: %3").arg(path, wanted, reason);
    return false;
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
        const QFileInfo info(input);
        if (!info.exists())
            return fail(QStringLiteral("%1: no such file").arg(input));
        if (!info.isFile())
            return fail(QStringLiteral("%1: not a file").arg(input));
    }
    QString error;
    if (!checkKind(groups, true, &error) || !checkKind(profiles, false, &error))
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

    if (!KvProfileDatabase::initDBByXML(temporary, groups, profiles, &error))
        return abandon(error);

    int groupCount = 0;
    int profileCount = 0;
    {
        Connection connection(BuildConnection, temporary, false);
        if (!connection.isOpen())
            return abandon(QStringLiteral("%1: cannot reopen: %2").arg(temporary, connection.errorText()));
        relaxDurability(connection.database());
        groupCount = rowCount(connection.database(), QStringLiteral("profile_group"));
        profileCount = rowCount(connection.database(), QStringLiteral("profile_item"));
        for (const QString &file : extra) {
            if (!runSqlFile(connection.database(), file, &error))
                return abandon(error);
        }
    }

    // rename() replaces the old file in one step, so OUT.db is at every moment either
    // the old database or the new one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(out).constData()) != 0) {
        if (QFileInfo::exists(out) && !QFile::remove(out))
            return abandon(QStringLiteral("%1: cannot replace the existing file").arg(out));
        if (!QFile::rename(temporary, out))
            return abandon(QStringLiteral("%1: cannot move the new database into place").arg(out));
    }
    print(QStringLiteral("%1: %2 groups, %3 profiles\n").arg(out).arg(groupCount).arg(profileCount));
    return Ok;
}

} // namespace KvTool
