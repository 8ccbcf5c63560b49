#ifndef KVPROFILEWRITER_P_H
#define KVPROFILEWRITER_P_H

// The profile element as the user profile file and the export write it.

#include "kvxmlfile_p.h"

class KvProfileItem;

namespace KvProfileWriter {

/// Opens a "Profile" record holding "Id" and the profile body of profile; the caller may
/// add values of its own before it ends the record.
void beginUserProfile(KvXmlFile::Writer &writer, const KvProfileItem &profile);

} // namespace KvProfileWriter

#endif
