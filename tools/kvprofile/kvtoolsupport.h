#ifndef KVTOOLSUPPORT_H
#define KVTOOLSUPPORT_H

#include "kvsqlitefile_p.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace KvTool {

/// Exit statuses of every command.
enum Status { Ok = 0, Found = 1, Usage = 2 };

/// text with every control character written as an escape (\n, \t, \u001b): a name or
/// an argument shown on one line of text output, whatever it holds.
QString escaped(const QString &text);
/// Prints "kvprofile: message" as one line on stderr (escaped()) and returns Usage.
int fail(const QString &message);
/// Writes text to stdout (UTF-8), its line breaks kept and every other control character escaped
/// as escaped() does; the escapes are JSON's own, so JSON text keeps its values.
void print(const QString &text);
/// SQLite's side files of a database, as suffixes of its path.
using KvSqliteFile::SideFileSuffixes;

/// Parses a command's arguments; false with a printed error (status in *status)
/// on bad arguments, or after printing the help when --help was given (status Ok).
bool parseArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments, int *status);
/// Reads an integer option; false (error printed) when it is set but not an integer.
bool intOption(const QCommandLineParser &parser, const QString &name, int *value);

/// An SQLite connection of its own name that is closed and unregistered when
/// it goes out of scope (queries on it must end first). Each query's work is
/// capped (see limitQueryWork()), so an endlessly recursive view ends in a
/// failed query instead of a hang.
class Connection
{
public:
    Connection(const QString &name, const QString &path, bool readOnly);
    ~Connection();
    bool isOpen() const { return m_open; }
    QString errorText() const { return m_error; }
    QSqlDatabase &database() { return m_database; }
    /// Gives the next query a fresh work allowance; true when SQLite's progress handler is in place.
    bool limitQueryWork();

private:
    Q_DISABLE_COPY(Connection)
    QString m_name;
    QSqlDatabase m_database;
    bool m_open = false;
    QString m_error;
    qint64 m_workLeft = 0;
};

/// Most rows a command reads from one table: far above what a catalogue
/// holds (65,536 groups, 65,535 profiles), reached only by a runaway view.
constexpr int MaxTableRows = 1 << 22;

/// 1 when the database has a row for the profile set (an inclusion), 0 when not, -1 when it cannot tell.
int profileSetExists(const QString &path, int profileSet);
/// The same for an input set (a row of input_set).
int inputSetExists(const QString &path, int inputSet);

/// message without its leading "path: ", for a line that names path already.
QString withoutPath(const QString &message, const QString &path);

/// Empty when path names a readable SQLite database, else a one-line reason.
QString databaseProblem(const QString &path);

/// One statement of an SQL file and the line it starts on.
struct SqlStatement {
    QString text;
    int line = 0;
};
/// Splits SQL text at the ";" that end statements (quotes and comments respected).
QList<SqlStatement> splitSqlStatements(const QString &sql);
/// The statement on one line, whitespace collapsed, shortened for messages.
QString statementSummary(const QString &statement);

struct Description;
/// The schema build-db runs when --schema is not given: the installed one (beside the
/// binary's share directory), or the source tree's for a tool run from its build directory.
QString installedSchema();
/// Name -> id of every profile in a database (the first id of a name); a reason in *error when it cannot be read.
QHash<QString, int> profileIdsByName(const QString &path, QString *error);
/// Prints every finding on stderr; returns the number that stop a build (errors, and warnings when strict).
int printFindings(const Description &description, bool strict);

int runBuildDb(const QStringList &arguments);
int runList(const QStringList &arguments);
int runSearch(const QStringList &arguments);
int runFilter(const QStringList &arguments);
int runAccepts(const QStringList &arguments);
int runCheck(const QStringList &arguments);
int runExportUser(const QStringList &arguments);
int runImportUser(const QStringList &arguments);

} // namespace KvTool

#endif
