// The shipped catalogues at work: the sample catalogue from the build, the
// picker and the settings dialog as a host shows them, and a language switch
// at run time with the German catalogues that the build compiles.

#include "settingsfixture.h"

#include "hxproductinfo.h"
#include "kvfileinputfilter.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilesettingdlg.h"
#include "kvprofileview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// Given to the product information and also used in the expected texts, so the links shown and the
// links compared carry the same address.
const char AboutUrl[] = "https://example.org/3d";

QString sourceDir()
{
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR");
}

QString binaryDir()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR");
}

QString link(const QString &text)
{
    // The label texts are compared as raw strings, so quotes and spacing must match the markup
    // exactly.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(AboutUrl), text);
}

/// The box as its paint event sees it: the text it draws for the current profile.
class ShownProfileBox : public KvProfileBox
{
public:
    using KvProfileBox::KvProfileBox;
    // The function that fills the style option is protected in QComboBox, which is why a subclass
    // is needed to read the text.
    QString shownText() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option.currentText;
    }
};

} // namespace

// The widgets are built once in English and stay alive through all rows. Each row reads one shown
// text through its probe, switches the application to German and back, and compares after each
// step. Rows therefore depend on the language being English again when they start, which cleanup()
// ensures.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void shownTextsFollowTheLanguageAndBack_data();
    void shownTextsFollowTheLanguageAndBack();
    void everyStoredTextHasAGermanTranslation_data();
    void everyStoredTextHasAGermanTranslation();

private:
    void switchToGerman();
    void switchToEnglish();
    // Gives the index of a profile under the given group, or an invalid index if no profile has
    // the name.
    QModelIndex indexOf(int groupID, const QString &profileName) const;
    template<typename T>
    T *dialogChild(const char *name) const;

    QTemporaryDir m_config;
    // Both translators are loaded once but installed only by switchToGerman(). They are members
    // because the application keeps using an installed translator and does not own it.
    QTranslator m_library;
    QTranslator m_catalogue;
    // The boxes and the dialog work on this model, so it has to be the last to go.
    std::unique_ptr<KvProfileModel> m_model;
    std::unique_ptr<ShownProfileBox> m_closedBox;
    std::unique_ptr<KvProfileBox> m_openBox;
    std::unique_ptr<TestSettingDlg> m_dialog;
    // Two filters on different sets of the database: the full one is read entry by entry, the
    // small portable one as a whole string.
    std::unique_ptr<KvFileInputFilter> m_fullFilter;
    std::unique_ptr<KvFileInputFilter> m_portableFilter;
    CIInput m_input;
    COOutput m_output;
    // Maps a row name to a function that reads the text at the moment of the call. Stored strings
    // would not show whether a widget followed the switch.
    QHash<QString, std::function<QString()>> m_probes;
};

