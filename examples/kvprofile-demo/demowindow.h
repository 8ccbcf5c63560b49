#ifndef DEMOWINDOW_H
#define DEMOWINDOW_H

#include "demooptions.h"

#include "kvprofilemodel.h"

#include "ciinput.h"
#include "cooutput.h"

#include <QMainWindow>
#include <QModelIndex>

class QActionGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class KvProfileBox;
class KvProfileItem;
class KvFileInputFilter;
class KvProfileCatalogueLoader;

/**
 * The demo's main window: a converter front end with the profile picker, the
 * chosen output settings, a "Settings..." button running the settings dialog
 * and an "Open..." action filtered by the catalogue's input set.
 */
class DemoWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DemoWindow(const DemoOptions &options, QWidget *parent = nullptr);
    ~DemoWindow() override;

    /// Loads the catalogue and the user's files; false (with a message on stderr) when the database cannot be opened.
    /// From then on every change to the user's profiles, recent picks or zoom choices is saved at once.
    bool loadCatalogue();
    /// As loadCatalogue(), with the catalogue read on a worker thread: the window stays live behind a
    /// busy indicator and takes the loaded model when it arrives, then emits catalogueLoaded().
    void loadCatalogueInBackground();
    /// Whether a background load runs (the busy indicator shows).
    bool isLoading() const { return m_loader != nullptr; }
    /// Writes the user profiles, the recent list and the zoom store; false if any write failed
    /// or there is no configuration directory to write to (see saveProblem()).
    bool saveUserFiles();
    /// Why the user's files cannot be saved in this run (no HOME, a directory that cannot be made or
    /// written); empty when they can. Told on stderr and in the window.
    QString saveProblem() const { return m_saveProblem; }
    /// The warnings about the user's files shown in the window, one line each.
    QStringList fileWarningLines() const;

    /// The user's configuration directory when no --config-dir is given; empty, with the reason in
    /// *problem, when there is none (HOME unset and no XDG_CONFIG_HOME).
    static QString defaultConfigDir(QString *problem);
    /// The profile sets the database offers (the Profile Set menu), in ascending order.
    QList<int> profileSets() const;
    /// Profile Set > Set n: saves the user's files, then loads set n onto the model the box shows.
    /// The box keeps its profile where set n lists it; false (the set in use kept) when set n cannot be loaded.
    bool switchProfileSet(int set);
    int profileSet() const { return m_options.profileSet; }

    KvProfileModel *model() const { return m_model; }
    KvProfileBox *profileBox() const { return m_box; }
    /// Runs the settings dialog as a converter does; applies an accepted result.
    void openSettings();
    /// Source file chosen with Open...; checks its extension against the input set.
    bool setSourceFile(const QString &path);
    /// File > Export User Profiles... once the file is chosen: writes every user profile and tells the user how it went.
    bool exportUserProfilesTo(const QString &path);
    /// File > Import User Profiles... once the file is chosen: adds the file's profiles (renaming names already
    /// in use), saves the user's files and shows what happened to each profile. False when the file was not read.
    bool importUserProfilesFrom(const QString &path);
    /// The import report as the demo shows it.
    static QString importReportText(const KvProfileModel::UserImportReport &report);

    const COOutput &output() const { return m_output; }
    const CIInput &input() const { return m_input; }

Q_SIGNALS:
    /// A background load has ended; ok false (with a message on stderr) when the database could not be read.
    void catalogueLoaded(bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct UserFiles
    {
        QString user;
        QString recent;
    };
    UserFiles prepareLoad();
    void showCatalogue();
    void watchModel();
    void adoptLoadedCatalogue(bool ok);
    void setCatalogueActionsEnabled(bool enabled);
    void buildUi();
    // The parts of buildUi(): the picker with its buttons and the labels around it, the
    // File menu, the status bar's save state and busy indicator.
    void buildCentralWidget();
    void buildFileMenu();
    void buildStatusBar();
    void rebuildProfileSetMenu();
    // The first profile of the first ordinary group, where a converter starts.
    QModelIndex startIndex() const;
    void retranslateUi();
    void onProfileChanged(const QModelIndex &index);
    void takeSettingsFrom(const KvProfileItem *profile, int zoom);
    void updateDetails();
    void openFile();
    void exportUserProfiles();
    void importUserProfiles();
    static bool isProfileUsable(void *userData, KvProfileItem *profile);
    void checkConfigDir();
    void saveAfterChange();
    void updateFileWarnings();
    void updateSaveStatus();

    DemoOptions m_options;
    KvProfileModel *m_model = nullptr;
    KvFileInputFilter *m_filter = nullptr;
    KvProfileBox *m_box = nullptr;
    QLabel *m_profileLabel = nullptr;
    QLabel *m_details = nullptr;
    QLabel *m_source = nullptr;
    QLabel *m_warnings = nullptr;
    QLabel *m_saveStatus = nullptr;
    QProgressBar *m_busy = nullptr;
    KvProfileCatalogueLoader *m_loader = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_quitAction = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_setMenu = nullptr;
    QActionGroup *m_setActions = nullptr;
    QString m_sourcePath;
    QString m_saveProblem;
    bool m_autoSave = false;
    bool m_saving = false;
    bool m_saveFailureShown = false;
    CIInput m_input {};
    COOutput m_output {};
};

#endif
