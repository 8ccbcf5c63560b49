/*
 * Tests which profiles a group shows and in what order: how child groups and direct profiles merge
 * by sequence, how loops and shared sub-groups are handled, and what the built-in kinds show
 * instead. Simple cases use bare objects on the stack, the others a catalogue in a local model.
 * For plain groups the tests link the nodes first, then call buildDescendantItemList(), then read
 * the rows. Direct entries and shown rows are separate lists with separate accessors, and the
 * recent group likewise keeps its entries apart from its rows.
 */
#include "cataloguefixture.h"

#include <QtTest>

#include <climits>

namespace {

// Reads through itemCount() and item() together, so a count larger than the list shows up as
// "<null>" in the comparison and does not crash the test.
QStringList shownNames(const KvProfileGroup *group)
{
    QStringList names;
    for (int i = 0; i < group->itemCount(); ++i)
        names << (group->item(i) ? group->item(i)->nativeName() : QStringLiteral("<null>"));
    return names;
}

// Lists the stored entries, not the shown rows. Ids that resolve to no profile are included, so
// this works for a group without a model.
QList<int> recentProfileIds(const KvProfileRecentGroup *group)
{
    QList<int> ids;
    for (int i = 0; i < group->entryCount(); ++i) {
        int groupID = 0;
        int profileID = 0;
        group->recentEntry(i, groupID, profileID);
        ids << profileID;
    }
    return ids;
}

} // namespace

class TestKvProfileGroup : public QObject
{
    Q_OBJECT

private slots:
    void freshGroupIsEmpty();
    void listsRefuseNullAndAllowDuplicates();
    void outOfRangePositionsGiveNull();
    void removeItemDropsTheFirstDirectEntryOnly();
    void mergePlacesEntriesBySequence_data();
    void mergePlacesEntriesBySequence();
    void buildingTwiceAddsNothing();
    void groupThatIsItsOwnDescendantIsWalkedOnce();
    void sharedSubGroupContributesItsProfilesOnce();
    void removingExcludedIdsKeepsTheOrderOfTheRest();
    void builtInKindsShowTheirOwnLists();
    void builtInKindsWithoutModelShowNothing();
    void recentListKeepsFiveMostRecent_data();
    void recentListKeepsFiveMostRecent();
    void removeRecentProfileComparesBothIds();
    void recentEntryOutOfRangeLeavesOutputsAlone();
    void recentEntriesResolveThroughTheModel();
    void userProfileIdsStartAtTenThousandAndRise();
    void userProfileIdsStopBelowTheGroupMarker();
    void findProfileByNameComparesDisplayedNamesExactly();
    void threeDFlagIsBitZero();
};

// A default group has id 0 and an empty name, and building it succeeds with an empty result:
// having nothing to list is not an error.
void TestKvProfileGroup::freshGroupIsEmpty()
{
    KvProfileGroup group;
    QCOMPARE(group.groupID(), 0);
    QVERIFY(group.nativeName().isEmpty());
    QCOMPARE(group.itemType(), KvProfileModelItem::Type_Group);
    QVERIFY(group.buildDescendantItemList());
    QCOMPARE(group.itemCount(), 0);
    QCOMPARE(group.groupCount(), 0);
    QCOMPARE(group.directItemCount(), 0);

    KvProfileGroup named(12, QStringLiteral("Devices"), nullptr);
    QCOMPARE(named.groupID(), 12);
    QCOMPARE(named.nativeName(), QStringLiteral("Devices"));
    named.setGroupID(13);
    QCOMPARE(named.groupID(), 13);
}

