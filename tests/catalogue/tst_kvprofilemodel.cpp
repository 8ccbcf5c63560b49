/*
 * Tests the tree model that shows profile groups with their profiles: the rows, ids and data it
 * gives, and how lookups, signals and ownership hold up while profiles are added, deleted,
 * renumbered or picked as recent. A test takes the ready-made SampleCatalogue or builds a small
 * one with CatalogueBuilder, where groups and profiles are made and joined before buildTopGroups()
 * is called and indexes are requested. The internal id of an index holds the group id in the upper
 * 16 bits and, in the lower 16, the profile id or 0xFFFF for a group row. Signal spies and
 * QAbstractItemModelTester watch the changes from outside, as a view would.
 */
#include "cataloguefixture.h"

#include "hxresourcemgr.h"
#include "kvprofileextdata.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// internalId() is as wide as a pointer; the cast keeps the 32 bits that hold the packed group and
// profile ids, so they compare with unsigned constants on 64-bit platforms too.
quint32 idOf(const QModelIndex &index)
{
    return quint32(index.internalId());
}

// Names are read the way a view reads them, through rowCount(), index() and data(). A row that is
// counted but has no index therefore appears as an empty string in the list instead of being
// skipped.
QStringList rowNames(const KvProfileModel &model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

} // namespace

// The class has no members: the tests build their own models, so they can run alone or in another
// order.
class TestKvProfileModel : public QObject
{
    Q_OBJECT

private slots:
    void populatedCataloguePassesModelTesterThroughChanges();
    void emptyCatalogueHasNoRows();
    void topLevelRowsShowGroupsAndTheirProfiles();
    void internalIdsPackGroupAndProfileIds();
    void profileIdsOutsideTheIndexRangeGiveNoIndex();
    void rowCountOfProfileOrUnknownGroupIsZero();
    void dataAnswersDisplayDecorationAndToolTipOnly();
    void headerNamesTheSingleColumn();
    void lookupsByIdTakeTheFirstMatch();
    void lookupsFollowRemovalAndRenumbering();
    void removalHandsTheIdToTheNextProfileOfIt_data();
    void removalHandsTheIdToTheNextProfileOfIt();
    void groupLookupsFollowRenamesAndRenumbering();
    void modelIndexLookupsFollowTheIdRules();
    void modelItemByModelIndexIdDecodesBothKinds();
    void indexByGroupAndProfileNeedsTopLevelGroupListingTheProfile();
    void builtInGroupsAreFoundByNameAndKind();
    void catalogueWithoutBuiltInGroupsRefusesUserAndRecentChanges();
    void addUserProfileInsertsRowsAtTheEndOfAllProfilesAndUserDefined();
    void addUserProfileWithHiddenUserGroupChangesNothing();
    void addUserProfileTakesOwnershipAndRefusesATakenId();
    void removeUserProfileSignalsThenRemovesEveryRowOfIt();
    void deletedProfilePickedThroughAllProfilesLeavesNoRecentRow();
    void recentEntriesOfProfilesNotLoadedAreNoRowsButAreSaved();
    void newUserProfileDoesNotInheritAStaleRecentEntryOfItsId();
    void modelTesterStaysAttachedThroughEveryChange();
    void defaultIndexFollowsRowsRemovedBeforeIt();
    void removeUserProfileOfShippedProfileChangesNothing();
    void recentChangesMoveOnlyTheRecentRows();
    void addRecentUsedProfileOfInvalidIndexRecordsZeroPair();
    void removeCachedItemDeletesOnlyListedProfiles();
    void removeCachedItemTakesTheProfileOutOfEveryGroup();
    void structuralOverridesChangeNothingAndSaySo_data();
    void structuralOverridesChangeNothingAndSaySo();
    void badgeIconsAreLoadedUnscaled();
    void saveWithoutBuiltInGroupsSucceedsWithoutWriting();
};

void TestKvProfileModel::populatedCataloguePassesModelTesterThroughChanges()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // The tester is attached once the catalogue is built, so it watches the changes that follow.
    // In QtTest mode a broken rule is recorded as a test failure but does not leave this function,
    // which is why currentTestFailed() is asked at the end.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    auto *extra = new KvProfileItem(&model);
    extra->setModel(&model);
    extra->setNativeName(QStringLiteral("My Camera"));
    // The id has to be set before addUserProfile(), which refuses a profile whose id is already
    // held by a loaded one.
    extra->setProfileID(sample.user->newProfileID());
    QVERIFY(model.addUserProfile(extra).isValid());
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(3, extra->profileID()));
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(9, 22));
    QVERIFY(model.removeUserProfile(sample.tablet));
    // The entry is removed through the same group and profile pair it was recorded with, because
    // both ids are compared.
    QVERIFY(model.removeRecentUsedProfile(model.indexByGroupIDAndProfileID(9, 22)));
    QVERIFY(!QTest::currentTestFailed());
}

void TestKvProfileModel::emptyCatalogueHasNoRows()
{
    KvProfileModel model;
    QVERIFY(!model.index(0, 0).isValid());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
    // The root group exists with id 0 but is not a row itself: the model still reports no rows and
    // no index at 0, 0.
    QCOMPARE(model.rootGroup()->nativeName(), QStringLiteral("Virtual Root"));
    QCOMPARE(model.rootGroup()->groupID(), 0);
    QCOMPARE(model.rootGroup()->model(), &model);
    QCOMPARE(model.rootGroup()->parent(), &model);
    QCOMPARE(model.getProfileExtData()->parent(), &model);
    QCOMPARE(model.cachedGroupCount(), 0);
    QCOMPARE(model.flagColor(), QColor(255, 0, 0, 255));
    QVERIFY(model.cudaShow());
    QVERIFY(model.atiShow());
    QVERIFY(!model.defaultIndex().isValid());
}

