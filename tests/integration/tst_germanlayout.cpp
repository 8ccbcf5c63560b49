// The settings dialog in German, as the demo shows it (library, catalogue and
// Qt's own translations), and in English: every text it shows has the room it
// needs, at zoom 1.0 and 1.5 and at two font sizes, whether the dialog is built
// in German or switched at run time.

#include "demotranslations.h"
#include "settingsfixture.h"

#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofilebox.h"
#include "kvprofileview.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QAbstractProxyModel>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString binaryDir()
{
    // An unset variable gives an empty string, so the paths built from it start at the root
    // directory. The existence check in initTestCase() is there to catch that.
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR");
}

/// Lets posted language changes and the layout requests they cause run.
void settle()
{
    // Handling a language change can post a layout request, and that one can post more. Three
    // passes give such follow-up events their turn before anything is measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

/// The shown texts of the dialog that do not fit their widget, as "name: 'text' w < needed".
QStringList clippedTexts(const QWidget *dialog)
{
    QStringList clipped;
    // Hidden widgets are left out through isVisibleTo(), which also works while the window itself
    // is not shown. A width equal to the need passes: 96 of 96 is fine, 96 of 97 is listed.
    const auto report = [&clipped](const QWidget *w, const QString &text, int needed) {
        if (w->isVisibleTo(w->window()) && !text.isEmpty() && w->width() < needed)
            clipped << QStringLiteral("%1: '%2' %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(needed);
    };
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        // A wrapped label can grow in height instead of width, and a pixmap label has no text to
        // cut, so the one-line width says nothing about them.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        report(label, label->text(), label->sizeHint().width());
    }
    // The size hint covers the frame, icon or indicator as well as the text, so push buttons and
    // check boxes can be treated alike.
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        report(button, button->text(), button->sizeHint().width());
    // A group box's size hint depends on its contents too, so the room for the title is worked out
    // from the style.
    for (const QGroupBox *box : dialog->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The left edge of the label rectangle is the style's indent. A title that starts at x 9
        // and is 80 pixels long needs a box at least 89 wide.
        report(box, box->title(), title.left() + box->fontMetrics().horizontalAdvance(box->title()));
    }
    return clipped;
}

} // namespace

// The model is loaded once and shared, while each test builds its own dialog or box on it. Zoom,
// application font and translations act on the whole process, so cleanup() restores the first two
// and a local DemoTranslations object takes care of the third.
class TestGermanLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    // Qt Test runs a slot ending in _data first, then calls the slot without that ending once for
    // each row.
    void everyTextHasItsRoom_data();
    void everyTextHasItsRoom();
    void switchingBackToEnglishGivesTheEnglishSizes();
    void videoAndAudioColumnsLineUp_data();
    void videoAndAudioColumnsLineUp();
    void popupShowsTranslatedNamesWhole_data();
    void popupShowsTranslatedNamesWhole();

private:
    std::unique_ptr<TestSettingDlg> makeDialog(const QString &profileName);

    // Gives the model its paths for the user and recent lists. The directory is removed together
    // with the test object.
    QTemporaryDir m_config;
    // The application font as it was before the first test, which cleanup() puts back.
    QFont m_font;
    std::unique_ptr<KvProfileModel> m_model;
    // Dialogs get the addresses of these two, so they are members that outlive the dialogs local
    // to a test.
    CIInput m_input;
    COOutput m_output;
};

void TestGermanLayout::initTestCase()
{
    // A fixed default locale keeps the language and number formats of the machine out of the
    // results.
    QLocale::setDefault(QLocale::c());
    m_font = QApplication::font();
    const QString database = binaryDir() + QStringLiteral("/data/sample.db");
    // A failure in initTestCase() skips the tests that would need the model. The message shows the
    // path that was tried.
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
    // Runs after each row, failed ones included, so a row at zoom 1.5 and 12 points does not
    // change the sizes in the next test.
    HxResourceMgr::setZoomDPI(1.0);
    QApplication::setFont(m_font);
}

// Returns null when no cached profile has this stored name or when init() refuses it. Callers
// check the result before they use it.
std::unique_ptr<TestSettingDlg> TestGermanLayout::makeDialog(const QString &profileName)
{
    std::unique_ptr<TestSettingDlg> dialog(new TestSettingDlg);
    dialog->setZoomSettingEnabled(true);
    // Looked up by the stored name: the shown one follows the language.
    const KvProfileItem *profile = nullptr;
    // The search ends at the first match, because a found profile makes the loop condition false.
    for (int i = 0; !profile && i < m_model->cachedItemCount(); ++i)
        if (m_model->cachedItemByIndex(i)->nativeName() == profileName)
            profile = m_model->cachedItemByIndex(i);
    if (!profile)
        return nullptr;
    // The index is taken under the group of all profiles, so the caller need not know which other
    // group holds the profile.
    const QModelIndex index = m_model->indexByGroupIDAndProfileID(m_model->groupAll()->groupID(), profile->profileID());
    if (!dialog->init(m_model.get(), index, &m_input, &m_output))
        return nullptr;
    return dialog;
}

