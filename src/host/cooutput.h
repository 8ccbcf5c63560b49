#ifndef COOUTPUT_H
#define COOUTPUT_H

#include <cstddef>
#include <cstdint>

/**
 * @brief The host's record of the output settings currently chosen for a source.
 *
 * The library reads the fields below at fixed byte offsets (checked with
 * static_assert) and never writes them; everything in the reserved areas
 * belongs to the host. It receives the record as a borrowed `const COOutput *`
 * in KvProfileItem::adjustByOutput() and KvProfileSettingDlg::init(); the
 * dialog keeps the pointer, so the record must outlive the dialog. The two
 * codec fields are read through KvHostCodecField.
 *
 * @since 1.0
 */
struct COOutput
{
    char reserved0[548];     ///< the host's own data (not read)
    char videoCodec[32];     ///< NUL-terminated 8-bit codec id (matches video_codec_name)
    int32_t width;           ///< pixels
    int32_t height;          ///< pixels
    int32_t frameRate;       ///< frame_rate value
    int32_t videoBitrate;    ///< video_bitrate value
    int32_t displayRatioWidth;  ///< 0 with displayRatioHeight 0: automatic
    int32_t displayRatioHeight; ///< 0 with displayRatioWidth 0: automatic
    char audioCodec[32];     ///< NUL-terminated 8-bit codec id (matches audio_codec_name)
    int32_t sampleRate;      ///< Hz
    int32_t channels;        ///< 1, 2, 6 for 5.1
    int32_t audioBitrate;    ///< bit/s
    char reserved1[128];     ///< the host's own data (not read)
};

static_assert(offsetof(COOutput, videoCodec) == 548, "COOutput layout");
static_assert(offsetof(COOutput, width) == 580, "COOutput layout");
static_assert(offsetof(COOutput, height) == 584, "COOutput layout");
static_assert(offsetof(COOutput, frameRate) == 588, "COOutput layout");
static_assert(offsetof(COOutput, videoBitrate) == 592, "COOutput layout");
static_assert(offsetof(COOutput, displayRatioWidth) == 596, "COOutput layout");
static_assert(offsetof(COOutput, displayRatioHeight) == 600, "COOutput layout");
static_assert(offsetof(COOutput, audioCodec) == 604, "COOutput layout");
static_assert(offsetof(COOutput, sampleRate) == 636, "COOutput layout");
static_assert(offsetof(COOutput, channels) == 640, "COOutput layout");
static_assert(offsetof(COOutput, audioBitrate) == 644, "COOutput layout");

#endif
