/*
 * Drives a dialog that shows a catalogue profile, lets the user edit its video, audio and 3D
 * values, and reads the result back into a profile. The widgets, the model and the host records
 * are reached through d; Lists fills the combos, KvProfileSettingsRules judges the entries and
 * KvProfile3DPanel translates between the 3D controls and a type number. Control changes run slots
 * that adjust enabled states, the channel row and the preview picture. On the way out
 * getUserSettings() and isModified() both use retriveSettingValue(), which parses resolution and
 * aspect ratio from text, takes the other combo values from item data, and writes after its checks
 * pass.
 */
#include "kvprofilesettingdlg.h"

#include "kvprofile3dpanel_p.h"
#include "kvprofileparameterlists_p.h"
#include "kvprofilesettingdlg_p.h"
#include "kvprofilesettingshelp_p.h"
#include "kvprofilesettingsrules.h"

#include "ciinput.h"
#include "cooutput.h"
#include "framework.h"
#include "hxmessagebox.h"
#include "hxproductinfo.h"
#include "hxresourcemgr.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

using Lists = KvProfileParameterLists;


namespace {

// Above zoom 1 the texts grow with the icons, fields and fixed heights (all
// sized from the zoom below), so the dialog keeps its proportions.
void applyZoomToFont(QWidget *dialog)
{
    // A font sized in pixels reports a point size of -1, so the two units are scaled in separate
    // branches. At zoom 1.5 a 9 pt font becomes 13.5 pt; a 12 pixel font becomes 18, rounded
    // because pixel sizes are whole numbers.
    if (HxResourceMgr::getZoomDPI() > 1.0) {
        QFont zoomed = dialog->font();
        if (zoomed.pointSizeF() > 0)
            zoomed.setPointSizeF(zoomed.pointSizeF() * HxResourceMgr::getZoomDPI());
        else if (zoomed.pixelSize() > 0)
            zoomed.setPixelSize(qRound(zoomed.pixelSize() * HxResourceMgr::getZoomDPI()));
        dialog->setFont(zoomed);
    }
}

// The 3D output modes and the split layouts each exclude one another.
void group3DRadioButtons(KvProfileSettingDlgUi &ui, QObject *owner)
{
    // Two groups are needed because a mode and a split layout are checked at the same time. Radio
    // buttons under one parent exclude one another by default, so without the groups choosing a
    // layout could clear the split-screen mode. The groups belong to owner and are freed with it.
    auto *modeGroup = new QButtonGroup(owner);
    modeGroup->setExclusive(true);
    modeGroup->addButton(ui.radio3DAnaglyph);
    modeGroup->addButton(ui.radio3DSplitScreen);
    auto *splitGroup = new QButtonGroup(owner);
    splitGroup->setExclusive(true);
    splitGroup->addButton(ui.radio3DSideHalf);
    splitGroup->addButton(ui.radio3DSide);
    splitGroup->addButton(ui.radioTopBottomHalf);
    splitGroup->addButton(ui.radioTopBottom);
}

// Fixed sizes and the validators of the editable fields; dialogWidth is the width of the set-up form.
void sizeAndValidateFields(KvProfileSettingDlgUi &ui, int dialogWidth, QObject *owner)
{
    // The casts cut off fractions. At zoom 1.25 the notice is 100 pixels high and the preview area
    // 200 by 150.
    const double zoom = HxResourceMgr::getZoomDPI();
    ui.baseMinimumWidth = static_cast<int>(zoom * dialogWidth);
    const int noticeHeight = static_cast<int>(zoom * 80);
    ui.lblNotice->setMinimumHeight(noticeHeight);
    ui.lblNotice->setMaximumHeight(noticeHeight);
    // The preview picture is scaled to the label; a fixed 4:3 area keeps it
    // from following the size of whatever picture was shown before.
    ui.label3DPreview->setFixedSize(static_cast<int>(zoom * 160), static_cast<int>(zoom * 120));
    ui.label3DPreview->setAlignment(Qt::AlignCenter);

    // Both combos must be editable, or lineEdit() is null here. setValidator() does not take
    // ownership, so owner is the validators' parent. A validator lets unfinished input stand while
    // the user types, which is why retriveSettingValue() parses the text again.
    ui.cmbResolutions->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(KvProfileSettingsRules::resolutionPattern()), owner));
    ui.cmbOutputAspectRatio->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(KvProfileSettingsRules::aspectRatioPattern()), owner));
}

