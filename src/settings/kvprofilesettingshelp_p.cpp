/*
 * Supplies the translated help text for a control of the settings dialog, found by the control's
 * object name. The table pairs names with untranslated source strings, and noticeFor() scans it
 * and translates the matching string at the moment of the call. KvProfileSettingDlgUi asks for a
 * notice for each field it describes and sets it as the accessible description, also on the line
 * edit of an editable combo. Because no translated text is kept here, asking again after a
 * language change is enough to get the new wording.
 */
#include "kvprofilesettingshelp_p.h"

#include <QCoreApplication>

namespace {

// Two entries of the table point here, the anaglyph radio button and its combo box, so both give
// the same help and translators meet the text once. QT_TRANSLATE_NOOP only marks the literal for
// extraction and yields it unchanged; the translation happens later in noticeFor(). The wording is
// also the lookup key: changing even a space here makes existing translations miss, and the
// English text appears instead.
const char *const AnaglyphNotice = QT_TRANSLATE_NOOP(
    "KvProfileSettingDlg",
    "Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two "
    "lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up "
    "of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To "
    "view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or "
    "software needed.");
// The slider and the spin box edit the same kind of value, so both table entries refer to this one
// text. Like the anaglyph text it has to be declared above the table that names it.
const char *const DepthNotice = QT_TRANSLATE_NOOP(
    "KvProfileSettingDlg",
    "Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more "
    "3D Depth, the stronger space sense but the lower comfort level.");

// One row of the lookup table. Both members point to string literals, which live as long as the
// program, so a row owns nothing and needs no cleanup.
struct Notice {
    // Has to equal the widget's objectName() exactly, including case. Renaming a widget in the
    // form without changing its row makes noticeFor() return an empty text, with no error at build
    // time or at run time.
    const char *objectName;
    // The source text in English, not the text to show; it must pass through translate() with the
    // context it was marked with.
    const char *text;
};

// The order of rows has no effect on the result as long as each name occurs once; with a
// duplicate, the first row would win. A field added to KvProfileSettingDlgUi::describeFields()
// needs a row here as well, or its description is set to an empty text. The context repeated in
// each macro has to stay a literal, because the translation tools read it from the source, and it
// has to match the one used in noticeFor().
const Notice Notices[] = {
    {"cmbProfile", QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Select the output format from the \"Profile\" list.")},
    {"cmbVideoCodecs",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Encoder\" stands for Video Codec, convert media files to the selected format.")},
    {"cmbResolutions",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Resolution\" means the video size in Width(pixels)*Height(pixels).  You can "
                       "choose a similar size for your playback device screen resolution.")},
    {"cmbOutputAspectRatio",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Aspect Ratio\" means width to height ratio according to the screen aspect "
                       "of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, "
                       "1.77:1.Note: For the characteristic of certain encoder itself, the setting may "
                       "not be applied.")},
    {"cmbFrameRates",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Set how many frames should be displayed per second (FPS). Higher frame rate "
                       "increases the smoothness when played back, and usually 25--30 frame per second "
                       "can provide you with a very good viewing experience.")},
    {"cmbVideoBitrates",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Video Bitrate\" refers to either a constant number of bits used to Encode "
                       "each second of video, or the average number per second (in kbit/s). The Video "
                       "Bitrate is bigger, the image quality is better.")},
    {"cmbZoomMode",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Zoom Mode\" can deal with the blank edge when the aspect ratio of the "
                       "original and the output is different.")},
    {"cmbAudioCodecs",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Encoder\" stands for Audio Codec, convert media files to the selected format.")},
    {"cmbSampleRates",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Sample Rate\" refers to the sampling Frequency of an analog to digital "
                       "conversion (or analog capture). Sample Rate is measured in samples per second, "
                       "where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The "
                       "higher Sample Rate, the better aural effect.")},
    {"cmbChannels",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "In this setting, you can select the number of channals including 1(Mono), "
                       "2(Stereo) and 5.1.Note: Your selected audio track input has the same channels "
                       "when using 5.1 channels or higher audio output.")},
    {"cmbAudioBitrates",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "The \"Audio Bitrate\" refers to either a constant number of bits used to Encode "
                       "each second of audio, or the average number per second (in kbit/s). The Audio "
                       "Bitrate is bigger, the sound quality is better.")},
    {"chk3DEnable",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Check this option to turn on 3D settings. Uncheck to turn off 3D settings.")},
    {"radio3DAnaglyph", AnaglyphNotice},
    {"cmb3DAnaglyph", AnaglyphNotice},
    {"radio3DSideHalf",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the "
                       "entire frame for the left eye scaled down horizontally to fit the left-half of the frame, "
                       "and the entire frame for the right eye scaled down horizontally to fit the right side of "
                       "the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including "
                       "a 3D PC or 3D TV and a pair of assorted glasses.")},
    {"radio3DSide",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye "
                       "horizontally to fit the left side of the frame, and the right eye horizontally to fit the "
                       "right side of the frame. More specialized hardware are needed to play Side-by-Side 3D "
                       "videos, including a 3D PC or 3D TV and a pair of assorted glasses.")},
    {"radioTopBottomHalf",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the "
                       "entire frame for the left eye scaled down vertically to fit the top-half of the frame, and "
                       "the entire frame for the right eye scaled down vertically to fit the bottom side of the "
                       "frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D "
                       "PC or 3D TV and a pair of assorted glasses.")},
    {"radioTopBottom",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left "
                       "eye vertically to fit the top side of the frame, and the right eye vertically to fit the "
                       "bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D "
                       "videos, including a 3D PC or 3D TV and a pair of assorted glasses.")},
    {"slider3DDepth", DepthNotice},
    {"spin3DDepth", DepthNotice},
    {"chk3DSwitchLR",
     QT_TRANSLATE_NOOP("KvProfileSettingDlg",
                       "Change the viewed frame of left and right eyes to adjust the output effect. "
                       "Checking this option and unchecking, you can get the opposite space sense.")},
};

} // namespace

// Compares the name with each row in turn and stops at the first match; with a table this short a
// hash would gain nothing. For example "spin3DDepth" passes over the rows before it, reaches the
// one that holds DepthNotice, and returns that text in the current language.
QString KvProfileSettingsHelp::noticeFor(const QString &objectName)
{
    // Iterating by reference over the array itself means a new row is picked up without a count to
    // keep in step.
    for (const Notice &notice : Notices) {
        // QLatin1String wraps the literal without building a QString for each row. That suits
        // these names because they are plain ASCII.
        if (objectName == QLatin1String(notice.objectName))
            return QCoreApplication::translate("KvProfileSettingDlg", notice.text);
    }
    // An unknown or empty name is not treated as an error. Callers can pass the result straight to
    // setAccessibleDescription(), where the empty text clears what was there before.
    return QString();
}
