#include "kvprofiledatabase.h"

#include "kvprofile.h"
#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

const char *const KvProfileDatabase::ConnectionName = "Profile";

namespace {

// 0 or any value with bit 0 set admits a row on this platform.
bool osAdmits(int restraint)
{
    return restraint == 0 || (restraint & 1) != 0;
}

// A database id as text the code formatted itself, or a null string when the
// stored value is not an integer.
QString formattedId(const QVariant &value)
{
    bool ok = false;
    const int id = value.toString().trimmed().toInt(&ok, 10);
    return ok ? QString::number(id) : QString();
}

QString textValue(const QDomElement &parent, const QString &tag)
{
    return parent.firstChildElement(tag).attribute(QStringLiteral("value"));
}

int intValue(const QDomElement &parent, const QString &tag)
{
    return textValue(parent, tag).toInt(nullptr, 10);
}

} // namespace

KvProfileDatabase::KvProfileDatabase() = default;

KvProfileDatabase::~KvProfileDatabase()
{
    closeDatabase();
}

bool KvProfileDatabase::openConnection(const QString &path, bool readOnly)
{
    // Drop our own handle first: removeDatabase() warns about every live copy.
    closeDatabase();
    const QString name = QLatin1String(ConnectionName);
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    m_database.setDatabaseName(path);
    if (readOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open())
        return false;
    // SQLite opens any file lazily; only the first read tells a database from other data.
    bool isDatabase = false;
    {
        QSqlQuery probe(m_database);
        probe.setForwardOnly(true);
        isDatabase = probe.exec(QStringLiteral("select count(*) from sqlite_master"));
    }
    if (!isDatabase) {
        m_database.close();
        return false;
    }
    return true;
}

bool KvProfileDatabase::openDatabase(const QString &path)
{
    return openConnection(path, true);
}

bool KvProfileDatabase::openDatabaseForWriting(const QString &path)
{
    return openConnection(path, false);
}

void KvProfileDatabase::closeDatabase()
{
    if (m_database.isValid())
        m_database.close();
    m_database = QSqlDatabase();
}

bool KvProfileDatabase::loadCatalogue(const QString &path, int profileSet, const QString &iconDirectory,
                                      KvProfileModel *model)
{
    m_includedGroupIds.clear();
    m_iconDirectory = iconDirectory;
    m_model = model;
    m_profileSet = profileSet;
    if (!model || !openDatabase(path)) {
        closeDatabase();
        return false;
    }
    loadGroups();
    loadItems();
    closeDatabase();
    return true;
}

bool KvProfileDatabase::loadGroups()
{
    QSet<int> visibleIds;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, visible from profile_set_group_inclusive where set_id=%1 order by sequence")
                       .arg(m_profileSet));
        while (query.next()) {
            const QString id = formattedId(query.value(0));
            if (id.isNull())
                continue;
            m_includedGroupIds.append(id);
            if (query.value(1).toInt() != 0)
                visibleIds.insert(id.toInt());
        }
    }

    for (const QString &groupId : std::as_const(m_includedGroupIds)) {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group where id=(%1)")
                       .arg(groupId));
        while (query.next()) {
            if (!osAdmits(query.value(4).toInt()))
                continue;
            const int id = query.value(0).toInt();
            const QString name = query.value(1).toString();
            KvProfileGroup *group = nullptr;
            if (name == QLatin1String("All Profiles"))
                group = new KvProfileAllGroup(id, name, m_model);
            else if (name == QLatin1String("Recent Used"))
                group = new KvProfileRecentGroup(id, name, m_model);
            else if (name == QLatin1String("User Defined"))
                group = new KvProfileUserGroup(id, name, m_model);
            else
                group = new KvProfileGroup(id, name, m_model);
            group->setModel(m_model);
            group->setIcon(m_iconDirectory + QLatin1Char('/') + query.value(3).toString());
            group->setNativeDescription(query.value(2).toString());
            group->setFlags(query.value(5).toInt());
            m_model->appendCachedGroup(group);
            if (visibleIds.contains(id))
                m_model->rootGroup()->appendGroup(group, 0);
        }
    }

    const QString ids = m_includedGroupIds.join(QStringLiteral(", "));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select parent_id, child_id, sequence from profile_group_group where parent_id in (%1) and child_id in (%2) order by sequence")
                   .arg(ids, ids));
    while (query.next()) {
        KvProfileGroup *parent = m_model->groupByID(query.value(0).toInt());
        KvProfileGroup *child = m_model->groupByID(query.value(1).toInt());
        if (parent && child)
            parent->appendGroup(child, query.value(2).toInt());
    }
    return true;
}

