// The demo's File > Export User Profiles... and Import User Profiles...: the
// files they write and the report the user sees.
#include "demowindow.h"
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
#include <QTemporaryDir>
#include <QtTest>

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

KvProfileItem *addUserProfile(KvProfileModel *model, const QString &name, int zoom)
{
    KvProfileUserGroup *user = model->groupUserDefined();
    auto *p = new KvProfileItem(model);
    ProfileFixture::fillEveryField(*p);
    p->setProfileID(user->newProfileID());
    p->setNativeName(name);
    p->setModel(model);
    model->addUserProfile(p);
    model->addprofileextdata(p->profileID(), zoom);
    return p;
}

} // namespace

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
        QVERIFY(menus.first()->menu()->actions().contains(exportAction));
        QVERIFY(menus.first()->menu()->actions().contains(importAction));
    }

    void profileLabelNamesThePickerAndTakesTheKeyboardThere()
    {
        DemoWindow window(options(m_dir.filePath(QStringLiteral("label"))));
        QVERIFY(window.loadCatalogue());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = window.findChild<QWidget *>(QStringLiteral("demoProfileBox"));
        QVERIFY(box);
        // Named through the label relation, the one way a combo box gets a name on Linux.
        QString labelledBy;
        const auto labels = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        for (const auto &relation : labels) {
            if (relation.first)
                labelledBy = relation.first->text(QAccessible::Name);
        }
        QCOMPARE(labelledBy, QStringLiteral("Profile:"));
        window.findChild<QWidget *>(QStringLiteral("btnSettings"))->setFocus();
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void exportedProfilesImportIntoAnotherInstallationAndTheReportIsShown()
    {
        const QString exported = m_dir.filePath(QStringLiteral("moved.xml"));
        {
            DemoWindow old(options(m_dir.filePath(QStringLiteral("old"))));
            QVERIFY(old.loadCatalogue());
            addUserProfile(old.model(), QStringLiteral("My Phone"), 5);
            addUserProfile(old.model(), QStringLiteral("MP4 H.264 Video"), 4);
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
        QCOMPARE(answerer.texts().first(),
                 QStringLiteral("Added: My Phone\nAdded as \"MP4 H.264 Video (2)\": \"MP4 H.264 Video\" (the name was in use)"));

        // Saved at once: a later start finds the profiles and their zoom choices.
        DemoWindow later(options(config));
        QVERIFY(later.loadCatalogue());
        KvProfileUserGroup *user = later.model()->groupUserDefined();
        QCOMPARE(user->directItemCount(), 2);
        QCOMPARE(user->directItem(0)->nativeName(), QStringLiteral("My Phone"));
        QCOMPARE(later.model()->getprofileextdata(user->directItem(0)->profileID()), 5);
        QCOMPARE(user->directItem(1)->nativeName(), QStringLiteral("MP4 H.264 Video (2)"));
        QCOMPARE(later.model()->getprofileextdata(user->directItem(1)->profileID()), 4);
    }

    void aFileThatIsNoExportIsReportedAndChangesNothing()
    {
        const QString bad = m_dir.filePath(QStringLiteral("bad.xml"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<UserProfileSet><Profile>");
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
        QVERIFY(!QFile::exists(config + QStringLiteral("/userprofiles.xml")));
    }

    void reportNamesEveryOutcome()
    {
        KvProfileModel::UserImportReport report;
        report.fileRead = true;
        report.added = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        report.skipped = QStringList{QStringLiteral("C")};
        report.replaced = QStringList{QStringLiteral("D")};
        report.refused = {{QString(), QStringLiteral("it has no name")}};
        QCOMPARE(DemoWindow::importReportText(report),
                 QStringLiteral("Added: A, B\nReplaced: D\nSkipped: C\nNot imported: \"\" (it has no name)"));
        QCOMPARE(DemoWindow::importReportText(KvProfileModel::UserImportReport()), QStringLiteral("The file holds no profiles."));
    }
};

QTEST_MAIN(TestDemoUserProfiles)
#include "tst_demouserprofiles.moc"
