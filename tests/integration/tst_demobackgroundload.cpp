// The demo on the screen: the window opens at once, shows that it is busy, and
// takes the catalogue from a worker thread when it arrives.
#include "demowindow.h"
#include "kvprofilebox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QPushButton>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Both tests call loadCatalogueInBackground() on a window that is not shown, then wait for
// catalogueLoaded, whose first argument tells success from failure.
class TestDemoBackgroundLoad : public QObject
{
    Q_OBJECT

private:
    // The configuration directory is a fresh temporary one in each test, so no user files from
    // elsewhere get into the catalogue.
    static DemoOptions options(const QString &configDir, const QString &database)
    {
        DemoOptions options;
        options.databasePath = database;
        options.iconDir = qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons");
        options.configDir = configDir;
        return options;
    }

private Q_SLOTS:
    void theWindowIsBusyUntilTheCatalogueArrives()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString database = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
        DemoWindow window(options(dir.path(), database));
        QSignalSpy loaded(&window, &DemoWindow::catalogueLoaded);
        QVERIFY(loaded.isValid());
        // Kept just to compare the address later: the window must swap in the loaded model and not
        // fill this one.
        KvProfileModel *empty = window.model();
        window.loadCatalogueInBackground();
        auto *busy = window.findChild<QProgressBar *>(QStringLiteral("busyIndicator"));
        QVERIFY(busy);
        QVERIFY(window.isLoading());
        // isHidden() is asked and not isVisible(), because children of a window that was never
        // shown are not visible in either state.
        QVERIFY(!busy->isHidden());
        QVERIFY(!window.profileBox()->isEnabled());
        // Nothing reaches the empty model meanwhile.
        auto *settings = window.findChild<QPushButton *>(QStringLiteral("btnSettings"));
        auto *exportAction = window.findChild<QAction *>(QStringLiteral("actExportUserProfiles"));
        QVERIFY(settings && exportAction);
        QVERIFY(!settings->isEnabled());
        QVERIFY(!exportAction->isEnabled());

        // The spy's wait() runs the event loop, and this is where the worker's result reaches the
        // window.
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        QVERIFY(!window.isLoading());
        QVERIFY(busy->isHidden());
        QVERIFY(window.profileBox()->isEnabled());
        QVERIFY(settings->isEnabled() && exportAction->isEnabled());
        KvProfileModel *model = window.model();
        QVERIFY(model != empty);
        QCOMPARE(model->thread(), QThread::currentThread());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        KvProfileModel reference;
        // The reference is loaded on this thread without user files. The window's configuration
        // directory is empty too, so the group counts must agree.
        QVERIFY(reference.loadProfileFromDB(database, 1, options(dir.path(), database).iconDir, QString(), QString()));
        QCOMPARE(model->rowCount(), reference.rowCount());
        // The picker's current index has to resolve in the new model. An index left from the
        // replaced model would not do.
        QVERIFY(model->profileByModelIndex(window.profileBox()->currentItemIndex()));
    }

    void aCatalogueThatCannotBeReadIsToldAndLeavesTheWindowUsable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DemoWindow window(options(dir.path(), dir.filePath(QStringLiteral("absent.db"))));
        QSignalSpy loaded(&window, &DemoWindow::catalogueLoaded);
        window.loadCatalogueInBackground();
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        // The busy display must also end after a failure, not just after a success.
        QVERIFY(window.findChild<QProgressBar *>(QStringLiteral("busyIndicator"))->isHidden());
        QCOMPARE(window.model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestDemoBackgroundLoad)
#include "tst_demobackgroundload.moc"
