// KvProfileModel's export and import of user profiles: the user profile file
// format, plus each profile's zoom choice in a "Zoom" element that the user
// file reader does not look at.
#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofilefield_p.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileusergroup.h"
#include "kvprofilewriter_p.h"
#include "kvxmlfile_p.h"

#include <QHash>
#include <QImage>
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

// The profiles of an export, read whole before anything changes; false with the reason in *error.
bool readExport(const QString &path, std::vector<Imported> *imported, QString *error)
{
    QString rootName;
    KvXmlFile::ReadFault fault;
    const KvXmlFile::Result result = KvXmlFile::read(
        path, ProfileTag,
        [imported](const KvXmlFile::Record &record) {
            Imported entry;
            entry.profile = std::make_unique<KvProfileItem>(nullptr);
            for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field)
                field->setFromXml(*entry.profile, record.text(field->elementName()));
            if (record.contains(ZoomTag))
                entry.zoom = record.integer(ZoomTag);
            imported->push_back(std::move(entry));
        },
        &rootName, false, &fault, KvXmlFile::MaxUserRecords);
    switch (result) {
    case KvXmlFile::Loaded:
        break;
    case KvXmlFile::Missing:
        *error = KvProfileModel::tr("%1 does not exist.").arg(path);
        return false;
    case KvXmlFile::Unreadable:
        if (KvXmlFile::isSpecialFile(path))
            *error = KvProfileModel::tr("%1 is not a file.").arg(path);
        else
            *error = KvProfileModel::tr("%1 cannot be read or is not well-formed XML.").arg(path);
        return false;
    case KvXmlFile::TooDeep:
        *error = KvProfileModel::tr("%1 is nested too deeply.").arg(path);
        return false;
    case KvXmlFile::Refused:
        *error = KvProfileModel::tr("%1 is refused at line %2: %3.").arg(path).arg(fault.line).arg(fault.reason);
        return false;
    }
    if (rootName != UserRoot) {
        *error = KvProfileModel::tr("%1 holds no user profiles.").arg(path);
        return false;
    }
    return true;
}

// What the catalogue holds that an import has to fit in with: the names "All Profiles" shows,
// and the pictures already loaded (the file names its icons, but the model keeps no icon
// directory to load them from).
class ImportTarget
{
public:
    ImportTarget(const KvProfileModel &model, const KvProfileUserGroup &group)
    {
        QSet<const KvProfileItem *> userProfiles;
        for (int i = 0; i < group.directItemCount(); ++i)
            userProfiles.insert(group.directItem(i));
        for (int i = 0; i < model.cachedItemCount(); ++i) {
            KvProfileItem *profile = model.cachedItemByIndex(i);
            if (!profile)
                continue;
            if (userProfiles.contains(profile)) {
                if (!m_userByName.contains(profile->name()))
                    m_userByName.insert(profile->name(), profile);
            } else {
                m_shippedNames.insert(profile->name());
            }
            if (!profile->iconImage().isNull() && !m_smallPictures.contains(profile->icon))
                m_smallPictures.insert(profile->icon, profile->iconImage());
            if (!profile->iconLargeImage().isNull() && !m_largePictures.contains(profile->icon_large))
                m_largePictures.insert(profile->icon_large, profile->iconLargeImage());
        }
    }

    bool shown(const QString &name) const { return m_shippedNames.contains(name) || m_userByName.contains(name); }
    bool isShipped(const QString &name) const { return m_shippedNames.contains(name); }
    KvProfileItem *userProfile(const QString &name) const { return m_userByName.value(name); }
    void addUserProfile(const QString &name, KvProfileItem *profile) { m_userByName.insert(name, profile); }

    void givePictures(KvProfileItem *profile) const
    {
        profile->setIconImage(m_smallPictures.value(profile->icon));
        profile->setIconLargeImage(m_largePictures.value(profile->icon_large));
    }

