// The demo's File > Export User Profiles... and Import User Profiles...: the
// files they write and the report the user sees; where the demo keeps the
// user's files, that it keeps every change at once, and what it says about
// files it cannot use or places it cannot write.
#include "demowindow.h"
#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofileusergroup.h"
#include "modalanswerer.h"
#include "profilefixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#endif

namespace {

QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

DemoOptions options(const QString &configDir)
{
    DemoOptions o;
    o.databasePath = sampleDb();
    o.iconDir = qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons");
    o.configDir = configDir;
    return o;
}

// Adds a user profile the way the tests need it: all fields filled, then its own ID and name, then
// a zoom choice. The model becomes its QObject parent.
KvProfileItem *addUserProfile(KvProfileModel *model, const QString &name, int zoom)
{
    KvProfileUserGroup *user = model->groupUserDefined();
    auto *p = new KvProfileItem(model);
    ProfileFixture::fillEveryField(*p);
    // The ID and the name are set after fillEveryField(), which would otherwise overwrite them.
    p->setProfileID(user->newProfileID());
    p->setNativeName(name);
    p->setModel(model);
    model->addUserProfile(p);
    // The zoom choice is stored under the profile's ID, so the ID has to be final by now.
    model->addprofileextdata(p->profileID(), zoom);
    return p;
}

// A file that is missing or cannot be opened gives an empty array, so a contains() check on the
// result fails and needs no error handling of its own.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Opens another window on the same directory, as a later start of the demo would, and lists the
// names it loads from disk.
QStringList userProfileNames(const QString &configDir)
{
    DemoWindow window(options(configDir));
    QStringList names;
    // A failed load gives a marker text and not an empty list, so it cannot pass for a user
    // without profiles.
    if (!window.loadCatalogue())
        return {QStringLiteral("<no catalogue>")};
    const KvProfileUserGroup *user = window.model()->groupUserDefined();
    for (int i = 0; i < user->directItemCount(); ++i)
        names.append(user->directItem(i)->nativeName());
    return names;
}

// The child process of killedBySigtermLosesNothing: the demo's window with one change made,
// then running until it is killed.
int runChangedDemo(int argc, char **argv)
{
    // main() has made no application object when it calls this function, so the child makes its
    // own here.
    QApplication app(argc, argv);
    DemoWindow window(options(qEnvironmentVariable("KVDEMO_CHILD_CONFIG")));
    // The exit code 3 stands for a catalogue that did not load. In that case the parent gets no
    // "changed" line and its wait for output fails.
    if (!window.loadCatalogue())
        return 3;
    window.show();
    addUserProfile(window.model(), QStringLiteral("Before SIGTERM"), 5);
    // Tells the parent that the change has been made. It is printed after addUserProfile()
    // returns, so whatever is saved at once is on disk by then.
    std::fputs("changed\n", stdout);
    // Standard output to a pipe is buffered in full. Without the flush the line would stay in the
    // child while the parent waits for it.
    std::fflush(stdout);
    return app.exec();
}

} // namespace

