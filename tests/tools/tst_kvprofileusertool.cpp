// kvprofile export-user and import-user, run as processes on the sample catalogue.
#include "../storage/storagefixture.h"
#include "toolrun.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"
#include "profilefixture.h"
#include "smallfilesystem.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace StorageFixture;

namespace {

using ToolRun::Run;

// The location comes from the environment. If the variable is not set, the path becomes
// /data/sample.db, and initTestCase() stops the run with that path in its message.
QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

// A user file and zoom store as a host leaves them: profiles A, B, C (B without zoom choice).
void writeUserFiles(const QString &userFile, const QString &zoomDir, const QStringList &names)
{
    // Builds the files through the library's model and not through the tool, so the tool is tested
    // on input it did not write itself. The names are stored in the order given.
    KvProfileModel model;
    auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
    user->setModel(&model);
    model.appendCachedGroup(user);
    model.rootGroup()->appendGroup(user, 0);
    for (int i = 0; i < names.size(); ++i) {
        auto *p = new KvProfileItem(&model);
        // Filling comes first because the ID and name set afterwards must win. Otherwise the
        // profiles would all carry the fixture's values and could not be told apart.
        ProfileFixture::fillEveryField(*p);
        p->setProfileID(user->newProfileID());
        p->setNativeName(names.at(i));
        p->setModel(&model);
        model.addUserProfile(p);
        // The first profile gets 5 and later ones 4, except that "B" gets none. A, B, C therefore
        // end up with 5, nothing and 4, the values the round-trip case expects.
        if (names.at(i) != QLatin1String("B"))
            model.addprofileextdata(p->profileID(), i == 0 ? 5 : 4);
    }
    // Two separate files come out of this: the profiles at userFile, and the zoom store,
    // profileext.data, in zoomDir. A second call with the same zoomDir writes that store again.
    QVERIFY(model.saveUserProfiles(userFile));
    QVERIFY(model.saveprofileextdata(zoomDir));
}

// Reads the names back through the library, so that a result does not depend on what the tool
// reports about itself.
QStringList userNames(const QString &userFile)
{
    KvProfileModel model;
    auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
    user->setModel(&model);
    model.appendCachedGroup(user);
    QStringList names;
    // A file that cannot be loaded gives a marker in place of an empty list. That way a broken
    // file is never mistaken for one without profiles, and the marker shows up in the failed
    // comparison.
    if (!KvProfile().loadUserProfileFile(user, userFile, QString()))
        return {QStringLiteral("<unreadable>")};
    for (int i = 0; i < user->directItemCount(); ++i)
        names.append(user->directItem(i)->nativeName());
    return names;
}

} // namespace

// The cases share one temporary directory but no files in it: each asks fresh() for directories of
// its own. The input files are written by the library, the tool runs as a separate process, and
// the results are read back from disk.
class TestKvProfileUserTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    QString fresh(const QString &name)
    {
        // The serial number goes up for each call, so names asked for again by later data rows
        // still give new directories, such as old-1, new-2 and then names-3.
        const QString dir = m_dir.filePath(QStringLiteral("%1-%2").arg(name).arg(++m_serial));
        QDir().mkpath(dir);
        return dir;
    }

    static Run run(const QStringList &arguments) { return ToolRun::run(arguments); }

