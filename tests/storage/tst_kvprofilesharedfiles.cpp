// What a running model makes of another writer's changes to its config dir:
// row signals rather than resets, views staying on their profile, id clashes
// from files written without a reservation, files it cannot read.
#include "kvprofile.h"
#include "kvprofileallgroup.h"
#include "kvprofileextdata.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofilesettingdlg.h"
#include "kvprofilesharedfiles_p.h"
#include "kvprofileusergroup.h"
#include "modalanswerer.h"
#include "profilefixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// With the variable unset the path becomes "/data/sample.db", so initTestCase checks that the file
// exists before a test tries to load it.
QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

// A host's model on a config dir.
struct Window
{
    // Several Windows on one directory play separate programs inside a single test process. They
    // share nothing but the files there, so what one learns of another has to come through the
    // disk.
    explicit Window(const QString &dir)
        : config(dir)
    {
        model = std::make_unique<KvProfileModel>();
        // The result is stored, not checked, because a fresh directory holds neither XML file yet.
        // A test that depends on the load checks the flag itself.
        loaded = model->loadProfileFromDB(sampleDb(), 1, QString(), userFile(), recentFile());
        // Zoom choices live in a store of their own, keyed by profile ID, so loading the profiles
        // does not bring them in.
        model->loadprofileextdata(config);
    }
    QString userFile() const { return config + QStringLiteral("/userprofiles.xml"); }
    QString recentFile() const { return config + QStringLiteral("/recentprofiles.xml"); }
    KvProfileUserGroup *user() const { return model->groupUserDefined(); }
    // The fixture fills the fields first, so that the ID and name set afterwards are the ones that
    // stay. The zoom entry needs the final ID, and the recent entry needs the index that
    // addUserProfile returns. Nothing here calls a save; tests that want the profile on disk call
    // save().
    KvProfileItem *add(const QString &name, int zoom)
    {
        auto *profile = new KvProfileItem(model.get());
        ProfileFixture::fillEveryField(*profile);
        profile->setProfileID(user()->newProfileID());
        profile->setNativeName(name);
        profile->setModel(model.get());
        const QModelIndex index = model->addUserProfile(profile);
        model->addprofileextdata(profile->profileID(), zoom);
        model->addRecentUsedProfile(index);
        return profile;
    }
    // Searches the group's direct items and returns the first match, or null when there is none.
    // Tests use the null result both to wait for a profile and to prove that it is gone.
    KvProfileItem *named(const QString &name) const
    {
        for (int i = 0; i < user()->directItemCount(); ++i) {
            if (user()->directItem(i)->nativeName() == name)
                return user()->directItem(i);
        }
        return nullptr;
    }
    // The row is the profile's position in the user group, so the profile must still be in that
    // group, and the index should be used before rows move.
    QModelIndex indexOf(KvProfileItem *profile) const
    {
        return model->index(user()->itemIndex(profile), 0, model->groupModelIndex(user()));
    }
    // Writes the user file, then the recent file, then the zoom store. The first two results are
    // kept in variables and the third call stands leftmost in the && chain, so a failed write does
    // not stop the others from being tried.
    bool save()
    {
        const bool user = model->saveUserProfiles(userFile());
        const bool recent = model->saveRecentUsedProfiles(recentFile());
        return model->saveprofileextdata(config) && user && recent;
    }
    QString config;
    std::unique_ptr<KvProfileModel> model;
    bool loaded = false;
};

} // namespace

