// KvProfileModel's export and import of user profiles: the user profile file
// format, plus each profile's zoom choice in a "Zoom" element that the user
// file reader does not look at.
#include "kvprofilemodel.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofilefield_p.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileusergroup.h"
#include "kvprofilewriter_p.h"
#include "kvxmlfile_p.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace {

const QLatin1String UserRoot("UserProfileSet");
const QLatin1String ProfileTag("Profile");
const QLatin1String ZoomTag("Zoom");

struct Imported {
    std::unique_ptr<KvProfileItem> profile;
    std::optional<int> zoom;
};

} // namespace

bool KvProfileModel::exportUserProfiles(const QString &path, const QList<int> &ids) const
{
    const KvProfileUserGroup *group = groupUserDefined();
    if (!group)
        return false;
    const QSet<int> wanted(ids.cbegin(), ids.cend());
    QSet<int> found;
    QList<const KvProfileItem *> chosen;
    for (int i = 0; i < group->directItemCount(); ++i) {
        const KvProfileItem *profile = group->directItem(i);
        if (!profile || (!wanted.isEmpty() && !wanted.contains(profile->profileID())))
            continue;
        chosen.append(profile);
        found.insert(profile->profileID());
    }
    if (found != wanted && !wanted.isEmpty())
        return false;

    const QMap<int, int> zoom = m_extData->entries();
    return KvXmlFile::saveStreamed(path, UserRoot, [&chosen, &zoom](KvXmlFile::Writer &writer) {
        for (const KvProfileItem *profile : std::as_const(chosen)) {
            KvProfileWriter::beginUserProfile(writer, *profile);
            const auto entry = zoom.constFind(profile->profileID());
            if (entry != zoom.constEnd())
                writer.value(ZoomTag, entry.value());
            writer.endRecord();
        }
    });
}

KvProfileModel::UserImportReport KvProfileModel::importUserProfiles(const QString &path, UserImportClash policy)
{
    UserImportReport report;
    KvProfileUserGroup *group = groupUserDefined();
    if (!group) {
        report.error = tr("The catalogue has no \"User Defined\" group.");
        return report;
    }

    // Read the whole file before anything changes.
    std::vector<Imported> imported;
    QString rootName;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, ProfileTag,
        [&imported](const KvXmlFile::Record &record) {
            Imported entry;
            entry.profile = std::make_unique<KvProfileItem>(nullptr);
            for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
                field->setFromXml(*entry.profile, record.text(field->elementName()));
            if (record.contains(ZoomTag))
                entry.zoom = record.integer(ZoomTag);
            imported.push_back(std::move(entry));
        },
        &rootName);
    switch (result) {
    case KvXmlFile::Loaded:
        break;
    case KvXmlFile::Missing:
        report.error = tr("%1 does not exist.").arg(path);
        return report;
    case KvXmlFile::Unreadable:
        report.error = tr("%1 cannot be read or is not well-formed XML.").arg(path);
        return report;
    case KvXmlFile::TooDeep:
        report.error = tr("%1 is nested too deeply.").arg(path);
        return report;
    }
    if (rootName != UserRoot) {
        report.error = tr("%1 holds no user profiles.").arg(path);
        return report;
    }
    report.fileRead = true;

    // Names "All Profiles" shows, and the pictures the catalogue already holds:
    // the file names its icons, but the model keeps no icon directory to load them from.
    QSet<QString> shippedNames;
    QHash<QString, KvProfileItem *> userByName;
    QHash<QString, QImage> smallPictures;
    QHash<QString, QImage> largePictures;
    QSet<const KvProfileItem *> userProfiles;
    for (int i = 0; i < group->directItemCount(); ++i)
        userProfiles.insert(group->directItem(i));
    for (KvProfileItem *profile : std::as_const(m_cachedItems)) {
        if (!profile)
            continue;
        if (userProfiles.contains(profile)) {
            if (!userByName.contains(profile->name()))
                userByName.insert(profile->name(), profile);
        } else {
            shippedNames.insert(profile->name());
        }
        if (!profile->iconImage().isNull() && !smallPictures.contains(profile->icon))
            smallPictures.insert(profile->icon, profile->iconImage());
        if (!profile->iconLargeImage().isNull() && !largePictures.contains(profile->icon_large))
            largePictures.insert(profile->icon_large, profile->iconLargeImage());
    }
    auto shown = [&](const QString &name) { return shippedNames.contains(name) || userByName.contains(name); };

    for (Imported &entry : imported) {
        std::unique_ptr<KvProfileItem> profile = std::move(entry.profile);
        const QString name = profile->nativeName();
        if (name.trimmed().isEmpty()) {
            report.refused.append(qMakePair(name, tr("it has no name")));
            continue;
        }
        profile->setIconImage(smallPictures.value(profile->icon));
        profile->setIconLargeImage(largePictures.value(profile->icon_large));

        QString given = name;
        if (shown(name)) {
            KvProfileItem *mine = userByName.value(name);
            if (policy == SkipOnClash) {
                report.skipped.append(name);
                continue;
            }
            if (policy == ReplaceOnClash && mine && !shippedNames.contains(name)) {
                // The user profile keeps its id, place and recent entries; everything else is the file's.
                mine->copy(profile.get());
                if (entry.zoom)
                    addprofileextdata(mine->profileID(), *entry.zoom);
                else
                    removeprofileextdata(mine->profileID());
                KvProfileGroup *root = rootGroup();
                for (int g = 0; g < root->groupCount(); ++g) {
                    const KvProfileGroup *shownIn = root->groupByIndex(g);
                    const QModelIndex index = shownIn ? indexByGroupIDAndProfileID(shownIn->groupID(), mine->profileID())
                                                      : QModelIndex();
                    if (index.isValid())
                        Q_EMIT dataChanged(index, index);
                }
                report.replaced.append(name);
                report.ids.append(mine->profileID());
                continue;
            }
            // Renamed by choice, or because replacing never touches a shipped profile.
            for (int n = 2; shown(given); ++n)
                given = QStringLiteral("%1 (%2)").arg(name).arg(n);
        }

        const int id = group->newProfileID();
        if (id < 0) {
            report.refused.append(qMakePair(name, tr("no user profile id is left")));
            continue;
        }
        KvProfileItem *added = profile.release();
        added->setProfileID(id);
        added->setNativeName(given);
        added->setModel(this);
        if (!addUserProfile(added).isValid()) {
            // "User Defined" is no top-level group here: the profile could be neither shown nor saved.
            delete added;
            report.refused.append(qMakePair(name, tr("the catalogue does not show its \"User Defined\" group")));
            continue;
        }
        if (entry.zoom)
            addprofileextdata(id, *entry.zoom);
        userByName.insert(given, added);
        if (given == name)
            report.added.append(name);
        else
            report.renamed.append(qMakePair(name, given));
        report.ids.append(id);
    }
    return report;
}
