// Loading a catalogue straight from the description files.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

// Builds one Profile element as raw text. Nothing is escaped, so name and groups must already be
// valid inside an XML attribute. A null groups leaves the Groups element out altogether, while an
// empty but non-null one would still write it with an empty value.
QByteArray profile(const QByteArray &name, const QByteArray &groups)
{
    QByteArray xml = "<Profile>";
    if (!groups.isNull())
        xml += "<Groups value=\"" + groups + "\"/>";
    return xml + "<ProfileName value=\"" + name + "\"/><ProfileIcon value=\"p.png\"/><Flags value=\"1\"/>"
                 "<A3DOutput value=\"2\"/><DisplayRatioWidth value=\"4\"/><DisplayRatioHeight value=\"3\"/></Profile>";
}

// Lists the group's direct items as stored, repeats included, so its result can be longer than the
// rows the model shows for the same group.
QStringList names(const KvProfileGroup *group)
{
    QStringList result;
    for (int i = 0; i < group->directItemCount(); ++i)
        result.append(group->directItem(i)->nativeName());
    return result;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here: each
// successful load takes ids from one counter shared by the whole process. The first test needs it
// untouched and the last one exhausts it. Tests in between read the counter first and compare
// against that value, so they don't depend on how many ids were used before them.
class TestProfileDescriptions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_groups;
    QString m_icons;

    // Writes the content and returns the path, so a call can stand directly as a loadProfile
    // argument. Reusing a name replaces the earlier file, as happens for each data row below.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString p = m_dir.filePath(name);
        writeFile(p, content);
        return p;
    }

