// What the kvprofile tool writes: the database build-db puts in place (whatever SQLite's side
// files beside it held), the files it refuses to write over, and text output that names from a
// catalogue cannot forge; and how it names a catalogue it cannot read.
#include "../storage/storagefixture.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ToolRun::Run;

Run run(const QStringList &arguments)
{
    return ToolRun::run(arguments);
}

// Resolves against the source tree, so the builds here read the shipped data files themselves. A
// case that could damage an input has to work on copies instead.
QString source(const QString &name)
{
    return StorageFixture::sourceDir() + QLatin1Char('/') + name;
}

// There is no --force among these arguments. The replacing case runs them over an out.db that
// already exists and expects status 0, so an ordinary catalogue has to be replaceable without it.
QStringList buildArguments(const QString &out)
{
    return {QStringLiteral("build-db"),   out,
            QStringLiteral("--schema"),   source(QStringLiteral("data/schema.sql")),
            QStringLiteral("--groups"),   source(QStringLiteral("data/groups.xml")),
            QStringLiteral("--profiles"), source(QStringLiteral("data/profiles.xml")),
            QStringLiteral("--sets"),     source(QStringLiteral("data/sets.xml"))};
}

// Every name list --json shows, groups and profiles.
QStringList listedNames(const QString &db)
{
    // Asks for --json because JSON keeps the names as stored, while the text output escapes
    // control characters and mixes in IDs and counts.
    const Run r = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--json")});
    // A failed list gives an empty result and a warning, not a test failure, since a plain
    // function cannot end the calling case with a value. Callers that compare two results must
    // first make sure the reference one is not empty.
    if (r.status != 0) {
        qWarning("list failed: %s", qPrintable(r.err));
        return {};
    }
    QStringList names;
    // Missing keys or unparsable output turn into an empty array here, so a change of the JSON
    // layout shows up as an empty name list.
    const QJsonArray groups = QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("groups")).toArray();
    // A group's name comes first and its profiles follow, in the order the tool printed them.
    // Comparing two lists therefore checks order as well as content.
    for (const QJsonValue &group : groups) {
        names.append(group.toObject().value(QStringLiteral("name")).toString());
        for (const QJsonValue &profile : group.toObject().value(QStringLiteral("profiles")).toArray())
            names.append(profile.toObject().value(QStringLiteral("name")).toString());
    }
    return names;
}

// Returns full paths in the fixed order journal, wal, shm. An expected list with more than one
// entry has to use the same order, because QCOMPARE compares lists position by position.
QStringList sideFilesOf(const QString &db)
{
    QStringList present;
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        if (QFileInfo::exists(db + QLatin1String(suffix)))
            present.append(db + QLatin1String(suffix));
    }
    return present;
}

