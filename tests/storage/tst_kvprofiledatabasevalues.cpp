// The catalogue loader against hostile values: huge blobs, numbers past int, ids the model cannot index.
#include "storagefixture.h"

#include "kvprofiledatabase.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvsqlvalue_p.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace StorageFixture;

namespace {

// Returns only the statement text; build() runs it. The name goes between single quotes as it is,
// so it must hold no quote itself. The id is 64 bits wide so that a test can store one past int,
// such as 4294967301.
QString group(qint64 id, const QString &name)
{
    return QStringLiteral("INSERT INTO profile_group (id, name, description, icon) VALUES (%1, '%2', 'about %2', 'g.png')")
        .arg(id).arg(name);
}

// Columns not named here keep whatever the schema gives them. The two icon names match files that
// initTestCase() writes.
QString profile(qint64 id, const QString &name)
{
    return QStringLiteral("INSERT INTO profile_item (id, name, description, icon, icon_large) VALUES (%1, '%2', 'about %2', 'p.png', 'pl.png')")
        .arg(id).arg(name);
}

// The set is fixed at 1, the same set id the tests pass when they load, so a group without such a
// row is not listed in that set.
QString include(qint64 groupId, int visible, int sequence)
{
    return QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, %1, %2, %3)")
        .arg(groupId).arg(visible).arg(sequence);
}

// Both ids are 64 bits wide, so a membership can point at the same out-of-range id as the group or
// profile it belongs to.
QString member(qint64 groupId, qint64 item, int sequence)
{
    return QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (%1, %2, %3)")
        .arg(groupId).arg(item).arg(sequence);
}

// The table replaced by a copy without a primary key, with a second row for id whose name is name.
QStringList repeatedRow(const QString &table, int id, const QString &name)
{
    // CREATE TABLE AS copies columns and rows but no constraints, which is what lets the same id
    // in twice. The inserted row has the highest rowid, so only it is renamed: profiles 1 and 2
    // become 1, 2, 2, the last under the new name. The original must be dropped before the copy
    // can take its name.
    return {QStringLiteral("CREATE TABLE copy AS SELECT * FROM %1").arg(table),
            QStringLiteral("INSERT INTO copy SELECT * FROM %1 WHERE id = %2").arg(table).arg(id),
            QStringLiteral("UPDATE copy SET name = '%1' WHERE rowid = (SELECT max(rowid) FROM copy)").arg(name),
            QStringLiteral("DROP TABLE %1").arg(table), QStringLiteral("ALTER TABLE copy RENAME TO %1").arg(table)};
}

// The profile table behind a view whose column is expression for profile 2.
QStringList profileColumnFromView(const QString &column, const QString &expression)
{
    // The view offers these columns and no others, so a column missing from this list would not
    // exist for a reader of profile_item.
    const QStringList columns{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"),
                              QStringLiteral("icon_large"), QStringLiteral("format_ext"), QStringLiteral("format_name"),
                              QStringLiteral("audio_format"), QStringLiteral("video_codec_name"), QStringLiteral("width"),
                              QStringLiteral("height"), QStringLiteral("keep_ori_frame_rate"), QStringLiteral("frame_rate"),
                              QStringLiteral("video_bitrate"), QStringLiteral("audio_codec_name"), QStringLiteral("sample_rate"),
                              QStringLiteral("channel"), QStringLiteral("audio_bitrate"), QStringLiteral("extra_param"),
                              QStringLiteral("video_codecs"), QStringLiteral("resolutions"), QStringLiteral("frame_rates"),
                              QStringLiteral("video_bitrates"), QStringLiteral("audio_codecs"), QStringLiteral("sample_rates"),
                              QStringLiteral("channels"), QStringLiteral("audio_bitrates"), QStringLiteral("os_restraint"),
                              QStringLiteral("3d_output"), QStringLiteral("3d_depth"), QStringLiteral("3d_switch_LR"),
                              QStringLiteral("flags")};
    QStringList selected;
    for (const QString &name : columns) {
        // Square brackets quote the names, which 3d_output and its like need because they start
        // with a digit. For width the entry reads: CASE WHEN id = 2 THEN zeroblob(1000000) ELSE
        // [width] END AS [width]. Other profiles keep their stored value.
        selected.append(name == column ? QStringLiteral("CASE WHEN id = 2 THEN %1 ELSE [%2] END AS [%2]").arg(expression, name)
                                       : QStringLiteral("[%1]").arg(name));
    }
    // The rename frees the name for the view. SQLite does not insert into a plain view, so these
    // statements must follow those that add profiles. The expression is worked out on reading, so
    // a huge blob takes no room in the file.
    return {QStringLiteral("ALTER TABLE profile_item RENAME TO stored_item"),
            QStringLiteral("CREATE VIEW profile_item AS SELECT %1 FROM stored_item").arg(selected.join(QStringLiteral(", ")))};
}

