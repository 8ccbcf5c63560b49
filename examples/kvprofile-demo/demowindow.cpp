/*
 * Drives a converter-like window around one profile model: the profile chosen in the box is copied
 * into the codec settings, shown as an HTML table and edited through the settings dialog. A load,
 * blocking or in the background, first turns autosave off and checks the configuration directory;
 * showCatalogue() then fills the box and turns autosave on. From then on the model's change
 * signals write the user, recent and extra-data files through saveAfterChange(). A background load
 * swaps in a new model, whose signals must be connected again, whereas a set switch reloads the
 * same model.
 */
#include "demowindow.h"

#include "hxmessagebox.h"
#include "kvfileinputfilter.h"
#include "kvhostcodecfield.h"
#include "kvprofilebox.h"
#include "kvprofilecatalogueloader.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofilesettingdlg.h"
#include "kvprofileusergroup.h"
#include "kvscreenshots.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// A code without a label here is shown as its bare number, so 2 gives "2". The texts go through
// DemoWindow::tr because a free function has no translation context of its own.
QString zoomName(int code)
{
    switch (code) {
    case 0: return DemoWindow::tr("Full");
    case 1: return DemoWindow::tr("Letterbox");
    case 4: return DemoWindow::tr("Pan & Scan");
    case 5: return DemoWindow::tr("Medium");
    default: return QString::number(code);
    }
}

} // namespace

