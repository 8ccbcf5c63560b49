#ifndef KVPROFILECATALOGUE_H
#define KVPROFILECATALOGUE_H

/**
 * @brief Fixed limits and file names every catalogue shares.
 *
 * For the library and for tools that check catalogues against what the
 * library will accept.
 *
 * @since 1.0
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
    /// The CUDA badge (KvProfileModel::setCUDAIcon()), drawn on profiles KvProfileItem::isCUDASupportVideoCodec() accepts.
    static constexpr const char *CudaBadgeFile = "flag_cuda.png";
    /// The ATI badge (KvProfileModel::setATIIcon()), drawn on profiles KvProfileItem::isATISupportVideoCodec() accepts.
    static constexpr const char *AtiBadgeFile = "flag_ati.png";
    /// The three pictures above, for a check that the icon directory holds them.
    static constexpr const char *const PictureFiles[] = {MoreIconFile, CudaBadgeFile, AtiBadgeFile};
};

#endif
