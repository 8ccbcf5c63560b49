#include "kvprofile.h"

#include "kvdescriptionfile_p.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofilefield_p.h"
#include "kvprofileicons_p.h"
#include "kvprofilesharedfiles_p.h"
#include "kvprofilewriter_p.h"
#include "kvsharedfilelock_p.h"
#include "kvxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Ids of profiles read from description files: one counter for the whole
// library, never reset, so repeated loads continue where the last one stopped.
int s_nextDescriptionProfileID = 0;

const QLatin1String ProfileTag("Profile");
const QLatin1String UserRoot("UserProfileSet");
const QLatin1String RecentRoot("RecentUsedProfileSet");

using KvXmlFile::textValue;

// Fills the profile body from valueOf(element), the "value" of each element
// of the body (null when missing), walking the field table.
template<typename ValueOf>
void readBody(const ValueOf &valueOf, KvProfileIcons &icons, KvProfileItem *profile)
{
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        const QString value = valueOf(field->elementName());
        field->setFromXml(*profile, value);
        if (field->has(KvProfileField::SmallPicture))
            profile->setIconImage(icons.image(value));
        else if (field->has(KvProfileField::LargePicture))
            profile->setIconLargeImage(icons.image(value));
    }
}

} // namespace

void KvProfileWriter::beginUserProfile(KvXmlFile::Writer &writer, const KvProfileItem &profile)
{
    writer.beginRecord(ProfileTag);
    writer.value(QStringLiteral("Id"), profile.profileID());
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
        writer.value(field->elementName(), field->xmlValue(profile));
}

bool KvProfileWriter::writeUserFile(const KvProfileUserGroup &group, const QString &path, QString *keptAsidePath,
                                    bool checkKeptAside)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (checkKeptAside && !KvXmlFile::keepAside(path, UserRoot, keptAsidePath))
        return false;
    // Written element by element: a file of many profiles never exists twice in memory.
    return KvXmlFile::saveStreamed(path, UserRoot, [&group](KvXmlFile::Writer &writer) {
        for (int i = 0; i < group.directItemCount(); ++i) {
            if (const KvProfileItem *profile = group.directItem(i)) {
                KvProfileWriter::beginUserProfile(writer, *profile);
                writer.endRecord();
            }
        }
    });
}

bool KvProfileWriter::writeRecentFile(const QList<QPair<int, int>> &entries, const QString &path,
                                      QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!KvXmlFile::keepAside(path, RecentRoot, keptAsidePath))
        return false;
    return KvXmlFile::saveStreamed(path, RecentRoot, [&entries](KvXmlFile::Writer &writer) {
        for (const auto &entry : entries) {
            if (entry.first < 1)
                continue;
            writer.beginRecord(ProfileTag);
            writer.value(QStringLiteral("GroupID"), entry.first);
            writer.value(QStringLiteral("ProfileID"), entry.second);
            writer.endRecord();
        }
    });
}

namespace {

// Mixes value into a 64-bit digest (FNV-1a over the value's own hash).
quint64 mix(quint64 digest, quint64 value)
{
    return (digest ^ value) * Q_UINT64_C(0x100000001b3);
}

} // namespace

quint64 KvProfileReader::bodyDigest(const KvProfileItem &profile)
{
    quint64 digest = Q_UINT64_C(0xcbf29ce484222325);
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        // What the writer puts in the file: the texts without the characters it leaves out.
        if (field->kind == KvProfileField::Text)
            digest = mix(digest, qHash(KvXmlFile::xmlSafe(field->text(profile))));
        else
            digest = mix(digest, quint64(qint64(field->integer(profile))));
    }
    return digest;
}

quint64 KvProfileReader::bodyDigest(const KvXmlFile::Record &record)
{
    quint64 digest = Q_UINT64_C(0xcbf29ce484222325);
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        const QString value = record.text(field->elementName());
        // As the reader turns the text into the field and the writer back into text.
        switch (field->kind) {
        case KvProfileField::Text:
            digest = mix(digest, qHash(value));
            break;
        case KvProfileField::Integer:
            digest = mix(digest, quint64(qint64(KvXmlFile::Record::toInteger(value))));
            break;
        case KvProfileField::Boolean:
            digest = mix(digest, KvXmlFile::Record::toInteger(value) == 1 ? 1 : 0);
            break;
        }
    }
    return digest;
}

