#ifndef KVPROFILESETTINGDLG_H
#define KVPROFILESETTINGDLG_H

#include "kvprofile_export.h"

#include "hxdialogbase.h"
#include "kvprofiletypes.h"

#include <QDialogButtonBox>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractButton;
class QCloseEvent;
class QEvent;
class QShowEvent;
struct CIInput;
struct COOutput;
class KvProfileItem;
class KvProfileModel;
class KvProfileSettingDlgUi;

/**
 * Modal dialog in which the user picks an output profile, edits its video,
 * audio and 3D parameters within the profile's value lists, saves them as a
 * new user-defined profile or deletes a user profile.
 *
 * Host sequence: construct, setZoomSettingEnabled(), optionally
 * setCheckProfileUsableCallBack(), init(), set the image3D_* properties,
 * exec(); afterwards read selectedItemIndex(), getUserSettings(),
 * getzoomSetting() and isModified(). The dialog owns neither the model, nor
 * the profiles, nor the host records; the records must outlive the dialog.
 */
class KVPROFILE_EXPORT KvProfileSettingDlg : public HxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString image3D_SBS_LR READ image3D_SBS_LR WRITE setImage3D_SBS_LR)
    Q_PROPERTY(QString image3D_SBS_LR_HALF READ image3D_SBS_LR_HALF WRITE setImage3D_SBS_LR_HALF)
    Q_PROPERTY(QString image3D_SBS_TB READ image3D_SBS_TB WRITE setImage3D_SBS_TB)
    Q_PROPERTY(QString image3D_SBS_TB_HALF READ image3D_SBS_TB_HALF WRITE setImage3D_SBS_TB_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_GRAY READ image3D_ANAGLYPH_RC_GRAY WRITE setImage3D_ANAGLYPH_RC_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_HALF READ image3D_ANAGLYPH_RC_HALF WRITE setImage3D_ANAGLYPH_RC_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_COLOR READ image3D_ANAGLYPH_RC_COLOR WRITE setImage3D_ANAGLYPH_RC_COLOR)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_DUBOIS READ image3D_ANAGLYPH_RC_DUBOIS WRITE setImage3D_ANAGLYPH_RC_DUBOIS)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_GRAY READ image3D_ANAGLYPH_GM_GRAY WRITE setImage3D_ANAGLYPH_GM_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_HALF READ image3D_ANAGLYPH_GM_HALF WRITE setImage3D_ANAGLYPH_GM_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_COLOR READ image3D_ANAGLYPH_GM_COLOR WRITE setImage3D_ANAGLYPH_GM_COLOR)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_GRAY READ image3D_ANAGLYPH_YB_GRAY WRITE setImage3D_ANAGLYPH_YB_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_HALF READ image3D_ANAGLYPH_YB_HALF WRITE setImage3D_ANAGLYPH_YB_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_COLOR READ image3D_ANAGLYPH_YB_COLOR WRITE setImage3D_ANAGLYPH_YB_COLOR)

