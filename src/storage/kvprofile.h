#ifndef KVPROFILE_H
#define KVPROFILE_H

#include "kvprofile_export.h"

#include <QString>

class QDomDocument;
class QDomElement;
class KvProfileItem;
class KvProfileModel;
class KvProfileUserGroup;
class KvProfileRecentGroup;

/**
 * Readers and writers of the library's XML files: the profile element, the
 * user profile file ("UserProfileSet"), the recent file
 * ("RecentUsedProfileSet") and the two description files. No data members;
 * create one on the spot for each call.
 *
 * Hosts normally go through KvProfileModel (loadProfileFromDB(),
 * saveUserProfiles(), saveRecentUsedProfiles(), loadProfile()); this class
 * is for tools and hosts that keep the files themselves. No call keeps a
 * pointer it is given.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfile
{
public:
    /// What a load found on disk.
    enum LoadResult {
        Loaded = 0,     ///< file read
        Missing = 1,    ///< no file (first run)
        Unreadable = 2, ///< present but could not be opened or parsed
        TooDeep = 3,    ///< nested deeper than any of the library's files (refused unread)
        /** Holds what none of the library's files holds (a DOCTYPE, a text longer than 64 KiB,
            more records than a user profile file may have): refused, read no further. @since 1.2 */
        Refused = 4
    };

    /// Creates a reader and writer; it holds nothing.
    KvProfile() = default;
    /// Does nothing: there is nothing to assign. @return this object
    KvProfile &operator=(const KvProfile &) { return *this; }

    /**
     * Appends the profile body (elements "ProfileName" .. "AudioBitRates") to an element.
     * @param profile the profile to write (borrowed) @param element the "Profile" element to fill
     * @param document the document that creates the elements
     * @return true
     */
    bool writeProfileElement(const KvProfileItem *profile, QDomElement &element, QDomDocument &document);
    /**
     * Fills a profile from the body of an element.
     * @param element the "Profile" element @param iconDirectory the directory the icon file names are relative to
     * @param profile the profile to fill (borrowed)
     * @return true
     */
    bool readProfileElement(const QDomElement &element, const QString &iconDirectory, KvProfileItem *profile);

    /**
     * Reads the user profile file into a group. The profiles are created with the group's model
     * (which must be set) as QObject parent, which owns them. A profile whose id is already taken
     * (by a profile in the model or earlier in the file), that lies outside 0..65534 or that has no
     * usable "Id" (missing, not a number, 0) gets a fresh id from the group's user block, which the
     * next save stores. The file is read under its lock
     * "<path>.lock" (waited for briefly; then read all the same, since it is only ever replaced whole).
     * @param group "User Defined" (borrowed) @param path the file
     * @param iconDirectory the directory the icon file names are relative to
     * @param problem when not null, receives why the file cannot be used as a user profile file
     *        (not well-formed, nested too deeply, another root element): the next save keeps such a
     *        file aside; also a file refused (see Refused) or a path that is no regular file, which
     *        is not opened. Empty when it loaded as one or there is no file (or an empty one).
     * @return true; false when missing, unopenable, unparseable, too deeply nested or refused (the group then stays as it was)
     */
    bool loadUserProfileFile(KvProfileUserGroup *group, const QString &path, const QString &iconDirectory,
                             QString *problem = nullptr);
    /**
     * Writes a group's direct items atomically (a failed save leaves the old file as it was),
     * holding the lock "<path>.lock" that every reader and writer of the file takes. Writes the
     * group as it is: KvProfileModel::saveUserProfiles() is the save that merges with other
     * processes' changes.
     *
     * A file at path that exists but cannot be read or parsed, nests too deeply or has another
     * root element than "UserProfileSet" is first kept beside it as "<path>.unreadable-<yyyyMMdd-HHmmss>".
     * Characters XML 1.0 cannot carry (C0 controls but tab, line feed and carriage return; U+FFFE,
     * U+FFFF; unpaired surrogates) are left out of the written texts, so the file always loads back.
     *
     * @param group "User Defined" (borrowed) @param path the file
     * @param[out] keptAsidePath receives the name of the file kept aside (a null string otherwise), when not null
     * @return true; false when the file cannot be written in full (a full disk: the old file stays),
     *         path exists but is no regular file (a FIFO, a device, a directory: left untouched), the
     *         lock is not had within 10 s, group is null, or a file to keep aside could not be kept
     *         (nothing written)
     */
    bool saveUserProfileFile(KvProfileUserGroup *group, const QString &path, QString *keptAsidePath = nullptr);
    /**
     * Reads the recent file into a group.
     * @param group "Recent Used" (borrowed) @param path the file
     * @param problem when not null, receives why the file cannot be used as a recent file, as
     *        for loadUserProfileFile(); empty when it loaded as one or there is none
     * @return true; false when missing, unopenable or unparseable
     */
    bool loadRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *problem = nullptr);
    /**
     * Writes a group's entries (group id >= 1 only) atomically, keeping an unreadable file (or one
     * not rooted in "RecentUsedProfileSet") aside as saveUserProfileFile() does.
     * @param group "Recent Used" (borrowed) @param path the file
     * @param[out] keptAsidePath receives the name of the file kept aside (a null string otherwise), when not null
     * @return true; false as for saveUserProfileFile()
     */
    bool saveRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *keptAsidePath = nullptr);

    /**
     * Reads a groups description file: every "ProfileGroup" becomes a top-level group of the model,
     * owned by it. All or nothing. A group whose GroupId an earlier group (of this file or already
     * in the model) holds is left out.
     * @param path the file @param iconDirectory the directory the icon file names are relative to
     * @param model the catalogue to fill (borrowed)
     * @param[out] error receives the reason of a failure, when not null; on success it names the
     *        groups left out for a repeated GroupId (empty when none)
     * @return true; false (model unchanged) for a missing, unopenable or malformed file or one nested too deep
     */
    bool loadGroupDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                               QString *error = nullptr);
    /**
     * Reads a profiles description file into the groups it names, with ids from the library-wide
     * counter (nextDescriptionProfileID()); the profiles are owned by the model. All or nothing.
     * On success every top-level group of the model rebuilds its descendant list, so the groups
     * show their profiles in profiles-file order.
     * @param path the file @param iconDirectory the directory the icon file names are relative to
     * @param model the catalogue to fill (borrowed)
     * @param[out] error receives the reason of a failure, when not null
     * @return true; false as loadGroupDescriptions(), and when the file holds more profiles than ids
     *         are left (ids end at 65534; the counter then stays where it was)
     */
    bool loadProfileDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                                 QString *error = nullptr);

    /// @param path a file @return what a loader would find there: missing, present and well-formed XML, unreadable,
    /// too deep or refused (a path that is no regular file is unreadable, and is not opened)
    static LoadResult probeXmlFile(const QString &path);
    /**
     * Keeps a file a loader cannot read out of a save's way: when path is a non-empty regular file
     * that probeXmlFile() calls Unreadable or TooDeep, copies (or, failing that, renames) it to a
     * free "<path>.unreadable-<timestamp>" name.
     * @param path the file
     * @param[out] keptAsidePath receives the name it was kept under, when not null
     * @return true, also when there was nothing to keep; false only when such a file could not be kept
     */
    static bool keepUnreadableAside(const QString &path, QString *keptAsidePath = nullptr);

    /// @return the profile id the next loadProfileDescriptions() hands out; shared by the whole library
    static int nextDescriptionProfileID();
};

#endif