// The order counts: retranslateUi() writes into the widgets buildUi() made and, through
// updateDetails(), asks the model, which the initialiser list has already created. The window
// starts with an empty model; one of the two load functions has to follow.
DemoWindow::DemoWindow(const DemoOptions &options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
    , m_model(new KvProfileModel(this))
    , m_filter(new KvFileInputFilter(this))
{
    buildUi();
    retranslateUi();
    watchModel();
}

// Connects whatever m_model points to now, so it must run again each time m_model is replaced, as
// adoptLoadedCatalogue() does. The model's reset signal is not among those connected, so a reset
// alone starts no save.
void DemoWindow::watchModel()
{
    // Every change is on disk at once (the saves are atomic), so a killed demo loses nothing.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DemoWindow::saveAfterChange);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DemoWindow::saveAfterChange);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &DemoWindow::saveAfterChange);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DemoWindow::saveAfterChange);
    connect(m_model, &KvProfileModel::fileUnusable, this, [this](const QString &file, const QString &reason) {
        QTextStream(stderr) << "kvprofile-demo: " << file << " cannot be used (" << reason
                            << "); its content is left out and the file is kept aside at the next save\n";
        updateFileWarnings();
    });
    connect(m_model, &KvProfileModel::fileKeptAside, this, [this](const QString &file, const QString &copy) {
        QTextStream(stderr) << "kvprofile-demo: " << file << " was replaced; the old file is kept as " << copy << "\n";
        updateFileWarnings();
    });
}

// Returns an empty string when there is no place to use, with the reason in *problem; problem may
// be null, and it is left empty on success. One of the two variables is enough: with HOME unset
// but XDG_CONFIG_HOME set, the path comes from Qt as usual.
QString DemoWindow::defaultConfigDir(QString *problem)
{
    if (problem)
        problem->clear();
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt would fall back to "/.config", a folder that is nobody's and that a user cannot make.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        if (problem)
            *problem = tr("HOME is not set, so there is no configuration directory to keep them in");
        return QString();
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

// Leaves m_saveProblem empty when files can be written and otherwise holding the reason.
// saveAfterChange(), saveUserFiles() and closeEvent() test that string before they save, so it has
// to be set before any of them runs. The cases are tried in order: no directory given, directory
// cannot be made, directory cannot be written.
void DemoWindow::checkConfigDir()
{
    const QString dir = m_options.configDir;
    if (dir.isEmpty()) {
        m_saveProblem = m_options.configDirProblem.isEmpty() ? tr("no configuration directory was given")
                                                             : m_options.configDirProblem;
    } else if (!QDir().mkpath(dir)) {
        m_saveProblem = tr("the directory %1 cannot be created").arg(dir);
    } else {
        // Tried, not guessed from permission bits: a read-only file system or a full disk say no here too.
        QTemporaryFile probe(dir + QStringLiteral("/.kvprofile-demo-XXXXXX"));
        // The probe file is removed when it goes out of scope, so the directory is left as it was.
        // Both values go into one arg() call, so a "%2" within the directory name is not taken for
        // a place marker.
        m_saveProblem = probe.open() ? QString() : tr("nothing can be written in %1 (%2)").arg(dir, probe.errorString());
    }
    if (!m_saveProblem.isEmpty())
        QTextStream(stderr) << "kvprofile-demo: your profiles cannot be saved: " << m_saveProblem
                            << "; changes made now are lost when the demo ends (give --config-dir DIR)\n";
    updateSaveStatus();
}

// Shows the state that checkConfigDir() found. A write that fails later does not change this
// label; saveAfterChange() reports it as a status bar message instead.
void DemoWindow::updateSaveStatus()
{
    if (!m_saveStatus)
        return;
    m_saveStatus->setText(m_saveProblem.isEmpty() ? tr("Your profiles are saved in %1").arg(m_options.configDir)
                                                  : tr("Your profiles are not saved: %1").arg(m_saveProblem));
}

// An empty keptAsidePath means that no copy has been made yet, so the text speaks of the next
// save; once there is a path, the text names it.
QStringList DemoWindow::fileWarningLines() const
{
    QStringList lines;
    const QList<KvProfileModel::FileWarning> warnings = m_model->fileWarnings();
    for (const KvProfileModel::FileWarning &warning : warnings) {
        if (warning.keptAsidePath.isEmpty())
            lines.append(tr("%1 could not be read (%2); what it holds is not shown, and it is kept aside when "
                            "your profiles are next saved.").arg(warning.file, warning.reason));
        else
            lines.append(tr("%1 could not be read (%2); it was kept as %3.").arg(warning.file, warning.reason, warning.keptAsidePath));
    }
    return lines;
}

// Builds the whole text again from the model's list instead of appending to it, so it can be
// called after each warning signal and after a language change without doubling lines. An empty
// list hides the label.
void DemoWindow::updateFileWarnings()
{
    const QStringList lines = fileWarningLines();
    m_warnings->setText(lines.join(QLatin1Char('\n')));
    m_warnings->setVisible(!lines.isEmpty());
}

// Takes no arguments, which lets four model signals with different parameters share it. Each
// signal runs a save of all three files, so an edit that emits one removal and one insertion saves
// twice.
void DemoWindow::saveAfterChange()
{
    // Not during the load (the files are being read), and not again from a signal of the save itself.
    if (!m_autoSave || m_saving || !m_saveProblem.isEmpty())
        return;
    m_saving = true;
    const bool saved = saveUserFiles();
    m_saving = false;
    // m_saveFailureShown limits the notice to the first failure: ten edits on a full disk give one
    // message, not ten.
    if (!saved && !m_saveFailureShown) {
        // No message box from inside a model signal: the status bar says it.
        m_saveFailureShown = true;
        QTextStream(stderr) << "kvprofile-demo: your profiles could not be saved in " << m_options.configDir << "\n";
        statusBar()->showMessage(tr("Your profiles could not be saved in %1.").arg(m_options.configDir));
    }
}

DemoWindow::~DemoWindow() = default;

// Makes the widgets and menus without texts, which retranslateUi() fills in afterwards. The
// connections come last because they need the box and the buttons from buildCentralWidget(), and
// m_setActions has to exist before retranslateUi() walks through its actions.
void DemoWindow::buildUi()
{
    setObjectName(QStringLiteral("DemoWindow"));
    buildCentralWidget();
    buildFileMenu();
    buildStatusBar();
    // Filled once the catalogue is loaded: one entry per profile set of the database.
    m_setMenu = menuBar()->addMenu(QString());
    m_setMenu->setObjectName(QStringLiteral("menuProfileSet"));
    m_setActions = new QActionGroup(this);
    m_setActions->setExclusive(true);

    connect(m_box, &KvProfileBox::currentItemIndexChanged, this, &DemoWindow::onProfileChanged);
    connect(m_settingsButton, &QPushButton::clicked, this, &DemoWindow::openSettings);
    connect(m_openButton, &QPushButton::clicked, this, &DemoWindow::openFile);
    resize(720, 420);
}

void DemoWindow::buildCentralWidget()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *row = new QHBoxLayout;
    m_profileLabel = new QLabel(central);
    m_box = new KvProfileBox(central);
    m_box->setObjectName(QStringLiteral("demoProfileBox"));
    m_box->setMinimumWidth(320);
    // The recommended search: words in any order, literal, ranked, matched parts highlighted,
    // also over the descriptions, formats and codecs.
    m_box->setSearchMode(KvProfileTypes::SearchMode::Words);
    m_box->setSearchFields(KvProfileTypes::SearchField::Description | KvProfileTypes::SearchField::Format
                           | KvProfileTypes::SearchField::Codecs);
    m_box->setSearchRecentFirst(true);
    m_settingsButton = new QPushButton(central);
    m_settingsButton->setObjectName(QStringLiteral("btnSettings"));
    m_openButton = new QPushButton(central);
    m_openButton->setObjectName(QStringLiteral("btnOpen"));
    // The label names the picker for screen readers and gives it Alt+P.
    m_profileLabel->setBuddy(m_box);
    row->addWidget(m_profileLabel);
    // The stretch of 1 gives the box the spare width of the row, while the label and the button
    // keep their own size.
    row->addWidget(m_box, 1);
    row->addWidget(m_settingsButton);
    layout->addLayout(row);

    m_source = new QLabel(central);
    m_source->setObjectName(QStringLiteral("lblSource"));
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_openButton);
    sourceRow->addWidget(m_source, 1);
    layout->addLayout(sourceRow);

    m_warnings = new QLabel(central);
    m_warnings->setObjectName(QStringLiteral("lblFileWarnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setFrameShape(QFrame::StyledPanel);
    m_warnings->setMargin(6);
    // Lets the user copy a file path or a reason out of the warning.
    m_warnings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warnings->hide();
    layout->addWidget(m_warnings);

    m_details = new QLabel(central);
    m_details->setObjectName(QStringLiteral("lblDetails"));
    // The text is parsed as HTML whatever it looks like, so updateDetails() has to escape what it
    // inserts. Without that, a profile named "<b>" would vanish from the heading.
    m_details->setTextFormat(Qt::RichText);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_details->setFrameShape(QFrame::StyledPanel);
    m_details->setMargin(8);
    layout->addWidget(m_details, 1);
    setCentralWidget(central);
}

void DemoWindow::buildFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QString());
    m_openAction = m_fileMenu->addAction(QString(), this, &DemoWindow::openFile);
    m_openAction->setShortcut(QKeySequence::Open);
    m_fileMenu->addSeparator();
    m_exportAction = m_fileMenu->addAction(QString(), this, &DemoWindow::exportUserProfiles);
    m_exportAction->setObjectName(QStringLiteral("actExportUserProfiles"));
    m_importAction = m_fileMenu->addAction(QString(), this, &DemoWindow::importUserProfiles);
    m_importAction->setObjectName(QStringLiteral("actImportUserProfiles"));
    m_fileMenu->addSeparator();
    // Quitting goes through close(), so closeEvent() gets to save the files first.
    m_quitAction = m_fileMenu->addAction(QString(), this, &QWidget::close);
    m_quitAction->setShortcut(QKeySequence::Quit);
}

