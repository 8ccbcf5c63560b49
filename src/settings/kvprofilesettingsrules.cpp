/*
 * Decides whether a resolution, an aspect ratio and a set of audio parameters are acceptable, and
 * supplies the translated notice to show when they are not. Typed texts go through the two
 * parsers, which write their outputs only on success, so a caller's values survive a refusal.
 * checkProfileValues() turns a stored profile's numbers into the same texts and sends them through
 * the same parsers, so stored and typed values are judged alike. The resolution range is the one
 * piece of shared state: changing it affects the checks and the notice from the next call on.
 */
#include "kvprofilesettingsrules.h"

#include "kvprofileitem.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace {

// Has to match the context written in the QT_TRANSLATE_NOOP macros below. The macros need their
// own literal because the extraction tools do not follow this constant.
const char *const Context = "KvProfileSettingDlg";

// The limits are spelled out in the text, and resolutionMessage() uses it only while the range
// equals a default-constructed ResolutionRange. If those defaults change, this text has to change
// with them.
const char *const ResolutionNotice = QT_TRANSLATE_NOOP(
    "KvProfileSettingDlg",
    "Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.");
// The same notice for a range the host set; %1*%2 is the smallest, %3*%4 the largest size.
const char *const RangeResolutionNotice = QT_TRANSLATE_NOOP(
    "KvProfileSettingDlg",
    "Please input valid resolution. Both width and height must be multiples of 2, and range from %1*%2 to %3*%4.");
const char *const AspectRatioNotice = QT_TRANSLATE_NOOP(
    "KvProfileSettingDlg",
    "Please input valid output aspect ratio. Valid input like \"16:9\", \"1.77:1\" or \"1.77\".");
// %1 takes a figure in kbps, while the checks work in bit/s, so callers divide by 1000 first.
const char *const LargerNotice = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is larger than %1 kbps.");
const char *const SmallerNotice = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is smaller than %1 kbps.");
const char *const MultipleNotice = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate must be multiples of 16.");
// The MP2 notices carry their limits in the text instead of a %1, so they have to be kept in step
// with the numbers compared in isAudioParameterValid().
const char *const Mp2LowLarger = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is larger than 160 kbps.");
const char *const Mp2LowSmaller = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is smaller than 8 kbps.");
const char *const Mp2HighLarger = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is larger than 384 kbps.");
const char *const Mp2HighSmaller = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Audio Bitrate is smaller than 32 kbps.");
const char *const AutoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Auto");

// Translates at each call and caches nothing, so a language change takes effect with the next
// message.
QString translated(const char *source)
{
    return QCoreApplication::translate(Context, source);
}

// Process-wide, like the host's other start-up settings; read and set on the GUI thread.
KvProfileSettingsRules::ResolutionRange &currentRange()
{
    // Built with the default limits on first use, so it does not depend on the order in which
    // static objects are initialized.
    static KvProfileSettingsRules::ResolutionRange range;
    return range;
}

// One term of an aspect ratio: the decimal number times 100, truncated toward
// zero (1.15 therefore gives 114, as double arithmetic has it). A text that is
// no number reads as 0; a product outside int is refused rather than converted.
bool hundredths(const QString &text, int &value)
{
    const double number = text.toDouble();
    const double scaled = number * 100.0;
    if (!std::isfinite(scaled) || scaled >= double(INT_MAX) + 1.0 || scaled <= double(INT_MIN) - 1.0)
        return false;
    value = static_cast<int>(std::trunc(scaled));
    return true;
}

// Per-channel limit of AAC in bit/s for a sample rate, 0 when the rate has none.
int aacPerChannelLimit(int sampleRate)
{
    switch (sampleRate) {
    case 16000: return 96000;
    case 22050: return 132000;
    case 32000: return 192000;
    case 44100: return 264000;
    case 48000: return 288000;
    default: return 0;
    }
}

} // namespace