int KvProfileReader::recordId(const KvXmlFile::Record &record)
{
    bool ok = false;
    const int id = record.text(QLatin1String("Id")).toInt(&ok, 10);
    return ok && id >= 1 ? id : -1;
}

void KvProfileReader::readBody(const KvXmlFile::Record &record, KvProfileIcons &icons, KvProfileItem *profile)
{
    ::readBody([&record](QLatin1String tag) { return record.text(tag); }, icons, profile);
}

bool KvProfile::writeProfileElement(const KvProfileItem *profile, QDomElement &element, QDomDocument &document)
{
    if (!profile)
        return false;
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
        KvXmlFile::appendText(document, element, field->elementName(), field->xmlValue(*profile));
    return true;
}

bool KvProfile::readProfileElement(const QDomElement &element, const QString &iconDirectory, KvProfileItem *profile)
{
    if (!profile)
        return false;
    KvProfileIcons icons(iconDirectory);
    readBody([&element](QLatin1String tag) { return textValue(element, tag); }, icons, profile);
    return true;
}

namespace {

// User profiles read from a file, built apart from the model, so that a file found broken
// halfway changes nothing.
struct LoadedUserProfiles {
    std::vector<std::unique_ptr<KvProfileItem>> profiles;
    // Parallel to profiles: true where the file gave no id the profile can keep.
    std::vector<bool> withoutId;
};

// The model finds profiles by id alone: a user profile repeating an id that is already taken
// (a shipped profile, or an earlier one of the file) or that no index can carry would show,
// and be edited or deleted, as another profile; one without a usable id would lose its zoom
// choice at every start. The first holder keeps the id; the others get fresh ones from the
// user block.
void assignUserIds(KvProfileModel *model, KvProfileUserGroup *group, const LoadedUserProfiles &loaded,
                   QList<const KvProfileItem *> *kept, QList<const KvProfileItem *> *renumbered)
{
    QSet<int> taken;
    for (int i = 0; i < model->cachedItemCount(); ++i) {
        if (const KvProfileItem *existing = model->cachedItemByIndex(i))
            taken.insert(existing->profileID());
    }
    std::vector<KvProfileItem *> renumber;
    for (std::size_t i = 0; i < loaded.profiles.size(); ++i) {
        KvProfileItem *profile = loaded.profiles[i].get();
        const int id = profile->profileID();
        if (loaded.withoutId[i] || id < 0 || id > KvProfileUserGroup::MaxProfileID || taken.contains(id)) {
            renumber.push_back(profile);
            continue;
        }
        taken.insert(id);
        group->registerProfileID(id);
        kept->append(profile);
    }
    for (KvProfileItem *profile : renumber) {
        renumbered->append(profile);
        // With the user block used up there is no better id: keep the profile as it is.
        const int id = group->newProfileID();
        if (id >= 0)
            profile->setProfileID(id);
    }
}

} // namespace

bool KvProfile::loadUserProfileFile(KvProfileUserGroup *group, const QString &path, const QString &iconDirectory,
                                    QString *problem)
{
    if (problem)
        problem->clear();
    // Profiles need an owner: the group's model.
    if (!group || !group->model())
        return false;
    KvProfileModel *model = group->model();
    LoadedUserProfiles loaded;
    // Each picture file is read once, and only from inside the icon directory.
    KvProfileIcons icons(iconDirectory);
    // Read while no other process replaces the file; should one hold the lock too
    // long, the file is read all the same (it is only ever replaced as a whole).
    const KvSharedFileLock lock(path, KvSharedFileLock::ReadWaitMilliseconds);
    const KvProfileSharedFiles::Stamp stamp = KvProfileSharedFiles::Stamp::of(path);
    QString root;
    KvXmlFile::ReadFault fault;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, ProfileTag,
        [&](const KvXmlFile::Record &record) {
            auto profile = std::make_unique<KvProfileItem>(nullptr);
            const int id = KvProfileReader::recordId(record);
            profile->setProfileID(id >= 0 ? id : record.integer(QLatin1String("Id")));
            readBody([&record](QLatin1String tag) { return record.text(tag); }, icons, profile.get());
            loaded.profiles.push_back(std::move(profile));
            loaded.withoutId.push_back(id < 0);
        },
        &root, false, &fault, KvXmlFile::MaxUserRecords);
    if (problem)
        *problem = KvXmlFile::unusableReason(path, result, root, UserRoot, fault);
    if (result != KvXmlFile::Loaded) {
        KvProfileSharedFiles::attach(model)->noteUserFileLoaded(path, iconDirectory, stamp,
                                                                result == KvXmlFile::Missing, {}, {});
        return false;
    }
    QList<const KvProfileItem *> kept;
    QList<const KvProfileItem *> renumbered;
    assignUserIds(model, group, loaded, &kept, &renumbered);
    // A file of another kind is kept aside by the next save, not merged with.
    KvProfileSharedFiles::attach(model)->noteUserFileLoaded(path, iconDirectory, stamp, root == UserRoot, kept,
                                                            renumbered);

    for (std::size_t i = 0; i < loaded.profiles.size(); ++i) {
        KvProfileItem *profile = loaded.profiles[i].release();
        profile->setParent(model);
        profile->setModel(model);
        model->appendCachedItem(profile);
        group->appendItem(profile, int(i));
    }
    return true;
}