public:
    /// Host check run on Ok with a temporary copy of the edited profile; true lets the dialog close.
    typedef bool (*CheckProfileUsableFunc)(void *userData, KvProfileItem *profile);

    explicit KvProfileSettingDlg(QWidget *parent = nullptr);
    ~KvProfileSettingDlg() override;

    /// Call before init(): with false the zoom row is hidden and the zoom list stays empty.
    void setZoomSettingEnabled(bool enabled);
    /// Installs the check run on Ok (null removes it); userData is handed back unchanged.
    void setCheckProfileUsableCallBack(CheckProfileUsableFunc check, void *userData);
    /// Shows the catalogue and loads the profile at index, preselected from the host
    /// records (either may be null). False for a null model.
    bool init(KvProfileModel *model, const QModelIndex &index, const CIInput *input, const COOutput *output);

    /// Catalogue index of the profile chosen in the dialog.
    QModelIndex selectedItemIndex() const;
    /// Copies the chosen profile into profile and reads the edited values over it;
    /// false for a null profile, no chosen profile or invalid values.
    /// Since 1.1 a profile without a native name also gets the chosen profile's (a named one
    /// keeps its name; id and model always stay).
    bool getUserSettings(KvProfileItem *profile);
    /// Zoom mode code of the current zoom row, 0 when none.
    int getzoomSetting();
    /// Whether the edited settings differ from the host's current ones (false without host records).
    bool isModified();

    // Paths of the 3D preview pictures, one per 3d_output value (see on3DSettingChanged()).
    QString image3D_SBS_LR() const { return m_image3D[0]; }
    void setImage3D_SBS_LR(const QString &path) { m_image3D[0] = path; }
    QString image3D_SBS_LR_HALF() const { return m_image3D[1]; }
    void setImage3D_SBS_LR_HALF(const QString &path) { m_image3D[1] = path; }
    QString image3D_SBS_TB() const { return m_image3D[2]; }
    void setImage3D_SBS_TB(const QString &path) { m_image3D[2] = path; }
    QString image3D_SBS_TB_HALF() const { return m_image3D[3]; }
    void setImage3D_SBS_TB_HALF(const QString &path) { m_image3D[3] = path; }
    QString image3D_ANAGLYPH_RC_GRAY() const { return m_image3D[4]; }
    void setImage3D_ANAGLYPH_RC_GRAY(const QString &path) { m_image3D[4] = path; }
    QString image3D_ANAGLYPH_RC_HALF() const { return m_image3D[5]; }
    void setImage3D_ANAGLYPH_RC_HALF(const QString &path) { m_image3D[5] = path; }
    QString image3D_ANAGLYPH_RC_COLOR() const { return m_image3D[6]; }
    void setImage3D_ANAGLYPH_RC_COLOR(const QString &path) { m_image3D[6] = path; }
    QString image3D_ANAGLYPH_RC_DUBOIS() const { return m_image3D[7]; }
    void setImage3D_ANAGLYPH_RC_DUBOIS(const QString &path) { m_image3D[7] = path; }
    QString image3D_ANAGLYPH_GM_GRAY() const { return m_image3D[8]; }
    void setImage3D_ANAGLYPH_GM_GRAY(const QString &path) { m_image3D[8] = path; }
    QString image3D_ANAGLYPH_GM_HALF() const { return m_image3D[9]; }
    void setImage3D_ANAGLYPH_GM_HALF(const QString &path) { m_image3D[9] = path; }
    QString image3D_ANAGLYPH_GM_COLOR() const { return m_image3D[10]; }
    void setImage3D_ANAGLYPH_GM_COLOR(const QString &path) { m_image3D[10] = path; }
    QString image3D_ANAGLYPH_YB_GRAY() const { return m_image3D[11]; }
    void setImage3D_ANAGLYPH_YB_GRAY(const QString &path) { m_image3D[11] = path; }
    QString image3D_ANAGLYPH_YB_HALF() const { return m_image3D[12]; }
    void setImage3D_ANAGLYPH_YB_HALF(const QString &path) { m_image3D[12] = path; }
    QString image3D_ANAGLYPH_YB_COLOR() const { return m_image3D[13]; }
    void setImage3D_ANAGLYPH_YB_COLOR(const QString &path) { m_image3D[13] = path; }

    /**
     * @brief The host's usability check as a function object, beside setCheckProfileUsableCallBack().
     *
     * Run on Ok with a temporary copy of the edited profile (the chosen profile with the
     * dialog's values read over it); returning true lets the dialog close. The reference is
     * valid only during the call: do not keep it.
     * @since 1.1
     */
    using ProfileUsableCheck = std::function<bool(const KvProfileItem &profile)>;

    /**
     * @brief Installs the check run on Ok as a function object (a lambda may capture the host).
     *
     * One check is installed at a time: this replaces a callback installed with
     * setCheckProfileUsableCallBack(), and installing one there replaces this. An empty
     * function removes the check; without one, Ok closes the dialog without checking.
     * @param check the check, copied into the dialog; empty to remove it
     * @since 1.1
     */
    void setProfileUsableCheck(ProfileUsableCheck check);

    /**
     * @brief Shows or hides the "3D Settings" section, for a converter without 3D output.
     *
     * Hidden, the sections below it move up and the dialog's height shrinks by the
     * section's, so no gap is left; shown again, the dialog grows back. The 3D controls keep
     * following the chosen profile, so getUserSettings() gives the profile's own 3D values.
     * May be called before or after init(), and while the dialog is shown. Shown by default.
     * @param visible false to hide the section
     * @since 1.1
     */
    void set3DSettingsVisible(bool visible);
    /**
     * @brief Whether the "3D Settings" section is part of the dialog (see set3DSettingsVisible()).
     * @return false once hidden by set3DSettingsVisible(false)
     * @since 1.1
     */
    bool is3DSettingsVisible() const;

    /**
     * @brief The zoom mode of the current zoom row, beside getzoomSetting().
     * @param ok when not null, set to false when no zoom row is selected (the zoom setting is
     *        disabled or the profile is audio only), true otherwise
     * @return the zoom mode; KvProfileTypes::ZoomMode::Full (code 0) when no row is selected
     * @since 1.1
     */
    KvProfileTypes::ZoomMode zoomMode(bool *ok = nullptr) const;

    /**
     * @brief Sets the preview picture of one 3D output, beside the fourteen image3D_ setters.
     *
     * The same as the setter of the image3D_ property for that output (for instance
     * SideBySideHalf sets image3D_SBS_LR_HALF). Like those, a plain value: set it before the
     * dialog is shown.
     * @param type a 3D output with a picture of its own (the split-screen and anaglyph types)
     * @param path the picture file
     * @return false, changing nothing, for Off and values that have no picture of their own
     *         (their preview is the one of SideBySideHalf)
     * @since 1.1
     */
    bool setPreviewImage(KvProfileTypes::Output3D type, const QString &path);
    /**
     * @brief The preview picture set for one 3D output (see setPreviewImage()).
     * @param type a 3D output
     * @return the picture's path; empty when none is set or the type has no picture of its own
     * @since 1.1
     */
    QString previewImage(KvProfileTypes::Output3D type) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    /// Ok: closes with Accepted only when isProfileUsable() agrees.
    void accept() override;
    /// Cancel, Escape or closing the window: ends with Rejected, emitting rejected() and finished().
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    /// Fills the combos whose texts are translated (zoom modes, anaglyph types) and the 3D link.
    void retranslateUi();
    void updateHelpNotice(const QString &text);

    // Filling the parameter combos from a profile; a given host record preselects its value instead.
    void initcmbVideoCodecs(KvProfileItem *profile, const COOutput *output);
    void initcmbResolutions(KvProfileItem *profile, const COOutput *output);
    void initcmbOutputAspectRatio(KvProfileItem *profile, const COOutput *output);
    void initcmbFrameRates(KvProfileItem *profile, const COOutput *output);
    void initcmbVideoBitrates(KvProfileItem *profile, const COOutput *output);
    void initcmbZoomMode(KvProfileItem *profile, const CIInput *input, const COOutput *output);
    void initcmbAudioCodecs(KvProfileItem *profile, const COOutput *output);
    void initcmbSampleRates(KvProfileItem *profile, const COOutput *output);
    void initcmbChannels(KvProfileItem *profile, const COOutput *output);
    void initcmbAudioBitrates(KvProfileItem *profile, const COOutput *output);

    /// Reads the widgets into profile; false (profile untouched) for null or invalid values.
    /// showMessages controls the resolution and aspect notices; the audio notice always shows.
    bool retriveSettingValue(KvProfileItem *profile, bool showMessages);
    /// The audio limits of KvProfileSettingsRules; message receives the notice on failure.
    bool isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate, QString &message);
    /// Reduces a positive ratio to lowest terms; false (unchanged) otherwise.
    bool CalcPrimeNumber(int &numerator, int &denominator);
    /// Reselects the chosen profile's stored values (host records play no part).
    void restoreDefaultSettings();
    /// Enables the delete button and the video and 3D controls for the profile at index.
    void updateUIControlsState(const QModelIndex &index);

    /// The 3d_output value the controls express; with 3D off (and ignoreEnable false) 0, depth 0, no switch.
    int get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable);
    /// Sets the 3D controls from a 3d_output value.
    void set3DOutputType(int type, int depth, bool switchLR);
    void update3DControlsState();
    /// Sets the 3D controls for a loaded profile: from the input record when given, else the profile.
    void init3DSettingsData(KvProfileItem *profile, const CIInput *input, const COOutput *output);

    /// Fills every parameter combo and the 3D controls; false when index names no profile.
    bool loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output);
    /// The usability check of Ok: false without a chosen profile or for invalid values.
    bool isProfileUsable();
    /// No when nothing is modified; otherwise the user's answer to the save question.
    QDialogButtonBox::StandardButton querySavingModification();

