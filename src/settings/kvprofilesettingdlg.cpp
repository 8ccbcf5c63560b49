#include "kvprofilesettingdlg.h"

#include "kvprofilesettingdlg_p.h"
#include "kvprofilesettingsrules.h"

#include "ciinput.h"
#include "cooutput.h"
#include "framework.h"
#include "hxinputdialog.h"
#include "hxmessagebox.h"
#include "hxproductinfo.h"
#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace {

// Item role that keeps the untranslated source of a label the dialog
// translates, so a language change can translate it again.
const int SourceTextRole = Qt::UserRole + 1;

const char *const KeepOriginalLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Keep Original");
const char *const MonoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "1 Channel Mono");
const char *const StereoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "2 Channels Stereo");
const char *const FiveOneLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "5.1 Channels");
const char *const AutoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Auto");

struct CodedText {
    int code;
    const char *text;
};

const CodedText ZoomModes[] = {
    {1, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Letterbox")},
    {5, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Medium")},
    {4, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Pan & Scan")},
    {0, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Full")},
};

const CodedText AnaglyphTypes[] = {
    {10, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, monochrome")},
    {11, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, half color")},
    {12, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, full color")},
    {13, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, high quality Dubois")},
    {14, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, monochrome")},
    {15, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, half color")},
    {16, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, full color")},
    {17, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, monochrome")},
    {18, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, half color")},
    {19, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, full color")},
};

QString translated(const char *source)
{
    return QCoreApplication::translate("KvProfileSettingDlg", source);
}

// The codec ids of the host records are NUL-terminated within their field;
// a field without terminator is read to its end instead of beyond it.
QString codecText(const char (&field)[32])
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, sizeof field)));
}

QString codecAscii(const char (&field)[32])
{
    return QString::fromLatin1(field, int(qstrnlen(field, sizeof field)));
}

enum class ListForm {
    CodecEntries,   // id "$" name, data: id as text
    NumberEntries,  // value "$" label, data: value as integer
    PlainEntries    // width "*" height, text and data alike
};

// Fills combo from a comma-separated list. Empty entries (an empty list text,
// doubled commas) offer nothing to choose and are skipped; an entry without
// "$" shows its value as its own label.
void fillList(QComboBox *combo, const QString &list, ListForm form)
{
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue;
        QString value = entry;
        QString label = entry;
        if (form != ListForm::PlainEntries) {
            const int dollar = entry.indexOf(QLatin1Char('$'));
            if (dollar >= 0) {
                value = entry.left(dollar);
                label = entry.mid(dollar + 1);
            }
        }
        if (form == ListForm::NumberEntries)
            combo->addItem(QIcon(), label, value.toInt());
        else
            combo->addItem(QIcon(), label, value);
    }
}

void setTranslatedLabel(QComboBox *combo, int row, const char *source)
{
    combo->setItemText(row, translated(source));
    combo->setItemData(row, QString::fromLatin1(source), SourceTextRole);
}

// Selects the row whose item data is value; none found leaves no selection.
void selectData(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The editable combos show a value that is in no row as their edit text.
void selectDataOrEdit(QComboBox *combo, const QString &value)
{
    const int row = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        combo->setCurrentIndex(row);
    else
        combo->setEditText(value);
}

QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

QString ratioText(int width, int height)
{
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

} // namespace

KvProfileSettingDlg::KvProfileSettingDlg(QWidget *parent)
    : HxDialogBase(parent, Qt::WindowFlags())
    , m_ui(new KvProfileSettingDlgUi)
{
    KvProfileSettingDlgUi &ui = *m_ui;
    ui.setupUi(this);
    Framework::customStyleNoEtchWin8(ui.hxDialogExClient);

    auto *modeGroup = new QButtonGroup(this);
    modeGroup->setExclusive(true);
    modeGroup->addButton(ui.radio3DAnaglyph);
    modeGroup->addButton(ui.radio3DSplitScreen);
    auto *splitGroup = new QButtonGroup(this);
    splitGroup->setExclusive(true);
    splitGroup->addButton(ui.radio3DSideHalf);
    splitGroup->addButton(ui.radio3DSide);
    splitGroup->addButton(ui.radioTopBottomHalf);
    splitGroup->addButton(ui.radioTopBottom);

    retranslateUi();

    if (QPushButton *ok = ui.buttonBox->button(QDialogButtonBox::Ok))
        ok->setDefault(true);

    const double zoom = HxResourceMgr::getZoomDPI();
    setMinimumWidth(static_cast<int>(zoom * width()));
    const int labelWidth = static_cast<int>(zoom * 96);
    for (QLabel *label : {ui.label_2, ui.label_3, ui.label_4, ui.label_5, ui.label_6, ui.label_7, ui.label_8,
                          ui.label_9, ui.label_10})
        label->setMinimumWidth(labelWidth);
    const int noticeHeight = static_cast<int>(zoom * 80);
    ui.lblNotice->setMinimumHeight(noticeHeight);
    ui.lblNotice->setMaximumHeight(noticeHeight);
    // The preview picture is scaled to the label; a fixed 4:3 area keeps it
    // from following the size of whatever picture was shown before.
    ui.label3DPreview->setFixedSize(static_cast<int>(zoom * 160), static_cast<int>(zoom * 120));
    ui.label3DPreview->setAlignment(Qt::AlignCenter);

    ui.cmbResolutions->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(KvProfileSettingsRules::resolutionPattern()), this));
    ui.cmbOutputAspectRatio->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(KvProfileSettingsRules::aspectRatioPattern()), this));

    const QList<QWidget *> watched = {ui.cmbProfile, ui.cmbVideoCodecs, ui.cmbResolutions,
                                      ui.cmbOutputAspectRatio, ui.cmbFrameRates, ui.cmbVideoBitrates,
                                      ui.cmbZoomMode, ui.cmbAudioCodecs, ui.cmbSampleRates,
                                      ui.cmbChannels, ui.cmbAudioBitrates, ui.chk3DEnable,
                                      ui.radio3DAnaglyph, ui.cmb3DAnaglyph, ui.radio3DSplitScreen,
                                      ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf,
                                      ui.radioTopBottom, ui.slider3DDepth, ui.spin3DDepth,
                                      ui.chk3DSwitchLR};
    for (QWidget *widget : watched)
        widget->installEventFilter(this);

    m_fiveOneCodecs.clear();
    m_fiveOneCodecs.append(KvProfileSettingsRules::fiveOneCodecList());

    connect(ui.cmbProfile, &KvProfileBox::currentItemIndexChanged, this,
            &KvProfileSettingDlg::onCurrentItemIndexChanged);
    connect(ui.btnProfileSaveAs, &QPushButton::clicked, this, &KvProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(ui.btnProfileDelete, &QPushButton::clicked, this, &KvProfileSettingDlg::onBtnProfileDeleteClicked);
    connect(ui.buttonBox, &QDialogButtonBox::clicked, this, &KvProfileSettingDlg::onBtnBoxClicked);
    connect(ui.cmbAudioCodecs, qOverload<int>(&QComboBox::activated), this,
            &KvProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(ui.cmbChannels, qOverload<int>(&QComboBox::activated), this, &KvProfileSettingDlg::onCmbChannelsChanged);
    connect(ui.chk3DEnable, &QCheckBox::stateChanged, this, &KvProfileSettingDlg::on3DEnableStateChanged);
    connect(ui.radio3DAnaglyph, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DOutputTypeChanged);
    connect(ui.radio3DSplitScreen, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DOutputTypeChanged);
    connect(ui.cmb3DAnaglyph, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &KvProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton *radio : {ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf, ui.radioTopBottom})
        connect(radio, &QRadioButton::toggled, this, &KvProfileSettingDlg::on3DSettingChanged);
    connect(ui.slider3DDepth, &QSlider::valueChanged, ui.spin3DDepth, &QSpinBox::setValue);
    connect(ui.spin3DDepth, qOverload<int>(&QSpinBox::valueChanged), ui.slider3DDepth, &QSlider::setValue);

    // The host sets the preview properties after construction; draw once it had the chance.
    QTimer::singleShot(1, this, &KvProfileSettingDlg::on3DSettingChanged);

    postCreateDerivedDialog(true, false, nullptr);
}

KvProfileSettingDlg::~KvProfileSettingDlg() = default;

// ---------------------------------------------------------------------------
// Host interface

void KvProfileSettingDlg::setZoomSettingEnabled(bool enabled)
{
    m_zoomSettingEnabled = enabled;
}

void KvProfileSettingDlg::setCheckProfileUsableCallBack(CheckProfileUsableFunc check, void *userData)
{
    m_checkUsable = check;
    m_checkUsableUserData = userData;
}

bool KvProfileSettingDlg::init(KvProfileModel *model, const QModelIndex &index, const CIInput *input,
                               const COOutput *output)
{
    if (!model)
        return false;
    m_model = model;
    m_initialItemIndex = index;
    m_input = input;
    m_output = output;
    if (!m_zoomSettingEnabled) {
        m_ui->label_12->hide();
        m_ui->cmbZoomMode->hide();
    }
    m_ui->cmbProfile->setProfileModel(model, index);
    return true;
}

QModelIndex KvProfileSettingDlg::selectedItemIndex() const
{
    return m_ui->cmbProfile->currentItemIndex();
}

KvProfileItem *KvProfileSettingDlg::selectedProfile() const
{
    return m_model ? m_model->profileByModelIndex(selectedItemIndex()) : nullptr;
}

bool KvProfileSettingDlg::getUserSettings(KvProfileItem *profile)
{
    KvProfileItem *selected = selectedProfile();
    if (!profile || !selected)
        return false;
    profile->copy(selected);
    return retriveSettingValue(profile, false);
}

int KvProfileSettingDlg::getzoomSetting()
{
    const int row = m_ui->cmbZoomMode->currentIndex();
    return row < 0 ? 0 : m_ui->cmbZoomMode->itemData(row).toInt();
}

bool KvProfileSettingDlg::isModified()
{
    KvProfileItem copy(selectedProfile(), nullptr);
    retriveSettingValue(&copy, false);

    if (!m_input || !m_output)
        return false;
    if (selectedItemIndex() != m_initialItemIndex)
        return true;
    if (m_zoomSettingEnabled && m_ui->cmbZoomMode->isEnabled() && getzoomSetting() != m_input->zoomMode)
        return true;

    const COOutput &out = *m_output;
    if (codecAscii(out.videoCodec) != copy.video_codec_name || out.width != copy.width
        || out.height != copy.height || out.frameRate != copy.frame_rate || out.videoBitrate != copy.video_bitrate
        || out.displayRatioWidth != copy.DisplayRatioWidth || out.displayRatioHeight != copy.DisplayRatioHeight
        || codecAscii(out.audioCodec) != copy.audio_codec_name || out.sampleRate != copy.sample_rate
        || out.audioBitrate != copy.audio_bitrate || out.channels != copy.channel)
        return true;

    if (m_input->flags & CIInput::Flag3DInForce) {
        if (m_input->output3D != copy.a3d_output || m_input->depth3D != copy.a3d_depth)
            return true;
        return m_input->switchLR3D != (copy.a3d_switch_LR ? 1 : 0);
    }
    return copy.a3d_output != 0;
}

// ---------------------------------------------------------------------------
// Events

bool KvProfileSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const KvProfileSettingDlgUi &ui = *m_ui;
        const QString anaglyph = tr(
            "Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two "
            "lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up "
            "of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To "
            "view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or "
            "software needed.");
        const QString sideHalf = tr(
            "Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame "
            "for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for "
            "the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware "
            "are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.");
        const QString sideFull = tr(
            "Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye "
            "horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side "
            "of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC "
            "or 3D TV and a pair of assorted glasses.");
        const QString topHalf = tr(
            "Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire "
            "frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame "
            "for the right eye scaled down vertically to fit the bottom side of the frame. More specialized "
            "hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted "
            "glasses.");
        const QString topFull = tr(
            "Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye "
            "vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of "
            "the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or "
            "3D TV and a pair of assorted glasses.");

        if (watched == ui.cmbProfile) {
            updateHelpNotice(tr("Select the output format from the \"Profile\" list."));
        } else if (watched == ui.cmbVideoCodecs) {
            updateHelpNotice(
                tr("The \"Encoder\" stands for Video Codec, convert media files to the selected format."));
        } else if (watched == ui.cmbResolutions) {
            updateHelpNotice(tr("The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can "
                                "choose a similar size for your playback device screen resolution."));
        } else if (watched == ui.cmbOutputAspectRatio) {
            updateHelpNotice(tr("The \"Aspect Ratio\" means width to height ratio according to the screen aspect "
                                "of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, "
                                "1.77:1.Note: For the characteristic of certain encoder itself, the setting may "
                                "not be applied."));
        } else if (watched == ui.cmbFrameRates) {
            updateHelpNotice(tr("Set how many frames should be displayed per second (FPS). Higher frame rate "
                                "increases the smoothness when played back, and usually 25--30 frame per second "
                                "can provide you with a very good viewing experience."));
        } else if (watched == ui.cmbVideoBitrates) {
            updateHelpNotice(tr("The \"Video Bitrate\" refers to either a constant number of bits used to Encode "
                                "each second of video, or the average number per second (in kbit/s). The Video "
                                "Bitrate is bigger, the image quality is better."));
        } else if (watched == ui.cmbZoomMode) {
            updateHelpNotice(tr("The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the "
                                "original and the output is different."));
        } else if (watched == ui.cmbAudioCodecs) {
            updateHelpNotice(
                tr("The \"Encoder\" stands for Audio Codec, convert media files to the selected format."));
        } else if (watched == ui.cmbSampleRates) {
            updateHelpNotice(tr("The \"Sample Rate\" refers to the sampling Frequency of an analog to digital "
                                "conversion (or analog capture). Sample Rate is measured in samples per second, "
                                "where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The "
                                "higher Sample Rate, the better aural effect."));
        } else if (watched == ui.cmbChannels) {
            updateHelpNotice(tr("In this setting, you can select the number of channals including 1(Mono), "
                                "2(Stereo) and 5.1.Note: Your selected audio track input has the same channels "
                                "when using 5.1 channels or higher audio output."));
        } else if (watched == ui.cmbAudioBitrates) {
            updateHelpNotice(tr("The \"Audio Bitrate\" refers to either a constant number of bits used to Encode "
                                "each second of audio, or the average number per second (in kbit/s). The Audio "
                                "Bitrate is bigger, the sound quality is better."));
        } else if (watched == ui.chk3DEnable) {
            updateHelpNotice(tr("Check this option to turn on 3D settings. Uncheck to turn off 3D settings."));
        } else if (watched == ui.radio3DAnaglyph || watched == ui.cmb3DAnaglyph) {
            updateHelpNotice(anaglyph);
        } else if (watched == ui.radio3DSideHalf) {
            updateHelpNotice(sideHalf);
        } else if (watched == ui.radio3DSide) {
            updateHelpNotice(sideFull);
        } else if (watched == ui.radioTopBottomHalf) {
            updateHelpNotice(topHalf);
        } else if (watched == ui.radioTopBottom) {
            updateHelpNotice(topFull);
        } else if (watched == ui.radio3DSplitScreen) {
            if (ui.radio3DSideHalf->isChecked())
                updateHelpNotice(sideHalf);
            else if (ui.radio3DSide->isChecked())
                updateHelpNotice(sideFull);
            else if (ui.radioTopBottomHalf->isChecked())
                updateHelpNotice(topHalf);
            else if (ui.radioTopBottom->isChecked())
                updateHelpNotice(topFull);
        } else if (watched == ui.slider3DDepth || watched == ui.spin3DDepth) {
            updateHelpNotice(tr("Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more "
                                "3D Depth, the stronger space sense but the lower comfort level."));
        } else if (watched == ui.chk3DSwitchLR) {
            updateHelpNotice(tr("Change the viewed frame of left and right eyes to adjust the output effect. "
                                "Checking this option and unchecking, you can get the opposite space sense."));
        }
    }
    return HxDialogBase::eventFilter(watched, event);
}

void KvProfileSettingDlg::closeEvent(QCloseEvent *event)
{
    // The close proceeds as requested: the dialog hides and a modal run ends Rejected.
    Q_UNUSED(event);
}

void KvProfileSettingDlg::showEvent(QShowEvent *event)
{
    HxDialogBase::showEvent(event);
    if (selectedProfile())
        m_ui->cmbProfile->setFocus(Qt::OtherFocusReason);
}

void KvProfileSettingDlg::changeEvent(QEvent *event)
{
    HxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}

void KvProfileSettingDlg::retranslateUi()
{
    KvProfileSettingDlgUi &ui = *m_ui;
    if (m_zoomSettingEnabled) {
        ui.cmbZoomMode->clear();
        for (const CodedText &mode : ZoomModes)
            ui.cmbZoomMode->addItem(QIcon(), translated(mode.text), mode.code);
        ui.cmbZoomMode->setCurrentIndex(0);
    }

    ui.cmb3DAnaglyph->clear();
    for (const CodedText &type : AnaglyphTypes) {
        const QString text = translated(type.text);
        ui.cmb3DAnaglyph->addItem(QIcon(), text, type.code);
        ui.cmb3DAnaglyph->setItemData(ui.cmb3DAnaglyph->count() - 1, text, Qt::ToolTipRole);
    }

    // The parameter lists stay as loaded; only the labels this dialog translated follow the language.
    retranslateListLabels(ui.cmbOutputAspectRatio);
    retranslateListLabels(ui.cmbFrameRates);
    retranslateListLabels(ui.cmbChannels);

    ui.labelAbout3DUrl->hide();
    const QString url = HxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl"));
    ui.labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(url.toHtmlEscaped(), tr("Learn more about 3D format").toHtmlEscaped()));
}

void KvProfileSettingDlg::retranslateListLabels(QComboBox *combo)
{
    for (int row = 0; row < combo->count(); ++row) {
        const QVariant source = combo->itemData(row, SourceTextRole);
        if (source.isValid())
            combo->setItemText(row, translated(source.toString().toLatin1().constData()));
    }
}

void KvProfileSettingDlg::updateHelpNotice(const QString &text)
{
    m_ui->lblNotice->setText(text);
}

void KvProfileSettingDlg::showNotice(const QString &text)
{
    HxMessageBox::information(this, windowTitle(), text, QDialogButtonBox::Ok, QDialogButtonBox::NoButton,
                              QDialogButtonBox::Cancel);
}

// ---------------------------------------------------------------------------
// Parameter lists

void KvProfileSettingDlg::initcmbVideoCodecs(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbVideoCodecs;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    fillList(combo, profile->video_codecs, ListForm::CodecEntries);
    selectData(combo, output ? codecText(output->videoCodec) : profile->video_codec_name);
}

void KvProfileSettingDlg::initcmbResolutions(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbResolutions;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    fillList(combo, profile->resolutions, ListForm::PlainEntries);
    selectDataOrEdit(combo, output ? sizeText(output->width, output->height)
                                   : sizeText(profile->width, profile->height));
}

void KvProfileSettingDlg::initcmbOutputAspectRatio(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbOutputAspectRatio;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    combo->addItem(QIcon(), translated(AutoLabel), QStringLiteral("0:0"));
    combo->setItemData(0, QString::fromLatin1(AutoLabel), SourceTextRole);
    combo->addItem(QIcon(), QStringLiteral("4:3"), QStringLiteral("4:3"));
    combo->addItem(QIcon(), QStringLiteral("16:9"), QStringLiteral("16:9"));
    selectDataOrEdit(combo, output ? ratioText(output->displayRatioWidth, output->displayRatioHeight)
                                   : ratioText(profile->DisplayRatioWidth, profile->DisplayRatioHeight));
}

void KvProfileSettingDlg::initcmbFrameRates(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbFrameRates;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    fillList(combo, profile->frame_rates, ListForm::NumberEntries);
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemText(row) == QLatin1String(KeepOriginalLabel))
            setTranslatedLabel(combo, row, KeepOriginalLabel);
    }
    selectData(combo, output ? output->frameRate : profile->frame_rate);
}

void KvProfileSettingDlg::initcmbVideoBitrates(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbVideoBitrates;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    fillList(combo, profile->video_bitrates, ListForm::NumberEntries);
    selectData(combo, output ? output->videoBitrate : profile->video_bitrate);
}

void KvProfileSettingDlg::initcmbZoomMode(KvProfileItem *profile, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output);
    QComboBox *combo = m_ui->cmbZoomMode;
    combo->clear();
    if (!profile || profile->audio_format != 0)
        return;
    for (const CodedText &mode : ZoomModes)
        combo->addItem(QIcon(), translated(mode.text), mode.code);
    int row = 0;
    if (m_model && m_model->isUserProfile(profile))
        row = combo->findData(m_model->getprofileextdata(profile->profileID()));
    if (input)
        row = combo->findData(input->zoomMode);
    combo->setCurrentIndex(row);
}

void KvProfileSettingDlg::initcmbAudioCodecs(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbAudioCodecs;
    combo->clear();
    if (!profile)
        return;
    fillList(combo, profile->audio_codecs, ListForm::CodecEntries);
    selectData(combo, output ? codecText(output->audioCodec) : profile->audio_codec_name);
}

void KvProfileSettingDlg::initcmbSampleRates(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbSampleRates;
    combo->clear();
    if (!profile)
        return;
    fillList(combo, profile->sample_rates, ListForm::NumberEntries);
    selectData(combo, output ? output->sampleRate : profile->sample_rate);
}

void KvProfileSettingDlg::initcmbChannels(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbChannels;
    combo->clear();
    if (!profile)
        return;
    fillList(combo, profile->channels, ListForm::NumberEntries);
    for (int row = 0; row < combo->count(); ++row) {
        switch (combo->itemData(row).toInt()) {
        case 1: setTranslatedLabel(combo, row, MonoLabel); break;
        case 2: setTranslatedLabel(combo, row, StereoLabel); break;
        case 6: setTranslatedLabel(combo, row, FiveOneLabel); break;
        default: break;
        }
    }
    selectData(combo, output ? output->channels : profile->channel);
}

void KvProfileSettingDlg::initcmbAudioBitrates(KvProfileItem *profile, const COOutput *output)
{
    QComboBox *combo = m_ui->cmbAudioBitrates;
    combo->clear();
    if (!profile)
        return;
    fillList(combo, profile->audio_bitrates, ListForm::NumberEntries);
    selectData(combo, output ? output->audioBitrate : profile->audio_bitrate);
}

// ---------------------------------------------------------------------------
// Validation

bool KvProfileSettingDlg::retriveSettingValue(KvProfileItem *profile, bool showMessages)
{
    if (!profile)
        return false;
    const KvProfileSettingDlgUi &ui = *m_ui;
    const bool audioOnly = profile->audio_format != 0;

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
        if (!KvProfileSettingsRules::parseResolution(ui.cmbResolutions->currentText(), width, height)) {
            if (showMessages)
                showNotice(KvProfileSettingsRules::resolutionMessage());
            return false;
        }
        if (!KvProfileSettingsRules::parseAspectRatio(ui.cmbOutputAspectRatio->currentText(), ratioWidth,
                                                      ratioHeight)) {
            if (showMessages)
                showNotice(KvProfileSettingsRules::aspectRatioMessage());
            return false;
        }
        videoCodec = ui.cmbVideoCodecs->currentData().toString();
        frameRate = ui.cmbFrameRates->currentData().toInt();
        videoBitrate = ui.cmbVideoBitrates->currentData().toInt();
        type3D = get3DOutputType(depth3D, switch3D, false);
    }

    const QString audioCodec = ui.cmbAudioCodecs->currentData().toString();
    const int sampleRate = ui.cmbSampleRates->currentData().toInt();
    const int channels = ui.cmbChannels->currentData().toInt();
    const int audioBitrate = ui.cmbAudioBitrates->currentData().toInt();
    QString message;
    if (!isAudioParameterValid(audioCodec, sampleRate, channels, audioBitrate, message)) {
        showNotice(message);
        return false;
    }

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

bool KvProfileSettingDlg::isFiveOneCodec(const QString &codec) const
{
    for (const QString &entry : m_fiveOneCodecs) {
        if (entry.section(QLatin1Char('$'), 0, 0) == codec)
            return true;
    }
    return false;
}

void KvProfileSettingDlg::onCmbAudioCodecsChanged(int index)
{
    QComboBox *channels = m_ui->cmbChannels;
    const QString codec = m_ui->cmbAudioCodecs->itemData(index).toString();
    const int row = channels->currentIndex();
    const int count = channels->itemData(row).toInt();
    if (count == 6 && !isFiveOneCodec(codec))
        channels->setCurrentIndex(row <= 0 ? row + 1 : row - 1);
    else if (count == 1 && codec == QLatin1String("wmapro_dmo"))
        channels->setCurrentIndex(row + 1);
}

void KvProfileSettingDlg::onCmbChannelsChanged(int index)
{
    QComboBox *channels = m_ui->cmbChannels;
    const QString codec = m_ui->cmbAudioCodecs->currentData().toString();
    const int count = channels->itemData(index).toInt();
    const bool fiveOneRefused = count == 6 && !isFiveOneCodec(codec);
    const bool monoRefused = count == 1 && codec == QLatin1String("wmapro_dmo");
    if (!fiveOneRefused && !monoRefused)
        return;
    HxMessageBox::warning(this, windowTitle(), tr("The Channels you selected does not support the Audio Encoder."),
                          QDialogButtonBox::Ok, QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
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
    const KvProfileSettingDlgUi &ui = *m_ui;
    if (profile->audio_format == 0) {
        selectData(ui.cmbVideoCodecs, profile->video_codec_name);
        selectDataOrEdit(ui.cmbResolutions, sizeText(profile->width, profile->height));
        selectDataOrEdit(ui.cmbOutputAspectRatio, ratioText(profile->DisplayRatioWidth, profile->DisplayRatioHeight));
        selectData(ui.cmbFrameRates, profile->frame_rate);
        selectData(ui.cmbVideoBitrates, profile->video_bitrate);
        set3DOutputType(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    }
    selectData(ui.cmbAudioCodecs, profile->audio_codec_name);
    selectData(ui.cmbSampleRates, profile->sample_rate);
    selectData(ui.cmbChannels, profile->channel);
    selectData(ui.cmbAudioBitrates, profile->audio_bitrate);
    ui.cmbZoomMode->setCurrentIndex(0);
}

void KvProfileSettingDlg::updateUIControlsState(const QModelIndex &index)
{
    KvProfileItem *profile = m_model ? m_model->profileByModelIndex(index) : nullptr;
    if (!profile)
        return;
    const KvProfileSettingDlgUi &ui = *m_ui;
    // isUserProfile() is false for every profile of a catalogue without "User Defined".
    ui.btnProfileDelete->setEnabled(m_model->isUserProfile(profile));

    const bool video = profile->audio_format == 0;
    for (QWidget *widget : {static_cast<QWidget *>(ui.cmbVideoCodecs), static_cast<QWidget *>(ui.cmbResolutions),
                            static_cast<QWidget *>(ui.cmbOutputAspectRatio), static_cast<QWidget *>(ui.cmbFrameRates),
                            static_cast<QWidget *>(ui.cmbVideoBitrates), static_cast<QWidget *>(ui.cmbZoomMode),
                            static_cast<QWidget *>(ui.chk3DEnable)})
        widget->setEnabled(video);
    if (!video) {
        for (QWidget *widget : {static_cast<QWidget *>(ui.radio3DAnaglyph), static_cast<QWidget *>(ui.cmb3DAnaglyph),
                                static_cast<QWidget *>(ui.radio3DSplitScreen),
                                static_cast<QWidget *>(ui.radio3DSideHalf), static_cast<QWidget *>(ui.radio3DSide),
                                static_cast<QWidget *>(ui.radioTopBottomHalf),
                                static_cast<QWidget *>(ui.radioTopBottom)})
            widget->setEnabled(false);
        return;
    }
    update3DControlsState();
    on3DSettingChanged();
}

// ---------------------------------------------------------------------------
// 3D settings

int KvProfileSettingDlg::get3DOutputType(int &depth, bool &switchLR, bool ignoreEnable)
{
    const KvProfileSettingDlgUi &ui = *m_ui;
    if (!ignoreEnable && !ui.chk3DEnable->isChecked()) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    int type = 0;
    if (ui.radio3DAnaglyph->isChecked()) {
        type = ui.cmb3DAnaglyph->currentData().toInt();
    } else if (ui.radio3DSplitScreen->isChecked()) {
        if (ui.radio3DSide->isChecked())
            type = 1;
        else if (ui.radio3DSideHalf->isChecked())
            type = 2;
        else if (ui.radioTopBottom->isChecked())
            type = 3;
        else if (ui.radioTopBottomHalf->isChecked())
            type = 4;
    }
    depth = ui.spin3DDepth->value();
    switchLR = ui.chk3DSwitchLR->isChecked();
    return type;
}

void KvProfileSettingDlg::set3DOutputType(int type, int depth, bool switchLR)
{
    const KvProfileSettingDlgUi &ui = *m_ui;
    ui.chk3DEnable->setChecked(type > 0);
    if (type <= 0) {
        // Off: leave the controls on a sensible choice for when the user turns 3D on.
        selectData(ui.cmb3DAnaglyph, 12);
        ui.radio3DSplitScreen->setChecked(true);
        ui.radio3DSideHalf->setChecked(true);
        ui.slider3DDepth->setValue(5);
        ui.spin3DDepth->setValue(5);
        ui.chk3DSwitchLR->setChecked(false);
        return;
    }
    if (type >= 10 && type <= 19) {
        ui.radio3DAnaglyph->setChecked(true);
        selectData(ui.cmb3DAnaglyph, type);
        ui.radio3DSideHalf->setChecked(true);
    } else if (type >= 1 && type <= 4) {
        ui.radio3DSplitScreen->setChecked(true);
        QRadioButton *const split[] = {ui.radio3DSide, ui.radio3DSideHalf, ui.radioTopBottom, ui.radioTopBottomHalf};
        split[type - 1]->setChecked(true);
        selectData(ui.cmb3DAnaglyph, 12);
    }
    ui.slider3DDepth->setValue(depth);
    ui.spin3DDepth->setValue(depth);
    ui.chk3DSwitchLR->setChecked(switchLR);
}

void KvProfileSettingDlg::update3DControlsState()
{
    const KvProfileSettingDlgUi &ui = *m_ui;
    const bool on = ui.chk3DEnable->isChecked();
    ui.radio3DAnaglyph->setEnabled(on);
    ui.radio3DSplitScreen->setEnabled(on);
    ui.slider3DDepth->setEnabled(on);
    ui.spin3DDepth->setEnabled(on);
    ui.chk3DSwitchLR->setEnabled(on);
    ui.cmb3DAnaglyph->setEnabled(on && ui.radio3DAnaglyph->isChecked());
    const bool split = on && ui.radio3DSplitScreen->isChecked();
    for (QRadioButton *radio : {ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf, ui.radioTopBottom})
        radio->setEnabled(split);
}

void KvProfileSettingDlg::init3DSettingsData(KvProfileItem *profile, const CIInput *input, const COOutput *output)
{
    Q_UNUSED(output);
    int type = 0;
    int depth = 0;
    bool switchLR = false;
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
    int depth = 0;
    bool switchLR = false;
    const int type = get3DOutputType(depth, switchLR, true);
    // Index into m_image3D, in the order of the image3D_* properties; every
    // value without a picture of its own shows the half-width side by side one.
    int picture = 1;
    if (type >= 1 && type <= 4)
        picture = type - 1;
    else if (type >= 10 && type <= 19)
        picture = type - 10 + 4;

    QPixmap pixmap;
    if (!m_image3D[picture].isEmpty() && pixmap.load(m_image3D[picture]))
        pixmap = pixmap.scaled(m_ui->label3DPreview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_ui->label3DPreview->setPixmap(pixmap);
}

// ---------------------------------------------------------------------------
// Life cycle

void KvProfileSettingDlg::onCurrentItemIndexChanged(QModelIndex idxItem)
{
    const bool initial = idxItem == m_initialItemIndex;
    loadProfileItemData(idxItem, initial ? m_input : nullptr, initial ? m_output : nullptr);
    updateUIControlsState(idxItem);
}

bool KvProfileSettingDlg::loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output)
{
    KvProfileItem *profile = m_model ? m_model->profileByModelIndex(index) : nullptr;
    if (!profile)
        return false;
    initcmbVideoCodecs(profile, output);
    initcmbResolutions(profile, output);
    initcmbOutputAspectRatio(profile, output);
    initcmbFrameRates(profile, output);
    initcmbVideoBitrates(profile, output);
    if (m_zoomSettingEnabled)
        initcmbZoomMode(profile, input, output);
    initcmbAudioCodecs(profile, output);
    initcmbSampleRates(profile, output);
    initcmbChannels(profile, output);
    initcmbAudioBitrates(profile, output);
    init3DSettingsData(profile, input, output);
    return true;
}

void KvProfileSettingDlg::accept()
{
    if (isProfileUsable())
        HxDialogBase::accept();
}

void KvProfileSettingDlg::reject()
{
    close();
}

void KvProfileSettingDlg::onBtnBoxClicked(QAbstractButton *button)
{
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaultSettings();
}

bool KvProfileSettingDlg::isProfileUsable()
{
    KvProfileItem *selected = selectedProfile();
    if (!selected)
        return false;
    if (!m_checkUsable)
        return true;
    KvProfileItem copy(selected, nullptr);
    if (!retriveSettingValue(&copy, true))
        return false;
    return m_checkUsable(m_checkUsableUserData, &copy);
}

void KvProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    KvProfileItem *selected = selectedProfile();
    if (!selected)
        return;
    KvProfileUserGroup *userGroup = m_model->groupUserDefined();
    if (!userGroup) {
        showNotice(tr("This catalogue has no \"User Defined\" group, so no profile can be saved."));
        return;
    }

    QString name;
    for (;;) {
        HxInputDialog input(this);
        input.setWindowTitle(tr("Save As..."));
        input.setLabelText(tr("Please input the new profile's name:"));
        input.setTextValue(selected->name());
        input.setMaxInputLength(255);
        input.exec();
        if (input.result() != QDialog::Accepted)
            return;
        name = input.textValue();
        // Without "All Profiles" nothing lists the names, so every name is free.
        KvProfileAllGroup *all = m_model->groupAll();
        if (!all || !all->findProfileByName(name))
            break;
        const QDialogButtonBox::StandardButton answer = HxMessageBox::warning(
            this, tr("Save As..."), tr("The name you specified already exists, please input another one."),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Ok)
            return;
    }

    auto *created = new KvProfileItem(selected, m_model);
    if (!retriveSettingValue(created, true)) {
        delete created;
        return;
    }
    const int id = userGroup->newProfileID();
    if (id < 0) {
        delete created;
        showNotice(tr("No more user defined profiles can be created."));
        return;
    }
    created->setProfileID(id);
    created->setNativeName(name);
    created->setModel(m_model);
    const QModelIndex index = m_model->addUserProfile(created);
    m_model->addprofileextdata(id, getzoomSetting());
    // An invalid index would record a bogus (0, 0) entry in the recent list.
    if (index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model()) {
        m_ui->cmbProfile->setCurrentItemIndex(index);
        m_model->addRecentUsedProfile(index);
    }
}

void KvProfileSettingDlg::onBtnProfileDeleteClicked()
{
    KvProfileItem *profile = selectedProfile();
    KvProfileUserGroup *userGroup = m_model ? m_model->groupUserDefined() : nullptr;
    if (!profile || !userGroup || userGroup->itemIndex(profile) == -1)
        return;
    const QDialogButtonBox::StandardButton answer = HxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(profile->name()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Yes)
        return;
    m_profileBeingRemoved = profile;

    QModelIndex next;
    const int row = userGroup->itemIndex(profile);
    const int count = userGroup->itemCount();
    if (count >= 2) {
        next = m_model->index(row < count - 1 ? row + 1 : row - 1, 0, m_model->groupModelIndex(userGroup));
    } else {
        const QModelIndex fallback = m_model->defaultIndex();
        KvProfileItem *fallbackProfile = m_model->profileByModelIndex(fallback);
        if (!fallbackProfile || !m_model->isUserProfile(fallbackProfile)) {
            next = fallback;
        } else {
            HxProductInfo *info = HxProductInfo::instance();
            bool groupOk = false;
            bool profileOk = false;
            const int groupID = info->extendParam(QStringLiteral("profile_group_id")).toInt(&groupOk, 10);
            const int profileID = info->extendParam(QStringLiteral("profile_item_id")).toInt(&profileOk, 10);
            if (groupOk && profileOk)
                next = m_model->indexByGroupIDAndProfileID(groupID, profileID);
        }
    }
    m_model->setDefaultIndex(next);
    m_ui->cmbProfile->setCurrentItemIndex(next);

    // The profile leaves the catalogue only after the current event is handled.
    QTimer::singleShot(1, this, &KvProfileSettingDlg::removeUserProfile);
}

void KvProfileSettingDlg::removeUserProfile()
{
    KvProfileItem *profile = m_profileBeingRemoved.data();
    m_profileBeingRemoved.clear();
    if (!profile || !m_model)
        return;
    const int id = profile->profileID();
    m_model->removeUserProfile(profile);
    m_model->removeprofileextdata(id);
}

QDialogButtonBox::StandardButton KvProfileSettingDlg::querySavingModification()
{
    if (!isModified())
        return QDialogButtonBox::No;
    return HxMessageBox::question(this, tr("Profile Settings"), tr("You have changed some settings. Do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}