// Each append makes its own entry with its own sequence, even for an object already in the list.
// The child sits at positions 0 and 1 with sequences 0 and 4, and groupIndex() gives the first of
// them. A group that is not in the list gives -1.
void TestKvProfileGroup::listsRefuseNullAndAllowDuplicates()
{
    KvProfileGroup group;
    KvProfileGroup child;
    KvProfileItem profile;
    QVERIFY(!group.appendGroup(nullptr, 0));
    QVERIFY(!group.appendItem(nullptr, 0));
    QVERIFY(group.appendGroup(&child, 0));
    QVERIFY(group.appendGroup(&child, 4));
    QVERIFY(group.appendItem(&profile, 1));
    QVERIFY(group.appendItem(&profile, 2));
    QCOMPARE(group.groupCount(), 2);
    QCOMPARE(group.directItemCount(), 2);
    QCOMPARE(group.groupIndex(&child), 0);
    QCOMPARE(group.groupIndex(&group), -1);
    QCOMPARE(group.groupSequence(1), 4);
    QCOMPARE(group.directItemSequence(1), 2);
    QCOMPARE(group.directItem(0), &profile);
}

// Checks both edges of each list: -1 and the position equal to the count give null, so callers can
// probe a row without testing the range first.
void TestKvProfileGroup::outOfRangePositionsGiveNull()
{
    KvProfileGroup group;
    KvProfileGroup child;
    KvProfileItem profile;
    group.appendGroup(&child, 0);
    group.appendItem(&profile, 1);
    group.buildDescendantItemList();
    QCOMPARE(group.groupByIndex(-1), nullptr);
    QCOMPARE(group.groupByIndex(group.groupCount()), nullptr);
    QCOMPARE(group.groupByIndex(0), &child);
    QCOMPARE(group.item(-1), nullptr);
    QCOMPARE(group.item(1), nullptr);
    QCOMPARE(group.item(0), &profile);
    QCOMPARE(group.directItem(-1), nullptr);
    QCOMPARE(group.directItem(1), nullptr);
    QCOMPARE(group.itemIndex(nullptr), -1);
}

// From a, b, a the first a goes and b, a remain, so later positions move down by one. A profile
// that is not in the list, or null, gives false and changes nothing.
void TestKvProfileGroup::removeItemDropsTheFirstDirectEntryOnly()
{
    KvProfileGroup group;
    KvProfileItem a;
    KvProfileItem b;
    group.appendItem(&a, 0);
    group.appendItem(&b, 1);
    group.appendItem(&a, 2);
    QVERIFY(group.removeItem(&a));
    QCOMPARE(group.directItemCount(), 2);
    QCOMPARE(group.directItem(0), &b);
    QCOMPARE(group.directItem(1), &a);
    KvProfileItem stranger;
    QVERIFY(!group.removeItem(&stranger));
    QVERIFY(!group.removeItem(nullptr));
    QCOMPARE(group.directItemCount(), 2);
}

