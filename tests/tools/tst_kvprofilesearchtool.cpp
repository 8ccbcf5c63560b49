// kvprofile search on the built sample catalogue: the rows a user would see, ranked, and what matched.
#include "toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using ToolRun::Run;
using ToolRun::run;

namespace {

// The built catalogue lies under the build directory, which the test environment names. With
// KVPROFILE_BINARY_DIR unset the path shrinks to "/data/sample.db", so the variable must be set
// for the run.
QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

// Searches profile set 1 and returns the root object of the JSON output. The exit status is
// written through status without a check, so the pointer must not be null. Output that does not
// parse gives an empty object, which reads as no rows and close false; the callers therefore
// compare the status first.
QJsonObject searchJson(const QStringList &extra, int *status)
{
    QStringList arguments{QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"),
                          QStringLiteral("--json")};
    arguments += extra;
    const Run r = run(arguments);
    *status = r.status;
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

} // namespace

class tst_KvProfileSearchTool : public QObject
{
    Q_OBJECT

private slots:
    void searchPrintsTheRankedRows_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("status");
        // The two words stand in one argument, and the name holds them the other way round: "1080
        // mp4" still finds "HD MP4 1080p".
        QTest::newRow("words in any order") << QStringList{QStringLiteral("1080 mp4")}
                                            << QStringList{QStringLiteral("HD MP4 1080p")} << false << 0;
        // Pattern mode looks for the text as one run, which the name does not contain in this
        // order. Finding nothing gives status 1, apart from the 2 of a refused call.
        QTest::newRow("pattern needs them side by side")
            << QStringList{QStringLiteral("1080 mp4"), QStringLiteral("--mode"), QStringLiteral("pattern")}
            << QStringList() << false << 1;
        QTest::newRow("pattern keeps its order")
            << QStringList{QStringLiteral("mp4 1080"), QStringLiteral("--mode"), QStringLiteral("pattern")}
            << QStringList{QStringLiteral("HD MP4 1080p")} << false << 0;
        // "mp5" does not occur in the name, so the row comes from an approximate match: close is
        // true and the status is still 0.
        QTest::newRow("typo") << QStringList{QStringLiteral("hd mp5 1080")} << QStringList{QStringLiteral("HD MP4 1080p")}
                              << true << 0;
    }
    void searchPrintsTheRankedRows()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, names);
        QFETCH(bool, close);
        QFETCH(int, status);
        int exit = -1;
        const QJsonObject root = searchJson(arguments, &exit);
        QCOMPARE(exit, status);
        QStringList found;
        for (const QJsonValue &row : root.value(QStringLiteral("profiles")).toArray())
            found << row.toObject().value(QStringLiteral("name")).toString();
        // Comparing whole lists checks number and order too, so one extra row fails the test.
        QCOMPARE(found, names);
        QCOMPARE(root.value(QStringLiteral("close")).toBool(), close);
    }

    void nameStartsRankFirstAndMatchedPartsAreNamed()
    {
        int exit = -1;
        const QJsonObject root = searchJson({QStringLiteral("mp4")}, &exit);
        QCOMPARE(exit, 0);
        const QJsonArray rows = root.value(QStringLiteral("profiles")).toArray();
        // With at least three rows the order check below has neighbours to compare.
        QVERIFY(rows.size() > 2);
        QString previous;
        // Best rank first. The loop turns each label into its index and lets it stay or grow,
        // never drop. Before the first row previous is empty and has index -1, so the first row
        // passes there with any label.
        const QStringList order{QStringLiteral("name start"), QStringLiteral("word start"), QStringLiteral("inside a word")};
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            const QString match = row.value(QStringLiteral("match")).toString();
            QVERIFY2(order.indexOf(match) >= order.indexOf(previous), qPrintable(match));
            previous = match;
            const QJsonObject part = row.value(QStringLiteral("matched")).toArray().first().toObject();
            QCOMPARE(part.value(QStringLiteral("text")).toString().toLower(), QStringLiteral("mp4"));
        }
        // The loop would accept a list starting at "word start"; this pins the top rank.
        QCOMPARE(rows.first().toObject().value(QStringLiteral("match")).toString(), QStringLiteral("name start"));
    }

    void textOutputMarksTheMatchedParts()
    {
        const Run r = run({QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"),
                           QStringLiteral("1080 mp4")});
        QCOMPARE(r.status, 0);
        // Brackets enclose just what matched, so the "p" of 1080p stays outside, and the parts
        // keep the order of the name, not of the search text.
        QVERIFY2(r.out.contains(QLatin1String("HD [MP4] [1080]p")), qPrintable(r.out));
    }

    void textOutputCountsInTheRightNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("none") << QStringLiteral("zzzzzz") << QStringLiteral("No profile found for \"zzzzzz\" (words mode)");
        QTest::newRow("one") << QStringLiteral("1080 mp4") << QStringLiteral("1 profile found for \"1080 mp4\" (words mode)");
        QTest::newRow("several") << QStringLiteral("3gp") << QStringLiteral("2 profiles found for \"3gp\" (words mode)");
    }
    void textOutputCountsInTheRightNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        const Run r = run({QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"), text});
        // section(…, 0, 0) cuts out the text before the first line break, which leaves the rows
        // below the count out of the comparison.
        QCOMPARE(r.out.section(QLatin1Char('\n'), 0, 0), firstLine);
    }

    // Each row is a search call with one thing missing or unknown. Status 2 keeps such a call
    // apart from a search without result, which ends in 1.
    void badOptionsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no text") << QStringList{QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1")};
        QTest::newRow("no set") << QStringList{QStringLiteral("search"), sampleDb(), QStringLiteral("mp4")};
        QTest::newRow("bad mode") << QStringList{QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"),
                                                 QStringLiteral("mp4"), QStringLiteral("--mode"), QStringLiteral("regex")};
        QTest::newRow("bad field") << QStringList{QStringLiteral("search"), sampleDb(), QStringLiteral("--set"), QStringLiteral("1"),
                                                  QStringLiteral("mp4"), QStringLiteral("--fields"), QStringLiteral("colour")};
    }
    void badOptionsAreRefused()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.errorLines().size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_KvProfileSearchTool)
#include "tst_kvprofilesearchtool.moc"
