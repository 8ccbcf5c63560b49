/*
 * Tests a store that keeps one zoom value per profile id and saves it as XML, both directly and
 * through the model that wraps it. Every test starts with a new temporary directory, so the store
 * file does not exist until the test plants or saves one. Tests write bytes by hand, load or save,
 * then check the values in memory or parse the result with a separate reader. The store's file
 * calls return a count or -1, while the model's calls return a bool.
 */
#include "kvprofileextdata.h"
#include "kvprofilemodel.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about the difference check existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. The QFile is closed and flushed when it goes out of scope, so
// the content can be read back by path as soon as this returns.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// (profile id, zoom) pairs of the "Item" elements in file order.
QList<QPair<int, int>> itemsInFile(const QString &path)
{
    QList<QPair<int, int>> items;
    QDomDocument document;
    // Content that does not parse gives an empty list, so a comparison with a non-empty list also
    // proves that the file is well-formed.
    if (!document.setContent(readAll(path)))
        return items;
    const QDomNodeList nodes = document.documentElement().elementsByTagName(QStringLiteral("Item"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement item = nodes.at(i).toElement();
        // An absent element or a non-numeric value shows up as 0. Only direct children of the item
        // are looked at, which is stricter than the loader under test.
        items << qMakePair(item.firstChildElement(QStringLiteral("ProfileID")).attribute(QStringLiteral("value")).toInt(),
                           item.firstChildElement(QStringLiteral("Zoom")).attribute(QStringLiteral("value")).toInt());
    }
    return items;
}

} // namespace

class TestKvProfileExtData : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void profileWithoutEntryReadsOne();
    void laterValueReplacesEarlierOne();
    void fileListsEntriesByAscendingIdInFixedFormat();
    void entriesBelowIdOneStayInMemoryButAreNotWritten();
    void emptyStoreWritesEmptyRoot();
    void loadMergesIntoTheStore();
    void firstItemOfAnIdWins();
    void itemWithoutZoomLoadsZero();
    void itemsAreFoundAtAnyDepthUnderAnyRoot();
    void missingFileIsAFirstRun();
    void unparseableFileIsRefusedAndKeepsTheStore_data();
    void unparseableFileIsRefusedAndKeepsTheStore();
    void unreadableFileIsRefusedAndKeepsTheStore();
    void saveIntoReadOnlyDirectoryFailsAndKeepsTheOldFile();
    void saveOntoADirectoryFails();
    void saveReplacesTheWholeFile();
    void directoryWithTrailingSlashIsUsedAsGiven();
    void storeThatDoesNotLoadIsKeptAsideBeforeTheFirstSave_data();
    void storeThatDoesNotLoadIsKeptAsideBeforeTheFirstSave();
    void deeplyNestedStoreIsRefusedUnread();

private:
    // Replacing the pointer deletes the old QTemporaryDir, which removes its directory and content
    // from disk.
    QScopedPointer<QTemporaryDir> m_dir;
    // The name must equal the one the model appends to a directory, because tests save by
    // directory and then read through this path.
    QString storePath() const { return m_dir->filePath(QStringLiteral("profileext.data")); }
};

// Qt Test calls this before each test function and each data row, so no file from one row can
// reach the next.
void TestKvProfileExtData::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The value 1 is a default for ids without an entry and is not stored: after the removals the
// count is 0, although the id has been read several times.
void TestKvProfileExtData::profileWithoutEntryReadsOne()
{
    KvProfileModel model;
    QCOMPARE(model.getprofileextdata(10000), 1);
    QVERIFY(model.addprofileextdata(10000, 4));
    QCOMPARE(model.getprofileextdata(10000), 4);
    QCOMPARE(model.getProfileExtData()->zoom(10000), 4);
    QVERIFY(model.removeprofileextdata(10000));
    QCOMPARE(model.getprofileextdata(10000), 1);
    // Removing an id that has no entry still reports success.
    QVERIFY(model.removeprofileextdata(10000));
    QCOMPARE(model.getProfileExtData()->count(), 0);
}

