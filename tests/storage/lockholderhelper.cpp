// Holds a database locked the way an updater does: BEGIN EXCLUSIVE, then waits.
// Prints "locked" once the lock is held and lets it go when its input closes.
// usage: lockholderhelper DB
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        return 2;
    int status = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("updater"));
        database.setDatabaseName(arguments.at(1));
        if (!database.open())
            return 1;
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("BEGIN EXCLUSIVE")))
            return 1;
        std::fputs("locked\n", stdout);
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        status = query.exec(QStringLiteral("ROLLBACK")) ? 0 : 1;
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("updater"));
    return status;
}