void TestLanguageSwitch::initTestCase()
{
    // Keeps the language of the machine from affecting the English texts that the rows start with.
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_config.isValid());
    const QString database = binaryDir() + QStringLiteral("/data/sample.db");
    const QString translations = binaryDir() + QStringLiteral("/translations");
    QVERIFY2(QFileInfo::exists(database), qPrintable(database));
    // Loading does not install, so everything created below still comes up in English. A catalogue
    // that is absent fails here and not later as an untranslated text.
    QVERIFY(m_library.load(QStringLiteral("kvprofile_de"), translations));
    QVERIFY(m_catalogue.load(QStringLiteral("kvprofile_catalogue_de"), translations));
    // Set before the boxes and the dialog are created, since their link labels are expected to
    // contain this address.
    HxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QLatin1String(AboutUrl));

    m_model.reset(new KvProfileModel);
    QVERIFY(m_model->loadProfileFromDB(database, 1, sourceDir() + QStringLiteral("/data/icons"),
                                       m_config.filePath(QStringLiteral("user.xml")),
                                       m_config.filePath(QStringLiteral("recent.xml"))));

    // Two boxes on a profile of "Audio": one stays closed, the other shows its popup.
    const QModelIndex mp3 = indexOf(50, QStringLiteral("MP3 Audio (High Quality)"));
    // An invalid index means that the sample has no such profile, and the widget tests would have
    // nothing to show.
    QVERIFY(mp3.isValid());
    m_closedBox.reset(new ShownProfileBox);
    QVERIFY(m_closedBox->setProfileModel(m_model.get(), mp3));
    m_openBox.reset(new KvProfileBox);
    QVERIFY(m_openBox->setProfileModel(m_model.get(), mp3));
    m_openBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_openBox.get()));
    m_openBox->showPopup();
    KvProfileView *view = m_openBox->profileView();
    QVERIFY(view);
    // The popup may become visible a little later, so the check is repeated for a while and not
    // made just once.
    QTRY_VERIFY(view->isVisible());
    auto *search = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
    auto *viewLink = view->findChild<QLabel *>(QStringLiteral("labelAbout3DUrl"));
    auto *groups = view->findChild<QAbstractItemView *>(QStringLiteral("lstGroup"));
    auto *profiles = view->findChild<QAbstractItemView *>(QStringLiteral("lstItem"));
    // The probes use these pointers without a check of their own, so an absent child must stop the
    // setup here.
    QVERIFY(search && viewLink && groups && profiles);

    // The dialog on an anaglyph profile, zoom mode Pan & Scan from the host.
    m_input = makeInput(4, false);
    m_output = makeOutput();
    m_dialog.reset(new TestSettingDlg);
    m_dialog->setZoomSettingEnabled(true);
    const QModelIndex anaglyph = indexOf(60, QStringLiteral("3D MP4 Anaglyph Red/Cyan"));
    // Checked separately from init(), to tell a profile that was not found from a dialog that
    // refused it.
    QVERIFY(anaglyph.isValid());
    QVERIFY(m_dialog->init(m_model.get(), anaglyph, &m_input, &m_output));

    m_fullFilter.reset(new KvFileInputFilter);
    QVERIFY(m_fullFilter->loadFileInputFilterFromDB(database, 1));
    m_portableFilter.reset(new KvFileInputFilter);
    QVERIFY(m_portableFilter->loadFileInputFilterFromDB(database, 2));

    // The returned function makes the index anew on each call, under the list's root index, so it
    // reads what the list shows now. List and row are captured by value because the parameters are
    // gone by then.
    const auto row = [](QAbstractItemView *list, int r) {
        return [list, r] { return list->model()->index(r, 0, list->rootIndex()).data(Qt::DisplayRole).toString(); };
    };
    // The role is a parameter because one probe reads a tool tip and the others the displayed
    // text.
    const auto comboRow = [this](const char *name, int r, int role) {
        return [this, name, r, role] { return dialogChild<QComboBox>(name)->itemData(r, role).toString(); };
    };
    const auto labelText = [this](const char *name) {
        // As shown: without the "&" before the label's Alt+letter.
        return [this, name] {
            // Removes each marker but keeps the character after it: "&Profile:" becomes
            // "Profile:", and a doubled "&&" becomes a single "&".
            return dialogChild<QLabel>(name)->text().replace(QRegularExpression(QStringLiteral("&(.)")),
                                                             QStringLiteral("\\1"));
        };
    };
    // Titles are read as they are; a marker in one would show up as a difference, unlike in
    // labels.
    const auto title = [this](const char *name) {
        return [this, name] { return dialogChild<QGroupBox>(name)->title(); };
    };
    const auto filterEntry = [](const KvFileInputFilter *filter, int entry) {
        // Splits the filter at ";;" and takes one entry, counted from 0. An entry past the end
        // gives an empty string, so too short a filter fails the comparison and does not crash.
        return [filter, entry] { return filter->openFileInputfilterString().split(QStringLiteral(";;")).value(entry); };
    };

    // The keys must be spelled exactly like the row names in
    // shownTextsFollowTheLanguageAndBack_data(). A row without a probe fails, while a probe
    // without a row is simply not run. The row numbers follow the order in the sample catalogue,
    // so a new group or profile there can shift them.
    m_probes = {
        {QStringLiteral("closed box: current profile"), [this] { return m_closedBox->shownText(); }},
        {QStringLiteral("closed box: profile name"), [this] { return m_model->profileByModelIndex(m_closedBox->currentItemIndex())->name(); }},
        {QStringLiteral("popup: search tool tip"), [search] { return search->toolTip(); }},
        {QStringLiteral("popup: 3D link"), [viewLink] { return viewLink->text(); }},
        {QStringLiteral("popup: group 0"), row(groups, 0)},
        {QStringLiteral("popup: group 1"), row(groups, 1)},
        {QStringLiteral("popup: group 2"), row(groups, 2)},
        {QStringLiteral("popup: group 3"), row(groups, 3)},
        {QStringLiteral("popup: group 6"), row(groups, 6)},
        {QStringLiteral("popup: group 9"), row(groups, 9)},
        {QStringLiteral("popup: profile 0 of Audio"), row(profiles, 0)},
        {QStringLiteral("popup: profile 1 of Audio"), row(profiles, 1)},
        {QStringLiteral("dialog: window title"), [this] { return m_dialog->windowTitle(); }},
        {QStringLiteral("dialog: profile label"), labelText("label")},
        {QStringLiteral("dialog: video encoder label"), labelText("label_2")},
        {QStringLiteral("dialog: zoom label"), labelText("label_12")},
        {QStringLiteral("dialog: channels label"), labelText("label_8")},
        {QStringLiteral("dialog: depth label"), labelText("label_11")},
        {QStringLiteral("dialog: 3D link"), labelText("labelAbout3DUrl")},
        {QStringLiteral("dialog: video group"), title("groupBox")},
        {QStringLiteral("dialog: audio group"), title("groupBox_2")},
        {QStringLiteral("dialog: 3D group"), title("groupBox_3")},
        {QStringLiteral("dialog: help group"), title("groupBox_4")},
        {QStringLiteral("dialog: 3D check box"), [this] { return dialogChild<QCheckBox>("chk3DEnable")->text(); }},
        {QStringLiteral("dialog: zoom 0"), comboRow("cmbZoomMode", 0, Qt::DisplayRole)},
        {QStringLiteral("dialog: zoom 1"), comboRow("cmbZoomMode", 1, Qt::DisplayRole)},
        {QStringLiteral("dialog: zoom 3"), comboRow("cmbZoomMode", 3, Qt::DisplayRole)},
        {QStringLiteral("dialog: anaglyph 0"), comboRow("cmb3DAnaglyph", 0, Qt::DisplayRole)},
        {QStringLiteral("dialog: anaglyph 3 tool tip"), comboRow("cmb3DAnaglyph", 3, Qt::ToolTipRole)},
        {QStringLiteral("dialog: anaglyph 9"), comboRow("cmb3DAnaglyph", 9, Qt::DisplayRole)},
        {QStringLiteral("dialog: aspect ratio 0"), comboRow("cmbOutputAspectRatio", 0, Qt::DisplayRole)},
        {QStringLiteral("dialog: frame rate 0"), comboRow("cmbFrameRates", 0, Qt::DisplayRole)},
        {QStringLiteral("dialog: channels 1"), comboRow("cmbChannels", 1, Qt::DisplayRole)},
        {QStringLiteral("open filter: portable set"), [this] { return m_portableFilter->openFileInputfilterString(); }},
        {QStringLiteral("open filter: audio entry"), filterEntry(m_fullFilter.get(), 1)},
        {QStringLiteral("open filter: first type"), filterEntry(m_fullFilter.get(), 3)},
        {QStringLiteral("open filter: last type"), filterEntry(m_fullFilter.get(), 14)},
        {QStringLiteral("open filter: any file"), filterEntry(m_fullFilter.get(), 15)},
    };
}

