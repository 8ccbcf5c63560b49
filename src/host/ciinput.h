#ifndef CIINPUT_H
#define CIINPUT_H

#include <cstddef>
#include <cstdint>

/**
 * @brief The host's record of the source being converted.
 *
 * The library reads only the fields below, at fixed byte offsets (checked with
 * static_assert), and never writes them. It receives the record as a borrowed
 * `const CIInput *` in KvProfileItem::adjustByOutput() and
 * KvProfileSettingDlg::init(); the dialog keeps the pointer, so the record must
 * outlive the dialog. Everything in the reserved areas belongs to the host.
 *
 * @since 1.0
 */
struct CIInput
{
    /// Bit of #flags that puts the 3D values (#output3D, #depth3D, #switchLR3D) in force for this input.
    static constexpr uint8_t Flag3DInForce = 0x20;

    char reserved0[512];     ///< the host's own data (not read)
    uint8_t flags;           ///< only Flag3DInForce is read
    char reserved1[87];      ///< the host's own data (not read)
    /// Video zoom mode of this input: 0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium (the codes of the
    /// dialog's zoom list and of the zoom store, KvProfileModel::getprofileextdata()). Not the screen
    /// zoom factor, which is HxResourceMgr::getZoomDPI().
    int32_t zoomMode;
    char reserved2[36];      ///< the host's own data (not read)
    /// 3D output type, as KvProfileItem::a3d_output: 0 off, 1 side by side (full width), 2 side by side
    /// (half width), 3 top and bottom (full height), 4 top and bottom (half height), 10..19 anaglyphs.
    int32_t output3D;
    int32_t depth3D;         ///< 3D depth, 1..50 (as KvProfileItem::a3d_depth)
    int32_t switchLR3D;      ///< non-zero: switch left and right
    char reserved3[64];      ///< the host's own data (not read)
};

static_assert(offsetof(CIInput, flags) == 512, "CIInput layout");
static_assert(offsetof(CIInput, zoomMode) == 600, "CIInput layout");
static_assert(offsetof(CIInput, output3D) == 640, "CIInput layout");
static_assert(offsetof(CIInput, depth3D) == 644, "CIInput layout");
static_assert(offsetof(CIInput, switchLR3D) == 648, "CIInput layout");

#endif
