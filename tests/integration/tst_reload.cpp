// The host switches profile sets at run time: the shipped sample catalogue is
// loaded again onto the model that the box, its open popup and the settings
// dialog show.
#include "settingsfixture.h"

#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Loads set 1 of the sample catalogue into a model, shows it in a box with its popup or in the
// settings dialog, then loads set 2 into the same model and checks what the widgets hold on to.
// Profiles are not fixed in the tests: profileOf() compares the two sets and picks one that fits
// the case. Results are checked by group and profile ID, which are unpacked from the index's
// internalId, because indexes taken before the reload cannot be used after it.
QString sampleDatabase()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

QString iconDirectory()
{
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons");
}

// The group ID sits above the low 16 bits and the profile ID in them: group 30 with profile 5 is
// 30 * 65536 + 5 = 1966085, and the shift gives 30 back.
int groupIdOf(const QModelIndex &index)
{
    return int(quint32(index.internalId()) >> 16);
}

int profileIdOf(const QModelIndex &index)
{
    return int(quint32(index.internalId()) & 0xFFFF);
}

} // namespace

class TestReload : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KvProfileModel> m_model;

    // Takes the model as a parameter so that profileOf() can load a second one beside m_model.
    bool load(KvProfileModel &model, int set)
    {
        return model.loadProfileFromDB(sampleDatabase(), set, iconDirectory(), m_dir.filePath(QStringLiteral("user.xml")),
                                       m_dir.filePath(QStringLiteral("recent.xml")));
    }
    // A profile listed by group groupID in set `from`, found in set `to` under that group
    // (sameGroup), only under other groups (!sameGroup, inSet), or not at all (!inSet).
    int profileOf(int groupID, bool sameGroup, bool inSet)
    {
        // Set 2 goes into a model of its own, so m_model stays at set 1. This must therefore be
        // called before the test reloads m_model.
        KvProfileModel to;
        if (!load(to, 2))
            return -1;
        const KvProfileGroup *group = m_model->groupByID(groupID);
        // An unknown group skips the loop and gives -1, the same as no match; most callers check
        // for it.
        for (int i = 0; group && i < group->itemCount(); ++i) {
            const int id = group->item(i)->profileID();
            const bool listedThere = to.indexByGroupIDAndProfileID(groupID, id).isValid();
            const bool loadedThere = to.profileByID(id) != nullptr;
            // With sameGroup set, inSet is not looked at. For group 10, false and true, the
            // profile must be absent from group 10 in set 2 but still be known there by its ID.
            if (sameGroup ? listedThere : (!listedThere && loadedThere == inSet))
                return id;
        }
        return -1;
    }

private Q_SLOTS:
    // Runs before each test, so each starts from set 1 in a new model.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_model.reset(new KvProfileModel);
        QVERIFY(load(*m_model, 1));
        new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal, m_model.get());
    }
    void cleanup()
    {
        m_model.reset();
        // Boxes and dialogs live on the tests' stacks and are gone by now; a popup or prompt left
        // behind fails here.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void boxFindsItsProfileAgain_data()
    {
        QTest::addColumn<int>("groupID");
        QTest::addColumn<bool>("sameGroup");
        QTest::addColumn<bool>("inSet");
        QTest::addColumn<int>("expectedGroupID"); // -1: none
        QTest::newRow("same group in the new set") << 30 << true << true << 30;
        // The expected group 1 differs from the starting group 10, so this row also expects one
        // change signal.
        QTest::newRow("group not in the new set: under All Profiles") << 10 << false << true << 1;
        QTest::newRow("profile not in the new set: none") << 10 << false << false << -1;
    }
    void boxFindsItsProfileAgain()
    {
        QFETCH(int, groupID);
        QFETCH(bool, sameGroup);
        QFETCH(bool, inSet);
        QFETCH(int, expectedGroupID);
        const int profileID = profileOf(groupID, sameGroup, inSet);
        QVERIFY(profileID >= 0);
        KvProfileBox box;
        box.show();
        box.setProfileModel(m_model.get(), m_model->indexByGroupIDAndProfileID(groupID, profileID));
        box.showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(box.profileView()->window()));
        // Created after the model and popup are set up, so it counts only what the reload sends.
        QSignalSpy changed(&box, &KvProfileBox::currentItemIndexChanged);

        QVERIFY(load(*m_model, 2));
        const QModelIndex current = box.currentItemIndex();
        if (expectedGroupID < 0) {
            QVERIFY(!current.isValid());
            // Losing the profile must be told to the host exactly once.
            QCOMPARE(changed.count(), 1);
            return;
        }
        QCOMPARE(groupIdOf(current), expectedGroupID);
        QCOMPARE(profileIdOf(current), profileID);
        // The index has to lead to the item the model holds now, not to one from before the
        // reload.
        QCOMPARE(m_model->profileByModelIndex(current), m_model->profileByID(profileID));
        QCOMPARE(box.currentText(), m_model->profileByID(profileID)->name());
        // A new place for the profile is a change the host hears of; the same place is none.
        QCOMPARE(changed.count(), expectedGroupID == groupID ? 0 : 1);
        // The popup stayed open through the reload and has to agree with the box.
        QCOMPARE(box.profileView()->currentItemIndex(), current);
    }

    void dialogKeepsItsProfileThroughAReload()
    {
        const int profileID = profileOf(30, true, true);
        QVERIFY(profileID >= 0);
        KvProfileSettingDlg dlg;
        QVERIFY(dlg.init(m_model.get(), m_model->indexByGroupIDAndProfileID(30, profileID), nullptr, nullptr));
        dlg.show();
        QVERIFY(load(*m_model, 2));
        QCOMPARE(groupIdOf(dlg.selectedItemIndex()), 30);
        QCOMPARE(m_model->profileByModelIndex(dlg.selectedItemIndex()), m_model->profileByID(profileID));
        // A bare item outside the catalogue, filled by the dialog; its format_ext is then compared
        // with the reloaded profile's.
        KvProfileItem settings(nullptr);
        QVERIFY(dlg.getUserSettings(&settings));
        QCOMPARE(settings.format_ext, m_model->profileByID(profileID)->format_ext);
    }

    void openSearchKeepsMatchingThroughAReload()
    {
        KvProfileBox box;
        box.show();
        box.setProfileModel(m_model.get(), m_model->indexByGroupIDAndProfileID(30, profileOf(30, true, true)));
        box.showPopup();
        KvProfileView *view = box.profileView();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        auto *edit = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
        auto *profiles = view->findChild<QListView *>(QStringLiteral("lstItem"));
        // The click comes first so that the typed keys go to the search field.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("mp4"));

        QVERIFY(load(*m_model, 2));
        // Counted from the catalogue itself, each match adding 1, so the filtered list is checked
        // against an independent figure.
        int expected = 0;
        for (int i = 0; i < m_model->groupAll()->itemCount(); ++i)
            expected += m_model->groupAll()->item(i)->name().contains(QStringLiteral("mp4"), Qt::CaseInsensitive);
        // With no match at all, an empty list would pass the checks below without proving
        // anything.
        QVERIFY(expected > 0);
        QCOMPARE(profiles->model()->rowCount(), expected);
        // The right count could still be made up of wrong rows, so each shown name is tested too.
        for (int row = 0; row < profiles->model()->rowCount(); ++row)
            QVERIFY(profiles->model()->index(row, 0).data().toString().contains(QStringLiteral("mp4"), Qt::CaseInsensitive));
        QCOMPARE(edit->text(), QStringLiteral("mp4"));
    }
};

QTEST_MAIN(TestReload)
#include "tst_reload.moc"
