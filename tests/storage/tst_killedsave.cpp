// A process saving the user file, the recent file and the zoom store in a
// loop is killed (SIGKILL) at random moments: after every kill each file must
// still load and hold every profile whose save had completed.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "profilefixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

class TestKilledSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKillLeavesFilesHoldingEverySavedProfile();
};

void TestKilledSave::everyKillLeavesFilesHoldingEverySavedProfile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString userFile = dir.filePath(QStringLiteral("user.xml"));
    const QString recentFile = dir.filePath(QStringLiteral("recent.xml"));
    const quint32 seed = qEnvironmentVariableIsSet("KVPROFILE_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("KVPROFILE_KILL_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u (set KVPROFILE_KILL_SEED to repeat)", seed);
    QRandomGenerator random(seed);

    // A bounded run: a few dozen kills, each after at most 120 ms of saving.
    const int kills = 30;
    QSet<int> saved;
    int lastSaved = -1;
    QElapsedTimer total;
    total.start();
    for (int round = 0; round < kills; ++round) {
        QProcess helper;
        helper.start(QStringLiteral(KVPROFILE_KILLED_SAVE_HELPER), {dir.path()});
        QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
        QByteArray output;
        // The first round waits for a completed save (a slow machine may need a while to start the
        // helper), so that every later kill has saved profiles to lose.
        if (round == 0) {
            QElapsedTimer started;
            started.start();
            while (!output.contains('\n') && started.elapsed() < 20000 && helper.state() == QProcess::Running) {
                helper.waitForReadyRead(100);
                output += helper.readAllStandardOutput();
            }
        }
        const int delay = random.bounded(5, 120);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < delay && helper.state() == QProcess::Running) {
            helper.waitForReadyRead(int(qMax<qint64>(1, delay - timer.elapsed())));
            output += helper.readAllStandardOutput();
        }
        QVERIFY2(helper.state() == QProcess::Running,
                 qPrintable(QStringLiteral("round %1: the helper stopped by itself with %2 (a file did not load: 3)")
                                .arg(round)
                                .arg(helper.exitCode())));
        helper.kill();
        QVERIFY(helper.waitForFinished());
        output += helper.readAllStandardOutput();
        // Only whole lines were printed after a complete save.
        const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            bool ok = false;
            const int id = line.toInt(&ok);
            QVERIFY(ok);
            saved.insert(id);
            lastSaved = qMax(lastSaved, id);
        }

        const QString where = QStringLiteral("round %1 after %2 ms, %3 profiles saved").arg(round).arg(delay).arg(saved.size());
        if (saved.isEmpty() && !QFile::exists(userFile))
            continue;

        // The user file: every completed profile, besides at most the one in flight at each kill, all fields intact.
        KvProfileModel model;
        auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
        auto *recent = new KvProfileRecentGroup(2, QStringLiteral("Recent Used"), &model);
        for (KvProfileGroup *group : {static_cast<KvProfileGroup *>(recent), static_cast<KvProfileGroup *>(user)}) {
            group->setModel(&model);
            model.appendCachedGroup(group);
            model.rootGroup()->appendGroup(group, 0);
        }
        QVERIFY2(KvProfile().loadUserProfileFile(user, userFile, dir.path()), qPrintable(where));
        QSet<int> inFile;
        KvProfileItem expected;
        ProfileFixture::fillEveryField(expected);
        for (int i = 0; i < user->directItemCount(); ++i) {
            const KvProfileItem *profile = user->directItem(i);
            inFile.insert(profile->profileID());
            expected.setNativeName(QStringLiteral("P%1").arg(profile->profileID()));
            QVERIFY2(ProfileFixture::differingFields(*profile, expected).isEmpty(), qPrintable(where));
        }
        QVERIFY2(inFile.contains(saved), qPrintable(where + QStringLiteral(": a saved profile is missing")));
        QVERIFY2(inFile.size() <= saved.size() + round + 1, qPrintable(where));

        // The zoom store: an entry for every completed profile.
        KvProfileExtData zoom;
        QVERIFY2(zoom.loadFromFile(dir.filePath(QStringLiteral("profileext.data"))) >= saved.size(), qPrintable(where));
        for (int id : std::as_const(saved))
            QVERIFY2(zoom.zoom(id) == id % 6, qPrintable(where + QStringLiteral(": zoom of %1").arg(id)));

        // The recent file: the last completed profile first, or a later one in flight.
        QVERIFY2(KvProfile().loadRecentUsedFile(recent, recentFile), qPrintable(where));
        if (lastSaved >= 0) {
            int groupID = 0;
            int profileID = 0;
            QVERIFY(recent->recentEntry(0, groupID, profileID));
            QVERIFY2(profileID >= lastSaved && inFile.contains(profileID), qPrintable(where));
        }
        // Nothing was ever found broken and kept aside.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files), QStringList());
    }
    QVERIFY2(!saved.isEmpty(), "the helper never completed a save");
    qInfo("%d kills, %d profiles saved, %lld ms", kills, int(saved.size()), total.elapsed());
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
