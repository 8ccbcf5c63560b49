#ifndef KVPROFILEWRITER_P_H
#define KVPROFILEWRITER_P_H

// The profile element as the user profile file and the export write it.

#include "kvxmlfile_p.h"

#include <QList>
#include <QPair>

class KvProfileIcons;
class KvProfileItem;
class KvProfileUserGroup;

namespace KvProfileWriter {

/// Opens a "Profile" record holding "Id" and the profile body of profile; the caller may
/// add values of its own before it ends the record.
void beginUserProfile(KvXmlFile::Writer &writer, const KvProfileItem &profile);

/// The user profile file written from group's direct items, for a caller that holds the file's
/// lock. A file there that does not load or is of another kind is kept aside first unless
/// checkKeptAside is false (the caller knows the file loads).
bool writeUserFile(const KvProfileUserGroup &group, const QString &path, QString *keptAsidePath,
                   bool checkKeptAside = true);
/// The recent file written from (group id, profile id) entries, most recent first; entries
/// without a group (id below 1) are left out. For a caller that holds the file's lock.
bool writeRecentFile(const QList<QPair<int, int>> &entries, const QString &path, QString *keptAsidePath);

} // namespace KvProfileWriter

// The profile element as the user profile file holds it, read back.
namespace KvProfileReader {

/// A digest of the profile body as written to the file (the id left out): equal for a
/// profile and the record it was saved as, and (almost surely) different once a value changed.
quint64 bodyDigest(const KvProfileItem &profile);
/// The same for a record of the user profile file.
quint64 bodyDigest(const KvXmlFile::Record &record);
/// The "Id" of a user file's record, or -1 when it has none a profile can keep: missing, not a
/// number, or below 1 (no zoom choice is stored for such an id). The loader gives such a
/// profile a fresh id from the user block, which the next save stores.
int recordId(const KvXmlFile::Record &record);
/// Fills profile's body (and its pictures, through icons) from a "Profile" record.
void readBody(const KvXmlFile::Record &record, KvProfileIcons &icons, KvProfileItem *profile);

} // namespace KvProfileReader

#endif