void TestKvProfileModel::topLevelRowsShowGroupsAndTheirProfiles()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);

    // The tests on the sample use these row numbers: All Profiles 0, Recent Used 1, Video 2, Audio
    // 3 and User Defined 4. The matching group ids are not the rows: All Profiles is 1, Recent
    // Used 2, Video 7 and User Defined 3.
    QCOMPARE(rowNames(model, QModelIndex()),
             QStringList({QStringLiteral("All Profiles"), QStringLiteral("Recent Used"), QStringLiteral("Video"),
                          QStringLiteral("Audio"), QStringLiteral("User Defined")}));
    QCOMPARE(rowNames(model, model.index(2, 0)),
             QStringList({QStringLiteral("MP4 Video"), QStringLiteral("MKV Video"), QStringLiteral("AVI Video")}));
    QCOMPARE(rowNames(model, model.index(1, 0)), QStringList({QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
    // Three video, two audio and four user profiles make nine. Recent Used repeats profiles that
    // are already counted, so it adds none.
    QCOMPARE(model.rowCount(model.index(0, 0)), 9);
    QCOMPARE(rowNames(model, model.index(4, 0)),
             QStringList({QStringLiteral("My Phone"), QStringLiteral("My TV"), QStringLiteral("My Tablet"),
                          QStringLiteral("My Laptop")}));
    // The hidden sub-group is no row of its own.
    QVERIFY(!model.groupModelIndex(sample.mp4Family).isValid());
    // Only what hasIndex() accepts has an index: the one column is 0.
    QVERIFY(!model.index(0, 3).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(0, 1, model.index(2, 0)).isValid());
    QVERIFY(model.index(0, 0, model.index(2, 0)).isValid());
    // A parent of another model names nothing here.
    KvProfileModel stranger;
    // The other model is filled alike, so its index for Video has the same row and id as a good
    // one here; the model pointer is what tells them apart.
    SampleCatalogue strangerSample(&stranger);
    QVERIFY(!model.index(0, 0, stranger.index(2, 0)).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.index(0, -1).isValid());
    // The top level has rows 0 to 4 and Video has rows 0 to 2, so 5 here and 3 below are the first
    // rows past the end. The last check asks for a child of a profile, which has none.
    QVERIFY(!model.index(5, 0).isValid());
    QVERIFY(!model.index(3, 0, model.index(2, 0)).isValid());
    QVERIFY(!model.index(0, 0, model.index(0, 0, model.index(2, 0))).isValid());
}

void TestKvProfileModel::internalIdsPackGroupAndProfileIds()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    // The group ids 3 and 7 differ from the positions 0 and 1, so code that mixed up an id with a
    // row would fail here.
    KvProfileGroup *three = build.topGroup(3, QStringLiteral("Three"), 0);
    KvProfileGroup *seven = build.topGroup(7, QStringLiteral("Seven"), 1);
    KvProfileItem *profile = build.profile(42, QStringLiteral("Forty-two"));
    KvProfileItem *big = build.profile(65534, QStringLiteral("Highest"));
    three->appendItem(big, 0);
    seven->appendItem(profile, 0);
    // This comes after the profiles are appended, and the indexes below rely on it.
    build.buildTopGroups();

    const QModelIndex groupIndex = model.index(1, 0);
    // For group 7 this is 0x0007FFFF, or 7 * 65536 + 65535 = 524287. Profile 42 under the same
    // group is 0x0007002A, or 458794.
    QCOMPARE(idOf(groupIndex), (7u << 16) | 0xFFFFu);
    const QModelIndex profileIndex = model.index(0, 0, groupIndex);
    QCOMPARE(idOf(profileIndex), (7u << 16) | 42u);
    // The group half of the child's id names the parent: 0x0007002A leads to 0x0007FFFF. The row
    // cannot be read from the id and has to be the group's place among the top-level rows, here 1.
    QCOMPARE(model.parent(profileIndex), groupIndex);
    QCOMPARE(model.parent(profileIndex).row(), 1);
    QCOMPARE(idOf(model.parent(profileIndex)), (7u << 16) | 0xFFFFu);
    QVERIFY(!model.parent(groupIndex).isValid());
    QVERIFY(!model.parent(QModelIndex()).isValid());

    const QModelIndex highest = model.index(0, 0, model.index(0, 0));
    // 65534 is 0xFFFE, one below the group marker, and so the highest profile id an index can
    // carry. It must still be read as a profile.
    QCOMPARE(idOf(highest), (3u << 16) | 65534u);
    QCOMPARE(model.profileByModelIndex(highest), big);
    QCOMPARE(model.groupModelIndex(three).row(), 0);
}

void TestKvProfileModel::profileIdsOutsideTheIndexRangeGiveNoIndex()
{
    // Ids beyond 16 bits would alias the group marker or another profile.
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *top = build.topGroup(5, QStringLiteral("Top"), 0);
    // 70000 does not fit into the 16 bits of the group half; cut down it would become 4464, the id
    // of some other group.
    KvProfileGroup *tooHigh = build.topGroup(70000, QStringLiteral("Unreachable"), 1);
    // Cut to 16 bits, -1 becomes 0xFFFF, the group marker, which is also the value of the next
    // profile's id. 65536 + 4 would become 4 and be taken for the profile "Four".
    top->appendItem(build.profile(-1, QStringLiteral("Unnumbered")), 0);
    top->appendItem(build.profile(65535, QStringLiteral("Marker")), 1);
    top->appendItem(build.profile(65536 + 4, QStringLiteral("Wraps")), 2);
    top->appendItem(build.profile(4, QStringLiteral("Four")), 3);
    tooHigh->appendItem(model.profileByID(4), 0);
    build.buildTopGroups();

    const QModelIndex topIndex = model.index(0, 0);
    QVERIFY(!model.index(0, 0, topIndex).isValid());
    QVERIFY(!model.index(1, 0, topIndex).isValid());
    QVERIFY(!model.index(2, 0, topIndex).isValid());
    // Rows without an index keep their place, so "Four" is still at row 3 and does not move up.
    QCOMPARE(model.index(3, 0, topIndex).data().toString(), QStringLiteral("Four"));
    QVERIFY(!model.index(1, 0).isValid());
}

void TestKvProfileModel::rowCountOfProfileOrUnknownGroupIsZero()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    const QModelIndex profileIndex = model.index(0, 0, model.index(2, 0));
    QVERIFY(profileIndex.isValid());
    QCOMPARE(model.rowCount(profileIndex), 0);

    // A group row whose group id no longer names a cached group.
    const QModelIndex audioIndex = model.index(3, 0);
    QCOMPARE(model.rowCount(audioIndex), 2);
    // The index taken above still carries the old group id, for which no group is cached now. Row
    // count, data and child index must each treat this as "nothing there", since a view may hold
    // such an index.
    sample.audio->setGroupID(98);
    QCOMPARE(model.rowCount(audioIndex), 0);
    QVERIFY(!model.data(audioIndex).isValid());
    QVERIFY(!model.index(0, 0, audioIndex).isValid());
}

