#ifndef KVPROFILETYPES_H
#define KVPROFILETYPES_H

#include "kvprofile_export.h"

#include <QFlags>
#include <QObject>

/**
 * @brief Named values for the integer codes that profiles, the zoom store and the host
 * records carry.
 *
 * The library's calls keep taking and returning the plain ints (they are what the
 * catalogue, the files and CIInput store); these enums name them, and the calls marked
 * "@since 1.1" beside the int ones take them directly. The values are fixed: a stored
 * int and the enum with that value mean the same thing, so a host may cast either way.
 *
 * @since 1.1
 */
namespace KvProfileTypes
{
Q_NAMESPACE_EXPORT(KVPROFILE_EXPORT)

/**
 * @brief Video zoom mode: how a picture of another aspect ratio fills the output frame.
 *
 * Not the screen zoom factor (HxResourceMgr::getZoomDPI()). The codes are those of
 * CIInput::zoomMode, of the zoom store (KvProfileModel::getprofileextdata()) and of the
 * settings dialog's zoom list (KvProfileSettingDlg::getzoomSetting()).
 * @since 1.1
 */
enum class ZoomMode : int {
    Full = 0,       ///< stretched to the whole frame ("Full")
    Letterbox = 1,  ///< whole picture, blank bars where the ratios differ ("Letterbox"); the default
    PanAndScan = 4, ///< frame filled, picture cut where the ratios differ ("Pan & Scan")
    Medium = 5      ///< between letterbox and pan & scan ("Medium")
};
Q_ENUM_NS(ZoomMode)

/**
 * @brief 3D output of a profile: the value of KvProfileItem::a3d_output (column
 * "3d_output") and of the 3D type in CIInput.
 * @since 1.1
 */
enum class Output3D : int {
    Off = 0,                             ///< no 3D output (any value below 1 reads as off)
    SideBySideFull = 1,                  ///< side by side, full width
    SideBySideHalf = 2,                  ///< side by side, half width
    TopBottomFull = 3,                   ///< top and bottom, full height
    TopBottomHalf = 4,                   ///< top and bottom, half height
    AnaglyphRedCyanMonochrome = 10,      ///< red/cyan anaglyph, monochrome
    AnaglyphRedCyanHalfColor = 11,       ///< red/cyan anaglyph, half colour
    AnaglyphRedCyanFullColor = 12,       ///< red/cyan anaglyph, full colour
    AnaglyphRedCyanDubois = 13,          ///< red/cyan anaglyph, high quality Dubois
    AnaglyphGreenMagentaMonochrome = 14, ///< green/magenta anaglyph, monochrome
    AnaglyphGreenMagentaHalfColor = 15,  ///< green/magenta anaglyph, half colour
    AnaglyphGreenMagentaFullColor = 16,  ///< green/magenta anaglyph, full colour
    AnaglyphAmberBlueMonochrome = 17,    ///< amber/blue anaglyph, monochrome
    AnaglyphAmberBlueHalfColor = 18,     ///< amber/blue anaglyph, half colour
    AnaglyphAmberBlueFullColor = 19      ///< amber/blue anaglyph, full colour
};
Q_ENUM_NS(Output3D)

/**
 * @brief Whether a 3D output is one of the anaglyph types (10 to 19).
 * @param output the 3D output
 * @return true for the ten anaglyph types
 * @since 1.1
 */
constexpr bool isAnaglyph(Output3D output)
{
    return static_cast<int>(output) >= 10 && static_cast<int>(output) <= 19;
}

/**
 * @brief Whether a 3D output is one of the four split-screen types (1 to 4).
 * @param output the 3D output
 * @return true for side by side and top and bottom, full or half
 * @since 1.1
 */
constexpr bool isSplitScreen(Output3D output)
{
    return static_cast<int>(output) >= 1 && static_cast<int>(output) <= 4;
}

/**
 * @brief How the picker's search field finds profiles (KvProfileBox::setSearchMode()).
 *
 * Either mode searches "All Profiles" and starts with the first character typed.
 * @since 2.0
 */
enum class SearchMode : int {
    /**
     * The classic search, the default: the text is a case-insensitive regular expression
     * over the names, in which only "(", ")" and "*" stand for themselves; the words must
     * stand side by side in the order typed, and a text that is no valid expression
     * ("[HQ") finds nothing.
     */
    Pattern = 0,
    /**
     * The recommended search: the text is literal, its words (split at white space) may
     * stand anywhere in the name in any order, and every word must match. Letter case,
     * Unicode composition and compatibility forms and accents are folded ("cafe" finds
     * "Café", "strasse" finds "Straße"); between a letter and a digit a word passes
     * separators ("h264" finds "H.264"). Names that start with a word come first, then
     * names with every word at the start of one of their words, then the rest, each in
     * the catalogue's order; the matched parts are highlighted. When nothing matches,
     * close matches are shown under a line that says so: words of four or more
     * characters one edit away, shorter words mixing letters and digits with one digit
     * replaced ("mp5" finds "MP4").
     */
    Words = 1
};
Q_ENUM_NS(SearchMode)

/**
 * @brief What the words of SearchMode::Words may match besides the name
 * (KvProfileBox::setSearchFields()). Rows whose names match rank first.
 * @since 2.0
 */
enum class SearchField : int {
    Name = 0x0,        ///< the displayed name only (always searched)
    Description = 0x1, ///< the displayed description
    Format = 0x2,      ///< the container format's name and the file extension
    Codecs = 0x4       ///< the video and audio codec names
};
/// Any combination of SearchField values; empty: the names only. @since 2.0
Q_DECLARE_FLAGS(SearchFields, SearchField)
Q_FLAG_NS(SearchFields)
} // namespace KvProfileTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(KvProfileTypes::SearchFields)

#endif