QString KvProfileSettingsRules::resolutionPattern()
{
    // Checks the form only: "1*1" matches here and is refused later by parseResolution().
    // Anchoring makes the whole text count, so "640*480x" does not match, nor does "0640*480" with
    // its leading zero.
    return QRegularExpression::anchoredPattern(QStringLiteral("[1-9]\\d*\\*[1-9]\\d*"));
}

QString KvProfileSettingsRules::aspectRatioPattern()
{
    // Each term is a number from 1 up with at most two decimals, or a fraction from 0.01 to 0.99;
    // the second term is optional. "16:9", "1.77" and "0.05:1" match, while "0", "0.00" and
    // "1.777" do not. Two decimals are also all that hundredths() keeps.
    return QRegularExpression::anchoredPattern(QStringLiteral(
        "(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))))"
        "(:(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9])))))?"));
}

bool KvProfileSettingsRules::ResolutionRange::isValid() const
{
    // The lower bound of 2 matters beyond the range itself: toInt() gives 0 for a text that is no
    // number, and a minimum above 0 is what makes parseResolution() refuse it.
    return minWidth >= 2 && minHeight >= 2 && minWidth <= maxWidth && minHeight <= maxHeight;
}

bool KvProfileSettingsRules::ResolutionRange::operator==(const ResolutionRange &other) const
{
    return minWidth == other.minWidth && minHeight == other.minHeight && maxWidth == other.maxWidth
        && maxHeight == other.maxHeight;
}

KvProfileSettingsRules::ResolutionRange KvProfileSettingsRules::resolutionRange()
{
    // Returns a copy, so a caller cannot change the limits without passing the check in
    // setResolutionRange().
    return currentRange();
}

bool KvProfileSettingsRules::setResolutionRange(const ResolutionRange &range)
{
    // A refused range leaves the previous one in force.
    if (!range.isValid())
        return false;
    currentRange() = range;
    return true;
}

void KvProfileSettingsRules::resetResolutionRange()
{
    currentRange() = ResolutionRange();
}

bool KvProfileSettingsRules::isResolutionValid(int width, int height)
{
    const ResolutionRange &range = currentRange();
    // Both limits are inclusive. Evenness is tested separately from the range, so 641*480 fails
    // even where 640 and 642 pass.
    return width % 2 == 0 && height % 2 == 0 && width >= range.minWidth && width <= range.maxWidth
        && height >= range.minHeight && height <= range.maxHeight;
}

bool KvProfileSettingsRules::parseResolution(const QString &text, int &width, int &height)
{
    const QStringList parts = text.split(QLatin1Char('*'));
    // Exactly one "*" is required: "640" gives one part and "640*480*2" three, and both are
    // refused.
    if (parts.size() != 2)
        return false;
    // No success flag is needed: a text that is no number, or is too large for int, becomes 0,
    // which lies below any accepted minimum.
    const int w = parts.at(0).toInt();
    const int h = parts.at(1).toInt();
    if (!isResolutionValid(w, h))
        return false;
    width = w;
    height = h;
    return true;
}

QString KvProfileSettingsRules::autoAspectRatioText()
{
    return translated(AutoLabel);
}

