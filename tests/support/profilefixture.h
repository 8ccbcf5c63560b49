#ifndef PROFILEFIXTURE_H
#define PROFILEFIXTURE_H

// The profile with every field filled, shared by the tests of every format
// that carries a profile, and comparisons that walk the library's field table.

#include "kvprofilefield_p.h"
#include "kvprofileitem.h"

#include <QString>
#include <QStringList>

namespace ProfileFixture {

/// The element names of the profile body in file order, written out here so the
/// library's table is checked against them rather than against itself.
inline QStringList bodyElements()
{
    return {QStringLiteral("ProfileName"), QStringLiteral("ProfileIcon"), QStringLiteral("ProfileIconLarge"),
            QStringLiteral("Description"), QStringLiteral("Flags"), QStringLiteral("FormatExt"),
            QStringLiteral("FormatName"), QStringLiteral("AudioFormat"), QStringLiteral("A3DOutput"),
            QStringLiteral("A3DDepth"), QStringLiteral("A3DSwitchLR"), QStringLiteral("VideoCodecName"),
            QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("KeepOriFrameRate"),
            QStringLiteral("FrameRate"), QStringLiteral("VideoBitRate"), QStringLiteral("DisplayRatioWidth"),
            QStringLiteral("DisplayRatioHeight"), QStringLiteral("AudioCodecName"), QStringLiteral("SampleRate"),
            QStringLiteral("AudioBitRate"), QStringLiteral("Channel"), QStringLiteral("ExtraParam"),
            QStringLiteral("Resolutions"), QStringLiteral("FrameRates"), QStringLiteral("VideoCodecs"),
            QStringLiteral("VideoBitRates"), QStringLiteral("SampleRates"), QStringLiteral("Channels"),
            QStringLiteral("AudioCodecs"), QStringLiteral("AudioBitRates")};
}

/// Fills every field of the record with a value unlike its initial one; the name
/// and the texts hold characters the XML files must escape.
inline void fillEveryField(KvProfileItem &p)
{
    p.setNativeName(QStringLiteral("Mein Profil <1> & \"Größe\""));
    p.setNativeDescription(QStringLiteral("Größe & <Qualität> \"quoted\" 'single'"));
    p.icon = QStringLiteral("p.png");
    p.icon_large = QStringLiteral("pl.png");
    p.setFlags(5);
    p.format_ext = QStringLiteral("mkv");
    p.format_name = QStringLiteral("matroska");
    p.audio_format = 1;
    p.a3d_output = 13;
    p.a3d_depth = 27;
    p.a3d_switch_LR = true;
    p.video_codec_name = QStringLiteral("libx264");
    p.width = 1280;
    p.height = 720;
    p.keep_ori_frame_rate = 1;
    p.frame_rate = 25;
    p.video_bitrate = 3000000;
    p.DisplayRatioWidth = 16;
    p.DisplayRatioHeight = 9;
    p.audio_codec_name = QStringLiteral("ac3");
    p.sample_rate = 48000;
    p.audio_bitrate = 384000;
    p.channel = 6;
    p.extra_param = QStringLiteral("-preset slow -x264opts \"ref=4:bframes=3\"");
    p.resolutions = QStringLiteral("1280*720,1920*1080");
    p.frame_rates = QStringLiteral("0$Keep Original,25$25");
    p.video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    p.video_bitrates = QStringLiteral("3000000$3000 kbps");
    p.sample_rates = QStringLiteral("48000$48000 Hz");
    p.channels = QStringLiteral("2$Stereo,6$5.1");
    p.audio_codecs = QStringLiteral("ac3$AC3");
    p.audio_bitrates = QStringLiteral("384000$384 kbps");
}

/// Element names of the fields whose values differ between a and b (the name only with withName).
inline QStringList differingFields(const KvProfileItem &a, const KvProfileItem &b, bool withName = true)
{
    QStringList names;
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (!withName && field->has(KvProfileField::NotCopied))
            continue;
        if (!field->equal(a, b))
            names.append(field->elementName() + QStringLiteral(": ") + field->xmlValue(a) + QStringLiteral(" != ")
                         + field->xmlValue(b));
    }
    return names;
}

/// Every field's value as its file text, in table order.
inline QStringList valuesOf(const KvProfileItem &p)
{
    QStringList values;
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
        values.append(field->xmlValue(p));
    return values;
}

} // namespace ProfileFixture

#endif
