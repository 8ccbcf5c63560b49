// The kvprofile command-line tool, run as a process on the sample catalogue and on fixtures.
#include "../storage/storagefixture.h"
#include "toolrun.h"

#include "kvprofiledatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using ToolRun::Run;

// The source tree supplies the schema, the XML descriptions, the icons and the previews. It is
// read from the environment at run time, while the fixture directory below is compiled in.
QString sourceDir()
{
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR");
}

QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

QString sampleIcons()
{
    return sourceDir() + QStringLiteral("/data/icons");
}

// KVPROFILE_TOOL_FIXTURES has to be defined as a string literal by the build: it is joined with
// "/" at compile time, so a plain unquoted path would not compile.
QString fixture(const QString &name)
{
    return QStringLiteral(KVPROFILE_TOOL_FIXTURES "/") + name;
}

// Returns the first group with that name, or an empty object. An absent group therefore looks like
// a group without profiles, and a check that a name is not in it would pass for the wrong reason;
// pair such a check with one for a name that must be there.
QJsonObject groupNamed(const QJsonArray &groups, const QString &name)
{
    for (const QJsonValue &g : groups) {
        if (g.toObject().value(QStringLiteral("name")).toString() == name)
            return g.toObject();
    }
    return {};
}

// Keeps the order of the JSON array, which the tests use to check the place of a profile within
// its group.
QStringList profileNames(const QJsonObject &group)
{
    QStringList names;
    for (const QJsonValue &p : group.value(QStringLiteral("profiles")).toArray())
        names.append(p.toObject().value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

// Runs the tool as a separate process and judges it by exit status, stdout and stderr. The
// statuses keep one meaning throughout: 0 for success, 1 for an answer of "no" or for problems
// found by check, and 2 for a call or file the tool refuses. Databases come from the sample, from
// build-db on fixtures, or from the shipped schema plus statements of a test.
class TestKvProfileTool : public QObject
{
    Q_OBJECT

private:
    // Shared by the test functions and removed with the object. Files in it outlive a single data
    // row, so a name must be unique unless reuse is meant, as for presets4k.db; rows that need a
    // clean place make a QTemporaryDir of their own.
    QTemporaryDir m_dir;

    static Run run(const QStringList &arguments) { return ToolRun::run(arguments); }

    // A database with the shipped schema plus statements, in a fresh file.
    QString hostile(const QString &name, const QStringList &statements)
    {
        const QString db = m_dir.filePath(name + QStringLiteral(".db"));
        QString error;
        // A failure is just a warning here because QVERIFY expands to a return without a value and
        // does not fit a function returning a string. The calling test then fails on what the tool
        // says about the database.
        if (!StorageFixture::createCatalogue(db, statements, &error))
            qWarning("%s", qPrintable(error));
        return db;
    }

    // Builds the faulty catalogue for checkReportsEverySeededFault: a build from the fixture
    // descriptions, with the statements of broken.sql run through --sql. The path is returned even
    // if the build failed, and the warning then shows the tool's stderr.
    QString buildBroken()
    {
        const QString db = m_dir.filePath(QStringLiteral("broken.db"));
        const Run r = run({QStringLiteral("build-db"), db, QStringLiteral("--schema"), sourceDir() + QStringLiteral("/data/schema.sql"),
                           QStringLiteral("--groups"), fixture(QStringLiteral("groups.xml")), QStringLiteral("--profiles"),
                           fixture(QStringLiteral("profiles.xml")), QStringLiteral("--sql"), fixture(QStringLiteral("broken.sql"))});
        if (r.status != 0)
            qWarning("build-db failed: %s", qPrintable(r.err));
        return db;
    }

private Q_SLOTS:
    // Qt Test skips the remaining test functions when initTestCase fails, so an unbuilt sample is
    // reported once, with its path, instead of as a failure in test after test.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo::exists(sampleDb()), qPrintable(sampleDb()));
    }

    // Some commands have two rows: one asks for an option that belongs to the command, the other
    // for its usage line. Both spellings, --help and -h, are covered.
    void helpIsPrintedForEveryCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("tool") << QStringList{QStringLiteral("--help")} << QStringLiteral("build-db OUT.db");
        QTest::newRow("build-db") << QStringList{QStringLiteral("build-db"), QStringLiteral("--help")} << QStringLiteral("--schema");
        QTest::newRow("build-db usage") << QStringList{QStringLiteral("build-db"), QStringLiteral("--help")}
                                        << QStringLiteral("Usage: kvprofile build-db [options] OUT.db");
        QTest::newRow("check usage") << QStringList{QStringLiteral("check"), QStringLiteral("-h")} << QStringLiteral("Usage: kvprofile check ");
        QTest::newRow("export-user usage") << QStringList{QStringLiteral("export-user"), QStringLiteral("--help")}
                                           << QStringLiteral("Usage: kvprofile export-user ");
        QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("--help")} << QStringLiteral("--recent");
        QTest::newRow("filter") << QStringList{QStringLiteral("filter"), QStringLiteral("--help")} << QStringLiteral("--input-set");
        QTest::newRow("accepts") << QStringList{QStringLiteral("accepts"), QStringLiteral("-h")} << QStringLiteral("EXT...");
        QTest::newRow("check") << QStringList{QStringLiteral("check"), QStringLiteral("--help")} << QStringLiteral("--icons");
    }
    void helpIsPrintedForEveryCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        // The general word is checked apart from the row's own text, since a row such as
        // "--schema" would also be met by an error message that names the option.
        QVERIFY2(r.out.contains(QLatin1String("Usage")), qPrintable(r.out));
        QVERIFY2(r.out.contains(mentions), qPrintable(r.out));
    }

    void versionIsPrinted()
    {
        const Run r = run({QStringLiteral("--version")});
        QCOMPARE(r.status, 0);
        // The anchors and the single line break make this the whole output: "kvprofile ", three
        // numbers joined by dots, and nothing before or after.
        QVERIFY2(QRegularExpression(QStringLiteral("^kvprofile \\d+\\.\\d+\\.\\d+\n$")).match(r.out).hasMatch(), qPrintable(r.out));
    }

    // Each row is a call that cannot be carried out, from a missing command to an input file that
    // cannot be used. The build-db rows name x.db in the shared directory as their output, and the
    // test checks that it never appears, so no other test may create a file of that name there.
    void badInvocationsGiveOneLineAndStatusTwo_data()
    {
        const QString db = sampleDb();
        // The schema serves as a file that exists and can be read but is neither a database nor
        // XML. Rows using it get past the existence checks and fail on the content.
        const QString text = sourceDir() + QStringLiteral("/data/schema.sql");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        // Apart from --colour this is a complete list call, so the unknown option is the one thing
        // left to refuse.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--colour")};
        QTest::newRow("list without set") << QStringList{QStringLiteral("list"), db};
        QTest::newRow("set not a number") << QStringList{QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("one")};
        QTest::newRow("missing database") << QStringList{QStringLiteral("list"), m_dir.filePath(QStringLiteral("nope.db")), QStringLiteral("--set"), QStringLiteral("1")};
        QTest::newRow("text file as database") << QStringList{QStringLiteral("check"), text};
        // A directory exists, so a test for existence alone would let it through to the database
        // layer.
        QTest::newRow("directory as database") << QStringList{QStringLiteral("filter"), m_dir.path(), QStringLiteral("--input-set"), QStringLiteral("1")};
        QTest::newRow("accepts without extensions") << QStringList{QStringLiteral("accepts"), db, QStringLiteral("--input-set"), QStringLiteral("1")};
        QTest::newRow("build-db without groups")
            << QStringList{QStringLiteral("build-db"), m_dir.filePath(QStringLiteral("x.db")), QStringLiteral("--profiles"), text};
        // Groups and profiles name an existing file here, which leaves the schema as the missing
        // one. The next row turns this round: the schema exists and the groups file does not.
        QTest::newRow("build-db with a schema that is missing")
            << QStringList{QStringLiteral("build-db"), m_dir.filePath(QStringLiteral("x.db")), QStringLiteral("--schema"),
                           m_dir.filePath(QStringLiteral("none.sql")), QStringLiteral("--groups"), text, QStringLiteral("--profiles"), text};
        QTest::newRow("build-db with a missing file")
            << QStringList{QStringLiteral("build-db"), m_dir.filePath(QStringLiteral("x.db")), QStringLiteral("--schema"), text,
                           QStringLiteral("--groups"), m_dir.filePath(QStringLiteral("none.xml")), QStringLiteral("--profiles"), text};
        QTest::newRow("build-db with a file that is not XML")
            << QStringList{QStringLiteral("build-db"), m_dir.filePath(QStringLiteral("x.db")), QStringLiteral("--schema"), text,
                           QStringLiteral("--groups"), text, QStringLiteral("--profiles"), text};
        QTest::newRow("check with a missing icon directory")
            << QStringList{QStringLiteral("check"), db, QStringLiteral("--icons"), m_dir.filePath(QStringLiteral("noicons"))};
    }
    void badInvocationsGiveOneLineAndStatusTwo()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        // One line of the tool's own, after the findings about description files (if any),
        // each of which names its file and line.
        const QStringList lines = r.errorLines();
        // last() must not be called on an empty list, so this check has to come first.
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().startsWith(QLatin1String("kvprofile: ")), qPrintable(r.err));
        // A finding starts with file, line and perhaps column, such as "groups.xml:2:15: error: ".
        // The file part may hold no colon itself, or the expression does not match.
        const QRegularExpression finding(QStringLiteral("^[^:]+:\\d+(:\\d+)?: (error|warning): "));
        // The bound i + 1 stops before the last line, which is the tool's own and was checked
        // above. With one line the loop does not run.
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(finding.match(lines.at(i)).hasMatch(), qPrintable(r.err));
        // The prefix may occur once in the whole of stderr, so a second message of the tool fails
        // even if it stands among the findings.
        QVERIFY(r.err.count(QLatin1String("kvprofile: ")) == 1);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x.db"))));
    }

    void listShowsTheSampleCatalogue()
    {
        const Run r = run({QStringLiteral("list"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
        const QJsonArray groups = root.value(QStringLiteral("groups")).toArray();
        QStringList order;
        for (const QJsonValue &g : groups)
            order.append(g.toObject().value(QStringLiteral("name")).toString());
        // The order of the groups is compared as well as their names, so moving a group in the
        // sample descriptions means changing this list.
        QCOMPARE(order, (QStringList{QStringLiteral("All Profiles"), QStringLiteral("Recent Used"), QStringLiteral("User Defined"),
                                     QStringLiteral("General Video"), QStringLiteral("HD Video"), QStringLiteral("Web Video"),
                                     QStringLiteral("Devices"), QStringLiteral("Audio"), QStringLiteral("3D Video"),
                                     QStringLiteral("DVD and Broadcast")}));
        // A lower bound lets the sample grow without a change here. The next check ties the
        // reported count to the length of All Profiles, so the two cannot drift apart.
        QVERIFY(root.value(QStringLiteral("profileCount")).toInt() >= 60);
        const QStringList all = profileNames(groupNamed(groups, QStringLiteral("All Profiles")));
        QCOMPARE(all.size(), root.value(QStringLiteral("profileCount")).toInt());
        // A profile of the group meant for another platform is still listed under All Profiles;
        // a profile meant for another platform is not loaded at all; set 1 ships no Motion JPEG.
        QVERIFY(all.contains(QStringLiteral("Legacy Phone 3GP")));
        QVERIFY(!all.contains(QStringLiteral("Legacy Player AVI")));
        QVERIFY(!all.contains(QStringLiteral("AVI Motion JPEG")));
        // Devices reaches its profiles through child groups, minus its exclusion.
        const QStringList devices = profileNames(groupNamed(groups, QStringLiteral("Devices")));
        // Tablet (HD) and the console show that the child groups are followed. Smartphone 3GP is
        // the excluded one: it is absent here but present under All Profiles, so an exclusion acts
        // on one group and does not unload the profile.
        QVERIFY(devices.contains(QStringLiteral("Tablet (HD)")));
        QVERIFY(devices.contains(QStringLiteral("Handheld Game Console")));
        QVERIFY(!devices.contains(QStringLiteral("Smartphone 3GP")));
        QVERIFY(all.contains(QStringLiteral("Smartphone 3GP")));
        // HD Video shows the Television group at its place among its own profiles.
        const QStringList hd = profileNames(groupNamed(groups, QStringLiteral("HD Video")));
        // Index 2 is the third entry. A profile of the nested group there, with one of the group's
        // own still last, shows that the nested profiles are merged in by position and not added
        // at the end. value() gives an empty string when the list is too short, so the comparison
        // fails instead of stopping the program.
        QCOMPARE(hd.value(2), QStringLiteral("Television HD (720p)"));
        QCOMPARE(hd.last(), QStringLiteral("HD AVI 720p"));
        const QJsonObject threeD = groupNamed(groups, QStringLiteral("3D Video"));
        // The lowest bit of flags has to be set on the group and on each profile in it. The mask
        // leaves the other bits free to take any value.
        QCOMPARE(threeD.value(QStringLiteral("flags")).toInt() & 1, 1);
        for (const QJsonValue &p : threeD.value(QStringLiteral("profiles")).toArray())
            QCOMPARE(p.toObject().value(QStringLiteral("flags")).toInt() & 1, 1);
        // Adding a bool counts 0 or 1 per profile. The two counters are lower bounds, like the
        // number of profiles above.
        int x264 = 0;
        int audioOnly = 0;
        for (const QJsonValue &p : groupNamed(groups, QStringLiteral("All Profiles")).value(QStringLiteral("profiles")).toArray()) {
            x264 += p.toObject().value(QStringLiteral("videoCodec")).toString() == QLatin1String("libx264");
            audioOnly += p.toObject().value(QStringLiteral("audioOnly")).toBool();
        }
        QVERIFY(x264 >= 3);
        QVERIFY(audioOnly >= 3);
    }

    // Covers the text form on set 2, a different set from the JSON test. A profile line gives the
    // codecs as video/audio; a profile without video has "-" in the first place and "audio only"
    // where the others have their size.
    void listTextNamesGroupsAndProfiles()
    {
        const Run r = run({QStringLiteral("list"), sampleDb(), QStringLiteral("--set"), QStringLiteral("2")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains(QLatin1String("] Smartphone (")), qPrintable(r.out));
        QVERIFY(r.out.contains(QLatin1String("libx264/libfaac  1280*720")));
        QVERIFY(r.out.contains(QLatin1String("-/libmp3lame  audio only")));
        // Set 2 does not contain this group, though set 1 does, so the output follows the chosen
        // set and not the whole database.
        QVERIFY(!r.out.contains(QLatin1String("3D Video")));
    }

    // Builds a user file with one profile, 10000, and a recent file with two entries: one points
    // at that user profile, the other at 4242, which neither file nor catalogue describes.
    // Together they show that the recent list is resolved against user profiles as well as
    // catalogue profiles.
    void listReadsUserAndRecentFiles()
    {
        const QString user = m_dir.filePath(QStringLiteral("user.xml"));
        const QString recent = m_dir.filePath(QStringLiteral("recent.xml"));
        QFile u(user);
        QVERIFY(u.open(QIODevice::WriteOnly));
        u.write("<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"My Own\"/>"
                "<VideoCodecName value=\"libx264\"/><Width value=\"640\"/><Height value=\"360\"/></Profile></UserProfileSet>");
        // The tool reads the file from another process, so the buffered text must be on disk
        // before the run.
        u.close();
        QFile c(recent);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write("<RecentUsedProfileSet><Profile><GroupID value=\"3\"/><ProfileID value=\"10000\"/></Profile>"
                "<Profile><GroupID value=\"10\"/><ProfileID value=\"4242\"/></Profile></RecentUsedProfileSet>");
        c.close();
        const Run r = run({QStringLiteral("list"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--user"), user,
                           QStringLiteral("--recent"), recent, QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        const QJsonArray groups = QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("groups")).toArray();
        QCOMPARE(profileNames(groupNamed(groups, QStringLiteral("User Defined"))), QStringList{QStringLiteral("My Own")});
        const QJsonArray recentProfiles = groupNamed(groups, QStringLiteral("Recent Used")).value(QStringLiteral("profiles")).toArray();
        QCOMPARE(recentProfiles.size(), 2);
        QCOMPARE(recentProfiles.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("My Own"));
        // An entry that leads to no profile keeps its place in the recent list, with its id and
        // loaded false, and is not dropped. That is why the size above is 2.
        QCOMPARE(recentProfiles.at(1).toObject().value(QStringLiteral("id")).toInt(), 4242);
        QCOMPARE(recentProfiles.at(1).toObject().value(QStringLiteral("loaded")).toBool(), false);
        QVERIFY(profileNames(groupNamed(groups, QStringLiteral("All Profiles"))).contains(QStringLiteral("My Own")));
    }

    // A file named to be listed that the library would read as empty (missing, a
    // directory, broken, of another kind) is an error, not an empty group.
    void listRefusesFilesItCannotShow_data()
    {
        // kind decides what the test puts at the path: nothing, a directory or a file. content is
        // used for a file alone and stays empty in the other rows.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        // Both texts are well formed and valid for their own option. Given to the other option
        // they fail on the root element alone, and the message has to name the element found and
        // the one expected.
        const QByteArray user = "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/></Profile></UserProfileSet>";
        const QByteArray recent = "<RecentUsedProfileSet><Profile><GroupID value=\"10\"/><ProfileID value=\"1\"/></Profile></RecentUsedProfileSet>";
        QTest::newRow("missing user file") << "--user" << "missing" << QByteArray() << "no such file";
        QTest::newRow("directory as user file") << "--user" << "directory" << QByteArray() << "not a file";
        QTest::newRow("broken user file") << "--user" << "file" << QByteArray("<UserProfileSet><Profile>") << "not well-formed";
        QTest::newRow("recent file as user file") << "--user" << "file" << recent << "\"RecentUsedProfileSet\", not \"UserProfileSet\"";
        // 300 opened and closed elements are well-formed XML under the right root, so depth is the
        // one thing wrong. The message differs from "not well-formed", which belongs to the
        // truncated file.
        QTest::newRow("user file nested too deeply")
            << "--user" << "file" << QByteArray("<UserProfileSet>" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</UserProfileSet>")
            << "nested too deeply";
        QTest::newRow("missing recent file") << "--recent" << "missing" << QByteArray() << "no such file";
        QTest::newRow("directory as recent file") << "--recent" << "directory" << QByteArray() << "not a file";
        QTest::newRow("user file as recent file") << "--recent" << "file" << user << "\"UserProfileSet\", not \"RecentUsedProfileSet\"";
        QTest::newRow("missing icon directory") << "--icons" << "missing" << QByteArray() << "no such directory";
        // A file in place of the icon directory gets the same words as a missing one. Its content
        // plays no part.
        QTest::newRow("file as icon directory") << "--icons" << "file" << user << "no such directory";
    }
    void listRefusesFilesItCannotShow()
    {
        QFETCH(QString, option);
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        // A fresh directory per row lets the count at the end see just what this row and its run
        // put there.
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("named"));
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("named")));
        } else if (kind == QLatin1String("file")) {
            // The file is declared inside this branch so that it is closed, and its text written
            // out, at the closing brace before the tool starts.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const Run r = run({QStringLiteral("list"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), option, path});
        QCOMPARE(r.status, 2);
        // The refusal comes before any output: no half list may reach a script that reads stdout.
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        const QStringList lines = r.errorLines();
        QCOMPARE(lines.size(), 1);
        // The path has to follow the prefix directly, which tells the user which of several named
        // files is meant.
        QVERIFY2(lines.first().startsWith(QStringLiteral("kvprofile: ") + path + QLatin1Char(':')), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(mentions), qPrintable(lines.first()));
        // Nothing was kept aside or written beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), kind == QLatin1String("missing") ? 0 : 1);
    }

    // The groups option gets a directory, while the profiles option gets a file that is not XML
    // either. The one expected line is about the directory, so the kind of the path is reported
    // and no complaint about the second file is added.
    void buildDbNamesADirectoryGivenAsInput()
    {
        const QString text = sourceDir() + QStringLiteral("/data/schema.sql");
        QTemporaryDir dir;
        const Run r = run({QStringLiteral("build-db"), dir.filePath(QStringLiteral("x.db")), QStringLiteral("--schema"), text,
                           QStringLiteral("--groups"), dir.path(), QStringLiteral("--profiles"), text});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.errorLines(), QStringList{QStringLiteral("kvprofile: %1: not a file").arg(dir.path())});
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.db"))));
    }

    void filterAndAcceptsAnswerForAnInputSet()
    {
        const Run filter = run({QStringLiteral("filter"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("2")});
        // The same command is run on two sets because they differ in form: set 2 is small enough
        // to compare the whole line, while set 1 has the extra entries that set 2 leaves out.
        QCOMPARE(filter.status, 0);
        // Two filters: a summary entry, no audio or video summary (one of each), no all-files entry.
        QCOMPARE(filter.out, QStringLiteral("All Supported Files (*.mp4 *.m4v *.mp3);;MP4 Files (*.mp4 *.m4v);;MP3 Files (*.mp3)\n"));
        // With more types the line gains a summary for audio and ends in the entry for all files.
        // Start, middle and end are checked instead of the full text, so types can be added to set
        // 1.
        const Run full = run({QStringLiteral("filter"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("1")});
        QVERIFY(full.out.startsWith(QLatin1String("All Supported Files (")));
        QVERIFY(full.out.contains(QLatin1String(";;Supported Audio Files (")));
        QVERIFY(full.out.endsWith(QLatin1String(";;All Files (*)\n")));
        // The extension is matched without regard to case but printed as it was typed: "MP3" is
        // accepted although the filter lists *.mp3.
        const Run yes = run({QStringLiteral("accepts"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("2"),
                             QStringLiteral("mp4"), QStringLiteral("MP3")});
        QCOMPARE(yes.status, 0);
        QCOMPARE(yes.out, QStringLiteral("mp4: yes\nMP3: yes\n"));
        // One refused extension among three is enough for status 1. Set 1 has the all-files entry,
        // which explains the yes for "anything"; exe is still answered with no.
        const Run no = run({QStringLiteral("accepts"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("1"),
                            QStringLiteral("mkv"), QStringLiteral("exe"), QStringLiteral("anything")});
        QCOMPARE(no.status, 1);
        QCOMPARE(no.out, QStringLiteral("mkv: yes\nexe: no\nanything: yes\n"));
    }

    void listOfADatabaseWithoutCatalogueFailsWithStatusTwo()
    {
        const QString db = m_dir.filePath(QStringLiteral("no-catalogue.db"));
        // The single table makes this a readable SQLite file, so the refusal has to come from the
        // absent catalogue and not from a file that cannot be opened.
        QVERIFY(StorageFixture::execute(db, {QStringLiteral("CREATE TABLE notes (id INTEGER, text TEXT)")}));
        const Run r = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.errorLines(), QStringList{QStringLiteral("kvprofile: %1: cannot load the catalogue: holds no profile catalogue tables").arg(db)});
    }

    // A database without any catalogue table is refused like a missing file, not
    // linted into a list of unreadable tables.
    void checkOfADatabaseWithoutCatalogueFailsWithStatusTwo_data()
    {
        QTest::addColumn<QStringList>("statements");
        // Creating a table and dropping it again leaves a real database file with no tables in it.
        // SQLite writes nothing to a new file until a statement changes it, so without these
        // statements the file would be empty or absent.
        QTest::newRow("no tables") << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER)"), QStringLiteral("DROP TABLE notes")};
        QTest::newRow("other tables") << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER, text TEXT)")};
    }
    void checkOfADatabaseWithoutCatalogueFailsWithStatusTwo()
    {
        QFETCH(QStringList, statements);
        // Both rows use the same file name, so each needs its own directory.
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("no-catalogue.db"));
        QVERIFY(StorageFixture::execute(db, statements));
        const Run r = run({QStringLiteral("check"), db});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(r.errorLines().size(), 1);
        // The path is part of the expected text, which keeps the message useful when several
        // databases are checked in one script.
        QVERIFY2(r.errorLines().first().contains(db + QLatin1String(": cannot load the catalogue")), qPrintable(r.err));
    }

    // Without input set tables there is no filter to print: an empty line would
    // look like an input set that lists no types.
    void filterOfADatabaseWithoutInputSetsFailsWithStatusTwo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("statement");
        // An empty statement means a database with just an unrelated table, which the test creates
        // in its place.
        QTest::newRow("filter, no tables") << "filter" << "";
        QTest::newRow("accepts, no tables") << "accepts" << "";
        // Here the filters have their table and the sets do not. Half of the tables must be
        // refused like none at all, with the same message.
        QTest::newRow("filter, no input_set table") << "filter" << "CREATE TABLE input_filter (id INTEGER, name TEXT, extern_fmt TEXT)";
    }
    void filterOfADatabaseWithoutInputSetsFailsWithStatusTwo()
    {
        QFETCH(QString, command);
        QFETCH(QString, statement);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("no-input-sets.db"));
        QVERIFY(StorageFixture::execute(db, {statement.isEmpty() ? QStringLiteral("CREATE TABLE notes (id INTEGER)") : statement}));
        QStringList arguments{command, db, QStringLiteral("--input-set"), QStringLiteral("1")};
        // accepts without an extension is refused as a bad call with the same status 2, which
        // would hide the error this test is after.
        if (command == QLatin1String("accepts"))
            arguments << QStringLiteral("mp4");
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(r.errorLines(), QStringList{QStringLiteral("kvprofile: %1: cannot read its input sets").arg(db)});
    }

    // An updater holding the catalogue locked: every reading command says so, none takes it for a broken file.
    void aLockedDatabaseIsNamedAsLocked_data()
    {
        // The database path is left out because it is not known until the test has made its copy.
        // It is inserted at index 1, directly after the command: "list" "--set" "1" becomes "list"
        // "locked-list.db" "--set" "1".
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("--set"), QStringLiteral("1")};
        QTest::newRow("filter") << QStringList{QStringLiteral("filter"), QStringLiteral("--input-set"), QStringLiteral("1")};
        QTest::newRow("check") << QStringList{QStringLiteral("check")};
    }
    void aLockedDatabaseIsNamedAsLocked()
    {
        QFETCH(QStringList, arguments);
        // The command is part of the file name because QFile::copy does not overwrite: a second
        // row copying to the same name would fail.
        const QString db = m_dir.filePath(QStringLiteral("locked-%1.db").arg(arguments.first()));
        QVERIFY(QFile::copy(sampleDb(), db));
        // The lock has to stay in scope until the tool has ended. Created as a temporary or in an
        // inner block it would be gone before the tool tries to read.
        StorageFixture::ExclusiveLock lock(db);
        QVERIFY(lock.isHeld());
        arguments.insert(1, db);
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        // The waiting time comes from the library's own constant, so changing the timeout does not
        // break this comparison, but it does change how long each row takes.
        QCOMPARE(r.errorLines(), QStringList{QStringLiteral("kvprofile: %1: locked by another process (gave up after %2 ms)")
                                                 .arg(db).arg(KvProfileDatabase::BusyTimeoutMs)});
    }

    // Each call is complete and the database is sound; just the number 99 names nothing. An
    // unknown set is an error with status 2, not an empty list, and the wording tells profile sets
    // from input sets.
    void setsThatDoNotExistAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("list") << QStringList{QStringLiteral("list"), sampleDb(), QStringLiteral("--set"), QStringLiteral("99")}
                              << QStringLiteral("has no profile set 99");
        QTest::newRow("check") << QStringList{QStringLiteral("check"), sampleDb(), QStringLiteral("--set"), QStringLiteral("99")}
                               << QStringLiteral("has no profile set 99");
        QTest::newRow("filter") << QStringList{QStringLiteral("filter"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("99")}
                                << QStringLiteral("has no input set 99");
        QTest::newRow("accepts") << QStringList{QStringLiteral("accepts"), sampleDb(), QStringLiteral("--input-set"), QStringLiteral("99"),
                                                QStringLiteral("mp4")}
                                 << QStringLiteral("has no input set 99");
    }
    void setsThatDoNotExistAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.errorLines().size(), 1);
        QVERIFY2(r.errorLines().first().contains(message), qPrintable(r.err));
    }

    void checkReportsAGroupIncludedTwice()
    {
        // '1' followed by a no-break space is a second row for the schema and group 1 again for the loader.
        const QString db = hostile(QStringLiteral("included-twice"),
                                   {QStringLiteral("INSERT INTO profile_group (id, name) VALUES (1, 'Devices')"),
                                    QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 1, 1, 0)"),
                                    QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, '1' || char(160), 0, 1)"),
                                    QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (2, 1, 1, 0)")});
        const Run r = run({QStringLiteral("check"), db});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains(QLatin1String("includes group 1 a second time (the loader uses only "
                                              "profile_set_group_inclusive (set_id=1, group_id=1, visible=1))")),
                 qPrintable(r.out));
        // Set 2 includes group 1 as well. That is no repetition, because inclusions count per set,
        // so exactly one report is expected.
        QCOMPARE(r.out.count(QLatin1String("a second time")), 1);
    }

    // The depth is close to the largest group id, 65535. A walk that called itself for each level
    // would need that many stack frames, so both check and list have to get through the chain
    // without depending on the call stack.
    void checkWalksAHierarchyTensOfThousandsDeep()
    {
        // Groups 1..65535 nested in one chain whose bottom points back up to 65530.
        const QString chain = QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 65535) ");
        // Each group n becomes the parent of n + 1, up to 65534 -> 65535. In the last statement "n
        // = 1" yields 1 for the first group and 0 for the others, so group 1 alone is visible
        // while the whole chain belongs to the set.
        const QString db = hostile(QStringLiteral("deep"),
                                   {chain + QStringLiteral("INSERT INTO profile_group (id, name) SELECT n, 'G' || n FROM c"),
                                    chain + QStringLiteral("INSERT INTO profile_group_group SELECT n, n + 1, 0 FROM c WHERE n < 65535"),
                                    QStringLiteral("INSERT INTO profile_group_group VALUES (65535, 65530, 1)"),
                                    chain + QStringLiteral("INSERT INTO profile_set_group_inclusive SELECT 1, n, n = 1, n FROM c")});
        const Run r = run({QStringLiteral("check"), db});
        QCOMPARE(r.status, 1);
        // The cycle consists of the six groups from 65530 to 65535 and is printed with its first
        // member repeated at the end. The 65529 groups leading down to it are not part of it.
        QVERIFY2(r.out.contains(QLatin1String("closes the cycle 65530 -> 65531 -> 65532 -> 65533 -> 65534 -> 65535 -> 65530")),
                 qPrintable(r.out.left(2000)));
        // A cycle is a problem for check, but list still succeeds. The groups hold no profiles,
        // hence "(0)" after the one visible group.
        const Run list = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(list.status, 0);
        QVERIFY(list.out.startsWith(QLatin1String("[1] G1 (0)")));
    }

    // Replaces a table by a view of the same name whose recursive query has no end condition. The
    // tool has to stop by itself; a regression shows as a run that does not finish, not as a wrong
    // text.
    void endlessViewsEndInAnError()
    {
        // The endless sorted query below can be stopped by a limit on work alone, so without that
        // limit the test has nothing to end it.
        if (!KvProfileDatabase::queryWorkIsCapped())
            QSKIP("built without SQLite's progress handler: only row bounds stop a query");
        const QString db = hostile(QStringLiteral("endless"),
                                   {QStringLiteral("DROP TABLE profile_set_group_inclusive"),
                                    QStringLiteral("CREATE VIEW profile_set_group_inclusive AS WITH RECURSIVE r(n) AS "
                                                   "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT 1 AS set_id, n AS group_id, "
                                                   "1 AS visible, n AS sequence FROM r")});
        // The same database gives two outcomes. list cannot do its job and ends with 2, while
        // check treats the unreadable table as a finding, prints it under the table's name and
        // ends with 1.
        const Run list = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(list.status, 2);
        QVERIFY2(list.errorLines().value(0).contains(QLatin1String("cannot load the catalogue")), qPrintable(list.err));
        const Run check = run({QStringLiteral("check"), db});
        QCOMPARE(check.status, 1);
        QVERIFY2(check.out.contains(QLatin1String("profile_set_group_inclusive: ")), qPrintable(check.out));

        // The input filter's queries have the same bounds.
        const QString filters = hostile(QStringLiteral("endless-filters"),
                                        {QStringLiteral("INSERT INTO input_set VALUES (1, 'x', 1)"),
                                         QStringLiteral("DROP TABLE input_set_filter"),
                                         QStringLiteral("CREATE VIEW input_set_filter AS WITH RECURSIVE r(n) AS "
                                                        "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT 1 AS set_id, n AS filter_id "
                                                        "FROM r ORDER BY n DESC")});
        const Run filter = run({QStringLiteral("filter"), filters, QStringLiteral("--input-set"), QStringLiteral("1")});
        QCOMPARE(filter.status, 2);
        QVERIFY(filter.out.isEmpty());
        QCOMPARE(filter.errorLines(), QStringList{QStringLiteral("kvprofile: %1: cannot load the input filter: a query was stopped: "
                                                                 "it does more work than any catalogue needs").arg(filters)});
    }

    void checkReportsIconNamesOutsideTheIconDirectory()
    {
        // Three ways to leave the icon directory: a leading "..", an absolute path, and a ".."
        // that first cancels "sub" and then climbs one level higher. The absolute path leads to
        // the sample icons and is reported all the same, since an icon name has to be relative.
        const QString db = hostile(QStringLiteral("icons-outside"),
                                   {QStringLiteral("INSERT INTO profile_group (id, name, icon) VALUES (1, 'Devices', '../group_all.png')"),
                                    QStringLiteral("INSERT INTO profile_item (id, name, icon, icon_large) VALUES (1, 'One', '%1', "
                                                   "'sub/../../profile_mp4_large.png')")
                                        .arg(sampleIcons() + QStringLiteral("/profile_mp4.png"))});
        const Run r = run({QStringLiteral("check"), db, QStringLiteral("--icons"), sampleIcons()});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains(QLatin1String("profile_group id=1 \"Devices\": icon \"../group_all.png\" names a file outside the icon directory")),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("profile_item id=1 \"One\": icon \"%1\" names a file outside").arg(sampleIcons() + QStringLiteral("/profile_mp4.png"))),
                 qPrintable(r.out));
        // The large icon is a column of its own and has to get the same test as the small one.
        QVERIFY2(r.out.contains(QLatin1String("icon_large \"sub/../../profile_mp4_large.png\" names a file outside")), qPrintable(r.out));
    }

    void checkReportsWhatTheLoaderCannotRead_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("findings");
        // A sound catalogue that the rows extend: group 5 holds profiles 1 and 2 and is visible in
        // set 1. What a row expects is therefore caused by its own statements, apart from the
        // missing extras that the base leaves out for all rows alike.
        const QStringList base{QStringLiteral("INSERT INTO profile_group (id, name) VALUES (5, 'Five')"),
                               QStringLiteral("INSERT INTO profile_item (id, name) VALUES (1, 'One'), (2, 'Two')"),
                               QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 5, 1, 0)"),
                               QStringLiteral("INSERT INTO profile_group_item VALUES (5, 1, 0), (5, 2, 1)")};
        // SQLite accepts a real value in an integer column when it cannot be turned into an
        // integer without loss. The finding states the value the loader puts in its place, 0.
        QTest::newRow("real far past any integer")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET width = 1e300 WHERE id = 1")})
            << QStringList{QStringLiteral("profile_item id=1 \"One\": width holds 1e+300, outside the range of an integer (read as 0)")};
        // 4294968796 is 2^32 + 1500. Cutting it to 32 bits would give 1500, a believable bitrate,
        // so the range has to be tested on the 64-bit value before any conversion. The second
        // number is the largest signed 64-bit integer.
        QTest::newRow("64-bit values")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET video_bitrate = 4294968796 WHERE id = 2"),
                                   QStringLiteral("UPDATE profile_group SET flags = 9223372036854775807")})
            << QStringList{QStringLiteral("profile_item id=2 \"Two\": video_bitrate holds 4294968796, outside the range of an integer"),
                           QStringLiteral("profile_group id=5 \"Five\": flags holds 9223372036854775807, outside the range")};
        // A blob is described by its length and not printed. char(27) is a control character and
        // appears as "?", so stored text cannot send control codes to the terminal.
        QTest::newRow("texts and blobs in integer columns")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET frame_rate = zeroblob(70), channel = 'two' || char(27) WHERE id = 1")})
            << QStringList{QStringLiteral("profile_item id=1 \"One\": frame_rate holds a blob of 70 bytes, not an integer (read as 0)"),
                           QStringLiteral("profile_item id=1 \"One\": channel holds \"two?\", not an integer (read as 0)")};
        // 4294967301 is 2^32 + 5, which would become 5 when cut to 32 bits and be mistaken for
        // group "Five". Group ids run up to 65535 and profile ids up to 65534. A bad id is
        // reported where it is defined and again in the row that refers to it.
        QTest::newRow("ids the model cannot index")
            << (base + QStringList{QStringLiteral("INSERT INTO profile_group (id, name) VALUES (-1, 'Minus'), (4294967301, 'Cut')"),
                                   QStringLiteral("INSERT INTO profile_item (id, name) VALUES (-7, 'Negative')"),
                                   QStringLiteral("INSERT INTO profile_group_item VALUES (5, -7, 2)"),
                                   QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 4294967301, 1, 1)")})
            << QStringList{QStringLiteral("profile_group id=-1 \"Minus\": id -1 is outside 0..65535"),
                           QStringLiteral("profile_group id=4294967301 \"Cut\": id 4294967301 is outside 0..65535"),
                           QStringLiteral("profile_item id=-7 \"Negative\": id -7 is outside 0..65534"),
                           QStringLiteral("profile_group_item (group_id=5, item_id=-7, sequence=2): item_id -7 is outside 0..65534 "
                                          "(the loader leaves the row out)"),
                           QStringLiteral("profile_set_group_inclusive (set_id=1, group_id=4294967301, visible=1): group_id 4294967301 "
                                          "is outside 0..65535 (the loader leaves the row out)")};
        // CREATE TABLE ... AS SELECT copies the rows but not the primary key, so the copy takes a
        // second row with id 2. The report falls on the later row, "Impostor", and the earlier
        // "Two" is not blamed.
        QTest::newRow("an id repeated without a primary key")
            << (base + QStringList{QStringLiteral("CREATE TABLE copy AS SELECT * FROM profile_item"),
                                   QStringLiteral("INSERT INTO copy (id, name) VALUES (2, 'Impostor')"),
                                   QStringLiteral("DROP TABLE profile_item"), QStringLiteral("ALTER TABLE copy RENAME TO profile_item")})
            << QStringList{QStringLiteral("profile_item id=2 \"Impostor\": id 2 is the id of an earlier row")};
        // hex() writes two characters per byte, so 35000 bytes become 70000 characters, above the
        // limit of 65536. The view does the same for groups with a blob of a million bytes. Such
        // findings identify the row by its id alone and do not quote the name.
        QTest::newRow("values longer than the loader takes")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET name = hex(zeroblob(35000)) WHERE id = 2"),
                                   QStringLiteral("ALTER TABLE profile_group RENAME TO stored_group"),
                                   QStringLiteral("CREATE VIEW profile_group AS SELECT id, zeroblob(1000000) AS name, description, icon, "
                                                  "os_restraint, flags FROM stored_group")})
            << QStringList{QStringLiteral("profile_item (id=2): name holds more than 65536 bytes (the loader leaves the row out)"),
                           QStringLiteral("profile_group (id=5): name holds more than 65536 bytes (the loader leaves the row out)")};
        // The view yields the two stored profiles and then a row whose name is a blob of 400
        // million bytes. SQLite fails on that row, so the table can be read in part and the
        // finding says where it ended. The long column list is needed because both halves of UNION
        // ALL must have the same number of columns.
        QTest::newRow("a value past what SQLite makes")
            << (base + QStringList{QStringLiteral("ALTER TABLE profile_item RENAME TO stored_item"),
                                   QStringLiteral("CREATE VIEW profile_item AS SELECT * FROM stored_item UNION ALL "
                                                  "SELECT 3, zeroblob(400000000), description, icon, icon_large, format_ext, format_name, "
                                                  "audio_format, video_codec_name, width, height, keep_ori_frame_rate, frame_rate, "
                                                  "video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, "
                                                  "video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, "
                                                  "channels, audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", "
                                                  "flags FROM stored_item WHERE id = 1")})
            << QStringList{QStringLiteral("profile_item: cannot be read to the end: string or blob too big")};
        // The first filter holds seven patterns separated by ";". "*.mp4" is the good one, the
        // double ";;" makes an empty one, and "*.mp?" occurs twice but is reported once. The
        // second filter has no usable pattern, which adds a finding about the filter as a whole.
        QTest::newRow("input filter patterns")
            << (base + QStringList{QStringLiteral("INSERT INTO input_set VALUES (1, 'x', 0)"),
                                   QStringLiteral("INSERT INTO input_set_filter VALUES (1, 1), (1, 2)"),
                                   QStringLiteral("INSERT INTO input_filter VALUES (1, 'Odd', '*.mp4;*.mp?;*.[a-z];*mka;*.tar.gz;;*.mp?', 0)"),
                                   QStringLiteral("INSERT INTO input_filter VALUES (2, 'Empty', '', 0)")})
            << QStringList{QStringLiteral("input_filter id=1 \"Odd\": pattern \"*.mp?\" is not of the form *.ext"),
                           QStringLiteral("input_filter id=1 \"Odd\": pattern \"*.[a-z]\" is not of the form *.ext"),
                           QStringLiteral("input_filter id=1 \"Odd\": pattern \"*mka\" is not of the form *.ext"),
                           QStringLiteral("input_filter id=1 \"Odd\": pattern \"*.tar.gz\" names an extension of several parts"),
                           QStringLiteral("input_filter id=1 \"Odd\": pattern \"\" is not of the form *.ext"),
                           QStringLiteral("input_filter id=2 \"Empty\": pattern \"\" is not of the form *.ext"),
                           QStringLiteral("input_filter id=2 \"Empty\": has no pattern of the form *.ext")};
    }
    // Each value the loader reads as 0 or leaves out is one finding naming its row and column.
    void checkReportsWhatTheLoaderCannotRead()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, findings);
        // The name of the data row becomes part of the file name, with spaces turned into dashes.
        // Row names must therefore stay unique after that change and hold no character that a file
        // name cannot take.
        const QString db = hostile(QStringLiteral("unreadable-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))),
                                   statements);
        const Run r = run({QStringLiteral("check"), db});
        QCOMPARE(r.status, 1);
        for (const QString &finding : findings) {
            QVERIFY2(r.out.contains(finding), qPrintable(finding + QStringLiteral("\n---\n") + r.out));
            // Once and no more: a value that is read in several passes must not be reported in
            // each of them.
            QCOMPARE(r.out.count(finding), 1);
        }
        // Profile 1 is damaged in some rows, but its id is good in each of them, so a finding
        // about that id is a false report.
        QVERIFY2(!r.out.contains(QLatin1String("\"One\": id")), qPrintable(r.out));
    }

    // The loader leaves such groups out: no phantom "[-1]" group of "(not loaded)" rows.
    void listShowsNoGroupTheModelCannotIndex()
    {
        // Groups -1 and 70000 each hold the sound profile "One" and are visible, so if they are
        // missing from the list it is because of their ids and not because they are empty. Group 5
        // has one good member and two with ids outside 0..65534.
        const QString db = hostile(QStringLiteral("phantom"),
                                   {QStringLiteral("INSERT INTO profile_group (id, name) VALUES (5, 'Five'), (-1, 'Minus'), (70000, 'Wide')"),
                                    QStringLiteral("INSERT INTO profile_item (id, name) VALUES (1, 'One'), (-3, 'Negative'), (65535, 'Marker')"),
                                    QStringLiteral("INSERT INTO profile_set_group_inclusive VALUES (1, 5, 1, 0), (1, -1, 1, 1), (1, 70000, 1, 2)"),
                                    QStringLiteral("INSERT INTO profile_group_item VALUES (5, 1, 0), (5, -3, 1), (5, 65535, 2), (-1, 1, 0), "
                                                   "(70000, 1, 0)")});
        const Run r = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1")});
        QCOMPARE(r.status, 0);
        // The count in brackets is 1 although three memberships are stored: the rows for -3 and
        // 65535 are left out before counting, and do not appear as entries that failed to load.
        QVERIFY2(r.out.startsWith(QLatin1String("[5] Five (1)\n")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QLatin1String("[-1]")) && !r.out.contains(QLatin1String("[70000]")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QLatin1String("not loaded")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QLatin1String("Negative")) && !r.out.contains(QLatin1String("Marker")), qPrintable(r.out));
    }

    // The counterpart to the tests on damaged databases: a false alarm added to check shows up
    // here. The sets are also checked one at a time because --set takes a path of its own through
    // the options.
    void checkPassesOnTheSample_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("whole database") << QStringList{};
        QTest::newRow("set 1") << QStringList{QStringLiteral("--set"), QStringLiteral("1")};
        QTest::newRow("set 2") << QStringList{QStringLiteral("--set"), QStringLiteral("2")};
    }
    void checkPassesOnTheSample()
    {
        QFETCH(QStringList, extra);
        const Run r = run(QStringList{QStringLiteral("check"), sampleDb(), QStringLiteral("--icons"), sampleIcons()} + extra);
        // The findings go to stdout and errors to stderr, so the failure text joins the two.
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains(QLatin1String("no problems found")));
    }

    void sampleHasEveryPreviewPicture()
    {
        const QStringList previews = QDir(sourceDir() + QStringLiteral("/data/previews")).entryList({QStringLiteral("*.png")});
        // Fourteen pictures, each beside its double-size variant.
        QCOMPARE(previews.size(), 28);
        QCOMPARE(previews.filter(QStringLiteral("@2x.png")).size(), 14);
        // A few names are fixed because code and data refer to pictures by file name; a renamed
        // picture would keep the counts right.
        for (const char *name : {"sbs_lr.png", "sbs_lr_half.png", "sbs_tb.png", "sbs_tb_half.png", "anaglyph_rc_dubois.png",
                                 "anaglyph_yb_color.png"})
            QVERIFY2(previews.contains(QLatin1String(name)), name);
    }

    // Each row is the text of one finding about the same faulty database, so a failure names the
    // fault that is no longer found. The texts quote ids and names from the fixtures and have to
    // change with them.
    void checkReportsEverySeededFault_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("cycle") << QStringLiteral("closes the cycle 10 -> 11 -> 12 -> 10");
        // Profiles and child groups of a group share one numbering. Two rows in different tables
        // clash when they have the same group and sequence, here group 10 and sequence 0.
        QTest::newRow("repeated sequence")
            << QStringLiteral("profile_group_item (group_id=10, item_id=1, sequence=0): sequence 0 is already used in group 10 by "
                              "profile_group_group (parent_id=10, child_id=11, sequence=0)");
        QTest::newRow("negative sequence") << QStringLiteral("profile_group_item (group_id=11, item_id=2, sequence=-1): sequence -1 is negative");
        QTest::newRow("group id range") << QStringLiteral("profile_group id=70000 \"Too Big\": id 70000 is outside 0..65535");
        // 65535 is allowed as a group id but is one past the last profile id, so the two ranges
        // need separate checks.
        QTest::newRow("profile id range") << QStringLiteral("profile_item id=65535 \"Too Far\": id 65535 is outside 0..65534");
        // The id is within the range but belongs to the block used for profiles a user creates. A
        // catalogue profile there could have the same id as a user's own.
        QTest::newRow("profile id among the user ids")
            << QStringLiteral("profile_item id=10000 \"User Block\": id 10000 lies among the user profile ids (10000 and up)");
        QTest::newRow("membership of a missing group") << QStringLiteral("(group_id=99, item_id=1, sequence=0): group_id 99 names no group");
        QTest::newRow("membership of a missing profile") << QStringLiteral("(group_id=12, item_id=999, sequence=5): item_id 999 names no profile");
        QTest::newRow("exclusion of a missing profile")
            << QStringLiteral("profile_set_item_exclusive (set_id=1, group_id=10, item_id=888): item_id 888 names no profile");
        QTest::newRow("inclusion of a missing group") << QStringLiteral("(set_id=1, group_id=77, visible=1): group_id 77 names no group");
        // SQLite stores text in an integer column when it does not look like a number. The value
        // has to be reported as no integer, and its leading "1" must not be taken for group 1.
        QTest::newRow("crafted group id") << QStringLiteral("group_id=1) or (1=1, visible=1): group_id is not an integer");
        QTest::newRow("missing group icon") << QStringLiteral("profile_group id=12 \"Loop C\": icon file");
        QTest::newRow("missing large icon") << QStringLiteral("profile_item id=3 \"Odd Size\": icon_large file");
        QTest::newRow("value not among choices")
            << QStringLiteral("profile_item id=2 \"Odd Bitrate\": audio_bitrate 130000 is not among audio_bitrates");
        QTest::newRow("value the dialog refuses") << QStringLiteral("profile_item id=3 \"Odd Size\": the settings dialog refuses it");
        QTest::newRow("missing input filter") << QStringLiteral("input_set_filter (set_id=1, filter_id=5): filter_id 5 names no input filter");
        // In a file dialog's filter string ";;" separates the entries and brackets hold the
        // patterns, so this name would be read as an extra entry of its own.
        QTest::newRow("filter name with dialog syntax")
            << QStringLiteral("input_filter id=6 \"Evil;;Extra (*.exe)\": name holds characters the file dialog reads as filter syntax");
        // The dialog splits patterns at spaces, so "*.m p4" would turn into two of them.
        QTest::newRow("pattern the dialog cannot parse")
            << QStringLiteral("input_filter id=7 \"Spaced\": pattern \"*.m p4\" is not of the form *.ext");
    }
    void checkReportsEverySeededFault()
    {
        QFETCH(QString, problem);
        // The function runs again for each data row, and static keeps the path between runs, so
        // the database is built once. The path is stored after a failed build as well, so there is
        // no second attempt.
        static QString db;
        if (db.isEmpty())
            db = buildBroken();
        const Run r = run({QStringLiteral("check"), db, QStringLiteral("--icons"), sampleIcons()});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains(problem), qPrintable(r.out));
        // The clean profile is never blamed.
        QVERIFY(!r.out.contains(QLatin1String("\"Clean\"")));
    }

    // Stands among the test slots but is not run as a test, because Qt Test calls just private
    // slots that return nothing and take no arguments. The database is shared by two tests and
    // recognised by its file; since a failed build-db leaves none, the next caller tries again.
    QString buildPresets()
    {
        const QString db = m_dir.filePath(QStringLiteral("presets4k.db"));
        if (QFileInfo::exists(db))
            return db;
        const Run r = run({QStringLiteral("build-db"), db, QStringLiteral("--schema"), sourceDir() + QStringLiteral("/data/schema.sql"),
                           QStringLiteral("--groups"), fixture(QStringLiteral("groups4k.xml")), QStringLiteral("--profiles"),
                           fixture(QStringLiteral("presets4k.xml"))});
        if (r.status != 0)
            qWarning("build-db failed: %s", qPrintable(r.err));
        return db;
    }

    // refused holds the presets check must blame for the range in the row; the test demands that
    // the others go unmentioned. "Odd 4K" is refused in each row, even up to 7680x4320, so
    // something other than the upper limit rules it out.
    void checkAppliesTheHostsResolutionRange_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("notice");
        // Without options the limits are 64*64 and 1920*1280. Full HD fits in, while the three
        // larger standard sizes do not.
        QTest::newRow("default range")
            << QStringList{} << QStringList{QStringLiteral("UHD 2160p"), QStringLiteral("DCI 4K"), QStringLiteral("8K UHD"), QStringLiteral("Odd 4K")}
            << QStringLiteral("range from 64*64 to 1920*1280.");
        QTest::newRow("up to 4096x2160")
            << QStringList{QStringLiteral("--max-resolution"), QStringLiteral("4096x2160")}
            << QStringList{QStringLiteral("8K UHD"), QStringLiteral("Odd 4K")} << QStringLiteral("range from 64*64 to 4096*2160.");
        // Raising the lower limit adds "Small" to the list and leaves the upper end as in the row
        // before, so the two options work independently.
        QTest::newRow("320x240 up to 4096x2160")
            << QStringList{QStringLiteral("--min-resolution"), QStringLiteral("320x240"), QStringLiteral("--max-resolution"),
                           QStringLiteral("4096x2160")}
            << QStringList{QStringLiteral("8K UHD"), QStringLiteral("Odd 4K"), QStringLiteral("Small")}
            << QStringLiteral("range from 320*240 to 4096*2160.");
        QTest::newRow("up to 8K") << QStringList{QStringLiteral("--max-resolution"), QStringLiteral("7680x4320")}
                                  << QStringList{QStringLiteral("Odd 4K")} << QStringLiteral("range from 64*64 to 7680*4320.");
    }
    void checkAppliesTheHostsResolutionRange()
    {
        QFETCH(QStringList, range);
        QFETCH(QStringList, refused);
        QFETCH(QString, notice);
        const QString db = buildPresets();
        const Run r = run(QStringList{QStringLiteral("check"), db} + range);
        QCOMPARE(r.status, 1);
        const QStringList names{QStringLiteral("UHD 2160p"), QStringLiteral("DCI 4K"), QStringLiteral("Full HD"),
                                QStringLiteral("8K UHD"), QStringLiteral("Odd 4K"), QStringLiteral("Small")};
        // The names are searched with their quotes, the way findings print them, so a name that
        // happens to occur inside other text does not count.
        for (const QString &name : names) {
            const bool blamed = r.out.contains(QLatin1Char('"') + name + QLatin1Char('"'));
            QVERIFY2(blamed == refused.contains(name), qPrintable(name + QLatin1String(":\n") + r.out));
        }
        QVERIFY2(r.out.contains(notice), qPrintable(r.out));
        // The fixture describes no profile set, which is one problem more.
        QVERIFY2(r.out.contains(QLatin1String("no profile set")), qPrintable(r.out));
        // The total shows that nothing else is wrong. For the default range four presets are
        // refused, and the missing profile set makes 5 problems.
        QVERIFY2(r.out.contains(QStringLiteral("%1 problem(s)").arg(refused.size() + 1)), qPrintable(r.out));
    }

    // The star is refused as input although the tool's own messages write sizes as "1920*1280";
    // options take an "x". In the last row the minimum is above the maximum in width but not in
    // height, and one of the two is enough.
    void checkRefusesABadResolutionRange_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::newRow("no height") << QStringList{QStringLiteral("--max-resolution"), QStringLiteral("4096")};
        QTest::newRow("star instead of x") << QStringList{QStringLiteral("--max-resolution"), QStringLiteral("4096*2160")};
        QTest::newRow("zero") << QStringList{QStringLiteral("--min-resolution"), QStringLiteral("0x0")};
        QTest::newRow("minimum above maximum")
            << QStringList{QStringLiteral("--min-resolution"), QStringLiteral("2000x1000"), QStringLiteral("--max-resolution"),
                           QStringLiteral("1920x1080")};
    }
    void checkRefusesABadResolutionRange()
    {
        QFETCH(QStringList, range);
        // The presets database is valid here, so status 2 comes from the range. With a good range
        // the same database ends in 1.
        const Run r = run(QStringList{QStringLiteral("check"), buildPresets()} + range);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.errorLines().size(), 1);
        QVERIFY2(r.errorLines().first().contains(QLatin1String("resolution")), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // Four runs in a fixed order: refused on a foreign file, forced over it, checked, and built
    // again. The last build needs no --force, because by then the file is an SQLite database.
    void buildDbReplacesTheDatabase()
    {
        const QString db = m_dir.filePath(QStringLiteral("rebuilt.db"));
        QFile old(db);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stale");
        // The tool and the later comparison read the file from disk, so the text has to be written
        // out first.
        old.close();
        const QStringList arguments{QStringLiteral("build-db"), db, QStringLiteral("--schema"), sourceDir() + QStringLiteral("/data/schema.sql"),
                                    QStringLiteral("--groups"), sourceDir() + QStringLiteral("/data/groups.xml"),
                                    QStringLiteral("--profiles"), sourceDir() + QStringLiteral("/data/profiles.xml"),
                                    QStringLiteral("--sets"), sourceDir() + QStringLiteral("/data/sets.xml")};
        // A file that is not a database is somebody's else: replaced only when told to.
        const Run refused = run(arguments);
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QLatin1String("not an SQLite database; not replaced (give --force")), qPrintable(refused.err));
        // The same object is opened again to show that the refused run left the bytes alone. It is
        // closed before the forced run, which replaces the file.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("stale"));
        old.close();
        const Run r = run(arguments + QStringList{QStringLiteral("--force")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Normal runs say nothing on stderr, not even Qt's notes about the environment.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // A clean result of check proves that the forced build wrote a complete catalogue and not
        // just some file.
        const Run check = run({QStringLiteral("check"), db});
        QCOMPARE(check.status, 0);
        const Run again = run(arguments);
        QCOMPARE(again.status, 0);
        // The build writes to a file with this suffix beside the target; finding it after success
        // would mean that it was not moved into place or removed.
        QVERIFY(!QFileInfo::exists(db + QStringLiteral(".building")));
    }

    void buildDbStopsAtTheFirstBadStatement()
    {
        const QString db = m_dir.filePath(QStringLiteral("bad.db"));
        const Run r = run({QStringLiteral("build-db"), db, QStringLiteral("--schema"), sourceDir() + QStringLiteral("/data/schema.sql"),
                           QStringLiteral("--groups"), fixture(QStringLiteral("groups.xml")), QStringLiteral("--profiles"),
                           fixture(QStringLiteral("profiles.xml")), QStringLiteral("--sql"), fixture(QStringLiteral("bad.sql"))});
        QCOMPARE(r.status, 2);
        // The tool's one line (after the warnings about the fixture's group-less profiles).
        QStringList lines = r.errorLines().filter(QRegularExpression(QStringLiteral("^kvprofile: ")));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(fixture(QStringLiteral("bad.sql")) + QStringLiteral(":3:")), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(QLatin1String("INSERT INTO no_such_table (id) VALUES (1)")), qPrintable(lines.first()));
        // Neither the target nor the half-built file may remain, or a later step could take an
        // incomplete database for a finished one.
        QVERIFY(!QFileInfo::exists(db));
        QVERIFY(!QFileInfo::exists(db + QStringLiteral(".building")));
    }

    // Given an existing database, when build-db meets a description file it does not
    // read, or a row the schema refuses, then it names the file, exits 2 and leaves
    // the database exactly as it was.
    void buildDbRefusesWhatItCannotBuild_data()
    {
        // groups and profiles are the contents of the two files, and groupsToBlame says which one
        // the message must name. Where one of them is at fault, the other is the good text below,
        // so the fault is not in doubt.
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QByteArray>("profiles");
        QTest::addColumn<bool>("groupsToBlame");
        QTest::addColumn<QString>("mentions");
        const QByteArray groups = "<ProfileGroupSet><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"A\"/></ProfileGroup></ProfileGroupSet>";
        const QByteArray profiles = "<ProfileSet><Profile><ProfileName value=\"P\"/></Profile></ProfileSet>";
        // The two good texts in exchanged places. Both files are wrong for their option, and the
        // groups file is the one reported.
        QTest::newRow("groups and profiles swapped") << profiles << groups << true << QStringLiteral("swapped");
        QTest::newRow("foreign XML as groups") << QByteArray("<html><body><p>hello</p></body></html>") << profiles << true
                                               << QStringLiteral("root element \"html\" holds no \"ProfileGroup\"");
        QTest::newRow("foreign XML as profiles") << groups << QByteArray("<svg><g/></svg>") << false
                                                 << QStringLiteral("root element \"svg\" holds no \"Profile\"");
        // This file does hold Profile elements with names and would pass a search for them. Its
        // root element is what gives it away.
        QTest::newRow("user profile file as profiles")
            << groups << QByteArray("<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/></Profile></UserProfileSet>")
            << false << QStringLiteral("a user profile file");
        QTest::newRow("zoom store as groups") << QByteArray("<UsedProfileZoom><Item/></UsedProfileZoom>") << profiles << true
                                              << QStringLiteral("a zoom store");
        // The root is a Profile itself and not a list of them, which calls for a message of its
        // own.
        QTest::newRow("one profile as the root") << groups << QByteArray("<Profile><ProfileName value=\"P\"/></Profile>") << false
                                                 << QStringLiteral("single element");
        // The position is counted from 1 and points at the start of an element. On the second line
        // "<ProfileGroup>" takes 14 characters, so the repeated GroupId begins in column 15. In
        // the next row "<ProfileGroupSet>" takes 17, and the group without a name is reported at
        // column 18.
        QTest::newRow("repeated GroupId")
            << QByteArray("<ProfileGroupSet><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"A\"/></ProfileGroup>\n"
                          "<ProfileGroup><GroupId value=\"1\"/><GroupName value=\"B\"/></ProfileGroup></ProfileGroupSet>")
            << profiles << true << QStringLiteral(":2:15: error: GroupId 1 is already the id of \"A\" (line 1)");
        QTest::newRow("group without GroupName")
            << QByteArray("<ProfileGroupSet><ProfileGroup><GroupId value=\"1\"/></ProfileGroup></ProfileGroupSet>") << profiles << true
            << QStringLiteral(":1:18: error: ProfileGroup without GroupName, which it needs");
        QTest::newRow("profile without ProfileName")
            << groups << QByteArray("<ProfileSet>\n<Profile><ProfileName value=\"P\"/></Profile>\n<Profile/></ProfileSet>") << false
            << QStringLiteral(":3:1: error: Profile without ProfileName, which it needs");
        // A complete profile lies at the bottom of 300 levels, so the file is refused for its
        // depth and not for being without profiles.
        QTest::newRow("nested too deep") << groups
                                         << QByteArray("<ProfileSet>" + QByteArray("<a>").repeated(300) + "<Profile><ProfileName value=\"P\"/></Profile>"
                                                       + QByteArray("</a>").repeated(300) + "</ProfileSet>")
                                         << false << QStringLiteral("nested deeper than");
    }
    void buildDbRefusesWhatItCannotBuild()
    {
        QFETCH(QByteArray, groups);
        QFETCH(QByteArray, profiles);
        QFETCH(bool, groupsToBlame);
        QFETCH(QString, mentions);
        QTemporaryDir dir;
        const QString g = dir.filePath(QStringLiteral("groups.xml"));
        const QString p = dir.filePath(QStringLiteral("profiles.xml"));
        // Each file is closed at the end of its pass, before the tool is started.
        for (const auto &[path, content] : {std::pair<QString, QByteArray>{g, groups}, {p, profiles}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QString db = dir.filePath(QStringLiteral("out.db"));
        // The target is a sound SQLite database, which build-db would replace without --force. If
        // it survives, it is because the build was refused before the replacement.
        QVERIFY(QFile::copy(sampleDb(), db));
        QFile sample(sampleDb());
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray before = sample.readAll();
        const Run r = run({QStringLiteral("build-db"), db, QStringLiteral("--schema"), sourceDir() + QStringLiteral("/data/schema.sql"),
                           QStringLiteral("--groups"), g, QStringLiteral("--profiles"), p});
        QCOMPARE(r.status, 2);
        // Either the tool's one line names the file, or a finding about the file does.
        const QStringList lines = r.errorLines();
        const QString blamed = groupsToBlame ? g : p;
        bool named = false;
        // The blamed file may be named in two ways: after the prefix in the tool's own line, or at
        // the start of a finding with a position. Path and expected text must be in the same line,
        // so a message about the other file does not count.
        for (const QString &line : lines)
            named = named || ((line.startsWith(QStringLiteral("kvprofile: ") + blamed + QLatin1Char(':')) || line.startsWith(blamed + QLatin1Char(':')))
                              && line.contains(mentions));
        QVERIFY2(named, qPrintable(r.err));
        QFile after(db);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Byte for byte the same as the sample it was copied from, so a build that replaced the
        // file with an equal-looking catalogue would fail as well.
        QVERIFY(after.readAll() == before);
        QVERIFY(!QFileInfo::exists(db + QStringLiteral(".building")));
    }
};

// Starts the tests on a QCoreApplication, so no display is needed; the tool under test is a
// process of its own. The .moc include below is required because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKvProfileTool)
#include "tst_kvprofiletool.moc"