// Entries are "gA@0" (child group A at sequence 0) or "pP@1" (profile P at 1).
// Child group A holds a1 and a2, B holds b1; other profile names are made on the spot.
void TestKvProfileGroup::mergePlacesEntriesBySequence_data()
{
    // The rows pin the merge rule. Entries are placed by rising sequence, and an entry keeps its
    // place only if its sequence is not negative and is higher than that of the last one placed
    // from its own list. On a tie between a child group and a profile the group takes the place.
    // What is left over follows at the end, groups before profiles, each in list order.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");

    auto list = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); };

    QTest::newRow("groups and profiles interleave") << list("gA@0 pP@1 gB@2 pQ@3") << list("a1 a2 P b1 Q");
    QTest::newRow("gaps cost nothing") << list("pP@0 pQ@5 pR@9") << list("P Q R");
    // The second value is the largest 32-bit int. The merge must step from entry to entry, as
    // counting through the numbers would take billions of steps and going one past the end would
    // overflow.
    QTest::newRow("large gap") << list("pP@2000000000 pQ@2147483647") << list("P Q");
    // Group A has already placed a1 at sequence 0, so the direct entry for a1 adds no second row.
    QTest::newRow("profile also in child group listed once") << list("gA@0 pa1@1 pZ@2") << list("a1 a2 Z");
    QTest::newRow("stored order kept when sequences rise") << list("pR@0 pP@1 pQ@2") << list("R P Q");
    // A takes sequence 0, so P loses its place, Q follows at 1, and P comes last as a leftover.
    QTest::newRow("child group wins over profile of same sequence") << list("gA@0 pP@0 pQ@1") << list("a1 a2 Q P");
    QTest::newRow("repeated profile sequence goes last") << list("pP@0 pQ@0 pR@1") << list("P R Q");
    QTest::newRow("negative sequence goes last") << list("pN@-1 pP@0 pQ@1") << list("P Q N");
    // P is placed at 3, so Q at 1 comes too late, while R at 4 still fits. Q then goes to the end.
    QTest::newRow("out of order profile goes last") << list("pP@3 pQ@1 pR@4") << list("P R Q");
    QTest::newRow("out of order child group goes last") << list("gA@2 gB@1 pP@0") << list("P a1 a2 b1");
    // A holds 0 and Q holds 1. B and P both lost the tie at 0, and the leftover group B comes
    // before the leftover profile P.
    QTest::newRow("stray groups before stray profiles")
        << list("gA@0 gB@0 pP@0 pQ@1") << list("a1 a2 Q b1 P");
    // P and U are placed at 5 and 6. S and T are left over and keep their list order, although T
    // has the lower sequence.
    QTest::newRow("strays keep list order") << list("pP@5 pS@1 pT@0 pU@6") << list("P U S T");
    QTest::newRow("empty group") << QStringList() << QStringList();
}

void TestKvProfileGroup::mergePlacesEntriesBySequence()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);

    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *a = build.group(1, QStringLiteral("A"));
    KvProfileGroup *b = build.group(2, QStringLiteral("B"));
    QHash<QString, KvProfileItem *> profiles;
    // Makes a profile at its first mention and returns the same object afterwards, so "pa1" refers
    // to the a1 that group A already holds. Ids count up from 100 with the size of the hash and
    // stay unique.
    auto profileNamed = [&](const QString &name) {
        if (!profiles.contains(name))
            profiles.insert(name, build.profile(100 + profiles.size(), name));
        return profiles.value(name);
    };
    a->appendItem(profileNamed(QStringLiteral("a1")), 0);
    a->appendItem(profileNamed(QStringLiteral("a2")), 1);
    b->appendItem(profileNamed(QStringLiteral("b1")), 0);

    KvProfileGroup *merged = build.group(3, QStringLiteral("Merged"));
    for (const QString &entry : entries) {
        // For "pa1@1" the '@' is at index 3, so two characters from index 1 give "a1" and the rest
        // after the '@' gives sequence 1.
        const QString name = entry.mid(1, entry.indexOf(QLatin1Char('@')) - 1);
        const int sequence = entry.mid(entry.indexOf(QLatin1Char('@')) + 1).toInt();
        if (entry.startsWith(QLatin1Char('g')))
            QVERIFY(merged->appendGroup(name == QLatin1String("A") ? a : b, sequence));
        else
            QVERIFY(merged->appendItem(profileNamed(name), sequence));
    }

    // Only the merged group is built here. The test never builds A or B, so their profiles have to
    // be reached through this one call.
    QVERIFY(merged->buildDescendantItemList());
    QCOMPARE(shownNames(merged), expected);
    // With each profile listed once, itemIndex() must be the exact inverse of item().
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(merged->itemIndex(profiles.value(expected.at(i))), i);
}

