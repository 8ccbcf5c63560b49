// Importing the description files into the database.
#include "storagefixture.h"

#include "kvprofiledatabase.h"
#include "kvprofilemodel.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

const QByteArray Groups = "<Groups>"
                          "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"Three\"/>"
                          "<GroupDescription value=\"Group three\"/><GroupIcon value=\"icons/three.png\"/></ProfileGroup>"
                          "<Nested><ProfileGroup><GroupId value=\"7\"/><GroupName value=\"Seven\"/></ProfileGroup></Nested>"
                          "</Groups>";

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

class TestProfileImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    QString freshDatabase()
    {
        const QString db = m_dir.filePath(QStringLiteral("import-%1.db").arg(++m_serial));
        if (!createCatalogue(db, {}))
            qWarning("cannot create %s", qPrintable(db));
        return db;
    }
    QString file(const QString &name, const QByteArray &content)
    {
        const QString p = m_dir.filePath(name);
        writeFile(p, content);
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void groupsLandInTheirColumns()
    {
        const QString db = freshDatabase();
        KvProfileModel model;
        model.initDBByXML(db, file(QStringLiteral("g.xml"), Groups), file(QStringLiteral("p.xml"), "<P/>"));
        const auto rows = select(db, QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group order by id"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), (QVariantList{3, QStringLiteral("Three"), QStringLiteral("Group three"), QStringLiteral("icons/three.png"), 0, 0}));
        QCOMPARE(rows.at(1).at(0).toInt(), 7);
        QVERIFY(rows.at(1).at(2).isNull());
        QVERIFY(rows.at(1).at(3).isNull());
        // The import never touches the catalogue.
        QCOMPARE(model.cachedGroupCount(), 0);
    }

    void profilesGetPositionalIdsAndEveryColumn()
    {
        const QString db = freshDatabase();
        const QByteArray profiles = "<Root><Profile><ProfileName value=\"First\"/></Profile>" + FullProfile
                                    + "<Deep><Profile><ProfileName value=\"Third\"/><Width value=\"wide\"/></Profile></Deep></Root>";
        KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g2.xml"), Groups), file(QStringLiteral("p2.xml"), profiles));
        const auto ids = select(db, QStringLiteral("select id, name from profile_item order by id"));
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids.at(0), (QVariantList{1, QStringLiteral("First")}));
        QCOMPARE(ids.at(1), (QVariantList{2, QStringLiteral("Full")}));
        QCOMPARE(ids.at(2), (QVariantList{3, QStringLiteral("Third")}));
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
        QCOMPARE(full.at(0).size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(full.at(0).at(i) == expected.at(i), qPrintable(QStringLiteral("column %1: %2").arg(i).arg(full.at(0).at(i).toString())));
        // "Groups" reaches no table.
        QVERIFY(select(db, QStringLiteral("select * from profile_group_item")).isEmpty());
        const auto third = select(db, QStringLiteral("select width, extra_param, format_ext from profile_item where id = 3"));
        QCOMPARE(third.at(0).at(0).toInt(), 0);
        QVERIFY(third.at(0).at(1).isNull());
        QVERIFY(third.at(0).at(2).isNull());
    }

    void aFailedRowDoesNotStopTheImport()
    {
        const QString db = freshDatabase();
        const QByteArray groups = "<G><ProfileGroup><GroupId value=\"3\"/><GroupName value=\"A\"/></ProfileGroup>"
                                  "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"Duplicate\"/></ProfileGroup>"
                                  "<ProfileGroup><GroupId value=\"4\"/></ProfileGroup>"
                                  "<ProfileGroup><GroupId value=\"5\"/><GroupName value=\"C\"/></ProfileGroup></G>";
        KvProfileDatabase::initDBByXML(db, file(QStringLiteral("g3.xml"), groups), file(QStringLiteral("p3.xml"), "<P><Profile/></P>"));
        // The duplicate id and the missing (NOT NULL) name fail alone.
        QCOMPARE(select(db, QStringLiteral("select id from profile_group order by id")), (QList<QVariantList>{{3}, {5}}));
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(), 0);
    }

    void unreadableFilesStopTheImport_data()
    {
        QTest::addColumn<bool>("groupsOk");
        QTest::addColumn<bool>("profilesOk");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("profiles");
        QTest::newRow("missing profiles file keeps the groups") << true << false << 2 << 0;
        QTest::newRow("bad groups file writes nothing") << false << true << 0 << 0;
    }
    void unreadableFilesStopTheImport()
    {
        QFETCH(bool, groupsOk);
        QFETCH(bool, profilesOk);
        QFETCH(int, groups);
        QFETCH(int, profiles);
        const QString db = freshDatabase();
        const QString g = groupsOk ? file(QStringLiteral("g4.xml"), Groups) : file(QStringLiteral("g4-bad.xml"), "<Groups><ProfileGroup>");
        const QString p = profilesOk ? file(QStringLiteral("p4.xml"), "<P>" + FullProfile + "</P>") : m_dir.filePath(QStringLiteral("absent.xml"));
        KvProfileDatabase::initDBByXML(db, g, p);
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_group")).value(0).value(0).toInt(), groups);
        QCOMPARE(select(db, QStringLiteral("select count(*) from profile_item")).value(0).value(0).toInt(), profiles);
    }

    void unopenableDatabaseIsLeftAlone()
    {
        const QString blocker = file(QStringLiteral("not-a-dir"), "x");
        KvProfileDatabase::initDBByXML(blocker + QStringLiteral("/db.sqlite"), file(QStringLiteral("g5.xml"), Groups),
                                       file(QStringLiteral("p5.xml"), "<P/>"));
        QCOMPARE(readFile(blocker), QByteArrayLiteral("x"));
    }
};

QTEST_MAIN(TestProfileImport)
#include "tst_kvprofileimport.moc"