void TestKvProfileModel::dataAnswersDisplayDecorationAndToolTipOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString iconPath = dir.filePath(QStringLiteral("icon.png"));
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(iconPath));

    KvProfileModel model;
    SampleCatalogue sample(&model);
    sample.mp3->setIcon(iconPath);
    sample.mp3->setNativeDescription(QStringLiteral("Music only"));
    sample.audio->setNativeDescription(QStringLiteral("Sound"));

    const QModelIndex audioIndex = model.index(3, 0);
    const QModelIndex mp3Index = model.index(0, 0, audioIndex);
    QCOMPARE(model.data(mp3Index, Qt::DisplayRole).toString(), QStringLiteral("MP3 Audio"));
    QCOMPARE(model.data(mp3Index, Qt::ToolTipRole).toString(), QStringLiteral("Music only"));
    // The variant must hold a QPixmap and not a QIcon, and the pixmap keeps the 12 x 8 size of the
    // file.
    const QVariant decoration = model.data(mp3Index, Qt::DecorationRole);
    QCOMPARE(decoration.userType(), int(QMetaType::QPixmap));
    QCOMPARE(decoration.value<QPixmap>().size(), QSize(12, 8));
    QCOMPARE(model.data(audioIndex, Qt::DisplayRole).toString(), QStringLiteral("Audio"));
    QCOMPARE(model.data(audioIndex, Qt::ToolTipRole).toString(), QStringLiteral("Sound"));
    // A group without an icon gives a null pixmap.
    QVERIFY(model.data(audioIndex, Qt::DecorationRole).value<QPixmap>().isNull());

    // Other roles must give an invalid variant, and setData() refuses, so the model is read-only
    // for views.
    QVERIFY(!model.data(mp3Index, Qt::EditRole).isValid());
    QVERIFY(!model.data(mp3Index, Qt::UserRole).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QVERIFY(!model.setData(mp3Index, QStringLiteral("x")));
    // The comparison is exact: an editable or draggable flag added to the item would fail it.
    QCOMPARE(model.flags(mp3Index), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void TestKvProfileModel::headerNamesTheSingleColumn()
{
    KvProfileModel model;
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Profile"));
    // The header text is given for section 0, horizontal, in the display role; the three checks
    // change one of these at a time.
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void TestKvProfileModel::lookupsByIdTakeTheFirstMatch()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    // The groups overlap on purpose: 4 "Same", 4 "Other", 5 "Same". Id 4 and the name "Same" both
    // belong to two groups, and the one added first must win in both lookups.
    KvProfileGroup *first = build.group(4, QStringLiteral("Same"));
    KvProfileGroup *second = build.group(4, QStringLiteral("Other"));
    build.group(5, QStringLiteral("Same"));
    KvProfileItem *earlier = build.profile(30, QStringLiteral("Earlier"));
    build.profile(30, QStringLiteral("Later"));

    QCOMPARE(model.groupByID(4), first);
    QCOMPARE(model.groupByNativeName(QStringLiteral("Same")), first);
    QCOMPARE(model.groupByNativeName(QStringLiteral("Other")), second);
    // Group names are compared with regard to case.
    QCOMPARE(model.groupByNativeName(QStringLiteral("same")), nullptr);
    QCOMPARE(model.groupByID(6), nullptr);
    QCOMPARE(model.profileByID(30), earlier);
    QCOMPARE(model.profileByID(31), nullptr);
    QCOMPARE(model.cachedItemIndex(earlier), 0);
    // Two profiles are cached, so 2 is the first index past the end; like -1 it gives null instead
    // of reading outside the list.
    QCOMPARE(model.cachedItemByIndex(2), nullptr);
    QCOMPARE(model.cachedItemByIndex(-1), nullptr);
    QCOMPARE(model.cachedGroupByIndex(2)->groupID(), 5);
    QCOMPARE(model.cachedGroupByIndex(3), nullptr);

    // A profile listed twice is found at its first place.
    model.appendCachedItem(earlier);
    QCOMPARE(model.cachedItemIndex(earlier), 0);
    QCOMPARE(model.cachedItemCount(), 3);
}

void TestKvProfileModel::lookupsFollowRemovalAndRenumbering()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileItem *a = build.profile(1, QStringLiteral("A"));
    KvProfileItem *b = build.profile(2, QStringLiteral("B"));
    // The twin shares id 1 with the first profile and stays hidden behind it in lookups by id, but
    // it is found by pointer at its own place, 2.
    KvProfileItem *twin = build.profile(1, QStringLiteral("Twin of A"));
    QCOMPARE(model.profileByID(1), a);
    QCOMPARE(model.cachedItemIndex(twin), 2);

    QVERIFY(model.removeCachedItem(a));
    // Two things must follow the removal: id 1 now names the twin, and the places after the
    // removed entry move down by one, the twin from 2 to 1 and B from 1 to 0.
    QCOMPARE(model.profileByID(1), twin);
    QCOMPARE(model.cachedItemIndex(twin), 1);
    QCOMPARE(model.cachedItemIndex(b), 0);

    // A profile numbered after it was added (as a loader may do) is still found.
    KvProfileItem *late = build.profile(-1, QStringLiteral("Late"));
    // The id is asked for before it exists, so a lookup that remembered the miss would fail after
    // the renumbering.
    QCOMPARE(model.profileByID(7), nullptr);
    late->setProfileID(7);
    QCOMPARE(model.profileByID(7), late);
    b->setProfileID(8);
    // The old id must stop finding the profile as soon as the new one is set.
    QCOMPARE(model.profileByID(2), nullptr);
    QCOMPARE(model.profileByID(8), b);
    QCOMPARE(model.profileByID(7), late);
}

void TestKvProfileModel::removalHandsTheIdToTheNextProfileOfIt_data()
{
    // The cached list as letters: each letter a profile, listed once per
    // occurrence; "a" and "t" share id 1, the others have ids of their own.
    // "a" is removed; the id then names the next profile of it or none.
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("ownerAfter");
    QTest::addColumn<QString>("left");
    QTest::newRow("one of its id") << QStringLiteral("bac") << QString() << QStringLiteral("bc");
    QTest::newRow("listed twice, one of its id") << QStringLiteral("abac") << QString() << QStringLiteral("bc");
    QTest::newRow("at the end") << QStringLiteral("bca") << QString() << QStringLiteral("bc");
    QTest::newRow("twin after it") << QStringLiteral("abt") << QStringLiteral("t") << QStringLiteral("bt");
    QTest::newRow("twin before it") << QStringLiteral("tab") << QStringLiteral("t") << QStringLiteral("tb");
    // The removed profile is at places 0 and 2 with the twin between them. Both entries must go,
    // and id 1 passes to the twin, which leaves "tb".
    QTest::newRow("twin between its entries") << QStringLiteral("atab") << QStringLiteral("t") << QStringLiteral("tb");
}

void TestKvProfileModel::removalHandsTheIdToTheNextProfileOfIt()
{
    QFETCH(QString, listed);
    QFETCH(QString, ownerAfter);
    QFETCH(QString, left);
    KvProfileModel model;
    CatalogueBuilder build(&model);
    QHash<QChar, KvProfileItem *> profiles;
    // Id 1 is reserved for the two letters that share it, so the others count from 2.
    int nextId = 2;
    // For "abac" the first a is made with id 1, b gets 2, the second a is appended again as the
    // same object, and c gets 3.
    for (const QChar letter : std::as_const(listed)) {
        if (profiles.contains(letter)) {
            model.appendCachedItem(profiles.value(letter));
            continue;
        }
        const bool sharesId = letter == QLatin1Char('a') || letter == QLatin1Char('t');
        profiles.insert(letter, build.profile(sharesId ? 1 : nextId++, QString(letter)));
    }
    // Before the removal, id 1 must name whichever of a and t comes first in the list: t for
    // "tab", and a, at place 2, for "bca".
    QCOMPARE(model.profileByID(1)->nativeName(), QString(listed.at(listed.indexOf(QRegularExpression(QStringLiteral("[at]"))))));

    // This deletes the profile, so the pointer still kept in the hash under "a" must not be used
    // afterwards.
    QVERIFY(model.removeCachedItem(profiles.value(QLatin1Char('a'))));
    QString names;
    // Names are one letter long, so a position in the joined string is also a place in the cached
    // list. The loop at the end uses this to find a profile's first place.
    for (int i = 0; i < model.cachedItemCount(); ++i)
        names += model.cachedItemByIndex(i)->nativeName();
    QCOMPARE(names, left);
    KvProfileItem *owner = model.profileByID(1);
    QCOMPARE(owner ? owner->nativeName() : QString(), ownerAfter);
    // Every other profile is still found by its id and at its first place.
    for (int i = 0; i < model.cachedItemCount(); ++i) {
        KvProfileItem *profile = model.cachedItemByIndex(i);
        QCOMPARE(model.cachedItemIndex(profile), int(names.indexOf(profile->nativeName())));
        // Id 1 may be shared, and its owner has just been compared; the other ids belong to one
        // profile.
        if (profile->profileID() != 1)
            QCOMPARE(model.profileByID(profile->profileID()), profile);
    }
}

void TestKvProfileModel::groupLookupsFollowRenamesAndRenumbering()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *first = build.group(4, QStringLiteral("Devices"));
    KvProfileGroup *twin = build.group(4, QStringLiteral("Devices"));
    QCOMPARE(model.groupByID(4), first);
    QCOMPARE(model.groupByNativeName(QStringLiteral("Devices")), first);

    // When the first group gives up id 4, the id must pass to its twin, and the name "Devices"
    // must pass on in the same way after the rename below. A lookup table that is not refreshed by
    // the setters would still return the first group.
    first->setGroupID(5);
    QCOMPARE(model.groupByID(4), twin);
    QCOMPARE(model.groupByID(5), first);
    first->setNativeName(QStringLiteral("Phones"));
    QCOMPARE(model.groupByNativeName(QStringLiteral("Devices")), twin);
    QCOMPARE(model.groupByNativeName(QStringLiteral("Phones")), first);
    twin->setNativeName(QStringLiteral("User Defined"));
    QCOMPARE(model.groupByNativeName(QStringLiteral("Devices")), nullptr);
    QCOMPARE(model.groupByNativeName(QStringLiteral("User Defined")), twin);
    // A plain group of that name is not the built-in kind.
    QCOMPARE(model.groupUserDefined(), nullptr);
}