// Setting an id again overwrites its single entry, so the saved file holds one item with 5 and no
// trace of the earlier 0.
void TestKvProfileExtData::laterValueReplacesEarlierOne()
{
    KvProfileModel model;
    model.addprofileextdata(10001, 0);
    model.addprofileextdata(10001, 5);
    QCOMPARE(model.getprofileextdata(10001), 5);
    QVERIFY(model.saveprofileextdata(m_dir->path()));
    QCOMPARE(itemsInFile(storePath()), (QList<QPair<int, int>>{{10001, 5}}));
}

// The ids are added as 10000 then 57 and must come out as 57 then 10000. The comparison is byte
// for byte, so indentation, line ends and the XML declaration are part of the format.
void TestKvProfileExtData::fileListsEntriesByAscendingIdInFixedFormat()
{
    KvProfileExtData store;
    store.setZoom(10000, 5);
    // Zero is a real value and gets written. It differs from having no entry, which reads as 1.
    store.setZoom(57, 0);
    QCOMPARE(store.saveToFile(storePath()), 2);

    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<UsedProfileZoom>\n"
                                "    <Item>\n"
                                "        <ProfileID value=\"57\"/>\n"
                                "        <Zoom value=\"0\"/>\n"
                                "    </Item>\n"
                                "    <Item>\n"
                                "        <ProfileID value=\"10000\"/>\n"
                                "        <Zoom value=\"5\"/>\n"
                                "    </Item>\n"
                                "</UsedProfileZoom>\n";
    QCOMPARE(readAll(storePath()), expected);

    KvProfileExtData reread;
    QCOMPARE(reread.loadFromFile(storePath()), 2);
    QCOMPARE(reread.entries(), store.entries());
}

// Ids 0 and -3 can be set and read like others, but a save writes only ids from 1 up.
void TestKvProfileExtData::entriesBelowIdOneStayInMemoryButAreNotWritten()
{
    KvProfileModel model;
    model.addprofileextdata(0, 4);
    model.addprofileextdata(-3, 5);
    model.addprofileextdata(1, 0);
    QCOMPARE(model.getprofileextdata(0), 4);
    QCOMPARE(model.getprofileextdata(-3), 5);
    // The result counts the entries in memory, here 3, and not the single item that reaches the
    // file. Use it as a success value, not as the number of items written.
    QCOMPARE(model.getProfileExtData()->saveToFile(storePath()), 3);
    QCOMPARE(itemsInFile(storePath()), (QList<QPair<int, int>>{{1, 0}}));
    QCOMPARE(model.getprofileextdata(0), 4);
}

// Even with nothing to save the file gets its declaration and root element. A zero-length file
// would be refused by the next load.
void TestKvProfileExtData::emptyStoreWritesEmptyRoot()
{
    KvProfileExtData store;
    QCOMPARE(store.saveToFile(storePath()), 0);
    QDomDocument document;
    const QByteArray content = readAll(storePath());
    QVERIFY(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(document.setContent(content));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("UsedProfileZoom"));
    QVERIFY(!document.documentElement().hasChildNodes());
}

// The file overlaps memory in one id. For 10000 the file's 4 replaces the 1 in memory, 10001 is
// only in memory and keeps 5, and 10002 arrives with 0, which makes three entries.
void TestKvProfileExtData::loadMergesIntoTheStore()
{
    QVERIFY(writeFile(storePath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UsedProfileZoom>"
                                   "<Item><ProfileID value=\"10000\"/><Zoom value=\"4\"/></Item>"
                                   "<Item><ProfileID value=\"10002\"/><Zoom value=\"0\"/></Item>"
                                   "</UsedProfileZoom>\n"));
    KvProfileModel model;
    model.addprofileextdata(10000, 1);
    model.addprofileextdata(10001, 5);
    QVERIFY(model.loadprofileextdata(m_dir->path()));
    QCOMPARE(model.getprofileextdata(10000), 4);
    QCOMPARE(model.getprofileextdata(10001), 5);
    QCOMPARE(model.getprofileextdata(10002), 0);
    QCOMPARE(model.getProfileExtData()->count(), 3);

    // Loading again merges again and changes nothing more.
    QCOMPARE(model.getProfileExtData()->loadFromFile(storePath()), 2);
    // The second load returned 2 again because the result counts items read, not entries added.
    QCOMPARE(model.getProfileExtData()->count(), 3);
}