// A connection of the test's own, kept open for as long as the object lives.
class OpenConnection
{
public:
    // Keeps just the connection's name and not a QSqlDatabase member, since removeDatabase() wants
    // no handle left over when the connection goes away. A failed open is not reported here; it
    // makes each later exec() return false.
    explicit OpenConnection(const QString &path)
    {
        // The counter gives each object its own connection name. Adding a connection under a name
        // already in use would replace the earlier connection, and with it a writer that a case
        // still needs.
        static int serial = 0;
        m_name = QStringLiteral("tool-output-%1").arg(++serial);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        m_open = database.open();
    }
    ~OpenConnection() { close(); }
    bool exec(const QString &statement)
    {
        // The false argument stops Qt from opening the connection as a side effect of looking it
        // up. The query object dies on return, so no statement is still active when close() runs.
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        const bool ok = m_open && query.exec(statement);
        if (!ok)
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        while (ok && query.next()) {
        }
        return ok;
    }
    // May be called more than once: the first call clears the name and later ones return at once.
    // Cases close early at a chosen moment and still leave the destructor to cover an early return
    // from a failed check.
    void close()
    {
        if (m_name.isEmpty())
            return;
        // The temporary handle is destroyed at the end of this statement, before removeDatabase()
        // runs. Holding it in a local variable would make Qt warn that the connection is still in
        // use.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

private:
    QString m_name;
    bool m_open = false;
};

bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy() refuses to write over an existing file, so the target goes first. The result
    // is ignored because a target that does not exist is fine; a real obstacle makes the copy
    // fail.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The uid the read-only cases run as, found only where the test may change to it.
bool canRunAsNobody(QString *reason)
{
    // Changing to another uid needs root. The reason is filled in only when the answer is false,
    // and the caller passes it on to QSKIP.
    if (::geteuid() != 0) {
        *reason = QStringLiteral("not run as root: cannot run the tool as another user");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        *reason = QStringLiteral("setpriv (util-linux) not found");
        return false;
    }
    return true;
}

// The tool run by setpriv as uid and gid 65534 (nobody).
Run runAsNobody(const QStringList &arguments)
{
    // The second argument is the command line put in front of the tool. Clearing the supplementary
    // groups matters as much as the two IDs, because a group kept from root could still grant
    // access that the case means to deny.
    return ToolRun::run(arguments, {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups")});
}

} // namespace

// Each case makes its own temporary directory, so no files are shared between cases or data rows
// and they can run alone or in any order. A slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestKvProfileToolOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Given OUT.db with pages SQLite keeps beside it (a -wal file not yet checkpointed, or the
    // journal of a write that did not finish), when build-db replaces it, then readers see the
    // new catalogue and nothing of the old one comes back.
    void buildDbReplacesADatabaseWithSideFiles_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("WAL, writer still connected") << QStringLiteral("open");
        QTest::newRow("WAL, left by a writer that crashed") << QStringLiteral("crashed");
        QTest::newRow("hot rollback journal") << QStringLiteral("journal");
    }
    void buildDbReplacesADatabaseWithSideFiles()
    {
        QFETCH(QString, state);
        QTemporaryDir dir;
        const QString built = dir.filePath(QStringLiteral("built.db"));
        const Run first = run(buildArguments(built));
        QVERIFY2(first.status == 0, qPrintable(first.err));
        // The reference for the comparisons below. It must not be empty, or a list that fails both
        // here and after the rebuild would compare equal and the case would pass without having
        // read anything.
        const QStringList fresh = listedNames(built);
        QVERIFY(!fresh.isEmpty());
        // Marks each group name, so a group X becomes 'Stale X'. If any old page survives the
        // rebuild, the listed names differ from the fresh ones.
        const QString stale = QStringLiteral("update profile_group set name = 'Stale ' || name");

        const QString out = dir.filePath(QStringLiteral("out.db"));
        if (state == QLatin1String("open"))
            QVERIFY(copyFile(built, out));
        // With "open" the writer works on out.db itself and stays connected during the rebuild. In
        // the other two states it works on built.db, and out.db is made by copying that database's
        // files at a chosen moment.
        OpenConnection writer(state == QLatin1String("open") ? out : built);
        if (state == QLatin1String("journal")) {
            // Commit the stale names, then copy the files in the middle of a larger write.
            QVERIFY(writer.exec(stale));
            // With a page cache this small, SQLite has to write changed pages into the database
            // file before the commit, which also forces the journal to disk. The stale names were
            // committed first on purpose: rolling back this journal leads to them, not to names
            // equal to the fresh ones.
            QVERIFY(writer.exec(QStringLiteral("PRAGMA cache_size = 1")));
            QVERIFY(writer.exec(QStringLiteral("BEGIN")));
            // Each description becomes 800 hex digits from 400 random bytes, which makes the write
            // too large for the tiny cache. The transaction is left open so that the journal stays
            // in use.
            QVERIFY(writer.exec(QStringLiteral("update profile_item set description = hex(randomblob(400))")));
            QVERIFY(QFileInfo(built + QStringLiteral("-journal")).size() > 0);
            // Both files are copied while the transaction is open, so out.db holds half-written
            // pages and its journal the originals. Left beside a new out.db, that journal could be
            // played back into it.
            QVERIFY(copyFile(built, out));
            QVERIFY(copyFile(built + QStringLiteral("-journal"), out + QStringLiteral("-journal")));
            // Closing rolls back built.db only. The copies beside out.db keep the state of a
            // writer that stopped halfway.
            writer.close();
        } else {
            QVERIFY(writer.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
            // Turns off automatic checkpoints, so the stale update stays in the -wal file and is
            // not moved into the main database.
            QVERIFY(writer.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            QVERIFY(writer.exec(stale));
            if (state == QLatin1String("crashed")) {
                // The empty suffix stands for the database file itself. The copies have to be made
                // before the writer closes, because the last connection to close a WAL database
                // checkpoints it and deletes the -wal file.
                for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                    QVERIFY(copyFile(built + suffix, out + suffix));
                writer.close();
            }
            // Guards the setup: without pending pages the rebuild would have nothing to get rid
            // of. A missing file also has size 0 and fails here.
            QVERIFY(QFileInfo(out + QStringLiteral("-wal")).size() > 0);
        }

        const Run rebuilt = run(buildArguments(out));
        QVERIFY2(rebuilt.status == 0, qPrintable(rebuilt.err));
        // With "open" this runs while the old writer is still connected, so the side files must
        // already be gone from beside the new database and not merely be waiting for that writer
        // to leave.
        QCOMPARE(sideFilesOf(out), QStringList());
        QCOMPARE(listedNames(out), fresh);
        // The old writer's files go with it when it closes; the new catalogue stays.
        writer.close();
        // Listing again after the close catches a late checkpoint by the old writer. For the other
        // two states the writer was closed earlier, so the close above does nothing and this
        // repeats the first comparison.
        QCOMPARE(listedNames(out), fresh);
        const Run check = run({QStringLiteral("check"), out});
        QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
        // Built in rollback-journal mode, so that a reader never has to write beside it.
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(20);
        // Bytes 18 and 19 of an SQLite header are the write and read versions of the file format:
        // 1 for a rollback journal, 2 for WAL. Twenty bytes are just enough to reach index 19.
        QCOMPARE(int(header.at(18)), 1);
        QCOMPARE(int(header.at(19)), 1);
    }

    // An --sql file that turns WAL mode on does not leave the new database depending on a -wal file.
    void buildDbLeavesNoWalModeBehind()
    {
        QTemporaryDir dir;
        const QString sql = dir.filePath(QStringLiteral("wal.sql"));
        QVERIFY(StorageFixture::writeFile(sql, "PRAGMA journal_mode = WAL;\nupdate profile_group set description = 'x';\n"));
        const QString out = dir.filePath(QStringLiteral("out.db"));
        const Run r = run(buildArguments(out) + QStringList{QStringLiteral("--sql"), sql});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(sideFilesOf(out), QStringList());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The write version in the header must be 1 again, since a file marked 2 makes the next
        // reader look for WAL side files.
        QCOMPARE(int(file.read(20).at(18)), 1);
    }

    // Given an output path that is no regular file or is one of the build's own inputs, build-db
    // refuses with one line and status 2, even with --force, and every file stays as it was.
    void buildDbRefusesOutputsItMustNotReplace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
        // The output is a symbolic link to /dev/null, so the refusal depends on what the link
        // leads to and not on the link itself.
        QTest::newRow("device (through a link)") << QStringLiteral("device") << QStringLiteral("not a regular file");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("is a directory");
        QTest::newRow("the groups file") << QStringLiteral("groups") << QStringLiteral("is the --groups file");
        // A hard link has a path of its own but shares the file with profiles.xml. Comparing path
        // names, even resolved ones, would not reveal that the two are the same file.
        QTest::newRow("a hard link to the profiles file") << QStringLiteral("hardlink") << QStringLiteral("is the --profiles file");
        QTest::newRow("a link to the --sql file") << QStringLiteral("symlink") << QStringLiteral("is the --sql file");
        // Here out.db does not exist at all. The clash is with out.db.building, where this row
        // places the schema, so the check has to cover more than the output path itself.
        QTest::newRow("the schema as the build's own file") << QStringLiteral("building") << QStringLiteral("is the --schema file");
    }
    void buildDbRefusesOutputsItMustNotReplace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mentions);
        QTemporaryDir dir;
        const QString groups = dir.filePath(QStringLiteral("groups.xml"));
        const QString profiles = dir.filePath(QStringLiteral("profiles.xml"));
        const QString schema = dir.filePath(QStringLiteral("schema.sql"));
        const QString sql = dir.filePath(QStringLiteral("extra.sql"));
        // The inputs are copied into the temporary directory because this case aims build-db at
        // them. Should a refusal ever fail, the copies are overwritten and the source tree stays
        // whole.
        QVERIFY(copyFile(source(QStringLiteral("data/groups.xml")), groups));
        QVERIFY(copyFile(source(QStringLiteral("data/profiles.xml")), profiles));
        QVERIFY(copyFile(source(QStringLiteral("data/schema.sql")), schema));
        QVERIFY(StorageFixture::writeFile(sql, "update profile_group set description = 'x';\n"));
        QString out = dir.filePath(QStringLiteral("out.db"));
        // Most kinds put something at out.db, "groups" points the output at an existing input, and
        // "building" moves the schema. Each kind needs a branch here; without one, out.db would
        // just be a free path and the build would have no reason to refuse.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), out));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out.db")));
        else if (kind == QLatin1String("groups"))
            out = groups;
        else if (kind == QLatin1String("hardlink"))
            QCOMPARE(::link(QFile::encodeName(profiles).constData(), QFile::encodeName(out).constData()), 0);
        else if (kind == QLatin1String("symlink"))
            QVERIFY(QFile::link(sql, out));
        else if (kind == QLatin1String("building"))
            QVERIFY(QFile::rename(schema, out + QStringLiteral(".building")));
        // Follows the schema to its new place in the "building" row. Passing the old path there
        // would test a missing input file instead of the clash.
        const QString schemaPath = kind == QLatin1String("building") ? out + QStringLiteral(".building") : schema;
        QMap<QString, QByteArray> before;
        // Remembers the content of each input by path. For the rows that aim at an input, directly
        // or through a link, this also covers the output, since both are the same file.
        for (const QString &input : {groups, profiles, schemaPath, sql})
            before.insert(input, StorageFixture::readFile(input));

