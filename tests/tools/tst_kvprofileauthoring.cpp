// Writing a catalogue as a maintainer does: description files in, findings with file
// and line out, then a database that shows what the files say.
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using ToolRun::Run;

// Small files that build cleanly; each test row edits a few lines of them.
const char BaseGroups[] = "<Groups>\n"                                   // 1
                          "    <ProfileGroup>\n"                         // 2
                          "        <GroupId value=\"1\"/>\n"             // 3
                          "        <GroupName value=\"All Profiles\"/>\n" // 4
                          "    </ProfileGroup>\n"                        // 5
                          "    <ProfileGroup>\n"                         // 6
                          "        <GroupId value=\"2\"/>\n"             // 7
                          "        <GroupName value=\"Recent Used\"/>\n"  // 8
                          "    </ProfileGroup>\n"                        // 9
                          "    <ProfileGroup>\n"                         // 10
                          "        <GroupId value=\"3\"/>\n"             // 11
                          "        <GroupName value=\"User Defined\"/>\n" // 12
                          "    </ProfileGroup>\n"                        // 13
                          "    <ProfileGroup>\n"                         // 14
                          "        <GroupId value=\"10\"/>\n"            // 15
                          "        <GroupName value=\"Video\"/>\n"       // 16
                          "    </ProfileGroup>\n"                        // 17
                          "    <ProfileGroup>\n"                         // 18
                          "        <GroupId value=\"11\"/>\n"            // 19
                          "        <GroupName value=\"Small\"/>\n"       // 20
                          "    </ProfileGroup>\n"                        // 21
                          "</Groups>\n";

// Three profiles: A in group 10, B in groups 10 and 11, C in group 11 only. The numbers at the
// right are the line numbers that edits and expected findings use, so adding or joining a line
// here shifts the expectations of the rows below. Without ProfileId elements they get the ids 1, 2
// and 3 from their order, which the database tests rely on.
const char BaseProfiles[] = "<Profiles>\n"                            // 1
                            "    <Profile>\n"                         // 2
                            "        <Groups value=\"10\"/>\n"        // 3
                            "        <ProfileName value=\"A\"/>\n"    // 4
                            "        <Width value=\"854\"/>\n"        // 5
                            "        <Height value=\"480\"/><Resolutions value=\"854*480\"/><FrameRates value=\"0$Keep\"/>\n" // 6
                            "    </Profile>\n"                        // 7
                            "    <Profile>\n"                         // 8
                            "        <Groups value=\"10,11\"/>\n"     // 9
                            "        <ProfileName value=\"B\"/>\n"    // 10
                            "        <Width value=\"640\"/><Height value=\"360\"/><Resolutions value=\"640*360\"/><FrameRates value=\"0$Keep\"/>\n" // 11
                            "    </Profile>\n"                        // 12
                            "    <Profile>\n"                         // 13
                            "        <Groups value=\"11\"/>\n"        // 14
                            "        <ProfileName value=\"C\"/><AudioFormat value=\"1\"/>\n" // 15
                            "    </Profile>\n"                        // 16
                            "</Profiles>\n";

// Group 11 hangs under group 10 at position 1, and set 1 shows 1, 2, 3 and 10 while it hides 11.
// So C, which is only in group 11, reaches the set through group 10 alone. As in the other two
// texts, the line numbers at the right are part of what the rows expect.
const char BaseSets[] = "<Sets>\n"                                       // 1
                        "    <GroupChildren>\n"                          // 2
                        "        <ParentId value=\"10\"/>\n"             // 3
                        "        <Children value=\"11\"/>\n"             // 4
                        "        <Position value=\"1\"/>\n"              // 5
                        "    </GroupChildren>\n"                         // 6
                        "    <CatalogueSet>\n"                           // 7
                        "        <SetId value=\"1\"/>\n"                 // 8
                        "        <VisibleGroups value=\"1,2,3,10\"/>\n"  // 9
                        "        <HiddenGroups value=\"11\"/>\n"         // 10
                        "    </CatalogueSet>\n"                          // 11
                        "    <InputFilter>\n"                            // 12
                        "        <FilterId value=\"1\"/>\n"              // 13
                        "        <FilterName value=\"MP4 Files\"/>\n"    // 14
                        "        <Patterns value=\"*.mp4\"/>\n"          // 15
                        "    </InputFilter>\n"                           // 16
                        "    <InputSet>\n"                               // 17
                        "        <InputSetId value=\"1\"/>\n"            // 18
                        "        <Filters value=\"1\"/>\n"               // 19
                        "    </InputSet>\n"                              // 20
                        "</Sets>\n";

