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
class KvProfileSettingDlgPrivate;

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
 *
 * Save As and Delete change the catalogue at once (KvProfileModel::addUserProfile(),
 * KvProfileModel::removeUserProfile(), the zoom store); writing the files
 * stays with the host: call KvProfileModel::saveUserProfiles(),
 * KvProfileModel::saveRecentUsedProfiles() and KvProfileModel::saveprofileextdata()
 * after the run.
 *
 * Host parameters the dialog reads (HxProductInfo::extendParam()):
 * - "about3DUrl": the address of the "Learn more about 3D format" link of the
 *   3D section (the label "labelAbout3DUrl" stays hidden unless the host shows it);
 * - "profile_group_id" and "profile_item_id": group and profile id (decimal) of
 *   the host's default profile, selected when the user deletes the last user
 *   profile while KvProfileModel::defaultIndex() names a user profile too.
 *
 * Two "zoom"s meet here: the screen zoom factor (HxResourceMgr::getZoomDPI())
 * scales the dialog's fixed sizes, while the zoom row (setZoomSettingEnabled(),
 * getzoomSetting()) is the video zoom mode: 0 Full, 1 Letterbox, 4 Pan & Scan,
 * 5 Medium, as in CIInput::zoomMode and KvProfileModel::getprofileextdata().
 *
 * The 3D controls code KvProfileItem::a3d_output: 0 off, 1 side by side (full
 * width), 2 side by side (half width), 3 top and bottom (full height), 4 top
 * and bottom (half height), 10..19 the anaglyphs (red/cyan 10 monochrome,
 * 11 half colour, 12 full colour, 13 Dubois; green/magenta 14..16 and
 * amber/blue 17..19 monochrome, half colour, full colour).
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileSettingDlg : public HxDialogBase
{
    Q_OBJECT
    /// Path of the 3D preview picture for 3d_output 1 (side by side, full width).
    Q_PROPERTY(QString image3D_SBS_LR READ image3D_SBS_LR WRITE setImage3D_SBS_LR)
    /// Path of the 3D preview picture for 3d_output 2 (side by side, half width), and every value without a picture of its own (0, 5..9, above 19).
    Q_PROPERTY(QString image3D_SBS_LR_HALF READ image3D_SBS_LR_HALF WRITE setImage3D_SBS_LR_HALF)
    /// Path of the 3D preview picture for 3d_output 3 (top and bottom, full height).
    Q_PROPERTY(QString image3D_SBS_TB READ image3D_SBS_TB WRITE setImage3D_SBS_TB)
    /// Path of the 3D preview picture for 3d_output 4 (top and bottom, half height).
    Q_PROPERTY(QString image3D_SBS_TB_HALF READ image3D_SBS_TB_HALF WRITE setImage3D_SBS_TB_HALF)
    /// Path of the 3D preview picture for 3d_output 10 (red/cyan anaglyph, monochrome).
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_GRAY READ image3D_ANAGLYPH_RC_GRAY WRITE setImage3D_ANAGLYPH_RC_GRAY)
    /// Path of the 3D preview picture for 3d_output 11 (red/cyan anaglyph, half colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_HALF READ image3D_ANAGLYPH_RC_HALF WRITE setImage3D_ANAGLYPH_RC_HALF)
    /// Path of the 3D preview picture for 3d_output 12 (red/cyan anaglyph, full colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_COLOR READ image3D_ANAGLYPH_RC_COLOR WRITE setImage3D_ANAGLYPH_RC_COLOR)
    /// Path of the 3D preview picture for 3d_output 13 (red/cyan anaglyph, Dubois).
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_DUBOIS READ image3D_ANAGLYPH_RC_DUBOIS WRITE setImage3D_ANAGLYPH_RC_DUBOIS)
    /// Path of the 3D preview picture for 3d_output 14 (green/magenta anaglyph, monochrome).
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_GRAY READ image3D_ANAGLYPH_GM_GRAY WRITE setImage3D_ANAGLYPH_GM_GRAY)
    /// Path of the 3D preview picture for 3d_output 15 (green/magenta anaglyph, half colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_HALF READ image3D_ANAGLYPH_GM_HALF WRITE setImage3D_ANAGLYPH_GM_HALF)
    /// Path of the 3D preview picture for 3d_output 16 (green/magenta anaglyph, full colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_COLOR READ image3D_ANAGLYPH_GM_COLOR WRITE setImage3D_ANAGLYPH_GM_COLOR)
    /// Path of the 3D preview picture for 3d_output 17 (amber/blue anaglyph, monochrome).
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_GRAY READ image3D_ANAGLYPH_YB_GRAY WRITE setImage3D_ANAGLYPH_YB_GRAY)
    /// Path of the 3D preview picture for 3d_output 18 (amber/blue anaglyph, half colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_HALF READ image3D_ANAGLYPH_YB_HALF WRITE setImage3D_ANAGLYPH_YB_HALF)
    /// Path of the 3D preview picture for 3d_output 19 (amber/blue anaglyph, full colour).
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_COLOR READ image3D_ANAGLYPH_YB_COLOR WRITE setImage3D_ANAGLYPH_YB_COLOR)

