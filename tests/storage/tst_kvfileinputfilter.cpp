// The open-file filter text and the extension test built from an input set.
#include "storagefixture.h"

#include "kvfileinputfilter.h"
#include "kvprofiledatabase.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace StorageFixture;

namespace {

// Builds the INSERT for one row of input_filter. The texts land between single quotes as they are,
// so a name or pattern passed here must not hold a single quote itself.
QString filterRow(int id, const QString &name, const QString &patterns, int audio)
{
    // Name and patterns are filled in by one two-argument arg() call, so a percent marker inside
    // the name is not replaced by the patterns.
    return QStringLiteral("INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (%1, '%2', '%3', %4)")
        .arg(id).arg(name, patterns).arg(audio);
}

// A nonzero allFiles turns on the "All Files" entry and the acceptance of unlisted extensions: the
// sets below use 1 and 7 to the same effect, and 0 for neither.
QString setRow(int id, int allFiles)
{
    return QStringLiteral("INSERT INTO input_set (id, name, support_allfiles) VALUES (%1, 'set', %2)").arg(id).arg(allFiles);
}

// The filter id is a string and goes in without quotes, so a test can pass a plain number such as
// 1, stored as that number, or an SQL literal with its own quotes, stored as text.
QString member(int set, const QString &filter)
{
    return QStringLiteral("INSERT INTO input_set_filter (set_id, filter_id) VALUES (%1, %2)").arg(set).arg(filter);
}

} // namespace

