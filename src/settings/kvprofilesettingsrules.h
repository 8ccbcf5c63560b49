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
 *
 * A host whose encoder takes other sizes sets its range once with
 * setResolutionRange(), before any dialog validates.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileSettingsRules
{
public:
    /// The default resolution range: lowest and highest accepted width and height (inclusive).
    static constexpr int MinWidth = 64;
    static constexpr int MaxWidth = 1920;   ///< highest width of the default range
    static constexpr int MinHeight = 64;    ///< lowest height of the default range
    static constexpr int MaxHeight = 1280;  ///< highest height of the default range

    /// An inclusive range of accepted widths and heights; the default is 64*64 to 1920*1280.
    struct ResolutionRange {
        int minWidth = MinWidth;   ///< lowest accepted width
        int minHeight = MinHeight; ///< lowest accepted height
        int maxWidth = MaxWidth;   ///< highest accepted width
        int maxHeight = MaxHeight; ///< highest accepted height
        /// @return whether every bound is at least 2 and no minimum is above its maximum
        bool isValid() const;
        /// @param other another range @return whether all four bounds are equal
        bool operator==(const ResolutionRange &other) const;
        /// @param other another range @return whether a bound differs
        bool operator!=(const ResolutionRange &other) const { return !(*this == other); }
    };

    /// @return the range the dialog's validation and the check tool apply, for the whole process
    static ResolutionRange resolutionRange();
    /**
     * Sets the range for the whole process (GUI thread, before dialogs validate).
     * @param range the new range
     * @return true; false, and the range unchanged, when range is not valid
     */
    static bool setResolutionRange(const ResolutionRange &range);
    /// Back to the default range.
    static void resetResolutionRange();

    /// @return the pattern of the resolution edit field ("width*height"), anchored for an exact match
    static QString resolutionPattern();
    /// @return the pattern of the aspect-ratio edit field ("16:9", "1.77:1", "1.77"), anchored for an exact match
    static QString aspectRatioPattern();

    /// @param width pixels @param height pixels @return whether both are even and within resolutionRange()
    static bool isResolutionValid(int width, int height);
    /**
     * Splits "width*height" and checks it with isResolutionValid().
     * @param text the resolution text
     * @param[out] width receives the width @param[out] height receives the height
     * @return true; false (outputs untouched) for a malformed or refused resolution
     */
    static bool parseResolution(const QString &text, int &width, int &height);

    /// @return the translated label of the automatic aspect ratio ("Auto")
    static QString autoAspectRatioText();
    /**
     * Turns an aspect-ratio text into a reduced ratio: autoAspectRatioText() gives 0:0,
     * "1.33" and "1.77" (alone or over "1") give 4:3 and 16:9, other decimals are taken
     * to two places and reduced.
     * @param text the aspect-ratio text
     * @param[out] numerator receives the width term @param[out] denominator receives the height term
     * @return true; false (outputs untouched) for any other text, a zero or negative term, or a
     *         term too large to represent
     */
    static bool parseAspectRatio(const QString &text, int &numerator, int &denominator);
    /**
     * Reduces a ratio of two positive numbers to lowest terms.
     * @param[in,out] numerator the first term @param[in,out] denominator the second term
     * @return true; false (unchanged) when a term is not positive
     */
    static bool CalcPrimeNumber(int &numerator, int &denominator);

    /**
     * Checks an audio bitrate against the limits of codec and sample rate.
     * @param codec the audio codec id @param sampleRate Hz
     * @param channels the channel count; below 1 skips the per-channel limit of "libfaac"
     * @param bitrate bit/s
     * @param[out] message receives the translated notice on failure
     * @return whether the bitrate is accepted
     */
    static bool isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate,
                                      QString &message);

    /// @return the audio codecs that may encode 5.1 channels, as "id$display name" entries
    static QStringList fiveOneCodecList();
    /// @param codec an audio codec id, compared exactly @return whether it is in fiveOneCodecList()
    static bool supportsFiveOneChannels(const QString &codec);

    /// @return the translated notice the dialog shows for a refused resolution, naming the bounds of resolutionRange()
    static QString resolutionMessage();
    /// @return the translated notice the dialog shows for a refused aspect ratio
    static QString aspectRatioMessage();

    /**
     * The notices the dialog would show for a profile's own stored values.
     * @param profile the profile (borrowed), or null
     * @return the notices in the order resolution, aspect ratio, audio (video checks skipped for
     *         audio-only profiles); empty when all of them pass or for a null profile
     */
    static QStringList checkProfileValues(const KvProfileItem *profile);

private:
    KvProfileSettingsRules() = delete;
};

#endif