bool KvProfileSettingsRules::parseAspectRatio(const QString &text, int &numerator, int &denominator)
{
    // The label is compared in the current language, and 0:0 stands for automatic. This has to
    // come before the numeric parsing, which would read the label as 0 and refuse it. A label left
    // over from another language is not recognized here.
    if (text == autoAspectRatioText()) {
        numerator = 0;
        denominator = 0;
        return true;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    int n = 0;
    int d = 0;
    if (parts.size() == 1) {
        const QString &x = parts.at(0);
        // 1.33 and 1.77 are rounded forms of 4:3 and 16:9. Taken literally, 1.77 would become
        // 177:100, so these two are matched as text; "1.78" gets no such treatment and gives
        // 89:50.
        if (x == QLatin1String("1.33")) {
            n = 4;
            d = 3;
        } else if (x == QLatin1String("1.77")) {
            n = 16;
            d = 9;
        } else {
            if (!hundredths(x, n))
                return false;
            // A single number is a ratio to 1, and its numerator is already in hundredths: "1.5"
            // gives 150:100, reduced below to 3:2.
            d = 100;
        }
    } else if (parts.size() == 2) {
        const QString &a = parts.at(0);
        const QString &b = parts.at(1);
        if (a == QLatin1String("1.33") && b == QLatin1String("1")) {
            n = 4;
            d = 3;
        } else if (a == QLatin1String("1.77") && b == QLatin1String("1")) {
            n = 16;
            // Both terms are scaled by 100, so the ratio is unchanged and decimals become whole
            // numbers. "16:9" becomes 1600:900 and is reduced to 16:9 again.
            d = 9;
        } else if (!hundredths(a, n) || !hundredths(b, d)) {
            return false;
        }
    } else {
        return false;
    }
    // A ratio that cannot be reduced has a zero or negative term: no screen has that shape.
    if (!CalcPrimeNumber(n, d))
        return false;
    numerator = n;
    denominator = d;
    return true;
}

// Reduces the fraction by its greatest common divisor, found with Euclid's algorithm; it does not
// look for primes. For 1600:900 the remainders are 700, 200, 100 and 0, so both are divided by
// 100. On failure the arguments are left unchanged.
bool KvProfileSettingsRules::CalcPrimeNumber(int &numerator, int &denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return false;
    int a = numerator;
    int b = denominator;
    // No ordering of the terms is needed: when a is smaller than b, the first pass merely swaps
    // them. Both start above zero, so a ends as at least 1 and the divisions below are defined.
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    numerator /= a;
    denominator /= a;
    return true;
}

// Each codec has its own rule, with bitrate in bit/s. A codec or sample rate that has no rule here
// passes, so true means "no known objection". message is written only when the result is false.
bool KvProfileSettingsRules::isAudioParameterValid(const QString &codec, int sampleRate, int channels, int bitrate,
                                                   QString &message)
{
    if (codec == QLatin1String("libfaac")) {
        const int limit = aacPerChannelLimit(sampleRate);
        // Without a channel row there is no per-channel figure to check.
        if (limit > 0 && channels > 0 && bitrate / channels > limit) {
            // The notice gives the limit for all channels together, not per channel. At 44100 Hz
            // with 2 channels, 640000 bit/s is 320000 per channel, above 264000, so it reports 528
            // kbps.
            message = translated(LargerNotice).arg(qint64(limit / 1000) * channels);
            return false;
        }
        return true;
    }
    if (codec == QLatin1String("ac3")) {
        int most = 0;
        int least = 0;
        // The AC3 limits apply to the total bitrate whatever the channel count, and both ends are
        // allowed: at 44100 Hz, 32000 and 448000 pass.
        if (sampleRate == 16000 || sampleRate == 22050) {
            most = 224000;
            least = 16000;
        } else if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
            most = 448000;
            least = 32000;
        } else {
            return true;
        }
        if (bitrate > most) {
            message = translated(LargerNotice).arg(most / 1000);
            return false;
        }
        if (bitrate < least) {
            message = translated(SmallerNotice).arg(least / 1000);
            return false;
        }
        return true;
    }
    if (codec == QLatin1String("mp2")) {
        if (sampleRate == 16000 || sampleRate == 22050) {
            // Low rates move in steps of 8000 below 64000 and of 16000 from there on: 56000
            // passes, 72000 does not. The step is tested before the limits, so a value that breaks
            // both rules gets the notice about multiples.
            const int step = bitrate < 64000 ? 8000 : 16000;
            if (bitrate % step != 0) {
                message = translated(MultipleNotice);
                return false;
            }
            if (bitrate > 160000) {
                message = translated(Mp2LowLarger);
                return false;
            }
            if (bitrate < 8000) {
                message = translated(Mp2LowSmaller);
                return false;
            }
        } else if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
            if (bitrate % 16000 != 0) {
                message = translated(MultipleNotice);
                return false;
            }
            if (bitrate > 384000) {
                message = translated(Mp2HighLarger);
                return false;
            }
            if (bitrate < 32000) {
                message = translated(Mp2HighSmaller);
                return false;
            }
        }
        return true;
    }
    return true;
}

