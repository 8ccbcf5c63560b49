#include "kvprofileitem.h"

#include "kvprofilemodel.h"

#include "ciinput.h"
#include "cooutput.h"

#include <cstring>

namespace {

// The host's codec ids are fixed-size 8-bit fields; never read past them even
// when the host left out the terminating NUL.
template<std::size_t N>
QString fromLocal8BitField(const char (&field)[N])
{
    const void *end = std::memchr(field, '\0', N);
    const int length = end ? int(static_cast<const char *>(end) - field) : int(N);
    return QString::fromLocal8Bit(field, length);
}

bool isH264Codec(const QString &codec)
{
    return codec.trimmed() == QLatin1String("libx264");
}

} // namespace

KvProfileItem::KvProfileItem(QObject *parent)
    : KvProfileModelItem(parent)
{
}

KvProfileItem::KvProfileItem(const KvProfileItem *other, QObject *parent)
    : KvProfileModelItem(parent)
{
    copy(other);
}

KvProfileItem::~KvProfileItem() = default;

void KvProfileItem::setProfileID(int id)
{
    if (id == m_profileID)
        return;
    m_profileID = id;
    if (KvProfileModel *owner = model())
        owner->noteNodeIdChanged(false);
}

bool KvProfileItem::copy(const KvProfileItem *other)
{
    if (!other)
        return false;
    if (other == this)
        return true;

    setNativeDescription(other->nativeDescription());
    setIconPixmap(other->KvProfileModelItem::icon());
    setIconLargePixmap(other->iconLarge());
    setFlags(other->getFlags());

    icon = other->icon;
    icon_large = other->icon_large;
    format_ext = other->format_ext;
    format_name = other->format_name;
    audio_format = other->audio_format;
    a3d_output = other->a3d_output;
    a3d_depth = other->a3d_depth;
    a3d_switch_LR = other->a3d_switch_LR;
    video_codec_name = other->video_codec_name;
    width = other->width;
    height = other->height;
    keep_ori_frame_rate = other->keep_ori_frame_rate;
    frame_rate = other->frame_rate;
    video_bitrate = other->video_bitrate;
    DisplayRatioWidth = other->DisplayRatioWidth;
    DisplayRatioHeight = other->DisplayRatioHeight;
    audio_codec_name = other->audio_codec_name;
    sample_rate = other->sample_rate;
    audio_bitrate = other->audio_bitrate;
    channel = other->channel;
    extra_param = other->extra_param;
    video_codecs = other->video_codecs;
    resolutions = other->resolutions;
    frame_rates = other->frame_rates;
    video_bitrates = other->video_bitrates;
    audio_codecs = other->audio_codecs;
    sample_rates = other->sample_rates;
    audio_bitrates = other->audio_bitrates;
    channels = other->channels;
    return true;
}

bool KvProfileItem::adjustByOutput(const CIInput *input, const COOutput *output)
{
    if (!input || !output)
        return false;

    video_codec_name = fromLocal8BitField(output->videoCodec);
    width = output->width;
    height = output->height;
    frame_rate = output->frameRate;
    video_bitrate = output->videoBitrate;
    DisplayRatioWidth = output->displayRatioWidth;
    DisplayRatioHeight = output->displayRatioHeight;
    audio_codec_name = fromLocal8BitField(output->audioCodec);
    sample_rate = output->sampleRate;
    channel = output->channels;
    audio_bitrate = output->audioBitrate;

    // The 3D values are taken whether or not the input marks them as in force.
    a3d_output = input->output3D;
    a3d_depth = input->depth3D;
    a3d_switch_LR = input->switchLR3D != 0;
    return true;
}

bool KvProfileItem::isCUDASupportVideoCodec(const QString &codec) const
{
    return isH264Codec(codec);
}

bool KvProfileItem::isATISupportVideoCodec(const QString &codec) const
{
    // Profiles whose presets the ATI encoder cannot handle.
    switch (m_profileID) {
    case 37:
    case 213:
    case 265:
    case 269:
    case 270:
    case 287:
        return false;
    default:
        return isH264Codec(codec);
    }
}