bool KvProfileDatabase::loadItems()
{
    const QString ids = m_includedGroupIds.join(QStringLiteral(", "));
    QList<QPair<int, int>> memberships;
    QList<int> sequences;
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, item_id, sequence from profile_group_item where group_id in (%1) order by sequence")
                       .arg(ids));
        while (query.next()) {
            memberships.append(qMakePair(query.value(0).toInt(), query.value(1).toInt()));
            sequences.append(query.value(2).toInt());
        }
    }
    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(m_profileSet));
        while (query.next()) {
            const QPair<int, int> excluded(query.value(0).toInt(), query.value(1).toInt());
            for (int i = memberships.size() - 1; i >= 0; --i) {
                if (memberships.at(i) == excluded) {
                    memberships.removeAt(i);
                    sequences.removeAt(i);
                }
            }
        }
    }

    QStringList profileIds;
    QSet<int> seen;
    for (const auto &membership : std::as_const(memberships)) {
        if (seen.contains(membership.second))
            continue;
        seen.insert(membership.second);
        profileIds.append(QString::number(membership.second));
    }

    {
        QSqlQuery query(m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
                                  "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
                                  "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, "
                                  "resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
                                  "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags "
                                  "from profile_item where id in (%1)")
                       .arg(profileIds.join(QStringLiteral(", "))));
        while (query.next()) {
            if (!osAdmits(query.value(27).toInt()))
                continue;
            auto *profile = new KvProfileItem(m_model);
            profile->setModel(m_model);
            profile->setProfileID(query.value(0).toInt());
            profile->setNativeName(query.value(1).toString().trimmed());
            profile->icon = query.value(3).toString();
            profile->icon_large = query.value(4).toString();
            profile->setIcon(m_iconDirectory + QLatin1Char('/') + profile->icon);
            profile->setIconLarge(m_iconDirectory + QLatin1Char('/') + profile->icon_large);
            profile->setNativeDescription(query.value(2).toString().trimmed());
            profile->setFlags(query.value(31).toInt());
            profile->format_ext = query.value(5).toString();
            profile->format_name = query.value(6).toString();
            profile->audio_format = query.value(7).toInt();
            profile->video_codec_name = query.value(8).toString();
            profile->width = query.value(9).toInt();
            profile->height = query.value(10).toInt();
            profile->keep_ori_frame_rate = query.value(11).toInt();
            profile->frame_rate = query.value(12).toInt();
            profile->video_bitrate = query.value(13).toInt();
            profile->audio_codec_name = query.value(14).toString();
            profile->sample_rate = query.value(15).toInt();
            profile->channel = query.value(16).toInt();
            profile->audio_bitrate = query.value(17).toInt();
            profile->extra_param = query.value(18).toString();
            profile->video_codecs = query.value(19).toString();
            profile->resolutions = query.value(20).toString();
            profile->frame_rates = query.value(21).toString();
            profile->video_bitrates = query.value(22).toString();
            profile->audio_codecs = query.value(23).toString();
            profile->sample_rates = query.value(24).toString();
            profile->channels = query.value(25).toString();
            profile->audio_bitrates = query.value(26).toString();
            profile->a3d_output = query.value(28).toInt();
            profile->a3d_depth = query.value(29).toInt();
            profile->a3d_switch_LR = query.value(30).toInt() == 1;
            m_model->appendCachedItem(profile);
        }
    }

    for (int i = 0; i < memberships.size(); ++i) {
        KvProfileGroup *group = m_model->groupByID(memberships.at(i).first);
        KvProfileItem *profile = m_model->profileByID(memberships.at(i).second);
        if (group && profile)
            group->appendItem(profile, sequences.at(i));
    }
    return true;
}

bool KvProfileDatabase::loadProfileFromDB(KvProfileModel *model, const QString &databasePath, int profileSet,
                                          const QString &iconDirectory, const QString &userProfilePath,
                                          const QString &recentProfilePath)
{
    if (!model)
        return false;
    model->setMoreIcon(iconDirectory + QStringLiteral("/group_more.png"));
    model->setCUDAIcon(iconDirectory + QStringLiteral("/flag_cuda.png"));
    model->setATIIcon(iconDirectory + QStringLiteral("/flag_ati.png"));

    {
        KvProfileDatabase database;
        if (!database.loadCatalogue(databasePath, profileSet, iconDirectory, model))
            return false;
    }

    if (KvProfileUserGroup *userGroup = model->groupUserDefined())
        KvProfile().loadUserProfileFile(userGroup, userProfilePath, iconDirectory);
    if (KvProfileRecentGroup *recentGroup = model->groupRecentUsed())
        KvProfile().loadRecentUsedFile(recentGroup, recentProfilePath);

    KvProfileGroup *root = model->rootGroup();
    for (int i = 0; i < root->groupCount(); ++i) {
        KvProfileGroup *group = root->groupByIndex(i);
        if (!group)
            continue;
        group->buildDescendantItemList();
        group->deleteExclusiveItem(databasePath, profileSet);
    }
    return true;
}

