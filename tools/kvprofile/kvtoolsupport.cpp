/*
 * Gives the commands their shared output, argument parsing, database probing and SQL splitting.
 * Text for the terminal goes through one escaping routine, and errors end in fail(), whose return
 * value doubles as the exit status. Database checks each open a short-lived Connection, run one
 * query and let the destructor unregister it, so a connection name can be used again by the next
 * check. Where SQLite's own handle is available, a Connection also carries a work counter that
 * SQLite's progress handler counts down until the running query is stopped.
 */
#include "kvtoolsupport.h"

#include "kvprofiledatabase.h"
#include "kvsqlitefile_p.h"
#include "kvsqlvalue_p.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#ifdef KVPROFILE_SQLITE_HANDLE
#include <sqlite3.h>
#endif

#include <cstdio>

namespace KvTool {

namespace {

// Characters a terminal acts on or that move text about: C0 and C1 controls, DEL, the line and
// paragraph separators, and the bidirectional embeddings, overrides and isolates.
bool isControl(char16_t c)
{
    // Works on single UTF-16 units. Surrogates lie outside these ranges, so characters beyond
    // U+FFFF pass through whole.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e)
           || (c >= 0x2066 && c <= 0x2069);
}

// JSON's escapes, so that a JSON text passed through it parses to the same values.
QString escapeControls(const QString &text, bool keepNewlines)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // A backslash is not a control character and stays as it is. Text that has been through
        // escaped() therefore passes print() unchanged instead of being escaped twice.
        if (!isControl(c) || (keepNewlines && c == u'\n'))
            shown += ch;
        else if (c == u'\n')
            shown += QLatin1String("\\n");
        else if (c == u'\r')
            shown += QLatin1String("\\r");
        else if (c == u'\t')
            shown += QLatin1String("\\t");
        else
            shown += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

} // namespace

QString escaped(const QString &text)
{
    return escapeControls(text, false);
}

int fail(const QString &message)
{
    // The closing newline belongs to the format string, outside escaped(), so a message with line
    // breaks still takes exactly one line.
    std::fprintf(stderr, "kvprofile: %s\n", escaped(message).toUtf8().constData());
    return Usage;
}

void print(const QString &text)
{
    std::fputs(escapeControls(text, true).toUtf8().constData(), stdout);
}

bool parseArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments, int *status)
{
    // Added last, so a command must register its own options and positional arguments before it
    // calls this function.
    const QCommandLineOption help = parser.addHelpOption();
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() takes the first list entry as the program name and skips it. Unlike process(), it
    // returns on an error, which leaves the message and the exit status to this tool.
    if (!parser.parse(QStringList{QStringLiteral("kvprofile ") + command} + arguments)) {
        *status = fail(command + QStringLiteral(": ") + parser.errorText());
        return false;
    }
    // Reached only when parsing succeeded: --help next to an unknown option reports the option
    // instead.
    if (parser.isSet(help)) {
        // Qt names the program by its path; the usage line names the command as it is typed.
        QString text = parser.helpText();
        // If either marker is absent from Qt's text, the help is printed as Qt wrote it.
        const int usage = text.indexOf(QLatin1String("Usage: "));
        const int options = text.indexOf(QLatin1String(" [options]"), usage);
        if (usage >= 0 && options > usage)
            text.replace(usage, options - usage, QStringLiteral("Usage: kvprofile ") + command);
        print(text);
        *status = Ok;
        return false;
    }
    return true;
}

bool intOption(const QCommandLineParser &parser, const QString &name, int *value)
{
    // An absent option counts as success and leaves *value at the caller's default. A command that
    // requires the option has to test isSet() itself.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // Base 10 is fixed, so "010" is 10 and "0x10" is refused. A number too large for int, such as
    // 3000000000, also clears ok.
    const int number = parser.value(name).toInt(&ok, 10);
    if (!ok) {
        fail(QStringLiteral("--%1 needs an integer, not \"%2\"").arg(name, parser.value(name)));
        return false;
    }
    *value = number;
    return true;
}

Connection::Connection(const QString &name, const QString &path, bool readOnly)
    : m_name(name)
{
    // Qt keeps connections in a registry by name, and adding a name again replaces the earlier
    // connection. Two live Connection objects must therefore not share a name.
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // As short a wait for a database another process holds locked as the library's.
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(KvProfileDatabase::BusyTimeoutMs);
    if (readOnly) {
        KvSqliteFile::prepareReadOnly(m_database, path, busy);
    } else {
        m_database.setDatabaseName(path);
        m_database.setConnectOptions(busy);
    }
    // A failure is kept in m_open and m_error, so callers must ask isOpen() before they query.
    // SQLite reads little or nothing of the file here, so success doesn't yet prove that it is a
    // database.
    m_open = m_database.open();
    if (!m_open)
        m_error = m_database.lastError().text();
    else
        limitQueryWork();
}

#ifdef KVPROFILE_SQLITE_HANDLE
namespace {

// Progress handler calls (one per 1,000 SQLite steps) one query may take: some
// fifty times what reading the largest catalogue table costs, a second or two.
constexpr qint64 QueryWorkAllowance = 250000;

// A non-zero return makes SQLite interrupt the running query. With 1 left, this call brings the
// counter to 0 and the query goes on; the next brings it to -1 and stops it. A spent counter stays
// negative, so later queries are stopped too until limitQueryWork() refills it.
int stopWhenSpent(void *context)
{
    qint64 *left = static_cast<qint64 *>(context);
    return --*left < 0 ? 1 : 0;
}

} // namespace

