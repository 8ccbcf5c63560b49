// A converter front end using the library as a host does: start-up, a settings run and shut-down.
#include "converter.h"

// The window around the library's widgets.
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

// [host code]
#include <kvhostcodecfield.h>
#include <kvprofileallgroup.h>
#include <kvprofilebox.h>
#include <kvprofileitem.h>
#include <kvprofilemodel.h>
#include <kvprofilesettingdlg.h>

#include <kvprofiletypes.h>

#include <QDir>

using KvProfileTypes::Output3D;

bool Converter::start(const ConverterPaths &paths)
{
    m_paths = paths;
    const QString configDir = m_paths.configDir;

    // 1. the catalogue: one profile set of the database, then the user's own files
    if (!m_model->loadProfileFromDB(m_paths.database, m_paths.profileSet, m_paths.iconDir,
                                    configDir + QStringLiteral("/userprofiles.xml"),
                                    configDir + QStringLiteral("/recentprofiles.xml")))
        return false;
    m_model->loadprofileextdata(configDir);   // zoom choices of user profiles

    // 2. the picker, on the first profile of "All Profiles"
    const QModelIndex all = m_model->groupModelIndex(m_model->groupAll());
    m_box->setProfileModel(m_model, m_model->index(0, 0, all));
    connect(m_box, &KvProfileBox::currentItemIndexChanged, this, &Converter::onProfileChosen);
    onProfileChosen(m_box->currentItemIndex());
    return true;
}

// The host's records start as the current profile's values: the dialog shows them and
// its OK checks them, so zero-filled records would show empty boxes and fail.
void Converter::takeSettingsFrom(const KvProfileItem *profile, int zoom)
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
    m_input.output3D = static_cast<int>(profile->output3D());
    m_input.depth3D = profile->a3d_depth;
    m_input.switchLR3D = profile->a3d_switch_LR ? 1 : 0;
    if (profile->output3D() != Output3D::Off)
        m_input.flags |= CIInput::Flag3DInForce;
    else
        m_input.flags &= uint8_t(~CIInput::Flag3DInForce);
}

void Converter::onProfileChosen(const QModelIndex &index)
{
    KvProfileItem *profile = m_model->profileByModelIndex(index);
    if (!profile)
        return;
    // The zoom store holds the video zoom mode chosen for a user profile (KvProfileTypes::ZoomMode).
    const KvProfileTypes::ZoomMode zoom = m_model->isUserProfile(profile)
        ? m_model->profileZoomMode(profile->profileID()) : KvProfileTypes::ZoomMode::Full;
    takeSettingsFrom(profile, static_cast<int>(zoom));
}

bool Converter::editProfile()
{
    // 3. editing: the dialog starts from the host's records of the source and the output
    KvProfileSettingDlg dialog(this);
    dialog.setZoomSettingEnabled(true);
    // On OK the dialog asks whether the edited values are usable; the profile is a temporary copy.
    dialog.setProfileUsableCheck([](const KvProfileItem &profile) {
        return profile.audio_format != 0 || !profile.video_codec_name.isEmpty();
    });
    if (!dialog.init(m_model, m_box->currentItemIndex(), &m_input, &m_output))
        return false;
    // One preview picture per 3D output (a converter without 3D: dialog.set3DSettingsVisible(false)).
    const QDir previews(m_paths.previewDir);
    const struct {
        Output3D output;
        const char *file;
    } pictures[] = {
        {Output3D::SideBySideFull, "sbs_lr.png"},
        {Output3D::SideBySideHalf, "sbs_lr_half.png"},
        {Output3D::TopBottomFull, "sbs_tb.png"},
        {Output3D::TopBottomHalf, "sbs_tb_half.png"},
        {Output3D::AnaglyphRedCyanMonochrome, "anaglyph_rc_gray.png"},
        {Output3D::AnaglyphRedCyanHalfColor, "anaglyph_rc_half.png"},
        {Output3D::AnaglyphRedCyanFullColor, "anaglyph_rc_color.png"},
        {Output3D::AnaglyphRedCyanDubois, "anaglyph_rc_dubois.png"},
        {Output3D::AnaglyphGreenMagentaMonochrome, "anaglyph_gm_gray.png"},
        {Output3D::AnaglyphGreenMagentaHalfColor, "anaglyph_gm_half.png"},
        {Output3D::AnaglyphGreenMagentaFullColor, "anaglyph_gm_color.png"},
        {Output3D::AnaglyphAmberBlueMonochrome, "anaglyph_yb_gray.png"},
        {Output3D::AnaglyphAmberBlueHalfColor, "anaglyph_yb_half.png"},
        {Output3D::AnaglyphAmberBlueFullColor, "anaglyph_yb_color.png"},
    };
    for (const auto &picture : pictures)
        dialog.setPreviewImage(picture.output, previews.filePath(QString::fromLatin1(picture.file)));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // The dialog may have saved, switched or deleted profiles: follow its choice, then take its values.
    KvProfileItem settings;   // gets the chosen profile's values and name
    const bool valid = dialog.getUserSettings(&settings);
    const int zoom = static_cast<int>(dialog.zoomMode());
    m_box->setCurrentItemIndex(dialog.selectedItemIndex());
    if (valid)
        takeSettingsFrom(&settings, zoom);
    return true;
}

bool Converter::shutDown()
{
    // 4. shut-down: nothing is written unless the host asks
    const QString configDir = m_paths.configDir;
    QDir().mkpath(configDir);
    bool saved = m_model->saveUserProfiles(configDir + QStringLiteral("/userprofiles.xml"));
    saved = m_model->saveRecentUsedProfiles(configDir + QStringLiteral("/recentprofiles.xml")) && saved;
    saved = m_model->saveprofileextdata(configDir) && saved;
    return saved;
}
// [host code]

Converter::Converter(QWidget *parent)
    : QMainWindow(parent)
    , m_model(new KvProfileModel(this))
{
    std::memset(&m_input, 0, sizeof m_input);
    std::memset(&m_output, 0, sizeof m_output);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_box = new KvProfileBox(central);
    auto *settings = new QPushButton(tr("Settings..."), central);
    settings->setObjectName(QStringLiteral("btnSettings"));
    layout->addWidget(m_box);
    layout->addWidget(settings);
    layout->addStretch();
    setCentralWidget(central);
    setWindowTitle(tr("Converter"));
    connect(settings, &QPushButton::clicked, this, [this] { editProfile(); });
}

Converter::~Converter() = default;

void Converter::closeEvent(QCloseEvent *event)
{
    shutDown();
    event->accept();
}