// The third profile is added between builds, so a rebuild must pick up new entries and also
// replace the old list. Extending it would show P and Q more than once.
void TestKvProfileGroup::buildingTwiceAddsNothing()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *group = build.group(1, QStringLiteral("G"));
    group->appendItem(build.profile(1, QStringLiteral("P")), 0);
    group->appendItem(build.profile(2, QStringLiteral("Q")), 1);
    group->buildDescendantItemList();
    group->appendItem(build.profile(3, QStringLiteral("R")), 2);
    group->buildDescendantItemList();
    group->buildDescendantItemList();
    QCOMPARE(shownNames(group), QStringList({QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R")}));
}

// Outer and inner contain each other, and self contains itself twice. A group already on the walk
// adds nothing the second time, so the build ends. From outer, inner comes first and gives i, its
// link back to outer is skipped, then o follows; from inner the result is the reverse.
void TestKvProfileGroup::groupThatIsItsOwnDescendantIsWalkedOnce()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *outer = build.group(1, QStringLiteral("Outer"));
    KvProfileGroup *inner = build.group(2, QStringLiteral("Inner"));
    KvProfileGroup *self = build.group(3, QStringLiteral("Self"));
    outer->appendGroup(inner, 0);
    outer->appendItem(build.profile(1, QStringLiteral("o")), 1);
    inner->appendGroup(outer, 0);
    inner->appendItem(build.profile(2, QStringLiteral("i")), 1);
    self->appendGroup(self, 0);
    self->appendItem(build.profile(3, QStringLiteral("s")), 1);
    self->appendGroup(self, 2);

    QVERIFY(outer->buildDescendantItemList());
    QVERIFY(inner->buildDescendantItemList());
    QVERIFY(self->buildDescendantItemList());
    QCOMPARE(shownNames(outer), QStringList({QStringLiteral("i"), QStringLiteral("o")}));
    QCOMPARE(shownNames(inner), QStringList({QStringLiteral("o"), QStringLiteral("i")}));
    QCOMPARE(shownNames(self), QStringList({QStringLiteral("s")}));
}

// In top, the shared group is reached through left first and gives x and y, so right adds only r.
// Building right by itself gives r, x, y, which shows that what one build has visited does not
// carry over to the next.
void TestKvProfileGroup::sharedSubGroupContributesItsProfilesOnce()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *top = build.group(1, QStringLiteral("Top"));
    KvProfileGroup *left = build.group(2, QStringLiteral("Left"));
    KvProfileGroup *right = build.group(3, QStringLiteral("Right"));
    KvProfileGroup *shared = build.group(4, QStringLiteral("Shared"));
    shared->appendItem(build.profile(1, QStringLiteral("x")), 0);
    shared->appendItem(build.profile(2, QStringLiteral("y")), 1);
    left->appendGroup(shared, 0);
    right->appendItem(build.profile(3, QStringLiteral("r")), 0);
    right->appendGroup(shared, 1);
    top->appendGroup(left, 0);
    top->appendGroup(right, 1);
    top->buildDescendantItemList();
    right->buildDescendantItemList();
    QCOMPARE(shownNames(top), QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("r")}));
    QCOMPARE(shownNames(right), QStringList({QStringLiteral("r"), QStringLiteral("x"), QStringLiteral("y")}));
}

void TestKvProfileGroup::removingExcludedIdsKeepsTheOrderOfTheRest()
{
    KvProfileModel model;
    CatalogueBuilder build(&model);
    KvProfileGroup *group = build.group(1, QStringLiteral("G"));
    const QStringList names = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4"),
                               QStringLiteral("p5")};
    for (int i = 0; i < names.size(); ++i)
        group->appendItem(build.profile(i + 1, names.at(i)), i);
    group->buildDescendantItemList();
    // Fetched before the removal so that its row can be looked up afterwards. The profile only
    // leaves the shown list.
    KvProfileItem *p4 = model.profileByID(4);

    // Repeated ids and the unknown 99 have no effect. Removing p2 and p4 moves p5 from row 4 to
    // row 2.
    group->removeDescendantItemsById({2, 4, 2, 99, 4});
    QCOMPARE(shownNames(group), QStringList({QStringLiteral("p1"), QStringLiteral("p3"), QStringLiteral("p5")}));
    QCOMPARE(group->itemIndex(p4), -1);
    QCOMPARE(group->itemIndex(model.profileByID(5)), 2);
    // Direct items are untouched, and a rebuild would bring the profiles back.
    QCOMPARE(group->directItemCount(), 5);
    // An empty list of ids removes nothing.
    group->removeDescendantItemsById({});
    QCOMPARE(group->itemCount(), 3);
}