// What QAbstractItemModelTester leaves to the caller: every row rowCount() counts has an
// index, and that index leads back to its parent.
void verifyEveryCountedRowHasAnIndex(const KvProfileModel &model)
{
    // A check that fails here leaves this helper only, not the test that called it, so nothing
    // that relies on its result should follow the call.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        QVERIFY2(group.isValid(), qPrintable(QStringLiteral("group row %1").arg(row)));
        // Groups sit at the top level, so their parent has to be the invalid root index.
        QVERIFY(!model.parent(group).isValid());
        for (int child = 0; child < model.rowCount(group); ++child) {
            const QModelIndex index = model.index(child, 0, group);
            QVERIFY2(index.isValid(), qPrintable(QStringLiteral("row %1 of group row %2").arg(child).arg(row)));
            // Index equality covers row, column, internal id and model, so a parent rebuilt with
            // the wrong row or id is caught even when it is valid.
            QCOMPARE(model.parent(index), group);
            QVERIFY(model.data(index, Qt::DisplayRole).isValid());
        }
    }
}

} // namespace

// Apart from the last test, which queries an in-memory database directly, each test row builds a
// fresh catalogue from SQL statements, loads it and compares what reached the model. Three
// outcomes are told apart: a bad number becomes 0, a bad row is dropped with a reason, and a value
// past SQLite's bound fails the whole load.
class TestProfileDatabaseValues : public QObject
{
    Q_OBJECT

private:
    // Holds the icons and every database built; the directory goes away with the test object.
    QTemporaryDir m_dir;
    QString m_icons;
    // Path of the catalogue built last, which the test then loads.
    QString m_db;
    // Raised before each build, giving values-1.db, values-2.db and so on, so no data row meets
    // the tables of an earlier one.
    int m_serial = 0;