void TestKvProfileModel::modelIndexLookupsFollowTheIdRules()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    const QModelIndex videoIndex = model.index(2, 0);
    const QModelIndex aviIndex = model.index(2, 0, videoIndex);
    // AVI is row 2 under Video and row 1 under All Profiles. The two indexes differ in row and
    // group id, yet both must resolve to the same profile.
    const QModelIndex aviInAll = model.index(1, 0, model.index(0, 0));

    QCOMPARE(model.groupByModelIndex(videoIndex), sample.video);
    // The index of a profile does not stand for its parent group: the group lookup gives null,
    // just as the profile lookup does for a group row.
    QCOMPARE(model.groupByModelIndex(aviIndex), nullptr);
    QCOMPARE(model.profileByModelIndex(videoIndex), nullptr);
    QCOMPARE(model.profileByModelIndex(aviIndex), sample.avi);
    QCOMPARE(model.profileByModelIndex(aviInAll), sample.avi);
    QCOMPARE(model.profileByModelIndex(QModelIndex()), nullptr);
    QCOMPARE(model.groupByModelIndex(QModelIndex()), nullptr);
    QCOMPARE(model.groupModelIndex(sample.user), model.index(4, 0));
    // Null gives an invalid index, so callers can pass on the result of a failed group lookup.
    QCOMPARE(model.groupModelIndex(nullptr), QModelIndex());
}

void TestKvProfileModel::modelItemByModelIndexIdDecodesBothKinds()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QCOMPARE(model.modelItemByModelIndexID(int((7u << 16) | 0xFFFFu)), sample.video);
    // Group 20 is the hidden sub-group. It has no row, but its id can still be decoded to the
    // group, because the search covers the cached groups and not just the top level.
    QCOMPARE(model.modelItemByModelIndexID(int((20u << 16) | 0xFFFFu)), sample.mp4Family);
    QCOMPARE(model.modelItemByModelIndexID(int((7u << 16) | 13u)), sample.mkv);
    // The profile is found by its id, whatever group the id names.
    QCOMPARE(model.modelItemByModelIndexID(int((500u << 16) | 10003u)), sample.tablet);
    // Neither group 8 nor profile 14 exists; a well-formed id that names nothing gives null.
    QCOMPARE(model.modelItemByModelIndexID(int((8u << 16) | 0xFFFFu)), nullptr);
    QCOMPARE(model.modelItemByModelIndexID(int((7u << 16) | 14u)), nullptr);

    // Group ids above 32767 set the sign bit of the 32-bit id.
    CatalogueBuilder build(&model);
    // 0xFFF0 shifted up by 16 gives 0xFFF00000, which is negative as an int. Shifting it back with
    // the sign would give group -16 instead of 65520, so decoding has to work on unsigned values.
    KvProfileGroup *high = build.topGroup(0xFFF0, QStringLiteral("High"), 5);
    high->appendItem(sample.aac, 0);
    // The group is added after the sample was built, so its own list is brought up to date here
    // before an index into it is requested.
    high->buildDescendantItemList();
    const QModelIndex highIndex = model.groupModelIndex(high);
    QCOMPARE(idOf(highIndex), 0xFFF0FFFFu);
    QCOMPARE(model.modelItemByModelIndexID(int(idOf(highIndex))), high);
    const QModelIndex aacIndex = model.index(0, 0, highIndex);
    // The lower half is 0x16, or 22, the id of the AAC profile.
    QCOMPARE(idOf(aacIndex), 0xFFF00016u);
    QCOMPARE(model.parent(aacIndex), highIndex);
    QCOMPARE(model.data(aacIndex).toString(), QStringLiteral("AAC Audio"));
}

void TestKvProfileModel::indexByGroupAndProfileNeedsTopLevelGroupListingTheProfile()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);

    // The row depends on the group asked for: profile 13 is row 1 in Video and row 2 in All
    // Profiles, and the two calls must not return the same index.
    const QModelIndex mkvInVideo = model.indexByGroupIDAndProfileID(7, 13);
    QCOMPARE(mkvInVideo, model.index(1, 0, model.index(2, 0)));
    QCOMPARE(model.indexByGroupIDAndProfileID(1, 13), model.index(2, 0, model.index(0, 0)));
    QCOMPARE(model.indexByGroupIDAndProfileID(2, 21), model.index(0, 0, model.index(1, 0)));
    QVERIFY(!model.indexByGroupIDAndProfileID(20, 13).isValid()); // child group only
    QVERIFY(!model.indexByGroupIDAndProfileID(9, 13).isValid());  // not listed there
    QVERIFY(!model.indexByGroupIDAndProfileID(7, 99).isValid());
    QVERIFY(!model.indexByGroupIDAndProfileID(99, 13).isValid());
}