// Two font sizes, two zooms, three language cases (English, German, switched to German) and two
// profiles give 24 rows, named for instance "9 pt, zoom 1.5, de, MP4 H.264 Video".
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
                    // The dialog starts in English, so a switch to English would only repeat the
                    // plain row.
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
    // Zoom and font must be set before makeDialog(), so that the dialog is built with them and not
    // adjusted afterwards.
    HxResourceMgr::setZoomDPI(zoom);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize));
    const bool german = language == QLatin1String("de");

    // Declared before the dialog and therefore destroyed after it, so German is not taken away
    // from a dialog that still exists.
    DemoTranslations translations;
    if (german && !switchedAtRunTime)
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
    std::unique_ptr<TestSettingDlg> dialog = makeDialog(profile);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // These rows check the English texts first, then switch the open dialog. Text cut only after
    // the switch thus points to the run-time path.
    if (switchedAtRunTime) {
        QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
        settle();
    }
    // Proves that the wanted language is really showing. Otherwise the width check could pass on
    // texts that were not translated. The "&" marks the Alt key and is dropped for the comparison.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text().remove(QLatin1Char('&')),
             german ? QStringLiteral("Seitenverhältnis:") : QStringLiteral("Aspect Ratio:"));
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
    // The floor follows the zoom: 568 pixels at 1.0 and 852 at 1.5. German may need more, so this
    // is a lower bound.
    QVERIFY(dialog->minimumWidth() >= int(zoom * 568));
    QVERIFY(dialog->width() >= dialog->minimumWidth());
}

// One dialog stays English as the reference, a second goes to German and back, and both must end
// with the same minimum sizes. The numbers 568 and 96 hold at zoom 1.0, which cleanup() restores
// after each row.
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
    // If the rows need 540 pixels the expected minimum is 568, and if they need 600 it is 600.
    QCOMPARE(englishMinimum, qMax(568, english->layout()->minimumSize().width()));
    QCOMPARE(englishLabel, 96);

    std::unique_ptr<TestSettingDlg> dialog = makeDialog(QStringLiteral("MP4 H.264 Video"));
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    {
        // Lives only to the end of this block. Its destruction is the switch back to English, so
        // the German checks have to stay inside the braces.
        DemoTranslations german;
        german.install(QStringLiteral("de"), binaryDir() + QStringLiteral("/translations"));
        settle();
        QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
    }
    // Leaving the block only starts the change; the texts and sizes read below follow once the
    // posted events have run.
    settle();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->text().remove(QLatin1Char('&')),
             QStringLiteral("Aspect Ratio:"));
    // The minimum has to shrink again. A dialog that only ever grew would keep the German width
    // here.
    QCOMPARE(dialog->minimumWidth(), englishMinimum);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_10"))->minimumWidth(), englishLabel);
    QVERIFY2(clippedTexts(dialog.get()).isEmpty(), qPrintable(clippedTexts(dialog.get()).join(QStringLiteral("; "))));
}

void TestGermanLayout::videoAndAudioColumnsLineUp_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("language");
    for (double zoom : {1.0, 1.5})
        for (const char *language : {"en", "de"})
            QTest::addRow("zoom %.1f, %s", zoom, language) << zoom << QString::fromLatin1(language);
}

void TestGermanLayout::videoAndAudioColumnsLineUp()
{
    QFETCH(double, zoom);
    QFETCH(QString, language);
    HxResourceMgr::setZoomDPI(zoom);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    DemoTranslations translations;
    if (language == QLatin1String("de"))
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
    std::unique_ptr<TestSettingDlg> dialog = makeDialog(QStringLiteral("MP4 H.264 Video"));
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    settle();
    // The widgets sit in different group boxes, so their own x values cannot be compared. Both are
    // mapped to the dialog's coordinates. An absent widget gives an invalid rectangle, which the
    // loop checks.
    const auto span = [&dialog](const char *name) {
        const QWidget *widget = dialog->findChild<QWidget *>(QLatin1String(name));
        return widget ? QRect(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size()) : QRect();
    };
    // The two boxes' rows read as one table: labels end and fields start and end at the same x.
    const struct {
        const char *video;
        const char *audio;
    } pairs[] = {{"label_2", "label_6"}, {"cmbVideoCodecs", "cmbAudioCodecs"}, {"label_3", "label_8"},
                 {"cmbResolutions", "cmbChannels"}, {"label_4", "label_7"}, {"cmbFrameRates", "cmbSampleRates"},
                 {"label_10", "label_9"}};
    // Mismatches are collected, so one failure message lists all the pairs that are apart.
    QStringList apart;
    for (const auto &pair : pairs) {
        const QRect video = span(pair.video);
        const QRect audio = span(pair.audio);
        QVERIFY2(video.isValid() && audio.isValid(), pair.video);
        // One pixel of rounding is allowed at either edge: left edges at 120 and 121 pass, 120 and
        // 122 do not.
        if (qAbs(video.left() - audio.left()) > 1 || qAbs(video.right() - audio.right()) > 1)
            apart << QStringLiteral("%1 %2..%3, %4 %5..%6")
                         .arg(QLatin1String(pair.video)).arg(video.left()).arg(video.right())
                         .arg(QLatin1String(pair.audio)).arg(audio.left()).arg(audio.right());
    }
    QVERIFY2(apart.isEmpty(), qPrintable(apart.join(QStringLiteral("; "))));
}