void DemoWindow::buildStatusBar()
{
    m_saveStatus = new QLabel(this);
    m_saveStatus->setObjectName(QStringLiteral("lblSaveStatus"));
    // A permanent widget is not covered by showMessage(), so the user can still see where the
    // profiles are saved while a temporary message is up.
    statusBar()->addPermanentWidget(m_saveStatus);
    // Shown while the catalogue loads in the background: busy, without a known end.
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(160);
    m_busy->hide();
    statusBar()->addWidget(m_busy);
}

// Sets the texts from the present state, not from earlier texts, so it serves both the first
// display and a later change of language. The set entries, for example, are rebuilt from the
// number in their data().
void DemoWindow::retranslateUi()
{
    setWindowTitle(tr("KvProfile Demo Converter"));
    m_profileLabel->setText(tr("&Profile:"));
    m_settingsButton->setText(tr("Settings..."));
    m_openButton->setText(tr("Open..."));
    m_fileMenu->setTitle(tr("&File"));
    m_openAction->setText(tr("&Open..."));
    m_exportAction->setText(tr("&Export User Profiles..."));
    m_importAction->setText(tr("&Import User Profiles..."));
    m_quitAction->setText(tr("&Quit"));
    m_setMenu->setTitle(tr("Profile &Set"));
    for (QAction *action : m_setActions->actions())
        action->setText(tr("Set %1").arg(action->data().toInt()));
    m_source->setText(m_sourcePath.isEmpty() ? tr("No source file chosen") : tr("Source: %1").arg(m_sourcePath));
    updateDetails();
    updateSaveStatus();
    updateFileWarnings();
}

