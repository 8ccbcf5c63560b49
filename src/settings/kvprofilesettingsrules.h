#ifndef KVPROFILESETTINGSRULES_H
#define KVPROFILESETTINGSRULES_H

#include "kvprofile_export.h"

#include <QString>
#include <QStringList>

class KvProfileItem;

/**
 * The limits the profile settings dialog applies to edited values: the
 * resolution and aspect-ratio texts, the audio bitrate per codec and sample
 * rate, and the codecs that may carry 5.1 channels. Shared with tools that
 * check shipped profiles, so both refuse exactly the same values with the
 * same (translated) messages, context "KvProfileSettingDlg".
 */
class KVPROFILE_EXPORT KvProfileSettingsRules
{
public:
    /// The default resolution range: lowest and highest accepted width and height (inclusive).
    static constexpr int MinWidth = 64;
    static constexpr int MaxWidth = 1920;
    static constexpr int MinHeight = 64;
    static constexpr int MaxHeight = 1280;

    /// An inclusive range of accepted widths and heights; the default is 64*64 to 1920*1280.
    struct ResolutionRange {
        int minWidth = MinWidth;
        int minHeight = MinHeight;
        int maxWidth = MaxWidth;
        int maxHeight = MaxHeight;
        /// Every bound at least 2 and no minimum above its maximum.
        bool isValid() const;
        bool operator==(const ResolutionRange &other) const;
        bool operator!=(const ResolutionRange &other) const { return !(*this == other); }
    };

    /// The range the dialog's validation and the check tool apply, for the whole process.
    static ResolutionRange resolutionRange();
    /// Sets the range for the whole process (GUI thread, before dialogs validate);
    /// false, and the range unchanged, when range is not valid.
    static bool setResolutionRange(const ResolutionRange &range);
    /// Back to the default range.
    static void resetResolutionRange();

    /// Pattern of the resolution edit field ("width*height"), anchored for an exact match.
    static QString resolutionPattern();
    /// Pattern of the aspect-ratio edit field ("16:9", "1.77:1", "1.77"), anchored for an exact match.
    static QString aspectRatioPattern();

    /// Even width and height within resolutionRange().
    static bool isResolutionValid(int width, int height);
    /// Splits "width*height" and checks it with isResolutionValid(); on failure the outputs stay untouched.
    static bool parseResolution(const QString &text, int &width, int &height);

    /// The translated label of the automatic aspect ratio ("Auto").
    static QString autoAspectRatioText();
    /// Turns an aspect-ratio text into a reduced ratio: autoAspectRatioText() gives 0:0,
    /// "1.33" and "1.77" (alone or over "1") give 4:3 and 16:9, other decimals are taken
    /// to two places and reduced. False (outputs untouched) for any other text, a zero
    /// or negative term, or a term too large to represent.
    static bool parseAspectRatio(const QString &text, int &numerator, int &denominator);
    /// Reduces a ratio of two positive numbers to lowest terms; false (unchanged) when a term is not positive.
    static bool CalcPrimeNumber(int &numerator, int &denominator);

    /// Checks an audio bitrate (bit/s) against the limits of codec and sample rate; on
    /// failure message receives the translated notice. A channel count below 1 skips the
    /// per-channel limit of "libfaac".
    static bool isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate,
                                      QString &message);

    /// The audio codecs that may encode 5.1 channels, as "id$display name" entries.
    static QStringList fiveOneCodecList();
    /// Whether codec (an id, compared exactly) is in fiveOneCodecList().
    static bool supportsFiveOneChannels(const QString &codec);

    /// The translated notices the dialog shows for a refused resolution or aspect ratio;
    /// the resolution notice names the bounds of resolutionRange().
    static QString resolutionMessage();
    static QString aspectRatioMessage();

    /// The notices the dialog would show for the profile's own stored values, in the
    /// order resolution, aspect ratio, audio (video checks skipped for audio-only
    /// profiles); empty when all of them pass or for a null profile.
    static QStringList checkProfileValues(const KvProfileItem *profile);

private:
    KvProfileSettingsRules() = delete;
};

#endif
