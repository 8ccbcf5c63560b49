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
class QPushButton;
class KvProfileBox;
class KvProfileItem;
class KvFileInputFilter;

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
    bool loadCatalogue();
    /// Writes the user profiles, the recent list and the zoom store; false if any write failed.
    bool saveUserFiles();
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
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

    DemoOptions m_options;
    KvProfileModel *m_model = nullptr;
    KvFileInputFilter *m_filter = nullptr;
    KvProfileBox *m_box = nullptr;
    QLabel *m_profileLabel = nullptr;
    QLabel *m_details = nullptr;
    QLabel *m_source = nullptr;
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
    CIInput m_input {};
    COOutput m_output {};
};

#endif