// Qt sends LanguageChange after a translator is installed or removed, so the open window follows
// DemoTranslations::install() without being made again.
void DemoWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// First step of both loads. Autosave goes off before anything is read, since a save from a
// half-filled model would write incomplete files; showCatalogue() turns it on again. Without a
// configuration directory both paths are empty, because the joined name would otherwise point at
// the root of the file system.
DemoWindow::UserFiles DemoWindow::prepareLoad()
{
    m_autoSave = false;
    checkConfigDir();
    const bool haveDir = !m_options.configDir.isEmpty();
    // The same two file names are spelled out in switchProfileSet() and saveUserFiles(). A name
    // changed in one place has to be changed in all three, or what was saved is not found at the
    // next load.
    return {haveDir ? m_options.configDir + QStringLiteral("/userprofiles.xml") : QString(),
            haveDir ? m_options.configDir + QStringLiteral("/recentprofiles.xml") : QString()};
}

// Blocks until the catalogue is read. On failure the reason goes to stderr and autosave stays off,
// because showCatalogue() is what turns it on.
bool DemoWindow::loadCatalogue()
{
    const UserFiles files = prepareLoad();
    QString error;
    if (!m_model->loadProfileFromDB(m_options.databasePath, m_options.profileSet, m_options.iconDir, files.user,
                                    files.recent, &error)) {
        QTextStream(stderr) << "kvprofile-demo: cannot load the catalogue: " << error << "\n";
        return false;
    }
    showCatalogue();
    return true;
}

// Returns at once and reports the outcome later through catalogueLoaded(). A non-null m_loader
// marks a load in progress, so a second call during that time does nothing and the first load goes
// on.
void DemoWindow::loadCatalogueInBackground()
{
    if (m_loader)
        return;
    const UserFiles files = prepareLoad();
    m_loader = new KvProfileCatalogueLoader(this);
    // Connected before start(), so that even a very quick finish is not missed.
    connect(m_loader, &KvProfileCatalogueLoader::finished, this, &DemoWindow::adoptLoadedCatalogue);
    setCatalogueActionsEnabled(false);
    m_busy->show();
    statusBar()->showMessage(tr("Loading the catalogue..."));
    m_loader->start(m_options.databasePath, m_options.profileSet, m_options.iconDir, files.user, files.recent);
}

// Ends a background load, good or bad. What is needed from the loader is taken first, then the
// controls are given back in both cases, and only a good result touches m_model. catalogueLoaded()
// comes last on either path, so a receiver finds the window in its final state.
void DemoWindow::adoptLoadedCatalogue(bool ok)
{
    // Owned here until release() below, so a model handed over with a failed load is deleted by
    // the early return.
    std::unique_ptr<KvProfileModel> loaded(m_loader->takeModel());
    const QString error = m_loader->errorString();
    // This slot runs from the loader's own signal, so deleting it directly would destroy the
    // sender in the middle of its emission. Setting m_loader to null below allows the next
    // background load.
    m_loader->deleteLater();
    m_loader = nullptr;
    m_busy->hide();
    setCatalogueActionsEnabled(true);
    statusBar()->clearMessage();
    if (!ok || !loaded) {
        QTextStream(stderr) << "kvprofile-demo: cannot load the catalogue: " << error << "\n";
        emit catalogueLoaded(false);
        return;
    }
    // The loaded model, now on this thread, takes the place of the empty one.
    KvProfileModel *empty = m_model;
    m_model = loaded.release();
    m_model->setParent(this);
    watchModel();
    showCatalogue();
    // Deleted after showCatalogue(), which has moved the box to the new model by then. Deleting it
    // earlier would take the model away while the box may still refer to it. Its signal
    // connections end with it.
    delete empty;
    emit catalogueLoaded(true);
}

void DemoWindow::setCatalogueActionsEnabled(bool enabled)
{
    // While the catalogue loads, nothing may reach the empty model the loaded one replaces.
    m_box->setEnabled(enabled);
    m_settingsButton->setEnabled(enabled);
    m_exportAction->setEnabled(enabled);
    m_importAction->setEnabled(enabled);
    m_setMenu->setEnabled(enabled);
}

// Common end of both loads; m_model must already hold the catalogue. The extra data is read before
// the box gets its profile, because onProfileChanged() looks up the zoom of a user profile there.
// Autosave goes on after the start profile is set, so the steps of setting up are not saved as
// changes.
void DemoWindow::showCatalogue()
{
    // An unreadable store is told through the model's file warnings.
    if (!m_options.configDir.isEmpty())
        m_model->loadprofileextdata(m_options.configDir);
    m_filter->loadFileInputFilterFromDB(m_options.databasePath, m_options.inputSet);

    // Start on the first profile of the first ordinary group, as a converter would.
    const QModelIndex start = startIndex();
    // The window would open on an empty box with nothing to say why.
    if (!start.isValid())
        QTextStream(stderr) << "kvprofile-demo: profile set " << m_options.profileSet << " of " << m_options.databasePath
                            << " holds no profiles\n";
    m_model->setDefaultIndex(start);
    m_box->setProfileModel(m_model, start);
    m_autoSave = true;
    rebuildProfileSetMenu();
}