void TestKvProfileGroup::builtInKindsShowTheirOwnLists()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);

    // This group shows the model's cached profiles in the order they were created, which puts mp3
    // at row 3 and tablet at row 7. With nine profiles, row 9 is one past the end.
    QCOMPARE(sample.all->itemCount(), model.cachedItemCount());
    QCOMPARE(sample.all->item(3), sample.mp3);
    QCOMPARE(sample.all->itemIndex(sample.tablet), 7);
    QCOMPARE(sample.all->item(9), nullptr);
    // Its own direct items do not matter, and building changes nothing.
    sample.all->appendItem(sample.mp3, 0);
    QVERIFY(sample.all->buildDescendantItemList());
    QCOMPARE(sample.all->itemCount(), 9);
    QCOMPARE(sample.all->itemIndex(sample.mp4), 0);

    QCOMPARE(sample.user->itemCount(), 4);
    QCOMPARE(sample.user->item(1), sample.tv);
    QCOMPARE(sample.user->itemIndex(sample.laptop), 3);
    QCOMPARE(sample.user->itemIndex(sample.mp4), -1);
    QCOMPARE(sample.user->item(4), nullptr);
    // In contrast to the all-profiles group, the user group shows its direct entries, so the
    // appended profile raises the count from 4 to 5.
    sample.user->appendItem(sample.mp3, 0);
    QVERIFY(sample.user->buildDescendantItemList());
    QCOMPARE(sample.user->itemCount(), 5);

    QCOMPARE(shownNames(sample.recent), QStringList({QStringLiteral("MP3 Audio"), QStringLiteral("MP4 Video")}));
    // The sub-group is not a row itself; its two profiles stand in its place ahead of avi.
    QCOMPARE(shownNames(sample.video),
             QStringList({QStringLiteral("MP4 Video"), QStringLiteral("MKV Video"), QStringLiteral("AVI Video")}));
}

// The direct entry in the all-profiles group does not become a row, because its rows come from the
// model alone.
void TestKvProfileGroup::builtInKindsWithoutModelShowNothing()
{
    KvProfileItem profile;
    KvProfileAllGroup all(1, QStringLiteral("All Profiles"), nullptr);
    KvProfileRecentGroup recent(2, QStringLiteral("Recent Used"), nullptr);
    all.appendItem(&profile, 0);
    recent.addRecentProfile(1, 5);
    QCOMPARE(all.itemCount(), 0);
    QCOMPARE(all.item(0), nullptr);
    QCOMPARE(all.itemIndex(&profile), -1);
    // The entry is kept, but without a model it names no profile and is no row.
    QCOMPARE(recent.entryCount(), 1);
    QCOMPARE(recent.itemCount(), 0);
    QCOMPARE(recent.item(0), nullptr);
    QCOMPARE(recent.itemIndex(&profile), -1);
}

// The first column lists ids in the order they are used, the second the entries from newest to
// oldest. In the first row the sixth id pushes out 1, the oldest.
void TestKvProfileGroup::recentListKeepsFiveMostRecent_data()
{
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("six profiles") << QList<int>({1, 2, 3, 4, 5, 6}) << QList<int>({6, 5, 4, 3, 2});
    // The list is 6, 5, 4, 3, 2 when 4 is used again. The old 4 has to go before the limit of five
    // is applied, otherwise 2 would be lost and only four entries would remain.
    QTest::newRow("again moves to front") << QList<int>({1, 2, 3, 4, 5, 6, 4}) << QList<int>({4, 6, 5, 3, 2});
    QTest::newRow("front again stays") << QList<int>({1, 2, 2}) << QList<int>({2, 1});
    QTest::newRow("last again is kept") << QList<int>({1, 2, 3, 4, 5, 1}) << QList<int>({1, 5, 4, 3, 2});
    QTest::newRow("none") << QList<int>() << QList<int>();
}