void TestKvProfileModel::builtInGroupsAreFoundByNameAndKind()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QCOMPARE(model.groupAll(), sample.all);
    QCOMPARE(model.groupRecentUsed(), sample.recent);
    QCOMPARE(model.groupUserDefined(), sample.user);
    // A null pointer is answered with false, so callers need not test for it first.
    QVERIFY(model.isUserProfile(sample.tv));
    QVERIFY(!model.isUserProfile(sample.mp4));
    QVERIFY(!model.isUserProfile(nullptr));

    // A plain group that merely carries the name is not the built-in kind.
    KvProfileModel plain;
    CatalogueBuilder build(&plain);
    // Without a template argument the builder makes a plain group, so name, id and position are
    // like those of a built-in group but the type is not.
    build.topGroup(1, QStringLiteral("All Profiles"), 0);
    build.topGroup(2, QStringLiteral("User Defined"), 1);
    QCOMPARE(plain.groupAll(), nullptr);
    QCOMPARE(plain.groupUserDefined(), nullptr);
}

void TestKvProfileModel::catalogueWithoutBuiltInGroupsRefusesUserAndRecentChanges()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *top = build.topGroup(4, QStringLiteral("Plain"), 0);
    KvProfileItem *shipped = build.profile(8, QStringLiteral("Shipped"));
    top->appendItem(shipped, 0);
    build.buildTopGroups();

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    // A spy whose connection failed would count 0 for ever, and the checks for 0 below would pass
    // without proving anything.
    QVERIFY(resets.isValid() && inserts.isValid());

    QCOMPARE(model.groupAll(), nullptr);
    QCOMPARE(model.groupRecentUsed(), nullptr);
    QCOMPARE(model.groupUserDefined(), nullptr);
    QVERIFY(!model.isUserProfile(shipped));

    // The profile already has the model as its QObject parent, so it is freed with the model
    // although the call below refuses it.
    auto *own = new KvProfileItem(&model);
    own->setProfileID(10000);
    QVERIFY(!model.addUserProfile(own).isValid());
    QCOMPARE(model.cachedItemCount(), 1);
    QVERIFY(!model.removeUserProfile(shipped));
    model.addRecentUsedProfile(model.index(0, 0, model.index(0, 0)));
    // With no recent group there is nothing to remove, and that counts as success; adding a recent
    // profile in this state just has no effect.
    QVERIFY(model.removeRecentUsedProfile(model.index(0, 0, model.index(0, 0))));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(model.profileByID(8), shipped);
}

void TestKvProfileModel::addUserProfileInsertsRowsAtTheEndOfAllProfilesAndUserDefined()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QVERIFY(inserted.isValid() && resets.isValid());

    auto *own = new KvProfileItem(&model);
    own->setModel(&model);
    own->setNativeName(QStringLiteral("My Watch"));
    own->setProfileID(sample.user->newProfileID());
    // The sample's user profiles have the ids 10001 to 10004, so the next one is 10005.
    QCOMPARE(own->profileID(), 10005);

    const QModelIndex userIndex = model.index(4, 0);
    const QModelIndex added = model.addUserProfile(own);
    // "All Profiles" gains its last row first, then "User Defined" its own.
    QCOMPARE(inserted.count(), 2);
    // The arguments of rowsInserted are the parent, the first row and the last row. All Profiles
    // had rows 0 to 8, so the new one is 9; User Defined had 0 to 3, so it is 4 there.
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(inserted.at(0).at(1).toInt(), 9);
    QCOMPARE(inserted.at(0).at(2).toInt(), 9);
    QCOMPARE(inserted.at(1).at(0).value<QModelIndex>(), userIndex);
    QCOMPARE(inserted.at(1).at(1).toInt(), 4);
    QCOMPARE(inserted.at(1).at(2).toInt(), 4);
    QCOMPARE(resets.count(), 0);

    // Of the two rows that were added, the returned index names the one under User Defined.
    QCOMPARE(added, model.index(4, 0, userIndex));
    QCOMPARE(idOf(added), (3u << 16) | 10005u);
    QCOMPARE(model.profileByModelIndex(added), own);
    QCOMPARE(sample.user->directItemSequence(4), 0);
    QCOMPARE(model.rowCount(userIndex), 5);
    QCOMPARE(model.cachedItemIndex(own), 9);
    QCOMPARE(sample.all->item(9), own);
    QVERIFY(model.isUserProfile(own));
    QCOMPARE(sample.user->findProfileByName(QStringLiteral("My Watch")), own);
}

