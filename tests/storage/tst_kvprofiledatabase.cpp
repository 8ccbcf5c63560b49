// The SQLite catalogue loader: sets, hierarchy, memberships, exclusions, files.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileallgroup.h"
#include "kvprofiledatabase.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvfileinputfilter.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace StorageFixture;

namespace {

QString group(int id, const QString &name, int osRestraint = 0, int flags = 0, const QString &icon = QStringLiteral("g.png"))
{
    return QStringLiteral("INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) "
                          "VALUES (%1, '%2', 'about %2', '%3', %4, %5)")
        .arg(id).arg(name, icon).arg(osRestraint).arg(flags);
}

QString profile(int id, const QString &name, int osRestraint = 0)
{
    return QStringLiteral("INSERT INTO profile_item (id, name, description, icon, icon_large, os_restraint) "
                          "VALUES (%1, '%2', 'about %2', 'p.png', 'pl.png', %3)")
        .arg(id).arg(name).arg(osRestraint);
}

QString include(int set, const QString &groupId, int visible, int sequence)
{
    return QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (%1, %2, %3, %4)")
        .arg(set).arg(groupId).arg(visible).arg(sequence);
}

QString child(int parent, int childId, int sequence)
{
    return QStringLiteral("INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (%1, %2, %3)")
        .arg(parent).arg(childId).arg(sequence);
}

QString member(int groupId, int item, int sequence)
{
    return QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (%1, %2, %3)")
        .arg(groupId).arg(item).arg(sequence);
}

QString exclude(int set, int groupId, int item)
{
    return QStringLiteral("INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES (%1, %2, %3)")
        .arg(set).arg(groupId).arg(item);
}

QList<int> topLevelIds(const KvProfileModel &model)
{
    QList<int> ids;
    for (int i = 0; i < model.rootGroup()->groupCount(); ++i)
        ids.append(model.rootGroup()->groupByIndex(i)->groupID());
    return ids;
}

QList<int> shownIds(const KvProfileGroup *group)
{
    QList<int> ids;
    for (int i = 0; group && i < group->itemCount(); ++i)
        ids.append(group->item(i) ? group->item(i)->profileID() : -1);
    return ids;
}

} // namespace

class TestProfileDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_icons;
    QString m_db;
    int m_serial = 0;

    // A fresh database path for each catalogue.
    QString build(const QStringList &statements)
    {
        m_db = m_dir.filePath(QStringLiteral("catalogue-%1.db").arg(++m_serial));
        QString error;
        if (!createCatalogue(m_db, statements, &error))
            qWarning("%s", qPrintable(error));
        return m_db;
    }
    bool load(KvProfileModel &model, int set, const QString &user = QString(), const QString &recent = QString())
    {
        return model.loadProfileFromDB(m_db, set, m_icons, user, recent);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_icons = m_dir.filePath(QStringLiteral("icons"));
        QVERIFY(QDir().mkpath(m_icons));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/g.png"), 24, 24));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/p.png"), 16, 16));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/pl.png"), 48, 48));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/group_more.png"), 16, 16));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/flag_cuda.png"), 12, 12));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/flag_ati.png"), 14, 14));
    }

    void topLevelGroupsFollowTheSetsInclusionOrder()
    {
        build({group(5, QStringLiteral("Five")), group(1, QStringLiteral("All Profiles")), group(8, QStringLiteral("Eight")),
               include(1, QStringLiteral("5"), 1, 2), include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("8"), 1, 1),
               include(2, QStringLiteral("8"), 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), (QList<int>{1, 8, 5}));
        QVERIFY(qobject_cast<KvProfileAllGroup *>(model.groupByID(1)));
        QCOMPARE(model.groupByID(5)->nativeDescription(), QStringLiteral("about Five"));
        QCOMPARE(model.groupByID(5)->model(), &model);
        QCOMPARE(model.groupByID(5)->parent(), &model);
        QCOMPARE(model.groupByID(5)->icon().size(), QSize(24, 24));
        QVERIFY(model.groupByID(5)->iconLarge().isNull());
    }

    void osRestraintAdmitsZeroOrBitZero_data()
    {
        QTest::addColumn<int>("restraint");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("0 loads") << 0 << true;
        QTest::newRow("1 loads") << 1 << true;
        QTest::newRow("2 is skipped") << 2 << false;
        QTest::newRow("3 loads") << 3 << true;
        QTest::newRow("4 is skipped") << 4 << false;
    }
    void osRestraintAdmitsZeroOrBitZero()
    {
        QFETCH(int, restraint);
        QFETCH(bool, loaded);
        build({group(5, QStringLiteral("Five"), restraint), profile(9, QStringLiteral("Nine"), restraint),
               group(6, QStringLiteral("Six")), include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 1, 1),
               member(6, 9, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.groupByID(5) != nullptr, loaded);
        QCOMPARE(model.profileByID(9) != nullptr, loaded);
    }

    void profilesOfSkippedGroupsAreStillCreated()
    {
        build({group(1, QStringLiteral("All Profiles")), group(5, QStringLiteral("Other Platform"), 2), profile(9, QStringLiteral("Nine")),
               include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("5"), 1, 1), member(5, 9, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QVERIFY(!model.groupByID(5));
        QVERIFY(model.profileByID(9));
        QCOMPARE(shownIds(model.groupAll()), QList<int>{9});
    }

    void invisibleGroupsAreCachedAndServeAsChildren()
    {
        build({group(5, QStringLiteral("Parent")), group(6, QStringLiteral("Hidden Child")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 0, 1), child(5, 6, 0), member(6, 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), QList<int>{5});
        QVERIFY(model.groupByID(6));
        QCOMPARE(model.cachedGroupCount(), 2);
        QCOMPARE(shownIds(model.groupByID(5)), QList<int>{1});
    }

    void builtInKindsAreChosenByExactName()
    {
        build({group(1, QStringLiteral("All Profiles")), group(2, QStringLiteral("Recent Used")), group(3, QStringLiteral("User Defined")),
               group(4, QStringLiteral("all profiles")), group(5, QStringLiteral(" User Defined")),
               include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("2"), 1, 1), include(1, QStringLiteral("3"), 1, 2),
               include(1, QStringLiteral("4"), 1, 3), include(1, QStringLiteral("5"), 1, 4)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QVERIFY(qobject_cast<KvProfileAllGroup *>(model.groupByID(1)));
        QVERIFY(qobject_cast<KvProfileRecentGroup *>(model.groupByID(2)));
        QVERIFY(qobject_cast<KvProfileUserGroup *>(model.groupByID(3)));
        QVERIFY(!qobject_cast<KvProfileAllGroup *>(model.groupByID(4)));
        QVERIFY(!qobject_cast<KvProfileUserGroup *>(model.groupByID(5)));
        // Group names are taken as stored.
        QCOMPARE(model.groupByID(5)->nativeName(), QStringLiteral(" User Defined"));
    }

    void hierarchyAndMembershipsMergeBySequence()
    {
        // Group 5: child 6 at 0, profile 1 at 1, child 7 at 2, profile 2 at 3.
        build({group(5, QStringLiteral("Top")), group(6, QStringLiteral("A")), group(7, QStringLiteral("B")),
               profile(1, QStringLiteral("P")), profile(2, QStringLiteral("Q")), profile(3, QStringLiteral("A1")),
               profile(4, QStringLiteral("B1")), profile(5, QStringLiteral("B2")),
               include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 0, 1), include(1, QStringLiteral("7"), 0, 2),
               child(5, 7, 2), child(5, 6, 0), member(5, 2, 3), member(5, 1, 1), member(6, 3, 0), member(7, 5, 1),
               member(7, 4, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        KvProfileGroup *top = model.groupByID(5);
        QCOMPARE(top->groupCount(), 2);
        QCOMPARE(top->groupSequence(0), 0);
        QCOMPARE(top->groupSequence(1), 2);
        QCOMPARE(top->directItemSequence(0), 1);
        QCOMPARE(top->directItemSequence(1), 3);
        QCOMPARE(shownIds(top), (QList<int>{3, 1, 4, 5, 2}));
    }

    void hierarchyIsLimitedToIncludedGroups()
    {
        build({group(5, QStringLiteral("Top")), group(6, QStringLiteral("Not Included")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("5"), 1, 0), child(5, 6, 0), member(6, 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.groupByID(5)->groupCount(), 0);
        // The membership of a group outside the set does not create the profile.
        QVERIFY(!model.profileByID(1));
    }

    void aProfileInSeveralGroupsIsCreatedOnce()
    {
        build({group(5, QStringLiteral("A")), group(6, QStringLiteral("B")), profile(1, QStringLiteral("Shared")),
               include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 1, 1), member(5, 1, 0), member(6, 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.cachedItemCount(), 1);
        QCOMPARE(model.groupByID(5)->item(0), model.groupByID(6)->item(0));
    }

    void exclusionDropsDirectMembershipOnly()
    {
        build({group(5, QStringLiteral("A")), group(6, QStringLiteral("B")), profile(9, QStringLiteral("Nine")),
               profile(1, QStringLiteral("One")), include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 1, 1),
               member(5, 9, 0), member(5, 1, 1), member(6, 9, 0), exclude(1, 5, 9), exclude(2, 6, 9)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(shownIds(model.groupByID(5)), QList<int>{1});
        QCOMPARE(model.groupByID(5)->directItemCount(), 1);
        // Still created, since group 6 lists it; the exclusion of set 2 does not apply.
        QCOMPARE(shownIds(model.groupByID(6)), QList<int>{9});
    }

    void exclusionOfOnlyMembershipLeavesProfileUncreated()
    {
        build({group(5, QStringLiteral("A")), profile(9, QStringLiteral("Nine")), include(1, QStringLiteral("5"), 1, 0),
               member(5, 9, 0), exclude(1, 5, 9)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QVERIFY(!model.profileByID(9));
    }

    void topLevelExclusionReachesProfilesThroughChildren()
    {
        build({group(5, QStringLiteral("Top")), group(6, QStringLiteral("Child")), profile(9, QStringLiteral("Nine")),
               profile(1, QStringLiteral("One")), include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 1, 1),
               child(5, 6, 0), member(6, 1, 0), member(6, 9, 1), exclude(1, 5, 9)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(shownIds(model.groupByID(5)), QList<int>{1});
        QCOMPARE(shownIds(model.groupByID(6)), (QList<int>{1, 9}));
        QCOMPARE(KvProfileDatabase::excludedItems(m_db, 1, 5), QList<int>{9});
        QVERIFY(KvProfileDatabase::excludedItems(m_db, 2, 5).isEmpty());
    }

    void profileColumnsFillTheirMembers()
    {
        build({group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0), member(5, 12, 0),
               QStringLiteral(
                   "INSERT INTO profile_item VALUES (12, '  Spaced Name  ', '  Spaced description ', 'p.png', 'pl.png', 'mp4', "
                   "'mp4 format', 0, 'libx264', 1280, 720, 1, 25, 2000000, 'libfaac', 44100, 2, 128000, '-preset fast', "
                   "'libx264$H.264', '1280*720,640*480', '25$25', '2000000$2000 kbps', 'libfaac$AAC', '44100$44100 Hz', "
                   "'2$Stereo', '128000$128 kbps', 0, 12, 30, 1, 5)")});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        KvProfileItem *p = model.profileByID(12);
        QVERIFY(p);
        QCOMPARE(p->nativeName(), QStringLiteral("Spaced Name"));
        QCOMPARE(p->nativeDescription(), QStringLiteral("Spaced description"));
        QCOMPARE(p->icon, QStringLiteral("p.png"));
        QCOMPARE(p->icon_large, QStringLiteral("pl.png"));
        QCOMPARE(p->KvProfileModelItem::icon().size(), QSize(16, 16));
        QCOMPARE(p->iconLarge().size(), QSize(48, 48));
        QCOMPARE(p->format_ext, QStringLiteral("mp4"));
        QCOMPARE(p->format_name, QStringLiteral("mp4 format"));
        QCOMPARE(p->video_codec_name, QStringLiteral("libx264"));
        QCOMPARE(p->width, 1280);
        QCOMPARE(p->height, 720);
        QCOMPARE(p->keep_ori_frame_rate, 1);
        QCOMPARE(p->frame_rate, 25);
        QCOMPARE(p->video_bitrate, 2000000);
        QCOMPARE(p->audio_codec_name, QStringLiteral("libfaac"));
        QCOMPARE(p->sample_rate, 44100);
        QCOMPARE(p->channel, 2);
        QCOMPARE(p->audio_bitrate, 128000);
        QCOMPARE(p->extra_param, QStringLiteral("-preset fast"));
        QCOMPARE(p->video_codecs, QStringLiteral("libx264$H.264"));
        QCOMPARE(p->resolutions, QStringLiteral("1280*720,640*480"));
        QCOMPARE(p->frame_rates, QStringLiteral("25$25"));
        QCOMPARE(p->video_bitrates, QStringLiteral("2000000$2000 kbps"));
        QCOMPARE(p->audio_codecs, QStringLiteral("libfaac$AAC"));
        QCOMPARE(p->sample_rates, QStringLiteral("44100$44100 Hz"));
        QCOMPARE(p->channels, QStringLiteral("2$Stereo"));
        QCOMPARE(p->audio_bitrates, QStringLiteral("128000$128 kbps"));
        QCOMPARE(p->a3d_output, 12);
        QCOMPARE(p->a3d_depth, 30);
        QVERIFY(p->a3d_switch_LR);
        QCOMPARE(p->getFlags(), 5);
        QVERIFY(p->is3DProfile());
        QCOMPARE(p->model(), &model);
        QCOMPARE(p->parent(), &model);
    }

    void switchLRIsTrueOnlyForOne_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void switchLRIsTrueOnlyForOne()
    {
        QFETCH(int, stored);
        QFETCH(bool, expected);
        build({group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0), profile(1, QStringLiteral("One")),
               member(5, 1, 0), QStringLiteral("UPDATE profile_item SET \"3d_switch_LR\" = %1").arg(stored)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.profileByID(1)->a3d_switch_LR, expected);
    }

    // Sets exist only through their inclusion rows: a set without any is one the database does not hold.
    void unknownSetFailsAndAddsNothing()
    {
        build({group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")), include(1, QStringLiteral("5"), 1, 0), member(5, 1, 0)});
        KvProfileModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QString error;
        QVERIFY(!model.loadProfileFromDB(m_db, 7, m_icons, QString(), QString(), &error));
        QCOMPARE(error, m_db + QStringLiteral(": has no profile set 7"));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedGroupCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        // The badge pictures are set whatever the set holds.
        QVERIFY(!model.moreIcon().isNull());
        QCOMPARE(model.cudaIcon().size(), QSize(12, 12));
        QCOMPARE(model.atiIcon().size(), QSize(14, 14));
        // A set whose rows name nothing loadable still exists.
        build({include(3, QStringLiteral("'x'"), 1, 0)});
        QVERIFY(model.loadProfileFromDB(m_db, 3, m_icons, QString(), QString(), &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(model.rowCount(), 0);
    }

    // The database and its journal as a writer that crashed in the middle of a transaction left them.
    static bool copyInTheMiddleOfAWrite(const QString &from, const QString &to)
    {
        bool copied = false;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crashing-writer"));
            database.setDatabaseName(from);
            QSqlQuery query(database);
            copied = database.open() && query.exec(QStringLiteral("PRAGMA cache_size = 1")) && query.exec(QStringLiteral("BEGIN"))
                     && query.exec(QStringLiteral("CREATE TABLE pad AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                  "WHERE i < 200) SELECT randomblob(500) AS x FROM n"))
                     && QFileInfo(from + QStringLiteral("-journal")).size() > 0 && QFile::copy(from, to)
                     && QFile::copy(from + QStringLiteral("-journal"), to + QStringLiteral("-journal"));
            query.exec(QStringLiteral("ROLLBACK"));
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("crashing-writer"));
        return copied;
    }

    void loadFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("missing") << QStringLiteral("no such file");
        QTest::newRow("text file") << QStringLiteral("text") << QStringLiteral("not an SQLite database");
        QTest::newRow("directory") << QStringLiteral("directory") << QStringLiteral("a directory, not an SQLite database");
        QTest::newRow("locked by a second connection") << QStringLiteral("locked") << QStringLiteral("locked by another process");
        QTest::newRow("locked by a second process") << QStringLiteral("process") << QStringLiteral("locked by another process");
        QTest::newRow("no catalogue tables") << QStringLiteral("tables") << QStringLiteral("holds no profile catalogue tables");
        QTest::newRow("no such set") << QStringLiteral("set") << QStringLiteral("has no profile set 1");
        QTest::newRow("a table without its columns") << QStringLiteral("columns") << QStringLiteral("a query failed: ");
        QTest::newRow("hot rollback journal") << QStringLiteral("journal") << QStringLiteral("has a hot rollback journal (hot.db-journal)");
    }
    void loadFailureSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString catalogue = build({group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")),
                                         include(1, QStringLiteral("5"), 1, 0), member(5, 1, 0)});
        QString path = catalogue;
        std::unique_ptr<ExclusiveLock> lock;
        if (kind == QLatin1String("missing")) {
            path = m_dir.filePath(QStringLiteral("absent.db"));
        } else if (kind == QLatin1String("text")) {
            path = m_dir.filePath(QStringLiteral("words.db"));
            QVERIFY(writeFile(path, QByteArrayLiteral("this is not a database, just some words in a file\n")));
        } else if (kind == QLatin1String("directory")) {
            path = m_dir.filePath(QStringLiteral("folder.db"));
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("locked") || kind == QLatin1String("process")) {
            lock.reset(new ExclusiveLock(path, kind == QLatin1String("process") ? QStringLiteral(KVPROFILE_LOCK_HOLDER) : QString()));
            QVERIFY(lock->isHeld());
        } else if (kind == QLatin1String("tables")) {
            path = m_dir.filePath(QStringLiteral("notes.db"));
            QVERIFY(execute(path, {QStringLiteral("CREATE TABLE notes (id INTEGER, text TEXT)")}));
        } else if (kind == QLatin1String("set")) {
            QVERIFY(execute(path, {QStringLiteral("DELETE FROM profile_set_group_inclusive")}));
        } else if (kind == QLatin1String("columns")) {
            QVERIFY(execute(path, {QStringLiteral("DROP TABLE profile_group"), QStringLiteral("CREATE TABLE profile_group (id INTEGER)")}));
        } else if (kind == QLatin1String("journal")) {
            path = m_dir.filePath(QStringLiteral("hot.db"));
            QVERIFY(copyInTheMiddleOfAWrite(catalogue, path));
        }
        KvProfileModel model;
        QString error = QStringLiteral("left from before");
        QVERIFY(!model.loadProfileFromDB(path, 1, m_icons, QString(), QString(), &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ") + reason), qPrintable(error));
        QCOMPARE(model.cachedGroupCount(), 0);
        QCOMPARE(model.rowCount(), 0);
        // Without a place for the reason the load fails just the same.
        QVERIFY(!model.loadProfileFromDB(path, 1, m_icons, QString(), QString()));
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(path)); // reading never creates the file
        lock.reset();
        if (kind == QLatin1String("locked") || kind == QLatin1String("process")) {
            // Once the other side lets go, the same load succeeds and clears the reason.
            QVERIFY(model.loadProfileFromDB(path, 1, m_icons, QString(), QString(), &error));
            QVERIFY(error.isEmpty());
            QCOMPARE(model.rowCount(), 1);
        }
    }

    // Qt's default busy timeout is 5 s, a frozen window for as long; the wait must stay short.
    void aLockedDatabaseIsWaitedForBriefly()
    {
        const QString path = build({group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0)});
        KvProfileDatabase database;
        QVERIFY(database.openDatabase(path));
        const QStringList options = database.database().connectOptions().split(QLatin1Char(';'));
        QVERIFY2(options.contains(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(KvProfileDatabase::BusyTimeoutMs)),
                 qPrintable(options.join(QLatin1Char(';'))));
        QVERIFY(options.contains(QStringLiteral("QSQLITE_OPEN_READONLY")));
        QVERIFY(KvProfileDatabase::BusyTimeoutMs > 0 && KvProfileDatabase::BusyTimeoutMs <= 500);
        database.closeDatabase();
        QVERIFY(database.openDatabaseForWriting(path));
        QVERIFY(database.database().connectOptions().split(QLatin1Char(';'))
                    .contains(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(KvProfileDatabase::BusyTimeoutMs)));
    }

    void unusableDatabaseFailsAndAddsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << QStringLiteral("missing");
        QTest::newRow("text file") << QStringLiteral("text");
        QTest::newRow("directory") << QStringLiteral("directory");
    }
    void unusableDatabaseFailsAndAddsNothing()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(QStringLiteral("unusable-") + kind);
        if (kind == QLatin1String("text"))
            QVERIFY(writeFile(path, QByteArrayLiteral("this is not a database, just some words in a file\n")));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(path));
        KvProfileModel model;
        QVERIFY(!model.loadProfileFromDB(path, 1, m_icons, QString(), QString()));
        QCOMPARE(model.cachedGroupCount(), 0);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.moreIcon().isNull());
        KvProfileDatabase database;
        QVERIFY(!database.openDatabase(path));
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(path)); // reading never creates the file
    }

    void failingCatalogueQueryIsAFailedLoadThatChangesNothing_data()
    {
        QTest::addColumn<QStringList>("statements");
        const QStringList catalogue{group(1, QStringLiteral("All Profiles")), group(5, QStringLiteral("A")),
                                    group(6, QStringLiteral("B")), profile(1, QStringLiteral("One")),
                                    include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("5"), 1, 1),
                                    include(1, QStringLiteral("6"), 0, 2), child(5, 6, 0), member(6, 1, 0)};
        QTest::newRow("no catalogue tables") << QStringList{QStringLiteral("DROP TABLE profile_set_group_inclusive"),
                                                            QStringLiteral("DROP TABLE profile_group"),
                                                            QStringLiteral("DROP TABLE profile_group_group"),
                                                            QStringLiteral("DROP TABLE profile_group_item"),
                                                            QStringLiteral("DROP TABLE profile_set_item_exclusive"),
                                                            QStringLiteral("DROP TABLE profile_item")};
        QTest::newRow("group table without flags")
            << catalogue + QStringList{QStringLiteral("ALTER TABLE profile_group RENAME TO old_group"),
                                       QStringLiteral("CREATE TABLE profile_group AS SELECT id, name, description, icon, os_restraint FROM old_group")};
        QTest::newRow("no hierarchy table") << catalogue + QStringList{QStringLiteral("DROP TABLE profile_group_group")};
        QTest::newRow("no exclusion table") << catalogue + QStringList{QStringLiteral("DROP TABLE profile_set_item_exclusive")};
        QTest::newRow("profile table without video_codecs")
            << catalogue + QStringList{QStringLiteral("ALTER TABLE profile_item RENAME TO old_item"),
                                       QStringLiteral("CREATE TABLE profile_item AS SELECT id, name, description, icon, icon_large, format_ext, "
                                                      "format_name, audio_format, video_codec_name, width, height, keep_ori_frame_rate, "
                                                      "frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
                                                      "extra_param, resolutions, frame_rates, video_bitrates, audio_codecs, "
                                                      "sample_rates, channels, audio_bitrates, os_restraint, \"3d_output\", "
                                                      "\"3d_depth\", \"3d_switch_LR\", flags FROM old_item")};
    }
    void failingCatalogueQueryIsAFailedLoadThatChangesNothing()
    {
        QFETCH(QStringList, statements);
        build(statements);
        KvProfileModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(reset.isValid());
        QVERIFY(!load(model, 1));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedGroupCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        QCOMPARE(reset.count(), 0);
        // No node was left behind as a child of the model either.
        QCOMPARE(model.findChildren<KvProfileModelItem *>(QString(), Qt::FindDirectChildrenOnly).size(), 1); // the root
    }

    void viewAttachedBeforeTheLoadSeesTheCatalogue()
    {
        build({group(1, QStringLiteral("All Profiles")), group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("5"), 1, 1), member(5, 1, 0)});
        KvProfileModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(reset.isValid() && inserted.isValid());
        QVERIFY(load(model, 1));
        QCOMPARE(reset.count() + inserted.count() > 0, true);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);

        // The catalogue step on its own announces its nodes the same way.
        KvProfileModel direct;
        QAbstractItemModelTester directTester(&direct, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy directReset(&direct, &QAbstractItemModel::modelReset);
        KvProfileDatabase database;
        QVERIFY(database.loadCatalogue(m_db, 1, m_icons, &direct));
        QCOMPARE(directReset.count(), 1);
        QCOMPARE(direct.rowCount(), 2);
        QVERIFY(!QTest::currentTestFailed());
    }

    void viewAttachedBeforeADescriptionLoadSeesTheCatalogue()
    {
        KvProfileModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(reset.isValid());
        QVERIFY(model.loadProfile(sourceDir() + QStringLiteral("/data/groups.xml"), sourceDir() + QStringLiteral("/data/profiles.xml"),
                                  m_icons));
        QCOMPARE(reset.count(), 1);
        QVERIFY(model.rowCount() > 0);
        QVERIFY(!QTest::currentTestFailed());
    }

    void groupIncludedTwiceIsBuiltOnceFromItsFirstRow()
    {
        // '1' and '1' followed by a no-break space are two rows for the schema, one group for the loader.
        build({group(1, QStringLiteral("Devices")), group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("'1'"), 1, 0), include(1, QStringLiteral("5"), 1, 1),
               include(1, QStringLiteral("'1' || char(160)"), 0, 2), member(1, 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), (QList<int>{1, 5}));
        QCOMPARE(model.cachedGroupCount(), 2);
        QCOMPARE(model.findChildren<KvProfileGroup *>().size(), 3); // with the root
        const QModelIndex devices = model.index(0, 0);
        const QModelIndex one = model.index(0, 0, devices);
        QCOMPARE(model.profileByModelIndex(one), model.profileByID(1));
        QCOMPARE(model.parent(one), devices);
    }

    void deepGroupChainLoadsWithoutRecursion()
    {
        // Groups 1..65535, each the only child of the one before; the profile hangs at the bottom.
        const QString chain = QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 65535) ");
        build({chain + QStringLiteral("INSERT INTO profile_group (id, name) SELECT n, 'G' || n FROM c"),
               chain + QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                                      "SELECT 1, n, n = 1, n FROM c"),
               chain + QStringLiteral("INSERT INTO profile_group_group (parent_id, child_id, sequence) SELECT n, n + 1, 0 FROM c WHERE n < 65535"),
               profile(7, QStringLiteral("Bottom")), member(65535, 7, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.cachedGroupCount(), 65535);
        QCOMPARE(topLevelIds(model), QList<int>{1});
        QCOMPARE(shownIds(model.groupByID(1)), QList<int>{7});
    }

    void cyclicHierarchyStillLoads()
    {
        build({group(5, QStringLiteral("A")), group(6, QStringLiteral("B")), profile(1, QStringLiteral("One")),
               profile(2, QStringLiteral("Two")), include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("6"), 1, 1),
               child(5, 6, 0), child(6, 5, 0), child(5, 5, 2), member(5, 1, 1), member(6, 2, 1)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(shownIds(model.groupByID(5)), (QList<int>{2, 1}));
        QCOMPARE(shownIds(model.groupByID(6)), (QList<int>{1, 2}));
    }

    void endlessQueryFailsTheLoad_data()
    {
        QTest::addColumn<QStringList>("statements");
        // Sorted, so SQLite computes every row before handing out the first: only a work limit ends it.
        QTest::newRow("recursive set view")
            << QStringList{QStringLiteral("DROP TABLE profile_set_group_inclusive"),
                           QStringLiteral("CREATE VIEW profile_set_group_inclusive AS WITH RECURSIVE r(n) AS "
                                          "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT 1 AS set_id, n AS group_id, "
                                          "1 AS visible, n AS sequence FROM r")};
        // Recursion that never yields a row.
        QTest::newRow("recursive view without rows")
            << QStringList{group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0),
                           QStringLiteral("DROP TABLE profile_group_item"),
                           QStringLiteral("CREATE VIEW profile_group_item AS WITH RECURSIVE r(n) AS "
                                          "(SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT 5 AS group_id, n AS item_id, "
                                          "n AS sequence FROM r WHERE n < 0")};
        // Unsorted rows without end: the catalogue's bounds stop it.
        QTest::newRow("endless profile rows")
            << QStringList{group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0), member(5, 1, 0),
                           QStringLiteral("DROP TABLE profile_item"),
                           QStringLiteral("CREATE VIEW profile_item AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                          "SELECT 1 AS id, 'P' || n AS name, '' AS description, '' AS icon, '' AS icon_large, "
                                          "'' AS format_ext, '' AS format_name, 0 AS audio_format, '' AS video_codec_name, "
                                          "0 AS width, 0 AS height, 0 AS keep_ori_frame_rate, 0 AS frame_rate, 0 AS video_bitrate, "
                                          "'' AS audio_codec_name, 0 AS sample_rate, 0 AS channel, 0 AS audio_bitrate, "
                                          "'' AS extra_param, '' AS video_codecs, '' AS resolutions, '' AS frame_rates, "
                                          "'' AS video_bitrates, '' AS audio_codecs, '' AS sample_rates, '' AS channels, "
                                          "'' AS audio_bitrates, 0 AS os_restraint, 0 AS \"3d_output\", 0 AS \"3d_depth\", "
                                          "0 AS \"3d_switch_LR\", 0 AS flags FROM r")};
    }
    void endlessQueryFailsTheLoad()
    {
        QFETCH(QStringList, statements);
        if (!KvProfileDatabase::queryWorkIsCapped() && QByteArray(QTest::currentDataTag()).startsWith("recursive"))
            QSKIP("built without SQLite's progress handler: only row bounds stop a query");
        build(statements);
        KvProfileModel model;
        QVERIFY(!load(model, 1));
        QCOMPARE(model.cachedGroupCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        QCOMPARE(model.rowCount(), 0);
    }

    void iconNamesStayInsideTheIconDirectory_data()
    {
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("plain name") << QStringLiteral("p.png") << true;
        QTest::newRow("sub-directory") << QStringLiteral("sub/inside.png") << true;
        QTest::newRow("parent step") << QStringLiteral("../outside.png") << false;
        QTest::newRow("parent step inside") << QStringLiteral("sub/../../outside.png") << false;
        QTest::newRow("absolute path") << m_dir.filePath(QStringLiteral("outside.png")) << false;
        QTest::newRow("directory") << QStringLiteral("sub") << false;
#ifdef Q_OS_UNIX
        QTest::newRow("fifo") << QStringLiteral("fifo.png") << false;
#endif
    }
    void iconNamesStayInsideTheIconDirectory()
    {
        QFETCH(QString, iconName);
        QFETCH(bool, loaded);
        QVERIFY(QDir().mkpath(m_icons + QStringLiteral("/sub")));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/sub/inside.png"), 20, 20));
        QVERIFY(writeIcon(m_dir.filePath(QStringLiteral("outside.png")), 22, 22));
#ifdef Q_OS_UNIX
        const QByteArray fifo = QFile::encodeName(m_icons + QStringLiteral("/fifo.png"));
        if (!QFileInfo::exists(QString::fromLocal8Bit(fifo)))
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
#endif
        QString quoted = iconName;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        build({group(5, QStringLiteral("A"), 0, 0, quoted), include(1, QStringLiteral("5"), 1, 0), profile(1, QStringLiteral("One")),
               member(5, 1, 0),
               QStringLiteral("UPDATE profile_item SET icon = '%1', icon_large = '%1'").arg(quoted)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(!model.groupByID(5)->icon().isNull(), loaded);
        KvProfileItem *one = model.profileByID(1);
        QCOMPARE(!one->KvProfileModelItem::icon().isNull(), loaded);
        QCOMPARE(!one->iconLarge().isNull(), loaded);
        // The stored name is kept as it is.
        QCOMPARE(one->icon, iconName);
    }

    void profilesSharingIconsShareTheirPictures()
    {
        build({group(5, QStringLiteral("A")), include(1, QStringLiteral("5"), 1, 0), profile(1, QStringLiteral("One")),
               profile(2, QStringLiteral("Two")), member(5, 1, 0), member(5, 2, 1)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(model.profileByID(1)->iconLarge().cacheKey(), model.profileByID(2)->iconLarge().cacheKey());
        QCOMPARE(model.profileByID(1)->iconLarge().size(), QSize(48, 48));
    }

    void injectedGroupIdTextIsNeverSpliced()
    {
        // group_id texts that would widen the later queries if they were pasted in.
        build({group(5, QStringLiteral("Five")), group(6, QStringLiteral("Six")), group(7, QStringLiteral("Seven")),
               profile(1, QStringLiteral("One")), profile(2, QStringLiteral("Two")),
               include(1, QStringLiteral("5"), 1, 0), include(1, QStringLiteral("'5) or (1=1'"), 1, 1),
               include(1, QStringLiteral("'0) union select 6, name, description, icon, 0, 0 from profile_group where (1=1'"), 1, 2),
               member(5, 1, 0), member(6, 2, 0), child(5, 7, 1)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), QList<int>{5});
        QCOMPARE(model.cachedGroupCount(), 1);
        QVERIFY(!model.profileByID(2));
        QCOMPARE(model.groupByID(5)->groupCount(), 0);
        QCOMPARE(shownIds(model.groupByID(5)), QList<int>{1});
    }

    void groupIdStoredAsTextNumberStillLoads()
    {
        build({group(5, QStringLiteral("Five")), include(1, QStringLiteral("' 5 '"), 1, 0)});
        KvProfileModel model;
        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), QList<int>{5});
    }

    void invisibleUserGroupStillReceivesUserProfiles()
    {
        build({group(3, QStringLiteral("User Defined")), group(5, QStringLiteral("A")), include(1, QStringLiteral("3"), 0, 0),
               include(1, QStringLiteral("5"), 1, 1)});
        const QString user = m_dir.filePath(QStringLiteral("invisible-user.xml"));
        QVERIFY(writeFile(user, QByteArrayLiteral("<UserProfileSet><Profile><Id value=\"10003\"/>"
                                                  "<ProfileName value=\"Mine\"/></Profile></UserProfileSet>")));
        KvProfileModel model;
        QVERIFY(load(model, 1, user));
        KvProfileUserGroup *userGroup = model.groupUserDefined();
        QVERIFY(userGroup);
        QCOMPARE(userGroup->itemCount(), 1);
        QCOMPARE(topLevelIds(model), QList<int>{5});
        auto *extra = new KvProfileItem(&model);
        extra->setProfileID(userGroup->newProfileID());
        extra->setModel(&model);
        QCOMPARE(extra->profileID(), 10004);
        QVERIFY(!model.addUserProfile(extra).isValid());
    }

    void userAndRecentFilesJoinTheCatalogue()
    {
        build({group(1, QStringLiteral("All Profiles")), group(2, QStringLiteral("Recent Used")), group(3, QStringLiteral("User Defined")),
               group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")), include(1, QStringLiteral("1"), 1, 0),
               include(1, QStringLiteral("2"), 1, 1), include(1, QStringLiteral("3"), 1, 2), include(1, QStringLiteral("5"), 1, 3),
               member(5, 1, 0)});
        const QString user = m_dir.filePath(QStringLiteral("join-user.xml"));
        const QString recent = m_dir.filePath(QStringLiteral("join-recent.xml"));
        QVERIFY(writeFile(user, QByteArrayLiteral("<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/>"
                                                  "<ProfileIcon value=\"p.png\"/></Profile></UserProfileSet>")));
        QVERIFY(writeFile(recent, QByteArrayLiteral("<RecentUsedProfileSet><Profile><GroupID value=\"3\"/><ProfileID value=\"10000\"/></Profile>"
                                                    "<Profile><GroupID value=\"5\"/><ProfileID value=\"1\"/></Profile></RecentUsedProfileSet>")));
        KvProfileModel model;
        QVERIFY(load(model, 1, user, recent));
        QCOMPARE(shownIds(model.groupAll()), (QList<int>{1, 10000}));
        QCOMPARE(shownIds(model.groupUserDefined()), QList<int>{10000});
        QCOMPARE(shownIds(model.groupRecentUsed()), (QList<int>{10000, 1}));
        QCOMPARE(model.profileByID(10000)->KvProfileModelItem::icon().size(), QSize(16, 16));
    }

    void connectionsAreRemovedWithoutWarnings()
    {
        build({group(1, QStringLiteral("All Profiles")), group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("5"), 1, 1), member(5, 1, 0), exclude(1, 5, 7),
               QStringLiteral("INSERT INTO input_set VALUES (1, 'x', 1)")});
        ConnectionWarnings warnings;
        {
            KvProfileModel first;
            QVERIFY(load(first, 1));
            KvProfileModel second;
            QVERIFY(load(second, 1));
            KvFileInputFilter filter;
            QVERIFY(filter.loadFileInputFilterFromDB(m_db, 1));
            KvProfileDatabase::excludedItems(m_db, 1, 5);
            const QString writable = m_dir.filePath(QStringLiteral("import-target.db"));
            QVERIFY(createCatalogue(writable, {}));
            KvProfileDatabase::initDBByXML(writable, sourceDir() + QStringLiteral("/data/groups.xml"),
                                           sourceDir() + QStringLiteral("/data/profiles.xml"));
            QVERIFY(load(first, 1));
            KvProfileDatabase database;
            QVERIFY(database.openDatabase(m_db));
            QVERIFY(database.openDatabase(m_db)); // replacing its own open connection
            database.closeDatabase();
        }
        QCOMPARE(warnings.messages(), QStringList());
        // Closed and unregistered after every use: the library leaves no connection behind.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    }

    // A host's own connections, whatever their names, are none of the library's business.
    void hostConnectionsSurviveEveryLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("named Profile") << QStringLiteral("Profile");
        QTest::newRow("the default connection") << QString::fromLatin1(QSqlDatabase::defaultConnection);
        QTest::newRow("named like the library's") << QStringLiteral("kvprofile-catalogue-1");
    }
    void hostConnectionsSurviveEveryLoad()
    {
        QFETCH(QString, name);
        build({group(1, QStringLiteral("All Profiles")), group(5, QStringLiteral("A")), profile(1, QStringLiteral("One")),
               include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("5"), 1, 1), member(5, 1, 0), exclude(1, 5, 7),
               QStringLiteral("INSERT INTO input_set VALUES (1, 'x', 1)")});
        const QString jobs = m_dir.filePath(QStringLiteral("host-jobs-%1.db").arg(QTest::currentDataTag()));
        QVERIFY(execute(jobs, {QStringLiteral("CREATE TABLE jobs (id INTEGER)"), QStringLiteral("INSERT INTO jobs VALUES (42)")}));
        {
            QSqlDatabase host = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            host.setDatabaseName(jobs);
            QVERIFY(host.open());
        }
        ConnectionWarnings warnings;
        KvProfileModel model;
        QVERIFY(load(model, 1));
        const QString target = m_dir.filePath(QStringLiteral("host-import-%1.db").arg(QTest::currentDataTag()));
        QVERIFY(createCatalogue(target, {}));
        QString error;
        QVERIFY2(model.initDBByXML(target, sourceDir() + QStringLiteral("/data/groups.xml"), sourceDir() + QStringLiteral("/data/profiles.xml"),
                                   &error), qPrintable(error));
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, 1));
        model.groupByID(5)->deleteExclusiveItem(m_db, 1);
        QVERIFY(!model.loadProfileFromDB(m_dir.filePath(QStringLiteral("absent.db")), 1, m_icons, QString(), QString()));
        QCOMPARE(warnings.messages(), QStringList());

        QVERIFY(QSqlDatabase::contains(name));
        {
            QSqlDatabase host = QSqlDatabase::database(name, false);
            QVERIFY(host.isOpen());
            QCOMPARE(host.databaseName(), jobs);
            QSqlQuery query(host);
            QVERIFY(query.exec(QStringLiteral("select id from jobs")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 42);
        }
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{name});
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    // A user or recent file that does not load as one is left out of the catalogue; the host hears
    // of it, and of where the next save kept it.
    void unusableUserFilesAreReported_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("user file cut off") << QStringLiteral("user") << QByteArray("<UserProfileSet><Profile><Id value=\"10000\"/>")
                                           << QStringLiteral("not well-formed XML (line 1: ");
        QTest::newRow("user file of another kind") << QStringLiteral("user") << QByteArray("<RecentUsedProfileSet/>")
                                                   << QStringLiteral("root element \"RecentUsedProfileSet\", not \"UserProfileSet\"");
        QTest::newRow("recent file not XML") << QStringLiteral("recent") << QByteArray("recent: 1, 2, 3\n")
                                             << QStringLiteral("not well-formed XML (line 1: ");
        QTest::newRow("zoom store nested too deeply") << QStringLiteral("zoom") << QByteArray(300 * 3, 'x').replace("xxx", "<a>")
                                                      << QStringLiteral("nested too deeply (line 1: ");
    }
    void unusableUserFilesAreReported()
    {
        QFETCH(QString, which);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        build({group(2, QStringLiteral("Recent Used")), group(3, QStringLiteral("User Defined")), group(5, QStringLiteral("A")),
               profile(1, QStringLiteral("One")), include(1, QStringLiteral("2"), 1, 0), include(1, QStringLiteral("3"), 1, 1),
               include(1, QStringLiteral("5"), 1, 2), member(5, 1, 0)});
        const QString dir = m_dir.filePath(QStringLiteral("warned-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(QDir().mkpath(dir));
        const QString user = dir + QStringLiteral("/user.xml");
        const QString recent = dir + QStringLiteral("/recent.xml");
        const QString zoom = dir + QStringLiteral("/profileext.data");
        const QString broken = which == QLatin1String("user") ? user : which == QLatin1String("recent") ? recent : zoom;
        QVERIFY(writeFile(broken, content));

        KvProfileModel model;
        QSignalSpy unusable(&model, &KvProfileModel::fileUnusable);
        QSignalSpy keptAside(&model, &KvProfileModel::fileKeptAside);
        QVERIFY(load(model, 1, user, recent));
        model.loadprofileextdata(dir);
        QCOMPARE(unusable.count(), 1);
        QCOMPARE(unusable.at(0).at(0).toString(), broken);
        QVERIFY2(unusable.at(0).at(1).toString().startsWith(reason), qPrintable(unusable.at(0).at(1).toString()));
        QCOMPARE(model.fileWarnings().size(), 1);
        QCOMPARE(model.fileWarnings().at(0).file, broken);
        QCOMPARE(model.fileWarnings().at(0).reason, unusable.at(0).at(1).toString());
        QVERIFY(model.fileWarnings().at(0).keptAsidePath.isEmpty());
        // Loading leaves the file where it is.
        QCOMPARE(readFile(broken), content);

        QVERIFY(model.saveUserProfiles(user));
        QVERIFY(model.saveRecentUsedProfiles(recent));
        QVERIFY(model.saveprofileextdata(dir));
        QCOMPARE(keptAside.count(), 1);
        QCOMPARE(keptAside.at(0).at(0).toString(), broken);
        const QString copy = keptAside.at(0).at(1).toString();
        QVERIFY2(QFileInfo(copy).fileName().startsWith(QFileInfo(broken).fileName() + QStringLiteral(".unreadable-")), qPrintable(copy));
        QCOMPARE(readFile(copy), content);
        QCOMPARE(model.fileWarnings().size(), 1);
        QCOMPARE(model.fileWarnings().at(0).keptAsidePath, copy);

        // The files are the library's own now: a second round reports nothing more.
        model.clearFileWarnings();
        QVERIFY(model.fileWarnings().isEmpty());
        KvProfileModel again;
        QSignalSpy quiet(&again, &KvProfileModel::fileUnusable);
        QVERIFY(load(again, 1, user, recent));
        again.loadprofileextdata(dir);
        QVERIFY(again.saveUserProfiles(user) && again.saveRecentUsedProfiles(recent) && again.saveprofileextdata(dir));
        QCOMPARE(quiet.count(), 0);
        QVERIFY(again.fileWarnings().isEmpty());
    }

    // Missing and empty files are a first run, not a problem.
    void missingAndEmptyUserFilesAreNoWarning()
    {
        build({group(2, QStringLiteral("Recent Used")), group(3, QStringLiteral("User Defined")),
               include(1, QStringLiteral("2"), 1, 0), include(1, QStringLiteral("3"), 1, 1)});
        const QString dir = m_dir.filePath(QStringLiteral("first-run"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeFile(dir + QStringLiteral("/recent.xml"), QByteArray()));
        KvProfileModel model;
        QVERIFY(load(model, 1, dir + QStringLiteral("/user.xml"), dir + QStringLiteral("/recent.xml")));
        QVERIFY(model.loadprofileextdata(dir));
        QVERIFY(model.fileWarnings().isEmpty());
    }

    void aSecondLoadReplacesTheCatalogueInOneReset()
    {
        build({group(1, QStringLiteral("All Profiles")), group(2, QStringLiteral("Recent Used")), group(3, QStringLiteral("User Defined")),
               group(5, QStringLiteral("A")), group(6, QStringLiteral("B")), profile(1, QStringLiteral("One")),
               profile(2, QStringLiteral("Two")), include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("2"), 1, 1),
               include(1, QStringLiteral("3"), 1, 2), include(1, QStringLiteral("5"), 1, 3), member(5, 1, 0),
               include(2, QStringLiteral("1"), 1, 0), include(2, QStringLiteral("3"), 1, 1), include(2, QStringLiteral("6"), 1, 2),
               member(6, 2, 0)});
        const QString user = m_dir.filePath(QStringLiteral("reload-user.xml"));
        const QString recent = m_dir.filePath(QStringLiteral("reload-recent.xml"));
        const QString zoomDir = m_dir.filePath(QStringLiteral("reload-zoom"));
        QVERIFY(QDir().mkpath(zoomDir));
        const QByteArray mine = "<Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/></Profile>";
        const QByteArray theirs = "<Profile><Id value=\"10001\"/><ProfileName value=\"Theirs\"/></Profile>";
        QVERIFY(writeFile(user, "<UserProfileSet>" + mine + "</UserProfileSet>"));
        QVERIFY(writeFile(recent, QByteArrayLiteral("<RecentUsedProfileSet><Profile><GroupID value=\"5\"/><ProfileID value=\"1\"/>"
                                                    "</Profile></RecentUsedProfileSet>")));
        {
            KvProfileModel other;
            other.addprofileextdata(10000, 5);
            QVERIFY(other.saveprofileextdata(zoomDir));
        }

        KvProfileModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(load(model, 1, user, recent));
        QVERIFY(model.loadprofileextdata(zoomDir));
        QCOMPARE(model.getprofileextdata(10000), 5);
        QCOMPARE(topLevelIds(model), (QList<int>{1, 2, 3, 5}));

        // Meanwhile another instance saved a second user profile, a recent pick and a zoom choice.
        QVERIFY(writeFile(user, "<UserProfileSet>" + mine + theirs + "</UserProfileSet>"));
        QVERIFY(writeFile(recent, QByteArrayLiteral("<RecentUsedProfileSet><Profile><GroupID value=\"3\"/><ProfileID value=\"10001\"/>"
                                                    "</Profile><Profile><GroupID value=\"5\"/><ProfileID value=\"1\"/>"
                                                    "</Profile></RecentUsedProfileSet>")));
        {
            KvProfileModel other;
            other.addprofileextdata(10000, 3);
            other.addprofileextdata(10001, 7);
            QVERIFY(other.saveprofileextdata(zoomDir));
        }
        QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(load(model, 1, user, recent));
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(topLevelIds(model), (QList<int>{1, 2, 3, 5}));
        QCOMPARE(model.cachedGroupCount(), 4);
        QCOMPARE(shownIds(model.groupAll()), (QList<int>{1, 10000, 10001}));
        QCOMPARE(shownIds(model.groupUserDefined()), (QList<int>{10000, 10001}));
        QCOMPARE(shownIds(model.groupRecentUsed()), (QList<int>{10001, 1}));
        QCOMPARE(model.getprofileextdata(10000), 3);
        QCOMPARE(model.getprofileextdata(10001), 7);
        QCOMPARE(model.groupUserDefined()->newProfileID(), 10002);
        // Saved once each, not once per load.
        QVERIFY(model.saveUserProfiles(user));
        QCOMPARE(readFile(user).count("<Profile>"), 2);

        // Another profile set: its groups replace the first set's.
        QVERIFY(load(model, 2, user, recent));
        QCOMPARE(reset.count(), 2);
        QCOMPARE(topLevelIds(model), (QList<int>{1, 3, 6}));
        QVERIFY(!model.groupRecentUsed());
        QCOMPARE(shownIds(model.groupAll()), (QList<int>{2, 10000, 10001}));
        QCOMPARE(model.profileByID(1), nullptr);

        // A load that fails leaves the catalogue as it was.
        QVERIFY(!model.loadProfileFromDB(m_dir.filePath(QStringLiteral("missing.db")), 1, m_icons, user, recent));
        QCOMPARE(reset.count(), 2);
        QCOMPARE(topLevelIds(model), (QList<int>{1, 3, 6}));
    }

    void clearEmptiesTheCatalogueInOneReset()
    {
        build({group(1, QStringLiteral("All Profiles")), group(2, QStringLiteral("Recent Used")), group(5, QStringLiteral("A")),
               profile(1, QStringLiteral("One")), include(1, QStringLiteral("1"), 1, 0), include(1, QStringLiteral("2"), 1, 1),
               include(1, QStringLiteral("5"), 1, 2), member(5, 1, 0)});
        KvProfileModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(load(model, 1));
        QPointer<KvProfileItem> one = model.profileByID(1);
        QPointer<KvProfileGroup> a = model.groupByID(5);
        model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(5, 1));
        model.addprofileextdata(1, 5);
        model.setDefaultIndex(model.indexByGroupIDAndProfileID(5, 1));
        model.setFlagColor(Qt::green);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.clear();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedItemCount(), 0);
        QCOMPARE(model.cachedGroupCount(), 0);
        QVERIFY(one.isNull());
        QVERIFY(a.isNull());
        QVERIFY(!model.groupAll());
        QVERIFY(!model.defaultIndex().isValid());
        QCOMPARE(model.getProfileExtData()->count(), 0);
        QCOMPARE(model.rootGroup()->groupCount(), 0);
        QCOMPARE(model.flagColor(), QColor(Qt::green));
        QVERIFY(!model.moreIcon().isNull());

        QVERIFY(load(model, 1));
        QCOMPARE(topLevelIds(model), (QList<int>{1, 2, 5}));
        QCOMPARE(model.groupRecentUsed()->entryCount(), 0);
    }
};

QTEST_MAIN(TestProfileDatabase)
#include "tst_kvprofiledatabase.moc"