        const Run r = run({QStringLiteral("build-db"), out, QStringLiteral("--schema"), schemaPath, QStringLiteral("--groups"), groups,
                           QStringLiteral("--profiles"), profiles, QStringLiteral("--sql"), sql, QStringLiteral("--force")});
        QCOMPARE(r.status, 2);
        // Exactly one line is allowed, so a refusal followed by a second complaint from a later
        // build step fails as well.
        QCOMPARE(r.errorLines().size(), 1);
        QVERIFY2(r.errorLines().first().startsWith(QLatin1String("kvprofile: ")) && r.errorLines().first().contains(mentions),
                 qPrintable(r.err));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(StorageFixture::readFile(it.key()) == it.value(), qPrintable(it.key()));
        if (kind == QLatin1String("fifo")) {
            struct stat info;
            // Looks at the file type with lstat() and never opens the path: opening a FIFO that
            // has no writer would block the test.
            QCOMPARE(::lstat(QFile::encodeName(out).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        }
    }

    // Given names holding newlines and terminal escapes, when the text output shows them, then
    // every one is escaped on its own line; --json keeps the names as stored.
    void listEscapesControlCharactersInNames()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("names.db"));
        // The part after the newline has the form of a group line in the text output. Printed raw,
        // it would look like a second group with ID 999.
        const QString forged = QStringLiteral("Evil\n[999] Fake group (0)");
        const QString colour = QStringLiteral("Red \x1b[31mtext\x1b]0;title\x07");
        QString error;
        // SQL strings have no backslash escapes, so the control characters are built with
        // char(10), char(27) and char(7). The results must equal the two C++ strings above, which
        // the --json comparison relies on.
        QVERIFY2(StorageFixture::createCatalogue(
                     db,
                     {QStringLiteral("INSERT INTO profile_group (id, name) VALUES (1, 'Evil' || char(10) || '[999] Fake group (0)')"),
                      QStringLiteral("INSERT INTO profile_item (id, name) VALUES (1, 'Red ' || char(27) || '[31mtext' || char(27) || "
                                     "']0;title' || char(7))"),
                      QStringLiteral("INSERT INTO profile_group_item VALUES (1, 1, 0)"),
                      QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 1, 1, 0)")},
                     &error),
                 qPrintable(error));
        const Run text = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QVERIFY2(text.status == 0, qPrintable(text.err));
        QVERIFY2(!text.out.contains(QChar(0x1b)) && !text.out.contains(QChar(0x07)), qPrintable(text.out));
        const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One group and one profile make two lines. A newline printed raw would split the group's
        // line and give three.
        QCOMPARE(lines.size(), 2);
        // The real line ends in (1) and the forged text in (0), so the whole name sits inside a
        // single genuine line. The doubled backslash is one backslash followed by n in the output.
        QCOMPARE(lines.at(0), QStringLiteral("[1] Evil\\n[999] Fake group (0) (1)"));
        QVERIFY2(lines.at(1).contains(QLatin1String("Red \\u001b[31mtext\\u001b]0;title\\u0007")), qPrintable(lines.at(1)));