    // Statement order matters: the renames and views work on rows inserted before them. A failed
    // check marks the test as failed but returns only from here, not from the calling test.
    void build(const QStringList &statements)
    {
        m_db = m_dir.filePath(QStringLiteral("values-%1.db").arg(++m_serial));
        QString error;
        QVERIFY2(createCatalogue(m_db, statements, &error), qPrintable(error));
    }

private Q_SLOTS:
    // Runs once before all tests. The file names are those the group and profile statements store,
    // and the directory is handed to the loader as the icon path.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_icons = m_dir.filePath(QStringLiteral("icons"));
        QVERIFY(QDir().mkpath(m_icons));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/g.png"), 24, 24));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/p.png"), 16, 16));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/pl.png"), 48, 48));
    }

    // The rule behind the rows: a value that fits int is kept, a real is rounded, and anything
    // else reads as 0 instead of being clamped or cut.
    void integerColumnsAreReadWithRangeChecks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QStringLiteral("1280") << 1280;
        QTest::newRow("real far past any integer") << QStringLiteral("1e300") << 0;
        QTest::newRow("negative real far past any integer") << QStringLiteral("-1e300") << 0;
        // This is 2^31, one more than the largest int, so a conversion that clamps would give
        // 2147483647 and fail here.
        QTest::newRow("real just past int") << QStringLiteral("2147483648.0") << 0;
        // Cut to 32 bits this would be 4294968796 - 4294967296 = 1500, a believable width.
        // Expecting 0 catches such a cut.
        QTest::newRow("2^32 + 1500") << QStringLiteral("4294968796") << 0;
        // The low 32 bits are all ones, so a plain cut would give -1.
        QTest::newRow("largest 64-bit value") << QStringLiteral("9223372036854775807") << 0;
        QTest::newRow("smallest 64-bit value") << QStringLiteral("-9223372036854775808") << 0;
        // Both ends of int are valid values, so the range check has to include them.
        QTest::newRow("largest int") << QStringLiteral("2147483647") << std::numeric_limits<int>::max();
        QTest::newRow("smallest int") << QStringLiteral("-2147483648") << std::numeric_limits<int>::min();
        // Dropping the fraction would give 25.
        QTest::newRow("real rounded") << QStringLiteral("25.6") << 26;
        QTest::newRow("text that is no number") << QStringLiteral("'wide'") << 0;
        // Small enough to be read, so the profile stays and only the number is lost. A blob past
        // 65536 bytes costs the whole row, as the oversized tests expect.
        QTest::newRow("blob of 1,000 bytes") << QStringLiteral("zeroblob(1000)") << 0;
    }
    // A profile column (read straight from SQLite) and a group column (read through Qt's driver).
    void integerColumnsAreReadWithRangeChecks()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // The stored text goes into the SQL unquoted, so a data row that wants a text value brings
        // its own quotes, as 'wide' does.
        build({group(5, QStringLiteral("A")), include(5, 1, 0), profile(1, QStringLiteral("One")), member(5, 1, 0),
               QStringLiteral("UPDATE profile_item SET width = %1, video_bitrate = %1").arg(stored),
               QStringLiteral("UPDATE profile_group SET flags = %1").arg(stored)});
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(m_db, 1, m_icons, QString(), QString()));
        // The profile must survive its bad numbers. The check also guards the pointer that the
        // next lines follow.
        QVERIFY(model.profileByID(1));
        QCOMPARE(model.profileByID(1)->width, expected);
        QCOMPARE(model.profileByID(1)->video_bitrate, expected);
        QCOMPARE(model.groupByID(5)->getFlags(), expected);
    }

    // Each case adds one bad entry to the same base of group 5 with profiles 1 and 2, and expects
    // exactly the base back. The reason is searched for as a substring, so it may start in the
    // middle of a message.
    void rowsTheModelCannotIndexAreLeftOut_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("topLevel");
        QTest::addColumn<QList<int>>("profiles");
        QTest::addColumn<QString>("reason");
        const QStringList base{group(5, QStringLiteral("Five")), include(5, 1, 0), profile(1, QStringLiteral("One")),
                               profile(2, QStringLiteral("Two")), member(5, 1, 0), member(5, 2, 1)};
        // The bad group also holds profile 1, which must still load because group 5 lists it too.
        QTest::newRow("negative group id")
            << (base + QStringList{group(-1, QStringLiteral("Minus")), include(-1, 1, 1), member(-1, 1, 0)})
            << QList<int>{5} << QList<int>{1, 2}
            << QStringLiteral("profile_set_group_inclusive (set_id=1, group_id=-1): group_id is outside 0..65535");
        // 65536 is 2^16, the first id past the allowed range.
        QTest::newRow("group id past 16 bits")
            << (base + QStringList{group(65536, QStringLiteral("Wide")), include(65536, 1, 1), member(65536, 1, 0)})
            << QList<int>{5} << QList<int>{1, 2}
            << QStringLiteral("group_id=65536): group_id is outside 0..65535");
        // Cut to 32 bits it would be group 5 a second time.
        QTest::newRow("group id of 2^32 + 5")
            << (base + QStringList{group(4294967301LL, QStringLiteral("Cut")), include(4294967301LL, 1, 1)})
            << QList<int>{5} << QList<int>{1, 2} << QStringLiteral("group_id=4294967301): group_id is outside 0..65535");
        QTest::newRow("negative profile id")
            << (base + QStringList{profile(-1, QStringLiteral("Minus")), member(5, -1, 2)}) << QList<int>{5} << QList<int>{1, 2}
            << QStringLiteral("profile_group_item (group_id=5, item_id=-1): item_id is outside 0..65534");
        // 0xFFFF in the low half of an internal id marks a group.
        QTest::newRow("profile id 65535")
            << (base + QStringList{profile(65535, QStringLiteral("Marker")), member(5, 65535, 2)}) << QList<int>{5}
            << QList<int>{1, 2} << QStringLiteral("item_id=65535): item_id is outside 0..65534");
        // Cut to 32 bits it would be 1, making profile One appear in group 5 a second time.
        QTest::newRow("profile id of 2^32 + 1")
            << (base + QStringList{profile(4294967297LL, QStringLiteral("Cut")), member(5, 4294967297LL, 2)}) << QList<int>{5}
            << QList<int>{1, 2} << QStringLiteral("item_id=4294967297): item_id is outside 0..65534");
        // The copy comes after the base rows, so the repeat is the later of the two, and the
        // earlier one must win.
        QTest::newRow("profile id repeated without a primary key")
            << (base + repeatedRow(QStringLiteral("profile_item"), 2, QStringLiteral("Impostor"))) << QList<int>{5}
            << QList<int>{1, 2} << QStringLiteral("profile_item id=2: repeats the id of an earlier profile");
        QTest::newRow("group id repeated without a primary key")
            << (base + repeatedRow(QStringLiteral("profile_group"), 5, QStringLiteral("Impostor"))) << QList<int>{5}
            << QList<int>{1, 2} << QStringLiteral("profile_group id=5: repeats the id of an earlier group");
    }
    void rowsTheModelCannotIndexAreLeftOut()
    {
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, topLevel);
        QFETCH(QList<int>, profiles);
        QFETCH(QString, reason);
        build(statements);
        KvProfileModel model;
        // Attached before the load so that it also watches the signals the model sends while it
        // fills. In this mode a broken model rule counts as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        KvProfileDatabase database;
        // Never silently: the host's log names the row as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
        // The load succeeds although a row is dropped. The expected warning has to be announced
        // before this call, and the test fails if it never arrives. Its text is escaped because
        // brackets and dots, as in 0..65535, mean something else in a pattern.
        QVERIFY2(database.loadCatalogue(m_db, 1, m_icons, &model), qPrintable(database.errorText()));
        QVERIFY2(database.droppedRows().join(QLatin1Char('\n')).contains(reason), qPrintable(database.droppedRows().join(QLatin1Char('\n'))));
        // Collected in model order, so the comparison checks the order of the groups as well as
        // their ids.
        QList<int> top;
        for (int i = 0; i < model.rootGroup()->groupCount(); ++i)
            top.append(model.rootGroup()->groupByIndex(i)->groupID());
        QCOMPARE(top, topLevel);
        // A repeated profile would show up here as an extra entry.
        QList<int> loaded;
        for (int i = 0; i < model.cachedItemCount(); ++i)
            loaded.append(model.cachedItemByIndex(i)->profileID());
        QCOMPARE(loaded, profiles);
        // In the repeated-id cases this shows that the first row was kept: the later one is named
        // Impostor.
        QCOMPARE(model.groupByID(5)->nativeName(), QStringLiteral("Five"));
        QCOMPARE(model.profileByID(2)->nativeName(), QStringLiteral("Two"));
        verifyEveryCountedRowHasAnIndex(model);
    }

    // An empty reason marks a case where nothing may be dropped. The groups column is the number
    // of groups expected in the model's cache.
    void oversizedValuesLeaveTheirRowOut_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("profiles");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("reason");
        const QStringList base{group(5, QStringLiteral("Five")), include(5, 1, 0), profile(1, QStringLiteral("One")),
                               profile(2, QStringLiteral("Two")), member(5, 1, 0), member(5, 2, 1)};
        // hex(zeroblob(n)) is a text of 2n characters.
        QTest::newRow("name of 70,000 characters")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET name = hex(zeroblob(35000)) WHERE id = 2")})
            << QList<int>{1} << 1 << QStringLiteral("profile_item id=2: name holds more than 65536 bytes");
        // 32768 zero bytes give 65536 hex digits, exactly the bound, so the bound itself is still
        // allowed.
        QTest::newRow("codec list of exactly 65,536 bytes is kept")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET video_codecs = hex(zeroblob(32768)) WHERE id = 2")})
            << QList<int>{1, 2} << 1 << QString();
        QTest::newRow("description a view makes 1 MB long")
            << (base + profileColumnFromView(QStringLiteral("description"), QStringLiteral("zeroblob(1000000)")))
            << QList<int>{1} << 1 << QStringLiteral("profile_item id=2: description holds more than 65536 bytes");
        // The size rule holds for number columns too: here the row goes, where a 1,000-byte blob
        // would only have read as 0.
        QTest::newRow("width a view makes 1 MB long")
            << (base + profileColumnFromView(QStringLiteral("width"), QStringLiteral("zeroblob(1000000)")))
            << QList<int>{1} << 1 << QStringLiteral("profile_item id=2: width holds more than 65536 bytes");
        // Losing the only group leaves no group in the cache, yet both profiles are still expected
        // there.
        QTest::newRow("group name of 70,000 characters")
            << (base + QStringList{QStringLiteral("UPDATE profile_group SET name = hex(zeroblob(35000))")}) << QList<int>{1, 2} << 0
            << QStringLiteral("profile_group id=5: name holds more than 65536 bytes");
        // The oversized id cannot be named, so the message shows item_id as empty. Profile 2 has
        // no other membership and is therefore not loaded, though its own row is sound.
        QTest::newRow("membership a view makes 1 MB long")
            << (base + QStringList{QStringLiteral("ALTER TABLE profile_group_item RENAME TO stored_group_item"),
                                   QStringLiteral("CREATE VIEW profile_group_item AS SELECT group_id, CASE WHEN item_id = 2 "
                                                  "THEN zeroblob(1000000) ELSE item_id END AS item_id, sequence FROM stored_group_item")})
            << QList<int>{1} << 1 << QStringLiteral("profile_group_item (group_id=5, item_id=): item_id holds more than 65536 bytes");
    }
    void oversizedValuesLeaveTheirRowOut()
    {
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, profiles);
        QFETCH(int, groups);
        QFETCH(QString, reason);
        build(statements);
        KvProfileModel model;
        KvProfileDatabase database;
        // An announced message that never comes fails the test, so nothing is announced for the
        // case that drops no row.
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
        QVERIFY2(database.loadCatalogue(m_db, 1, m_icons, &model), qPrintable(database.errorText()));
        QList<int> loaded;
        for (int i = 0; i < model.cachedItemCount(); ++i)
            loaded.append(model.cachedItemByIndex(i)->profileID());
        QCOMPARE(loaded, profiles);
        QCOMPARE(model.cachedGroupCount(), groups);
        if (reason.isEmpty())
            QCOMPARE(database.droppedRows(), QStringList());
        else
            QVERIFY2(database.droppedRows().join(QLatin1Char('\n')).contains(reason), qPrintable(database.droppedRows().join(QLatin1Char('\n'))));
        // The comparison allows equality because the kept codec list sits exactly on the bound.
        for (int i = 0; i < model.cachedItemCount(); ++i)
            QVERIFY(model.cachedItemByIndex(i)->video_codecs.size() <= KvSqlValue::MaxBytes);
    }

    // Sizes here lie beyond 4194304 bytes. The 1 MB values of the previous test fall between the
    // two bounds and cost only their row.
    void valuesPastSqlitesBoundFailTheLoad_data()
    {
        QTest::addColumn<QStringList>("statements");
        const QStringList base{group(5, QStringLiteral("Five")), include(5, 1, 0), profile(1, QStringLiteral("One")),
                               profile(2, QStringLiteral("Two")), member(5, 1, 0), member(5, 2, 1)};
        QTest::newRow("a profile column") << (base + profileColumnFromView(QStringLiteral("name"), QStringLiteral("zeroblob(400000000)")));
        // Behind a compound view SQLite itself would make the blob (to store the view's rows).
        QTest::newRow("a membership behind a compound view")
            << (base + QStringList{QStringLiteral("ALTER TABLE profile_group_item RENAME TO stored_group_item"),
                                   QStringLiteral("CREATE VIEW profile_group_item AS SELECT group_id, item_id, sequence FROM stored_group_item "
                                                  "UNION ALL SELECT group_id, zeroblob(400000000), 9 FROM stored_group_item")});
        // 2 x 2500000 = 5000000 characters, really stored in the table. Building the file must
        // still work, so the refusal is expected on loading only.
        QTest::newRow("a stored name of 5 MB")
            << (base + QStringList{QStringLiteral("UPDATE profile_item SET name = hex(zeroblob(2500000)) WHERE id = 2")});
    }
    // Far past any catalogue, a value is refused by SQLite before it is made: the load fails with the reason.
    void valuesPastSqlitesBoundFailTheLoad()
    {
        QFETCH(QStringList, statements);
        // Without the cap the error compared below cannot be expected, so the case is skipped
        // before its file is built.
        if (!KvProfileDatabase::queryWorkIsCapped())
            QSKIP("built without SQLite's handle: only the statements' own bounds hold");
        build(statements);
        KvProfileModel model;
        QString error;
        // One such value fails the whole load, unlike a value that is merely over 65536 bytes.
        QVERIFY(!model.loadProfileFromDB(m_db, 1, m_icons, QString(), QString(), &error));
        QCOMPARE(error, m_db + QStringLiteral(": a value or row holds more than 4194304 bytes, far more than any catalogue needs"));
        // Nothing is left half loaded: even profile 1, whose values are ordinary, must be absent.
        QCOMPARE(model.cachedItemCount(), 0);
    }

    // Qt's driver copies every value of a row when it steps to it: the statement itself must cut them.
    void boundedColumnsCutLongValuesBeforeTheDriverCopiesThem()
    {
        {
            // The inner block makes the connection and its queries go out of scope before
            // removeDatabase(), which Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bounded"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            // The inner SELECT plays the table: one value far too long, one short, and one of
            // 80,000 characters. Three requested columns give four results, values 0 to 2 in the
            // order asked and a last one recording which were too long.
            QVERIFY(query.exec(QStringLiteral("SELECT %1 FROM (SELECT zeroblob(400000000) AS name, 'ok' AS icon, "
                                              "hex(zeroblob(40000)) AS [3d_output])")
                                   .arg(KvSqlValue::boundedColumns({QStringLiteral("name"), QStringLiteral("icon"),
                                                                   QStringLiteral("3d_output")}))));
            QVERIFY(query.next());
            // A value that is too long arrives as NULL. On its own that looks like a stored NULL,
            // which is why the extra last column is needed.
            QVERIFY(query.value(0).isNull());
            QCOMPARE(query.value(1).toString(), QStringLiteral("ok"));
            QVERIFY(query.value(2).isNull());
            // The names come back in the order requested and without the column that fitted.
            QCOMPARE(KvSqlValue::oversizedColumns(query.value(3)), (QStringList{QStringLiteral("name"), QStringLiteral("3d_output")}));
            // A column the table lacks stays an error rather than a text of its name.
            QSqlQuery missing(db);
            // SQLite can take an unknown name in double quotes as a string, in which case this
            // query would succeed and return the word flags.
            QVERIFY(!missing.exec(QStringLiteral("SELECT %1 FROM (SELECT 1 AS id)").arg(KvSqlValue::boundedColumns({QStringLiteral("flags")}))));
        }
        // Called only after the block above has destroyed every object using the connection;
        // otherwise Qt warns that it is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("bounded"));
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header. Without it the class's meta-object would be undefined.
QTEST_MAIN(TestProfileDatabaseValues)
#include "tst_kvprofiledatabasevalues.moc"
