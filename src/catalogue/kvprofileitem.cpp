/*
 * Holds a profile's id and fills its settings either from another profile or from a host's input
 * and output records. The settings are public members written directly, while the id sits in the
 * private part and changes only through setProfileID(), which lets the owning model follow. Both
 * filling paths leave the id alone. The codec checks at the end combine a codec text with, for
 * ATI, the current id.
 */
#include "kvprofileitem.h"

#include "kvhostcodecfield.h"
#include "kvprofilefield_p.h"
#include "kvprofilemodel.h"

#include "ciinput.h"
#include "cooutput.h"

namespace {

// Both encoder checks end here, so a change affects both: " libx264 " passes, "libx264rgb" does
// not.
bool isH264Codec(const QString &codec)
{
    return codec.trimmed() == QLatin1String("libx264");
}

} // namespace

class KvProfileItem::Private
{
public:
    int m_profileID = -1;
};

KvProfileItem::KvProfileItem(QObject *parent)
    : KvProfileModelItem(parent)
    , d(new Private)
{
}

KvProfileItem::KvProfileItem(const KvProfileItem *other, QObject *parent)
    : KvProfileModelItem(parent)
    , d(new Private)
{
    // A null source makes copy() return false, which is ignored here, so the member defaults and
    // id -1 stand.
    copy(other);
}

KvProfileItem::~KvProfileItem() = default;

int KvProfileItem::profileID() const
{
    return d->m_profileID;
}

void KvProfileItem::setProfileID(int id)
{
    if (id == d->m_profileID)
        return;
    d->m_profileID = id;
    // The id is stored first, so a model that calls profileID() during this notification gets the
    // new value.
    if (KvProfileModel *owner = model())
        owner->noteProfileIdChanged(this);
}

bool KvProfileItem::copy(const KvProfileItem *other)
{
    if (!other)
        return false;
    // Copying onto itself counts as success, with no setter run.
    if (other == this)
        return true;

    // Description, flags and every setting come from the field table; the
    // pictures are no field of the files, so they are taken here.
    setIconImage(other->iconImage());
    setIconLargeImage(other->iconLargeImage());
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (!field->has(KvProfileField::NotCopied))
            field->copy(*this, *other);
    }
    return true;
}

bool KvProfileItem::adjustByOutput(const CIInput *input, const COOutput *output)
{
    // Both pointers are tested before the first assignment, so a failed call never leaves a
    // half-updated profile.
    if (!input || !output)
        return false;

    video_codec_name = KvHostCodecField::read(output->videoCodec);
    width = output->width;
    height = output->height;
    frame_rate = output->frameRate;
    video_bitrate = output->videoBitrate;
    DisplayRatioWidth = output->displayRatioWidth;
    DisplayRatioHeight = output->displayRatioHeight;
    audio_codec_name = KvHostCodecField::read(output->audioCodec);
    sample_rate = output->sampleRate;
    channel = output->channels;
    audio_bitrate = output->audioBitrate;

    // The 3D values are taken whether or not the input marks them as in force.
    a3d_output = input->output3D;
    a3d_depth = input->depth3D;
    // Any non-zero switch value becomes true, so 2 is stored the same as 1.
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
    switch (d->m_profileID) {
    // The id decides before the codec is looked at: profile 37 with "libx264" gives false here but
    // true from the CUDA check.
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
