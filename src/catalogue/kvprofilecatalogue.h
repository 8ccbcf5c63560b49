#ifndef KVPROFILECATALOGUE_H
#define KVPROFILECATALOGUE_H

/**
 * Fixed limits and file names every catalogue shares, for the library and for tools
 * that check catalogues against what the library will accept.
 */
struct KvProfileCatalogue
{
    /// Highest group id a catalogue index can hold (group ids are 16 bits).
    static constexpr int MaxGroupID = 0xFFFF;
    /// Highest profile id a catalogue index can hold (0xFFFF marks a group).
    static constexpr int MaxProfileID = 0xFFFE;
    /// User profiles get ids from here upward; shipped profiles stay below.
    static constexpr int FirstUserProfileID = 10000;

    /// Pictures of the icon directory the picker draws besides the catalogue's own icons:
    /// the "more" arrow of groups with subgroups and the two hardware badges.
    static constexpr const char *MoreIconFile = "group_more.png";
    static constexpr const char *CudaBadgeFile = "flag_cuda.png";
    static constexpr const char *AtiBadgeFile = "flag_ati.png";
    static constexpr const char *const PictureFiles[] = {MoreIconFile, CudaBadgeFile, AtiBadgeFile};
};

#endif
