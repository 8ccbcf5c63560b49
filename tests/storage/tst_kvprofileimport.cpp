// Importing the description files into the database.
#include "storagefixture.h"

#include "kvprofiledatabase.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

// Group 3 fills every field. Group 7 sits one level deeper and has only an id and a name, so the
// same text also covers nested groups and fields that are absent.
const QByteArray Groups = "<Groups>"
                          "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"Three\"/>"
                          "<GroupDescription value=\"Group three\"/><GroupIcon value=\"icons/three.png\"/></ProfileGroup>"
                          "<Nested><ProfileGroup><GroupId value=\"7\"/><GroupName value=\"Seven\"/></ProfileGroup></Nested>"
                          "</Groups>";

// The non-zero Flags and 3D values are there on purpose: the columns must still read 0 afterwards,
// which shows that they are not imported. Likewise "3,7" names groups that Groups really defines,
// so an empty profile_group_item cannot be put down to missing groups.
const QByteArray FullProfile =
    "<Profile><Groups value=\"3,7\"/><ProfileName value=\"Full\"/><ProfileIcon value=\"s.png\"/>"
    "<ProfileIconLarge value=\"l.png\"/><Description value=\"Every field\"/><Flags value=\"1\"/>"
    "<FormatExt value=\"mp4\"/><FormatName value=\"mpeg4 part 14\"/><AudioFormat value=\"2\"/>"
    "<A3DOutput value=\"12\"/><A3DDepth value=\"30\"/><A3DSwitchLR value=\"1\"/>"
    "<VideoCodecName value=\"libx264\"/><Width value=\"1280\"/><Height value=\"720\"/>"
    "<KeepOriFrameRate value=\"1\"/><FrameRate value=\"25\"/><VideoBitRate value=\"2000000\"/>"
    "<DisplayRatioWidth value=\"16\"/><DisplayRatioHeight value=\"9\"/><AudioCodecName value=\"libfaac\"/>"
    "<SampleRate value=\"44100\"/><AudioBitRate value=\"128000\"/><Channel value=\"2\"/>"
    "<ExtraParam value=\"-x\"/><Resolutions value=\"1280*720\"/><FrameRates value=\"25$25\"/>"
    "<VideoCodecs value=\"libx264$H.264\"/><VideoBitRates value=\"2000000$2000 kbps\"/>"
    "<SampleRates value=\"44100$44100 Hz\"/><Channels value=\"2$Stereo\"/><AudioCodecs value=\"libfaac$AAC\"/>"
    "<AudioBitRates value=\"128000$128 kbps\"/></Profile>";

} // namespace

// Runs imports of small XML files into databases in one temporary directory and checks the rows,
// the message and the files left behind. A typical test gets a database from freshDatabase(),
// writes its two XML files with file(), imports through KvProfileDatabase or KvProfileModel, and
// reads the result back with select(). The tests share only the directory and the serial number,
// so they do not depend on each other's rows or order. Slots ending in _data feed rows to the slot
// of the same name, and QFETCH must use the column names declared there.
class TestProfileImport : public QObject
{
    Q_OBJECT

private:
    // Deleted with its content when the test object goes, so the tests need no cleanup of their
    // own.
    QTemporaryDir m_dir;
    // Incremented before use, so the first database is import-1.db and no name comes up twice in a
    // run, not even for the rows of one data-driven test.
    int m_serial = 0;

    // A failure only prints a warning because QVERIFY leaves by a plain return, which a function
    // returning a QString cannot use. The path is returned either way, and the calling test then
    // fails on its own checks.
    QString freshDatabase()
    {
        const QString db = m_dir.filePath(QStringLiteral("import-%1.db").arg(++m_serial));
        if (!createCatalogue(db, {}))
            qWarning("cannot create %s", qPrintable(db));
        return db;
    }
    // All tests write into the same directory, so each picks its own names (g2.xml, p2.xml and so
    // on). Where a name is repeated, as with g9.xml, the content is the same.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString p = m_dir.filePath(name);
        writeFile(p, content);
        return p;
    }