// Inside one file the first item of an id is kept, the opposite of repeated setZoom calls. Three
// items are read, but 10000 appears twice, so the result is 3 while the store holds 2 entries with
// 10000 at 4.
void TestKvProfileExtData::firstItemOfAnIdWins()
{
    QVERIFY(writeFile(storePath(), "<UsedProfileZoom>"
                                   "<Item><ProfileID value=\"10000\"/><Zoom value=\"4\"/></Item>"
                                   "<Item><ProfileID value=\"10001\"/><Zoom value=\"1\"/></Item>"
                                   "<Item><ProfileID value=\"10000\"/><Zoom value=\"5\"/></Item>"
                                   "</UsedProfileZoom>"));
    KvProfileExtData store;
    QCOMPARE(store.loadFromFile(storePath()), 3);
    QCOMPARE(store.zoom(10000), 4);
    QCOMPARE(store.count(), 2);
}

// Incomplete items are loaded and not skipped. No Zoom element gives 0, the text "five" fails the
// number conversion and gives 0, and an item without ProfileID lands under id 0 with its zoom of
// 4.
void TestKvProfileExtData::itemWithoutZoomLoadsZero()
{
    QVERIFY(writeFile(storePath(), "<UsedProfileZoom>"
                                   "<Item><ProfileID value=\"10000\"/></Item>"
                                   "<Item><ProfileID value=\"10001\"/><Zoom value=\"five\"/></Item>"
                                   "<Item><Zoom value=\"4\"/></Item>"
                                   "</UsedProfileZoom>"));
    KvProfileExtData store;
    QCOMPARE(store.loadFromFile(storePath()), 3);
    QCOMPARE(store.zoom(10000), 0);
    QCOMPARE(store.zoom(10001), 0);
    QCOMPARE(store.zoom(0), 4);
}

// The loader goes by element names alone. The root may have another name, the item may sit inside
// a wrapper, and ProfileID may be nested deeper inside its item.
void TestKvProfileExtData::itemsAreFoundAtAnyDepthUnderAnyRoot()
{
    QVERIFY(writeFile(storePath(), "<Other><Wrapper>"
                                   "<Item><Deeper><ProfileID value=\"42\"/></Deeper><Zoom value=\"5\"/></Item>"
                                   "</Wrapper></Other>"));
    KvProfileExtData store;
    QCOMPARE(store.loadFromFile(storePath()), 1);
    QCOMPARE(store.zoom(42), 5);
}

// Having no file is not an error: the store returns 0 and the model returns true, even when the
// directory itself does not exist. Values already in memory stay as they were.
void TestKvProfileExtData::missingFileIsAFirstRun()
{
    KvProfileModel model;
    model.addprofileextdata(7, 4);
    QCOMPARE(model.getProfileExtData()->loadFromFile(storePath()), 0);
    QVERIFY(model.loadprofileextdata(m_dir->path()));
    QVERIFY(model.loadprofileextdata(m_dir->filePath(QStringLiteral("no/such/dir"))));
    QCOMPARE(model.getprofileextdata(7), 4);
    QCOMPARE(model.getProfileExtData()->count(), 1);
}

// The zero-length row is a file that exists, so unlike an absent one it counts as unparseable.
void TestKvProfileExtData::unparseableFileIsRefusedAndKeepsTheStore_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not xml") << QByteArray("zoom=5\n");
    // One complete item precedes the break here; its zoom of 4 must not replace the 5 that the
    // test keeps in memory for the same id.
    QTest::newRow("cut off") << QByteArray("<UsedProfileZoom><Item><ProfileID value=\"10000\"/><Zoom value=\"4\"/>");
    QTest::newRow("mismatched tags") << QByteArray("<UsedProfileZoom><Item></Zoom></UsedProfileZoom>");
}

