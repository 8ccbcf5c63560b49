// Several host windows (real processes, tests/storage/sharedconfighost) and the
// kvprofile tool on one config dir: whatever order their Save As, Delete, picks,
// zoom changes and saves come in, the files end up with everything each of them
// saved, each profile once with its own zoom choice, a recent list of at most five.
#include "kvprofile.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvsharedfilelock_p.h"
#include "profilefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The folder comes from the environment when the test runs. If the variable is unset the path
// becomes "/data/sample.db", and initTestCase() stops the run with that path in its message.
QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

// One host window, driven line by line.
class Host
{
public:
    // Returns true only after the child has printed "ready", so a caller may send commands at
    // once. On failure *problem says why, and the process is ended by quit() or the destructor.
    bool start(const QString &configDir, QString *problem)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on unchanged; only the platform plugin is
        // replaced, so the child needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        // Keeps warnings on stderr out of the answers: readLine() takes the next line of stdout as
        // the reply, whatever it says.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(KVPROFILE_SHARED_CONFIG_HOST), {sampleDb(), configDir});
        if (!m_process.waitForStarted(30000)) {
            *problem = m_process.errorString();
            return false;
        }
        const QString ready = readLine();
        if (ready != QLatin1String("ready")) {
            *problem = QStringLiteral("the host did not start: \"%1\" (exit %2)").arg(ready).arg(m_process.exitCode());
            return false;
        }
        return true;
    }
    // One line out, one line back. The call blocks until the answer is there, so steps sent to
    // different hosts run strictly one after the other. A host that dies or stays silent gives an
    // empty string, which no check for "ok" accepts.
    QString command(const QString &line)
    {
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(10000);
        return readLine();
    }
    // Ends the child without giving it a chance to clean up, which is what leaves a held lock file
    // behind. The wait makes sure the process is gone before the caller goes on.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    // May be called more than once: after the first call the process is no longer running and the
    // call returns at once. The destructor relies on this.
    void quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        command(QStringLiteral("quit"));
        // A host still reading its input now meets the end of it; one that has not ended after 30
        // seconds is killed.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            kill();
    }
    ~Host() { quit(); }

private:
    QString readLine()
    {
        QElapsedTimer waited;
        waited.start();
        // This process runs no event loop here, so output arrives only inside waitForReadyRead().
        // Short waits of 200 ms let the loop notice a child that ended, and 60 seconds is the
        // limit for one answer. A complete line already buffered is returned without waiting.
        while (!m_process.canReadLine() && waited.elapsed() < 60000 && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(200);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QProcess m_process;
};

// What the config dir holds, read as the next host start reads it.
struct Saved
{
    // A list for each name, so that a profile saved twice shows up as two ids instead of one
    // overwriting the other.
    QMap<QString, QList<int>> idsByName;
    QMap<int, int> zoomById;
    QStringList recentNames;
    // Counts the entries as they stand, while recentProfiles holds each profile id once; the two
    // differ when an entry is repeated.
    int recentEntries = 0;
    QSet<int> recentProfiles;
};

// Loads the files into a fresh model in this process, so the result depends on what was written
// and not on what a host still had in memory. Call it after the hosts have quit, or a later save
// could change the files.
Saved readConfig(const QString &configDir)
{
    Saved saved;
    KvProfileModel model;
    model.loadProfileFromDB(sampleDb(), 1, QString(), configDir + QStringLiteral("/userprofiles.xml"),
                            configDir + QStringLiteral("/recentprofiles.xml"));
    model.loadprofileextdata(configDir);
    const KvProfileUserGroup *user = model.groupUserDefined();
    // A missing user group ends the loop at once and leaves the maps empty; the comparisons in the
    // tests then report the lost profiles.
    for (int i = 0; user && i < user->directItemCount(); ++i) {
        const KvProfileItem *profile = user->directItem(i);
        saved.idsByName[profile->nativeName()].append(profile->profileID());
        saved.zoomById.insert(profile->profileID(), model.getprofileextdata(profile->profileID()));
    }
    const KvProfileRecentGroup *recent = model.groupRecentUsed();
    saved.recentEntries = recent ? recent->entryCount() : 0;
    for (int i = 0; i < saved.recentEntries; ++i) {
        int groupID = 0;
        int profileID = 0;
        recent->recentEntry(i, groupID, profileID);
        // Inserted before the lookup, so an entry whose profile no longer exists still counts
        // here, though it adds nothing to recentNames.
        saved.recentProfiles.insert(profileID);
        if (const KvProfileItem *profile = model.profileByID(profileID))
            saved.recentNames.append(profile->nativeName());
    }
    return saved;
}

} // namespace

