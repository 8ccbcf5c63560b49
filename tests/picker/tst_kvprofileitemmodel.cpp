// The flat list of one group's profiles: same rows and internal ids as the catalogue.
#include "pickerfixture.h"

#include "kvprofileitem.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

// Checks a one-column list model that shows one group of the catalogue, chosen with
// setParentIndex(). Each test builds a PickerCatalogue and hands its model to the list; most then
// pick a group and compare rows, ids and data with the source. Later tests change or destroy the
// catalogue and watch how the list follows. Signal counts matter as much as contents, because a
// view keeps its selection through row signals but loses it on a reset.
class tst_KvProfileItemModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsMirrorTheGroupWithCatalogueIds_data();
    void rowsMirrorTheGroupWithCatalogueIds();
    void withoutModelOrParentTheListIsEmpty();
    void settingParentIndexResetsAndSettingModelDoesNot();
    void catalogueRowChangesReachTheListAsTheSameRowChanges();
    void catalogueDestroyedFirstLeavesAnEmptyList();
    void passesTheModelTester();
};

void tst_KvProfileItemModel::rowsMirrorTheGroupWithCatalogueIds_data()
{
    QTest::addColumn<int>("groupID");
    QTest::newRow("plain group") << 10;
    QTest::newRow("All Profiles") << 1;
    QTest::newRow("User Defined") << 3;
}

void tst_KvProfileItemModel::rowsMirrorTheGroupWithCatalogueIds()
{
    QFETCH(int, groupID);
    PickerCatalogue catalogue;
    KvProfileModel *model = catalogue.model();
    KvProfileItemModel flat;
    flat.setModel(model);
    const QModelIndex group = catalogue.groupIndex(groupID);
    flat.setParentIndex(group);
    QCOMPARE(flat.parentIndex(), group);
    QCOMPARE(flat.rowCount(), model->rowCount(group));
    QCOMPARE(flat.columnCount(), 1);
    // Without this check an empty group would skip the loop below and pass with nothing compared.
    QVERIFY(flat.rowCount() > 0);
    for (int row = 0; row < flat.rowCount(); ++row) {
        const QModelIndex index = flat.index(row, 0);
        const QModelIndex source = model->index(row, 0, group);
        QCOMPARE(index.internalId(), source.internalId());
        // The upper 16 bits of the id hold the group, so a row of group 10 gives 10 after the
        // shift. A profile listed under two groups therefore has two different ids.
        QCOMPARE(quint32(index.internalId()) >> 16, quint32(groupID));
        QCOMPARE(index.data(), source.data());
        QCOMPARE(index.data(Qt::ToolTipRole), source.data(Qt::ToolTipRole));
        QVERIFY(!index.parent().isValid());
        QCOMPARE(flat.rowCount(index), 0);
    }
    // Valid rows run from 0 to rowCount() - 1 and list rows have no children, so all three
    // requests must give an invalid index.
    QVERIFY(!flat.index(flat.rowCount(), 0).isValid());
    QVERIFY(!flat.index(-1, 0).isValid());
    QVERIFY(!flat.index(0, 0, flat.index(0, 0)).isValid());
}

void tst_KvProfileItemModel::withoutModelOrParentTheListIsEmpty()
{
    KvProfileItemModel flat;
    QCOMPARE(flat.rowCount(), 0);
    QCOMPARE(flat.columnCount(), 0);
    QVERIFY(!flat.index(0, 0).isValid());
    // data() is called with an invalid index here and must answer with an invalid QVariant.
    QVERIFY(!flat.data(flat.index(0, 0)).isValid());

    PickerCatalogue catalogue;
    flat.setModel(catalogue.model());
    QCOMPARE(flat.model(), catalogue.model());
    // The invalid parent index names the catalogue's top level: the groups.
    QCOMPARE(flat.rowCount(), catalogue.model()->rowCount());
}

void tst_KvProfileItemModel::settingParentIndexResetsAndSettingModelDoesNot()
{
    PickerCatalogue catalogue;
    KvProfileItemModel flat;
    QSignalSpy resets(&flat, &QAbstractItemModel::modelReset);
    QVERIFY(resets.isValid());
    flat.setModel(catalogue.model());
    // Setting the model emits no reset even though rows become available, so the count reaches 1
    // only through setParentIndex().
    QCOMPARE(resets.count(), 0);
    flat.setParentIndex(catalogue.groupIndex(12));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(flat.rowCount(), 2);
    QCOMPARE(flat.index(1, 0).data().toString(), QStringLiteral("AAC Audio (m4a)"));
}