void TestKvProfileModel::addUserProfileWithHiddenUserGroupChangesNothing()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    build.topGroup<KvProfileAllGroup>(1, QStringLiteral("All Profiles"), 0);
    // group() caches the user group without giving it a top-level row, unlike topGroup() above.
    // The group can therefore be found, which makes this a different case from a catalogue that
    // has no such group.
    KvProfileUserGroup *user = build.group<KvProfileUserGroup>(3, QStringLiteral("User Defined"));
    // In Fatal mode the tester aborts the program at the call that breaks a model rule, so the
    // failing step is the last one run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(inserted.isValid());

    // Listed by "All Profiles" only it would never be saved: it is refused whole.
    KvProfileItem own(nullptr);
    own.setProfileID(user->newProfileID());
    QVERIFY(!model.addUserProfile(&own).isValid());
    QCOMPARE(model.cachedItemIndex(&own), -1);
    QCOMPARE(model.cachedItemCount(), 0);
    QCOMPARE(user->itemCount(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(own.parent(), nullptr);
}

void TestKvProfileModel::addUserProfileTakesOwnershipAndRefusesATakenId()
{
    // The model is held by a pointer so that it can be destroyed in the middle of the test, which
    // is how ownership is shown.
    auto model = std::make_unique<KvProfileModel>();
    SampleCatalogue sample(model.get());
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QVERIFY(inserted.isValid());

    // An id another loaded profile holds (shipped or user): refused, nothing changed.
    for (int takenID : {11, 10002}) {
        KvProfileItem twin(nullptr);
        twin.setProfileID(takenID);
        twin.setNativeName(QStringLiteral("Twin"));
        QVERIFY(!model->addUserProfile(&twin).isValid());
        QCOMPARE(twin.parent(), nullptr);
    }
    // A profile loaded already is not added a second time.
    QVERIFY(!model->addUserProfile(sample.phone).isValid());
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(sample.user->itemCount(), 4);
    QCOMPARE(model->cachedItemCount(), 9);
    QCOMPARE(model->profileByID(11), sample.mp4);

    // Made without a parent, it becomes the model's.
    auto *own = new KvProfileItem(nullptr);
    own->setProfileID(sample.user->newProfileID());
    own->setNativeName(QStringLiteral("Watch"));
    // A QPointer turns null when its object is deleted, so it can be asked about the profile after
    // the model has gone.
    QPointer<KvProfileItem> guard = own;
    QVERIFY(model->addUserProfile(own).isValid());
    QCOMPARE(own->parent(), model.get());
    QCOMPARE(own->model(), model.get());
    model.reset();
    QVERIFY(guard.isNull());
}

void TestKvProfileModel::removeUserProfileSignalsThenRemovesEveryRowOfIt()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tablet was last chosen through "All Profiles", the TV through "User Defined".
    sample.recent->addRecentProfile(3, 10002);
    sample.recent->addRecentProfile(1, 10003);
    QCOMPARE(sample.recent->itemCount(), 4);

    QStringList events;
    // A plain copy of the index keeps the row and id it had when the signal came; a persistent
    // index would have been invalidated by the removal.
    QModelIndex announced;
    KvProfileItem *resolvedAtSignal = nullptr;
    // The profile is looked up inside the handler to show that its rows are still in place when
    // the signal is sent, so a listener can still ask what is about to go.
    connect(&model, &KvProfileModel::userprofileDelete, this, [&](const QModelIndex &index) {
        events << QStringLiteral("userprofileDelete");
        announced = index;
        resolvedAtSignal = model.profileByModelIndex(index);
    });
    // Resets are recorded in the same list, so one that happened between the removals would spoil
    // the expected sequence.
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { events << QStringLiteral("aboutToReset"); });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << QStringLiteral("reset"); });
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &parent, int first, int last) {
                // The three numbers are the parent's row, then the first and last row that go.
                events << QStringLiteral("aboutToRemove %1 %2 %3").arg(parent.row()).arg(first).arg(last);
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { events << QStringLiteral("removed"); });
    QSignalSpy deleted(&model, &KvProfileModel::userprofileDelete);
    QVERIFY(deleted.isValid());

    // The address is kept for comparisons after the profile is deleted and must not be
    // dereferenced then.
    KvProfileItem *const tabletAddress = sample.tablet;
    QPointer<KvProfileItem> tablet = sample.tablet;
    QVERIFY(model.removeUserProfile(sample.tablet));

    // Its recent row, its "User Defined" row and its "All Profiles" row leave, each announced; no reset.
    QCOMPARE(events,
             QStringList({QStringLiteral("userprofileDelete"), QStringLiteral("aboutToRemove 1 0 0"),
                          QStringLiteral("removed"), QStringLiteral("aboutToRemove 4 2 2"), QStringLiteral("removed"),
                          QStringLiteral("aboutToRemove 0 7 7"), QStringLiteral("removed")}));
    QCOMPARE(deleted.count(), 1);
    // The announced index is the one under User Defined, group 3, although the tablet had last
    // been picked through All Profiles.
    QCOMPARE(idOf(announced), (3u << 16) | 10003u);
    QCOMPARE(announced.row(), 2);
    QVERIFY(resolvedAtSignal == tabletAddress); // still alive when announced
    QVERIFY(tablet.isNull());

    QCOMPARE(model.profileByID(10003), nullptr);
    QCOMPARE(model.cachedItemCount(), 8);
    QCOMPARE(model.rowCount(model.index(0, 0)), 8);
    QCOMPARE(rowNames(model, model.index(4, 0)),
             QStringList({QStringLiteral("My Phone"), QStringLiteral("My TV"), QStringLiteral("My Laptop")}));
    // The entry picked through "All Profiles" left with its profile too.
    QCOMPARE(sample.recent->recentGroupID(10003), -1);
    QCOMPARE(sample.recent->entryCount(), 3);
    QCOMPARE(rowNames(model, model.index(1, 0)),
             QStringList({QStringLiteral("My TV"), QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
    // The pointer no longer refers to an object, so the answer must come from comparing addresses
    // alone.
    QVERIFY(!model.isUserProfile(tabletAddress));

    // The entry recorded under "User Defined" leaves with its profile.
    QVERIFY(model.removeUserProfile(sample.tv));
    QCOMPARE(sample.recent->recentGroupID(10002), -1);
    QCOMPARE(sample.recent->itemCount(), 2);
    // Deleted ids are not handed out again.
    QCOMPARE(sample.user->newProfileID(), 10005);
}

void TestKvProfileModel::deletedProfilePickedThroughAllProfilesLeavesNoRecentRow()
{
    // Given a user profile picked through "All Profiles", as the picker records it,
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Group 1 is All Profiles and 10001 is the phone, so the stored group differs from User
    // Defined, through which the model finds the profile to delete.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(1, 10001));
    const QModelIndex recentIndex = model.index(1, 0);
    QCOMPARE(model.rowCount(recentIndex), 3);

    // when it is deleted,
    QVERIFY(model.removeUserProfile(sample.phone));

    // every row "Recent Used" counts has an index and a profile.
    QCOMPARE(model.rowCount(recentIndex), 2);
    // If the entry had stayed as a counted row, index() would have nothing to return for it, and a
    // view would be left with a row it cannot show.
    for (int row = 0; row < model.rowCount(recentIndex); ++row) {
        QVERIFY(model.index(row, 0, recentIndex).isValid());
        QVERIFY(model.profileByModelIndex(model.index(row, 0, recentIndex)));
    }
    QCOMPARE(sample.recent->recentGroupID(10001), -1);
}

void TestKvProfileModel::recentEntriesOfProfilesNotLoadedAreNoRowsButAreSaved()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // A recent file shared with another profile set names profiles this one does not load.
    sample.recent->addRecentProfile(5, 777);
    sample.recent->addRecentProfile(3, 10009);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex recentIndex = model.index(1, 0);
    QCOMPARE(rowNames(model, recentIndex), QStringList({QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
    QVERIFY(!model.index(2, 0, recentIndex).isValid());

    // A pick still counts the hidden entries towards the five kept.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(7, 12));
    QCOMPARE(rowNames(model, recentIndex),
             QStringList({QStringLiteral("AVI Video"), QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("recent.xml"));
    QVERIFY(model.saveRecentUsedProfiles(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    // The quotes are part of the text searched for, so "12" cannot be found inside a longer
    // number.
    for (const char *id : {"\"777\"", "\"10009\"", "\"12\"", "\"21\"", "\"11\""})
        QVERIFY2(saved.contains(QLatin1String(id)), id);
}

void TestKvProfileModel::newUserProfileDoesNotInheritAStaleRecentEntryOfItsId()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // The entry is hidden while 10005 is not loaded, but newProfileID() hands out that same id
    // next. Left in place, it would turn into a recent row as soon as the new profile is added,
    // without a pick.
    sample.recent->addRecentProfile(1, 10005); // another set's user profile
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto *own = new KvProfileItem(&model);
    own->setModel(&model);
    own->setNativeName(QStringLiteral("My Watch"));
    own->setProfileID(sample.user->newProfileID());
    QCOMPARE(own->profileID(), 10005);
    QVERIFY(model.addUserProfile(own).isValid());
    QCOMPARE(sample.recent->recentGroupID(10005), -1);
    QCOMPARE(rowNames(model, model.index(1, 0)), QStringList({QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
}

void TestKvProfileModel::modelTesterStaysAttachedThroughEveryChange()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // Profile 4242 is not loaded, so the changes below start with a hidden entry in the recent
    // list, where stored places and visible rows differ.
    sample.recent->addRecentProfile(4, 4242);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Save As, twice.
    QList<KvProfileItem *> created;
    for (const QString &name : {QStringLiteral("My Camera"), QStringLiteral("My Car")}) {
        auto *own = new KvProfileItem(&model);
        own->setModel(&model);
        own->setNativeName(name);
        // A new id is requested for each profile after the one before was added; two requests made
        // in advance could return the same id.
        own->setProfileID(sample.user->newProfileID());
        QVERIFY(model.addUserProfile(own).isValid());
        created << own;
    }
    // Picks through every top-level group, more than the five kept, and again.
    for (int round = 0; round < 2; ++round) {
        // Recent Used is one of these groups, so its rows are reordered while they are being
        // walked. The row count is therefore read again in each step, and the index is made just
        // before it is used.
        for (int row = 0; row < model.rowCount(); ++row) {
            // This plain index may be held across the picks because they change the rows below
            // Recent Used and leave the top level as it is.
            const QModelIndex group = model.index(row, 0);
            for (int i = 0; i < model.rowCount(group); ++i)
                model.addRecentUsedProfile(model.index(i, 0, group));
        }
    }
    // Delete what was picked, through whichever group.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(1, created.first()->profileID()));
    QVERIFY(model.removeUserProfile(created.first()));
    QVERIFY(model.removeUserProfile(sample.laptop));
    QVERIFY(model.removeRecentUsedProfile(model.index(0, 0, model.index(1, 0))));
    model.addRecentUsedProfile(QModelIndex());
    QVERIFY(!QTest::currentTestFailed());
}

void TestKvProfileModel::defaultIndexFollowsRowsRemovedBeforeIt()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    const QModelIndex all = model.index(0, 0);
    // The laptop is row 8, the last of nine. When row 7 goes, eight rows are left, 0 to 7, so a
    // stored plain index would point past the end; the default index has to be moved along with
    // the rows.
    model.setDefaultIndex(model.index(8, 0, all)); // "My Laptop"
    QVERIFY(model.removeUserProfile(sample.tablet)); // row 7 of "All Profiles"
    QCOMPARE(model.defaultIndex().row(), 7);
    QCOMPARE(model.defaultIndex(), model.index(7, 0, all));
    QCOMPARE(model.profileByModelIndex(model.defaultIndex()), sample.laptop);
}

void TestKvProfileModel::removeUserProfileOfShippedProfileChangesNothing()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QSignalSpy deleted(&model, &KvProfileModel::userprofileDelete);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The delete signal is watched along with the model's own signals, because a listener must not
    // be told of a deletion that is refused.
    QVERIFY(deleted.isValid() && resets.isValid() && removed.isValid());

    QVERIFY(!model.removeUserProfile(sample.mp4));
    QVERIFY(!model.removeUserProfile(nullptr));
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(model.profileByID(11), sample.mp4);
}

void TestKvProfileModel::recentChangesMoveOnlyTheRecentRows()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(resets.isValid() && inserted.isValid() && moved.isValid() && removed.isValid());
    const QModelIndex recentIndex = model.index(1, 0);

    // The list starts as MP3, MP4. The laptop is new to it, so a row is inserted at 0 and the
    // others move down.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(3, 10004));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), recentIndex);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(rowNames(model, recentIndex),
             QStringList({QStringLiteral("My Laptop"), QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
    QCOMPARE(sample.recent->recentGroupID(10004), 3);

    // The same profile chosen through another group moves to the front with that group.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(7, 11));
    QCOMPARE(moved.count(), 1);
    // The arguments of rowsMoved are source parent, first row, last row, destination parent and
    // destination row, so 1 is where the row came from and 4 is where it goes.
    QCOMPARE(moved.at(0).at(1).toInt(), 2);
    QCOMPARE(moved.at(0).at(4).toInt(), 0);
    int groupID = 0;
    int profileID = 0;
    QVERIFY(sample.recent->recentEntry(0, groupID, profileID));
    QCOMPARE(groupID, 7);
    QCOMPARE(profileID, 11);
    QCOMPARE(rowNames(model, recentIndex),
             QStringList({QStringLiteral("MP4 Video"), QStringLiteral("My Laptop"), QStringLiteral("MP3 Audio")}));

    QVERIFY(model.removeRecentUsedProfile(model.indexByGroupIDAndProfileID(7, 11)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(sample.recent->itemCount(), 2);
    // The group id is compared as well: nothing removed, nothing announced.
    QVERIFY(model.removeRecentUsedProfile(model.indexByGroupIDAndProfileID(1, 21)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(sample.recent->itemCount(), 2);

    // The sixth pick pushes the oldest row out.
    for (int id : {12, 13, 22, 10001})
        model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(1, id));
    QCOMPARE(sample.recent->itemCount(), 5);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(resets.count(), 0);
}

void TestKvProfileModel::addRecentUsedProfileOfInvalidIndexRecordsZeroPair()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    model.addRecentUsedProfile(QModelIndex());
    // Starting from -1 makes sure that the zeros compared below were written by the call.
    int groupID = -1;
    int profileID = -1;
    QVERIFY(sample.recent->recentEntry(0, groupID, profileID));
    QCOMPARE(groupID, 0);
    QCOMPARE(profileID, 0);
    // Profile 0 is not loaded: the entry is stored but is no row.
    QCOMPARE(sample.recent->entryCount(), 3);
    QCOMPARE(sample.recent->itemCount(), 2);
    // item() counts visible rows, so 0 skips the hidden entry in front and gives MP3.
    QCOMPARE(sample.recent->item(0), sample.mp3);
}

void TestKvProfileModel::removeCachedItemDeletesOnlyListedProfiles()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileItem *listed = build.profile(1, QStringLiteral("Listed"));
    KvProfileItem *kept = build.profile(2, QStringLiteral("Kept"));
    // The stranger is a QObject child of the model but was not put into the cached list; being a
    // child is not enough for it to be deleted here.
    auto *stranger = new KvProfileItem(&model);
    stranger->setProfileID(3);

    QPointer<KvProfileItem> strangerGuard = stranger;
    QVERIFY(!model.removeCachedItem(stranger));
    QVERIFY(!strangerGuard.isNull());
    QVERIFY(!model.removeCachedItem(nullptr));

    // Listed twice: no entry may be left pointing at the deleted profile.
    model.appendCachedItem(listed);
    // The profile is now listed twice but exists once, so the removal has to drop both entries
    // while deleting the object a single time.
    QPointer<KvProfileItem> listedGuard = listed;
    QVERIFY(model.removeCachedItem(listed));
    QVERIFY(listedGuard.isNull());
    QCOMPARE(model.cachedItemCount(), 1);
    QCOMPARE(model.cachedItemByIndex(0), kept);
    QCOMPARE(model.profileByID(1), nullptr);
}

void TestKvProfileModel::removeCachedItemTakesTheProfileOutOfEveryGroup()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The recent list starts as 21, 11. Adding 13 gives 13, 21, 11, and picking 21 again moves it
    // to the front, so MKV ends at row 1, which is the row expected for Recent Used below.
    sample.recent->addRecentProfile(7, 13);
    sample.recent->addRecentProfile(9, 21);
    QCOMPARE(sample.recent->itemCount(), 3);
    QStringList removals;
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex &parent, int first, int last) {
        // The parent's name is read while the removal is being announced, so the strings show the
        // groups in the order in which they are changed.
        removals << QStringLiteral("%1:%2-%3").arg(model.data(parent).toString()).arg(first).arg(last);
    });

    // The MKV profile is listed by "Video" through its sub-group, by the
    // sub-group itself, by "All Profiles" and by "Recent Used".
    KvProfileItem *mkv = sample.mkv;
    // The address is kept for the comparisons below; the object itself is gone after the next
    // call.
    const KvProfileItem *const gone = mkv;
    QVERIFY(model.removeCachedItem(mkv));
    // The hidden sub-group also loses the profile, but it has no row, so there is no fourth
    // announcement.
    QCOMPARE(removals, QStringList({QStringLiteral("Recent Used:1-1"), QStringLiteral("Video:1-1"),
                                    QStringLiteral("All Profiles:2-2")}));
    // The hidden sub-group is among the cached groups, so this loop reaches it too. The list a
    // group shows and the list of its own profiles are separate, and a deleted profile left in
    // either would be a dangling pointer.
    for (int g = 0; g < model.cachedGroupCount(); ++g) {
        const KvProfileGroup *group = model.cachedGroupByIndex(g);
        for (int i = 0; i < group->itemCount(); ++i)
            QVERIFY(group->item(i) != gone);
        for (int i = 0; i < group->directItemCount(); ++i)
            QVERIFY(group->directItem(i) != gone);
    }
    QCOMPARE(sample.video->itemCount(), 2);
    QCOMPARE(sample.mp4Family->directItemCount(), 1);
    QCOMPARE(rowNames(model, model.index(2, 0)), QStringList({QStringLiteral("MP4 Video"), QStringLiteral("AVI Video")}));

    // A user profile goes from "User Defined" too.
    removals.clear();
    QVERIFY(model.removeCachedItem(sample.tv));
    QCOMPARE(sample.user->itemCount(), 3);
    // The TV was row 6 of All Profiles; with MKV gone it is row 5. It was not picked as recent, so
    // no third removal is expected.
    QCOMPARE(removals, QStringList({QStringLiteral("User Defined:1-1"), QStringLiteral("All Profiles:5-5")}));
}

void TestKvProfileModel::structuralOverridesChangeNothingAndSaySo_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("underVideo");
    // The number selects the name here and the call in the switch of the test, so the two orders
    // must be kept the same.
    for (int call = 0; call < 4; ++call) {
        const char *names[] = {"insertRows", "insertColumns", "removeRows", "removeColumns"};
        QTest::addRow("%s 2+3 under Video", names[call]) << call << 2 << 3 << true;
        QTest::addRow("%s 0+1 at the top", names[call]) << call << 0 << 1 << false;
        // An empty range and a negative start are included because they too must be refused
        // without a signal, not treated as a success with nothing to do.
        QTest::addRow("%s 0+0", names[call]) << call << 0 << 0 << true;
        QTest::addRow("%s -1+1", names[call]) << call << -1 << 1 << false;
    }
}

void TestKvProfileModel::structuralOverridesChangeNothingAndSaySo()
{
    QFETCH(int, call);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, underVideo);
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex parent = underVideo ? model.index(2, 0) : QModelIndex();
    const int rowsBefore = model.rowCount(parent);

    QStringList announced;
    // These signals have the same signature, so one loop variable can hold a pointer to each of
    // them. The reset signal takes other arguments and is connected on its own below.
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                        &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsAboutToBeInserted, &QAbstractItemModel::columnsInserted,
                        &QAbstractItemModel::columnsAboutToBeRemoved, &QAbstractItemModel::columnsRemoved})
        connect(&model, signal, this, [&announced] { announced << QStringLiteral("structure"); });
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&announced] { announced << QStringLiteral("reset"); });

    // It starts as true so that a call that was not made would fail the check after the switch.
    bool result = true;
    switch (call) {
    case 0: result = model.insertRows(first, count, parent); break;
    case 1: result = model.insertColumns(first, count, parent); break;
    case 2: result = model.removeRows(first, count, parent); break;
    default: result = model.removeColumns(first, count, parent); break;
    }
    QVERIFY(!result);
    QCOMPARE(announced, QStringList());
    QCOMPARE(model.rowCount(parent), rowsBefore);
    QCOMPARE(model.columnCount(parent), 1);
    QCOMPARE(sample.video->itemCount(), 3);
}

