// The user's files against full disks, special files and hostile content: a save that
// cannot finish leaves the old file as it was and says so, no read blocks, and what the
// readers refuse is reported and kept, never silently dropped.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "smallfilesystem.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace StorageFixture;

namespace {

// A model with the fixture's built-in groups, which the tests fill with user profiles to save or
// leave empty to load into.
struct Catalogue : StorageFixture::BuiltInGroups
{
    // Each profile is entered in three places, the user group, the recent list and the extension
    // data, so that every kind of save below has content to write. The count changes the files'
    // content, which lets a test tell an old file from a new one.
    void addUsers(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *p = new KvProfileItem(&model);
            // The id comes first, since the name, the recent entry and the extension data are all
            // made from it.
            p->setProfileID(user->newProfileID());
            p->setNativeName(QStringLiteral("Profile %1").arg(p->profileID()));
            p->format_ext = QStringLiteral("mp4");
            p->setModel(&model);
            model.addUserProfile(p);
            recent->addRecentProfile(3, p->profileID());
            model.addprofileextdata(p->profileID(), 4);
        }
    }
};

// The save of each file a model writes, onto the file at path (the zoom store: path's directory).
bool save(Catalogue &c, const QString &kind, const QString &path)
{
    // A plain kind saves through the model, while its "unmerged" twin calls the writer beneath it
    // directly, so both routes meet the same conditions.
    if (kind == QLatin1String("user"))
        return c.model.saveUserProfiles(path);
    if (kind == QLatin1String("user, unmerged"))
        return KvProfile().saveUserProfileFile(c.user, path);
    if (kind == QLatin1String("recent"))
        return c.model.saveRecentUsedProfiles(path);
    if (kind == QLatin1String("recent, unmerged"))
        return KvProfile().saveRecentUsedFile(c.recent, path);
    // This save takes a directory and picks the file name itself, which is why fileName() must
    // return "profileext.data" for the zoom kinds: the tests look at that file afterwards.
    if (kind == QLatin1String("zoom"))
        return c.model.saveprofileextdata(QFileInfo(path).absolutePath());
    // saveToFile reports failure as a negative number, so 0 still counts as success.
    if (kind == QLatin1String("zoom, unmerged"))
        return c.model.getProfileExtData()->saveToFile(path) >= 0;
    if (kind == QLatin1String("export"))
        return c.model.exportUserProfiles(path);
    return false;
}

QString fileName(const QString &kind)
{
    return kind.startsWith(QLatin1String("zoom")) ? QStringLiteral("profileext.data") : QStringLiteral("file.xml");
}

// Shared by the data functions of both save tests, so a new kind added here and in save() is
// covered by each.
void addSaveKinds()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"user", "user, unmerged", "recent", "recent, unmerged", "zoom", "zoom, unmerged", "export"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// A catalogue of set 1 with the built-in "User Defined" group shown.
bool createUserCatalogue(const QString &database)
{
    // Without this group in the set the loaded model would have no user group for the profiles to
    // go into, and the test checks that there is one.
    return createCatalogue(database, {QStringLiteral("INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) "
                                                     "VALUES (3, 'User Defined', '', 'g.png', 0, 0)"),
                                      QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                                                     "VALUES (1, 3, 1, 0)")});
}

// One entity of 4000 characters is used 50000 times inside a single name. The file is only about
// 254 KB, but expanding it would give a name of 200 million characters.
QByteArray entityBomb()
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE UserProfileSet [\n<!ENTITY big \"" + QByteArray(4000, 'x')
                     + "\">\n]>\n<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"";
    for (int i = 0; i < 50000; ++i)
        xml += "&big;";
    return xml + "\"/></Profile></UserProfileSet>\n";
}

} // namespace

