// The demo's language set-up with the real catalogues: Qt's own German
// translation from Qt's translations directory beside the library's, so that
// the standard buttons of dialogs and message boxes come out German too.

#include "demotranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString buildTranslations()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/translations");
}

// Builds a new box for each call, so the text is looked up with the translators installed at that
// moment. The button belongs to the box, so its text is copied out before the box goes.
QString buttonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

} // namespace

// Each test installs translations through a local DemoTranslations object. Its destructor takes
// them out again, which lets each test and data row begin in English.
class TestDemoTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void standardButtonsComeOutInTheChosenLanguage_data();
    void standardButtonsComeOutInTheChosenLanguage();
    void messageBoxButtonsComeOutGerman();
    void libraryTextsAreTranslatedBesideQtsOwn();
    void destroyingTheTranslationsBringsBackEnglish();
    void aLanguageWithoutCataloguesReportsThemMissing();
    void cataloguesInDirectoriesApartAreFound();
};

void TestDemoTranslations::initTestCase()
{
    const QString qtFile = QDir(DemoTranslations::qtTranslationsDir()).filePath(QStringLiteral("qtbase_de.qm"));
    // A skip in initTestCase() skips the whole class. Qt's own catalogue may be absent from a
    // machine, whereas the library's, checked next, comes from the build and its absence is a
    // failure.
    if (!QFileInfo::exists(qtFile))
        QSKIP(qPrintable(QStringLiteral("Qt's own German translation is not installed (%1 is missing); "
                                        "install qt6-translations-l10n or qttranslations5-l10n, as ./run does")
                             .arg(qtFile)));
    QVERIFY2(QFileInfo::exists(buildTranslations() + QStringLiteral("/kvprofile_de.qm")), qPrintable(buildTranslations()));
    // The starting point has to be English; the tests that expect "Cancel" after removal or for an
    // unknown language depend on it.
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

void TestDemoTranslations::standardButtonsComeOutInTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("button"); // a StandardButton; Qt 5 has no meta type for it
    QTest::addColumn<QString>("text");
    const struct {
        const char *name;
        QDialogButtonBox::StandardButton button;
        const char *text;
    } buttons[] = {
        {"Cancel", QDialogButtonBox::Cancel, "Abbrechen"},
        {"Yes", QDialogButtonBox::Yes, "&Ja"},
        {"No", QDialogButtonBox::No, "&Nein"},
        {"Restore Defaults", QDialogButtonBox::RestoreDefaults, "Voreinstellungen"},
        {"OK", QDialogButtonBox::Ok, "OK"},
    };
    // Two languages times five buttons give ten rows. "de_AT" expects the same texts as "de", for
    // example "&Ja" in the row "de_AT Yes", so a regional name has to fall back to the plain
    // language.
    for (const char *lang : {"de", "de_AT"})
        for (const auto &b : buttons)
            QTest::addRow("%s %s", lang, b.name) << QString::fromLatin1(lang) << int(b.button) << QString::fromUtf8(b.text);
}

void TestDemoTranslations::standardButtonsComeOutInTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, button);
    QFETCH(QString, text);

    DemoTranslations translations;
    // install() returns the names of the catalogues it did not find. This test looks at Qt's own
    // alone, since the button texts come from there.
    const QStringList missing = translations.install(language, buildTranslations());
    QVERIFY2(!missing.contains(QStringLiteral("qtbase")), qPrintable(missing.join(QLatin1Char(' '))));
    QCOMPARE(buttonText(QDialogButtonBox::StandardButton(button)), text);
}

void TestDemoTranslations::messageBoxButtonsComeOutGerman()
{
    DemoTranslations translations;
    translations.install(QStringLiteral("de"), buildTranslations());
    // The box is made after install(), so its buttons take their texts from the German catalogue.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TestDemoTranslations::libraryTextsAreTranslatedBesideQtsOwn()
{
    DemoTranslations translations;
    // An empty list means that no catalogue was missing, Qt's own and the library's included.
    QCOMPARE(translations.install(QStringLiteral("de"), buildTranslations()), QStringList());
    QCOMPARE(QCoreApplication::translate("KvProfileGroup", "New"), QStringLiteral("Neu"));
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
}

void TestDemoTranslations::destroyingTheTranslationsBringsBackEnglish()
{
    {
        DemoTranslations translations;
        translations.install(QStringLiteral("de"), buildTranslations());
        QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
    }
    // The inner scope has ended and the destructor has removed the translators. With none left,
    // translate() returns its source text, so "New" comes back unchanged.
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("KvProfileGroup", "New"), QStringLiteral("New"));
}

void TestDemoTranslations::aLanguageWithoutCataloguesReportsThemMissing()
{
    DemoTranslations translations;
    const QStringList missing = translations.install(QStringLiteral("xx"), buildTranslations());
    // The list is compared in order: Qt's catalogue first, then the library's, the sample
    // catalogue's and the demo's.
    QCOMPARE(missing, (QStringList{QStringLiteral("qtbase"), QStringLiteral("kvprofile"),
                                   QStringLiteral("kvprofile_catalogue"), QStringLiteral("kvprofile_demo")}));
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

// Installed, the library's, the sample catalogue's and the demo's translations sit in
// directories of their own.
void TestDemoTranslations::cataloguesInDirectoriesApartAreFound()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir build(buildTranslations());
    const QStringList names{QStringLiteral("kvprofile"), QStringLiteral("kvprofile_catalogue"), QStringLiteral("kvprofile_demo")};
    QStringList dirs;
    for (const QString &name : names) {
        const QString dir = root.filePath(name);
        QVERIFY(QDir().mkpath(dir));
        // Each catalogue gets a directory with its own name, as in kvprofile/kvprofile_de.qm below
        // the temporary root.
        QVERIFY(QFile::copy(build.filePath(name + QStringLiteral("_de.qm")), dir + QStringLiteral("/") + name + QStringLiteral("_de.qm")));
        dirs << dir;
    }
    {
        DemoTranslations translations;
        // Qt's catalogue is in none of these directories, yet it is not reported missing, so
        // install() must look for it elsewhere.
        QCOMPARE(translations.install(QStringLiteral("de"), dirs), QStringList());
        QCOMPARE(QCoreApplication::translate("KvProfileGroup", "New"), QStringLiteral("Neu"));
    }
    {
        // One directory alone holds only its own catalogue.
        DemoTranslations translations;
        // mid(1, 1) passes just the second directory, the one of kvprofile_catalogue. The names at
        // 0 and 2, kvprofile and kvprofile_demo, are then the missing ones.
        QCOMPARE(translations.install(QStringLiteral("de"), dirs.mid(1, 1)), (QStringList{names.at(0), names.at(2)}));
    }
}

QTEST_MAIN(TestDemoTranslations)
#include "tst_demotranslations.moc"