bool KvProfile::saveUserProfileFile(KvProfileUserGroup *group, const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!group)
        return false;
    const KvSharedFileLock lock(path);
    if (!lock.isLocked())
        return false;
    return KvProfileWriter::writeUserFile(*group, path, keptAsidePath);
}

bool KvProfile::loadRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *problem)
{
    if (problem)
        problem->clear();
    if (!group)
        return false;
    QList<QPair<int, int>> entries;
    const KvSharedFileLock lock(path, KvSharedFileLock::ReadWaitMilliseconds);
    const KvProfileSharedFiles::Stamp stamp = KvProfileSharedFiles::Stamp::of(path);
    QString root;
    KvXmlFile::ReadFault fault;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, ProfileTag,
        [&entries](const KvXmlFile::Record &record) {
            entries.append(qMakePair(record.integer(QLatin1String("GroupID")), record.integer(QLatin1String("ProfileID"))));
        },
        &root, false, &fault, KvXmlFile::MaxIdRecords);
    if (problem)
        *problem = KvXmlFile::unusableReason(path, result, root, RecentRoot, fault);
    KvProfileModel *model = group->model();
    if (result != KvXmlFile::Loaded) {
        if (model)
            KvProfileSharedFiles::attach(model)->noteRecentFileLoaded(path, stamp, result == KvXmlFile::Missing, {});
        return false;
    }
    // An entry without a group is never saved: loaded, it would take one of the five
    // places and replace a saved entry of the same profile, which the next save loses.
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).first >= 1)
            group->addRecentProfile(entries.at(i).first, entries.at(i).second);
    }
    if (model)
        KvProfileSharedFiles::attach(model)->noteRecentFileLoaded(path, stamp, root == RecentRoot,
                                                                  KvProfileSharedFiles::normalizedRecent(entries));
    return true;
}

bool KvProfile::saveRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!group)
        return false;
    // Every stored entry, also those naming profiles this catalogue does not load.
    QList<QPair<int, int>> entries;
    for (int i = 0; i < group->entryCount(); ++i) {
        int groupID = 0;
        int profileID = 0;
        if (group->recentEntry(i, groupID, profileID))
            entries.append(qMakePair(groupID, profileID));
    }
    const KvSharedFileLock lock(path);
    if (!lock.isLocked())
        return false;
    return KvProfileWriter::writeRecentFile(entries, path, keptAsidePath);
}

