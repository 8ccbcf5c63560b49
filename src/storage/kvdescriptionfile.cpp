/*
 * Streams a description file and hands each matching element to a caller's handler as it is
 * parsed, so nothing is collected here. Both public readers go through one shared routine, which
 * numbers the elements and folds read faults and handler refusals into one result and error text.
 * On success the error string is left untouched, so clearing it is up to the caller.
 */
#include "kvdescriptionfile_p.h"

namespace KvDescriptionFile {

namespace {

bool readElements(const QString &path, QLatin1String tag,
                  const std::function<bool(const KvXmlFile::Record &, int, QString *)> &handler, QString *error)
{
    int position = 0;
    bool refused = false;
    QString reason;
    KvXmlFile::ReadFault fault;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, tag,
        [&](const KvXmlFile::Record &record) {
            // After a refusal the rest of the file is only checked, not handed over.
            if (refused)
                return;
            // The count rises before the call, so the first element is 1, and it stops at the
            // refused one, which the fallback message below relies on.
            if (!handler(record, ++position, &reason))
                refused = true;
        },
        nullptr, false, &fault);
    // A read fault replaces the handler's reason: if element 2 is refused and the XML breaks
    // later, the caller is told of the break.
    switch (result) {
    case KvXmlFile::Loaded:
        break;
    case KvXmlFile::Missing:
        reason = QStringLiteral("%1: no such file").arg(path);
        break;
    case KvXmlFile::Unreadable:
        reason = fault.line > 0 ? QStringLiteral("%1:%2: not well-formed XML: %3").arg(path).arg(fault.line).arg(fault.reason)
                                : QStringLiteral("%1: cannot open: %2").arg(path, fault.reason);
        break;
    case KvXmlFile::TooDeep:
    case KvXmlFile::Refused:
        reason = QStringLiteral("%1:%2: %3").arg(path).arg(fault.line).arg(fault.reason);
        break;
    }
    if (result == KvXmlFile::Loaded && !refused)
        return true;
    if (error) {
        // Covers a handler that refuses without giving a reason; refusing the third group reads
        // "ProfileGroup" 3 refused.
        if (reason.isEmpty())
            reason = QStringLiteral("%1: \"%2\" %3 refused").arg(path, tag).arg(position);
        *error = reason;
    }
    return false;
}

} // namespace

bool readGroups(const QString &path, const GroupHandler &handler, QString *error)
{
    return readElements(
        path, QLatin1String("ProfileGroup"),
        [&handler](const KvXmlFile::Record &record, int position, QString *reason) {
            Group group;
            group.id = record.integer(QLatin1String("GroupId"));
            group.name = record.text(QLatin1String("GroupName"));
            group.description = record.text(QLatin1String("GroupDescription"));
            group.icon = record.text(QLatin1String("GroupIcon"));
            group.position = position;
            group.line = record.line();
            return handler(group, reason);
        },
        error);
}

bool readProfiles(const QString &path, const ProfileHandler &handler, QString *error)
{
    return readElements(path, QLatin1String("Profile"), handler, error);
}

} // namespace KvDescriptionFile