// Entries have the form codec name, "$", display name. A codec name may occur more than once under
// different display names, as pcm_s16le does, so only the whole entry is unique.
QStringList KvProfileSettingsRules::fiveOneCodecList()
{
    return {
        QStringLiteral("libfaac$AAC"),
        QStringLiteral("pcm_s16le$PCM s16le"),
        QStringLiteral("pcm_s16be$AIFF"),
        QStringLiteral("pcm_s16be$AU"),
        QStringLiteral("pcm_s16le$WAV"),
        QStringLiteral("ac3$AC3"),
        QStringLiteral("wmapro_dmo$WMA9"),
        QStringLiteral("flac$FLAC"),
        QStringLiteral("pcm_s24be$AIFF 24bit"),
        QStringLiteral("pcm_s24le$WAV 24bit"),
    };
}

bool KvProfileSettingsRules::supportsFiveOneChannels(const QString &codec)
{
    const QStringList list = fiveOneCodecList();
    for (const QString &entry : list) {
        // Compares the part before "$" as a whole, so "pcm_s16" does not match "pcm_s16le".
        if (entry.section(QLatin1Char('$'), 0, 0) == codec)
            return true;
    }
    return false;
}

QString KvProfileSettingsRules::resolutionMessage()
{
    // The default range keeps the notice translators and hosts already know.
    const ResolutionRange &range = currentRange();
    if (range == ResolutionRange())
        return translated(ResolutionNotice);
    // Each arg() call fills the lowest-numbered marker left, so the order here has to follow %1 to
    // %4. Translators may still place the markers in any order.
    return translated(RangeResolutionNotice)
        .arg(range.minWidth)
        .arg(range.minHeight)
        .arg(range.maxWidth)
        .arg(range.maxHeight);
}

QString KvProfileSettingsRules::aspectRatioMessage()
{
    return translated(AspectRatioNotice);
}

// Gathers the notices for all failed checks instead of stopping at the first, in the order
// resolution, aspect ratio, audio. An empty list means nothing was objected to, which is also the
// answer for a null profile.
QStringList KvProfileSettingsRules::checkProfileValues(const KvProfileItem *profile)
{
    QStringList messages;
    if (!profile)
        return messages;
    // Resolution and aspect ratio are checked only when audio_format is 0; the audio check below
    // runs for every profile.
    if (profile->audio_format == 0) {
        // The dialog shows these values as the texts below and reads the texts back.
        int width = 0;
        int height = 0;
        if (!parseResolution(QStringLiteral("%1*%2").arg(profile->width).arg(profile->height), width, height))
            messages.append(resolutionMessage());
        // Only 0:0 counts as automatic and skips the parser, which would refuse it as text. With a
        // single zero, such as 0:9, the parser runs and the ratio is reported.
        const bool automatic = profile->DisplayRatioWidth == 0 && profile->DisplayRatioHeight == 0;
        int numerator = 0;
        int denominator = 0;
        if (!automatic
            && !parseAspectRatio(
                QStringLiteral("%1:%2").arg(profile->DisplayRatioWidth).arg(profile->DisplayRatioHeight), numerator,
                denominator))
            messages.append(aspectRatioMessage());
    }
    QString audioMessage;
    if (!isAudioParameterValid(profile->audio_codec_name, profile->sample_rate, profile->channel,
                               profile->audio_bitrate, audioMessage))
        messages.append(audioMessage);
    return messages;
}