void TestLanguageSwitch::cleanupTestCase()
{
    // The probes hold plain pointers to children of the popup and to a filter, so they go first.
    // The widgets follow, and the model they use goes last.
    m_probes.clear();
    m_dialog.reset();
    m_openBox.reset();
    m_closedBox.reset();
    m_fullFilter.reset();
    m_portableFilter.reset();
    m_model.reset();
}

void TestLanguageSwitch::cleanup()
{
    // A failed comparison leaves the test function while German is still installed. Without this
    // step the next row would start in German and fail as well.
    switchToEnglish();
}

void TestLanguageSwitch::switchToGerman()
{
    // Qt asks the translator installed last first, so the catalogue comes before the library. A
    // failed QVERIFY returns only from this helper; the caller goes on, but the test is marked as
    // failed.
    QVERIFY(QCoreApplication::installTranslator(&m_library));
    QVERIFY(QCoreApplication::installTranslator(&m_catalogue));
    // The application posts the change to every window; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestLanguageSwitch::switchToEnglish()
{
    // Removing a translator that is not installed does nothing, so cleanup() can call this again
    // after a row that has already switched back.
    QCoreApplication::removeTranslator(&m_catalogue);
    QCoreApplication::removeTranslator(&m_library);
    // Removal also just posts the change. Until it is delivered the widgets would keep their
    // German texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QModelIndex TestLanguageSwitch::indexOf(int groupID, const QString &profileName) const
{
    // Used only while initTestCase() runs, before German is installed, so the English name is the
    // right one to search for.
    const KvProfileItem *profile = m_model->groupAll()->findProfileByName(profileName);
    // The search covers all profiles, but the index is made for the group asked for: 50 gives the
    // MP3 profile's place in "Audio", with that group's profiles as its neighbours.
    return profile ? m_model->indexByGroupIDAndProfileID(groupID, profile->profileID()) : QModelIndex();
}

template<typename T>
T *TestLanguageSwitch::dialogChild(const char *name) const
{
    // Searches by type and object name together, so a child of another type with this name is not
    // accepted.
    T *child = m_dialog->findChild<T *>(QLatin1String(name));
    // The callers use the result at once, so an absent child ends the program with its name.
    // QVERIFY cannot be used here, because it returns without a value.
    if (!child)
        qFatal("dialog has no %s", name);
    return child;
}

void TestLanguageSwitch::shownTextsFollowTheLanguageAndBack_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    // The probe's name becomes the row's tag, which the test reads back to find the function to
    // call.
    const auto add = [](const char *probe, const QString &english, const QString &german) {
        QTest::newRow(probe) << english << german;
    };
    add("closed box: current profile", QStringLiteral("MP3 Audio (High Quality)"),
        QStringLiteral("MP3-Audio (Hohe Qualität)"));
    add("closed box: profile name", QStringLiteral("MP3 Audio (High Quality)"),
        QStringLiteral("MP3-Audio (Hohe Qualität)"));
    add("popup: search tool tip", QStringLiteral("Input the profile's name you want to search"),
        QStringLiteral("Namen des gesuchten Profils eingeben"));
    // The whole markup is expected, so the row also shows that the address survives the change of
    // language.
    add("popup: 3D link", link(QStringLiteral("Learn more about 3D format")),
        link(QStringLiteral("Mehr über 3D-Formate erfahren")));
    add("popup: group 0", QStringLiteral("All Profiles"), QStringLiteral("Alle Profile"));
    add("popup: group 1", QStringLiteral("Recent Used"), QStringLiteral("Zuletzt verwendet"));
    add("popup: group 2", QStringLiteral("User Defined"), QStringLiteral("Benutzerdefiniert"));
    add("popup: group 3", QStringLiteral("General Video"), QStringLiteral("Allgemeines Video"));
    add("popup: group 6", QStringLiteral("Devices"), QStringLiteral("Geräte"));
    add("popup: group 9", QStringLiteral("DVD and Broadcast"), QStringLiteral("DVD und Rundfunk"));
    add("popup: profile 0 of Audio", QStringLiteral("MP3 Audio"), QStringLiteral("MP3-Audio"));
    add("popup: profile 1 of Audio", QStringLiteral("MP3 Audio (High Quality)"),
        QStringLiteral("MP3-Audio (Hohe Qualität)"));
    add("dialog: window title", QStringLiteral("Profile Settings"), QStringLiteral("Profileinstellungen"));
    // Label texts are written without "&", because their probes remove it.
    add("dialog: profile label", QStringLiteral("Profile:"), QStringLiteral("Profil:"));
    // The word is the same in both languages, so this row only shows that the label keeps its text
    // through the switch. "Letterbox" below is the same case.
    add("dialog: video encoder label", QStringLiteral("Encoder:"), QStringLiteral("Encoder:"));
    add("dialog: zoom label", QStringLiteral("Zoom Mode:"), QStringLiteral("Zoommodus:"));
    add("dialog: channels label", QStringLiteral("Channels:"), QStringLiteral("Kanäle:"));
    add("dialog: depth label", QStringLiteral("Depth:"), QStringLiteral("Tiefe:"));
    add("dialog: 3D link", link(QStringLiteral("Learn more about 3D format")),
        link(QStringLiteral("Mehr über 3D-Formate erfahren")));
    add("dialog: video group", QStringLiteral("Video Settings"), QStringLiteral("Videoeinstellungen"));
    add("dialog: audio group", QStringLiteral("Audio Settings"), QStringLiteral("Audioeinstellungen"));
    add("dialog: 3D group", QStringLiteral("3D Settings"), QStringLiteral("3D-Einstellungen"));
    add("dialog: help group", QStringLiteral("Help"), QStringLiteral("Hilfe"));
    add("dialog: 3D check box", QStringLiteral("Enable 3D Settings"), QStringLiteral("3D-Einstellungen aktivieren"));
    add("dialog: zoom 0", QStringLiteral("Letterbox"), QStringLiteral("Letterbox"));
    add("dialog: zoom 1", QStringLiteral("Medium"), QStringLiteral("Mittel"));
    add("dialog: zoom 3", QStringLiteral("Full"), QStringLiteral("Voll"));
    add("dialog: anaglyph 0", QStringLiteral("Red/cyan anaglyph, monochrome"),
        QStringLiteral("Rot/Cyan-Anaglyphe, monochrom"));
    add("dialog: anaglyph 3 tool tip", QStringLiteral("Red/cyan anaglyph, high quality Dubois"),
        QStringLiteral("Rot/Cyan-Anaglyphe, hohe Qualität (Dubois)"));
    add("dialog: anaglyph 9", QStringLiteral("Amber/blue anaglyph, full color"),
        QStringLiteral("Bernstein/Blau-Anaglyphe, vollfarbig"));
    add("dialog: aspect ratio 0", QStringLiteral("Auto"), QStringLiteral("Automatisch"));
    add("dialog: frame rate 0", QStringLiteral("Keep Original"), QStringLiteral("Original beibehalten"));
    add("dialog: channels 1", QStringLiteral("2 Channels Stereo"), QStringLiteral("2 Kanäle Stereo"));
    // Set 2: one video and one audio type, no "all files". Patterns are separated by spaces.
    add("open filter: portable set",
        QStringLiteral("All Supported Files (*.mp4 *.m4v *.mp3);;MP4 Files (*.mp4 *.m4v);;MP3 Files (*.mp3)"),
        QStringLiteral("Alle unterstützten Dateien (*.mp4 *.m4v *.mp3);;MP4-Dateien (*.mp4 *.m4v);;"
                       "MP3-Dateien (*.mp3)"));
    // Only the name in front of the brackets is translated. The patterns must stay the same, or
    // the file dialog would select other files.
    add("open filter: audio entry",
        QStringLiteral("Supported Audio Files (*.mp3 *.aac *.m4a *.wav *.flac *.ogg *.oga)"),
        QStringLiteral("Unterstützte Audiodateien (*.mp3 *.aac *.m4a *.wav *.flac *.ogg *.oga)"));
    // In the full filter, entries 3 to 14 are the twelve single types and entry 15 stands for any
    // file. In the portable set the first single type is already entry 1.
    add("open filter: first type", QStringLiteral("MP4 Files (*.mp4 *.m4v)"), QStringLiteral("MP4-Dateien (*.mp4 *.m4v)"));
    add("open filter: last type", QStringLiteral("OGG Files (*.ogg *.oga)"), QStringLiteral("OGG-Dateien (*.ogg *.oga)"));
    add("open filter: any file", QStringLiteral("All Files (*)"), QStringLiteral("Alle Dateien (*)"));
}

void TestLanguageSwitch::shownTextsFollowTheLanguageAndBack()
{
    QFETCH(QString, english);
    QFETCH(QString, german);
    // An unknown tag gives an empty function, which the next check reports before it can be
    // called.
    const std::function<QString()> shown = m_probes.value(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(shown);

    // Starting in English also shows that the row before was undone.
    QCOMPARE(shown(), english);
    switchToGerman();
    QCOMPARE(shown(), german);
    switchToEnglish();
    // The second English check finds widgets that translate the text they show instead of the
    // original one, as they could not find the way back.
    QCOMPARE(shown(), english);
}

void TestLanguageSwitch::everyStoredTextHasAGermanTranslation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("context");
    // Tells whether the loader trims this column. The catalogue holds the text as it is looked up,
    // so the test has to search for the same form.
    QTest::addColumn<bool>("trimmed");

    // Every row of the database, shipped in this set or not; the loader trims profile texts only.
    QTest::newRow("group names") << QStringLiteral("SELECT name FROM profile_group")
                                 << QStringLiteral("KvProfile_Profile") << false;
    QTest::newRow("group descriptions") << QStringLiteral("SELECT description FROM profile_group")
                                        << QStringLiteral("KvProfile_Profile") << false;
    QTest::newRow("profile names") << QStringLiteral("SELECT name FROM profile_item")
                                   << QStringLiteral("KvProfile_Profile") << true;
    QTest::newRow("profile descriptions") << QStringLiteral("SELECT description FROM profile_item")
                                          << QStringLiteral("KvProfile_Profile") << true;
    QTest::newRow("input filter names") << QStringLiteral("SELECT name FROM input_filter")
                                        << QStringLiteral("KvProfile_InputFilter") << false;
}

void TestLanguageSwitch::everyStoredTextHasAGermanTranslation()
{
    QFETCH(QString, sql);
    QFETCH(QString, context);
    QFETCH(bool, trimmed);

    // Texts are collected over the whole query, so one run names all the gaps in that column.
    QStringList untranslated;
    int texts = 0;
    {
        // A connection name of its own keeps the query apart from other connections. The block
        // ends before removeDatabase(), because Qt requires that no database or query object still
        // uses the connection at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("translation-check"));
        db.setDatabaseName(binaryDir() + QStringLiteral("/data/sample.db"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(sql));
        while (query.next()) {
            const QString stored = query.value(0).toString();
            // A stored " MP3 Audio " is looked up as "MP3 Audio"; with the spaces it would wrongly
            // count as untranslated.
            const QString text = trimmed ? stored.trimmed() : stored;
            // A NULL column also becomes an empty string. There is nothing to translate in either,
            // and the text is not counted.
            if (text.isEmpty())
                continue;
            ++texts;
            // The translator takes its source text as UTF-8 bytes.
            const QByteArray source = text.toUtf8();
            // The catalogue is asked directly, without being installed.
            // QCoreApplication::translate() would return the source text for a gap and so hide it,
            // while the translator itself returns an empty string.
            if (m_catalogue.translate(context.toLatin1().constData(), source.constData()).isEmpty())
                untranslated << text;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("translation-check"));

    // Without this check a table with no texts would pass, as nothing in it could be untranslated.
    QVERIFY(texts > 0);
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