        const Run json = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        // Parsing the JSON undoes its own escaping, so what is compared is the stored name with
        // its real control characters.
        const QJsonObject group = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("groups")).toArray().at(0).toObject();
        QCOMPARE(group.value(QStringLiteral("name")).toString(), forged);
        QCOMPARE(group.value(QStringLiteral("profiles")).toArray().at(0).toObject().value(QStringLiteral("name")).toString(), colour);

        // check names the rows it reports by their names: each finding stays one line.
        const QString rows = dir.filePath(QStringLiteral("rows.db"));
        // The width of 1e300 is far beyond any integer range and gives check something to report
        // about this row. The profile carries the forged name this time, as it is the row being
        // named.
        QVERIFY2(StorageFixture::createCatalogue(
                     rows,
                     {QStringLiteral("INSERT INTO profile_group (id, name) VALUES (1, 'Group')"),
                      QStringLiteral("INSERT INTO profile_item (id, name, width) VALUES (1, 'Evil' || char(10) || '[999] Fake group (0)', 1e300)"),
                      QStringLiteral("INSERT INTO profile_group_item VALUES (1, 1, 0)"),
                      QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 1, 1, 0)")},
                     &error),
                 qPrintable(error));
        const Run check = run({QStringLiteral("check"), rows});
        QVERIFY2(check.out.contains(QLatin1String("Evil\\n[999] Fake group (0)")), qPrintable(check.out));
        for (const QString &line : check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(!line.startsWith(QLatin1String("[999]")), qPrintable(check.out));
    }

    // What the user typed comes back in a message as typed, on one line: a newline is shown as \n,
    // runs of spaces stay.
    void messagesShowTheUsersInputEscaped_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("a database path") << QStringLiteral("list");
        QTest::newRow("a --name") << QStringLiteral("export-user");
    }
    void messagesShowTheUsersInputEscaped()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        // Holds a real newline and two spaces, while the expected form below has a backslash and
        // an n. Collapsing white space would lose one of the spaces and fail the comparison.
        const QString typed = QStringLiteral("two\nlines  spaced");
        const QString shown = QStringLiteral("two\\nlines  spaced");
        Run r;
        QString expected;
        if (command == QLatin1String("list")) {
            r = run({command, dir.filePath(typed), QStringLiteral("--set"), QStringLiteral("1")});
            // The file is never created, so the message has to quote the path. The newline is in
            // the file name only, which is why escaping that part gives the whole expected path.
            expected = QStringLiteral("kvprofile: %1: no such file").arg(dir.filePath(shown));
        } else {
            const QString user = dir.filePath(QStringLiteral("user.xml"));
            // A valid user file without profiles: it reads well, and then no name can match, so
            // the message is about the name and not about the file.
            QVERIFY(StorageFixture::writeFile(user, "<UserProfileSet></UserProfileSet>"));
            r = run({command, QStringLiteral("--user"), user, dir.filePath(QStringLiteral("out.xml")), QStringLiteral("--name"), typed});
            expected = QStringLiteral("kvprofile: %1: no user profile is named \"%2\"").arg(user, shown);
        }
        QCOMPARE(r.status, 2);
        // Compares the complete list of error lines, which checks the wording and also that the
        // typed newline did not produce a second line.
        QCOMPARE(r.errorLines(), QStringList{expected});
    }

    // Each reason a catalogue cannot be read has its own message.
    void unreadableCataloguesAreNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("hot rollback journal") << QStringLiteral("journal") << QStringLiteral("has a hot rollback journal (out.db-journal)");
        QTest::newRow("not a database") << QStringLiteral("text") << QStringLiteral("not an SQLite database");
    }
    void unreadableCataloguesAreNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.db"));
        if (kind == QLatin1String("journal")) {
            const QString built = dir.filePath(QStringLiteral("built.db"));
            QVERIFY(run(buildArguments(built)).status == 0);
            // The writer lives only in this block. The copies are taken during its open
            // transaction, and its destructor then rolls back built.db, so no connection is left
            // when the tool reads out.db.
            OpenConnection writer(built);
            QVERIFY(writer.exec(QStringLiteral("PRAGMA cache_size = 1")));
            QVERIFY(writer.exec(QStringLiteral("BEGIN")));
            QVERIFY(writer.exec(QStringLiteral("update profile_item set description = hex(randomblob(400))")));
            QVERIFY(copyFile(built, out));
            QVERIFY(copyFile(built + QStringLiteral("-journal"), out + QStringLiteral("-journal")));
        } else {
            // The text is 50 characters repeated 40 times, 2000 bytes in all. That is more than
            // the 100 bytes of an SQLite header, so the file cannot be turned down merely for
            // being short.
            QVERIFY(StorageFixture::writeFile(out, QByteArray("not a database, but long enough to look like one? ").repeated(40)));
        }
        for (const QString &command : {QStringLiteral("list"), QStringLiteral("check")}) {
            const Run r = run({command, out, QStringLiteral("--set"), QStringLiteral("1")});
            QCOMPARE(r.status, 2);
            QCOMPARE(r.errorLines().size(), 1);
            // Only the start of the line is fixed: the path and then the reason. Further words
            // after the reason may change without breaking this.
            QVERIFY2(r.errorLines().first().startsWith(QStringLiteral("kvprofile: %1: %2").arg(out, message)), qPrintable(r.err));
        }
        // Nothing was rolled back or created by the read-only reads.
        QVERIFY(kind != QLatin1String("journal") || QFileInfo(out + QStringLiteral("-journal")).size() > 0);
    }

    // Given a catalogue in WAL mode installed read-only (root's file in root's directory), when an
    // unprivileged user lists it, then it reads when nothing waits in a -wal file, and is named
    // as such when something does.
    void aReadOnlyWalCatalogueReadsForAnotherUser_data()
    {
        QTest::addColumn<bool>("pendingPages");
        QTest::newRow("checkpointed") << false;
        QTest::newRow("pages waiting in the -wal file") << true;
    }
    void aReadOnlyWalCatalogueReadsForAnotherUser()
    {
        QFETCH(bool, pendingPages);
        QString reason;
        if (!canRunAsNobody(&reason))
            QSKIP(qPrintable(reason));
        QTemporaryDir dir;
        // QTemporaryDir gives access to its owner alone. This opens the directory for reading and
        // entering but not for writing, so the other user can reach the catalogue yet cannot
        // create side files beside it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // A harmless call first separates an unsuitable environment, which skips the case, from a
        // real failure to read the catalogue later on.
        const Run probe = runAsNobody({QStringLiteral("--version")});
        if (probe.status != 0)
            QSKIP("the tool does not run as uid 65534 here (its build directory is not readable to that user)");
        const QString built = dir.filePath(QStringLiteral("built.db"));
        QVERIFY(run(buildArguments(built)).status == 0);
        const QStringList fresh = listedNames(built);
        const QString installed = dir.filePath(QStringLiteral("installed.db"));
        {
            // The copies are made while this connection is open, because closing it would
            // checkpoint the pending pages into built.db. The -shm file is left out on purpose, so
            // a reader finds no ready index for the -wal file.
            OpenConnection writer(built);
            QVERIFY(writer.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
            QVERIFY(writer.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            if (pendingPages) {
                QVERIFY(writer.exec(QStringLiteral("update profile_group set description = 'x'")));
                QVERIFY(copyFile(built + QStringLiteral("-wal"), installed + QStringLiteral("-wal")));
            }
            QVERIFY(copyFile(built, installed));
        }
        QVERIFY(QFile::setPermissions(installed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const Run r = runAsNobody({QStringLiteral("list"), installed, QStringLiteral("--set"), QStringLiteral("1")});
        if (pendingPages) {
            QCOMPARE(r.status, 2);
            QCOMPARE(r.errorLines().size(), 1);
            QVERIFY2(r.errorLines().first().startsWith(QStringLiteral("kvprofile: %1: in WAL mode").arg(installed)), qPrintable(r.err));
        } else {
            QVERIFY2(r.status == 0, qPrintable(r.err));
            // The reference is root's own listing of built.db, which has the same content. Equal
            // text shows that the restricted read is complete and not just successful.
            QCOMPARE(r.out, run({QStringLiteral("list"), built, QStringLiteral("--set"), QStringLiteral("1")}).out);
            const Run check = runAsNobody({QStringLiteral("check"), installed});
            QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
        }
        // Reading must leave the directory as it was: a waiting -wal file is still there, and no
        // -shm or journal file has appeared.
        QCOMPARE(sideFilesOf(installed), pendingPages ? QStringList{installed + QStringLiteral("-wal")} : QStringList());
    }
};

// These cases need an event loop at most and no window system, so a plain QCoreApplication is
// enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestKvProfileToolOutput)
#include "tst_kvprofiletooloutput.moc"