    /// "name (n)" for the lowest n from 2 that no profile shows. Names are only ever added
    /// during an import, so the search for the next profile of that name goes on from there:
    /// many profiles of one name cost one step each, not one per profile before them.
    QString freeName(const QString &name)
    {
        int &n = m_nextSuffix[name];
        if (n < 2)
            n = 2;
        QString given;
        for (;; ++n) {
            given = QStringLiteral("%1 (%2)").arg(name).arg(n);
            if (!shown(given))
                break;
        }
        ++n;
        return given;
    }

private:
    QSet<QString> m_shippedNames;
    QHash<QString, KvProfileItem *> m_userByName;
    QHash<QString, QImage> m_smallPictures;
    QHash<QString, QImage> m_largePictures;
    QHash<QString, int> m_nextSuffix;
};

// The user profile keeps its id, place and recent entries; everything else is the file's.
void replaceUserProfile(KvProfileModel &model, KvProfileItem *mine, const Imported &entry)
{
    mine->copy(entry.profile.get());
    if (entry.zoom)
        model.addprofileextdata(mine->profileID(), *entry.zoom);
    else
        model.removeprofileextdata(mine->profileID());
    KvProfileGroup *root = model.rootGroup();
    for (int g = 0; g < root->groupCount(); ++g) {
        const KvProfileGroup *shownIn = root->groupByIndex(g);
        const QModelIndex index = shownIn ? model.indexByGroupIDAndProfileID(shownIn->groupID(), mine->profileID())
                                          : QModelIndex();
        if (index.isValid())
            Q_EMIT model.dataChanged(index, index);
    }
}

// Adds the profile under a new id and the name given; the reason when it could not be added.
QString addImported(KvProfileModel &model, KvProfileUserGroup &group, Imported &entry, const QString &given,
                    KvProfileItem **addedProfile)
{
    const int id = group.newProfileID();
    if (id < 0)
        return KvProfileModel::tr("no user profile id is left");
    KvProfileItem *added = entry.profile.release();
    added->setProfileID(id);
    added->setNativeName(given);
    added->setModel(&model);
    if (!model.addUserProfile(added).isValid()) {
        // "User Defined" is no top-level group here: the profile could be neither shown nor saved.
        delete added;
        return KvProfileModel::tr("the catalogue does not show its \"User Defined\" group");
    }
    if (entry.zoom)
        model.addprofileextdata(id, *entry.zoom);
    *addedProfile = added;
    return QString();
}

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

    const QMap<int, int> zoom = d->m_extData->entries();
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
    std::vector<Imported> imported;
    if (!readExport(path, &imported, &report.error))
        return report;
    report.fileRead = true;

    ImportTarget target(*this, *group);
    for (Imported &entry : imported) {
        const QString name = entry.profile->nativeName();
        if (name.trimmed().isEmpty()) {
            report.refused.append(qMakePair(name, tr("it has no name")));
            continue;
        }
        target.givePictures(entry.profile.get());
        QString given = name;
        if (target.shown(name)) {
            if (policy == SkipOnClash) {
                report.skipped.append(name);
                continue;
            }
            KvProfileItem *mine = target.userProfile(name);
            if (policy == ReplaceOnClash && mine && !target.isShipped(name)) {
                replaceUserProfile(*this, mine, entry);
                report.replaced.append(name);
                report.ids.append(mine->profileID());
                continue;
            }
            // Renamed by choice, or because replacing never touches a shipped profile.
            given = target.freeName(name);
        }
        KvProfileItem *added = nullptr;
        const QString refusal = addImported(*this, *group, entry, given, &added);
        if (!refusal.isEmpty()) {
            report.refused.append(qMakePair(name, refusal));
            continue;
        }
        target.addUserProfile(given, added);
        if (given == name)
            report.added.append(name);
        else
            report.renamed.append(qMakePair(name, given));
        report.ids.append(added->profileID());
    }
    return report;
}
