// The settings dialog in German, as the demo shows it (library, catalogue and
// Qt's own translations), and in English: every text it shows has the room it
// needs, at zoom 1.0 and 1.5 and at two font sizes, whether the dialog is built
// in German or switched at run time.

#include "demotranslations.h"
#include "settingsfixture.h"

#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString binaryDir()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR");
}

/// Lets posted language changes and the layout requests they cause run.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

/// The shown texts of the dialog that do not fit their widget, as "name: 'text' w < needed".
QStringList clippedTexts(const QWidget *dialog)
{
    QStringList clipped;
    const auto report = [&clipped](const QWidget *w, const QString &text, int needed) {
        if (w->isVisibleTo(w->window()) && !text.isEmpty() && w->width() < needed)
            clipped << QStringLiteral("%1: '%2' %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(needed);
    };
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        report(label, label->text(), label->sizeHint().width());
    }
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        report(button, button->text(), button->sizeHint().width());
    for (const QGroupBox *box : dialog->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        report(box, box->title(), title.left() + box->fontMetrics().horizontalAdvance(box->title()));
    }
    return clipped;
}

} // namespace

class TestGermanLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyTextHasItsRoom_data();
    void everyTextHasItsRoom();
    void switchingBackToEnglishGivesTheEnglishSizes();

private:
    std::unique_ptr<TestSettingDlg> makeDialog(const QString &profileName);

    QTemporaryDir m_config;
    QFont m_font;
    std::unique_ptr<KvProfileModel> m_model;
    CIInput m_input;
    COOutput m_output;
};

void TestGermanLayout::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    m_font = QApplication::font();
    const QString database = binaryDir() + QStringLiteral("/data/sample.db");
    QVERIFY2(QFileInfo::exists(database), qPrintable(database));
    m_model.reset(new KvProfileModel);
    QVERIFY(m_model->loadProfileFromDB(database, 1,
                                       qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons"),
                                       m_config.filePath(QStringLiteral("user.xml")),
                                       m_config.filePath(QStringLiteral("recent.xml"))));
    m_input = makeInput(1, false);
    m_output = makeOutput();
}

void TestGermanLayout::cleanup()
{
    HxResourceMgr::setZoomDPI(1.0);
    QApplication::setFont(m_font);
}

std::unique_ptr<TestSettingDlg> TestGermanLayout::makeDialog(const QString &profileName)
{
    std::unique_ptr<TestSettingDlg> dialog(new TestSettingDlg);
    dialog->setZoomSettingEnabled(true);
    // Looked up by the stored name: the shown one follows the language.
    const KvProfileItem *profile = nullptr;
    for (int i = 0; !profile && i < m_model->cachedItemCount(); ++i)
        if (m_model->cachedItemByIndex(i)->nativeName() == profileName)
            profile = m_model->cachedItemByIndex(i);
    if (!profile)
        return nullptr;
    const QModelIndex index = m_model->indexByGroupIDAndProfileID(m_model->groupAll()->groupID(), profile->profileID());
    if (!dialog->init(m_model.get(), index, &m_input, &m_output))
        return nullptr;
    return dialog;
}

void TestGermanLayout::everyTextHasItsRoom_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("switchedAtRunTime");
    QTest::addColumn<QString>("profile");
    // 9 points is Qt 6's offscreen default, 12 Qt 5's; at 12 even English outgrows the labels' floor.
    for (int points : {9, 12}) {
        for (double zoom : {1.0, 1.5}) {
            for (const char *language : {"en", "de"}) {
                for (bool switched : {false, true}) {
                    if (switched && QByteArray(language) == "en")
                        continue;
                    for (const char *profile : {"MP4 H.264 Video", "3D MP4 Anaglyph Red/Cyan"})
                        QTest::addRow("%d pt, zoom %.1f, %s%s, %s", points, zoom, language,
                                      switched ? " switched at run time" : "", profile)
                            << points << zoom << QString::fromLatin1(language) << switched << QString::fromLatin1(profile);
                }
            }
        }
    }
}

void TestGermanLayout::everyTextHasItsRoom()
{
    QFETCH(int, pointSize);
    QFETCH(double, zoom);
    QFETCH(QString, language);
    QFETCH(bool, switchedAtRunTime);
    QFETCH(QString, profile);
    HxResourceMgr::setZoomDPI(zoom);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize));
    const bool german = language == QLatin1String("de");

    DemoTranslations translations;
    if (german && !switchedAtRunTime)
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
    std::unique_ptr<TestSettingDlg> dialog = makeDialog(profile);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (switchedAtRunTime) {
        QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
        settle();
    }
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text().remove(QLatin1Char('&')),
             german ? QStringLiteral("Seitenverhältnis:") : QStringLiteral("Aspect Ratio:"));
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
    QVERIFY(dialog->minimumWidth() >= int(zoom * 568));
    QVERIFY(dialog->width() >= dialog->minimumWidth());
}

void TestGermanLayout::switchingBackToEnglishGivesTheEnglishSizes()
{
    // At 9 points every English label fits its 96-pixel floor.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    std::unique_ptr<TestSettingDlg> english = makeDialog(QStringLiteral("MP4 H.264 Video"));
    QVERIFY(english);
    const int englishMinimum = english->minimumWidth();
    const int englishLabel = english->findChild<QLabel *>(QStringLiteral("label_10"))->minimumWidth();
    // The form's width, or what its rows need inside the platform's margins when that is more.
    QVERIFY(englishMinimum >= 568);
    QCOMPARE(englishMinimum, qMax(568, english->layout()->minimumSize().width()));
    QCOMPARE(englishLabel, 96);

    std::unique_ptr<TestSettingDlg> dialog = makeDialog(QStringLiteral("MP4 H.264 Video"));
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    {
        DemoTranslations german;
        german.install(QStringLiteral("de"), binaryDir() + QStringLiteral("/translations"));
        settle();
        QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
    }
    settle();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text().remove(QLatin1Char('&')),
             QStringLiteral("Aspect Ratio:"));
    QCOMPARE(dialog->minimumWidth(), englishMinimum);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->minimumWidth(), englishLabel);
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
}

QTEST_MAIN(TestGermanLayout)
#include "tst_germanlayout.moc"