private Q_SLOTS:
    void onCurrentItemIndexChanged(QModelIndex idxItem);
    void onBtnProfileSaveAsClicked();
    void onBtnProfileDeleteClicked();
    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void on3DSettingChanged();
    void onBtnBoxClicked(QAbstractButton *button);
    void onCmbAudioCodecsChanged(int index);
    void onCmbChannelsChanged(int index);
    void removeUserProfile();

private:
    Q_DISABLE_COPY(KvProfileSettingDlg)

    KvProfileItem *selectedProfile() const;
    /// Whether index names the entry init() was given, whatever rows moved since.
    bool isInitialItem(const QModelIndex &index) const;
    /// Whether a profile is listed in "All Profiles" under name, displayed or stored.
    bool isProfileNameTaken(const QString &name) const;
    /// The information notice; afterwards the keyboard focus is in field, when given, so the user can mend it.
    void showNotice(const QString &text, QWidget *field = nullptr);

    std::unique_ptr<KvProfileSettingDlgUi> m_ui;
    QPointer<KvProfileModel> m_model;
    QPointer<KvProfileItem> m_profileBeingRemoved;
    bool m_zoomSettingEnabled = false;
    CheckProfileUsableFunc m_checkUsable = nullptr;
    void *m_checkUsableUserData = nullptr;
    ProfileUsableCheck m_usableCheck;
    // The initial entry as group and profile id: rows shift when profiles are
    // added or removed elsewhere, and a model reset (a reload) would end even a
    // persistent index while the entry itself is still there.
    int m_initialGroupID = -1;
    int m_initialProfileID = -1;
    const CIInput *m_input = nullptr;
    const COOutput *m_output = nullptr;
    QString m_image3D[14];
};

#endif