// The tests meet three sorts of trouble: saves that cannot finish, paths that are no regular
// files, and content the readers refuse. In each, they check both the reported failure and that
// nothing was changed or half loaded. Files in m_dir carry names of their own per test or row,
// because the directory is shared by the whole run.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void saveOntoAFullDiskFailsAndKeepsTheOldFile_data() { addSaveKinds(); }
    // Saves one profile while there is room, fills the disk, then tries to save two. The second
    // save must fail, leave the first file byte for byte and clean up after itself.
    void saveOntoAFullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        SmallFileSystem disk;
        // The small file system has to be mounted, which not every environment permits, so the row
        // is skipped with the reason rather than failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString file = disk.filePath(fileName(kind));
        QByteArray before;
        {
            Catalogue c;
            c.addUsers(1);
            QVERIFY(save(c, kind, file));
            before = readFile(file);
            // Guards the comparison below: if the first save had written next to nothing, an
            // emptied file could pass for an unchanged one.
            QVERIFY(before.size() > 10);
        }
        // Room for the lock file the saves take (the export takes none), none for the new file.
        QVERIFY(disk.fill(kind == QLatin1String("export") ? 0 : 1));
        // A small file, which a buffered write holds back until the commit.
        Catalogue c;
        // Two profiles instead of one make the new content differ from the old, so a save that
        // went through could not look like a kept file.
        c.addUsers(2);
        QVERIFY2(!save(c, kind, file), "a save onto a full disk reported success");
        QCOMPARE(readFile(file), before);
        // No temporary file is left to take what little room there is.
        const QStringList left = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(name == fileName(kind) || name == QLatin1String(".filler") || name.endsWith(QLatin1String(".lock")),
                     qPrintable(name));
    }

    void saveRefusesAnOutputThatIsNoRegularFile_data()
    {
        addSaveKinds();
    }
    // A save that writes a temporary file and renames it over the target would turn a FIFO or
    // device into a plain file. The save must refuse instead and leave the node in place.
    void saveRefusesAnOutputThatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        for (const QString &special : {QStringLiteral("fifo"), QStringLiteral("device")}) {
            QTemporaryDir dir;
            const QString file = dir.filePath(fileName(kind));
            if (special == QLatin1String("fifo")) {
                QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            } else if (::mknod(QFile::encodeName(file).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                // A node of its own (null's numbers), never a link to the system's: a save that
                // wrongly replaces it must not replace /dev/null.
                qWarning("no device node: mknod needs root");
                // Only the device part is dropped without root; the FIFO has already been checked
                // in the first pass of the loop.
                continue;
            }
            Catalogue c;
            c.addUsers(2);
            QVERIFY2(!save(c, kind, file), qPrintable(special));
            const QFileInfo info(file);
            // Both checks are needed: isFile() is also false when nothing is there, so a save that
            // deleted the node would pass the second one alone.
            QVERIFY(info.exists());
            QVERIFY2(!info.isFile(), qPrintable(special + QStringLiteral(" replaced by a plain file")));
        }
    }

    void fifoGivenAsAFileIsRefusedWithoutBlocking()
    {
        const QString fifo = path(QStringLiteral("fifo.xml"));
        // No process opens the other end, so an ordinary blocking open for reading would wait
        // forever. Each reader has to find out what the path is before it opens it that way.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        Catalogue c;
        QString problem;
        QVERIFY(!KvProfile().loadUserProfileFile(c.user, fifo, QString(), &problem));
        QCOMPARE(problem, QStringLiteral("not a file"));
        QVERIFY(!KvProfile().loadRecentUsedFile(c.recent, fifo, &problem));
        QCOMPARE(problem, QStringLiteral("not a file"));
        // This reader returns a number, and -1 marks the failure.
        QCOMPARE(c.model.getProfileExtData()->loadFromFile(fifo, &problem), -1);
        QCOMPARE(problem, QStringLiteral("not a file"));
        const KvProfileModel::UserImportReport report = c.model.importUserProfiles(fifo);
        QVERIFY(!report.fileRead);
        QVERIFY2(report.error.contains(QLatin1String("not a file")), qPrintable(report.error));
        QString error;
        QVERIFY(!KvProfile().loadGroupDescriptions(fifo, QString(), &c.model, &error));
        QVERIFY2(error.contains(QLatin1String("not a file")), qPrintable(error));
        // Unreadable is for a path that cannot be read as a file; content that is read and turned
        // down gives Refused, as the DOCTYPE test expects.
        QCOMPARE(KvProfile::probeXmlFile(fifo), KvProfile::Unreadable);
        QCOMPARE(c.user->itemCount(), 0);
    }

    void doctypeIsRefusedNamingTheFileAndLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        const QByteArray plain = "<?xml version=\"1.0\"?>\n\n<!DOCTYPE UserProfileSet>\n<UserProfileSet><Profile><Id value=\"10000\"/>"
                                 "<ProfileName value=\"Mine\"/></Profile></UserProfileSet>\n";
        // Each of the four readers gets both contents. The plain one shows that the DOCTYPE itself
        // is refused, not just large entities.
        for (const char *kind : {"user", "recent", "zoom", "import"}) {
            QTest::addRow("%s, entity bomb", kind) << QString::fromLatin1(kind) << entityBomb();
            QTest::addRow("%s, plain DOCTYPE", kind) << QString::fromLatin1(kind) << plain;
        }
    }
    void doctypeIsRefusedNamingTheFileAndLine()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        // The row's tag makes the file name unique, with blanks replaced: "user, entity bomb"
        // becomes doctype-user,-entity-bomb.xml.
        const QString file = path(QStringLiteral("doctype-%1.xml").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(writeFile(file, content));
        const QString line = content.startsWith("<?xml version=\"1.0\"?>\n\n") ? QStringLiteral("line 3") : QStringLiteral("line 4");
        Catalogue c;
        QString problem;
        if (kind == QLatin1String("user")) {
            QVERIFY(!KvProfile().loadUserProfileFile(c.user, file, QString(), &problem));
            QCOMPARE(c.user->itemCount(), 0);
        } else if (kind == QLatin1String("recent")) {
            QVERIFY(!KvProfile().loadRecentUsedFile(c.recent, file, &problem));
        } else if (kind == QLatin1String("zoom")) {
            QCOMPARE(c.model.getProfileExtData()->loadFromFile(file, &problem), -1);
        } else {
            const KvProfileModel::UserImportReport report = c.model.importUserProfiles(file);
            QVERIFY(!report.fileRead);
            QCOMPARE(c.user->itemCount(), 0);
            problem = report.error;
            // The import's message is meant to stand alone, so it must also name the file.
            QVERIFY2(problem.contains(file), qPrintable(problem));
        }
        QVERIFY2(problem.contains(QLatin1String("DOCTYPE")), qPrintable(problem));
        QVERIFY2(problem.contains(line), qPrintable(problem));
        QCOMPARE(KvProfile::probeXmlFile(file), KvProfile::Refused);
    }

    void refusedUserFileIsReportedAndKeptAsideBeforeTheNextSave_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("DOCTYPE") << entityBomb() << QStringLiteral("DOCTYPE");
        // The value has 70000 characters against a limit of 65536.
        QTest::newRow("name over 64 KiB") << QByteArray("<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"" + QByteArray(70000, 'n')
                                                        + "\"/></Profile></UserProfileSet>")
                                          << QStringLiteral("a value longer than 65536 characters");
        // The accented letter sits in the middle of the long value, so the limit is also tried on
        // text that is not plain ASCII.
        QTest::newRow("codec list over 64 KiB")
            << QByteArray("<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"n\"/><VideoCodecs value=\""
                          + QByteArray(40000, 'c') + "\u00e9" + QByteArray(30000, 'c') + "\"/></Profile></UserProfileSet>")
            << QStringLiteral("a value longer than 65536 characters");
        QTest::newRow("text over 64 KiB") << QByteArray("<UserProfileSet><Profile>" + QByteArray(70000, 't') + "</Profile></UserProfileSet>")
                                          << QStringLiteral("a text longer than 65536 characters");
        // A comment holds no profile data, but its length falls under the same limit as text.
        QTest::newRow("comment over 64 KiB") << QByteArray("<UserProfileSet><!--" + QByteArray(70000, 'c') + "--></UserProfileSet>")
                                             << QStringLiteral("a text longer than 65536 characters");
        QByteArray many = "<UserProfileSet>\n";
        // Both ends count, so this writes one element more than there are ids from
        // FirstUserProfileID to MaxProfileID.
        for (int i = 0; i <= KvProfileUserGroup::MaxProfileID - KvProfileUserGroup::FirstUserProfileID + 1; ++i)
            many += "<Profile/>\n";
        QTest::newRow("more profiles than user ids") << QByteArray(many + "</UserProfileSet>\n")
                                                     << QStringLiteral("more than 55535 \"Profile\" elements");
    }
    // Loading still succeeds when the user file is refused: the catalogue is usable, the user
    // group is empty and a warning names the file and the reason. The next save to that path would
    // overwrite the profiles the user still has there, so the refused file must first be kept
    // under another name.
    void refusedUserFileIsReportedAndKeptAsideBeforeTheNextSave()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("user.xml"));
        QVERIFY(writeFile(file, content));
        const QString database = dir.filePath(QStringLiteral("catalogue.db"));
        QVERIFY(createUserCatalogue(database));
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(database, 1, QString(), file, QString()));
        QVERIFY(model.groupUserDefined());
        QCOMPARE(model.groupUserDefined()->itemCount(), 0);
        const QList<KvProfileModel::FileWarning> warnings = model.fileWarnings();
        // Exactly one warning, so the same refusal is not reported twice.
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first().file, file);
        QVERIFY2(warnings.first().reason.contains(reason), qPrintable(warnings.first().reason));
        QVERIFY2(warnings.first().reason.contains(QLatin1String("line ")), qPrintable(warnings.first().reason));

        // Nothing saved is lost: the save keeps the refused file aside first.
        QVERIFY(model.saveUserProfiles(file));
        QVERIFY(!model.fileWarnings().first().keptAsidePath.isEmpty());
        // The copy must match byte for byte, since it is what the user has left to repair.
        QCOMPARE(readFile(model.fileWarnings().first().keptAsidePath), content);
        // The path itself now holds a newly written file that the reader accepts.
        QCOMPARE(KvProfile::probeXmlFile(file), KvProfile::Loaded);
    }

    void descriptionFileWithDoctypeIsRefusedNamingFileAndLine()
    {
        const QString groups = path(QStringLiteral("groups-doctype.xml"));
        const QString profiles = path(QStringLiteral("profiles-doctype.xml"));
        // The DOCTYPE is on the second line, hence the ":2: " expected after the path; in the
        // profiles file it is on the first.
        QVERIFY(writeFile(groups, "<?xml version=\"1.0\"?>\n<!DOCTYPE g [<!ENTITY e \"" + QByteArray(1000, 'e')
                                      + "\">]>\n<Groups><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"&e;&e;\"/></ProfileGroup></Groups>"));
        QVERIFY(writeFile(profiles, "<!DOCTYPE Profiles>\n<Profiles><Profile><Groups value=\"1\"/></Profile></Profiles>"));
        KvProfileModel model;
        QString error;
        QVERIFY(!model.loadProfile(groups, profiles, QString(), &error));
        QVERIFY2(error.startsWith(groups + QStringLiteral(":2: ")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("DOCTYPE")), qPrintable(error));
        // The refused file must not leave groups behind in the model.
        QCOMPARE(model.cachedGroupCount(), 0);
        const QString database = path(QStringLiteral("import-doctype.db"));
        QVERIFY(createCatalogue(database, {}));
        // The group file is a good one this time, so the import gets past it and the failure has
        // to come from the profiles file.
        const QString plainGroups = path(QStringLiteral("groups-plain.xml"));
        QVERIFY(writeFile(plainGroups, "<Groups><ProfileGroup><GroupId value=\"1\"/><GroupName value=\"G\"/></ProfileGroup></Groups>"));
        QVERIFY(!model.initDBByXML(database, plainGroups, profiles, &error));
        QVERIFY2(error.startsWith(profiles + QStringLiteral(":1: ")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("DOCTYPE")), qPrintable(error));
    }
};

QTEST_MAIN(TestHostileFiles)
#include "tst_kvhostilefiles.moc"