bool KvProfile::loadGroupDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                                      QString *error)
{
    if (!model) {
        if (error)
            *error = QStringLiteral("%1: no model to load into").arg(path);
        return false;
    }
    // Built apart from the model, so that a file found broken halfway changes nothing.
    std::vector<std::unique_ptr<KvProfileGroup>> loaded;
    QSet<int> ids;
    QStringList leftOut;
    KvProfileIcons icons(iconDirectory);
    const bool read = KvDescriptionFile::readGroups(
        path,
        [&](const KvDescriptionFile::Group &described, QString *) {
            // The catalogue finds groups by id: a second group of the same id would be shown,
            // but its rows would report the first one as their parent.
            if (ids.contains(described.id) || model->groupByID(described.id)) {
                leftOut.append(QStringLiteral("%1:%2: \"ProfileGroup\" %3 (GroupId %4) left out: an earlier group has that id")
                                   .arg(path)
                                   .arg(described.line)
                                   .arg(described.position)
                                   .arg(described.id));
                return true;
            }
            ids.insert(described.id);
            auto group = std::make_unique<KvProfileGroup>(described.id, described.name, nullptr);
            group->setIconImage(icons.image(described.icon));
            loaded.push_back(std::move(group));
            return true;
        },
        error);
    if (!read)
        return false;
    for (auto &entry : loaded) {
        KvProfileGroup *group = entry.release();
        group->setParent(model);
        group->setModel(model);
        model->appendCachedGroup(group);
        model->rootGroup()->appendGroup(group, 0);
    }
    if (error)
        *error = leftOut.join(QLatin1Char('\n'));
    return true;
}

bool KvProfile::loadProfileDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model,
                                        QString *error)
{
    if (!model) {
        if (error)
            *error = QStringLiteral("%1: no model to load into").arg(path);
        return false;
    }
    struct Entry {
        std::unique_ptr<KvProfileItem> profile;
        std::vector<KvProfileGroup *> groups;
    };
    std::vector<Entry> loaded;
    KvProfileIcons icons(iconDirectory);
    int nextID = s_nextDescriptionProfileID;
    const bool read = KvDescriptionFile::readProfiles(
        path,
        [&](const KvXmlFile::Record &record, int position, QString *message) {
            // A profile past the highest id would be listed but could never be shown or picked.
            if (nextID > KvProfileUserGroup::MaxProfileID) {
                *message = QStringLiteral("%1:%2: \"Profile\" %3: no profile id left (description files have used all %4)")
                               .arg(path)
                               .arg(record.line())
                               .arg(position)
                               .arg(KvProfileUserGroup::MaxProfileID + 1);
                return false;
            }
            Entry entry;
            entry.profile = std::make_unique<KvProfileItem>(nullptr);
            entry.profile->setProfileID(nextID++);
            readBody([&record](QLatin1String tag) { return record.text(tag); }, icons, entry.profile.get());
            const QStringList groupIds = record.text(QLatin1String("Groups")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &groupId : groupIds) {
                if (KvProfileGroup *group = model->groupByID(groupId.toInt()))
                    entry.groups.push_back(group);
            }
            loaded.push_back(std::move(entry));
            return true;
        },
        error);
    if (!read)
        return false;
    s_nextDescriptionProfileID = nextID;
    for (Entry &entry : loaded) {
        KvProfileItem *profile = entry.profile.release();
        profile->setParent(model);
        profile->setModel(model);
        model->appendCachedItem(profile);
        for (KvProfileGroup *group : entry.groups)
            group->appendItem(profile, 0);
    }
    // Plain groups show their descendant lists: without them every group would look empty.
    // The merge keeps the direct items' file order (equal sequences stay in list order) and
    // lists a profile that names a group twice once; groups of an earlier load only gain the new profiles.
    KvProfileGroup *root = model->rootGroup();
    for (int i = 0; i < root->groupCount(); ++i) {
        if (KvProfileGroup *group = root->groupByIndex(i))
            group->buildDescendantItemList();
    }
    return true;
}

KvProfile::LoadResult KvProfile::probeXmlFile(const QString &path)
{
    switch (KvXmlFile::probe(path)) {
    case KvXmlFile::Loaded:
        return Loaded;
    case KvXmlFile::Missing:
        return Missing;
    case KvXmlFile::Unreadable:
        return Unreadable;
    case KvXmlFile::TooDeep:
        return TooDeep;
    case KvXmlFile::Refused:
        break;
    }
    return Refused;
}

bool KvProfile::keepUnreadableAside(const QString &path, QString *keptAsidePath)
{
    QString root;
    // Any root is the expected one here: only files that do not load are kept.
    if (KvXmlFile::probe(path, &root) == KvXmlFile::Loaded) {
        if (keptAsidePath)
            keptAsidePath->clear();
        return true;
    }
    return KvXmlFile::keepAside(path, root, keptAsidePath);
}

int KvProfile::nextDescriptionProfileID()
{
    return s_nextDescriptionProfileID;
}