// "LINE=text" replaces a line of the file; several edits may be given.
QByteArray edited(const char *base, const QStringList &edits)
{
    // Splitting keeps the empty piece after the last newline, so joining the lines again gives
    // back the base text byte for byte when there are no edits.
    QStringList lines = QString::fromUtf8(base).split(QLatin1Char('\n'));
    for (const QString &edit : edits) {
        const int equals = int(edit.indexOf(QLatin1Char('=')));
        // Each edit has to begin with the number of an existing line, counted from 1; nothing here
        // checks it before it is used as an index.
        const int line = edit.left(equals).toInt();
        // A line is replaced and not removed, even by an empty text such as "7=", so the other
        // lines keep their numbers and several edits don't disturb each other.
        lines[line - 1] = edit.mid(equals + 1);
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Opening with WriteOnly truncates, so nothing of the previous row's longer file stays behind. The
// QFile closes when the function returns, which puts the content on disk before the tool is
// started. A short write counts as a failure.
bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Gives each row of the result as one string with its values joined by spaces, for example "10 1
// 0" for a group, an item and a sequence. When the database can't be opened or the query fails,
// the list is empty, so a comparison with expected rows fails.
QStringList column(const QString &db, const QString &sql)
{
    QStringList values;
    {
        // The connection has its own name, and the inner block makes the database and query
        // objects go out of scope before removeDatabase() is called. Qt warns about a connection
        // still in use if a copy is alive at that point.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("authoring"));
        database.setDatabaseName(db);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql)) {
                while (query.next()) {
                    QStringList row;
                    // The number of columns isn't asked for: value() gives an invalid variant past
                    // the last column, which ends the row. At most eight columns are read, so a
                    // wider query would lose its tail.
                    for (int i = 0; i < 8 && query.value(i).isValid(); ++i)
                        row.append(query.value(i).toString());
                    values.append(row.join(QLatin1Char(' ')));
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("authoring"));
    return values;
}

} // namespace

// Each test writes all three XML files afresh from the base texts plus its edits, runs the tool as
// a separate process, and judges it from outside by exit status, output and the database it
// leaves. The tests share the directory and the three paths but do not depend on each other's file
// contents, as long as a test calls writeFiles() before it runs the tool.
class TestKvProfileAuthoring : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object goes. Until then databases of earlier rows
    // stay in it, so tests that use one database name for several rows delete the file first.
    QTemporaryDir m_dir;
    // The three paths are set once in initTestCase() and stay the same; only the contents of the
    // files change.
    QString m_groups;
    QString m_profiles;
    QString m_sets;

    // The member hides the function of the same name in ToolRun, so the call has to be qualified.
    // No launcher is passed on: the tool runs as the user who runs the test.
    static Run run(const QStringList &arguments) { return ToolRun::run(arguments); }

    // An empty list writes the unchanged base text, which also undoes whatever the previous test
    // or row did to that file. False means that one of the files could not be written completely.
    bool writeFiles(const QStringList &groups, const QStringList &profiles, const QStringList &sets)
    {
        return write(m_groups, edited(BaseGroups, groups)) && write(m_profiles, edited(BaseProfiles, profiles))
               && write(m_sets, edited(BaseSets, sets));
    }
    // The options come last, so callers can append more of them, such as --strict or
    // --keep-ids-from with its file.
    QStringList buildArguments(const QString &db) const
    {
        return {QStringLiteral("build-db"), db, QStringLiteral("--groups"), m_groups, QStringLiteral("--profiles"), m_profiles,
                QStringLiteral("--sets"), m_sets};
    }

private Q_SLOTS:
    // Qt Test calls this before the other tests and skips them when it fails, so they can take a
    // valid directory and the three paths for granted.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_groups = m_dir.filePath(QStringLiteral("groups.xml"));
        m_profiles = m_dir.filePath(QStringLiteral("profiles.xml"));
        m_sets = m_dir.filePath(QStringLiteral("sets.xml"));
    }

    // Every mistake is named with file, line and column, and an error builds nothing.
    void mistakesAreNamedWithFileAndLine_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<QStringList>("sets");
        // The file column picks which of the three paths goes in front of the finding. The finding
        // itself begins at the colon before the line number, because the path is not known until
        // the test runs.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("finding");

        const QStringList none;
        // Columns count from 1. With eight spaces of indentation an element starts at column 9,
        // and in "        <Width valeu=" the attribute starts at 16: eight spaces, six characters
        // of "<Width", one space, then the name.
        auto row = [&](const char *name, const QStringList &g, const QStringList &p, const QStringList &s, const char *file,
                       const char *finding) { QTest::newRow(name) << g << p << s << QString::fromLatin1(file) << QString::fromUtf8(finding); };
        row("misspelt element", none, {QStringLiteral("5=        <Widht value=\"854\"/>")}, none, "profiles",
            ":5:9: error: Widht: did you mean Width?");
        row("element in the wrong case", none, {QStringLiteral("5=        <width value=\"854\"/>")}, none, "profiles",
            ":5:9: error: width: did you mean Width?");
        row("not a number", none, {QStringLiteral("5=        <Width value=\"85x4\"/>")}, none, "profiles",
            ":5:9: error: Width value \"85x4\" is not a number; it reads as 0");
        row("misspelt attribute", none, {QStringLiteral("5=        <Width valeu=\"854\"/>")}, none, "profiles",
            ":5:16: error: valeu: did you mean value?");
        row("attribute besides the value", none, {QStringLiteral("5=        <Width value=\"854\" unit=\"px\"/>")}, none, "profiles",
            ":5:28: error: unknown attribute unit on Width");
        row("attribute named like its element", none, {QStringLiteral("5=        <Width Width=\"854\"/>")}, none, "profiles",
            ":5:16: error: unknown attribute Width on Width");
        row("value written as text", none, {QStringLiteral("5=        <Width>854</Width>")}, none, "profiles",
            ":5:9: error: Width holds the text \"854\", which is not read");
        // The place is that of the inner element: eight spaces and the 19 characters of the Width
        // tag put Height at column 28.
        row("element inside a value", none, {QStringLiteral("5=        <Width value=\"854\"><Height value=\"1\"/></Width>")}, none,
            "profiles", ":5:28: error: Height inside Width is not read");
        row("value given twice", none, {QStringLiteral("6=        <Width value=\"1\"/>")}, none, "profiles",
            ":6:9: error: Width is given a second time in this Profile; only the first (line 5) is read");
        // The closing tag is edited too, so the file stays well formed and the finding is about
        // the name, not about tags that don't match.
        row("misspelt Profile", none, {QStringLiteral("8=    <Profil>"), QStringLiteral("12=    </Profil>")}, none, "profiles",
            ":8:5: error: Profil: did you mean Profile? (not read)");
        // Preset is too unlike Profile for a spelling hint; the Groups element inside it is what
        // the message goes by.
        row("a profile under another name", none, {QStringLiteral("8=    <Preset>"), QStringLiteral("12=    </Preset>")}, none,
            "profiles", ":8:5: error: Preset holds Groups as a Profile would");
        row("unclosed element", none, {QStringLiteral("5=        <Width value=\"854\">")}, none, "profiles",
            ":5:9: error: <Width> is not closed");
        row("missing ProfileName", none, {QStringLiteral("4=        <Description value=\"d\"/>")}, none, "profiles",
            ":2:5: error: Profile without ProfileName, which it needs");
        // The expected text stops in the middle of the message. The test looks for it inside the
        // output, so the rest of the wording can change without touching this row.
        row("group that does not exist", none, {QStringLiteral("3=        <Groups value=\"10,12\"/>")}, none, "profiles",
            ":3:9: error: Groups names group 12, which");
        row("group id not a number", none, {QStringLiteral("3=        <Groups value=\"10,x\"/>")}, none, "profiles",
            ":3:9: error: Groups entry \"x\" is not a number");
        // A warning and not an error: the test then expects the build to succeed and only --strict
        // to refuse it.
        row("profile in no group", none, {QStringLiteral("3=        <Groups value=\"\"/>")}, none, "profiles",
            ":2:5: warning: profile \"A\" is in no group");
        row("switch neither 0 nor 1", none, {QStringLiteral("6=        <A3DSwitchLR value=\"2\"/>")}, none, "profiles",
            ":6:9: warning: A3DSwitchLR value 2 reads as off");
        row("repeated ProfileId", none,
            {QStringLiteral("3=        <Groups value=\"10\"/><ProfileId value=\"7\"/>"),
             QStringLiteral("9=        <Groups value=\"10,11\"/><ProfileId value=\"7\"/>")},
            none, "profiles", ":9:32: error: ProfileId 7 is already the id of the profile at line 2");
        row("ProfileId among the user ids", none, {QStringLiteral("3=        <Groups value=\"10\"/><ProfileId value=\"10000\"/>")}, none,
            "profiles", ":3:29: error: ProfileId 10000 is outside 0..9999");
        row("repeated GroupId", {QStringLiteral("19=        <GroupId value=\"10\"/>")}, none, none, "groups",
            ":19:9: error: GroupId 10 is already the id of \"Video\" (line 14)");
        row("GroupId not a number", {QStringLiteral("19=        <GroupId value=\"eleven\"/>")}, none, none, "groups",
            ":19:9: error: GroupId value \"eleven\" is not a number");
        row("built-in name in the wrong case", {QStringLiteral("12=        <GroupName value=\"User defined\"/>")}, none, none, "groups",
            ":12:9: warning: GroupName \"User defined\": did you mean \"User Defined\"?");
        row("misspelt group element", {QStringLiteral("16=        <GroupNam value=\"Video\"/>")}, none, none, "groups",
            ":16:9: error: GroupNam: did you mean GroupName?");
        row("set naming a missing group", none, none, {QStringLiteral("9=        <VisibleGroups value=\"1,2,3,10,12\"/>")}, "sets",
            ":9:9: error: VisibleGroups names group 12");
        row("set including a group twice", none, none, {QStringLiteral("10=        <HiddenGroups value=\"10\"/>")}, "sets",
            ":10:9: error: set 1 includes group 10 twice");
        row("left-out profile misspelt", none, none,
            {QStringLiteral("10=        <LeftOut><GroupId value=\"10\"/><ProfileName value=\"Bb\"/></LeftOut>")}, "sets",
            ":10:39: error: LeftOut names the profile \"Bb\"");
        row("misspelt set element", none, none, {QStringLiteral("9=        <VisibleGroup value=\"1,2,3,10\"/>")}, "sets",
            ":9:9: error: VisibleGroup: did you mean VisibleGroups?");
        row("child of a missing group", none, none, {QStringLiteral("4=        <Children value=\"11,99\"/>")}, "sets",
            ":4:9: error: Children names group 99");
        row("groups file as the sets file", none, none, {QStringLiteral("1=<ProfileGroupSet><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"A\"/></ProfileGroup></ProfileGroupSet><!--"),
                                                         QStringLiteral("21=-->")},
            "sets", ":1:0: error: not a sets file: it holds no GroupChildren, CatalogueSet, InputFilter or InputSet");
        row("cycle in the hierarchy", none, none,
            {QStringLiteral("6=    </GroupChildren><GroupChildren><ParentId value=\"11\"/><Children value=\"10\"/></GroupChildren>")}, "sets",
            ":6:0: error: the hierarchy has the cycle 10 -> 11 -> 10");
        row("input set naming a missing filter", none, none, {QStringLiteral("19=        <Filters value=\"1,2\"/>")}, "sets",
            ":17:0: error: input set 1 names filter 2");
    }
    // Runs each row through build-db and then through check on the same XML files, so both
    // commands have to report the same place, severity and message.
    void mistakesAreNamedWithFileAndLine()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, profiles);
        QFETCH(QStringList, sets);
        QFETCH(QString, file);
        QFETCH(QString, finding);
        QVERIFY(writeFiles(groups, profiles, sets));
        const QString path = file == QLatin1String("groups") ? m_groups : file == QLatin1String("profiles") ? m_profiles : m_sets;
        // ":17:0:" stands for a finding with a line and no column.
        const QString expected = path + finding.replace(QStringLiteral(":0:"), QStringLiteral(":"));
        // The severity in the expected text decides all the outcomes below: the exit statuses,
        // whether a database may exist, and whether the --strict run takes place.
        const bool isError = finding.contains(QLatin1String(": error: "));
        const QString db = m_dir.filePath(QStringLiteral("out.db"));
        // The rows share this name. A database left by an earlier row would otherwise look like
        // one built from a faulty file.
        QFile::remove(db);

        const Run build = run(buildArguments(db));
        QVERIFY2(build.err.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + build.err));
        // build-db reports errors with status 2, while check further down uses 1 for them.
        // Warnings alone leave both at 0.
        QCOMPARE(build.status, isError ? 2 : 0);
        QCOMPARE(QFileInfo::exists(db), !isError);
        if (!isError) {
            // The successful build has just written the file, so it must go before the strict run;
            // otherwise the test that no database is there would fail whatever the tool did.
            QFile::remove(db);
            const Run strict = run(buildArguments(db) + QStringList{QStringLiteral("--strict")});
            QCOMPARE(strict.status, 2);
            QVERIFY(!QFileInfo::exists(db));
        }

        // check says the same, and --json carries the place and the severity.
        const Run check = run({QStringLiteral("check"), QStringLiteral("--groups"), m_groups, QStringLiteral("--profiles"), m_profiles,
                               QStringLiteral("--sets"), m_sets, QStringLiteral("--json")});
        QCOMPARE(check.status, isError ? 1 : 0);
        // Output that is not valid JSON parses to an empty array, so found stays false and the
        // final check prints what the tool said.
        const QJsonArray findings = QJsonDocument::fromJson(check.out.toUtf8()).array();
        bool found = false;
        for (const QJsonValue &value : findings) {
            const QJsonObject object = value.toObject();
            // Puts the JSON fields back into the form of the text output, file:line:column:
            // severity: message, so that one expected string serves both. The column must be an
            // explicit null when there is none: a key that is absent is undefined and not null,
            // and would add ":0" here and match nothing.
            const QString text = QStringLiteral("%1:%2").arg(object.value(QStringLiteral("file")).toString()).arg(object.value(QStringLiteral("line")).toInt())
                                 + (object.value(QStringLiteral("column")).isNull() ? QString() : QStringLiteral(":%1").arg(object.value(QStringLiteral("column")).toInt()))
                                 + QStringLiteral(": %1: %2").arg(object.value(QStringLiteral("severity")).toString(), object.value(QStringLiteral("message")).toString());
            // Other findings may stand beside the expected one, and the expected text may be only
            // the start of a message, so one entry that contains it is enough.
            found = found || text.contains(expected);
        }
        QVERIFY2(found, qPrintable(check.out));
    }

    void cleanFilesBuildWithoutAWord()
    {
        QVERIFY(writeFiles({}, {}, {}));
        const QString db = m_dir.filePath(QStringLiteral("clean.db"));
        const Run build = run(buildArguments(db));
        QCOMPARE(build.status, 0);
        // This looks at the whole of stderr and not at errorLines(), so even a note from Qt itself
        // fails the test.
        QVERIFY2(build.err.isEmpty(), qPrintable(build.err));
        QCOMPARE(build.out, db + QStringLiteral(": 5 groups, 3 profiles\n"));
        // Here check reads the finished database, not the XML files it was built from.
        const Run check = run({QStringLiteral("check"), db});
        QVERIFY2(check.status == 0 && check.out.contains(QLatin1String("no problems found")), qPrintable(check.out));
    }

    // Groups reaches the database in profiles-file order, and the sets file gives the
    // hierarchy (the child group after the parent's first profile), sets and input sets.
    void membershipsAndSetsNeedNoSql()
    {
        QVERIFY(writeFiles({}, {}, {QStringLiteral("10=        <HiddenGroups value=\"11\"/><LeftOut><GroupId value=\"11\"/><ProfileName value=\"C\"/></LeftOut>")}));
        const QString db = m_dir.filePath(QStringLiteral("sets.db"));
        const Run build = run(buildArguments(db));
        QVERIFY2(build.status == 0, qPrintable(build.err));
        // In group 10 profile A has sequence 0 and B has 2, because 1 is the position of the child
        // group 11. Group 11 has no child group, so B and C follow each other at 0 and 1.
        QCOMPARE(column(db, QStringLiteral("select group_id, item_id, sequence from profile_group_item order by group_id, sequence")),
                 (QStringList{QStringLiteral("10 1 0"), QStringLiteral("10 2 2"), QStringLiteral("11 2 0"), QStringLiteral("11 3 1")}));
        QCOMPARE(column(db, QStringLiteral("select parent_id, child_id, sequence from profile_group_group")), QStringList{QStringLiteral("10 11 1")});
        // Visible groups come first with the flag 1, in the order of their list, and the hidden
        // group follows with the flag 0. The sequence runs on through both, so group 11 gets 4.
        QCOMPARE(column(db, QStringLiteral("select group_id, visible, sequence from profile_set_group_inclusive where set_id = 1 order by sequence")),
                 (QStringList{QStringLiteral("1 1 0"), QStringLiteral("2 1 1"), QStringLiteral("3 1 2"), QStringLiteral("10 1 3"), QStringLiteral("11 0 4")}));
        QCOMPARE(column(db, QStringLiteral("select set_id, group_id, item_id from profile_set_item_exclusive")), QStringList{QStringLiteral("1 11 3")});
        QCOMPARE(column(db, QStringLiteral("select set_id, filter_id from input_set_filter")), QStringList{QStringLiteral("1 1")});
        // What the picker shows: A, then the child group's B (C left out), then B is not repeated.
        const Run list = run({QStringLiteral("list"), db, QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("--json")});
        QCOMPARE(list.status, 0);
        // Nothing on stderr, not even Qt's notes about the environment.
        QVERIFY2(list.err.isEmpty(), qPrintable(list.err));
        QStringList video;
        for (const QJsonValue &g : QJsonDocument::fromJson(list.out.toUtf8()).object().value(QStringLiteral("groups")).toArray()) {
            if (g.toObject().value(QStringLiteral("name")).toString() != QLatin1String("Video"))
                continue;
            for (const QJsonValue &p : g.toObject().value(QStringLiteral("profiles")).toArray())
                video.append(p.toObject().value(QStringLiteral("name")).toString());
        }
        // B is a member of group 10 and of its child group 11 but is expected once, and C is
        // absent because the set leaves it out.
        QCOMPARE(video, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    // An update that puts a profile in front keeps every id with --keep-ids-from, and
    // check --previous warns about the renumbering a plain build would cause.
    void idsStayAcrossUpdates()
    {
        // The first build gives A, B and C the ids 1, 2 and 3, which the rest of the test compares
        // with.
        QVERIFY(writeFiles({}, {}, {}));
        const QString old = m_dir.filePath(QStringLiteral("v1.db"));
        QCOMPARE(run(buildArguments(old)).status, 0);
        QVERIFY(writeFiles({}, {QStringLiteral("1=<Profiles><Profile><Groups value=\"10\"/><ProfileName value=\"New\"/></Profile>")}, {}));
        const Run renumbered = run({QStringLiteral("check"), QStringLiteral("--groups"), m_groups, QStringLiteral("--profiles"), m_profiles,
                                    QStringLiteral("--previous"), old});
        // A changed id is a warning, so the status stays 0 and the message is the only sign of it.
        QCOMPARE(renumbered.status, 0);
        QVERIFY2(renumbered.out.contains(QStringLiteral("warning: profile \"A\" has id 2 here but 1 in %1").arg(old)), qPrintable(renumbered.out));

        const QString db = m_dir.filePath(QStringLiteral("v2.db"));
        const Run build = run(buildArguments(db) + QStringList{QStringLiteral("--keep-ids-from"), old});
        QVERIFY2(build.status == 0, qPrintable(build.err));
        QVERIFY2(build.out.contains(QStringLiteral("new id: \"New\" (id 4) is not in %1").arg(old)), qPrintable(build.out));
        // The known names get their old ids back and New takes 4, the next one after the highest
        // old id, although it stands first in the file.
        QCOMPARE(column(db, QStringLiteral("select id, name from profile_item order by id")),
                 (QStringList{QStringLiteral("1 A"), QStringLiteral("2 B"), QStringLiteral("3 C"), QStringLiteral("4 New")}));
        // Keeping ids must not change the order: group 10 still lists New, A and B as the file
        // does, which is 4, 1, 2 by id.
        QCOMPARE(column(db, QStringLiteral("select item_id from profile_group_item where group_id = 10 order by sequence")),
                 (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")}));
        const Run kept = run({QStringLiteral("check"), db, QStringLiteral("--previous"), old});
        QVERIFY2(!kept.out.contains(QLatin1String("has id")), qPrintable(kept.out));

        // A ProfileId in the file wins over position.
        QVERIFY(writeFiles({}, {QStringLiteral("3=        <Groups value=\"10\"/><ProfileId value=\"42\"/>")}, {}));
        const QString fixed = m_dir.filePath(QStringLiteral("fixed.db"));
        QCOMPARE(run(buildArguments(fixed)).status, 0);
        // Only A takes the id from its element. B and C keep 2 and 3, the numbers of their
        // positions, and do not move up into the free 1.
        QCOMPARE(column(fixed, QStringLiteral("select id, name from profile_item order by id")),
                 (QStringList{QStringLiteral("2 B"), QStringLiteral("3 C"), QStringLiteral("42 A")}));
    }

    // What no host can use, though every row is sound.
    void checkFindsWhatNoHostCanUse_data()
    {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QString>("finding");
        // The status is that of a plain check on the database. The build itself has to succeed in
        // all these rows.
        QTest::addColumn<int>("status");
        QTest::newRow("no profile set") << QStringList{QStringLiteral("7="), QStringLiteral("8="), QStringLiteral("9="), QStringLiteral("10="),
                                                      QStringLiteral("11=")}
                                        << QStringLiteral("no profile set: a host loading this catalogue shows nothing") << 1;
        QTest::newRow("a set showing nothing")
            << QStringList{QStringLiteral("9=        <VisibleGroups value=\"2,3\"/>"), QStringLiteral("10=")}
            << QStringLiteral("profile set 1 shows no profiles: its visible groups are all empty") << 1;
        QTest::newRow("no User Defined")
            << QStringList{QStringLiteral("9=        <VisibleGroups value=\"1,2,10\"/>")}
            << QStringLiteral("warning: profile set 1 includes no group named \"User Defined\" (the exact name makes the built-in group): "
                              "Save As has no group to save into")
            << 0;
        QTest::newRow("no Recent Used") << QStringList{QStringLiteral("9=        <VisibleGroups value=\"1,3,10\"/>")}
                                        << QStringLiteral("includes no group named \"Recent Used\" (the exact name makes the built-in group): "
                                                          "the host keeps no recent picks")
                                        << 0;
        // Without children, group 11 no longer hangs under group 10 and is hidden in the set, so C
        // can't be reached. B still can, through group 10.
        QTest::newRow("a profile no set shows") << QStringList{QStringLiteral("4=        <Children value=\"\"/>")}
                                                << QStringLiteral("warning: profile_item id=3 \"C\": in no visible group of any profile set") << 0;
    }
    void checkFindsWhatNoHostCanUse()
    {
        QFETCH(QStringList, sets);
        QFETCH(QString, finding);
        QFETCH(int, status);
        QVERIFY(writeFiles({}, {}, sets));
        const QString db = m_dir.filePath(QStringLiteral("use.db"));
        // The name is shared by the rows, so the old file goes first and check is sure to read
        // what this row built.
        QFile::remove(db);
        const Run build = run(buildArguments(db));
        QVERIFY2(build.status == 0, qPrintable(build.err));
        const Run check = run({QStringLiteral("check"), db});
        QVERIFY2(check.out.contains(finding), qPrintable(check.out));
        QCOMPARE(check.status, status);
        // Rows with status 0 carry warnings only, and --strict has to turn those into a failure,
        // which is 1 for check.
        if (status == 0)
            QCOMPARE(run({QStringLiteral("check"), db, QStringLiteral("--strict")}).status, 1);
    }

    void repeatedSetSequencesAreFound()
    {
        QVERIFY(writeFiles({}, {}, {}));
        const QString db = m_dir.filePath(QStringLiteral("sequence.db"));
        QFile::remove(db);
        // The lambda runs while the argument list is put together, so the SQL file exists before
        // the tool starts. The base files give group 1 the sequence 0 and group 10 the sequence 3;
        // setting the latter to 0 makes exactly one pair that collides.
        QCOMPARE(run(buildArguments(db) + QStringList{QStringLiteral("--sql"), [this] {
                         const QString sql = m_dir.filePath(QStringLiteral("sequence.sql"));
                         write(sql, "UPDATE profile_set_group_inclusive SET sequence = 0 WHERE group_id = 10;");
                         return sql;
                     }()}).status,
                 0);
        const Run check = run({QStringLiteral("check"), db, QStringLiteral("--json")});
        const QJsonArray findings = QJsonDocument::fromJson(check.out.toUtf8()).array();
        // The count proves that the changed row causes no other finding, and it guards first()
        // below, since a failed comparison leaves the test before an empty array is read.
        QCOMPARE(findings.size(), 1);
        const QJsonObject only = findings.first().toObject();
        QCOMPARE(only.value(QStringLiteral("severity")).toString(), QStringLiteral("warning"));
        QCOMPARE(only.value(QStringLiteral("file")).toString(), db);
        // A finding about a database row has no line, and JSON says so with null instead of 0. The
        // file is the database itself.
        QVERIFY(only.value(QStringLiteral("line")).isNull());
        QCOMPARE(only.value(QStringLiteral("message")).toString(),
                 QStringLiteral("profile set 1: groups 1 and 10 share the sequence 0, so their order is not fixed"));
    }

    void buildDbLeavesDirectoriesAndForeignFilesAlone()
    {
        QVERIFY(writeFiles({}, {}, {}));
        const QString missing = m_dir.filePath(QStringLiteral("no/such/dir/out.db"));
        const Run r = run(buildArguments(missing));
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QLatin1String("no such directory")), qPrintable(r.err));
        // Looks at the topmost missing directory, because creating any part of the path would
        // create that one.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no"))));
    }

    void exportUserRefusesOtherFiles()
    {
        QVERIFY(writeFiles({}, {}, {}));
        const QString out = m_dir.filePath(QStringLiteral("export.xml"));
        // A groups file is sound XML but has the wrong root element, so the refusal depends on
        // what the file holds. The output path is new, which lets its absence show that nothing
        // was written.
        const Run r = run({QStringLiteral("export-user"), QStringLiteral("--user"), m_groups, out});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QLatin1String("not a user profile file: root element \"Groups\"")), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(out));
    }
};

// Starts a QCoreApplication without a GUI, so the test itself needs no display; the tool gets its
// offscreen platform from ToolRun::run(). The moc include after it is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TestKvProfileAuthoring)
#include "tst_kvprofileauthoring.moc"