void TestKvProfileGroup::recentListKeepsFiveMostRecent()
{
    QFETCH(QList<int>, added);
    QFETCH(QList<int>, expected);
    KvProfileRecentGroup recent(2, QStringLiteral("Recent Used"), nullptr);
    for (int id : added)
        recent.addRecentProfile(7, id);
    QCOMPARE(recentProfileIds(&recent), expected);
    QCOMPARE(recent.entryCount(), expected.size());
}

// After the four calls the entries are (9, 2), (1, 3), (7, 1), because the second use of profile 2
// replaced the pair (7, 2). A profile id therefore occurs once, whatever group it was used from.
void TestKvProfileGroup::removeRecentProfileComparesBothIds()
{
    KvProfileRecentGroup recent(2, QStringLiteral("Recent Used"), nullptr);
    recent.addRecentProfile(7, 1);
    recent.addRecentProfile(7, 2);
    recent.addRecentProfile(1, 3);
    // The same profile under another group replaces the older entry.
    recent.addRecentProfile(9, 2);
    QCOMPARE(recent.entryCount(), 3);
    // The argument is a profile id and not a position; an id without an entry gives -1.
    QCOMPARE(recent.recentGroupID(2), 9);
    QCOMPARE(recent.recentGroupID(3), 1);
    QCOMPARE(recent.recentGroupID(4), -1);

    // Both ids must match, so the replaced pair finds nothing. The result is the number of entries
    // removed, which is why the repeated call gives 0 again.
    QCOMPARE(recent.removeRecentProfile(7, 2), 0);
    QCOMPARE(recent.removeRecentProfile(9, 2), 1);
    QCOMPARE(recent.removeRecentProfile(9, 2), 0);
    QCOMPARE(recentProfileIds(&recent), QList<int>({3, 1}));
}

void TestKvProfileGroup::recentEntryOutOfRangeLeavesOutputsAlone()
{
    KvProfileRecentGroup recent(2, QStringLiteral("Recent Used"), nullptr);
    recent.addRecentProfile(7, 11);
    // Start values that no entry contains show whether a failed call wrote to its output
    // arguments.
    int groupID = -5;
    int profileID = -6;
    QVERIFY(!recent.recentEntry(1, groupID, profileID));
    QVERIFY(!recent.recentEntry(-1, groupID, profileID));
    QCOMPARE(groupID, -5);
    QCOMPARE(profileID, -6);
    QVERIFY(recent.recentEntry(0, groupID, profileID));
    QCOMPARE(groupID, 7);
    QCOMPARE(profileID, 11);
}

// Entries and rows are two numberings. The entries are 4242, 21, 11, but 4242 resolves to no
// profile, so the rows are only mp3 and mp4. Entry 2 is therefore row 1, and entry 0 has no row
// and gives -1. Code that goes from a row to a stored entry must convert between the two.
void TestKvProfileGroup::recentEntriesResolveThroughTheModel()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // An entry naming a profile that is not loaded is stored but is no row.
    sample.recent->addRecentProfile(7, 4242);
    QCOMPARE(sample.recent->entryCount(), 3);
    int groupID = 0;
    int profileID = 0;
    QVERIFY(sample.recent->recentEntry(0, groupID, profileID));
    QCOMPARE(profileID, 4242);
    QCOMPARE(sample.recent->itemCount(), 2);
    QCOMPARE(sample.recent->item(0), sample.mp3);
    QCOMPARE(sample.recent->item(1), sample.mp4);
    QCOMPARE(sample.recent->itemIndex(sample.mp4), 1);
    QCOMPARE(sample.recent->itemIndex(sample.aac), -1);
    QCOMPARE(sample.recent->itemIndex(nullptr), -1);
    QCOMPARE(sample.recent->item(2), nullptr);
    QCOMPARE(sample.recent->rowOfEntry(0), -1);
    QCOMPARE(sample.recent->rowOfEntry(2), 1);
    QCOMPARE(sample.recent->entryOfProfile(21), 1);
}