void TestKvProfileExtData::unparseableFileIsRefusedAndKeepsTheStore()
{
    QFETCH(QByteArray, content);
    QVERIFY(writeFile(storePath(), content));
    KvProfileModel model;
    model.addprofileextdata(10000, 5);
    model.addprofileextdata(10003, 0);
    // This is a copy of the map, so a change that a refused load made to the store would show in
    // the comparison.
    const QMap<int, int> before = model.getProfileExtData()->entries();

    QCOMPARE(model.getProfileExtData()->loadFromFile(storePath()), -1);
    QVERIFY(!model.loadprofileextdata(m_dir->path()));
    QCOMPARE(model.getProfileExtData()->entries(), before);
    // A refused load leaves the file on disk as it was, too.
    QCOMPARE(readAll(storePath()), content);
}

void TestKvProfileExtData::unreadableFileIsRefusedAndKeepsTheStore()
{
    if (geteuid() == 0)
        QSKIP("root reads files regardless of their permissions");
    QVERIFY(writeFile(storePath(), "<UsedProfileZoom><Item><ProfileID value=\"1\"/><Zoom value=\"4\"/></Item></UsedProfileZoom>"));
    // Write-only permission makes opening for reading fail although the file exists, which must
    // not be taken for a first run.
    QVERIFY(QFile::setPermissions(storePath(), QFileDevice::WriteOwner));
    KvProfileModel model;
    // The 5 in memory differs from the 4 in the file, so a value that slipped through would be
    // seen.
    model.addprofileextdata(1, 5);
    QVERIFY(!model.loadprofileextdata(m_dir->path()));
    QCOMPARE(model.getprofileextdata(1), 5);
    QFile::setPermissions(storePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The directory loses its write permission, but the old file itself stays writable. Overwriting in
// place would therefore succeed, so the expected failure holds only if a save has to create a new
// file beside the old one.
void TestKvProfileExtData::saveIntoReadOnlyDirectoryFailsAndKeepsTheOldFile()
{
    if (geteuid() == 0)
        QSKIP("root writes into read-only directories; saveOntoADirectoryFails covers the failure path");
    const QByteArray old = "<UsedProfileZoom><Item><ProfileID value=\"3\"/><Zoom value=\"4\"/></Item></UsedProfileZoom>";
    QVERIFY(writeFile(storePath(), old));
    const QFile::Permissions permissions = QFile::permissions(m_dir->path());
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    KvProfileModel model;
    model.addprofileextdata(10000, 5);
    const bool saved = model.saveprofileextdata(m_dir->path());
    // Permissions come back before any check, because a failing QVERIFY leaves the function at
    // once and the temporary directory could then not be cleaned up. The save result waits in a
    // variable for the same reason.
    QFile::setPermissions(m_dir->path(), permissions);
    QVERIFY(!saved);
    QCOMPARE(readAll(storePath()), old);
    // The Hidden filter makes sure a leftover temporary file with a leading dot would be listed as
    // well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("profileext.data")}));
}

// A directory occupies the store's name, so the final step of the save cannot succeed whatever the
// user's rights. The model reports false and the store -1.
void TestKvProfileExtData::saveOntoADirectoryFails()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("profileext.data")));
    KvProfileModel model;
    model.addprofileextdata(10000, 5);
    QVERIFY(!model.saveprofileextdata(m_dir->path()));
    QCOMPARE(model.getProfileExtData()->saveToFile(storePath()), -1);
    QVERIFY(QFileInfo(storePath()).isDir());
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Saving does not create absent directories, although loading from one counts as a first run.
    QVERIFY(!model.saveprofileextdata(m_dir->filePath(QStringLiteral("no/such/dir"))));
}

// The old file is over 4096 bytes and the new one, a single item in the fixed format, takes 157.
// The size limit of 200 would catch an old tail left behind the new content.
void TestKvProfileExtData::saveReplacesTheWholeFile()
{
    QVERIFY(writeFile(storePath(), QByteArray(4096, ' ') + "<UsedProfileZoom/>"));
    KvProfileModel model;
    model.addprofileextdata(12, 5);
    QVERIFY(model.saveprofileextdata(m_dir->path()));
    QCOMPARE(itemsInFile(storePath()), (QList<QPair<int, int>>{{12, 5}}));
    QVERIFY(readAll(storePath()).size() < 200);

    KvProfileModel next;
    QVERIFY(next.loadprofileextdata(m_dir->path()));
    QCOMPARE(next.getprofileextdata(12), 5);
}

