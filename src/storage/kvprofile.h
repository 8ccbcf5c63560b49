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
        Unreadable = 2  ///< present but could not be opened or parsed
    };

    KvProfile() = default;
    KvProfile &operator=(const KvProfile &) { return *this; }

    /// Appends the profile body (elements "ProfileName" .. "AudioBitRates") to element; true.
    bool writeProfileElement(const KvProfileItem *profile, QDomElement &element, QDomDocument &document);
    /// Fills profile from the body of element, icons loaded from iconDirectory; true.
    bool readProfileElement(const QDomElement &element, const QString &iconDirectory, KvProfileItem *profile);

    /// Reads the user profile file into group; false when missing, unopenable or unparseable.
    bool loadUserProfileFile(KvProfileUserGroup *group, const QString &path, const QString &iconDirectory);
    /// Writes group's profiles atomically; false when the file cannot be written.
    bool saveUserProfileFile(KvProfileUserGroup *group, const QString &path);
    /// Reads the recent file into group; false when missing, unopenable or unparseable.
    bool loadRecentUsedFile(KvProfileRecentGroup *group, const QString &path);
    /// Writes group's entries atomically; false when the file cannot be written.
    bool saveRecentUsedFile(KvProfileRecentGroup *group, const QString &path);

    /// Groups description file: every "ProfileGroup" becomes a top-level group of model.
    bool loadGroupDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model);
    /// Profiles description file: ids from the library-wide counter.
    bool loadProfileDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model);

    /// Classifies path for a loader: missing, present and well-formed XML, or unreadable.
    static LoadResult probeXmlFile(const QString &path);
};

#endif
