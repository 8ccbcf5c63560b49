// How the catalogue scales: loading a big profile set from SQLite, walking every
// row of "All Profiles" and looking profiles up by name and id.
#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one SQLite file with the given number of profiles and returns its path. Results of the
// statements go unchecked here; the item count compared in load() is what shows whether the rows
// arrived.
QString makeDatabase(const QString &dir, int profiles)
{
    const QString path = dir + QStringLiteral("/big-%1.db").arg(profiles);
    {
        // The inner scope ends the life of db and both queries before removeDatabase() is called.
        // Qt warns that the connection is still in use if a handle outlives that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        const char *schema[] = {
            "create table profile_set_group_inclusive (set_id int, group_id text, visible int, sequence int)",
            "create table profile_group (id int, name text, description text, icon text, os_restraint int, flags int)",
            "create table profile_group_group (parent_id int, child_id int, sequence int)",
            "create table profile_group_item (group_id int, item_id int, sequence int)",
            "create table profile_set_item_exclusive (set_id int, group_id int, item_id int)",
            "create table profile_item (id int primary key, name text, description text, icon text, icon_large text, format_ext text,"
            " format_name text, audio_format int, video_codec_name text, width int, height int, keep_ori_frame_rate int,"
            " frame_rate int, video_bitrate int, audio_codec_name text, sample_rate int, channel int, audio_bitrate int,"
            " extra_param text, video_codecs text, resolutions text, frame_rates text, video_bitrates text, audio_codecs text,"
            " sample_rates text, channels text, audio_bitrates text, os_restraint int, \"3d_output\" int, \"3d_depth\" int,"
            " \"3d_switch_LR\" int, flags int)",
        };
        for (const char *s : schema)
            q.exec(QString::fromLatin1(s));
        // One transaction spans the inserts. Without it SQLite would commit each row on its own,
        // and building the 65,000-profile file would take far longer.
        db.transaction();
        q.exec(QStringLiteral("insert into profile_group values (1, 'All Profiles', '', '', 0, 0)"));
        q.exec(QStringLiteral("insert into profile_set_group_inclusive values (1, '1', 1, 0)"));
        const int groups = 100;
        // Group ids start at 10, so they stay clear of id 1, "All Profiles". The profiles are made
        // members of these hundred groups and get no membership row for group 1.
        for (int g = 0; g < groups; ++g) {
            q.exec(QStringLiteral("insert into profile_group values (%1, 'Group %1', '', '', 0, 0)").arg(g + 10));
            q.exec(QStringLiteral("insert into profile_set_group_inclusive values (1, '%1', 1, %1)").arg(g + 10));
        }
        q.prepare(QStringLiteral("insert into profile_item (id, name, description, video_codec_name, width, height, os_restraint, flags)"
                                 " values (?, ?, ?, 'libx264', 1280, 720, 0, 0)"));
        QSqlQuery member(db);
        member.prepare(QStringLiteral("insert into profile_group_item values (?, ?, ?)"));
        for (int i = 0; i < profiles; ++i) {
            // Values are bound by position, so the order of these calls must follow the column
            // list in the prepared statement.
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Profile %1").arg(i));
            q.addBindValue(QStringLiteral("Description of profile %1").arg(i));
            q.exec();
            // Profiles are dealt round the groups in turn, and the quotient gives the place within
            // the group: profile 12345 goes to group 55 with sequence 123.
            member.addBindValue(10 + i % groups);
            member.addBindValue(i);
            member.addBindValue(i / groups);
            member.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return path;
}

} // namespace

// Times the model against databases made once in initTestCase(). Each benchmark has a _data() twin
// that calls sizes(), so it runs once per catalogue size and finds its file in m_databases under
// that size.
class BenchCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (int n : {10000, 65000})
            m_databases.insert(n, makeDatabase(m_dir.path(), n));
    }

    void load_data() { sizes(); }
    void load()
    {
        QFETCH(int, profiles);
        // The model is built inside the measured block, so each iteration loads from nothing, and
        // destroying the model is part of the time.
        QBENCHMARK {
            KvProfileModel model;
            QVERIFY(model.loadProfileFromDB(m_databases.value(profiles), 1, m_dir.path(), QString(), QString()));
            QCOMPARE(model.cachedItemCount(), profiles);
        }
    }

    void walkAllProfiles_data() { sizes(); }
    void walkAllProfiles()
    {
        QFETCH(int, profiles);
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(m_databases.value(profiles), 1, m_dir.path(), QString(), QString()));
        // The parent index is looked up once outside the measurement; the loop then pays for
        // rowCount(), index() and data() alone.
        const QModelIndex all = model.groupModelIndex(model.groupAll());
        QBENCHMARK {
            const int rows = model.rowCount(all);
            int named = 0;
            for (int r = 0; r < rows; ++r)
                named += !model.data(model.index(r, 0, all)).toString().isEmpty();
            QCOMPARE(named, profiles);
        }
    }

    void findByNameAndId_data() { sizes(); }
    void findByNameAndId()
    {
        QFETCH(int, profiles);
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(m_databases.value(profiles), 1, m_dir.path(), QString(), QString()));
        // Profile ids run from 0, so this is the name inserted last, the longest way for a search
        // that goes through the names in order.
        const QString last = QStringLiteral("Profile %1").arg(profiles - 1);
        QBENCHMARK {
            QVERIFY(model.groupAll()->findProfileByName(last));
            QVERIFY(model.profileByID(profiles - 1));
        }
    }

private:
    // The column name must match the QFETCH variable in the benchmarks, and the row values must be
    // keys that initTestCase() put into m_databases.
    void sizes()
    {
        QTest::addColumn<int>("profiles");
        QTest::newRow("10k") << 10000;
        QTest::newRow("65k") << 65000;
    }

    // Holds the database files and deletes them when the test object goes, so the paths in
    // m_databases are good for the object's lifetime.
    QTemporaryDir m_dir;
    QMap<int, QString> m_databases;
};

QTEST_MAIN(BenchCatalogue)
#include "bench_catalogue.moc"
