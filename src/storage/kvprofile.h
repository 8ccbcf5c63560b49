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
 */
class KVPROFILE_EXPORT KvProfile
{
public:
    /// What a load found on disk.
    enum LoadResult {
        Loaded = 0,     ///< file read
        Missing = 1,    ///< no file (first run)
        Unreadable = 2, ///< present but could not be opened or parsed
        TooDeep = 3     ///< nested deeper than any of the library's files (refused unread)
    };

    KvProfile() = default;
    KvProfile &operator=(const KvProfile &) { return *this; }

    /// Appends the profile body (elements "ProfileName" .. "AudioBitRates") to element; true.
    bool writeProfileElement(const KvProfileItem *profile, QDomElement &element, QDomDocument &document);
    /// Fills profile from the body of element, icons loaded from iconDirectory; true.
    bool readProfileElement(const QDomElement &element, const QString &iconDirectory, KvProfileItem *profile);

    /// Reads the user profile file into group (profiles owned by the group's model, which must be set);
    /// false when missing, unopenable, unparseable or too deeply nested (the group then stays as it was).
    /// A profile whose id is already taken (by a profile in the model or earlier in the file) or that
    /// lies outside 0..65534 gets a fresh id from the group's user block, which the next save stores.
    bool loadUserProfileFile(KvProfileUserGroup *group, const QString &path, const QString &iconDirectory);
    /// Writes group's direct items atomically (a failed save leaves the old file as it was), holding
    /// the lock "<path>.lock" that every reader and writer of the file takes; false when the file
    /// cannot be written, the lock is not had within 10 s or group is null. Writes group as it is:
    /// KvProfileModel::saveUserProfiles() is the save that merges with other processes' changes.
    /// A file at path that exists but cannot be read or parsed, nests too deeply or has another
    /// root element than "UserProfileSet" is first kept beside it as "<path>.unreadable-<yyyyMMdd-HHmmss>";
    /// its name is stored in *keptAsidePath (set to a null string otherwise). When it cannot be kept,
    /// nothing is written and the result is false. Characters XML 1.0 cannot carry (C0 controls but
    /// tab, line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates) are left out of the
    /// written texts, so the file always loads back.
    bool saveUserProfileFile(KvProfileUserGroup *group, const QString &path, QString *keptAsidePath = nullptr);
    /// Reads the recent file into group; false when missing, unopenable or unparseable.
    bool loadRecentUsedFile(KvProfileRecentGroup *group, const QString &path);
    /// Writes group's entries (group id >= 1 only) atomically; false as for saveUserProfileFile(),
    /// which it also follows in keeping an unreadable file (or one not rooted in "RecentUsedProfileSet") aside.
    bool saveRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *keptAsidePath = nullptr);

    /// Groups description file: every "ProfileGroup" becomes a top-level group of model. All or
    /// nothing: false (model unchanged, reason in *error) for a missing, unopenable or malformed
    /// file or one nested too deep.
    bool loadGroupDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                               QString *error = nullptr);
    /// Profiles description file: ids from the library-wide counter. All or nothing as
    /// loadGroupDescriptions(), and false when the file holds more profiles than ids are left
    /// (ids end at 65534; the counter then stays where it was).
    bool loadProfileDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                                 QString *error = nullptr);

    /// Classifies path for a loader: missing, present and well-formed XML, unreadable or too deep.
    static LoadResult probeXmlFile(const QString &path);
    /// When path is a non-empty regular file that probeXmlFile() calls Unreadable or TooDeep, copies (or, failing
    /// that, renames) it to a free "<path>.unreadable-<timestamp>" name, stored in *keptAsidePath.
    /// False only when such a file could not be kept; true when there was nothing to keep.
    static bool keepUnreadableAside(const QString &path, QString *keptAsidePath = nullptr);

    /// Profile id the next loadProfileDescriptions() hands out; shared by the whole library.
    static int nextDescriptionProfileID();
};

#endif
