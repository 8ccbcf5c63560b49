#ifndef KVDESCRIPTIONFILE_P_H
#define KVDESCRIPTIONFILE_P_H

// The groups and profiles description files, read as streams for both the
// catalogue loader and the database import, so that memory grows with one
// described element and the two never disagree on what a file says.

#include "kvxmlfile_p.h"

#include <QString>

#include <functional>

namespace KvDescriptionFile {

/// One "ProfileGroup" of a groups file.
struct Group {
    int id = 0;          ///< "GroupId", 0 when missing or not a number
    QString name;        ///< "GroupName", null when missing
    QString description; ///< "GroupDescription"
    QString icon;        ///< "GroupIcon", the bare file name
    int position = 0;    ///< among the file's groups, from 1
    qint64 line = 0;     ///< of its start tag
};

/// Handlers return false to refuse an element; *error then says why (file, line and element).
using GroupHandler = std::function<bool(const Group &group, QString *error)>;
/// record holds the "value" of the first child element of each name; position counts from 1.
using ProfileHandler = std::function<bool(const KvXmlFile::Record &record, int position, QString *error)>;

/// Every "ProfileGroup" below the root element, at any depth, in document order. False, with
/// the reason naming path in *error, when the file is missing, unreadable, not well-formed or
/// nested deeper than KvXmlFile::MaxDepth, or when handler refused a group (the later ones are
/// then not handed over). Groups reach handler before the end of the file is known to be
/// sound: a caller that must change nothing on failure collects them and applies them on true.
bool readGroups(const QString &path, const GroupHandler &handler, QString *error = nullptr);
/// The same for every "Profile" of a profiles file.
bool readProfiles(const QString &path, const ProfileHandler &handler, QString *error = nullptr);

} // namespace KvDescriptionFile

#endif