// The tests drive real windows, each test or data row with a configuration directory of its own
// below m_dir, so saved files do not leak from one to the next. Where a message box is expected, a
// ModalAnswerer is set up first.
class TestDemoUserProfiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fileMenuOffersExportAndImport()
    {
        DemoWindow window(options(m_dir.filePath(QStringLiteral("menu"))));
        QVERIFY(window.loadCatalogue());
        auto *exportAction = window.findChild<QAction *>(QStringLiteral("actExportUserProfiles"));
        auto *importAction = window.findChild<QAction *>(QStringLiteral("actImportUserProfiles"));
        QVERIFY(exportAction && importAction);
        QCOMPARE(exportAction->text(), QStringLiteral("&Export User Profiles..."));
        QCOMPARE(importAction->text(), QStringLiteral("&Import User Profiles..."));
        const QList<QAction *> menus = window.menuBar()->actions();
        QVERIFY(!menus.isEmpty());
        // The File menu is taken by position, as the first entry of the menu bar.
        QVERIFY(menus.first()->menu()->actions().contains(exportAction));
        QVERIFY(menus.first()->menu()->actions().contains(importAction));
    }

    void profileLabelNamesThePickerAndTakesTheKeyboardThere()
    {
        DemoWindow window(options(m_dir.filePath(QStringLiteral("label"))));
        QVERIFY(window.loadCatalogue());
        window.show();
        // Keyboard focus and shortcuts work in an active window only, so the test waits for
        // activation before it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = window.findChild<QWidget *>(QStringLiteral("demoProfileBox"));
        QVERIFY(box);
        // Named through the label relation, the one way a combo box gets a name on Linux.
        QString labelledBy;
        // Each relation pairs an accessible interface with the kind of relation. The filter leaves
        // those that act as a label for the box, and the name is read from the interface.
        const auto labels = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        for (const auto &relation : labels) {
            if (relation.first)
                labelledBy = relation.first->text(QAccessible::Name);
        }
        QCOMPARE(labelledBy, QStringLiteral("Profile:"));
        // Focus is first put on another widget, so that the last check proves that Alt+P moved it.
        window.findChild<QWidget *>(QStringLiteral("btnSettings"))->setFocus();
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void exportedProfilesImportIntoAnotherInstallationAndTheReportIsShown()
    {
        const QString exported = m_dir.filePath(QStringLiteral("moved.xml"));
        {
            // The old window lives in this scope alone. It is gone before the second installation
            // starts, and the exported file is the one thing that passes between them.
            DemoWindow old(options(m_dir.filePath(QStringLiteral("old"))));
            QVERIFY(old.loadCatalogue());
            addUserProfile(old.model(), QStringLiteral("My Phone"), 5);
            // This name is also in use in the new installation, which forces the import to rename
            // the profile.
            addUserProfile(old.model(), QStringLiteral("MP4 H.264 Video"), 4);
            // The answerer has to exist before the export, because the report box is modal and the
            // call does not return until someone has closed it.
            ModalAnswerer answerer;
            answerer.press(QDialogButtonBox::Ok);
            QVERIFY(old.exportUserProfilesTo(exported));
            QCOMPARE(answerer.answeredCount(), 1);
            QVERIFY2(answerer.texts().first().contains(exported), qPrintable(answerer.texts().first()));
        }

        const QString config = m_dir.filePath(QStringLiteral("new"));
        DemoWindow fresh(options(config));
        QVERIFY(fresh.loadCatalogue());
        ModalAnswerer answerer;
        answerer.press(QDialogButtonBox::Ok);
        QVERIFY(fresh.importUserProfilesFrom(exported));
        QCOMPARE(answerer.answeredCount(), 1);
        // "My Phone" is free and keeps its name. "MP4 H.264 Video" is taken, so it arrives with
        // "(2)" added, and the report gives both names.
        QCOMPARE(answerer.texts().first(),
                 QStringLiteral("Added: My Phone\nAdded as \"MP4 H.264 Video (2)\": \"MP4 H.264 Video\" (the name was in use)"));

        // Saved at once: a later start finds the profiles and their zoom choices.
        DemoWindow later(options(config));
        QVERIFY(later.loadCatalogue());
        KvProfileUserGroup *user = later.model()->groupUserDefined();
        QCOMPARE(user->directItemCount(), 2);
        QCOMPARE(user->directItem(0)->nativeName(), QStringLiteral("My Phone"));
        // The IDs are read from the loaded profiles, since the import may have given out new ones.
        // The zoom values 5 and 4 must have followed their profiles.
        QCOMPARE(later.model()->getprofileextdata(user->directItem(0)->profileID()), 5);
        QCOMPARE(user->directItem(1)->nativeName(), QStringLiteral("MP4 H.264 Video (2)"));
        QCOMPARE(later.model()->getprofileextdata(user->directItem(1)->profileID()), 4);
    }

    void aFileThatIsNoExportIsReportedAndChangesNothing()
    {
        const QString bad = m_dir.filePath(QStringLiteral("bad.xml"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Neither element is closed, so the XML ends too early.
        file.write("<UserProfileSet><Profile>");
        // Closed by hand, because the file object lives to the end of the test and the import
        // needs the bytes on disk.
        file.close();
        const QString config = m_dir.filePath(QStringLiteral("bad-config"));
        DemoWindow window(options(config));
        QVERIFY(window.loadCatalogue());
        ModalAnswerer answerer;
        answerer.press(QDialogButtonBox::Ok);
        QVERIFY(!window.importUserProfilesFrom(bad));
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(answerer.texts().first().startsWith(QStringLiteral("Nothing was imported")));
        QCOMPARE(window.model()->groupUserDefined()->directItemCount(), 0);
        // No user file may appear, so a refused import must not trigger a save either.
        QVERIFY(!QFile::exists(config + QStringLiteral("/userprofiles.xml")));
    }

    void everyChangeIsSavedAtOnce()
    {
        const QString config = m_dir.filePath(QStringLiteral("at-once"));
        DemoWindow window(options(config));
        QVERIFY(window.loadCatalogue());
        // An empty problem text means that the window has a place to save to; the status label
        // then names the directory.
        QVERIFY(window.saveProblem().isEmpty());
        auto *status = window.findChild<QLabel *>(QStringLiteral("lblSaveStatus"));
        QVERIFY(status);
        QCOMPARE(status->text(), QStringLiteral("Your profiles are saved in %1").arg(config));
        // Loading alone writes nothing.
        QVERIFY(!QFile::exists(config + QStringLiteral("/userprofiles.xml")));

        addUserProfile(window.model(), QStringLiteral("Kept Now"), 4);
        // The file is read straight after the change with no event loop in between, so a save put
        // off to a timer would fail here.
        QVERIFY(fileBytes(config + QStringLiteral("/userprofiles.xml")).contains("Kept Now"));
        const QModelIndex all = window.model()->groupModelIndex(window.model()->groupAll());
        // Puts the first profile of the group of all profiles on the recent list, which has a file
        // of its own. The next lines look for that profile's ID there.
        window.model()->addRecentUsedProfile(window.model()->index(0, 0, all));
        const int picked = window.model()->profileByModelIndex(window.model()->index(0, 0, all))->profileID();
        QVERIFY(fileBytes(config + QStringLiteral("/recentprofiles.xml")).contains(QStringLiteral("<ProfileID value=\"%1\"/>").arg(picked).toUtf8()));
        // The window is still open: nothing waited for it to close.
        QCOMPARE(userProfileNames(config), QStringList{QStringLiteral("Kept Now")});
    }

    void killedBySigtermLosesNothing()
    {
#ifndef Q_OS_UNIX
        QSKIP("SIGTERM is a Unix signal");
#else
        const QString config = m_dir.filePath(QStringLiteral("sigterm"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child is this same test program. main() sees the variable and runs the changed demo
        // in place of the tests, using this directory.
        environment.insert(QStringLiteral("KVDEMO_CHILD_CONFIG"), config);
        // The offscreen platform lets the child show its window without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        // The child's error output goes to the test's own, so the reason for a failed start can be
        // seen in the log.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        // The signal must not be sent before the child has reported its change, so the parent
        // waits for that line for up to a minute.
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("changed"));
        QCOMPARE(::kill(pid_t(child.processId()), SIGTERM), 0);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // ended by the signal, no close event
        // The name can come from the files alone, as the process that made the change is dead.
        QCOMPARE(userProfileNames(config), QStringList{QStringLiteral("Before SIGTERM")});
#endif
    }

    void withoutHomeTheDemoSaysItCannotSave()
    {
        // Both variables are saved here and put back before the first check, because a failed
        // QVERIFY returns from the function at once and would leave the later tests without them.
        const QByteArray home = qgetenv("HOME");
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        QString problem;
        const QString dir = DemoWindow::defaultConfigDir(&problem);
        qputenv("HOME", home);
        // If the variable was not set before, it stays unset. Setting an empty value would leave
        // it defined.
        if (!xdg.isEmpty())
            qputenv("XDG_CONFIG_HOME", xdg);
        QVERIFY(dir.isEmpty());
        QCOMPARE(problem, QStringLiteral("HOME is not set, so there is no configuration directory to keep them in"));

        DemoOptions o = options(QString());
        // The empty directory goes with the reason found above, and the window has to show that
        // reason word for word.
        o.configDirProblem = problem;
        DemoWindow window(o);
        QVERIFY(window.loadCatalogue());
        QCOMPARE(window.saveProblem(), problem);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblSaveStatus"))->text(),
                 QStringLiteral("Your profiles are not saved: ") + problem);
        addUserProfile(window.model(), QStringLiteral("Nowhere"), 1);
        // The profile can still be added to the model. Saving is what has to fail, and it must say
        // so through its return value.
        QVERIFY(!window.saveUserFiles());
    }

    void aConfigDirThatCannotBeMadeIsNamed()
    {
        // A plain file stands where a parent directory is needed, so creating the directory fails
        // for any user. Removed write permission would not stop root.
        const QString blocker = m_dir.filePath(QStringLiteral("a-file"));
        QVERIFY(writeBytes(blocker, "not a directory"));
        const QString config = blocker + QStringLiteral("/config");
        DemoWindow window(options(config));
        QVERIFY(window.loadCatalogue());
        QCOMPARE(window.saveProblem(), QStringLiteral("the directory %1 cannot be created").arg(config));
        QVERIFY2(window.findChild<QLabel *>(QStringLiteral("lblSaveStatus"))->text().contains(config),
                 qPrintable(window.findChild<QLabel *>(QStringLiteral("lblSaveStatus"))->text()));
        QVERIFY(!window.saveUserFiles());
    }

    void unreadableUserFilesAreShownWithTheirCopies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("user profiles") << QStringLiteral("userprofiles.xml");
        QTest::newRow("recent list") << QStringLiteral("recentprofiles.xml");
        QTest::newRow("zoom choices") << QStringLiteral("profileext.data");
    }
    void unreadableUserFilesAreShownWithTheirCopies()
    {
        QFETCH(QString, file);
        // The dot is replaced in a copy, since replace() changes its string in place and the real
        // file name is needed below. For example, userprofiles.xml gives the directory
        // broken-userprofiles-xml.
        const QString config = m_dir.filePath(QStringLiteral("broken-") + QString(file).replace(QLatin1Char('.'), QLatin1Char('-')));
        QVERIFY(QDir().mkpath(config));
        const QString broken = config + QLatin1Char('/') + file;
        // The text starts a tag and does not end it, so it is not well-formed in any of the three
        // files.
        QVERIFY(writeBytes(broken, "<cut off"));
        DemoWindow window(options(config));
        QVERIFY(window.loadCatalogue());
        auto *label = window.findChild<QLabel *>(QStringLiteral("lblFileWarnings"));
        QVERIFY(label);
        QVERIFY(!label->isHidden());
        QCOMPARE(window.fileWarningLines().size(), 1);
        QVERIFY2(label->text().startsWith(broken + QStringLiteral(" could not be read (not well-formed XML")), qPrintable(label->text()));
        QVERIFY(label->text().contains(QLatin1String("kept aside when your profiles are next saved")));

        addUserProfile(window.model(), QStringLiteral("After The Break"), 4);
        // Adding the profile above has already triggered a save and this is another one. Still,
        // just one copy of the broken file may exist afterwards.
        QVERIFY(window.saveUserFiles());
        // The ending of the copy's name is not fixed, so it is found by pattern and then used in
        // the checks on its content and on the label.
        const QStringList copies = QDir(config).entryList({file + QStringLiteral(".unreadable-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        // The copy has to hold the broken file's bytes unchanged.
        QCOMPARE(fileBytes(config + QLatin1Char('/') + copies.first()), QByteArray("<cut off"));
        QVERIFY2(label->text().contains(QStringLiteral("it was kept as %1/%2").arg(config, copies.first())), qPrintable(label->text()));
    }

    void reportNamesEveryOutcome()
    {
        KvProfileModel::UserImportReport report;
        report.fileRead = true;
        report.added = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        report.skipped = QStringList{QStringLiteral("C")};
        report.replaced = QStringList{QStringLiteral("D")};
        // Each refusal is a pair of name and reason. A profile without a name is shown as a pair
        // of empty quotes.
        report.refused = {{QString(), QStringLiteral("it has no name")}};
        // The lines come in a fixed order: added, replaced, skipped, not imported. The order in
        // which the report was filled above does not matter.
        QCOMPARE(DemoWindow::importReportText(report),
                 QStringLiteral("Added: A, B\nReplaced: D\nSkipped: C\nNot imported: \"\" (it has no name)"));
        QCOMPARE(DemoWindow::importReportText(KvProfileModel::UserImportReport()), QStringLiteral("The file holds no profiles."));
    }
};

// Written by hand and not with QTEST_MAIN, because this program also serves as the child process
// of the SIGTERM test.
int main(int argc, char **argv)
{
    // Decided before a QApplication is made, as a process can have just one and runChangedDemo()
    // creates its own.
    if (qEnvironmentVariableIsSet("KVDEMO_CHILD_CONFIG"))
        return runChangedDemo(argc, argv);
    QApplication app(argc, argv);
    TestDemoUserProfiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demouserprofiles.moc"