private Q_SLOTS:
    // Qt Test runs this before the first test and skips them all if it fails, so the tests can
    // rely on m_groups and m_icons being set.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_icons = m_dir.filePath(QStringLiteral("icons"));
        QVERIFY(QDir().mkpath(m_icons));
        // The three icons differ in size, so a size check later tells which file an icon was read
        // from.
        QVERIFY(writeIcon(m_icons + QStringLiteral("/p.png"), 16, 16));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/g.png"), 24, 24));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/group_more.png"), 10, 10));
        // Id 7 comes before id 3, which lets file order be told from id order. The third element
        // repeats id 7, so a load should yield two groups.
        m_groups = file(QStringLiteral("groups.xml"),
                        "<G><ProfileGroup><GroupId value=\"7\"/><GroupName value=\"Seven\"/><GroupDescription value=\"ignored\"/>"
                        "<GroupIcon value=\"g.png\"/></ProfileGroup>"
                        "<ProfileGroup><GroupId value=\"3\"/><GroupName value=\"Three\"/></ProfileGroup>"
                        "<ProfileGroup><GroupId value=\"7\"/><GroupName value=\"Seven Again\"/></ProfileGroup></G>");
    }

    // Must stay the first test: the id counter lives as long as the library.
    void idsCountFromZeroAcrossCalls()
    {
        QCOMPARE(KvProfile::nextDescriptionProfileID(), 0);
        const QString profiles = file(QStringLiteral("count.xml"), "<P>" + profile("A", "7") + profile("B", "3") + "</P>");
        KvProfileModel first;
        QVERIFY(first.loadProfile(m_groups, profiles, m_icons));
        QCOMPARE(first.cachedItemByIndex(0)->profileID(), 0);
        QCOMPARE(first.cachedItemByIndex(1)->profileID(), 1);
        KvProfileModel second;
        QVERIFY(second.loadProfile(m_groups, profiles, m_icons));
        // The second model continues at 2 after the first took 0 and 1: the counter does not
        // belong to a model.
        QCOMPARE(second.cachedItemByIndex(0)->profileID(), 2);
        // Loading again into the same model replaces its catalogue, in one reset.
        QSignalSpy resets(&second, &QAbstractItemModel::modelReset);
        QVERIFY(second.loadProfile(m_groups, profiles, m_icons));
        // The spy was created after this model's first load, so the count covers the reload alone.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(second.cachedItemCount(), 2);
        // The repeated group 7 is left out again, not added beside the first.
        QCOMPARE(second.cachedGroupCount(), 2);
        QCOMPARE(second.rowCount(), 2);
        // A reload takes fresh ids, here 4 and 5, and does not reuse the 2 and 3 it replaces.
        QCOMPARE(second.cachedItemByIndex(0)->profileID(), 4);
        QCOMPARE(second.cachedItemByIndex(1)->profileID(), 5);
        QCOMPARE(second.cachedItemByIndex(1)->parent(), &second);
        // The group must point at the new item, not at the one the reload replaced.
        QCOMPARE(second.groupByID(3)->directItem(0), second.cachedItemByIndex(1));
        QCOMPARE(KvProfile::nextDescriptionProfileID(), 6);
    }

    void groupsBecomeTopLevelInFileOrder()
    {
        KvProfileModel model;
        QString error;
        // The load succeeds and still fills error, so a non-empty error does not by itself mean
        // failure.
        QVERIFY(model.loadProfile(m_groups, file(QStringLiteral("none.xml"), "<P/>"), m_icons, &error));
        // The second group of id 7 is left out, and the reason names it.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rootGroup()->groupByIndex(0)->nativeName(), QStringLiteral("Seven"));
        QCOMPARE(model.rootGroup()->groupByIndex(1)->groupID(), 3);
        // The first 3 is the element's position in the file, counted from one; the id stands in
        // the brackets.
        QVERIFY2(error.contains(QLatin1String("\"ProfileGroup\" 3 (GroupId 7) left out")), qPrintable(error));
        KvProfileGroup *seven = model.rootGroup()->groupByIndex(0);
        QVERIFY(seven->nativeDescription().isEmpty());
        QCOMPARE(seven->icon().size(), QSize(24, 24));
        QCOMPARE(seven->model(), &model);
        QCOMPARE(model.moreIcon().size(), QSize(10, 10));
        QVERIFY(model.cudaIcon().isNull());
        QVERIFY(!model.groupAll() && !model.groupUserDefined() && !model.groupRecentUsed());
    }

    void profilesJoinTheGroupsTheyName()
    {
        // A joins both groups. B has an empty entry and names 7 twice, C has no Groups element, D
        // names an unknown id and something that is no number, and E sits one level deeper than
        // the others.
        const QString profiles = file(QStringLiteral("join.xml"),
                                      "<P>" + profile("A", "7,3") + profile("B", "7,,7") + profile("C", QByteArray())
                                          + profile("D", "99,x") + "<Deep>" + profile("E", "3") + "</Deep></P>");
        KvProfileModel model;
        QVERIFY(model.loadProfile(m_groups, profiles, m_icons));
        // C and D join no group but are still in the catalogue.
        QCOMPARE(model.cachedItemCount(), 5);
        QCOMPARE(model.rowCount(), 2);
        KvProfileGroup *seven = model.rootGroup()->groupByIndex(0);
        KvProfileGroup *three = model.rootGroup()->groupByIndex(1);
        // The stored list keeps B twice, whereas the model's rows below show it once.
        QCOMPARE(names(seven), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}));
        QCOMPARE(names(three), (QStringList{QStringLiteral("A"), QStringLiteral("E")}));
        QCOMPARE(seven->directItemSequence(2), 0);
        // The groups show their profiles in file order, a profile named twice once, and
        // every row reports the group it stands under as its parent.
        QCOMPARE(model.rowCount(model.index(0, 0)), 2);
        QCOMPARE(model.rowCount(model.index(1, 0)), 2);
        QCOMPARE(model.index(0, 0, model.index(0, 0)).data(Qt::DisplayRole).toString(), QStringLiteral("A"));
        QCOMPARE(model.index(1, 0, model.index(0, 0)).data(Qt::DisplayRole).toString(), QStringLiteral("B"));
        QCOMPARE(model.index(1, 0, model.index(1, 0)).data(Qt::DisplayRole).toString(), QStringLiteral("E"));
        for (int group = 0; group < model.rowCount(); ++group) {
            const QModelIndex parent = model.index(group, 0);
            for (int row = 0; row < model.rowCount(parent); ++row)
                QCOMPARE(model.parent(model.index(row, 0, parent)), parent);
        }
        const KvProfileItem *a = model.cachedItemByIndex(0);
        QCOMPARE(a->getFlags(), 1);
        QCOMPARE(a->a3d_output, 2);
        QCOMPARE(a->DisplayRatioWidth, 4);
        QCOMPARE(a->DisplayRatioHeight, 3);
        // The qualified call runs the base class version even if a derived class overrides icon().
        QCOMPARE(a->KvProfileModelItem::icon().size(), QSize(16, 16));
        QCOMPARE(a->model(), &model);
        QCOMPARE(a->parent(), &model);
    }

    void groupsFileWithoutGroupsStillLoadsProfiles()
    {
        KvProfileModel model;
        QVERIFY(model.loadProfile(file(QStringLiteral("nogroups.xml"), "<G/>"),
                                  file(QStringLiteral("two.xml"), "<P>" + profile("A", "7") + profile("B", "3") + "</P>"), m_icons));
        // With no groups, the ids 7 and 3 match nothing: both profiles are cached, yet the model
        // has no row to show them under.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cachedItemCount(), 2);
    }

    void unreadableFilesFailTheLoad_data()
    {
        QTest::addColumn<bool>("groupsOk");
        QTest::addColumn<int>("groups");
        QTest::newRow("bad groups file reads no profiles") << false << 0;
        QTest::newRow("bad profiles file keeps the groups") << true << 2;
    }
    void unreadableFilesFailTheLoad()
    {
        QFETCH(bool, groupsOk);
        QFETCH(int, groups);
        const int next = KvProfile::nextDescriptionProfileID();
        const QString good = file(QStringLiteral("good.xml"), "<P>" + profile("A", "7") + "</P>");
        const QString bad = file(QStringLiteral("bad.xml"), "<P><Profile>");
        KvProfileModel model;
        // The bad file takes the place of one argument: groupsOk false passes bad and good, true
        // passes m_groups and bad.
        QVERIFY(!model.loadProfile(groupsOk ? m_groups : bad, groupsOk ? bad : good, m_icons));
        QCOMPARE(model.cachedGroupCount(), groups);
        QCOMPARE(model.cachedItemCount(), 0);
        // A failed load must not use up ids.
        QCOMPARE(KvProfile::nextDescriptionProfileID(), next);
        QVERIFY(!model.loadProfile(m_dir.filePath(QStringLiteral("missing.xml")), good, m_icons));
    }

    void aFaultLateInTheFileLoadsNothingOfIt_data()
    {
        QTest::addColumn<bool>("groupsOk");
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("reason");
        QTest::newRow("profiles file broken after two profiles")
            << true << QByteArray("<P>" + profile("A", "7") + "\n" + profile("B", "3") + "\n<Profile>") << QStringLiteral(":3: not well-formed");
        QTest::newRow("groups file broken after two groups")
            << false
            << QByteArray("<G><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"One\"/></ProfileGroup>\n"
                          "<ProfileGroup><GroupId value=\"2\"/><GroupName value=\"Two\"/></ProfileGroup></P>")
            << QStringLiteral(":2: not well-formed");
        // The 300 levels exceed the limit of 256 named in the expected reason. Every element is
        // closed, so depth is the only fault.
        const QByteArray deep = QByteArray("<a>").repeated(300) + profile("Deep", "7") + QByteArray("</a>").repeated(300);
        QTest::newRow("profiles nested too deep") << true << QByteArray("<P>" + profile("A", "7") + deep + "</P>")
                                                  << QStringLiteral(":1: elements nested deeper than 256 levels");
        QTest::newRow("groups nested too deep")
            << false
            << QByteArray("<G><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"One\"/></ProfileGroup>"
                          + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</G>")
            << QStringLiteral(":1: elements nested deeper than 256 levels");
    }
    void aFaultLateInTheFileLoadsNothingOfIt()
    {
        QFETCH(bool, groupsOk);
        QFETCH(QByteArray, bad);
        QFETCH(QString, reason);
        const int next = KvProfile::nextDescriptionProfileID();
        const QString badFile = file(QStringLiteral("late.xml"), bad);
        const QString good = file(QStringLiteral("good2.xml"), "<P>" + profile("A", "7") + "</P>");
        KvProfileModel model;
        QString error;
        QVERIFY(!model.loadProfile(groupsOk ? m_groups : badFile, groupsOk ? badFile : good, m_icons, &error));
        QVERIFY2(error.startsWith(badFile + reason), qPrintable(error));
        QCOMPARE(model.cachedGroupCount(), groupsOk ? 2 : 0);
        QCOMPARE(model.rowCount(), groupsOk ? 2 : 0);
        QCOMPARE(model.cachedItemCount(), 0);
        QCOMPARE(model.rootGroup()->groupCount(), groupsOk ? 2 : 0);
        // Profile A precedes the fault and names group 7, the first group, so a partly applied
        // file would show up here. Without loaded groups there is no index 0 to ask for.
        if (groupsOk)
            QCOMPARE(model.rootGroup()->groupByIndex(0)->directItemCount(), 0);
        QCOMPARE(KvProfile::nextDescriptionProfileID(), next);
    }

    // Must stay the last test: it uses up the library's profile ids.
    void aLoadPastTheLastProfileIdFailsCleanly()
    {
        // Usable ids run from 0 to 65534. If the next one is 13, 65522 are left; loading 65520
        // profiles brings the counter to 65533, with two ids remaining.
        const int left = KvProfile::nextDescriptionProfileID() <= 65534 ? 65535 - KvProfile::nextDescriptionProfileID() : 0;
        QVERIFY(left > 2);
        // The trailing newline puts the nth profile on line n, which is where the line number in
        // the expected error comes from.
        const QByteArray one = "<Profile><Groups value=\"3\"/><ProfileName value=\"n\"/></Profile>\n";
        KvProfileModel model;
        QVERIFY(model.loadProfile(m_groups, file(QStringLiteral("first.xml"), "<P>" + one.repeated(left - 2) + "</P>"), m_icons));
        const int before = model.cachedItemCount();
        QCOMPARE(KvProfile::nextDescriptionProfileID(), 65533);
        // Three profiles for the two ids left: the file loads nothing and the ids stay.
        QString error;
        const QString three = file(QStringLiteral("three.xml"), "<P>" + one.repeated(3) + "</P>");
        QVERIFY(!model.loadProfile(m_groups, three, m_icons, &error));
        QCOMPARE(error, three + QStringLiteral(":3: \"Profile\" 3: no profile id left (description files have used all 65535)"));
        QCOMPARE(model.cachedItemCount(), before);
        QCOMPARE(KvProfile::nextDescriptionProfileID(), 65533);
        const int groupsBefore = model.cachedGroupCount();
        KvProfileModel other;
        QVERIFY(!other.loadProfile(m_groups, three, m_icons));
        QCOMPARE(other.cachedItemCount(), 0);
        // Index 1 is group 3, the one these profiles name. The first two would have had ids, but
        // they must not stay attached when the third fails.
        QCOMPARE(other.rootGroup()->groupByIndex(1)->directItemCount(), 0);
        // Two fit exactly; the last id is the highest one the catalogue can show.
        KvProfileModel last;
        QVERIFY(last.loadProfile(m_groups, file(QStringLiteral("two-left.xml"), "<P>" + one.repeated(2) + "</P>"), m_icons));
        QCOMPARE(last.cachedItemCount(), 2);
        QCOMPARE(last.cachedItemByIndex(1)->profileID(), 65534);
        QCOMPARE(last.profileByID(65534), last.cachedItemByIndex(1));
        // No id is left even for one profile, and the failed load keeps the two already in the
        // model.
        QVERIFY(!last.loadProfile(m_groups, file(QStringLiteral("one-more.xml"), "<P>" + one + "</P>"), m_icons));
        QCOMPARE(last.cachedItemCount(), 2);
        // The loads into the other two models must not have changed this one's groups.
        QCOMPARE(model.cachedGroupCount(), groupsBefore);
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included below, after the class is
// defined.
QTEST_MAIN(TestProfileDescriptions)
#include "tst_kvprofiledescriptions.moc"