public:
    /**
     * Host check run on Ok with a temporary copy of the edited profile; true lets the dialog close.
     * The profile lives only during the call: do not keep the pointer. userData is the pointer
     * given to setCheckProfileUsableCallBack().
     */
    typedef bool (*CheckProfileUsableFunc)(void *userData, KvProfileItem *profile);

    /// Creates the dialog with empty widgets; init() fills them. @param parent the window parent (QObject parent), or null
    explicit KvProfileSettingDlg(QWidget *parent = nullptr);
    /// Destroys the dialog, not the catalogue, the profiles or the host records.
    ~KvProfileSettingDlg() override;

    /**
     * Shows or hides the video zoom mode row (0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium). Call before init().
     * @param enabled false hides the zoom row and keeps the zoom list empty (getzoomSetting() is then 0)
     */
    void setZoomSettingEnabled(bool enabled);
    /**
     * Installs the check run on Ok; without one, Ok closes the dialog without checking the values.
     * @param check the host's function, or null to remove it
     * @param userData handed back to check unchanged; not owned
     */
    void setCheckProfileUsableCallBack(CheckProfileUsableFunc check, void *userData);
    /**
     * Shows the catalogue and loads a profile, preselected from the host records.
     * The dialog keeps the three pointers: they must stay valid until it is destroyed. The
     * records are used only while the profile given here is selected.
     * @param model the catalogue (borrowed; a QPointer follows its destruction)
     * @param index the catalogue index of the profile to show first
     * @param input the host's input record (borrowed), or null: its zoom mode and 3D values are preselected
     * @param output the host's output record (borrowed), or null: its video and audio values are preselected
     * @return true; false (nothing stored) for a null model
     */
    bool init(KvProfileModel *model, const QModelIndex &index, const CIInput *input, const COOutput *output);

    /// @return the catalogue index of the profile chosen in the dialog
    QModelIndex selectedItemIndex() const;
    /**
     * Reads the edited settings: copies the chosen profile into profile (KvProfileItem::copy()) and
     * reads the edited values over it. The dialog does not keep the profile. Since 1.1 a profile
     * without a native name also gets the chosen profile's (a named one keeps its name; id and
     * model always stay).
     * @param profile the profile to fill (borrowed; typically a temporary `KvProfileItem` without parent)
     * @return true; false for a null profile, no chosen profile or invalid values
     */
    bool getUserSettings(KvProfileItem *profile);
    /// @return the video zoom mode of the current zoom row (0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium); 0 when none
    int getzoomSetting();
    /// @return whether the edited settings differ from the host's current ones (false without both host records)
    bool isModified();

    // Paths of the 3D preview pictures, one per 3d_output value (see on3DSettingChanged()).
    /// @return the path of the preview picture for 3d_output 1
    QString image3D_SBS_LR() const;
    /// @param path the preview picture for 3d_output 1, loaded when shown (a bad path shows none)
    void setImage3D_SBS_LR(const QString &path);
    /// @return the path of the preview picture for 3d_output 2
    QString image3D_SBS_LR_HALF() const;
    /// @param path the preview picture for 3d_output 2, loaded when shown (a bad path shows none)
    void setImage3D_SBS_LR_HALF(const QString &path);
    /// @return the path of the preview picture for 3d_output 3
    QString image3D_SBS_TB() const;
    /// @param path the preview picture for 3d_output 3, loaded when shown (a bad path shows none)
    void setImage3D_SBS_TB(const QString &path);
    /// @return the path of the preview picture for 3d_output 4
    QString image3D_SBS_TB_HALF() const;
    /// @param path the preview picture for 3d_output 4, loaded when shown (a bad path shows none)
    void setImage3D_SBS_TB_HALF(const QString &path);
    /// @return the path of the preview picture for 3d_output 10
    QString image3D_ANAGLYPH_RC_GRAY() const;
    /// @param path the preview picture for 3d_output 10, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_RC_GRAY(const QString &path);
    /// @return the path of the preview picture for 3d_output 11
    QString image3D_ANAGLYPH_RC_HALF() const;
    /// @param path the preview picture for 3d_output 11, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_RC_HALF(const QString &path);
    /// @return the path of the preview picture for 3d_output 12
    QString image3D_ANAGLYPH_RC_COLOR() const;
    /// @param path the preview picture for 3d_output 12, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_RC_COLOR(const QString &path);
    /// @return the path of the preview picture for 3d_output 13
    QString image3D_ANAGLYPH_RC_DUBOIS() const;
    /// @param path the preview picture for 3d_output 13, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_RC_DUBOIS(const QString &path);
    /// @return the path of the preview picture for 3d_output 14
    QString image3D_ANAGLYPH_GM_GRAY() const;
    /// @param path the preview picture for 3d_output 14, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_GM_GRAY(const QString &path);
    /// @return the path of the preview picture for 3d_output 15
    QString image3D_ANAGLYPH_GM_HALF() const;
    /// @param path the preview picture for 3d_output 15, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_GM_HALF(const QString &path);
    /// @return the path of the preview picture for 3d_output 16
    QString image3D_ANAGLYPH_GM_COLOR() const;
    /// @param path the preview picture for 3d_output 16, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_GM_COLOR(const QString &path);
    /// @return the path of the preview picture for 3d_output 17
    QString image3D_ANAGLYPH_YB_GRAY() const;
    /// @param path the preview picture for 3d_output 17, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_YB_GRAY(const QString &path);
    /// @return the path of the preview picture for 3d_output 18
    QString image3D_ANAGLYPH_YB_HALF() const;
    /// @param path the preview picture for 3d_output 18, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_YB_HALF(const QString &path);
    /// @return the path of the preview picture for 3d_output 19
    QString image3D_ANAGLYPH_YB_COLOR() const;
    /// @param path the preview picture for 3d_output 19, loaded when shown (a bad path shows none)
    void setImage3D_ANAGLYPH_YB_COLOR(const QString &path);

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

    /// @reimp Shows the help notice of the control that gains the focus. @param watched a control @param event its event @return as QDialog::eventFilter()
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    /// Ok: closes with Accepted only when isProfileUsable() agrees.
    void accept() override;
    /// Cancel, Escape or closing the window: ends with Rejected, emitting rejected() and finished().
    void reject() override;