// The slots share one catalogue, which initTestCase fills and the tests then only read. Tests that
// need other content write databases of their own into m_dir, under names that differ per data
// row. Each test loads a set into a KvFileInputFilter and checks one or both of its results: the
// text for the file dialog and the answer for a single extension.
class TestFileInputFilter : public QObject
{
    Q_OBJECT

private:
    // Holds the databases of the whole run and is removed with the test object, so it must outlive
    // each slot.
    QTemporaryDir m_dir;
    QString m_db;

private Q_SLOTS:
    // Qt Test runs this once before the test slots and skips them all if it fails, so the slots
    // may rely on m_db being complete.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("filters.db"));
        QString error;
        // An audio_fmt of 0 makes a filter count as video and a nonzero one as audio: filter 3
        // with 1 and filter 4 with 5 end up together under "Supported Audio Files". Changing a row
        // here shifts the expected texts of several tests, since the sets share filters 1 and 2.
        QVERIFY2(createCatalogue(m_db, {
            filterRow(1, QStringLiteral("MP4 Files"), QStringLiteral("*.mp4;*.M4V"), 0),
            filterRow(2, QStringLiteral("AVI Files"), QStringLiteral("*.avi"), 0),
            filterRow(3, QStringLiteral("MP3 Files"), QStringLiteral("*.mp3"), 1),
            filterRow(4, QStringLiteral("WAV Files"), QStringLiteral("*.wav"), 5),
            filterRow(5, QStringLiteral("Odd Files"), QStringLiteral("*.odd;"), 0),
            filterRow(6, QStringLiteral("AVI Files"), QStringLiteral("*.divx"), 0),
            filterRow(7, QStringLiteral("Видео файлы"), QStringLiteral("*.vid"), 0),
            // set 1: one filter, all files
            setRow(1, 1), member(1, QStringLiteral("1")),
            // set 2: two video filters and one audio filter, all files
            setRow(2, 7), member(2, QStringLiteral("1")), member(2, QStringLiteral("2")), member(2, QStringLiteral("3")),
            // set 3: two of each, no all files
            setRow(3, 0), member(3, QStringLiteral("1")), member(3, QStringLiteral("2")), member(3, QStringLiteral("3")),
            member(3, QStringLiteral("4")),
            // set 4: trailing ";" and a name used twice
            setRow(4, 0), member(4, QStringLiteral("5")), member(4, QStringLiteral("2")), member(4, QStringLiteral("6")),
            // set 5: a crafted filter id
            setRow(5, 0), member(5, QStringLiteral("2")), member(5, QStringLiteral("'3) or (1=1'")),
            // set 6: a name outside Latin-1
            setRow(6, 0), member(6, QStringLiteral("7")),
            // set 7: names holding the dialog's filter syntax
            filterRow(8, QStringLiteral("Bad;;Injected (*.exe)"), QStringLiteral("*.bad"), 0),
            filterRow(9, QStringLiteral("Two\nlines"), QStringLiteral("*.x"), 0),
            setRow(7, 0), member(7, QStringLiteral("1")), member(7, QStringLiteral("8")), member(7, QStringLiteral("9")),
            // set 8: patterns with blanks, parentheses and letters outside ASCII
            filterRow(10, QStringLiteral("Spaced"), QStringLiteral(" *.ok ; *.m p4;*.a(b);*.видео;*.fine"), 0),
            setRow(8, 0), member(8, QStringLiteral("10")),
            // set 9: no filters at all
            setRow(9, 0),
        }, &error), qPrintable(error));
    }

    // The expected texts fix the order: "All Supported Files", the audio summary, the video
    // summary, the filters one by one, then "All Files". The first needs more than one filter in
    // the set, and a summary of one kind needs at least two filters of that kind.
    void filterTextListsEntriesInOrder_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("expected");
        // Patterns are separated by single spaces, as the file dialog reads them.
        QTest::newRow("one filter gives no summary entry")
            << 1 << QStringLiteral("MP4 Files (*.mp4 *.M4V);;All Files (*)");
        // Two video filters earn a video summary, but the single audio filter gets none: *.mp3
        // shows up in "All Supported Files" and in its own entry.
        QTest::newRow("two video and one audio filter")
            << 2 << QStringLiteral("All Supported Files (*.mp4 *.M4V *.avi *.mp3);;Supported Video Files (*.mp4 *.M4V *.avi);;"
                                   "MP4 Files (*.mp4 *.M4V);;AVI Files (*.avi);;MP3 Files (*.mp3);;All Files (*)");
        // With two filters of each kind both summaries appear, audio before video, although the
        // single entries keep the video filters first. The set's 0 leaves out "All Files".
        QTest::newRow("two of each")
            << 3 << QStringLiteral("All Supported Files (*.mp4 *.M4V *.avi *.mp3 *.wav);;Supported Audio Files (*.mp3 *.wav);;"
                                   "Supported Video Files (*.mp4 *.M4V *.avi);;MP4 Files (*.mp4 *.M4V);;AVI Files (*.avi);;"
                                   "MP3 Files (*.mp3);;WAV Files (*.wav)");
        // Rows come back in the database's order (here by id: 2, 5, 6).
        QTest::newRow("two filters with one name keep their own patterns")
            << 4 << QStringLiteral("All Supported Files (*.avi *.odd *.divx);;Supported Video Files (*.avi *.odd *.divx);;"
                                   "AVI Files (*.avi);;Odd Files (*.odd);;AVI Files (*.divx)");
        // The ";;", the parentheses and the line break would split or end an entry in the dialog.
        // The name loses the first two and gets a blank for the third, so "*.exe" survives as mere
        // words of the label and its only pattern stays *.bad.
        QTest::newRow("names holding filter syntax add no entries")
            << 7 << QStringLiteral("All Supported Files (*.mp4 *.M4V *.bad *.x);;Supported Video Files (*.mp4 *.M4V *.bad *.x);;"
                                   "MP4 Files (*.mp4 *.M4V);;BadInjected *.exe (*.bad);;Two lines (*.x)");
        // Blanks around " *.ok " are trimmed, but "*.m p4" has one inside, which the dialog would
        // read as two patterns. It is dropped along with the pattern holding parentheses and the
        // one in Cyrillic letters, which leaves *.ok and *.fine.
        QTest::newRow("patterns the dialog cannot parse are left out")
            << 8 << QStringLiteral("Spaced (*.ok *.fine)");
        // A set that exists but has no members loads successfully and gives an empty text. A set
        // that does not exist is a failed load instead, as the "no such input set" row further
        // down shows.
        QTest::newRow("a set without filters") << 9 << QString();
    }
    void filterTextListsEntriesInOrder()
    {
        QFETCH(int, set);
        QFETCH(QString, expected);
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, set));
        QCOMPARE(filter.openFileInputfilterString(), expected);
    }

    // Loading must replace what the object held, not add to it. The rows cover the same set twice,
    // a set after a different one, and an empty set after a full one, where nothing new would
    // overwrite old entries.
    void loadingAgainGivesTheSameFilter_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("loadedBefore");
        QTest::newRow("one filter, twice") << 1 << 1;
        QTest::newRow("two of each, twice") << 3 << 3;
        QTest::newRow("a repeated name, twice") << 4 << 4;
        // Set 2 accepts all files and set 3 does not, so a flag left over from the first load
        // would add "All Files" to the text and let "xyz" through.
        QTest::newRow("after a set with all files") << 3 << 2;
        QTest::newRow("a set without filters after a loaded one") << 9 << 2;
    }
    void loadingAgainGivesTheSameFilter()
    {
        QFETCH(int, set);
        QFETCH(int, loadedBefore);
        // The reference object sees a single load, so the comparison needs no expected texts of
        // its own.
        KvFileInputFilter once;
        QVERIFY(once.loadFileInputFilterFromDB(m_db, set));
        KvFileInputFilter again;
        QVERIFY(again.loadFileInputFilterFromDB(m_db, loadedBefore));
        QVERIFY(again.loadFileInputFilterFromDB(m_db, set));
        QCOMPARE(again.openFileInputfilterString(), once.openFileInputfilterString());
        // The extensions are asked as well as the text, because the two could go stale separately.
        // "xyz" is in no set and the empty one stands for a file without a suffix; both reveal a
        // leftover all-files flag.
        for (const QString &ext : {QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("avi"), QStringLiteral("mp3"),
                                   QStringLiteral("wav"), QStringLiteral("xyz"), QString()})
            QCOMPARE(again.isInputFileExtSupported(ext), once.isInputFileExtSupported(ext));
    }

    // The entry column is an index into the dialog's name filters, in the order the filter text
    // lists them. The shown lists must be in sorted order, as the test sorts what it reads from
    // the dialog before comparing.
    void dialogShowsTheFilesOfEachEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("shown");
        const QStringList media{QStringLiteral("a.mp4"), QStringLiteral("b.m4v"), QStringLiteral("c.avi")};
        QTest::newRow("All Supported Files") << 0 << media;
        QTest::newRow("Supported Video Files") << 1 << media;
        QTest::newRow("MP4 Files") << 2 << QStringList{QStringLiteral("a.mp4"), QStringLiteral("b.m4v")};
        QTest::newRow("AVI Files") << 3 << QStringList{QStringLiteral("c.avi")};
        // Every file, also one without an extension, as isInputFileExtSupported("") accepts it.
        QTest::newRow("All Files") << 4 << (media + QStringList{QStringLiteral("notes.txt"), QStringLiteral("rawclip")});
    }
    // Qt's own (non-native) file dialog over a folder of media files, a text file and a file without extension.
    void dialogShowsTheFilesOfEachEntry()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const char *name : {"a.mp4", "b.m4v", "c.avi", "notes.txt", "rawclip"})
            QVERIFY(writeFile(folder.filePath(QLatin1String(name)), QByteArrayLiteral("x")));
        // The database lives elsewhere: the folder holds the five files only.
        const QString db = m_dir.filePath(QStringLiteral("media-%1.db").arg(entry));
        QString error;
        // Two video filters and the all-files flag give the five entries the rows count on. The
        // blank before *.avi checks that a stored pattern with stray blanks still finds c.avi.
        QVERIFY2(createCatalogue(db, {
            filterRow(1, QStringLiteral("MP4 Files"), QStringLiteral("*.mp4;*.m4v"), 0),
            filterRow(2, QStringLiteral("AVI Files"), QStringLiteral(" *.avi"), 0),
            setRow(1, 1), member(1, QStringLiteral("1")), member(1, QStringLiteral("2")),
        }, &error), qPrintable(error));
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(db, 1));

        QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path(), filter.openFileInputfilterString());
        // The test looks inside the dialog for Qt's own list widget, which a native platform
        // dialog does not have.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Five entries also make the at(entry) below valid, since the rows go up to index 4.
        QCOMPARE(dialog.nameFilters().size(), 5);
        dialog.selectNameFilter(dialog.nameFilters().at(entry));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // "listView" is the object name Qt gives the widget inside its dialog. It is no public
        // interface, so the check for null after it matters if a Qt release renames it.
        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        // Counts the rows of the view's own model below its root index, so files that the name
        // filter hides are not included. Each call reads afresh, which the repeated comparison
        // below depends on.
        auto files = [list]() {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names.append(list->model()->index(row, 0, root).data().toString());
            names.sort();
            return names;
        };
        // The dialog's file model fills in the background, so the listing may be empty or partial
        // at first. The macro calls files() again until it matches or the time runs out.
        QTRY_COMPARE(files(), shown);
        dialog.close();
    }

    // Each row gives one filter's pattern text and the files, out of the eleven the test creates,
    // that both the dialog and the extension test must accept. A pattern on which the two would
    // differ has to be dropped by both.
    void dialogAndExtensionTestAgree_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QStringList>("shown");
        // Matching ignores case, so CAPS.MP4 belongs to *.mp4. It comes first because the sort is
        // case-sensitive and puts capitals ahead of small letters.
        const QStringList mp4{QStringLiteral("CAPS.MP4"), QStringLiteral("clip.mp4"), QStringLiteral("two.dots.mp4")};
        QTest::newRow("*.ext") << QStringLiteral("*.mp4") << mp4;
        // Wildcards the dialog would expand while the extension test took them literally.
        QTest::newRow("question mark") << QStringLiteral("*.mp?") << QStringList();
        // As a glob this would match clip.a, while a literal comparison would look for the suffix
        // "[a-z]".
        QTest::newRow("character class") << QStringLiteral("*.[a-z]") << QStringList();
        // As a glob "*mka" would show x.mka, yet it names no extension after a dot.
        QTest::newRow("no dot") << QStringLiteral("*mka") << QStringList();
        // The host tests a file's last suffix: "gz" for y.tar.gz.
        QTest::newRow("extension of two parts") << QStringLiteral("*.tar.gz") << QStringList();
        QTest::newRow("last part of a two-part name") << QStringLiteral("*.gz")
                                                      << QStringList{QStringLiteral("y.tar.gz"), QStringLiteral("z.gz")};
        // If the empty text counted as a pattern, the extension test would accept "a" and
        // "rawclip", whose suffix is empty.
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("only separators") << QStringLiteral(";;") << QStringList();
        // Unusable parts are dropped one at a time: *.mp4 stays in force, and the result equals
        // that of the first row.
        QTest::newRow("good and bad together") << QStringLiteral("*.mp4;*.mp?;*mka;;*.tar.gz") << mp4;
    }
    // Qt's own file dialog shows exactly the files whose suffix the extension test accepts.
    void dialogAndExtensionTestAgree()
    {
        QFETCH(QString, patterns);
        QFETCH(QStringList, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The names are listed in sorted order, so the accepted ones, gathered in the same order,
        // compare with the expected list without a sort.
        const QStringList files{QStringLiteral("CAPS.MP4"), QStringLiteral("a"),        QStringLiteral("clip.a"),
                                QStringLiteral("clip.mp3"), QStringLiteral("clip.mp4"), QStringLiteral("clip.mpx"),
                                QStringLiteral("rawclip"),  QStringLiteral("two.dots.mp4"), QStringLiteral("x.mka"),
                                QStringLiteral("y.tar.gz"), QStringLiteral("z.gz")};
        for (const QString &name : files)
            QVERIFY(writeFile(folder.filePath(name), QByteArrayLiteral("x")));
        const QString db = m_dir.filePath(QStringLiteral("agree-%1.db").arg(QTest::currentDataTag()));
        QString error;
        QVERIFY2(createCatalogue(db, {filterRow(1, QStringLiteral("Media"), patterns, 0), setRow(1, 0), member(1, QStringLiteral("1"))},
                                 &error),
                 qPrintable(error));
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(db, 1));
        QStringList accepted;
        for (const QString &name : files) {
            // suffix() returns what follows the last dot: "gz" for y.tar.gz, "mp4" for
            // two.dots.mp4 and an empty string for rawclip.
            if (filter.isInputFileExtSupported(QFileInfo(name).suffix()))
                accepted.append(name);
        }
        QCOMPARE(accepted, shown);
        // A filter without a usable pattern has no entry: "Media ()" would show every file.
        if (shown.isEmpty()) {
            // The row ends here because a dialog given no name filter lists all files, and so does
            // QDir with an empty pattern list. Neither could be compared with an empty result.
            QCOMPARE(filter.openFileInputfilterString(), QString());
            return;
        }
        QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path(), filter.openFileInputfilterString());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // One filter and no all-files flag make a single entry, which the dialog selects by
        // itself.
        QCOMPARE(dialog.nameFilters().size(), 1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        auto listed = [list]() {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names.append(list->model()->index(row, 0, root).data().toString());
            names.sort();
            return names;
        };
        QTRY_COMPARE(listed(), shown);
        // QDir reads the same patterns alike.
        QStringList byDir = QDir(folder.path()).entryList(KvFileInputFilter::dialogPatterns(patterns), QDir::Files);
        byDir.sort();
        QCOMPARE(byDir, shown);
        dialog.close();
    }

    // Set 3 lists mp4, M4V, avi, mp3 and wav without the all-files flag, set 2 has that flag, and
    // set 4 holds the "*.odd;" pattern text.
    void extensionTest_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("listed") << 3 << QStringLiteral("avi") << true;
        QTest::newRow("capitals in the query") << 3 << QStringLiteral("MP4") << true;
        QTest::newRow("capitals in the pattern") << 3 << QStringLiteral("m4v") << true;
        // Blanks are trimmed from stored patterns but not from the extension asked for, so " avi"
        // is not taken for "avi".
        QTest::newRow("leading blank") << 3 << QStringLiteral(" avi") << false;
        QTest::newRow("not listed") << 3 << QStringLiteral("mkv") << false;
        QTest::newRow("empty without trailing ;") << 3 << QString() << false;
        // An empty part is no pattern: the dialog shows no file for it, so none is accepted.
        QTest::newRow("empty with trailing ;") << 4 << QString() << false;
        QTest::newRow("all files") << 2 << QStringLiteral("xyz") << true;
        // The all-files flag lets "xyz" through but not program files: exe and DLL are refused in
        // the same set, whatever the case of the letters.
        QTest::newRow("exe in all files") << 2 << QStringLiteral("exe") << false;
        QTest::newRow("DLL in all files") << 2 << QStringLiteral("DLL") << false;
        QTest::newRow("Exe listed nowhere") << 3 << QStringLiteral("Exe") << false;
    }
    void extensionTest()
    {
        QFETCH(int, set);
        QFETCH(QString, extension);
        QFETCH(bool, accepted);
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, set));
        QCOMPARE(filter.isInputFileExtSupported(extension), accepted);
    }

    // Set 5 stores the text "3) or (1=1" as a filter id. Pasted into a query it would close the
    // condition and match every filter, so only the valid id 2 may yield an entry.
    void craftedFilterIdIsSkipped()
    {
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, 5));
        QCOMPARE(filter.openFileInputfilterString(), QStringLiteral("AVI Files (*.avi)"));
        // mp3 belongs to filter 3, which would turn up if the text were read as the number 3 or as
        // part of the query.
        QVERIFY(!filter.isInputFileExtSupported(QStringLiteral("mp3")));
    }

    // The kind chooses how the database is spoiled, and the reason is the start of the message
    // that must follow the path. For missing columns the reason stops after "a query failed: ", as
    // the rest comes from SQLite.
    void failedLoadSaysWhyAndChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("missing") << QStringLiteral("no such file");
        QTest::newRow("text file") << QStringLiteral("text") << QStringLiteral("not an SQLite database");
        QTest::newRow("locked by a second connection") << QStringLiteral("locked") << QStringLiteral("locked by another process");
        QTest::newRow("locked by a second process") << QStringLiteral("process") << QStringLiteral("locked by another process");
        QTest::newRow("no input filter tables") << QStringLiteral("tables") << QStringLiteral("holds no input filter tables");
        QTest::newRow("no such input set") << QStringLiteral("set") << QStringLiteral("has no input set 42");
        QTest::newRow("no filter table") << QStringLiteral("filtertable") << QStringLiteral("a query failed: no such table: input_filter");
        QTest::newRow("a filter table without its columns") << QStringLiteral("columns") << QStringLiteral("a query failed: ");
        // Sorted, so SQLite computes every row before handing out the first: only the work bound ends it.
        QTest::newRow("endless sorted set view") << QStringLiteral("endless-sorted") << QStringLiteral("a query was stopped");
        // Rows handed out one by one without end: the row bound ends it.
        QTest::newRow("endless set view") << QStringLiteral("endless") << QStringLiteral("more input filters in set 42");
    }
    void failedLoadSaysWhyAndChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Without the progress handler nothing would end the sorted query: its first row never
        // arrives, so a bound on rows is never reached.
        if (kind == QLatin1String("endless-sorted") && !KvProfileDatabase::queryWorkIsCapped())
            QSKIP("built without SQLite's progress handler: only row bounds stop a query");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QString path = m_dir.filePath(tag + QStringLiteral(".db"));
        // A view that takes the place of the membership table. The recursive query counts 1, 2, 3
        // and so on without a stop condition, and each row claims to belong to set 42.
        const QString endless = QStringLiteral("CREATE VIEW input_set_filter AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                               "SELECT 42 AS set_id, n AS filter_id FROM r");
        // The starting point is a valid set 42 with one filter and all files, and each kind spoils
        // it in one way. The locked kinds leave it intact, so the same file can be loaded once the
        // lock is gone.
        QStringList statements{setRow(42, 1), member(42, QStringLiteral("1")),
                               filterRow(1, QStringLiteral("MP4 Files"), QStringLiteral("*.mp4"), 0)};
        if (kind == QLatin1String("set"))
            statements = QStringList{setRow(41, 1)};
        else if (kind == QLatin1String("filtertable"))
            statements.append(QStringLiteral("DROP TABLE input_filter"));
        else if (kind == QLatin1String("columns"))
            statements << QStringLiteral("DROP TABLE input_filter") << QStringLiteral("CREATE TABLE input_filter (id INTEGER, name TEXT)");
        else if (kind == QLatin1String("endless-sorted"))
            statements << QStringLiteral("DROP TABLE input_set_filter") << endless + QStringLiteral(" ORDER BY n DESC");
        else if (kind == QLatin1String("endless"))
            statements << QStringLiteral("DROP TABLE input_set_filter") << endless;
        QString error;
        QVERIFY2(createCatalogue(path, statements, &error), qPrintable(error));
        std::unique_ptr<ExclusiveLock> lock;
        if (kind == QLatin1String("missing")) {
            QVERIFY(QFile::remove(path));
        } else if (kind == QLatin1String("text")) {
            QVERIFY(writeFile(path, QByteArrayLiteral("plain words, no database here at all")));
        } else if (kind == QLatin1String("tables")) {
            // The catalogue is deleted first, so what gets created is a proper SQLite database
            // with only an unrelated table in it.
            QVERIFY(QFile::remove(path));
            QVERIFY(execute(path, {QStringLiteral("CREATE TABLE notes (id INTEGER)")}));
        } else if (kind == QLatin1String("locked") || kind == QLatin1String("process")) {
            // An empty second argument takes the lock through another connection in this process;
            // otherwise the named helper takes it from a process of its own. The lock lasts until
            // the reset() below.
            lock.reset(new ExclusiveLock(path, kind == QLatin1String("process") ? QStringLiteral(KVPROFILE_LOCK_HOLDER) : QString()));
            QVERIFY(lock->isHeld());
        }

        KvFileInputFilter filter;
        // Gives the object known content that the failed load must leave alone: set 3, without all
        // files and with wav.
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, 3));
        const QString before = filter.openFileInputfilterString();
        // A stale text shows whether the failing load really writes its reason; left in place, it
        // would fail the prefix check.
        error = QStringLiteral("left from before");
        QVERIFY(!filter.loadFileInputFilterFromDB(path, 42, &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ") + reason), qPrintable(error));
        // The error pointer is optional, so the load must fail just the same without it. The
        // endless kinds are left out because each such load runs until a bound stops it.
        if (!kind.startsWith(QLatin1String("endless")))
            QVERIFY(!filter.loadFileInputFilterFromDB(path, 42));
        QCOMPARE(filter.openFileInputfilterString(), before);
        // Set 42 has the all-files flag, so "xyz" would be accepted if a load that fails halfway
        // had already stored it. wav, which set 42 does not list, shows that the old patterns are
        // still there.
        QVERIFY(!filter.isInputFileExtSupported(QStringLiteral("xyz")));
        QVERIFY(filter.isInputFileExtSupported(QStringLiteral("wav")));
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(path)); // reading never creates the file
        lock.reset();
        if (kind == QLatin1String("locked") || kind == QLatin1String("process")) {
            // The same object recovers once the lock is released: the load succeeds, clears the
            // earlier error text and replaces set 3 by set 42.
            QVERIFY(filter.loadFileInputFilterFromDB(path, 42, &error));
            QVERIFY(error.isEmpty());
            QCOMPARE(filter.openFileInputfilterString(), QStringLiteral("MP4 Files (*.mp4);;All Files (*)"));
        }
    }

    void namesAreTranslatedFromTheirUtf8Form()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KVPROFILE_TEST_QM)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        KvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(m_db, 6));
        KvFileInputFilter two;
        QVERIFY(two.loadFileInputFilterFromDB(m_db, 2));
        // Both texts are taken while the translator is installed and compared only after its
        // removal.
        const QString translated = filter.openFileInputfilterString();
        const QString fixed = two.openFileInputfilterString();
        // The filter loaded above is asked again at the end and then gives the stored name.
        // Translation therefore happens when the text is built, not when the set is loaded.
        QCoreApplication::removeTranslator(&translator);
        // The translation's own parentheses are left out: the dialog reads them as filter syntax.
        QCOMPARE(translated, QStringLiteral("Videodateien kyrillisch (*.vid)"));
        // The fixed labels of the summaries and of "All Files" go through the translator too; only
        // the start and end of the text are checked.
        QVERIFY2(fixed.startsWith(QStringLiteral("Alle unterstützten Dateien (")), qPrintable(fixed));
        QVERIFY2(fixed.endsWith(QStringLiteral(";;Alle Dateien (*)")), qPrintable(fixed));
        // Without the catalogue the name stands as stored.
        QCOMPARE(filter.openFileInputfilterString(), QStringLiteral("Видео файлы (*.vid)"));
    }
};

// Linked with Qt Widgets, the macro creates a QApplication, which the file dialogs above need. The
// .moc include after it is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFileInputFilter)
#include "tst_kvfileinputfilter.moc"