void watchFields(const KvProfileSettingDlgUi &ui, QObject *filter)
{
    // The filter is the dialog, whose eventFilter() shows help when one of these controls gains
    // the focus. A new control gets no help notice until it is added here, and apart from the
    // split-screen button the notice is looked up by object name.
    const QList<QWidget *> watched = {ui.cmbProfile, ui.cmbVideoCodecs, ui.cmbResolutions,
                                      ui.cmbOutputAspectRatio, ui.cmbFrameRates, ui.cmbVideoBitrates,
                                      ui.cmbZoomMode, ui.cmbAudioCodecs, ui.cmbSampleRates,
                                      ui.cmbChannels, ui.cmbAudioBitrates, ui.chk3DEnable,
                                      ui.radio3DAnaglyph, ui.cmb3DAnaglyph, ui.radio3DSplitScreen,
                                      ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf,
                                      ui.radioTopBottom, ui.slider3DDepth, ui.spin3DDepth,
                                      ui.chk3DSwitchLR};
    for (QWidget *widget : watched)
        widget->installEventFilter(filter);
}

} // namespace

KvProfileSettingDlg::KvProfileSettingDlg(QWidget *parent)
    : HxDialogBase(parent, Qt::WindowFlags())
    , d(new KvProfileSettingDlgPrivate)
{
    KvProfileSettingDlgUi &ui = d->ui;
    // The font is enlarged before the widgets exist, so that the children setupUi() creates take
    // it over from the dialog.
    applyZoomToFont(this);
    ui.setupUi(this);
    Framework::customStyleNoEtchWin8(ui.hxDialogExClient);

    group3DRadioButtons(ui, this);

    // Comes before the connections below, so filling the anaglyph combo does not yet reach
    // on3DSettingChanged(). On a later language change the same refill can.
    retranslateUi();

    if (QPushButton *ok = ui.buttonBox->button(QDialogButtonBox::Ok))
        ok->setDefault(true);

    // width() has to be read after setupUi(), which gives the form its size.
    sizeAndValidateFields(ui, width(), this);

    watchFields(ui, this);

    connect(ui.cmbProfile, &KvProfileBox::currentItemIndexChanged, this,
            &KvProfileSettingDlg::onCurrentItemIndexChanged);
    connect(ui.btnProfileSaveAs, &QPushButton::clicked, this, &KvProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(ui.btnProfileDelete, &QPushButton::clicked, this, &KvProfileSettingDlg::onBtnProfileDeleteClicked);
    connect(ui.buttonBox, &QDialogButtonBox::clicked, this, &KvProfileSettingDlg::onBtnBoxClicked);
    // The activated signal comes from a choice by the user, not from setCurrentIndex(). Loading a
    // profile therefore starts no channel correction or warning, and the handlers can move the
    // channel row without calling themselves.
    connect(ui.cmbAudioCodecs, qOverload<int>(&QComboBox::activated), this,
            &KvProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(ui.cmbChannels, qOverload<int>(&QComboBox::activated), this, &KvProfileSettingDlg::onCmbChannelsChanged);
    connect(ui.chk3DEnable, &QCheckBox::stateChanged, this, &KvProfileSettingDlg::on3DEnableStateChanged);
    // Changing the mode toggles both buttons, so the slot runs twice. It works from the current
    // control states and not from the signal's argument, so the last run leaves the final result.
    connect(ui.radio3DAnaglyph, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DOutputTypeChanged);
    connect(ui.radio3DSplitScreen, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DOutputTypeChanged);
    connect(ui.cmb3DAnaglyph, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &KvProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton *radio : {ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf, ui.radioTopBottom})
        connect(radio, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DSettingChanged);
    // The slider and the spin box mirror each other. The loop ends because setValue() with an
    // unchanged value emits nothing. Their ranges must agree, since a value one of them clamps is
    // sent back to the other. Depth changes do not redraw the preview.
    connect(ui.slider3DDepth, &QSlider::valueChanged, ui.spin3DDepth, &QSpinBox::setValue);
    connect(ui.spin3DDepth, qOverload<int>(&QSpinBox::valueChanged), ui.slider3DDepth, &QSlider::setValue);

    // The host sets the preview properties after construction; draw once it had the chance.
    QTimer::singleShot(1, this, &KvProfileSettingDlg::on3DSettingChanged);

    postCreateDerivedDialog(true, false, nullptr);
    ui.fitToTexts(this);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete
// KvProfileSettingDlgPrivate to delete it and the header only declares that class.
KvProfileSettingDlg::~KvProfileSettingDlg() = default;

// ---------------------------------------------------------------------------
// The 3D preview pictures

QString KvProfileSettingDlg::image3D_SBS_LR() const
{
    // The slot numbers in these accessors follow the order previewSlot() computes: outputs 1 to 4
    // use slots 0 to 3 and outputs 10 to 19 use slots 4 to 13. Changing a number here without
    // changing previewSlot() would make setPreviewImage() and the property disagree.
    return d->image3D[0];
}

void KvProfileSettingDlg::setImage3D_SBS_LR(const QString &path)
{
    // Stores the path without redrawing, as the other setters below do. The picture appears with
    // the next on3DSettingChanged(), either from the constructor's timer or from a change of the
    // 3D controls.
    d->image3D[0] = path;
}

QString KvProfileSettingDlg::image3D_SBS_LR_HALF() const
{
    return d->image3D[1];
}

void KvProfileSettingDlg::setImage3D_SBS_LR_HALF(const QString &path)
{
    d->image3D[1] = path;
}

QString KvProfileSettingDlg::image3D_SBS_TB() const
{
    return d->image3D[2];
}

void KvProfileSettingDlg::setImage3D_SBS_TB(const QString &path)
{
    d->image3D[2] = path;
}

QString KvProfileSettingDlg::image3D_SBS_TB_HALF() const
{
    return d->image3D[3];
}

void KvProfileSettingDlg::setImage3D_SBS_TB_HALF(const QString &path)
{
    d->image3D[3] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_RC_GRAY() const
{
    return d->image3D[4];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_RC_GRAY(const QString &path)
{
    d->image3D[4] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_RC_HALF() const
{
    return d->image3D[5];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_RC_HALF(const QString &path)
{
    d->image3D[5] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_RC_COLOR() const
{
    return d->image3D[6];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_RC_COLOR(const QString &path)
{
    d->image3D[6] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_RC_DUBOIS() const
{
    return d->image3D[7];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_RC_DUBOIS(const QString &path)
{
    d->image3D[7] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_GM_GRAY() const
{
    return d->image3D[8];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_GM_GRAY(const QString &path)
{
    d->image3D[8] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_GM_HALF() const
{
    return d->image3D[9];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_GM_HALF(const QString &path)
{
    d->image3D[9] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_GM_COLOR() const
{
    return d->image3D[10];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_GM_COLOR(const QString &path)
{
    d->image3D[10] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_YB_GRAY() const
{
    return d->image3D[11];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_YB_GRAY(const QString &path)
{
    d->image3D[11] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_YB_HALF() const
{
    return d->image3D[12];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_YB_HALF(const QString &path)
{
    d->image3D[12] = path;
}

QString KvProfileSettingDlg::image3D_ANAGLYPH_YB_COLOR() const
{
    return d->image3D[13];
}

void KvProfileSettingDlg::setImage3D_ANAGLYPH_YB_COLOR(const QString &path)
{
    d->image3D[13] = path;
}

// ---------------------------------------------------------------------------
// Host interface

void KvProfileSettingDlg::setZoomSettingEnabled(bool enabled)
{
    // Stores the flag and touches no widget. retranslateUi() reads it before filling the zoom
    // choices, and isModified() leaves the zoom out of its comparison while it is false.
    d->zoomSettingEnabled = enabled;
}

void KvProfileSettingDlg::setCheckProfileUsableCallBack(CheckProfileUsableFunc check, void *userData)
{
    // Both kinds of check exclude each other, so installing this one empties the function object.
    // That happens for a null check too, so passing null removes whichever kind was installed.
    d->checkUsable = check;
    d->checkUsableUserData = userData;
    d->usableCheck = nullptr;
}

void KvProfileSettingDlg::setProfileUsableCheck(ProfileUsableCheck check)
{
    // The old callback and its userData are dropped together, so no pointer to host data stays
    // behind once the function object takes over. An empty function therefore leaves no check of
    // either kind.
    d->usableCheck = std::move(check);
    d->checkUsable = nullptr;
    d->checkUsableUserData = nullptr;
}

void KvProfileSettingDlg::set3DSettingsVisible(bool visible)
{
    // Hides or shows the section and changes the dialog's height by the difference between two
    // layout measurements, taken before and after.
    QWidget *section = d->ui.groupBox_3;
    // isHidden() reports the section's own flag, whether or not the dialog is on screen, so this
    // works before the first show. Returning when nothing changes keeps repeated calls from
    // altering the height.
    if (section->isHidden() != visible)
        return;
    // The height the section takes in the layout, spacing included: what the dialog gives
    // back when it goes and takes again when it returns, whatever size the user gave it.
    // The frames and layouts between the section and the dialog cache their hints (the
    // layouts refresh theirs only on the next event loop pass): drop them first.
    const auto remeasure = [this, section] {
        // Goes up from the section's parent to just below the dialog, so that nested layouts are
        // invalidated before the dialog's own layout is activated and asked for its hint. With a
        // stale hint at any level the measured change could come out as 0.
        for (QWidget *w = section->parentWidget(); w && w != this; w = w->parentWidget()) {
            if (w->layout())
                w->layout()->invalidate();
            w->updateGeometry();
        }
        layout()->activate();
        return layout()->sizeHint().height();
    };
    const int before = remeasure();
    // Taken before the layout grows the dialog to its new minimum.
    const int startHeight = height();
    section->setVisible(visible);
    // With a hint of 600 before and 450 after, the change is -150, so a dialog the user made 700
    // high becomes 550. Showing the section again adds 150 and returns it to 700.
    const int change = remeasure() - before;
    // The width stays as it is. The lower bound applies when the computed height would be less
    // than the remaining contents need.
    resize(width(), qMax(startHeight + change, minimumSizeHint().height()));
}

bool KvProfileSettingDlg::is3DSettingsVisible() const
{
    // Tests the section's own flag and not isVisible(), which would be false as long as the dialog
    // itself is not shown.
    return !d->ui.groupBox_3->isHidden();
}

namespace {
// The image3D_ property that shows a 3D output, as an index into the dialog's paths; -1
// for the values that borrow the side-by-side half-width picture.
int previewSlot(KvProfileTypes::Output3D type)
{
    // Closes the gap between the two number ranges: 4 gives slot 3, 10 gives slot 4 and 19 gives
    // slot 13. The values 0, 5 to 9 and anything above 19 fall through to -1, which callers must
    // test before indexing.
    const int value = static_cast<int>(type);
    if (value >= 1 && value <= 4)
        return value - 1;
    if (value >= 10 && value <= 19)
        return value - 10 + 4;
    return -1;
}
} // namespace

bool KvProfileSettingDlg::setPreviewImage(KvProfileTypes::Output3D type, const QString &path)
{
    const int slot = previewSlot(type);
    if (slot < 0)
        return false;
    d->image3D[slot] = path;
    return true;
}

QString KvProfileSettingDlg::previewImage(KvProfileTypes::Output3D type) const
{
    const int slot = previewSlot(type);
    return slot < 0 ? QString() : d->image3D[slot];
}

QModelIndex KvProfileSettingDlg::selectedItemIndex() const
{
    return d->ui.cmbProfile->currentItemIndex();
}

KvProfileItem *KvProfileSettingDlg::selectedProfile() const
{
    // Null while no model is set or when the index names no profile, so callers test the result
    // before using it.
    return d->model ? d->model->profileByModelIndex(selectedItemIndex()) : nullptr;
}

bool KvProfileSettingDlg::getUserSettings(KvProfileItem *profile)
{
    KvProfileItem *selected = selectedProfile();
    if (!profile || !selected)
        return false;
    // The chosen profile is copied first and the edited values are laid over it, so what the
    // controls do not cover keeps its copied value. When the final read refuses an entry, the
    // result is false but the copied values are already in profile.
    profile->copy(selected);
    // copy() leaves the name alone, so a fresh profile would come back nameless; one the
    // host named itself keeps its name.
    if (profile != selected && profile->nativeName().isEmpty())
        profile->setNativeName(selected->nativeName());
    // Messages for resolution and aspect ratio are off here; the caller learns of a bad entry from
    // the return value.
    return retriveSettingValue(profile, false);
}

int KvProfileSettingDlg::getzoomSetting()
{
    // The mode code is the row's item data, not its position. An empty selection gives 0, which is
    // also the code for Full; zoomMode() can tell the two apart through ok.
    const int row = d->ui.cmbZoomMode->currentIndex();
    return row < 0 ? 0 : d->ui.cmbZoomMode->itemData(row).toInt();
}

KvProfileTypes::ZoomMode KvProfileSettingDlg::zoomMode(bool *ok) const
{
    const int row = d->ui.cmbZoomMode->currentIndex();
    if (ok)
        *ok = row >= 0;
    return static_cast<KvProfileTypes::ZoomMode>(row < 0 ? 0 : d->ui.cmbZoomMode->itemData(row).toInt());
}

bool KvProfileSettingDlg::isModified()
{
    KvProfileItem copy(selectedProfile(), nullptr);
    // Fills the temporary copy with the edited values, so the comparison leaves the catalogue
    // profile alone. For an audio-only profile the video and 3D fields are not written.
    retriveSettingValue(&copy, false);

    // Without the catalogue there is nothing to compare the host's settings with.
    if (!d->input || !d->output || !d->model)
        return false;
    // Another entry than the one given to init() counts as a change by itself, even if all its
    // values equal the host's.
    if (!isInitialItem(selectedItemIndex()))
        return true;
    // The zoom row is disabled for audio-only profiles, so its value is left out of the comparison
    // for them.
    if (d->zoomSettingEnabled && d->ui.cmbZoomMode->isEnabled() && getzoomSetting() != d->input->zoomMode)
        return true;

    const COOutput &out = *d->output;
    // The host's codec values go through hostCodec() first, because the copy holds catalogue names
    // and the raw values need not match them. One differing field is enough to report a change.
    if (Lists::hostCodec(out.videoCodec) != copy.video_codec_name || out.width != copy.width
        || out.height != copy.height || out.frameRate != copy.frame_rate || out.videoBitrate != copy.video_bitrate
        || out.displayRatioWidth != copy.DisplayRatioWidth || out.displayRatioHeight != copy.DisplayRatioHeight
        || Lists::hostCodec(out.audioCodec) != copy.audio_codec_name || out.sampleRate != copy.sample_rate
        || out.audioBitrate != copy.audio_bitrate || out.channels != copy.channel)
        return true;

    // Without the flag the host has 3D off, so any output other than 0 is a change, while depth
    // and left/right switch do not matter. With it all three count, and the bool is turned into 0
    // or 1 to match the record's integer.
    if (d->input->flags & CIInput::Flag3DInForce) {
        if (d->input->output3D != copy.a3d_output || d->input->depth3D != copy.a3d_depth)
            return true;
        return d->input->switchLR3D != (copy.a3d_switch_LR ? 1 : 0);
    }
    return copy.a3d_output != 0;
}

// ---------------------------------------------------------------------------
// Events

bool KvProfileSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only the notice line is touched; the event then goes on to the base class, so the control
    // still receives its focus. An empty notice leaves the previous text standing.
    if (event->type() == QEvent::FocusIn) {
        const KvProfileSettingDlgUi &ui = d->ui;
        QString notice;
        if (watched == ui.radio3DSplitScreen) {
            // The split-screen choice is explained by the button that is checked under it.
            notice = ui.splitScreenNotice();
        } else {
            notice = KvProfileSettingsHelp::noticeFor(watched->objectName());
        }
        if (!notice.isEmpty())
            updateHelpNotice(notice);
    }
    return HxDialogBase::eventFilter(watched, event);
}

void KvProfileSettingDlg::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the dialog as Cancel does, so a host that used
    // open() hears of it through finished() and rejected().
    HxDialogBase::closeEvent(event);
}

void KvProfileSettingDlg::showEvent(QShowEvent *event)
{
    HxDialogBase::showEvent(event);
    // Without a chosen profile the focus stays where the base class left it.
    if (selectedProfile())
        d->ui.cmbProfile->setFocus(Qt::OtherFocusReason);
}

void KvProfileSettingDlg::changeEvent(QEvent *event)
{
    HxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's own texts change first, then those this class fills in, and the fitting comes
        // last so that it works on the final texts.
        d->ui.retranslateUi(this);
        retranslateUi();
        d->ui.fitToTexts(this);
    }
}

void KvProfileSettingDlg::retranslateUi()
{
    KvProfileSettingDlgUi &ui = d->ui;
    // While the zoom setting is off the combo is not filled here, and with no rows in it
    // getzoomSetting() returns 0.
    if (d->zoomSettingEnabled)
        Lists::fillZoomModeChoices(ui.cmbZoomMode);
    Lists::fillAnaglyphTypes(ui.cmb3DAnaglyph);

    // The parameter lists stay as loaded; only the labels this dialog translated follow the language.
    Lists::retranslateLabels(ui.cmbOutputAspectRatio);
    Lists::retranslateLabels(ui.cmbFrameRates);
    Lists::retranslateLabels(ui.cmbChannels);

    // Runs on each language change as well, so a host that shows this label has to show it again
    // afterwards.
    ui.labelAbout3DUrl->hide();
    const QString url = HxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"));
    // Both parts are escaped because they end up in HTML. Passing them in one arg() call replaces
    // the two markers in a single pass, so a sequence such as %20 in the address is not mistaken
    // for a marker.
    ui.labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(url.toHtmlEscaped(), tr("Learn more about 3D format").toHtmlEscaped()));
}

void KvProfileSettingDlg::updateHelpNotice(const QString &text)
{
    d->ui.lblNotice->setText(text);
}

void KvProfileSettingDlg::showNotice(const QString &text, QWidget *field)
{
    // Ok is the default, so Return or Enter dismisses the notice as it does any other message.
    HxMessageBox::information(this, windowTitle(), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok,
                              QDialogButtonBox::Cancel);
    // The read functions can be called after the dialog has closed. The message is still shown
    // then, but there is no visible field to return to.
    if (!field || !isVisible())
        return;
    // Back to the field that was wrong, not to the button that asked; the dialog
    // gives the focus back to it once the notice has gone.
    field->setFocus(Qt::OtherFocusReason);
    // Selecting the whole text lets the user type over the wrong entry. A combo that is not
    // editable has no line edit and just gets the focus.
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
}

// ---------------------------------------------------------------------------
// Parameter lists

void KvProfileSettingDlg::initcmbVideoCodecs(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillVideoCodecs(d->ui.cmbVideoCodecs, profile, output);
}

void KvProfileSettingDlg::initcmbResolutions(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillResolutions(d->ui.cmbResolutions, profile, output);
}

void KvProfileSettingDlg::initcmbOutputAspectRatio(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillAspectRatios(d->ui.cmbOutputAspectRatio, profile, output);
}

void KvProfileSettingDlg::initcmbFrameRates(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillFrameRates(d->ui.cmbFrameRates, profile, output);
}

void KvProfileSettingDlg::initcmbVideoBitrates(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillVideoBitrates(d->ui.cmbVideoBitrates, profile, output);
}

void KvProfileSettingDlg::initcmbZoomMode(KvProfileItem *profile, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output);
    // Left empty for anything but a user profile, which keeps "no stored zoom" apart from a stored
    // 0, the code for Full.
    std::optional<int> stored;
    if (profile && d->model && d->model->isUserProfile(profile))
        stored = d->model->getprofileextdata(profile->profileID());
    Lists::fillZoomModes(d->ui.cmbZoomMode, profile, stored, input);
}

void KvProfileSettingDlg::initcmbAudioCodecs(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillAudioCodecs(d->ui.cmbAudioCodecs, profile, output);
}

void KvProfileSettingDlg::initcmbSampleRates(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillSampleRates(d->ui.cmbSampleRates, profile, output);
}

void KvProfileSettingDlg::initcmbChannels(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillChannels(d->ui.cmbChannels, profile, output);
}

void KvProfileSettingDlg::initcmbAudioBitrates(KvProfileItem *profile, const COOutput *output)
{
    Lists::fillAudioBitrates(d->ui.cmbAudioBitrates, profile, output);
}

// ---------------------------------------------------------------------------
// Validation

bool KvProfileSettingDlg::retriveSettingValue(KvProfileItem *profile, bool showMessages)
{
    if (!profile)
        return false;
    const KvProfileSettingDlgUi &ui = d->ui;
    // A non-zero audio_format marks an audio-only profile. Its video fields are neither parsed nor
    // written, so text left in the resolution or aspect ratio combo cannot make the read fail.
    const bool audioOnly = profile->audio_format != 0;

    // Everything is collected in local variables first, so a refusal further down leaves the
    // profile as it was.
    int width = 0;
    int height = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    QString videoCodec;
    int frameRate = 0;
    int videoBitrate = 0;
    int type3D = 0;
    int depth3D = 0;
    bool switch3D = false;
    if (!audioOnly) {
        // The resolution is judged before the aspect ratio, and the first failure ends the read,
        // so the user sees one message at a time.
        if (!KvProfileSettingsRules::parseResolution(ui.cmbResolutions->currentText(), width, height)) {
            if (showMessages)
                showNotice(KvProfileSettingsRules::resolutionMessage(), ui.cmbResolutions);
            return false;
        }
        if (!KvProfileSettingsRules::parseAspectRatio(ui.cmbOutputAspectRatio->currentText(), ratioWidth,
                                                      ratioHeight)) {
            if (showMessages)
                showNotice(KvProfileSettingsRules::aspectRatioMessage(), ui.cmbOutputAspectRatio);
            return false;
        }
        videoCodec = ui.cmbVideoCodecs->currentData().toString();
        frameRate = ui.cmbFrameRates->currentData().toInt();
        videoBitrate = ui.cmbVideoBitrates->currentData().toInt();
        // With ignoreEnable false, a cleared 3D switch gives type 0, depth 0 and no left/right
        // exchange, whatever the mode buttons show.
        type3D = get3DOutputType(depth3D, switch3D, false);
    }

    const QString audioCodec = ui.cmbAudioCodecs->currentData().toString();
    const int sampleRate = ui.cmbSampleRates->currentData().toInt();
    const int channels = ui.cmbChannels->currentData().toInt();
    const int audioBitrate = ui.cmbAudioBitrates->currentData().toInt();
    QString message;
    // The four audio values are judged as a combination, not one by one. On refusal the focus goes
    // to the bitrate, the field named in the call.
    if (!isAudioParameterValid(audioCodec, sampleRate, channels, audioBitrate, message)) {
        showNotice(message, ui.cmbAudioBitrates);
        return false;
    }

    // First write to the profile; every check has passed by now.
    if (!audioOnly) {
        profile->video_codec_name = videoCodec;
        profile->width = width;
        profile->height = height;
        profile->frame_rate = frameRate;
        profile->video_bitrate = videoBitrate;
        profile->DisplayRatioWidth = ratioWidth;
        profile->DisplayRatioHeight = ratioHeight;
        profile->a3d_output = type3D;
        profile->a3d_depth = depth3D;
        profile->a3d_switch_LR = switch3D;
    }
    profile->audio_codec_name = audioCodec;
    profile->sample_rate = sampleRate;
    profile->channel = channels;
    profile->audio_bitrate = audioBitrate;
    return true;
}

bool KvProfileSettingDlg::isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate,
                                                QString &message)
{
    return KvProfileSettingsRules::isAudioParameterValid(codec, sampleRate, channels, bitrate, message);
}

bool KvProfileSettingDlg::CalcPrimeNumber(int &numerator, int &denominator)
{
    return KvProfileSettingsRules::CalcPrimeNumber(numerator, denominator);
}

void KvProfileSettingDlg::onCmbAudioCodecsChanged(int index)
{
    QComboBox *channels = d->ui.cmbChannels;
    const QString codec = d->ui.cmbAudioCodecs->itemData(index).toString();
    const int row = channels->currentIndex();
    // With no row selected the item data is empty and the count 0, so neither branch below
    // applies.
    const int count = channels->itemData(row).toInt();
    // Moves one row away from the refused six channels: from row 2 to row 1, but from row 0 to row
    // 1 because nothing lies before it. Mono with wmapro_dmo moves to the following row instead.
    // Unlike onCmbChannelsChanged(), this shows no message.
    if (count == 6 && !KvProfileSettingsRules::supportsFiveOneChannels(codec))
        channels->setCurrentIndex(row <= 0 ? row + 1 : row - 1);
    else if (count == 1 && codec == QLatin1String("wmapro_dmo"))
        channels->setCurrentIndex(row + 1);
}

void KvProfileSettingDlg::onCmbChannelsChanged(int index)
{
    QComboBox *channels = d->ui.cmbChannels;
    const QString codec = d->ui.cmbAudioCodecs->currentData().toString();
    const int count = channels->itemData(index).toInt();
    // Applies the same two refusals as onCmbAudioCodecsChanged(), seen from the channel side. A
    // new codec limit has to be added in both places, or the order in which the user picks the two
    // values would decide whether it holds.
    const bool fiveOneRefused = count == 6 && !KvProfileSettingsRules::supportsFiveOneChannels(codec);
    const bool monoRefused = count == 1 && codec == QLatin1String("wmapro_dmo");
    if (!fiveOneRefused && !monoRefused)
        return;
    HxMessageBox::warning(this, windowTitle(), tr("The Channels you selected does not support the Audio Encoder."),
                          QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
    // The refused row is already selected when this slot runs, so it is moved after the warning:
    // 5.1 in row 1 goes to row 0, 5.1 in row 0 goes to row 1, and mono goes to the next row.
    if (fiveOneRefused)
        channels->setCurrentIndex(index < 1 ? index + 1 : index - 1);
    else
        channels->setCurrentIndex(index + 1);
}

void KvProfileSettingDlg::restoreDefaultSettings()
{
    KvProfileItem *profile = selectedProfile();
    if (!profile)
        return;
    const KvProfileSettingDlgUi &ui = d->ui;
    if (profile->audio_format == 0) {
        Lists::selectData(ui.cmbVideoCodecs, profile->video_codec_name);
        // The two editable combos are matched by text built from a pair of numbers; the other
        // combos are matched by the stored value itself.
        Lists::selectDataOrEdit(ui.cmbResolutions, Lists::sizeText(profile->width, profile->height));
        Lists::selectDataOrEdit(ui.cmbOutputAspectRatio,
                                Lists::ratioText(profile->DisplayRatioWidth, profile->DisplayRatioHeight));
        Lists::selectData(ui.cmbFrameRates, profile->frame_rate);
        Lists::selectData(ui.cmbVideoBitrates, profile->video_bitrate);
        set3DOutputType(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    }
    Lists::selectData(ui.cmbAudioCodecs, profile->audio_codec_name);
    Lists::selectData(ui.cmbSampleRates, profile->sample_rate);
    Lists::selectData(ui.cmbChannels, profile->channel);
    Lists::selectData(ui.cmbAudioBitrates, profile->audio_bitrate);
    // Selects the first row whatever zoom is stored for the profile. On an empty list nothing gets
    // selected.
    ui.cmbZoomMode->setCurrentIndex(0);
}

void KvProfileSettingDlg::updateUIControlsState(const QModelIndex &index)
{
    // Looks the profile up from the index passed in, not from the current selection. An index that
    // names no profile leaves the controls as they were.
    KvProfileItem *profile = d->model ? d->model->profileByModelIndex(index) : nullptr;
    if (!profile)
        return;
    const KvProfileSettingDlgUi &ui = d->ui;
    // isUserProfile() is false for every profile of a catalogue without "User Defined".
    ui.btnProfileDelete->setEnabled(d->model->isUserProfile(profile));

    const bool video = profile->audio_format == 0;
    // The casts give the list a single element type; the compiler cannot deduce one from different
    // widget classes.
    for (QWidget *widget : {static_cast<QWidget *>(ui.cmbVideoCodecs), static_cast<QWidget *>(ui.cmbResolutions),
                            static_cast<QWidget *>(ui.cmbOutputAspectRatio), static_cast<QWidget *>(ui.cmbFrameRates),
                            static_cast<QWidget *>(ui.cmbVideoBitrates), static_cast<QWidget *>(ui.cmbZoomMode),
                            static_cast<QWidget *>(ui.chk3DEnable)})
        widget->setEnabled(video);
    // An audio-only profile returns early, so update3DControlsState() does not run and the mode
    // and layout controls are switched off here.
    if (!video) {
        for (QWidget *widget : {static_cast<QWidget *>(ui.radio3DAnaglyph), static_cast<QWidget *>(ui.cmb3DAnaglyph),
                                static_cast<QWidget *>(ui.radio3DSplitScreen),
                                static_cast<QWidget *>(ui.radio3DSideHalf), static_cast<QWidget *>(ui.radio3DSide),
                                static_cast<QWidget *>(ui.radioTopBottomHalf),
                                static_cast<QWidget *>(ui.radioTopBottom)})
            widget->setEnabled(false);
        return;
    }
    // For a video profile the 3D switch and the mode decide which 3D controls are usable, so that
    // is worked out after the switch itself has been enabled.
    update3DControlsState();
    on3DSettingChanged();
}

// ---------------------------------------------------------------------------
// 3D settings

int KvProfileSettingDlg::get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable)
{
    return KvProfile3DPanel::outputType(d->ui, depth, switchLR, ignoreEnable);
}

void KvProfileSettingDlg::set3DOutputType(int type, int depth, bool switchLR)
{
    KvProfile3DPanel::setOutputType(d->ui, type, depth, switchLR);
}

void KvProfileSettingDlg::update3DControlsState()
{
    KvProfile3DPanel::updateControlsState(d->ui);
}

void KvProfileSettingDlg::init3DSettingsData(KvProfileItem *profile, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output);
    int type = 0;
    int depth = 0;
    bool switchLR = false;
    // An input record decides alone, even over the profile: if the profile has a3d_output 2 but
    // the record lacks the flag, 3D ends up off. The profile's values count only when there is no
    // record.
    if (input) {
        if ((input->flags & CIInput::Flag3DInForce) && input->output3D != 0) {
            type = input->output3D;
            depth = input->depth3D;
            switchLR = input->switchLR3D != 0;
        }
    } else if (profile) {
        type = profile->a3d_output;
        if (type != 0) {
            depth = profile->a3d_depth;
            switchLR = profile->a3d_switch_LR;
        }
    }
    // Controls that change their value in this call run the connected slots, so enabled states and
    // preview follow from there.
    set3DOutputType(type, depth, switchLR);
}

void KvProfileSettingDlg::on3DEnableStateChanged(int state)
{
    Q_UNUSED(state);
    update3DControlsState();
    on3DSettingChanged();
}

void KvProfileSettingDlg::on3DOutputTypeChanged()
{
    update3DControlsState();
    on3DSettingChanged();
}

void KvProfileSettingDlg::on3DSettingChanged()
{
    // Needed for the call, but unused afterwards: the picture depends on the type alone.
    int depth = 0;
    bool switchLR = false;
    // The preview follows the mode controls even while 3D is turned off.
    const int type = get3DOutputType(depth, switchLR, true);
    // pictureIndex() must give a valid slot for any type the controls can produce, because the
    // array is indexed without a test here.
    const QString &path = d->image3D[KvProfile3DPanel::pictureIndex(type)];
    d->ui.label3DPreview->setPixmap(KvProfile3DPanel::previewPicture(path, d->ui.label3DPreview->size(),
                                                                     d->ui.label3DPreview->devicePixelRatioF()));
    d->ui.describeSplitScreen();
}