protected:
    /// @reimp Closing the window ends the dialog as Cancel does. @param event the close event
    void closeEvent(QCloseEvent *event) override;
    /// @reimp Puts the keyboard focus on the profile picker. @param event the show event
    void showEvent(QShowEvent *event) override;
    /// @reimp Re-translates the texts on a language change. @param event the change
    void changeEvent(QEvent *event) override;

    /// Fills the combos whose texts are translated (zoom modes, anaglyph types) and the 3D link ("about3DUrl").
    void retranslateUi();
    /// Shows a help text in the notice line. @param text the text
    void updateHelpNotice(const QString &text);

    // Filling the parameter combos from a profile; a given host record preselects its value instead.
    /// Fills the video codec combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbVideoCodecs(KvProfileItem *profile, const COOutput *output);
    /// Fills the resolution combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbResolutions(KvProfileItem *profile, const COOutput *output);
    /// Fills the aspect ratio combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbOutputAspectRatio(KvProfileItem *profile, const COOutput *output);
    /// Fills the frame rate combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbFrameRates(KvProfileItem *profile, const COOutput *output);
    /// Fills the video bitrate combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbVideoBitrates(KvProfileItem *profile, const COOutput *output);
    /**
     * Fills the video zoom mode combo (Letterbox 1, Medium 5, Pan & Scan 4, Full 0), preselecting the
     * stored zoom of a user profile, or the input's zoom mode when given.
     * @param profile the profile shown (borrowed) @param input the host's input record, or null
     * @param output not read
     */
    void initcmbZoomMode(KvProfileItem *profile, const CIInput *input, const COOutput *output);
    /// Fills the audio codec combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbAudioCodecs(KvProfileItem *profile, const COOutput *output);
    /// Fills the sample rate combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbSampleRates(KvProfileItem *profile, const COOutput *output);
    /// Fills the channel combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbChannels(KvProfileItem *profile, const COOutput *output);
    /// Fills the audio bitrate combo from the profile's list. @param profile the profile whose value list and value are shown (borrowed) @param output the host's output record (borrowed, kept), or null: with it the host's current value is preselected instead of the profile's
    void initcmbAudioBitrates(KvProfileItem *profile, const COOutput *output);

    /**
     * Reads the widgets into a profile; nothing is written before every check passed.
     * @param profile the profile to fill (borrowed)
     * @param showMessages whether to show the resolution and aspect notices; the audio notice always shows
     * @return true; false (profile untouched) for null or invalid values
     */
    bool retriveSettingValue(KvProfileItem *profile, bool showMessages);
    /**
     * The audio limits of KvProfileSettingsRules::isAudioParameterValid().
     * @param codec the audio codec id @param sampleRate Hz @param channels the channel count @param bitrate bit/s
     * @param[out] message receives the translated notice on failure
     * @return whether the bitrate is accepted
     */
    bool isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate, QString &message);
    /**
     * Reduces a positive ratio to lowest terms.
     * @param[in,out] numerator the first term @param[in,out] denominator the second term
     * @return true; false (unchanged) when a term is not positive
     */
    bool CalcPrimeNumber(int &numerator, int &denominator);
    /// Reselects the chosen profile's stored values (host records play no part).
    void restoreDefaultSettings();
    /// Enables the delete button and the video and 3D controls for a profile. @param index the profile's catalogue index
    void updateUIControlsState(const QModelIndex &index);

    /**
     * The 3d_output value the controls express (0 off, 1..4 split screen, 10..19 anaglyphs).
     * @param[out] depth receives the depth (0 with 3D off) @param[out] switchLR receives the left/right switch
     * @param ignoreEnable true reads the mode controls even while 3D is off
     * @return the type; with 3D off (and ignoreEnable false) 0, depth 0, no switch
     */
    int get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable);
    /**
     * Sets the 3D controls from a 3d_output value.
     * @param type 0 (or below) off, 1..4 split screen, 10..19 anaglyphs; another value keeps the mode controls
     * @param depth 1..50 (ignored with 3D off, which shows 5) @param switchLR exchange left and right
     */
    void set3DOutputType(int type, int depth, bool switchLR);
    /// Enables the 3D controls that the 3D switch and mode allow.
    void update3DControlsState();
    /**
     * Sets the 3D controls for a loaded profile: from the input record when given (its 3D values
     * only when CIInput::Flag3DInForce is set, else off), else from the profile.
     * @param profile the profile shown (borrowed) @param input the host's input record, or null
     * @param output not read
     */
    void init3DSettingsData(KvProfileItem *profile, const CIInput *input, const COOutput *output);

    /**
     * Fills every parameter combo and the 3D controls for a profile.
     * @param index the profile's catalogue index
     * @param input the host's input record, or null @param output the host's output record, or null
     * @return true; false (widgets unchanged) when index names no profile
     */
    bool loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output);
    /**
     * The usability check of Ok: the host's check (setCheckProfileUsableCallBack()) on a copy of the edited profile.
     * @return false without a chosen profile or for invalid values; true without a host check
     */
    bool isProfileUsable();
    /// @return QDialogButtonBox::No when nothing is modified; otherwise the user's answer (Yes, No, Cancel) to the save question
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

    const std::unique_ptr<KvProfileSettingDlgPrivate> d;
};

#endif
