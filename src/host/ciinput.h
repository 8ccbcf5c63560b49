#ifndef CIINPUT_H
#define CIINPUT_H

#include <cstddef>
#include <cstdint>

/**
 * The host's record of the source being converted. The library reads only
 * the fields below, at fixed byte offsets, and never writes them.
 */
struct CIInput
{
    /// Bit of flags that puts the 3D values in force for this input.
    static constexpr uint8_t Flag3DInForce = 0x20;

    char reserved0[512];
    uint8_t flags;           ///< only Flag3DInForce is read
    char reserved1[87];
    int32_t zoomMode;        ///< 0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium
    char reserved2[36];
    int32_t output3D;        ///< 3d_output type
    int32_t depth3D;         ///< 3d_depth
    int32_t switchLR3D;      ///< non-zero: switch left and right
    char reserved3[64];
};

static_assert(offsetof(CIInput, flags) == 512, "CIInput layout");
static_assert(offsetof(CIInput, zoomMode) == 600, "CIInput layout");
static_assert(offsetof(CIInput, output3D) == 640, "CIInput layout");
static_assert(offsetof(CIInput, depth3D) == 644, "CIInput layout");
static_assert(offsetof(CIInput, switchLR3D) == 648, "CIInput layout");

#endif