void TestGermanLayout::popupShowsTranslatedNamesWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("de") << QStringLiteral("de");
}

void TestGermanLayout::popupShowsTranslatedNamesWhole()
{
    QFETCH(QString, language);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    DemoTranslations translations;
    if (language == QLatin1String("de"))
        QCOMPARE(translations.install(language, binaryDir() + QStringLiteral("/translations")), QStringList());
    // The window owns the box created next and deletes it at the end of the test, before the
    // translations go.
    QWidget window;
    auto *box = new KvProfileBox(&window);
    const KvProfileItem *profile = nullptr;
    for (int i = 0; !profile && i < m_model->cachedItemCount(); ++i)
        if (m_model->cachedItemByIndex(i)->nativeName() == QLatin1String("MP4 H.264 High Quality"))
            profile = m_model->cachedItemByIndex(i);
    QVERIFY(profile);
    box->setProfileModel(m_model.get(),
                         m_model->indexByGroupIDAndProfileID(m_model->groupAll()->groupID(), profile->profileID()));
    // A fixed width keeps the test independent of how wide the box would like to be in either
    // language.
    box->resize(200, box->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    KvProfileView *view = box->profileView();
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    // Every group name, and every profile name of "All Profiles", has the width it needs
    // beside its icon and marks (the sample's names are all shorter than the limit).
    QFont bold = view->findChild<QListView *>(QStringLiteral("lstGroup"))->font();
    // Bold letters are generally wider than regular ones, which makes this the stricter measure.
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    QStringList cut;
    QFont small = bold;
    small.setPointSizeF(small.pointSizeF() - 2);
    // Width of the translated "New" mark with a space before it, in a font two points smaller than
    // the list's: 7 points for a 9 point list.
    const int badge = QFontMetrics(small).horizontalAdvance(QStringLiteral(" ") + QCoreApplication::translate("KvProfileGroup", "New"));
    // Here "reserved" is the width at the end of a row that the name may not use. A failed QVERIFY
    // leaves only this lambda, but the test already counts as failed then.
    const auto checkList = [&](const char *name, int reserved) {
        const auto *list = view->findChild<QListView *>(QLatin1String(name));
        QVERIFY(list);
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(list->model());
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            // The internal ID belongs to the source model, so an index from a proxy has to be
            // mapped before the node is looked up.
            const QModelIndex source = proxy ? proxy->mapToSource(index) : index;
            // The cast through quint32 keeps the low 32 bits, so a negative ID comes back
            // unchanged.
            const KvProfileModelItem *node = m_model->modelItemByModelIndexID(int(quint32(source.internalId())));
            QVERIFY(node);
            const auto *group = qobject_cast<const KvProfileGroup *>(node);
            // Icon, gap, name and, for 3D groups, the mark: 16 + 10 + 100 + 20 pixels need 146.
            const int needed = node->showIcon().width() + 10 + metrics.horizontalAdvance(node->name())
                + (group && group->is3DGroup() ? badge : 0);
            // The viewport leaves out the frame and a scroll bar that takes up room, so this is
            // the width a row really has.
            const int room = list->viewport()->width() - reserved;
            if (needed > room)
                cut << QStringLiteral("%1 (%2 > %3)").arg(node->name()).arg(needed).arg(room);
        }
    };
    checkList("lstGroup", m_model->moreIcon().width());
    // Both icons are counted for each profile, whether it shows them or not, so the names are held
    // to the narrowest case.
    checkList("lstItem", m_model->cudaIcon().width() + m_model->atiIcon().width() + 4);
    // Closed before the last check, since a failing check returns at once and would leave the
    // popup open.
    box->hidePopup();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestGermanLayout)
#include "tst_germanlayout.moc"