// Each test that opens windows does so on a directory of its own and ends, as a rule, with a new
// Window, which shows what reached the disk and not what a running model remembers.
class TestSharedFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    // The counter is raised before use, so the directories are named "1", "2" and so on, and files
    // left by one test cannot leak into the next.
    QString freshDir()
    {
        const QString dir = m_dir.filePath(QString::number(++m_serial));
        QDir().mkpath(dir);
        return dir;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(sampleDb()), qPrintable(sampleDb()));
    }

    void watcherBringsInAnotherWindowsProfileRowByRow()
    {
        const QString dir = freshDir();
        {
            // The inner block destroys this window before the next one opens, so "Old" reaches the
            // later windows through the files alone.
            Window first(dir);
            first.add(QStringLiteral("Old"), 0);
            QVERIFY(first.save());
        }
        // Given a window whose box shows "Old",
        Window mine(dir);
        QVERIFY(mine.loaded);
        // The tester checks the model's signals and indexes on every change and reports a broken
        // one as a test failure, which covers the merge as it happens.
        QAbstractItemModelTester tester(mine.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        KvProfileBox box;
        KvProfileItem *old = mine.named(QStringLiteral("Old"));
        QVERIFY(old);
        box.setProfileModel(mine.model.get(), mine.indexOf(old));
        QSignalSpy inserted(mine.model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(mine.model.get(), &QAbstractItemModel::modelReset);
        // This spy is attached after the box has its profile, so the initial selection is not
        // counted and a later signal means that the merge moved the box.
        QSignalSpy current(&box, &KvProfileBox::currentItemIndexChanged);
        const int allRows = mine.model->rowCount(mine.model->groupModelIndex(mine.model->groupAll()));

        // when another window saves a profile of its own,
        Window other(dir);
        other.add(QStringLiteral("Theirs"), 4);
        QVERIFY(other.save());

        // the watcher merges it in as new rows of "User Defined" and "All Profiles",
        QTRY_VERIFY_WITH_TIMEOUT(mine.named(QStringLiteral("Theirs")), 10000);
        KvProfileItem *theirs = mine.named(QStringLiteral("Theirs"));
        // No ID clash occurs here, so the merged profile must keep the number its writer gave it.
        QCOMPARE(theirs->profileID(), other.named(QStringLiteral("Theirs"))->profileID());
        QCOMPARE(mine.model->getprofileextdata(theirs->profileID()), 4);
        QCOMPARE(mine.model->rowCount(mine.model->groupModelIndex(mine.model->groupAll())), allRows + 1);
        QCOMPARE(reset.count(), 0);
        // The merge also inserts rows under other groups, so the test looks for at least one
        // insertion whose parent, the signal's first argument, is the user group instead of
        // counting signals.
        bool userRow = false;
        for (const QList<QVariant> &arguments : std::as_const(inserted))
            userRow = userRow || arguments.at(0).toModelIndex() == mine.model->groupModelIndex(mine.user());
        QVERIFY(userRow);
        // its pick appears in "Recent Used" too,
        QTRY_COMPARE_WITH_TIMEOUT(mine.model->groupRecentUsed()->item(0), theirs, 10000);
        // and the box stays on its profile.
        QCOMPARE(current.count(), 0);
        // A missing signal alone would not prove that the index still points at the right row, so
        // it is resolved back to the profile as well.
        QCOMPARE(mine.model->profileByModelIndex(box.currentItemIndex()), old);
    }

    void profileDeletedElsewhereLeavesTheRunningModel()
    {
        const QString dir = freshDir();
        {
            Window first(dir);
            first.add(QStringLiteral("Doomed"), 5);
            first.add(QStringLiteral("Stays"), 1);
            QVERIFY(first.save());
        }
        Window mine(dir);
        QAbstractItemModelTester tester(mine.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both windows load before the deletion, so "mine" still holds "Doomed" in memory when the
        // file loses it.
        Window other(dir);
        QVERIFY(other.model->removeUserProfile(other.named(QStringLiteral("Doomed"))));
        QVERIFY(other.save());
        // Merging on demand keeps the test independent of when the file watcher fires.
        KvProfileSharedFiles::of(mine.model.get())->mergeChangesNow();
        QVERIFY(!mine.named(QStringLiteral("Doomed")));
        QVERIFY(mine.named(QStringLiteral("Stays")));
        // Saving does not bring it back.
        QVERIFY(mine.save());
        Window after(dir);
        QVERIFY(!after.named(QStringLiteral("Doomed")));
        QVERIFY(after.named(QStringLiteral("Stays")));
    }

    void clashWithAnUnreservedIdMovesTheNewcomerWithItsZoomAndRecentEntry()
    {
        // Given a window that saved "Mine" under the next free id, with zoom 5 and as its pick,
        const QString dir = freshDir();
        Window mine(dir);
        KvProfileItem *profile = mine.add(QStringLiteral("Mine"), 5);
        // The number is copied because the profile's own ID is expected to change during the saves
        // below.
        const int taken = profile->profileID();
        KvProfileBox box;
        box.setProfileModel(mine.model.get(), mine.indexOf(profile));
        // while an older program wrote "Theirs" under the same id (no reservation), zoom 4,
        {
            // This model is filled by hand and does not read the directory. Its data goes out
            // through saveUserProfileFile and saveToFile directly, not through the model's own
            // save methods, and so lands in the files without regard for "Mine".
            KvProfileModel model;
            auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
            user->setModel(&model);
            model.appendCachedGroup(user);
            model.rootGroup()->appendGroup(user, 0);
            auto *theirs = new KvProfileItem(&model);
            // Setting the ID by hand instead of asking newProfileID is what produces the clash.
            theirs->setProfileID(taken);
            theirs->setNativeName(QStringLiteral("Theirs"));
            theirs->setModel(&model);
            model.addUserProfile(theirs);
            model.addprofileextdata(taken, 4);
            QVERIFY(KvProfile().saveUserProfileFile(user, mine.userFile()));
            QVERIFY(model.getProfileExtData()->saveToFile(dir + QStringLiteral("/profileext.data")) >= 0);
        }
        // when it saves, the zoom store first,
        QVERIFY(mine.model->saveprofileextdata(dir));
        QVERIFY(mine.model->saveUserProfiles(mine.userFile()));
        QVERIFY(mine.model->saveRecentUsedProfiles(mine.recentFile()));
        // The zoom store is saved again after the user file, so that an ID changed by the saves
        // above ends up in it.
        QVERIFY(mine.model->saveprofileextdata(dir));

        // then the file holds both under their own ids, each with its own zoom,
        Window after(dir);
        KvProfileItem *savedMine = after.named(QStringLiteral("Mine"));
        KvProfileItem *savedTheirs = after.named(QStringLiteral("Theirs"));
        QVERIFY(savedMine && savedTheirs);
        // The profile already in the file keeps the number and the one being saved moves. Swapped
        // zoom values in the next checks would mean that a choice stayed with the number instead
        // of following its profile.
        QCOMPARE(savedTheirs->profileID(), taken);
        QVERIFY(savedMine->profileID() != taken);
        QCOMPARE(after.model->getprofileextdata(savedTheirs->profileID()), 4);
        QCOMPARE(after.model->getprofileextdata(savedMine->profileID()), 5);
        // the pick names the moved profile,
        QCOMPARE(after.model->groupRecentUsed()->item(0), savedMine);
        // and the window's box still shows "Mine".
        QCOMPARE(mine.model->profileByModelIndex(box.currentItemIndex())->nativeName(), QStringLiteral("Mine"));
        // The running model renumbers the existing object in place: the pointer from before the
        // saves is still valid and carries the saved ID.
        QCOMPARE(profile->profileID(), savedMine->profileID());
    }

    void modelsThatReadNoFileStillMergeTheirSaves()
    {
        // Given two models built by hand on an empty dir (nothing to load), each adding a
        // profile under the first user id,
        const QString dir = freshDir();
        const QString userFile = dir + QStringLiteral("/userprofiles.xml");
        // The model is declared before the group pointer because the constructor hands the model's
        // address to the new group. The group must be told its model, entered in the cached list
        // and placed under the root.
        struct Bare {
            KvProfileModel model;
            KvProfileUserGroup *user;
            Bare()
            {
                user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
                user->setModel(&model);
                model.appendCachedGroup(user);
                model.rootGroup()->appendGroup(user, 0);
            }
            int add(const QString &name, int zoom)
            {
                auto *profile = new KvProfileItem(&model);
                profile->setProfileID(user->newProfileID());
                profile->setNativeName(name);
                profile->setModel(&model);
                model.addUserProfile(profile);
                model.addprofileextdata(profile->profileID(), zoom);
                return profile->profileID();
            }
        };
        Bare a;
        Bare b;
        // Neither model has seen the other's profile, so both hand out the same number. This
        // comparison makes sure that the clash the test is about really exists.
        QCOMPARE(a.add(QStringLiteral("A"), 1), b.add(QStringLiteral("B"), 4));
        // when both save,
        QVERIFY(a.model.saveUserProfiles(userFile));
        QVERIFY(a.model.saveprofileextdata(dir));
        // The first model has finished both of its saves by now, so this save is the one that
        // meets a foreign profile under its own ID.
        QVERIFY(b.model.saveUserProfiles(userFile));
        QVERIFY(b.model.saveprofileextdata(dir));
        // then the file holds both, each with its own zoom choice.
        Window after(dir);
        KvProfileItem *savedA = after.named(QStringLiteral("A"));
        KvProfileItem *savedB = after.named(QStringLiteral("B"));
        QVERIFY(savedA && savedB);
        QVERIFY(savedA->profileID() != savedB->profileID());
        QCOMPARE(after.model->getprofileextdata(savedA->profileID()), 1);
        QCOMPARE(after.model->getprofileextdata(savedB->profileID()), 4);
        // The count rules out a duplicate left behind by the merge, which the lookups by name
        // would miss.
        QCOMPARE(after.user()->itemCount(), 2);
    }

    void dialogPromptsSurviveTheirProfileLeavingMeanwhile_data()
    {
        // The flag picks both the button to click and the way the prompt is answered.
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save As") << true;
        QTest::newRow("Delete") << false;
    }
    void dialogPromptsSurviveTheirProfileLeavingMeanwhile()
    {
        // Given a dialog on a user profile,
        QFETCH(bool, saveAs);
        const QString dir = freshDir();
        Window mine(dir);
        KvProfileItem *base = mine.add(QStringLiteral("Base"), 1);
        mine.add(QStringLiteral("Other"), 1);
        KvProfileSettingDlg dialog;
        QVERIFY(dialog.init(mine.model.get(), mine.indexOf(base), nullptr, nullptr));
        dialog.show();
        // when the profile leaves the model while its prompt is open (another window deleted it,
        // and the watcher merged that in the prompt's event loop),
        ModalAnswerer answerer;
        // The answerer is set up before the click because the click does not return until the
        // prompt has closed. Looking the profile up by name keeps a repeated call harmless: the
        // second time there is nothing left to remove.
        answerer.setInspector([&](QDialog *) {
            if (KvProfileItem *leaving = mine.named(QStringLiteral("Base")))
                mine.model->removeUserProfile(leaving);
        });
        if (saveAs)
            answerer.type(QStringLiteral("Copy"), QDialogButtonBox::Ok);
        else
            answerer.press(QDialogButtonBox::Yes);
        QTest::mouseClick(dialog.findChild<QPushButton *>(saveAs ? QStringLiteral("btnProfileSaveAs")
                                                                  : QStringLiteral("btnProfileDelete")),
                          Qt::LeftButton);
        // A short spin of the event loop lets work queued by the dialog run before the model is
        // examined.
        QTest::qWait(20);
        // then the dialog makes nothing of the profile that is gone.
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(!mine.named(QStringLiteral("Base")));
        QVERIFY(!mine.named(QStringLiteral("Copy")));
        // Neither action may fall back on a neighbouring profile once its own is gone.
        QVERIFY(mine.named(QStringLiteral("Other")));
    }

    void idsReservedByAnotherProcessAreNotHandedOut()
    {
        const QString dir = freshDir();
        Window mine(dir);
        const int first = mine.user()->newProfileID();
        // Another process's reservation of the next id (as "<user file>.nextid" holds it).
        QFile reservation(mine.userFile() + QStringLiteral(".nextid"));
        // Opening for writing truncates the file, so this reservation replaces whatever it held.
        QVERIFY(reservation.open(QIODevice::WriteOnly));
        // The process number differs from this test's own and the time is the present, which makes
        // the entry a current reservation held by someone else.
        reservation.write(QStringLiteral("<UserProfileIdBlock><Reserved><ProfileID value=\"%1\"/><Process value=\"%2\"/>"
                                         "<Time value=\"%3\"/></Reserved></UserProfileIdBlock>")
                              .arg(first + 1)
                              .arg(QCoreApplication::applicationPid() + 100000)
                              .arg(QDateTime::currentSecsSinceEpoch())
                              .toUtf8());
        // Closing flushes the text to disk, where the next call for an ID can find it.
        reservation.close();
        // If the first ID was 10000, then 10001 is reserved elsewhere and the next one handed out
        // is 10002.
        QCOMPARE(mine.user()->newProfileID(), first + 2);
    }

    void unreadableUserFileIsKeptAsideBeforeTheFirstMergedSave()
    {
        const QString dir = freshDir();
        // The profile and the root element are left open, so this is not well-formed XML although
        // an ID and a name can be seen in it.
        const QByteArray broken = "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Precious\"/>";
        {
            QFile file(dir + QStringLiteral("/userprofiles.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(broken);
        }
        Window mine(dir);
        mine.add(QStringLiteral("New"), 1);
        QVERIFY(mine.save());
        // The wildcard stands for a suffix the test does not fix. One match means that the single
        // save made one copy, not several.
        const QStringList aside = QDir(dir).entryList({QStringLiteral("userprofiles.xml.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(dir + QLatin1Char('/') + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The comparison is byte for byte: the copy must be the damaged file itself, not a
        // repaired or re-encoded form of it.
        QCOMPARE(kept.readAll(), broken);
        Window after(dir);
        QVERIFY(after.named(QStringLiteral("New")));
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the box and dialog tests need.
// The moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSharedFiles)
#include "tst_kvprofilesharedfiles.moc"
