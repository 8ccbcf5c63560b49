// Export and import of user profiles: the file, the round trip of every field
// and zoom choice, the clash policies, and files that change nothing.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "profilefixture.h"

#include <QAbstractItemModelTester>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// A catalogue as the loader makes it: shipped profiles in the cached list, the
// built-in groups for user and recent profiles.
struct Catalogue : StorageFixture::BuiltInGroups
{
    // Shipped profiles get IDs from 100 upwards, well below the user IDs, which start at 10000 in
    // these tests. The first one can therefore be found later as profileByID(100). Without names
    // the catalogue holds just the built-in groups.
    explicit Catalogue(const QStringList &shippedNames = {})
    {
        for (int i = 0; i < shippedNames.size(); ++i) {
            auto *p = new KvProfileItem(&model);
            p->setProfileID(100 + i);
            p->setNativeName(shippedNames.at(i));
            p->setModel(&model);
            // A shipped profile goes into the cached list and not into the user group, so
            // userNames() and userNamed() do not see it.
            model.appendCachedItem(p);
        }
        // Imports add rows the model announces; it must stay a sound model throughout.
        new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal, &model);
    }
    // A zoom of -1 means that no choice is stored. Zero is a real choice, hence the test for zoom
    // >= 0 below. The fixture fills the fields before the ID and name are set, so these two keep
    // the values given here.
    KvProfileItem *addUser(const QString &name, int zoom = -1)
    {
        auto *p = new KvProfileItem(&model);
        ProfileFixture::fillEveryField(*p);
        p->setProfileID(user->newProfileID());
        p->setNativeName(name);
        p->setModel(&model);
        model.addUserProfile(p);
        if (zoom >= 0)
            model.addprofileextdata(p->profileID(), zoom);
        return p;
    }
    // Names come in group order, which lets a test check the position of imported profiles along
    // with their presence.
    QStringList userNames() const
    {
        QStringList names;
        for (int i = 0; i < user->directItemCount(); ++i)
            names.append(user->directItem(i)->nativeName());
        return names;
    }
    // Returns the first match or null. Where two profiles could share a name, the earlier one in
    // the group is found.
    KvProfileItem *userNamed(const QString &name) const
    {
        for (int i = 0; i < user->directItemCount(); ++i) {
            if (user->directItem(i)->nativeName() == name)
                return user->directItem(i);
        }
        return nullptr;
    }
};

} // namespace

