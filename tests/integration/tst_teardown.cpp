// Host scenarios in which the catalogue dies or is replaced while the picker
// or the settings dialog still has work pending. Each runs in a process of its
// own (teardownhelper), since a fault there ends the process.
#include <QProcess>
#include <QtTest>

class TestTeardown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scenarioRunsClean_data();
    void scenarioRunsClean();
};

void TestTeardown::scenarioRunsClean_data()
{
    QTest::addColumn<QString>("scenario");
    for (const char *name : {"hover", "save-as-prompt", "save-as-name-taken", "save-as-notice", "save-as-prompt-cleared",
                             "delete-prompt", "delete-prompt-cleared", "delete-prompt-profile-gone", "pick-deletes-model",
                             "pick-replaces-model", "removed-cached-profile"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTeardown::scenarioRunsClean()
{
    QFETCH(QString, scenario);
    QProcess helper;
    helper.start(QStringLiteral(KVPROFILE_TEARDOWN_HELPER), {scenario});
    QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
    QVERIFY(helper.waitForFinished(120000));
    const QByteArray output = helper.readAllStandardOutput();
    const QByteArray errors = helper.readAllStandardError();
    QVERIFY2(helper.exitStatus() == QProcess::NormalExit, errors.right(4000).constData());
    QVERIFY2(helper.exitCode() == 0, errors.right(4000).constData());
    QVERIFY2(!errors.contains("AddressSanitizer") && !errors.contains("runtime error"), errors.right(4000).constData());
    QCOMPARE(output.trimmed(), QByteArray("survived"));
}

QTEST_GUILESS_MAIN(TestTeardown)
#include "tst_teardown.moc"