bool Connection::limitQueryWork()
{
    // SQLite keeps the address of this member, not a copy. That works because a Connection can't
    // be copied and its destructor closes the database while the member still exists.
    m_workLeft = QueryWorkAllowance;
    if (!m_open || !m_database.driver())
        return false;
    const QVariant handle = m_database.driver()->handle();
    // The variant's bytes are read as a raw pointer below, which is valid only if it really holds
    // a sqlite3*.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db)
        return false;
    // Setting the handler again replaces the former one, so a repeated call amounts to a refill of
    // the allowance.
    sqlite3_progress_handler(db, 1000, &stopWhenSpent, &m_workLeft);
    // As the library's loader: no value SQLite makes may take the machine's memory.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, KvSqlValue::MaxSqliteBytes);
    return true;
}
#else
// Built without the SQLite handle, the tool runs its queries uncapped, and false tells the caller
// so.
bool Connection::limitQueryWork()
{
    return false;
}
#endif

int profileSetExists(const QString &path, int profileSet)
{
    Connection connection(QStringLiteral("kvprofile-set"), path, true);
    if (!connection.isOpen())
        return -1;
    // Declared after the connection and so destroyed before it, as removeDatabase() needs.
    QSqlQuery query(connection.database());
    // A set counts as existing only through a row in this table; one without any inclusion gives
    // 0.
    query.prepare(QStringLiteral("select 1 from profile_set_group_inclusive where set_id = :set limit 1"));
    query.bindValue(QStringLiteral(":set"), profileSet);
    if (!query.exec())
        return -1;
    return query.next() ? 1 : 0;
}

int inputSetExists(const QString &path, int inputSet)
{
    Connection connection(QStringLiteral("kvprofile-set"), path, true);
    if (!connection.isOpen())
        return -1;
    QSqlQuery query(connection.database());
    query.prepare(QStringLiteral("select 1 from input_set where id = :set limit 1"));
    query.bindValue(QStringLiteral(":set"), inputSet);
    if (!query.exec())
        return -1;
    return query.next() ? 1 : 0;
}

Connection::~Connection()
{
    // The order matters: removeDatabase() warns that the connection is still in use while a
    // QSqlDatabase refers to it, so the member is emptied first.
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString withoutPath(const QString &message, const QString &path)
{
    // The ": " is part of the match. With path "a.db", "a.db: no such table" loses its front, but
    // "a.db-wal: locked" stays whole.
    const QString prefix = path + QStringLiteral(": ");
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

QString databaseProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1: no such file").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1: not a file").arg(path);
    Connection connection(QStringLiteral("kvprofile-probe"), path, true);
    if (!connection.isOpen())
        return QStringLiteral("%1: cannot open: %2").arg(path, connection.errorText());
    QSqlQuery query(connection.database());
    // Reading the schema table makes SQLite look into the file, so a file of another kind fails
    // here even though it opened.
    if (!query.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        // SQLITE_BUSY, SQLITE_LOCKED: a readable database that someone else is writing.
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        // The mask has cut an extended result code down to its primary one: 261 & 0xff is 5, so
        // the variants of "busy" match as well.
        if (code == 5 || code == 6)
            return QStringLiteral("%1: locked by another process (gave up after %2 ms)").arg(path).arg(KvProfileDatabase::BusyTimeoutMs);
        const QString sideFiles = KvSqliteFile::readOnlyFailure(path, code);
        if (!sideFiles.isEmpty())
            return QStringLiteral("%1: %2").arg(path, sideFiles);
        return QStringLiteral("%1: not an SQLite database").arg(path);
    }
    return QString();
}

QList<SqlStatement> splitSqlStatements(const QString &sql)
{
    QList<SqlStatement> statements;
    QString current;
    int line = 1;
    int startLine = 1;
    const int n = sql.size();
    // Blank pieces are dropped, so ";;" or a trailing comment yields no statement.
    auto finish = [&] {
        const QString text = current.trimmed();
        if (!text.isEmpty())
            statements.append({text, startLine});
        current.clear();
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (current.trimmed().isEmpty())
            startLine = line;
        if (c == QLatin1Char('\n'))
            ++line;
        // Stops on the newline, which is counted and kept here because the loop's own ++i then
        // steps over it.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            if (i < n) {
                ++line;
                current += QLatin1Char('\n');
            }
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(sql.at(i) == QLatin1Char('*') && i + 1 < n && sql.at(i + 1) == QLatin1Char('/'))) {
                if (sql.at(i) == QLatin1Char('\n'))
                    ++line;
                ++i;
            }
            ++i;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar end = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            current += c;
            ++i;
            while (i < n) {
                const QChar d = sql.at(i);
                current += d;
                if (d == QLatin1Char('\n'))
                    ++line;
                if (d == end) {
                    // A doubled quote stands for itself inside the literal.
                    if (end != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == end) {
                        current += end;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            finish();
            continue;
        }
        current += c;
    }
    // The last statement may lack its ";".
    finish();
    return statements;
}

QString statementSummary(const QString &statement)
{
    const QString text = statement.simplified();
    // 80 characters stay as they are; 81 are cut to 77 plus three dots, again 80.
    return text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
}

} // namespace KvTool