private Q_SLOTS:
    // When this fails, Qt Test runs none of the other cases. A sample database that was not built
    // is then reported once, and not as a row of puzzling import errors.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo::exists(sampleDb()), qPrintable(sampleDb()));
    }

    void exportThenImportMovesEveryFieldAndZoomChoice()
    {
        const QString home = fresh(QStringLiteral("old"));
        const QString userFile = home + QStringLiteral("/user.xml");
        writeUserFiles(userFile, home, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const QString exported = home + QStringLiteral("/export.xml");
        Run r = run({QStringLiteral("export-user"), QStringLiteral("--user"), userFile, exported, QStringLiteral("--zoom"), home});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("3 user profile(s) written")));

        const QString next = fresh(QStringLiteral("new"));
        const QString newUser = next + QStringLiteral("/user.xml");
        // The new user file does not exist yet, so the import has to create it as well as the zoom
        // store in the new directory.
        r = run({QStringLiteral("import-user"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"),
                 newUser, exported, QStringLiteral("--zoom"), next, QStringLiteral("--json")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The order matters here: the names must be reported as they stand in the export, because
        // the loop below matches the reported IDs to the profiles by position.
        QCOMPARE(report.value(QStringLiteral("added")).toArray().toVariantList(),
                 (QVariantList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QVERIFY(report.value(QStringLiteral("refused")).toArray().isEmpty());

        KvProfileModel model;
        // Loads the catalogue together with the new user file, the way a host would, so the
        // imported profiles have to fit in with the shipped ones.
        QVERIFY(model.loadProfileFromDB(sampleDb(), 1, QString(), newUser, QString()));
        QVERIFY(model.loadprofileextdata(next));
        KvProfileUserGroup *user = model.groupUserDefined();
        QVERIFY(user);
        QCOMPARE(user->directItemCount(), 3);
        KvProfileItem expected;
        ProfileFixture::fillEveryField(expected);
        // The zoom values written by writeUserFiles() for A, B and C. Here -1 means that no entry
        // may exist, which is B's case.
        const QList<int> zoom{5, -1, 4};
        for (int i = 0; i < 3; ++i) {
            const KvProfileItem *p = user->directItem(i);
            // Sets the one field that differs between the three: i = 0, 1, 2 gives A, B, C. For
            // the rest a single filled item serves as the reference.
            expected.setNativeName(QString(QChar(u'A' + i)));
            QCOMPARE(ProfileFixture::differingFields(*p, expected), QStringList());
            // The import may give out new IDs, so the ID is compared with the one reported and not
            // with the one in the old file.
            QCOMPARE(p->profileID(), report.value(QStringLiteral("ids")).toArray().at(i).toInt());
            // Checks for the presence of an entry before its value. B must have none at all, and a
            // look at the value alone might not tell a missing entry from a default.
            QCOMPARE(model.getProfileExtData()->entries().contains(p->profileID()), zoom.at(i) >= 0);
            if (zoom.at(i) >= 0)
                QCOMPARE(model.getprofileextdata(p->profileID()), zoom.at(i));
        }
    }

    void exportByNameWritesOnlyThose()
    {
        const QString home = fresh(QStringLiteral("names"));
        const QString userFile = home + QStringLiteral("/user.xml");
        writeUserFiles(userFile, home, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const QString exported = home + QStringLiteral("/some.xml");
        // The names are asked for as C, then A, but the result is expected as A, C. The export
        // keeps the order of the user file, whatever the order of the options.
        const Run r = run({QStringLiteral("export-user"), QStringLiteral("--user"), userFile, exported, QStringLiteral("--name"),
                           QStringLiteral("C"), QStringLiteral("--name"), QStringLiteral("A")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(userNames(exported), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void clashPoliciesOfTheTool_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("line");
        // The sample ships "MP4 H.264 Video"; the user file already holds "Mine".
        QTest::newRow("rename") << QStringLiteral("rename")
                                << QStringList{QStringLiteral("Mine"), QStringLiteral("MP4 H.264 Video (2)"), QStringLiteral("Mine (2)")}
                                << QStringLiteral("renamed: Mine -> Mine (2)");
        // Both incoming profiles are dropped, so only the "Mine" that was there before is left.
        QTest::newRow("skip") << QStringLiteral("skip") << QStringList{QStringLiteral("Mine")} << QStringLiteral("skipped: Mine");
        // Replacing applies to the user's own "Mine". The clash with the shipped profile is still
        // settled by renaming, since a user file cannot take the place of a catalogue entry.
        QTest::newRow("replace") << QStringLiteral("replace")
                                 << QStringList{QStringLiteral("Mine"), QStringLiteral("MP4 H.264 Video (2)")}
                                 << QStringLiteral("replaced: Mine");
    }
    void clashPoliciesOfTheTool()
    {
        QFETCH(QString, policy);
        QFETCH(QStringList, names);
        QFETCH(QString, line);
        const QString home = fresh(QStringLiteral("clash"));
        const QString source = home + QStringLiteral("/source.xml");
        writeUserFiles(source, home, {QStringLiteral("MP4 H.264 Video"), QStringLiteral("Mine")});
        const QString exported = home + QStringLiteral("/export.xml");
        QCOMPARE(run({QStringLiteral("export-user"), QStringLiteral("--user"), source, exported}).status, 0);
        // The target has its own directory, as writeUserFiles() would otherwise write over the
        // zoom store that belongs to the source.
        const QString target = fresh(QStringLiteral("clash-target"));
        const QString userFile = target + QStringLiteral("/user.xml");
        writeUserFiles(userFile, target, {QStringLiteral("Mine")});
        const Run r = run({QStringLiteral("import-user"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"),
                           userFile, exported, QStringLiteral("--on-clash"), policy});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(line), qPrintable(r.out));
        QCOMPARE(userNames(userFile), names);
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("unknown policy") << QStringLiteral("policy");
        QTest::newRow("import file missing") << QStringLiteral("missing");
        QTest::newRow("import file malformed") << QStringLiteral("malformed");
        QTest::newRow("import file of another kind") << QStringLiteral("kind");
        QTest::newRow("user file unreadable") << QStringLiteral("user");
        QTest::newRow("no such database") << QStringLiteral("database");
        QTest::newRow("no such profile set") << QStringLiteral("set");
        QTest::newRow("set without user group") << QStringLiteral("nogroup");
    }
    void badInputWritesNothing()
    {
        QFETCH(QString, kind);
        const QString home = fresh(QStringLiteral("bad"));
        const QString userFile = home + QStringLiteral("/user.xml");
        writeUserFiles(userFile, home, {QStringLiteral("Kept")});
        const QByteArray userBefore = readFile(userFile);
        // The zoom store is remembered too. An import touches two files, and a failure must not
        // leave one of them changed.
        const QByteArray zoomBefore = readFile(home + QStringLiteral("/profileext.data"));
        QString exported = home + QStringLiteral("/export.xml");
        // The start is a valid import: the export is a copy of a good user file, and the database,
        // set and policy are all usable. Each row then spoils one thing, so the failure can be
        // traced to it.
        QVERIFY(writeFile(exported, readFile(userFile)));
        QString db = sampleDb();
        QString set = QStringLiteral("1");
        QString policy = QStringLiteral("rename");
        // Filled only in the "user" row, where the user file itself is damaged. Being empty
        // otherwise tells the check at the end which content to expect.
        QByteArray brokenUser;
        if (kind == QLatin1String("policy"))
            policy = QStringLiteral("overwrite");
        else if (kind == QLatin1String("missing"))
            exported = home + QStringLiteral("/absent.xml");
        else if (kind == QLatin1String("malformed"))
            QVERIFY(writeFile(exported, "<UserProfileSet><Profile>"));
        else if (kind == QLatin1String("kind"))
            QVERIFY(writeFile(exported, "<RecentUsedProfileSet><Profile><ProfileName value=\"X\"/></Profile></RecentUsedProfileSet>"));
        else if (kind == QLatin1String("user"))
            QVERIFY(writeFile(userFile, brokenUser = "<UserProfileSet><Profile><Id value=\"10000\"/>"));
        else if (kind == QLatin1String("database"))
            db = home + QStringLiteral("/absent.db");
        else if (kind == QLatin1String("set"))
            set = QStringLiteral("99");
        else if (kind == QLatin1String("nogroup")) {
            // Set 1 exists in this catalogue and shows a group, but that group is an ordinary one.
            // The import therefore has a valid set and still no place to put user profiles.
            db = home + QStringLiteral("/nogroup.db");
            QVERIFY(createCatalogue(db, {QStringLiteral("INSERT INTO profile_group (id, name) VALUES (5, 'Only')"),
                                         QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 5, 1, 0)")}));
        }
        const Run r = run({QStringLiteral("import-user"), db, QStringLiteral("--set"), set, QStringLiteral("--user"), userFile, exported,
                           QStringLiteral("--on-clash"), policy, QStringLiteral("--zoom"), home, QStringLiteral("--json")});
        QCOMPARE(r.status, 2);
        // Nothing may appear on standard output even with --json, so that a script reading it does
        // not take a failed import for a report.
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains(QStringLiteral("kvprofile: ")));
        // In the "user" row the damaged bytes themselves must survive. Replacing them with a
        // fresh, valid file would destroy whatever the user might still recover.
        QCOMPARE(readFile(userFile), brokenUser.isEmpty() ? userBefore : brokenUser);
        QCOMPARE(readFile(home + QStringLiteral("/profileext.data")), zoomBefore);
        // The damaged file must not be set aside under another name either: a refused import
        // leaves no extra file behind.
        QCOMPARE(QDir(home).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files), QStringList());
    }

    void exportBadInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("userFileExists");
        QTest::newRow("unknown name") << QStringList{QStringLiteral("--name"), QStringLiteral("Nobody")} << true;
        // With false, the user file is never written, so the path given to the tool leads nowhere.
        QTest::newRow("no user file") << QStringList() << false;
        QTest::newRow("zoom directory missing") << QStringList{QStringLiteral("--zoom"), QStringLiteral("/no/such/dir")} << true;
    }
    void exportBadInputWritesNothing()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, userFileExists);
        const QString home = fresh(QStringLiteral("export-bad"));
        const QString userFile = home + QStringLiteral("/user.xml");
        if (userFileExists)
            writeUserFiles(userFile, home, {QStringLiteral("A")});
        const QString out = home + QStringLiteral("/out.xml");
        const Run r = run(QStringList{QStringLiteral("export-user"), QStringLiteral("--user"), userFile, out} + extra);
        QCOMPARE(r.status, 2);
        // The output did not exist before the run, so even an empty file at this path means that
        // the tool opened it before it had checked its input.
        QVERIFY(!QFileInfo::exists(out));
    }

    void writesOntoAFullDiskFailAndKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("import-user") << QStringLiteral("import-user");
        QTest::newRow("export-user") << QStringLiteral("export-user");
    }
    void writesOntoAFullDiskFailAndKeepTheOldFile()
    {
        QFETCH(QString, command);
        // A small file system of the test's own can be filled up without harm to the machine.
        // Where it cannot be mounted, the case is skipped with the reason.
        SmallFileSystem disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString home = fresh(QStringLiteral("full"));
        const bool import = command == QLatin1String("import-user");
        // The file written: the user file of an import, the output of an export.
        const QString target = disk.filePath(import ? QStringLiteral("user.xml") : QStringLiteral("out.xml"));
        const QString userFile = import ? target : home + QStringLiteral("/user.xml");
        writeUserFiles(userFile, home, {QStringLiteral("Old")});
        const QString exported = home + QStringLiteral("/export.xml");
        writeUserFiles(exported, home, {QStringLiteral("New")});
        // Gives the export an older output to keep. For the import, the user file written above
        // already plays that part.
        if (!import)
            QVERIFY(writeFile(target, readFile(exported)));
        // Taken before the disk is filled, once all the files are in place. Filling it any earlier
        // would make the setup fail and not the tool.
        const QByteArray before = readFile(target);
        // Room for the lock file of the user file, none for a new file.
        QVERIFY(disk.fill(import ? 1 : 0));
        const Run r = import ? run({command, sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"), userFile, exported})
                             : run({command, QStringLiteral("--user"), userFile, target});
        QVERIFY2(r.status == 2, qPrintable(QStringLiteral("status %1: %2%3").arg(r.status).arg(r.out, r.err)));
        // The message must name the file that could not be written, as an import handles several
        // files and the user has to know which one was hit.
        QVERIFY2(r.err.contains(target), qPrintable(r.err));
        QCOMPARE(readFile(target), before);
    }

    void specialFilesAreRefusedWithoutBlocking_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("special"); // which file is not a regular one
        QTest::newRow("import-user, user file a FIFO") << QStringLiteral("import-user") << QStringLiteral("user");
        QTest::newRow("import-user, input a FIFO") << QStringLiteral("import-user") << QStringLiteral("in");
        QTest::newRow("import-user, zoom store a FIFO") << QStringLiteral("import-user") << QStringLiteral("zoom");
        QTest::newRow("export-user, user file a FIFO") << QStringLiteral("export-user") << QStringLiteral("user");
        QTest::newRow("export-user, output a FIFO") << QStringLiteral("export-user") << QStringLiteral("out");
        QTest::newRow("export-user, output a device") << QStringLiteral("export-user") << QStringLiteral("device");
        QTest::newRow("export-user, zoom store a FIFO") << QStringLiteral("export-user") << QStringLiteral("zoom");
    }
    void specialFilesAreRefusedWithoutBlocking()
    {
        QFETCH(QString, command);
        QFETCH(QString, special);
        const QString home = fresh(QStringLiteral("special"));
        // The zoom directory is separate because writeUserFiles() leaves a regular profileext.data
        // in home. Here the name is still free, and mkfifo() would fail on an existing one.
        const QString zoomDir = fresh(QStringLiteral("special-zoom"));
        QString userFile = home + QStringLiteral("/user.xml");
        QString exported = home + QStringLiteral("/export.xml");
        QString out = home + QStringLiteral("/out.xml");
        writeUserFiles(userFile, home, {QStringLiteral("Mine")});
        writeUserFiles(exported, home, {QStringLiteral("Theirs")});
        // In the "zoom" rows the FIFO has to carry the store's fixed file name, since the tool is
        // given a directory and not a path. In the other rows any name will do.
        const QString fifo = special == QLatin1String("zoom") ? zoomDir + QStringLiteral("/profileext.data") : home + QStringLiteral("/fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Swaps exactly one of the tool's paths for the special file and leaves the rest regular.
        // The "zoom" rows need no branch, as their FIFO is already in place. The mknod() call is
        // reached only in the "device" row.
        if (special == QLatin1String("user"))
            userFile = fifo;
        else if (special == QLatin1String("in"))
            exported = fifo;
        else if (special == QLatin1String("out"))
            out = fifo;
        else if (special == QLatin1String("device") && ::mknod(QFile::encodeName(out).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("a device node of the test's own needs root (mknod); a link to /dev/null would risk the system's");
        // Reads user.xml by its own path and not through userFile, which may point to the FIFO by
        // now; reading that would block the test.
        const QByteArray userBefore = readFile(home + QStringLiteral("/user.xml"));
        const Run r = command == QLatin1String("import-user")
                          ? run({command, sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"), userFile,
                                 exported, QStringLiteral("--zoom"), zoomDir})
                          : run({command, QStringLiteral("--user"), userFile, out, QStringLiteral("--zoom"), zoomDir});
        QVERIFY2(r.status == 2, qPrintable(QStringLiteral("status %1: %2").arg(r.status).arg(r.err)));
        QVERIFY2(r.err.contains(QLatin1String("not a file")), qPrintable(r.err));
        // The FIFO must not have been swapped for a regular file, which is what writing a new file
        // and renaming it over the old one would do.
        QVERIFY(!QFileInfo(fifo).isFile());
        if (special == QLatin1String("device")) {
            // stat() reads the type without opening the device. It must still be a character
            // device after the refused export.
            struct stat status;
            QVERIFY(::stat(QFile::encodeName(out).constData(), &status) == 0 && S_ISCHR(status.st_mode));
        }
        QCOMPARE(readFile(home + QStringLiteral("/user.xml")), userBefore);
    }
};

QTEST_MAIN(TestKvProfileUserTool)
#include "tst_kvprofileusertool.moc"