// Goes through the top-level rows and returns the first child of the first group that has children
// and is not the recently used one. With a recent group of 3, an empty group and a group of 5, the
// result is row 0 of the third. An invalid index means that no group qualifies, which callers pass
// on as no choice.
QModelIndex DemoWindow::startIndex() const
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex group = m_model->index(g, 0);
        if (m_model->rowCount(group) > 0 && m_model->groupByModelIndex(group) != m_model->groupRecentUsed())
            return m_model->index(0, 0, group);
    }
    return QModelIndex();
}

// Returns the set numbers in ascending order, without duplicates. The current set is added
// whatever the query gave, so the menu has an entry even if the database cannot be opened. With 3
// and 1 in the table and 2 current, the result is 1, 2, 3.
QList<int> DemoWindow::profileSets() const
{
    // The demo's own read-only connection, gone again before the next load.
    const QString name = QStringLiteral("kvprofile-demo-sets");
    QSet<int> sets;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(m_options.databasePath);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("select distinct set_id from profile_set_group_inclusive"))) {
                while (query.next())
                    sets.insert(query.value(0).toInt());
            }
        }
        database.close();
    }
    // Has to stay behind the block above: Qt warns that a connection is still in use while a
    // QSqlDatabase or QSqlQuery made from it is alive, and both end with that block.
    QSqlDatabase::removeDatabase(name);
    sets.insert(m_options.profileSet);
    QList<int> sorted(sets.cbegin(), sets.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Used after a full load. switchProfileSet() just updates the check marks, since it runs from a
// signal of one of these actions, and deleting them there would destroy the sender. The loop can
// delete as it goes because actions() returns a list of its own.
void DemoWindow::rebuildProfileSetMenu()
{
    for (QAction *action : m_setActions->actions())
        delete action;
    for (int set : profileSets()) {
        QAction *action = m_setMenu->addAction(tr("Set %1").arg(set));
        action->setObjectName(QStringLiteral("actProfileSet%1").arg(set));
        action->setData(set);
        action->setCheckable(true);
        action->setChecked(set == m_options.profileSet);
        m_setActions->addAction(action);
        // Bound to triggered, not toggled, so a setChecked() from code does not start another
        // switch. The set number is captured by value, as the loop variable is gone when the user
        // clicks.
        connect(action, &QAction::triggered, this, [this, set] { switchProfileSet(set); });
    }
}

// Returns true when the wanted set is the one shown at the end, which includes the case that it
// already was; then nothing is saved or loaded.
bool DemoWindow::switchProfileSet(int set)
{
    if (set == m_options.profileSet)
        return true;
    // The user's profiles and recent picks belong to every set: what changed so far is kept first.
    if (!saveUserFiles())
        QTextStream(stderr) << "kvprofile-demo: your profiles could not be saved in " << m_options.configDir << "\n";
    const QString userFile = m_options.configDir + QStringLiteral("/userprofiles.xml");
    const QString recentFile = m_options.configDir + QStringLiteral("/recentprofiles.xml");
    // The same model is loaded again: the box, and any open popup, follow it in one reset.
    QString reason;
    const bool loaded = m_model->loadProfileFromDB(m_options.databasePath, set, m_options.iconDir, userFile, recentFile,
                                                   &reason);
    if (!loaded) {
        QTextStream(stderr) << "kvprofile-demo: " << reason << "\n";
        HxMessageBox::warning(this, windowTitle(), tr("Profile set %1 could not be loaded.").arg(set), QDialogButtonBox::Ok,
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    } else {
        // Changed only after the load succeeded, so after a failure the menu marks and the next
        // comparison still refer to the former set.
        m_options.profileSet = set;
        // Worked out again, since model indexes from before the reload are no longer valid.
        const QModelIndex start = startIndex();
        m_model->setDefaultIndex(start);
        // The profile chosen is not in this set: start where a converter starts.
        if (!m_model->profileByModelIndex(m_box->currentItemIndex()))
            m_box->setCurrentItemIndex(start);
        statusBar()->showMessage(tr("Profile set %1 loaded").arg(set), 5000);
    }
    // A click has already moved the check mark to the new entry. After a failed load this puts it
    // back on the set that m_options still names.
    for (QAction *action : m_setActions->actions())
        action->setChecked(action->data().toInt() == m_options.profileSet);
    updateDetails();
    return loaded;
}

// Writes the three stores and returns true when all of them succeeded. Each call stands to the
// left of &&, so it runs even if an earlier one failed; with ok on the left, a failed user file
// would keep the recent picks and the extra data from being written. With a known save problem it
// returns before any write.
bool DemoWindow::saveUserFiles()
{
    if (!m_saveProblem.isEmpty())
        return false;
    bool ok = m_model->saveUserProfiles(m_options.configDir + QStringLiteral("/userprofiles.xml"));
    ok = m_model->saveRecentUsedProfiles(m_options.configDir + QStringLiteral("/recentprofiles.xml")) && ok;
    ok = m_model->saveprofileextdata(m_options.configDir) && ok;
    return ok;
}

// The window closes in any case: a failed save brings up a warning but does not hold the user
// back.
void DemoWindow::closeEvent(QCloseEvent *event)
{
    // Without a place to save, the window has said so all along.
    if (m_saveProblem.isEmpty() && !saveUserFiles())
        HxMessageBox::warning(this, windowTitle(), tr("Your profiles could not be saved in %1.").arg(m_options.configDir),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    event->accept();
}

// When the index leads to no profile, m_output and m_input keep their last values and the panel
// says that nothing is chosen.
void DemoWindow::onProfileChanged(const QModelIndex &index)
{
    KvProfileItem *profile = m_model->profileByModelIndex(index);
    if (!profile) {
        updateDetails();
        return;
    }
    // The zoom is looked up by profile id for user profiles; the others take 1, which zoomName()
    // shows as "Letterbox".
    const int zoom = m_model->isUserProfile(profile) ? m_model->getprofileextdata(profile->profileID()) : 1;
    takeSettingsFrom(profile, zoom);
}

// Copies one profile into the two structures that stand for the converter's settings, then
// refreshes the panel. It serves a profile picked in the box as well as the values edited in the
// dialog. profile must not be null; the pointer is not kept, so a local item will do, as in
// openSettings().
void DemoWindow::takeSettingsFrom(const KvProfileItem *profile, int zoom)
{
    KvHostCodecField::write(m_output.videoCodec, profile->video_codec_name);
    m_output.width = profile->width;
    m_output.height = profile->height;
    m_output.frameRate = profile->frame_rate;
    m_output.videoBitrate = profile->video_bitrate;
    m_output.displayRatioWidth = profile->DisplayRatioWidth;
    m_output.displayRatioHeight = profile->DisplayRatioHeight;
    KvHostCodecField::write(m_output.audioCodec, profile->audio_codec_name);
    m_output.sampleRate = profile->sample_rate;
    m_output.channels = profile->channel;
    m_output.audioBitrate = profile->audio_bitrate;
    m_input.zoomMode = zoom;
    m_input.output3D = profile->a3d_output;
    m_input.depth3D = profile->a3d_depth;
    m_input.switchLR3D = profile->a3d_switch_LR ? 1 : 0;
    // Sets or clears this flag alone, so a profile without 3D output also undoes what an earlier
    // 3D profile set. The other flags keep their values; the cast narrows the inverted mask to
    // eight bits.
    if (profile->a3d_output > 0)
        m_input.flags |= CIInput::Flag3DInForce;
    else
        m_input.flags &= uint8_t(~CIInput::Flag3DInForce);
    updateDetails();
}

// Draws on two sources: name, description and container come from the profile in the box, but the
// codec, size and rate values come from m_output and m_input. Values edited in the dialog
// therefore show here even though the stored profile differs.
void DemoWindow::updateDetails()
{
    if (!m_details)
        return;
    KvProfileItem *profile = m_model->profileByModelIndex(m_box->currentItemIndex());
    if (!profile) {
        m_details->setText(tr("<i>No profile chosen</i>"));
        return;
    }
    QString html = QStringLiteral("<h3>%1</h3><p>%2</p><table>").arg(profile->name().toHtmlEscaped(), profile->description().toHtmlEscaped());
    // Both cells are escaped here, so callers pass plain text and must not add markup of their
    // own.
    auto row = [&html](const QString &label, const QString &value) {
        html += QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    row(tr("Container"), QStringLiteral("%1 (.%2)").arg(profile->format_name, profile->format_ext));
    // An audio_format of 0 means a profile with video. For the others the picture rows are left
    // out, as m_output may hold a size and a codec that do not apply.
    if (profile->audio_format == 0) {
        // A frame rate of 0 keeps the rate of the source, so the panel says that instead of "0
        // fps".
        const QString rate = m_output.frameRate > 0 ? tr("%1 fps").arg(m_output.frameRate) : tr("original frame rate");
        // Bit rates are kept in bits per second and divided for display: 2000000 appears as 2000
        // kbit/s.
        row(tr("Video"), QStringLiteral("%1, %2*%3, %4, %5 kbit/s")
                             .arg(KvHostCodecField::read(m_output.videoCodec))
                             .arg(m_output.width).arg(m_output.height).arg(rate).arg(m_output.videoBitrate / 1000));
        // A ratio width of 0 stands for automatic; otherwise 16 and 9 give "16:9".
        row(tr("Aspect ratio"), m_output.displayRatioWidth == 0 ? tr("Auto")
                                                                : QStringLiteral("%1:%2").arg(m_output.displayRatioWidth).arg(m_output.displayRatioHeight));
        row(tr("Zoom mode"), zoomName(m_input.zoomMode));
        row(tr("3D output"), m_input.output3D > 0 ? tr("type %1, depth %2%3").arg(m_input.output3D).arg(m_input.depth3D)
                                                          .arg(m_input.switchLR3D ? tr(", left/right switched") : QString())
                                                    : tr("off"));
    }
    row(tr("Audio"), QStringLiteral("%1, %2 Hz, %3 ch, %4 kbit/s")
                         .arg(KvHostCodecField::read(m_output.audioCodec))
                         .arg(m_output.sampleRate).arg(m_output.channels).arg(m_output.audioBitrate / 1000));
    html += QStringLiteral("</table>");
    m_details->setText(html);
}

// Callback for the settings dialog, static so that a plain function pointer will do. The window
// comes back through userData, so it must be registered with a DemoWindow pointer, as
// openSettings() does.
bool DemoWindow::isProfileUsable(void *userData, KvProfileItem *profile)
{
    // A converter would ask its encoder here; the demo refuses a video profile without a video codec.
    auto *self = static_cast<DemoWindow *>(userData);
    // Trimmed, so a name of nothing but spaces counts as missing. Audio profiles pass without a
    // video codec, and so does a null profile.
    if (profile && profile->audio_format == 0 && profile->video_codec_name.trimmed().isEmpty()) {
        // The dialog that calls this is the active modal widget, so the message opens above it and
        // not behind it on the main window.
        HxMessageBox::warning(QApplication::activeModalWidget(), self->windowTitle(),
                              tr("Please choose a video encoder."), QDialogButtonBox::Ok,
                              QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
        return false;
    }
    return true;
}

// Does nothing while no profile is chosen. The dialog works on pointers to m_input and m_output,
// which outlive it because it sits on the stack of this function. A cancelled dialog returns
// early, with no new choice taken and no save started.
void DemoWindow::openSettings()
{
    const QModelIndex current = m_box->currentItemIndex();
    if (!m_model->profileByModelIndex(current))
        return;
    KvProfileSettingDlg dialog(this);
    dialog.setZoomSettingEnabled(true);
    dialog.setCheckProfileUsableCallBack(&DemoWindow::isProfileUsable, this);
    dialog.init(m_model, current, &m_input, &m_output);
    ::applyPreviewPictures(&dialog, m_options.previewDir);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The dialog may have switched, saved or deleted profiles: follow its choice, then take its values.
    const QModelIndex chosen = dialog.selectedItemIndex();
    KvProfileItem settings;
    const bool valid = dialog.getUserSettings(&settings);
    const int zoom = dialog.getzoomSetting();
    const bool modified = dialog.isModified();
    // The box moves first, because its change signal runs onProfileChanged(), which loads the
    // stored values of the profile. The dialog's values are laid over them afterwards; the other
    // way round, the user's edits would be lost. Without valid settings the stored values stand.
    m_box->setCurrentItemIndex(chosen);
    if (valid)
        takeSettingsFrom(&settings, zoom);
    // Zoom choices change without a model signal.
    saveAfterChange();
    statusBar()->showMessage(modified ? tr("Output settings changed") : tr("Output settings unchanged"), 5000);
}

// Judges by the suffix alone, the text after the last dot: "clip.old.avi" is tested as "avi", a
// name without a dot as an empty string. After a refusal the former source file stays in place.
bool DemoWindow::setSourceFile(const QString &path)
{
    const QString ext = QFileInfo(path).suffix();
    if (!m_filter->isInputFileExtSupported(ext)) {
        HxMessageBox::warning(this, windowTitle(), tr("Files of type \"%1\" cannot be converted.").arg(ext),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        return false;
    }
    // Kept so that retranslateUi() can build the label again in another language.
    m_sourcePath = path;
    m_source->setText(tr("Source: %1").arg(path));
    return true;
}

void DemoWindow::openFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Media File"), QDir::homePath(),
                                                      m_filter->openFileInputfilterString());
    // An empty path means that the user cancelled. The result of setSourceFile() can be ignored,
    // as it has told the user about a refusal itself.
    if (!path.isEmpty())
        setSourceFile(path);
}

// Just asks for the path; exportUserProfilesTo() does the work and can be called without a file
// dialog. The import is split in the same way.
void DemoWindow::exportUserProfiles()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export User Profiles"),
                                                      QDir::homePath() + QStringLiteral("/userprofiles-export.xml"),
                                                      tr("User profiles (*.xml)"));
    if (!path.isEmpty())
        exportUserProfilesTo(path);
}

void DemoWindow::importUserProfiles()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import User Profiles"), QDir::homePath(),
                                                      tr("User profiles (*.xml)"));
    if (!path.isEmpty())
        importUserProfilesFrom(path);
}

