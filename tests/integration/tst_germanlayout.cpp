// The settings dialog in German, as the demo shows it (library, catalogue and
// Qt's own translations): every text it shows has the room it needs, at zoom
// 1.0 and 1.5, whether the dialog is built in German or switched at run time.

#include "demotranslations.h"
#include "settingsfixture.h"

#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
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
    std::unique_ptr<KvProfileModel> m_model;
    CIInput m_input;
    COOutput m_output;
};

void TestGermanLayout::initTestCase()
{
    QLocale::setDefault(QLocale::c());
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
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("switchedAtRunTime");
    QTest::addColumn<QString>("profile");
    for (double zoom : {1.0, 1.5}) {
        for (bool switched : {false, true}) {
            for (const char *profile : {"MP4 H.264 Video", "3D MP4 Anaglyph Red/Cyan"})
                QTest::addRow("zoom %.1f, %s, %s", zoom, switched ? "switched" : "built in German", profile)
                    << zoom << switched << QString::fromLatin1(profile);
        }
    }
}

void TestGermanLayout::everyTextHasItsRoom()
{
    QFETCH(double, zoom);
    QFETCH(bool, switchedAtRunTime);
    QFETCH(QString, profile);
    HxResourceMgr::setZoomDPI(zoom);

    DemoTranslations german;
    if (!switchedAtRunTime)
        QCOMPARE(german.install(QStringLiteral("de"), binaryDir() + QStringLiteral("/translations")), QStringList());
    std::unique_ptr<TestSettingDlg> dialog = makeDialog(profile);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (switchedAtRunTime) {
        QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
        QCOMPARE(german.install(QStringLiteral("de"), binaryDir() + QStringLiteral("/translations")), QStringList());
        settle();
    }
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text(), QStringLiteral("Seitenverhältnis:"));
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
    QVERIFY(dialog->width() >= int(zoom * 568));
}

void TestGermanLayout::switchingBackToEnglishGivesTheEnglishSizes()
{
    std::unique_ptr<TestSettingDlg> english = makeDialog(QStringLiteral("MP4 H.264 Video"));
    QVERIFY(english);
    const int englishMinimum = english->minimumWidth();
    const int englishLabel = english->findChild<QLabel *>(QStringLiteral("label_10"))->minimumWidth();
    QCOMPARE(englishMinimum, 568);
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
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text(), QStringLiteral("Aspect Ratio:"));
    QCOMPARE(dialog->minimumWidth(), englishMinimum);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->minimumWidth(), englishLabel);
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
}

QTEST_MAIN(TestGermanLayout)
#include "tst_germanlayout.moc"
