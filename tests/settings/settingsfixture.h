#ifndef SETTINGSFIXTURE_H
#define SETTINGSFIXTURE_H

// A small catalogue and helpers for driving KvProfileSettingDlg as the host
// and the user would.

#include "ciinput.h"
#include "cooutput.h"
#include "kvprofilesettingdlg.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QComboBox;
class KvProfileAllGroup;
class KvProfileGroup;
class KvProfileItem;
class KvProfileModel;
class KvProfileRecentGroup;
class KvProfileUserGroup;

/// The dialog with its protected operations opened up for the tests.
class TestSettingDlg : public KvProfileSettingDlg
{
public:
    using KvProfileSettingDlg::KvProfileSettingDlg;
    using KvProfileSettingDlg::CalcPrimeNumber;
    using KvProfileSettingDlg::get3DOutputType;
    using KvProfileSettingDlg::isAudioParameterValid;
    using KvProfileSettingDlg::querySavingModification;
    using KvProfileSettingDlg::retriveSettingValue;
    using KvProfileSettingDlg::set3DOutputType;
};

/**
 * Catalogue: "All Profiles" (1), "Recent Used" (2), "User Defined" (3),
 * "Video" (4: mp4, 3d), "Audio" (5: mp3). Profiles: mp4 (id 1, video),
 * mp3 (id 2, audio only), 3d (id 3, anaglyph 12, depth 30, switched) and the
 * user profiles 10000..10000+n-1 named "Mine 1".. copied from mp4.
 */
struct SettingsCatalogue
{
    enum Option { WithAllGroup = 1, WithRecentGroup = 2, WithUserGroup = 4, AllBuiltIn = 7 };

    explicit SettingsCatalogue(int userProfileCount = 3, int options = AllBuiltIn);
    ~SettingsCatalogue();

    QModelIndex indexOf(KvProfileGroup *group, KvProfileItem *profile) const;
    QModelIndex videoIndex() const;   ///< mp4 under "Video"
    QModelIndex audioIndex() const;   ///< mp3 under "Audio"
    QModelIndex threeDIndex() const;  ///< 3d under "Video"
    QModelIndex userIndex(int row) const;
    /// (group id, profile id) pairs of the recent list, most recent first.
    QList<QPair<int, int>> recentEntries() const;

    std::unique_ptr<KvProfileModel> model;
    KvProfileAllGroup *all = nullptr;
    KvProfileRecentGroup *recent = nullptr;
    KvProfileUserGroup *user = nullptr;
    KvProfileGroup *video = nullptr;
    KvProfileGroup *audio = nullptr;
    KvProfileItem *mp4 = nullptr;
    KvProfileItem *mp3 = nullptr;
    KvProfileItem *threeD = nullptr;
    QList<KvProfileItem *> userProfiles;
};

/// Host output record with mp4-like values (libx264 1280*720 25 fps, AAC 44100 2ch 128 kbit/s).
COOutput makeOutput();
/// Host input record: zoom mode, and 3D values in force when flag3D is true.
CIInput makeInput(int zoomMode = 1, bool flag3D = false, int type = 0, int depth = 0, int switchLR = 0);
void setCodec(char (&field)[32], const char *codec);

/// Opens the combo's popup and clicks the row, as a user picks an entry (emits activated).
void pickRow(QComboBox *combo, int row);
/// Replaces the edit text of an editable combo by typing.
void typeInto(QComboBox *combo, const QString &text);

/// Records, for every dialog that is shown, its window title and the text of its prompt edit ("editText").
class ShownDialogRecorder : public QObject
{
public:
    explicit ShownDialogRecorder(QObject *parent = nullptr);
    ~ShownDialogRecorder() override;
    QStringList titles;
    QStringList editTexts;
    QList<int> editMaxLengths;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
