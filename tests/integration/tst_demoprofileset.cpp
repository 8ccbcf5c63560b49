// The demo's Profile Set menu: switching the sample catalogue's profile set at
// run time reloads the one model the window shows.
#include "demowindow.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofileusergroup.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

// The test switches from set 1 to set 2 and back on one window, comparing group counts and the
// user's own profile after each switch.
class TestDemoProfileSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuSwitchesTheLoadedSetKeepingTheUsersProfiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DemoOptions options;
        options.databasePath = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
        options.iconDir = qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons");
        options.configDir = dir.path();
        DemoWindow window(options);
        QVERIFY(window.loadCatalogue());
        // This pointer is used across both switches, so a reload has to keep the model object. In
        // Fatal mode the tester aborts at the first wrong signal or index during those reloads.
        KvProfileModel *model = window.model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);

        auto *menu = window.findChild<QMenu *>(QStringLiteral("menuProfileSet"));
        QVERIFY(menu);
        QVERIFY(window.menuBar()->actions().contains(menu->menuAction()));
        QCOMPARE(menu->title(), QStringLiteral("Profile &Set"));
        QCOMPARE(window.profileSets(), (QList<int>{1, 2}));
        auto *set1 = window.findChild<QAction *>(QStringLiteral("actProfileSet1"));
        auto *set2 = window.findChild<QAction *>(QStringLiteral("actProfileSet2"));
        QVERIFY(set1 && set2);
        QCOMPARE(set2->text(), QStringLiteral("Set 2"));
        QVERIFY(set1->isChecked());

        // A profile of the user's own, not yet saved, survives the switch.
        KvProfileUserGroup *user = model->groupUserDefined();
        auto *mine = new KvProfileItem(nullptr);
        // The group hands out the new ID, and it is set before the profile is added to the model.
        mine->setProfileID(user->newProfileID());
        mine->setNativeName(QStringLiteral("Mine"));
        QVERIFY(model->addUserProfile(mine).isValid());
        // Counted after the profile was added, so it can be compared directly with the count after
        // switching back.
        const int groupsOfSet1 = model->rowCount();

        // Set 2 loaded by itself, without user files, gives the expected number of groups.
        KvProfileModel set2Alone;
        QVERIFY(set2Alone.loadProfileFromDB(options.databasePath, 2, options.iconDir, QString(), QString()));
        // trigger() runs the connected slots before it returns, so the checks can follow without
        // an event loop.
        set2->trigger();
        QCOMPARE(window.profileSet(), 2);
        QVERIFY(set2->isChecked() && !set1->isChecked());
        QCOMPARE(model->rowCount(), set2Alone.rowCount());
        // The two sets must differ in size. Otherwise the comparison above would also pass if
        // nothing had been reloaded.
        QVERIFY(model->rowCount() != groupsOfSet1);
        QCOMPARE(model->groupUserDefined()->directItemCount(), 1);
        QCOMPARE(model->groupUserDefined()->directItem(0)->nativeName(), QStringLiteral("Mine"));
        QVERIFY(model->profileByModelIndex(window.profileBox()->currentItemIndex()));

        set1->trigger();
        QCOMPARE(window.profileSet(), 1);
        QCOMPARE(model->rowCount(), groupsOfSet1);
        QCOMPARE(model->groupUserDefined()->directItemCount(), 1);
    }
};

QTEST_MAIN(TestDemoProfileSet)
#include "tst_demoprofileset.moc"