// Counts first, so that no file is created when the user group is absent or has no direct items.
// True means that the file was written.
bool DemoWindow::exportUserProfilesTo(const QString &path)
{
    const KvProfileUserGroup *user = m_model->groupUserDefined();
    const int count = user ? user->directItemCount() : 0;
    if (count == 0) {
        HxMessageBox::information(this, tr("Export User Profiles"), tr("You have no profiles of your own to export."),
                                  QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return false;
    }
    if (!m_model->exportUserProfiles(path)) {
        HxMessageBox::warning(this, tr("Export User Profiles"), tr("Your profiles could not be written to %1.").arg(path),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return false;
    }
    // %n takes the count and lets the translation pick the plural form; the path is filled in
    // afterwards through %1.
    HxMessageBox::information(this, tr("Export User Profiles"),
                              tr("%n profile(s) written to %1.", nullptr, count).arg(path),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return true;
}

// True means that the file could be read, even if every profile in it was refused or the save
// afterwards failed; the messages tell those cases apart. A name already in use leads to a new
// name for the imported profile, listed under renamed in the report.
bool DemoWindow::importUserProfilesFrom(const QString &path)
{
    const KvProfileModel::UserImportReport report = m_model->importUserProfiles(path, KvProfileModel::RenameOnClash);
    if (!report.fileRead) {
        HxMessageBox::warning(this, tr("Import User Profiles"), tr("Nothing was imported: %1").arg(report.error),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return false;
    }
    // Kept at once: the imported profiles are the user's now.
    if (!saveUserFiles())
        HxMessageBox::warning(this, windowTitle(),
                              m_saveProblem.isEmpty() ? tr("Your profiles could not be saved in %1.").arg(m_options.configDir)
                                                      : tr("Your profiles are not saved: %1").arg(m_saveProblem),
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    // Shown after a failed save too, since the imported profiles are in the model either way.
    HxMessageBox::information(this, tr("Import User Profiles"), importReportText(report), QDialogButtonBox::Ok,
                              QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return true;
}

// A kind without entries gives no line. Added, replaced and skipped names share one line per kind,
// while renamed and refused profiles get a line each, because a second text belongs to every name.
QString DemoWindow::importReportText(const KvProfileModel::UserImportReport &report)
{
    QStringList lines;
    if (!report.added.isEmpty())
        lines.append(tr("Added: %1").arg(report.added.join(QStringLiteral(", "))));
    // The markers are filled by number, not by position: the pair "Fast" and "Fast (2)" gives:
    // Added as "Fast (2)": "Fast".
    for (const auto &pair : report.renamed)
        lines.append(tr("Added as \"%2\": \"%1\" (the name was in use)").arg(pair.first, pair.second));
    if (!report.replaced.isEmpty())
        lines.append(tr("Replaced: %1").arg(report.replaced.join(QStringLiteral(", "))));
    if (!report.skipped.isEmpty())
        lines.append(tr("Skipped: %1").arg(report.skipped.join(QStringLiteral(", "))));
    for (const auto &pair : report.refused)
        lines.append(tr("Not imported: \"%1\" (%2)").arg(pair.first, pair.second));
    if (lines.isEmpty())
        lines.append(tr("The file holds no profiles."));
    return lines.join(QLatin1Char('\n'));
}