class TestUserProfileExchange : public QObject
{
    Q_OBJECT

private:
    // The tests share this one directory, so each uses file names of its own.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Reads the export twice: once as raw XML to pin down the element order, and once through the
    // ordinary user file reader to show that the extra Zoom element does not disturb it.
    void exportedFileIsAUserFileWithZoomChoices()
    {
        Catalogue c;
        KvProfileItem *a = c.addUser(QStringLiteral("A"), 5);
        c.addUser(QStringLiteral("B"));
        const QString file = path(QStringLiteral("format.xml"));
        QVERIFY(c.model.exportUserProfiles(file));

        QDomDocument document;
        QVERIFY(document.setContent(readFile(file)));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("UserProfileSet"));
        const QDomElement first = document.documentElement().firstChildElement(QStringLiteral("Profile"));
        QStringList names;
        // Walking by element skips whitespace and text nodes, so the check does not depend on how
        // the file is indented.
        for (QDomElement e = first.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names.append(e.tagName());
        // Comparing the whole list fixes the order as well as the content: the ID first, then the
        // body elements, and the zoom choice last.
        QCOMPARE(names, QStringList{QStringLiteral("Id")} + ProfileFixture::bodyElements() + QStringList{QStringLiteral("Zoom")});
        QCOMPARE(first.firstChildElement(QStringLiteral("Id")).attribute(QStringLiteral("value")), QString::number(a->profileID()));
        QCOMPARE(first.firstChildElement(QStringLiteral("Zoom")).attribute(QStringLiteral("value")), QStringLiteral("5"));
        // A profile without a zoom choice carries none.
        QVERIFY(first.nextSiblingElement(QStringLiteral("Profile")).firstChildElement(QStringLiteral("Zoom")).isNull());

        // The user file reader takes the exported file as a user file.
        Catalogue d;
        QVERIFY(KvProfile().loadUserProfileFile(d.user, file, QString()));
        QCOMPARE(d.userNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    void roundTripIntoAFreshUserFileRestoresEveryFieldAndZoomChoice()
    {
        const QString exported = path(QStringLiteral("roundtrip.xml"));
        {
            // The source catalogue ends with this block, so the import below has nothing but the
            // file to draw on.
            Catalogue c;
            c.addUser(QStringLiteral("Full"), 5);
            c.addUser(QStringLiteral("Letterbox"), 1);
            c.addUser(QStringLiteral("No zoom"));
            // A zoom of 0 sits beside a profile without one to show that the two stay distinct
            // through export, import and saving.
            c.addUser(QStringLiteral("Zero"), 0);
            QVERIFY(c.model.exportUserProfiles(exported));
        }
        // A fresh installation: shipped profiles of its own, ids 10000.. partly taken already.
        const QString userFile = path(QStringLiteral("fresh-user.xml"));
        const QString zoomDir = path(QStringLiteral("fresh-zoom"));
        QVERIFY(QDir().mkpath(zoomDir));
        // Declared outside the block because the assigned IDs are compared again after the
        // importing catalogue is gone.
        QList<int> ids;
        {
            Catalogue fresh({QStringLiteral("Shipped")});
            // "Already here" takes ID 10000, which is also the ID of "Full" in the exported file,
            // so the imported profiles cannot keep their numbers.
            fresh.addUser(QStringLiteral("Already here"), 4);
            const KvProfileModel::UserImportReport report = fresh.model.importUserProfiles(exported);
            QVERIFY(report.fileRead);
            QCOMPARE(report.added, (QStringList{QStringLiteral("Full"), QStringLiteral("Letterbox"), QStringLiteral("No zoom"),
                                                QStringLiteral("Zero")}));
            QVERIFY(report.renamed.isEmpty() && report.skipped.isEmpty() && report.replaced.isEmpty() && report.refused.isEmpty());
            // The file carries 10000 to 10003. With 10000 taken here, the four profiles are
            // numbered afresh as 10001 to 10004, in file order.
            QCOMPARE(report.ids, (QList<int>{10001, 10002, 10003, 10004}));
            ids = report.ids;
            QVERIFY(fresh.model.saveUserProfiles(userFile));
            QVERIFY(fresh.model.saveprofileextdata(zoomDir));
        }
        // A third catalogue reads what was saved, so the checks below cover the user file and the
        // zoom store and not just the state in memory.
        Catalogue later;
        QVERIFY(KvProfile().loadUserProfileFile(later.user, userFile, QString()));
        QVERIFY(later.model.loadprofileextdata(zoomDir));
        const QStringList names{QStringLiteral("Full"), QStringLiteral("Letterbox"), QStringLiteral("No zoom"), QStringLiteral("Zero")};
        QCOMPARE(later.userNames(), QStringList{QStringLiteral("Already here")} + names);
        // One reference profile serves for the whole loop: it holds the fixture's values and just
        // its name is changed per round. The ID is checked separately.
        KvProfileItem expected;
        ProfileFixture::fillEveryField(expected);
        for (int i = 0; i < names.size(); ++i) {
            KvProfileItem *p = later.userNamed(names.at(i));
            QVERIFY(p);
            QCOMPARE(p->profileID(), ids.at(i));
            expected.setNativeName(names.at(i));
            // The helper returns the names of the fields that differ, so a failure prints which
            // ones were lost.
            QCOMPARE(ProfileFixture::differingFields(*p, expected), QStringList());
        }
        const QMap<int, int> zoom = later.model.getProfileExtData()->entries();
        // The expected map is 10000 to 4, 10001 to 5, 10002 to 1 and 10004 to 0. ID 10003 belongs
        // to "No zoom" and must be absent, not stored with a default.
        QCOMPARE(zoom, (QMap<int, int>{{10000, 4}, {ids.at(0), 5}, {ids.at(1), 1}, {ids.at(3), 0}}));
    }

    void exportWritesTheChosenProfilesInGroupOrder()
    {
        Catalogue c;
        KvProfileItem *a = c.addUser(QStringLiteral("A"));
        c.addUser(QStringLiteral("B"));
        KvProfileItem *x = c.addUser(QStringLiteral("C"));
        const QString file = path(QStringLiteral("chosen.xml"));
        // The IDs are given as C, A, A. The result must be A, C: the group's order wins over the
        // caller's, and a repeated ID exports its profile once.
        QVERIFY(c.model.exportUserProfiles(file, {x->profileID(), a->profileID(), a->profileID()}));
        Catalogue d;
        QVERIFY(KvProfile().loadUserProfileFile(d.user, file, QString()));
        QCOMPARE(d.userNames(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void exportRefusesIdsOfNoUserProfileAndWritesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("unknown id") << 12345;
        // 100 is the ID that Catalogue gives its first shipped profile, so this row names a
        // profile that exists but is not a user profile.
        QTest::newRow("shipped profile") << 100;
    }
    void exportRefusesIdsOfNoUserProfileAndWritesNothing()
    {
        QFETCH(int, id);
        Catalogue c({QStringLiteral("Shipped")});
        KvProfileItem *a = c.addUser(QStringLiteral("A"));
        const QString file = path(QStringLiteral("refused.xml"));
        // Both data rows use the same file name, and a leftover would spoil the check that nothing
        // was written.
        QFile::remove(file);
        // The valid ID comes first, so the refusal has to cover the whole request and may not
        // leave a file holding "A" alone.
        QVERIFY(!c.model.exportUserProfiles(file, {a->profileID(), id}));
        QVERIFY(!QFileInfo::exists(file));
    }

    void exportFailsWithoutUserGroupOrWritablePlace()
    {
        // A model without any set-up has no user group, so there is nothing to export from and no
        // file may appear.
        KvProfileModel bare;
        QVERIFY(!bare.exportUserProfiles(path(QStringLiteral("bare.xml"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("bare.xml"))));
        Catalogue c;
        c.addUser(QStringLiteral("A"));
        QVERIFY(writeFile(path(QStringLiteral("blocker")), "keep"));
        // "blocker" is a regular file, so no path can exist beneath it. This makes the write fail
        // whatever rights the test runs with, and the file in the way must keep its content.
        QVERIFY(!c.model.exportUserProfiles(path(QStringLiteral("blocker/out.xml"))));
        QCOMPARE(readFile(path(QStringLiteral("blocker"))), QByteArrayLiteral("keep"));
    }

    void clashPoliciesDecideWhatHappensToShownNames_data()
    {
        QTest::addColumn<KvProfileModel::UserImportClash>("policy");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<Pairs>("renamed");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("replaced");
        QTest::addColumn<QStringList>("names");
        const QString phone = QStringLiteral("Phone");
        const QString mine = QStringLiteral("Mine");
        const QString fresh = QStringLiteral("Fresh");
        // The file holds: Phone (a shipped name), Mine (a user profile's name), Fresh, and Fresh again.
        QTest::newRow("rename") << KvProfileModel::RenameOnClash << QStringList{fresh}
                                << Pairs{{phone, QStringLiteral("Phone (3)")}, {mine, QStringLiteral("Mine (2)")},
                                         {fresh, QStringLiteral("Fresh (2)")}}
                                << QStringList() << QStringList()
                                << QStringList{mine, QStringLiteral("Phone (2)"), QStringLiteral("Phone (3)"), QStringLiteral("Mine (2)"),
                                               fresh, QStringLiteral("Fresh (2)")};
        // The second "Fresh" of the file is skipped as well: the first one, just imported, already
        // counts as a shown name.
        QTest::newRow("skip") << KvProfileModel::SkipOnClash << QStringList{fresh} << Pairs()
                              << QStringList{phone, mine, fresh} << QStringList()
                              << QStringList{mine, QStringLiteral("Phone (2)"), fresh};
        // A shipped profile cannot be replaced, so "Phone" is renamed even under this policy. The
        // second "Fresh" overwrites the first, which is why the name is reported both as added and
        // as replaced but appears once in the group.
        QTest::newRow("replace") << KvProfileModel::ReplaceOnClash << QStringList{fresh}
                                 << Pairs{{phone, QStringLiteral("Phone (3)")}} << QStringList() << QStringList{mine, fresh}
                                 << QStringList{mine, QStringLiteral("Phone (2)"), QStringLiteral("Phone (3)"), fresh};
    }
    // Under "rename", the catalogue starts with shipped "Phone" and user profiles "Mine" and
    // "Phone (2)". "Phone" becomes "Phone (3)" because (2) is taken, "Mine" becomes "Mine (2)",
    // the first "Fresh" goes in unchanged and the second becomes "Fresh (2)". New rows are
    // appended in that order.
    void clashPoliciesDecideWhatHappensToShownNames()
    {
        QFETCH(KvProfileModel::UserImportClash, policy);
        QFETCH(QStringList, added);
        QFETCH(Pairs, renamed);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, replaced);
        QFETCH(QStringList, names);

        const QString file = path(QStringLiteral("clash.xml"));
        {
            Catalogue source;
            for (const QString &name : {QStringLiteral("Phone"), QStringLiteral("Mine"), QStringLiteral("Fresh")}) {
                KvProfileItem *p = source.addUser(name, 5);
                // The fixture's width is 1280, so 640 marks a profile that came from the file.
                p->width = 640;
            }
            // A different width and zoom make the second "Fresh" distinguishable from the first.
            KvProfileItem *again = source.addUser(QStringLiteral("Fresh"), 0);
            again->width = 320;
            QVERIFY(source.model.exportUserProfiles(file));
        }

        Catalogue c({QStringLiteral("Phone")});
        KvProfileItem *mine = c.addUser(QStringLiteral("Mine"), 4);
        // A user profile may take the first free renamed form: the next one is used.
        c.addUser(QStringLiteral("Phone (2)"));
        const int mineID = mine->profileID();
        const int shippedWidth = c.model.profileByID(100)->width;
        QAbstractItemModelTester tester(&c.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies start after the catalogue is filled, so they count what the import does and
        // not the rows added by the set-up.
        QSignalSpy inserted(&c.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&c.model, &QAbstractItemModel::dataChanged);
        QVERIFY(inserted.isValid() && changed.isValid());

        const KvProfileModel::UserImportReport report = c.model.importUserProfiles(file, policy);
        QVERIFY(report.fileRead);
        QCOMPARE(report.added, added);
        QCOMPARE(report.renamed, renamed);
        QCOMPARE(report.skipped, skipped);
        QCOMPARE(report.replaced, replaced);
        QVERIFY(report.refused.isEmpty());
        QCOMPARE(c.userNames(), names);
        // Added and renamed profiles insert one row apiece, skipped and replaced ones none. That
        // makes 4 insertions for "rename", 1 for "skip" and 2 for "replace".
        QCOMPARE(inserted.count(), int(added.size() + renamed.size()));

        // The shipped profile is never touched; the user profile only under "replace".
        QCOMPARE(c.model.profileByID(100)->nativeName(), QStringLiteral("Phone"));
        QCOMPARE(c.model.profileByID(100)->width, shippedWidth);
        // The same object must still carry the name: replacing overwrites its fields in place, so
        // its pointer and ID stay valid for whoever holds them.
        QCOMPARE(c.userNamed(QStringLiteral("Mine")), mine);
        QCOMPARE(mine->profileID(), mineID);
        if (policy == KvProfileModel::ReplaceOnClash) {
            QCOMPARE(mine->width, 640);
            QCOMPARE(c.model.getprofileextdata(mineID), 5);
            // A replacement inserts no row, so views learn of it through dataChanged.
            QVERIFY(changed.count() >= 1);
            // Both "Fresh" of the file: the second replaced the first.
            QCOMPARE(c.userNamed(QStringLiteral("Fresh"))->width, 320);
            QCOMPARE(c.model.getprofileextdata(c.userNamed(QStringLiteral("Fresh"))->profileID()), 0);
        } else {
            QCOMPARE(mine->width, 1280);
            QCOMPARE(c.model.getprofileextdata(mineID), 4);
            // The lookup finds the first "Fresh", which keeps its width of 640 because the second
            // was renamed or skipped.
            QCOMPARE(c.userNamed(QStringLiteral("Fresh"))->width, 640);
        }
    }

    void profilesWithoutNameOrIdAreRefused()
    {
        const QString file = path(QStringLiteral("refuse.xml"));
        // The four profiles have, in turn, no name element, a name of blanks, and two usable
        // names. Three of them carry no Id element, which does not stand in the way of an import
        // because it assigns its own numbers.
        QVERIFY(writeFile(file, "<UserProfileSet><Profile><Id value=\"10000\"/><Width value=\"5\"/></Profile>"
                                "<Profile><ProfileName value=\"  \"/></Profile>"
                                "<Profile><ProfileName value=\"One\"/></Profile>"
                                "<Profile><ProfileName value=\"Two\"/></Profile></UserProfileSet>"));
        Catalogue c;
        // One id left in the user block.
        c.user->registerProfileID(KvProfileUserGroup::MaxProfileID - 1);
        // With the last but one number registered, a single ID remains. The two unnamed profiles
        // come first in the file and must not use it up: "One" gets it and "Two" finds none left.
        const KvProfileModel::UserImportReport report = c.model.importUserProfiles(file);
        QVERIFY(report.fileRead);
        QCOMPARE(report.added, QStringList{QStringLiteral("One")});
        QCOMPARE(report.refused.size(), 3);
        // An entry pairs the name as the file gives it with a reason. A missing name is reported
        // as an empty string, while a blank one keeps its two spaces.
        QCOMPARE(report.refused.at(0).first, QString());
        QCOMPARE(report.refused.at(1).first, QStringLiteral("  "));
        QCOMPARE(report.refused.at(2).first, QStringLiteral("Two"));
        QVERIFY(!report.refused.at(0).second.isEmpty());
        // The reasons must differ, since one profile lacks a name and the other failed for want of
        // a free ID.
        QVERIFY(report.refused.at(2).second != report.refused.at(0).second);
        QCOMPARE(c.userNames(), QStringList{QStringLiteral("One")});
        QCOMPARE(c.user->directItem(0)->profileID(), KvProfileUserGroup::MaxProfileID);
    }

    void fileThatIsNotAnExportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        // The first profile is complete before the text breaks off, so this row shows that the
        // readable part of a damaged file is not imported.
        QTest::newRow("cut off") << QByteArray("<UserProfileSet><Profile><ProfileName value=\"A\"/></Profile><Profile>") << true;
        // This is well-formed XML with a named profile in it, but under another root element,
        // which alone must be enough to reject it.
        QTest::newRow("recent file") << QByteArray("<RecentUsedProfileSet><Profile><GroupID value=\"3\"/><ProfileID value=\"7\"/>"
                                                   "<ProfileName value=\"A\"/></Profile></RecentUsedProfileSet>")
                                     << true;
        // Well-formed too, with the right root and a usable profile, but buried under 1000 nested
        // elements. The import must report an error instead of accepting it.
        QTest::newRow("nested too deeply")
            << (QByteArray("<UserProfileSet>") + QByteArray("<x>").repeated(1000)
                + "<Profile><ProfileName value=\"A\"/></Profile>" + QByteArray("</x>").repeated(1000) + "</UserProfileSet>")
            << true;
    }
    void fileThatIsNotAnExportChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        // The row's tag becomes part of the file name, with blanks turned into dashes, as in
        // "bad-cut-off.xml". Rows thus do not find one another's files, and the "missing" row
        // really has none.
        const QString file = path(QStringLiteral("bad-%1.xml").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        if (create)
            QVERIFY(writeFile(file, content));
        Catalogue c;
        c.addUser(QStringLiteral("Kept"), 4);
        // Noted before the imports to show that a rejected file uses up no ID.
        const int next = c.user->nextProfileID();
        QSignalSpy inserted(&c.model, &QAbstractItemModel::rowsInserted);
        // The three policies run one after another on the same catalogue, so the checks after the
        // loop would catch a change made under whichever of them.
        for (auto policy : {KvProfileModel::RenameOnClash, KvProfileModel::SkipOnClash, KvProfileModel::ReplaceOnClash}) {
            const KvProfileModel::UserImportReport report = c.model.importUserProfiles(file, policy);
            QVERIFY(!report.fileRead);
            QVERIFY(!report.error.isEmpty());
            QVERIFY(report.added.isEmpty() && report.ids.isEmpty());
        }
        QCOMPARE(c.userNames(), QStringList{QStringLiteral("Kept")});
        QCOMPARE(c.user->nextProfileID(), next);
        // The one zoom entry left is that of "Kept".
        QCOMPARE(c.model.getProfileExtData()->count(), 1);
        QCOMPARE(inserted.count(), 0);
    }

    void importWithoutUserGroupChangesNothing()
    {
        const QString file = path(QStringLiteral("nogroup.xml"));
        {
            Catalogue c;
            c.addUser(QStringLiteral("A"));
            QVERIFY(c.model.exportUserProfiles(file));
        }
        // The file itself is a good export, so the failure can come only from the model, which has
        // no user group to import into.
        KvProfileModel bare;
        const KvProfileModel::UserImportReport report = bare.importUserProfiles(file);
        QVERIFY(!report.fileRead);
        QVERIFY(!report.error.isEmpty());
        // The profile must not end up in the cached list for want of a group.
        QCOMPARE(bare.cachedItemCount(), 0);
    }
};

// The generated main runs initTestCase first and calls a test once per row when a function of the
// same name ending in _data exists.
QTEST_MAIN(TestUserProfileExchange)
#include "tst_kvuserprofileexchange.moc"