// Both forms of the directory must lead to the same file, which the check through storePath()
// confirms.
void TestKvProfileExtData::directoryWithTrailingSlashIsUsedAsGiven()
{
    KvProfileModel model;
    model.addprofileextdata(9, 4);
    QVERIFY(model.saveprofileextdata(m_dir->path() + QLatin1Char('/')));
    QVERIFY(QFile::exists(storePath()));
    KvProfileModel next;
    QVERIFY(next.loadprofileextdata(m_dir->path() + QLatin1Char('/')));
    QCOMPARE(next.getprofileextdata(9), 4);
}

// The second column separates two cases. Broken content makes the load fail, while well-formed XML
// without any Item element loads successfully and yields nothing. Both kinds of file must be kept,
// because a save would otherwise replace content that is not the store's.
void TestKvProfileExtData::storeThatDoesNotLoadIsKeptAsideBeforeTheFirstSave_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::newRow("cut off") << QByteArray("<UsedProfileZoom><Item><ProfileID value=\"10000\"/><Zoom value=\"4\"/>") << false;
    QTest::newRow("not xml") << QByteArray("zoom=5\n") << false;
    QTest::newRow("user profile file") << QByteArray("<UserProfileSet><Profile><Id value=\"10000\"/></Profile></UserProfileSet>") << true;
    QTest::newRow("another program's file") << QByteArray("<html><body>Item</body></html>") << true;
    // The replace turns 900 'x' characters into 300 opening tags with no closing ones.
    QTest::newRow("nested too deeply") << QByteArray(300 * 3, 'x').replace("xxx", "<a>") << false;
}

// The order is load, change, save. The load result alone does not decide whether the old file is
// set aside, since rows with both results expect a copy.
void TestKvProfileExtData::storeThatDoesNotLoadIsKeptAsideBeforeTheFirstSave()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QVERIFY(writeFile(storePath(), content));
    KvProfileModel model;
    QCOMPARE(model.loadprofileextdata(m_dir->path()), loads);
    model.addprofileextdata(10000, 5);
    QVERIFY(model.saveprofileextdata(m_dir->path()));

    // The copy's name has a varying suffix, so it is found by pattern, and its bytes must equal
    // the planted content.
    const QStringList aside = QDir(m_dir->path()).entryList({QStringLiteral("profileext.data.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(m_dir->filePath(aside.first())), content);
    QCOMPARE(itemsInFile(storePath()), (QList<QPair<int, int>>{{10000, 5}}));

    // The file is now the store's own: the next save keeps nothing more.
    QVERIFY(model.saveprofileextdata(m_dir->path()));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("profileext.data.unreadable-*")}, QDir::Files).size(), 1);
}

void TestKvProfileExtData::deeplyNestedStoreIsRefusedUnread()
{
    // 100,000 levels, an item at the bottom: refused at the depth bound, the store unchanged.
    const int levels = 100000;
    const QByteArray content = QByteArray("<a>").repeated(levels) + "<Item><ProfileID value=\"3\"/><Zoom value=\"4\"/></Item>"
                               + QByteArray("</a>").repeated(levels);
    QVERIFY(writeFile(storePath(), content));
    KvProfileExtData store;
    // The stored 0 differs from the 4 at the bottom of the file, so the check after the refusal
    // shows whether the item was taken over.
    store.setZoom(3, 0);
    QCOMPARE(store.loadFromFile(storePath()), -1);
    QCOMPARE(store.zoom(3), 0);

    // Nesting of a sane depth is read as before.
    const QByteArray shallow = QByteArray("<a>").repeated(100) + "<Item><ProfileID value=\"3\"/><Zoom value=\"4\"/></Item>"
                               + QByteArray("</a>").repeated(100);
    // With 100 wrappers, the Item and its children, the nesting reaches 102 levels and is
    // accepted. This time the file's 4 replaces the stored 0.
    QVERIFY(writeFile(storePath(), shallow));
    QCOMPARE(store.loadFromFile(storePath()), 1);
    QCOMPARE(store.zoom(3), 4);
}

// The test class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be
// included here at the end.
QTEST_MAIN(TestKvProfileExtData)
#include "tst_kvprofileextdata.moc"
