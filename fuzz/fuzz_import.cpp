// The import of the description files (groups file, NUL, profiles file) into a
// database with the shipped schema: it succeeds, or it fails with a reason and
// leaves the database file exactly as it was.
#include "fuzzsupport.h"

#include "kvprofiledatabase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The shipped schema, created once; every input starts from a copy of it.
const QString &templateDatabase()
{
    static const QString path = [] {
        const QString db = FuzzSupport::path(QStringLiteral("template.db"));
        QString schema = QString::fromUtf8(FuzzSupport::readFile(QStringLiteral(KVPROFILE_SOURCE_DIR "/data/schema.sql")));
        schema.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        if (schema.trimmed().isEmpty())
            FuzzSupport::broken("no schema");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-schema"));
            database.setDatabaseName(db);
            if (!database.open())
                FuzzSupport::broken("cannot create the template database");
            for (const QString &statement : schema.split(QLatin1Char(';'))) {
                if (!statement.trimmed().isEmpty() && !QSqlQuery(database).exec(statement))
                    FuzzSupport::broken("the schema does not run");
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fuzz-schema"));
        return db;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QByteArray before = readFile(templateDatabase());
    const QString db = path(QStringLiteral("import.db"));
    const QString groups = path(QStringLiteral("groups.xml"));
    const QString profiles = path(QStringLiteral("profiles.xml"));
    writeFile(db, before);
    const auto files = split(bytes(data, size));
    writeFile(groups, files.first);
    writeFile(profiles, files.second);

    QString error;
    if (KvProfileDatabase::initDBByXML(db, groups, profiles, &error))
        return 0;
    if (error.isEmpty())
        broken("a failed import gave no reason");
    if (readFile(db) != before)
        broken("a failed import changed the database");
    return 0;
}