QList<int> KvProfileDatabase::excludedItems(const QString &databasePath, int profileSet, int groupID)
{
    QList<int> ids;
    KvProfileDatabase database;
    // As documented for exclusions: an unopened connection simply yields no rows.
    database.openDatabase(databasePath);
    {
        QSqlQuery query(database.m_database);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select item_id from profile_set_item_exclusive where set_id=%1 and group_id=%2")
                       .arg(profileSet)
                       .arg(groupID));
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    database.closeDatabase();
    return ids;
}

void KvProfileDatabase::initDBByXML(const QString &databasePath, const QString &groupsPath, const QString &profilesPath)
{
    KvProfileDatabase database;
    if (!database.openDatabaseForWriting(databasePath)) {
        database.closeDatabase();
        return;
    }
    if (importGroups(database.m_database, groupsPath))
        importProfiles(database.m_database, profilesPath);
    database.closeDatabase();
}

bool KvProfileDatabase::importGroups(QSqlDatabase &database, const QString &groupsPath)
{
    QDomDocument document;
    if (!KvXmlFile::read(groupsPath, document))
        return false;
    const QDomNodeList groups = document.documentElement().elementsByTagName(QStringLiteral("ProfileGroup"));
    for (int i = 0; i < groups.count(); ++i) {
        const QDomElement element = groups.at(i).toElement();
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO profile_group  (id, name, description, icon) VALUES (:id, :name, :description, :icon)"));
        query.bindValue(QStringLiteral(":id"), intValue(element, QStringLiteral("GroupId")));
        query.bindValue(QStringLiteral(":name"), textValue(element, QStringLiteral("GroupName")));
        query.bindValue(QStringLiteral(":description"), textValue(element, QStringLiteral("GroupDescription")));
        query.bindValue(QStringLiteral(":icon"), textValue(element, QStringLiteral("GroupIcon")));
        query.exec();
    }
    return true;
}

bool KvProfileDatabase::importProfiles(QSqlDatabase &database, const QString &profilesPath)
{
    QDomDocument document;
    if (!KvXmlFile::read(profilesPath, document))
        return false;

    // (placeholder, element, is integer) in statement order
    struct Column {
        const char *placeholder;
        const char *element;
        bool integer;
    };
    static const Column columns[] = {
        {":name", "ProfileName", false},
        {":description", "Description", false},
        {":icon", "ProfileIcon", false},
        {":icon_large", "ProfileIconLarge", false},
        {":format_ext", "FormatExt", false},
        {":format_name", "FormatName", false},
        {":audio_format", "AudioFormat", true},
        {":video_codec_name", "VideoCodecName", false},
        {":width", "Width", true},
        {":height", "Height", true},
        {":keep_ori_frame_rate", "KeepOriFrameRate", true},
        {":frame_rate", "FrameRate", true},
        {":video_bitrate", "VideoBitRate", true},
        {":audio_codec_name", "AudioCodecName", false},
        {":sample_rate", "SampleRate", true},
        {":channel", "Channel", true},
        {":audio_bitrate", "AudioBitRate", true},
        {":extra_param", "ExtraParam", false},
        {":video_codecs", "VideoCodecs", false},
        {":resolutions", "Resolutions", false},
        {":frame_rates", "FrameRates", false},
        {":video_bitrates", "VideoBitRates", false},
        {":audio_codecs", "AudioCodecs", false},
        {":sample_rates", "SampleRates", false},
        {":channels", "Channels", false},
        {":audio_bitrates", "AudioBitRates", false},
    };

    const QDomNodeList profiles = document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    for (int i = 0; i < profiles.count(); ++i) {
        const QDomElement element = profiles.at(i).toElement();
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
            "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, "
            "sample_rate, channel, audio_bitrate, extra_param, video_codecs, resolutions, frame_rates, video_bitrates, "
            "audio_codecs, sample_rates, channels, audio_bitrates) VALUES (:id, :name, :description, :icon, :icon_large, "
            ":format_ext,:format_name, :audio_format, :video_codec_name, :width, :height, :keep_ori_frame_rate,"
            ":frame_rate, :video_bitrate, :audio_codec_name, :sample_rate, :channel, :audio_bitrate, :extra_param, "
            ":video_codecs, :resolutions, :frame_rates, :video_bitrates, :audio_codecs, :sample_rates, :channels, "
            ":audio_bitrates)"));
        query.bindValue(QStringLiteral(":id"), i + 1);
        for (const Column &column : columns) {
            const QString tag = QLatin1String(column.element);
            if (column.integer)
                query.bindValue(QLatin1String(column.placeholder), intValue(element, tag));
            else
                query.bindValue(QLatin1String(column.placeholder), textValue(element, tag));
        }
        query.exec();
    }
    return true;
}