class TestSharedConfigDir : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Raised by each seededConfig() call, so every data row works in a folder of its own
    // (config-1, config-2, ...) and no row sees files of an earlier one.
    int m_serial = 0;

    // A config dir whose user file already holds "Old" (zoom 0), as the first host left it.
    QString seededConfig()
    {
        const QString dir = m_dir.filePath(QStringLiteral("config-%1").arg(++m_serial));
        QDir().mkpath(dir);
        Host seed;
        QString problem;
        // QVERIFY2 cannot be used in a function that returns a value, so a failed start is only
        // logged here. The tests then fail because "Old" is missing from what they read back.
        if (!seed.start(dir, &problem))
            qWarning("%s", qPrintable(problem));
        seed.command(QStringLiteral("saveas Old 0"));
        seed.command(QStringLiteral("save urz"));
        // The seeding host must be gone before the folder is handed out, so that it is not one
        // more window taking part in the test.
        seed.quit();
        return dir;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(sampleDb()), qPrintable(sampleDb()));
    }

    void interleavedHostsLoseNothing_data()
    {
        // Each step is "WINDOW COMMAND": the first word picks the host, the rest is sent to it. "a
        // saveas A 1" sends "saveas A 1" to window a.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected"); // NAME=ZOOM of every user profile at the end
        QTest::addColumn<QStringList>("picked");   // names the recent list must hold

        // Holds no save, so both windows have loaded the folder before either writes: neither
        // knows the other's new profile from its start. The rows below differ in the order of the
        // saves that follow.
        const QStringList bothAdd{QStringLiteral("a saveas A 1"), QStringLiteral("b saveas B 4")};
        const QStringList oldAB{QStringLiteral("Old=0"), QStringLiteral("A=1"), QStringLiteral("B=4")};
        QTest::newRow("both add beside an existing profile, first saves first")
            << bothAdd + QStringList{QStringLiteral("a save urz"), QStringLiteral("b save urz")} << oldAB << QStringList();
        QTest::newRow("both add, the second saves first")
            << bothAdd + QStringList{QStringLiteral("b save urz"), QStringLiteral("a save urz")} << oldAB << QStringList();
        QTest::newRow("zoom stores saved before the user files")
            << bothAdd + QStringList{QStringLiteral("a save zru"), QStringLiteral("b save zru")} << oldAB << QStringList();
        QTest::newRow("every file saved in turn")
            << bothAdd + QStringList{QStringLiteral("a save u"), QStringLiteral("b save z"), QStringLiteral("b save u"),
                                      QStringLiteral("a save z"), QStringLiteral("b save r"), QStringLiteral("a save r")}
            << oldAB << QStringList();
        // Window b starts only at "b delete S", after a has saved, so it finds S in the files it
        // loads. Its own save comes last and must remove S yet keep A, which a saved after b had
        // loaded.
        QTest::newRow("one deletes what the other saved while the other adds")
            << QStringList{QStringLiteral("a saveas S 1"), QStringLiteral("a save urz"), QStringLiteral("b delete S"),
                           QStringLiteral("a saveas A 5"), QStringLiteral("a save urz"), QStringLiteral("b save urz")}
            << QStringList{QStringLiteral("Old=0"), QStringLiteral("A=5")} << QStringList();
        // The reverse case: b still has S in memory, and in its recent picks, when it saves after
        // a has deleted S.
        QTest::newRow("a profile deleted does not come back from a window that picked it")
            << QStringList{QStringLiteral("a saveas S 1"), QStringLiteral("a save urz"), QStringLiteral("b pick S"),
                           QStringLiteral("a delete S"), QStringLiteral("a save urz"), QStringLiteral("b save urz")}
            << QStringList{QStringLiteral("Old=0")} << QStringList();
        QTest::newRow("picks of both windows")
            << bothAdd + QStringList{QStringLiteral("a pick A"), QStringLiteral("b pick B"), QStringLiteral("a pick Old"),
                                      QStringLiteral("a save urz"), QStringLiteral("b save urz")}
            << oldAB << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Old")};
        // Window a saves first and keeps the name X. The profile of b becomes "X (2)" and must
        // keep its own zoom 4, so the zoom has to follow the profile through the renaming.
        QTest::newRow("the same name saved by both: the later save renames")
            << QStringList{QStringLiteral("a saveas X 1"), QStringLiteral("b saveas X 4"), QStringLiteral("a save urz"),
                           QStringLiteral("b save urz")}
            << QStringList{QStringLiteral("Old=0"), QStringLiteral("X=1"), QStringLiteral("X (2)=4")} << QStringList();
        // "b list" is there to start b before W is saved, so b can learn of W only while running.
        // "b wait W" has to come before "b pick W", since the pick needs the profile to be known
        // in that window.
        QTest::newRow("running windows see each other's profiles")
            << QStringList{QStringLiteral("b list"), QStringLiteral("a saveas W 5"), QStringLiteral("a save urz"),
                           QStringLiteral("b wait W"), QStringLiteral("b saveas V 4"), QStringLiteral("b pick W"),
                           QStringLiteral("b save urz"), QStringLiteral("a wait V"), QStringLiteral("a save urz")}
            << QStringList{QStringLiteral("Old=0"), QStringLiteral("W=5"), QStringLiteral("V=4")}
            << QStringList{QStringLiteral("W"), QStringLiteral("V")};
        // The save of b already wrote Old with zoom 0. The later choice made in a must win for Old
        // and A, while the 4 that b stored for B stays.
        QTest::newRow("zoom changed after the other saved")
            << bothAdd + QStringList{QStringLiteral("b save urz"), QStringLiteral("a zoom A 5"), QStringLiteral("a zoom Old 4"),
                                      QStringLiteral("a save urz")}
            << QStringList{QStringLiteral("Old=4"), QStringLiteral("A=5"), QStringLiteral("B=4")} << QStringList();
        // Three profiles are added and picked in each window, 3 + 3 = 6 picks for five places.
        // Window a saves last, so its three picks must be in the list. Which pick of b drops out
        // is left open, but all six profiles must stay in the user file.
        QStringList six;
        for (const QString &name : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")})
            six << QStringLiteral("a saveas %1 1").arg(name) << QStringLiteral("a pick %1").arg(name);
        for (const QString &name : {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3")})
            six << QStringLiteral("b saveas %1 4").arg(name) << QStringLiteral("b pick %1").arg(name);
        QTest::newRow("six picks in two windows keep five")
            << six + QStringList{QStringLiteral("b save urz"), QStringLiteral("a save urz")}
            << QStringList{QStringLiteral("Old=0"), QStringLiteral("P1=1"), QStringLiteral("P2=1"), QStringLiteral("P3=1"),
                           QStringLiteral("Q1=4"), QStringLiteral("Q2=4"), QStringLiteral("Q3=4")}
            << QStringList{QStringLiteral("P3"), QStringLiteral("P2"), QStringLiteral("P1")};
        // Each window saves with the same three letters in a different order, so the result must
        // not depend on one fixed order.
        QTest::newRow("three windows")
            << QStringList{QStringLiteral("a saveas A 1"), QStringLiteral("b saveas B 4"), QStringLiteral("c saveas C 5"),
                           QStringLiteral("c save urz"), QStringLiteral("a save rzu"), QStringLiteral("b save zur")}
            << QStringList{QStringLiteral("Old=0"), QStringLiteral("A=1"), QStringLiteral("B=4"), QStringLiteral("C=5")}
            << QStringList();
    }
    void interleavedHostsLoseNothing()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, picked);
        const QString config = seededConfig();

        // Each window starts at its first step, loading the dir as it is then.
        std::map<QString, std::unique_ptr<Host>> hosts;
        for (const QString &step : std::as_const(steps)) {
            const QString who = step.section(QLatin1Char(' '), 0, 0);
            // A reference into the map: an unknown window gives an empty pointer, which is filled
            // in place below and found again by later steps.
            auto &host = hosts[who];
            if (!host) {
                host = std::make_unique<Host>();
                QString problem;
                QVERIFY2(host->start(config, &problem), qPrintable(problem));
            }
            const QString answer = host->command(step.section(QLatin1Char(' '), 1));
            // Only the start is compared, so an answer may carry more text after "ok". The failing
            // step and its answer go into the message.
            QVERIFY2(answer.startsWith(QLatin1String("ok")), qPrintable(step + QStringLiteral(": ") + answer));
        }
        // All hosts must have ended before the files are read and before the check for leftover
        // locks, which would otherwise see a lock in use. When a check above fails early, the
        // map's destructor ends them instead.
        for (auto &host : hosts)
            host.second->quit();

        const Saved saved = readConfig(config);
        QStringList found;
        QSet<int> ids;
        for (auto it = saved.idsByName.cbegin(); it != saved.idsByName.cend(); ++it) {
            // Each profile once, under an id of its own.
            QCOMPARE(it.value().size(), 1);
            const int id = it.value().first();
            // Zoom choices are stored by id, so two profiles with one id would share a zoom choice
            // even if both names had survived.
            QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("id %1 twice").arg(id)));
            ids.insert(id);
            found.append(QStringLiteral("%1=%2").arg(it.key()).arg(saved.zoomById.value(id)));
        }
        // The order of profiles in the file is not tested. With both lists sorted, the exact
        // comparison fails on a lost profile, an extra one and a wrong zoom alike.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);

        QVERIFY(saved.recentEntries <= KvProfileRecentGroup::MaxEntries);
        // Five entries with one profile repeated would give a set of four, so equal sizes mean
        // that no profile is listed twice.
        QCOMPARE(int(saved.recentProfiles.size()), saved.recentEntries);
        for (const QString &name : std::as_const(picked))
            QVERIFY2(saved.recentNames.contains(name), qPrintable(name + QStringLiteral(" is not recent: ") + saved.recentNames.join(QLatin1Char(','))));
        // Every lock was given back.
        QCOMPARE(QDir(config).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void lockOfAKilledHostDoesNotBlockTheNextSave()
    {
        const QString config = seededConfig();
        const QString userFile = config + QStringLiteral("/userprofiles.xml");
        {
            // Given a host killed while it holds the user file's lock,
            Host killed;
            QString problem;
            QVERIFY2(killed.start(config, &problem), qPrintable(problem));
            // The answer must be in before the kill: only then is it certain that the lock was
            // held when the process died.
            QCOMPARE(killed.command(QStringLiteral("hold")), QStringLiteral("ok"));
            killed.kill();
        }
        // Without the leftover lock file the rest would pass without testing anything.
        QVERIFY(QFile::exists(KvSharedFileLock::lockPath(userFile)));
        // when the next host starts and saves, its save takes the lock over well before
        // a save gives up waiting, and writes.
        Host next;
        QString problem;
        QVERIFY2(next.start(config, &problem), qPrintable(problem));
        QVERIFY(next.command(QStringLiteral("saveas After 5")).startsWith(QLatin1String("ok")));
        QCOMPARE(next.command(QStringLiteral("save urz")), QStringLiteral("ok"));
        next.quit();
        const Saved saved = readConfig(config);
        // QMap returns its keys sorted, so "After" comes before "Old" whatever the order in the
        // file. "Old" shows that the save after the takeover kept what was there.
        QCOMPARE(saved.idsByName.keys(), (QList<QString>{QStringLiteral("After"), QStringLiteral("Old")}));
        QCOMPARE(saved.zoomById.value(saved.idsByName.value(QStringLiteral("After")).first()), 5);
        QVERIFY(!QFile::exists(KvSharedFileLock::lockPath(userFile)));
    }

    void importBetweenAHostsLoadAndSaveIsKept_data()
    {
        QTest::addColumn<bool>("waitForIt");
        // The two rows differ only in whether the host is made to notice the import before it
        // saves. In the second the save follows at once, so keeping "Travel" may not depend on the
        // window having shown it.
        QTest::newRow("saved after the window showed it") << true;
        QTest::newRow("saved before the window looked") << false;
    }
    void importBetweenAHostsLoadAndSaveIsKept()
    {
        QFETCH(bool, waitForIt);
        const QString config = seededConfig();
        // An exported file holding "Travel" with zoom mode 5.
        const QString exported = m_dir.filePath(QStringLiteral("travel-%1.xml").arg(m_serial));
        {
            KvProfileModel model;
            auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
            user->setModel(&model);
            model.appendCachedGroup(user);
            model.rootGroup()->appendGroup(user, 0);
            auto *travel = new KvProfileItem(&model);
            // Comes before the id and the name are set, so that those two stand whatever the
            // fixture filled in.
            ProfileFixture::fillEveryField(*travel);
            travel->setProfileID(user->newProfileID());
            travel->setNativeName(QStringLiteral("Travel"));
            travel->setModel(&model);
            model.addUserProfile(travel);
            // The zoom choice is filed under the profile's id, so the id must be final by now.
            model.addprofileextdata(travel->profileID(), 5);
            QVERIFY(model.exportUserProfiles(exported));
        }
        // Given a running host,
        Host host;
        QString problem;
        QVERIFY2(host.start(config, &problem), qPrintable(problem));
        // "Mine" is not saved yet: while the tool writes the files, it exists only in the memory
        // of the host.
        QVERIFY(host.command(QStringLiteral("saveas Mine 4")).startsWith(QLatin1String("ok")));
        // when the tool imports into its config dir,
        QProcess tool;
        tool.start(QStringLiteral(KVPROFILE_TOOL), {QStringLiteral("import-user"), sampleDb(), QStringLiteral("--set"),
                                                    QStringLiteral("1"), QStringLiteral("--user"),
                                                    config + QStringLiteral("/userprofiles.xml"), exported,
                                                    QStringLiteral("--zoom"), config});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        // the host's window shows the imported profile (when given the time),
        if (waitForIt)
            QVERIFY(host.command(QStringLiteral("wait Travel")).startsWith(QLatin1String("ok")));
        // and its save on exit keeps it, with its zoom choice, beside its own.
        QCOMPARE(host.command(QStringLiteral("save urz")), QStringLiteral("ok"));
        host.quit();
        const Saved saved = readConfig(config);
        QCOMPARE(saved.idsByName.keys(), (QList<QString>{QStringLiteral("Mine"), QStringLiteral("Old"), QStringLiteral("Travel")}));
        QCOMPARE(saved.zoomById.value(saved.idsByName.value(QStringLiteral("Travel")).first()), 5);
        QCOMPARE(saved.zoomById.value(saved.idsByName.value(QStringLiteral("Mine")).first()), 4);
        // The host and the tool each added a profile without knowing of the other's, so both may
        // have chosen the same id. The saved files must tell them apart, or zoom 5 and zoom 4
        // would fall on one id.
        QVERIFY(saved.idsByName.value(QStringLiteral("Travel")) != saved.idsByName.value(QStringLiteral("Mine")));
    }
};

// This process creates no widgets, so it needs no GUI application; the windows live in the host
// processes.
QTEST_GUILESS_MAIN(TestSharedConfigDir)
#include "tst_sharedconfigdir.moc"