void tst_KvProfileItemModel::catalogueRowChangesReachTheListAsTheSameRowChanges()
{
    PickerCatalogue catalogue;
    KvProfileModel *model = catalogue.model();
    KvProfileItemModel flat;
    flat.setModel(model);
    flat.setParentIndex(catalogue.groupIndex(2));
    // Fatal mode aborts at the first broken model rule, which points at the very change that
    // caused it.
    QAbstractItemModelTester tester(&flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&flat, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&flat, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&flat, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&flat, &QAbstractItemModel::rowsMoved);
    QVERIFY(resets.isValid() && inserted.isValid() && removed.isValid() && moved.isValid());
    QCOMPARE(flat.rowCount(), 0);

    // A recent pick inserts a row of "Recent Used"; picking an older one again moves it.
    model->addRecentUsedProfile(catalogue.index(10, 102));
    model->addRecentUsedProfile(catalogue.index(12, 301));
    QCOMPARE(inserted.count(), 2);
    // The latest pick comes first: 102 was added before 301, so it now sits in row 1.
    QCOMPARE(flat.index(0, 0).data().toString(), QStringLiteral("MP3 Audio"));
    // A persistent index follows its row only if the list announces the move properly, so it must
    // go from row 1 to row 0.
    const QPersistentModelIndex mpeg4 = flat.index(1, 0);
    model->addRecentUsedProfile(catalogue.index(10, 102));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(mpeg4.row(), 0);
    QCOMPARE(flat.index(0, 0).data().toString(), QStringLiteral("MP4 Video (MPEG-4)"));

    // A new user profile is one more row at the end of "All Profiles" while the list shows it.
    flat.setParentIndex(catalogue.groupIndex(1));
    const int before = flat.rowCount();
    // setParentIndex() has just reset the list; clearing the spy lets the final check prove that
    // adding and removing profiles cause no reset.
    resets.clear();
    auto *profile = new KvProfileItem(model);
    profile->setModel(model);
    profile->setProfileID(10001);
    profile->setNativeName(QStringLiteral("Second own"));
    QVERIFY(model->addUserProfile(profile).isValid());
    // Two insertions came from the recent picks above, and the new profile makes the third.
    QCOMPARE(inserted.count(), 3);
    // Argument 1 of rowsInserted is the first new row; the old row count means the profile was
    // appended.
    QCOMPARE(inserted.last().at(1).toInt(), before);
    QCOMPARE(flat.rowCount(), before + 1);
    QCOMPARE(flat.index(before, 0).data().toString(), QStringLiteral("Second own"));

    // Deleting the first user profile removes its row; rows after it keep their place.
    const QPersistentModelIndex second = flat.index(before, 0);
    QVERIFY(model->removeUserProfile(catalogue.profile(10000)));
    QCOMPARE(removed.count(), 1);
    // The removed row lay above this one, so the persistent index moves up by one and still names
    // the same profile.
    QCOMPARE(second.row(), before - 1);
    QCOMPARE(second.data().toString(), QStringLiteral("Second own"));
    QCOMPARE(resets.count(), 0);

    // Rows of other groups change nothing here.
    flat.setParentIndex(catalogue.groupIndex(10));
    removed.clear();
    inserted.clear();
    model->addRecentUsedProfile(catalogue.index(12, 302));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
}

void tst_KvProfileItemModel::catalogueDestroyedFirstLeavesAnEmptyList()
{
    // Held by pointer so that the catalogue can be destroyed while the list and its tester are
    // still alive.
    auto catalogue = std::make_unique<PickerCatalogue>();
    KvProfileItemModel flat;
    QAbstractItemModelTester tester(&flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
    flat.setModel(catalogue->model());
    flat.setParentIndex(catalogue->groupIndex(10));
    QCOMPARE(flat.rowCount(), 3);
    catalogue.reset();
    QVERIFY(!flat.model());
    QCOMPARE(flat.rowCount(), 0);
    QVERIFY(!flat.parentIndex().isValid());
    QVERIFY(!flat.index(0, 0).isValid());
    QVERIFY(!flat.data(flat.index(0, 0)).isValid());
}

void tst_KvProfileItemModel::passesTheModelTester()
{
    PickerCatalogue catalogue;
    KvProfileItemModel flat;
    // The tester is attached before the model is set, so it sees each switch of group, including
    // the one back to the top level.
    QAbstractItemModelTester tester(&flat, QAbstractItemModelTester::FailureReportingMode::QtTest);
    flat.setModel(catalogue.model());
    flat.setParentIndex(catalogue.groupIndex(10));
    flat.setParentIndex(catalogue.groupIndex(1));
    flat.setParentIndex(QModelIndex());
    flat.setParentIndex(catalogue.groupIndex(13));
    QCOMPARE(flat.rowCount(), 30);
}

QTEST_MAIN(tst_KvProfileItemModel)
#include "tst_kvprofileitemmodel.moc"