void TestKvProfileModel::badgeIconsAreLoadedUnscaled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString badge = dir.filePath(QStringLiteral("flag_cuda.png"));
    QImage image(10, 6, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(badge));

    // The zoom is set for the whole process. If the badges were scaled by it, 10 x 6 would become
    // 15 x 9 and the size checks would fail.
    HxResourceMgr::setZoomDPI(1.5);
    KvProfileModel model;
    model.setCUDAIcon(badge);
    model.setATIIcon(badge);
    model.setMoreIcon(badge);
    // The zoom is put back before the first comparison, because a failing QCOMPARE leaves the
    // function at once and the tests after this one would run with the wrong factor.
    HxResourceMgr::setZoomDPI(1.0);
    QCOMPARE(model.cudaIcon().size(), QSize(10, 6));
    QCOMPARE(model.atiIcon().size(), QSize(10, 6));
    QCOMPARE(model.moreIcon().size(), QSize(10, 6));
    // A file that cannot be loaded must replace the earlier badge with a null one; the old picture
    // may not stay.
    model.setATIIcon(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(model.atiIcon().isNull());
    model.setCUDAShow(false);
    model.setATIShow(false);
    model.setFlagColor(Qt::blue);
    QVERIFY(!model.cudaShow());
    QVERIFY(!model.atiShow());
    QCOMPARE(model.flagColor(), QColor(Qt::blue));
}

void TestKvProfileModel::saveWithoutBuiltInGroupsSucceedsWithoutWriting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    KvProfileModel model;
    const QString userFile = dir.filePath(QStringLiteral("user.xml"));
    const QString recentFile = dir.filePath(QStringLiteral("recent.xml"));
    // Without a user or recent group there is nothing to store, which is reported as success. The
    // files must not be created either, since an empty one could later replace or be read as a
    // real list.
    QVERIFY(model.saveUserProfiles(userFile));
    QVERIFY(model.saveRecentUsedProfiles(recentFile));
    QVERIFY(!QFile::exists(userFile));
    QVERIFY(!QFile::exists(recentFile));
}

// The class is declared in this source file, so its moc output is included after it; without that
// the meta-object needed to find the slots would be undefined.
QTEST_MAIN(TestKvProfileModel)
#include "tst_kvprofilemodel.moc"