private Q_SLOTS:
    // When initTestCase fails, QtTest skips the other tests, so none of them runs without a
    // directory to write into.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void groupsLandInTheirColumns()
    {
        const QString db = freshDatabase();
        KvProfileModel model;
        // A profiles file with a root and no Profile is enough here, as only the group rows
        // matter.
        model.initDBByXML(db, file(QStringLiteral("g.xml"), Groups), file(QStringLiteral("p.xml"), "<P/>"));
        const auto rows = select(db, QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group order by id"));
        QCOMPARE(rows.size(), 2);
        // The id is the GroupId from the file, not the position. The file sets neither
        // os_restraint nor flags, so both read 0. QVariant compares numbers by value across
        // integer types, so plain int literals match.
        QCOMPARE(rows.at(0), (QVariantList{3, QStringLiteral("Three"), QStringLiteral("Group three"), QStringLiteral("icons/three.png"), 0, 0}));
        QCOMPARE(rows.at(1).at(0).toInt(), 7);
        // isNull() tells a missing element (NULL) from an empty text, which a comparison of
        // strings would not do.
        QVERIFY(rows.at(1).at(2).isNull());
        QVERIFY(rows.at(1).at(3).isNull());
        // The import never touches the catalogue.
        QCOMPARE(model.cachedGroupCount(), 0);
    }

    void profilesGetPositionalIdsAndEveryColumn()
    {
        const QString db = freshDatabase();
        // The three profiles sit at different depths, and the last has a width that is no number.
        // Ids follow the order in the document whatever the depth: First is 1, Full is 2, Third is
        // 3.
        const QByteArray profiles = "<Root><Profile><ProfileName value=\"First\"/></Profile>" + FullProfile
                                    + "<Deep><Profile><ProfileName value=\"Third\"/><Width value=\"wide\"/></Profile></Deep></Root>";
        KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g2.xml"), Groups), file(QStringLiteral("p2.xml"), profiles));
        const auto ids = select(db, QStringLiteral("select id, name from profile_item order by id"));
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids.at(0), (QVariantList{1, QStringLiteral("First")}));
        QCOMPARE(ids.at(1), (QVariantList{2, QStringLiteral("Full")}));
        QCOMPARE(ids.at(2), (QVariantList{3, QStringLiteral("Third")}));
        // The column order here must match the order of the expected list below, as the two are
        // compared by index. The 3d_ names need their quotes because an SQL identifier cannot
        // begin with a digit.
        const auto full = select(db, QStringLiteral(
            "select name, description, icon, icon_large, format_ext, format_name, audio_format, video_codec_name, width, height, "
            "keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, "
            "video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, audio_bitrates, "
            "os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags from profile_item where id = 2"));
        QCOMPARE(full.size(), 1);
        const QVariantList expected{
            QStringLiteral("Full"), QStringLiteral("Every field"), QStringLiteral("s.png"), QStringLiteral("l.png"),
            QStringLiteral("mp4"), QStringLiteral("mpeg4 part 14"), 2, QStringLiteral("libx264"), 1280, 720, 1, 25, 2000000,
            QStringLiteral("libfaac"), 44100, 2, 128000, QStringLiteral("-x"), QStringLiteral("libx264$H.264"),
            QStringLiteral("1280*720"), QStringLiteral("25$25"), QStringLiteral("2000000$2000 kbps"), QStringLiteral("libfaac$AAC"),
            QStringLiteral("44100$44100 Hz"), QStringLiteral("2$Stereo"), QStringLiteral("128000$128 kbps"),
            // Flags, the 3D values and os_restraint are not imported: the schema defaults stay.
            0, 0, 0, 0, 0};
        // Checked before the loop, so at(i) stays in range if a column is added to one list and
        // not the other.
        QCOMPARE(full.at(0).size(), expected.size());
        // Compares column by column so that a failure names the index and the value found, instead
        // of only saying that two long lists differ.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(full.at(0).at(i) == expected.at(i), qPrintable(QStringLiteral("column %1: %2").arg(i).arg(full.at(0).at(i).toString())));
        // "Groups" reaches no table.
        QVERIFY(select(db, QStringLiteral("select * from profile_group_item")).isEmpty());
        const auto third = select(db, QStringLiteral("select width, extra_param, format_ext from profile_item where id = 3"));
        // "wide" does not stop the import; the width just reads as 0. The texts that Third leaves
        // out are NULL.
        QCOMPARE(third.at(0).at(0).toInt(), 0);
        QVERIFY(third.at(0).at(1).isNull());
        QVERIFY(third.at(0).at(2).isNull());
    }

    // Given a database that already holds a group and a profile, when an import fails
    // anywhere, then not one row of it is written and the old rows stay.
    void anyFaultLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QByteArray>("profiles");
        // When false, the profiles file is not written at all, which is different from an empty
        // file.
        QTest::addColumn<bool>("profilesFileExists");
        QTest::addColumn<QString>("fileInMessage");
        QTest::addColumn<QString>("elementInMessage");
        const QByteArray goodProfiles = "<P><Profile><ProfileName value=\"A\"/></Profile></P>";
        QTest::newRow("repeated GroupId")
            << QByteArray("<G><ProfileGroup><GroupId value=\"3\"/><GroupName value=\"A\"/></ProfileGroup>\n"
                          "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"Duplicate\"/></ProfileGroup></G>")
            << goodProfiles << true << QStringLiteral("groups.xml:2: ") << QStringLiteral("\"ProfileGroup\" 2 (GroupId 3) refused by the database: UNIQUE");
        QTest::newRow("group without GroupName")
            << QByteArray("<G><ProfileGroup><GroupId value=\"4\"/></ProfileGroup></G>") << goodProfiles << true
            << QStringLiteral("groups.xml:1: ") << QStringLiteral("\"ProfileGroup\" 1 (GroupId 4) refused by the database: NOT NULL");
        // Id 99 is unique within the file and clashes only with the row the test inserts before
        // the import.
        QTest::newRow("GroupId of a group already in the database")
            << QByteArray("<G><ProfileGroup><GroupId value=\"99\"/><GroupName value=\"Again\"/></ProfileGroup></G>")
            << goodProfiles << true << QStringLiteral("groups.xml:1: ") << QStringLiteral("(GroupId 99) refused");
        // The groups and profile A are valid and come before the fault, so this row shows that
        // good elements are not kept either. A profile has no id of its own in the message, only
        // its position.
        QTest::newRow("profile without ProfileName")
            << Groups << QByteArray("<P><Profile><ProfileName value=\"A\"/></Profile>\n<Profile><Width value=\"2\"/></Profile></P>")
            << true << QStringLiteral("profiles.xml:2: ") << QStringLiteral("\"Profile\" 2 refused by the database: NOT NULL");
        // The expected text stops at the colon after the line number, so whatever the parser adds
        // next is left open.
        QTest::newRow("bad groups file skips nothing silently")
            << QByteArray("<Groups><ProfileGroup>") << goodProfiles << true << QStringLiteral("groups.xml:1:")
            << QStringLiteral("not well-formed");
        // Nothing was read, so only the file name is expected, without a line number.
        QTest::newRow("missing profiles file") << Groups << QByteArray() << false << QStringLiteral("profiles.xml")
                                               << QStringLiteral("no such file");
        QTest::newRow("profiles file broken after good profiles")
            << Groups << QByteArray("<P><Profile><ProfileName value=\"A\"/></Profile>\n<Profile><ProfileName value=\"B\"/></P>")
            << true << QStringLiteral("profiles.xml:2:") << QStringLiteral("not well-formed");
    }
    void anyFaultLeavesTheDatabaseAsItWas()
    {
        QFETCH(QByteArray, groups);
        QFETCH(QByteArray, profiles);
        QFETCH(bool, profilesFileExists);
        QFETCH(QString, fileInMessage);
        QFETCH(QString, elementInMessage);
        const QString db = freshDatabase();
        QVERIFY(execute(db, {QStringLiteral("insert into profile_group (id, name) values (99, 'Old')"),
                             QStringLiteral("insert into profile_item (id, name) values (500, 'Old profile')")}));
        // Taken after the two old rows are in. Comparing all bytes of the file later also catches
        // changes that the two id queries would not show.
        const QByteArray before = readFile(db);
        // A directory for each data row, not m_dir: the names must be exactly groups.xml and
        // profiles.xml, and a profiles.xml left by an earlier row would spoil the case of the
        // missing file.
        QTemporaryDir dir;
        const QString g = dir.filePath(QStringLiteral("groups.xml"));
        const QString p = dir.filePath(QStringLiteral("profiles.xml"));
        QVERIFY(writeFile(g, groups));
        if (profilesFileExists)
            QVERIFY(writeFile(p, profiles));
        QString error;
        QVERIFY(!KvProfileDatabase::initDBByXML(db, g, p, &error));
        QVERIFY2(error.contains(fileInMessage), qPrintable(error));
        QVERIFY2(error.contains(elementInMessage), qPrintable(error));
        QCOMPARE(select(db, QStringLiteral("select id from profile_group order by id")), (QList<QVariantList>{{99}}));
        QCOMPARE(select(db, QStringLiteral("select id from profile_item order by id")), (QList<QVariantList>{{500}}));
        QCOMPARE(readFile(db), before);
        // The model's form reports the same.
        KvProfileModel model;
        // Called without an error pointer, so this also covers a failure that has nowhere to put
        // its message.
        QVERIFY(!model.initDBByXML(db, g, p));
    }

    void aSuccessfulImportSaysSo()
    {
        const QString db = freshDatabase();
        // Starts with a text so that the check below proves a successful import clears the message
        // and does not merely leave it alone.
        QString error = QStringLiteral("stale");
        KvProfileModel model;
        QVERIFY(model.initDBByXML(db, file(QStringLiteral("g6.xml"), Groups), file(QStringLiteral("p6.xml"), "<P>" + FullProfile + "</P>"),
                                  &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(), 1);
    }

    void aProfileInsideAProfileKeepsDocumentOrder()
    {
        const QString db = freshDatabase();
        // Outer's Width comes after Inner has closed, so the import must return to Outer's fields:
        // the 5 belongs to Outer, and Inner keeps 0. Ids follow the start tags, so Outer is 1
        // although Inner ends first.
        QVERIFY(KvProfileDatabase::initDBByXML(
            db, file(QStringLiteral("g7.xml"), Groups),
            file(QStringLiteral("p7.xml"), "<P><Profile><ProfileName value=\"Outer\"/><X><Profile><ProfileName value=\"Inner\"/>"
                                           "</Profile></X><Width value=\"5\"/></Profile><Profile><ProfileName value=\"Last\"/></Profile></P>")));
        QCOMPARE(select(db, QStringLiteral("select id, name, width from profile_item order by id")),
                 (QList<QVariantList>{{1, QStringLiteral("Outer"), 5}, {2, QStringLiteral("Inner"), 0}, {3, QStringLiteral("Last"), 0}}));
    }

    void valuesAreReadAsBefore_data()
    {
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QVariant>("extraParam");
        QTest::addColumn<int>("width");
        // QStringLiteral("") is empty but not null, while the QVariant() of the next row is null.
        // The two rows differ only in that.
        QTest::newRow("empty value is an empty text") << QByteArray("<ExtraParam value=\"\"/>") << QVariant(QStringLiteral("")) << 0;
        QTest::newRow("element without value is null") << QByteArray("<ExtraParam/>") << QVariant() << 0;
        // The first ExtraParam decides even though it has no value, so the result is null and not
        // "second". For Width, 7 wins over 8.
        QTest::newRow("first of two elements wins, even without value")
            << QByteArray("<ExtraParam/><ExtraParam value=\"second\"/><Width value=\"7\"/><Width value=\"8\"/>") << QVariant() << 7;
        // Inside Deeper neither element belongs to the profile, so the text is null and the width
        // 0.
        QTest::newRow("only direct children count")
            << QByteArray("<Deeper><ExtraParam value=\"deep\"/><Width value=\"9\"/></Deeper>") << QVariant() << 0;
        // The entities come out decoded, the element's own text is ignored, and the leading space
        // in " 12" does not keep it from being read as 12.
        QTest::newRow("entities and text around values")
            << QByteArray("text <ExtraParam value=\"a&amp;b &lt;c&gt;\">ignored</ExtraParam><!-- c --><Width value=\" 12\"/>")
            << QVariant(QStringLiteral("a&b <c>")) << 12;
    }
    void valuesAreReadAsBefore()
    {
        QFETCH(QByteArray, children);
        QFETCH(QVariant, extraParam);
        QFETCH(int, width);
        const QString db = freshDatabase();
        QVERIFY(KvProfileDatabase::initDBByXML(
            db, file(QStringLiteral("g8.xml"), Groups),
            file(QStringLiteral("p8.xml"), "<P><Profile><ProfileName value=\"V\"/>" + children + "</Profile></P>")));
        const auto rows = select(db, QStringLiteral("select extra_param, width from profile_item"));
        QCOMPARE(rows.size(), 1);
        // Needed besides the text comparison below, because a null and an empty QString compare
        // equal.
        QCOMPARE(rows.at(0).at(0).isNull(), extraParam.isNull());
        QCOMPARE(rows.at(0).at(0).toString(), extraParam.toString());
        QCOMPARE(rows.at(0).at(1).toInt(), width);
    }

    void nestingDeeperThanTheBoundIsRefused()
    {
        const QString db = freshDatabase();
        // Deeper than the bound, while the 200 levels used further down are within it. The exact
        // bound lies somewhere between and is not pinned by this test.
        const int depth = 300;
        const QByteArray deep = QByteArray("<a>").repeated(depth) + "<Profile><ProfileName value=\"Deep\"/></Profile>"
                                + QByteArray("</a>").repeated(depth);
        const QString p = file(QStringLiteral("deep.xml"), "<P>" + deep + "</P>");
        QString error;
        QVERIFY(!KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g9.xml"), Groups), p, &error));
        QVERIFY2(error.startsWith(p + QLatin1Char(':')) && error.contains(QLatin1String("nested deeper")), qPrintable(error));
        // The groups file was fine, yet no group may stay when the profiles file is refused.
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_group")).value(0).value(0).toInt(), 0);
        // Within the bound the same profile imports.
        const QByteArray shallow = QByteArray("<a>").repeated(200) + "<Profile><ProfileName value=\"Deep\"/></Profile>"
                                   + QByteArray("</a>").repeated(200);
        // Uses the same database again, which shows that a refused import does not stand in the
        // way of a later one.
        QVERIFY(KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g9.xml"), Groups), file(QStringLiteral("shallow.xml"), "<P>" + shallow + "</P>"),
                                               &error));
        QCOMPARE(select(db, QStringLiteral("select name from profile_item")), (QList<QVariantList>{{QStringLiteral("Deep")}}));
    }

    // Ids come from positions; one past the highest profile id could never be shown.
    void moreProfilesThanIdsAreRefused()
    {
        const QString db = freshDatabase();
        // One profile to a line, with the opening P on the first, so profile n stands on line n.
        // That is why the message for the first one too many has 65535 both as line and as
        // position.
        const QByteArray one = "<Profile><ProfileName value=\"n\"/></Profile>\n";
        const QString exact = file(QStringLiteral("exact.xml"), "<P>" + one.repeated(65534) + "</P>");
        const QString over = file(QStringLiteral("over.xml"), "<P>" + one.repeated(65535) + "</P>");
        QString error;
        // The oversized file has to go first. Ids start at 1 in each import, so after a successful
        // one the other would fail on ids already taken instead of on the limit.
        QVERIFY(!KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g10.xml"), Groups), over, &error));
        QVERIFY2(error.startsWith(over + QStringLiteral(":65535: \"Profile\" 65535: ")) && error.contains(QLatin1String("65534")), qPrintable(error));
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(), 0);
        QVERIFY2(KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g10.xml"), Groups), exact, &error), qPrintable(error));
        // Unique ids counted from 1 whose highest equals their count have no gaps, so this one
        // line checks the whole range.
        QCOMPARE(select(db, QStringLiteral("select count(*), max(id) from profile_item")), (QList<QVariantList>{{65534, 65534}}));
    }

    void aFailedImportLeavesNoNewDatabaseFile()
    {
        // Not from freshDatabase(): neither the file nor any table exists, so opening creates the
        // file and the first insert finds no profile_group.
        const QString db = m_dir.filePath(QStringLiteral("never-created.db"));
        QString error;
        QVERIFY(!KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g11.xml"), Groups), file(QStringLiteral("p11.xml"), "<P/>"), &error));
        // Without the schema the insert fails; the file the open created is gone again.
        QVERIFY2(error.startsWith(db + QStringLiteral(": the database does not take the import: ")) && error.contains(QLatin1String("profile_group")),
                 qPrintable(error));
        QVERIFY(!QFileInfo::exists(db));
    }

    void unopenableDatabaseIsLeftAlone()
    {
        // An ordinary file used as if it were a directory. A path below it cannot be opened,
        // whatever rights the user running the test has.
        const QString blocker = file(QStringLiteral("not-a-dir"), "x");
        QString error;
        QVERIFY(!KvProfileDatabase::initDBByXML(blocker + QStringLiteral("/db.sqlite"), file(QStringLiteral("g5.xml"), Groups),
                                                file(QStringLiteral("p5.xml"), "<P/>"), &error));
        QVERIFY2(error.startsWith(blocker + QStringLiteral("/db.sqlite: cannot open")), qPrintable(error));
        QCOMPARE(readFile(blocker), QByteArrayLiteral("x"));
    }

    // Given a catalogue imported from more than 10,000 profiles (ids by position reach
    // into the user block) and a user file whose profile has the id of a shipped one,
    // then the user profile gets an id no profile holds, and so does the next Save As.
    void aCatalogueReachingTheUserBlockKeepsUserIdsOffItsOwn()
    {
        const QString db = freshDatabase();
        QByteArray profiles = "<P>";
        // Positions become ids, so "Shipped n" gets id n and the highest id is 10002.
        for (int i = 1; i <= 10002; ++i)
            profiles += "<Profile><ProfileName value=\"Shipped " + QByteArray::number(i) + "\"/></Profile>\n";
        profiles += "</P>";
        const QByteArray groups = "<G><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"All Profiles\"/></ProfileGroup>"
                                  "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"User Defined\"/></ProfileGroup></G>";
        QString error;
        QVERIFY2(KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g12.xml"), groups), file(QStringLiteral("p12.xml"), profiles), &error),
                 qPrintable(error));
        // The import fills neither of these tables. Set 1 has to list both groups, and every
        // profile has to be put into group 1, before the model can load them.
        QVERIFY(execute(db, {QStringLiteral("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) values (1, 1, 1, 0), (1, 3, 1, 1)"),
                             QStringLiteral("insert into profile_group_item (group_id, item_id, sequence) select 1, id, id from profile_item")}));
        // Asks for id 10000, which "Shipped 10000" already holds.
        const QString user = file(QStringLiteral("user12.xml"),
                                  "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/></Profile></UserProfileSet>");
        KvProfileModel model;
        // none.xml is never written, and the load is expected to succeed without it.
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir.path(), user, m_dir.filePath(QStringLiteral("none.xml"))));
        // In the clash the shipped profile keeps its id, and the user's profile is the one that
        // moves.
        QCOMPARE(model.profileByID(10000)->nativeName(), QStringLiteral("Shipped 10000"));
        QCOMPARE(model.profileByID(10002)->nativeName(), QStringLiteral("Shipped 10002"));
        KvProfileUserGroup *userGroup = model.groupUserDefined();
        QVERIFY(userGroup);
        QCOMPARE(userGroup->directItemCount(), 1);
        QCOMPARE(userGroup->directItem(0)->nativeName(), QStringLiteral("Mine"));
        // One above the highest id in use, 10002, and not merely the next after the 10000 it asked
        // for, since 10001 is taken as well.
        QCOMPARE(userGroup->directItem(0)->profileID(), 10003);
        // Compares pointers: looking up the new id must give the very object held by the user
        // group.
        QCOMPARE(model.profileByID(10003), userGroup->directItem(0));
        // 10003 now belongs to "Mine", so the next free id is 10004.
        QCOMPARE(userGroup->newProfileID(), 10004);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file, and the
// generated code needs to see the whole class first.
QTEST_MAIN(TestProfileImport)
#include "tst_kvprofileimport.moc"