// Registering an id raises the next one to just above it and never lowers it. After 10003 the next
// is 10004, and neither 10001 nor 57 changes that. Registering 10005 after it was handed out has
// no further effect, so 10006 follows.
void TestKvProfileGroup::userProfileIdsStartAtTenThousandAndRise()
{
    KvProfileUserGroup fresh(3, QStringLiteral("User Defined"), nullptr);
    QCOMPARE(fresh.newProfileID(), 10000);
    QCOMPARE(fresh.newProfileID(), 10001);

    KvProfileUserGroup loaded(3, QStringLiteral("User Defined"), nullptr);
    loaded.registerProfileID(10003);
    loaded.registerProfileID(10001);
    loaded.registerProfileID(57);
    QCOMPARE(loaded.nextProfileID(), 10004);
    QCOMPARE(loaded.newProfileID(), 10004);
    QCOMPARE(loaded.newProfileID(), 10005);
    loaded.registerProfileID(10005);
    QCOMPARE(loaded.newProfileID(), 10006);
}

// The last id handed out is 65534. After that the result is -1 and stays -1 on further calls, so a
// caller must check for it before using the id.
void TestKvProfileGroup::userProfileIdsStopBelowTheGroupMarker()
{
    KvProfileUserGroup group(3, QStringLiteral("User Defined"), nullptr);
    group.registerProfileID(65532);
    QCOMPARE(group.newProfileID(), 65533);
    QCOMPARE(group.newProfileID(), 65534);
    QCOMPARE(group.newProfileID(), -1);
    QCOMPARE(group.newProfileID(), -1);

    KvProfileUserGroup huge(3, QStringLiteral("User Defined"), nullptr);
    // One more than INT_MAX would overflow, so this value must exhaust the range without wrapping
    // round. Registering a low id afterwards does not open the range again.
    huge.registerProfileID(INT_MAX);
    QCOMPARE(huge.newProfileID(), -1);
    huge.registerProfileID(10000);
    QCOMPARE(huge.newProfileID(), -1);
}

// The match is sensitive to case and to a trailing blank, and it covers only what the group shows:
// the audio group does not find the AVI profile, the video group does.
void TestKvProfileGroup::findProfileByNameComparesDisplayedNamesExactly()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("My Tablet")), sample.tablet);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("AVI Video")), sample.avi);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("avi video")), nullptr);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("AVI Video ")), nullptr);
    QCOMPARE(sample.audio->findProfileByName(QStringLiteral("AVI Video")), nullptr);
    QCOMPARE(sample.video->findProfileByName(QStringLiteral("AVI Video")), sample.avi);
    // Recent entries that resolve to nothing are skipped.
    sample.recent->addRecentProfile(7, 4242);
    // The unresolved entry is the newest and comes first, so the search has to go on past it to
    // reach mp4.
    QCOMPARE(sample.recent->findProfileByName(QStringLiteral("MP4 Video")), sample.mp4);
}

// Odd values have bit 0 set (3 is 011, 5 is 101) and even ones do not, so other bits must not
// influence the result. The second loop starts after flags 5, so setFlags() has to replace the old
// value and not add to it.
void TestKvProfileGroup::threeDFlagIsBitZero()
{
    KvProfileGroup group;
    for (int flags : {1, 3, 5}) {
        group.setFlags(flags);
        QVERIFY(group.is3DGroup());
    }
    for (int flags : {0, 2, 4}) {
        group.setFlags(flags);
        QVERIFY(!group.is3DGroup());
    }
}

QTEST_MAIN(TestKvProfileGroup)
#include "tst_kvprofilegroup.moc"
