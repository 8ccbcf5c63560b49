#include "kvprofile.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvxmlfile_p.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Ids of profiles read from description files: one counter for the whole
// library, never reset, so repeated loads continue where the last one stopped.
int s_nextDescriptionProfileID = 0;

const QString ValueAttribute = QStringLiteral("value");

QString textValue(const QDomElement &parent, const QString &tag)
{
    return parent.firstChildElement(tag).attribute(ValueAttribute);
}

int intValue(const QDomElement &parent, const QString &tag)
{
    return textValue(parent, tag).toInt(nullptr, 10);
}

void appendText(QDomDocument &document, QDomElement &parent, const QString &tag, const QString &value)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(ValueAttribute, value);
    parent.appendChild(element);
}

void appendInt(QDomDocument &document, QDomElement &parent, const QString &tag, int value)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(ValueAttribute, static_cast<qlonglong>(value));
    parent.appendChild(element);
}

QDomDocument newDocument(const QString &rootName, QDomElement &root)
{
    QDomDocument document;
    root = document.createElement(rootName);
    document.appendChild(root);
    return document;
}

// Declaration in front of the root, UTF-8, indentation 4; all or nothing.
bool writeDocument(QDomDocument &document, const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!KvProfile::keepUnreadableAside(path, keptAsidePath))
        return false;
    return KvXmlFile::save(document, path);
}

} // namespace

bool KvProfile::writeProfileElement(const KvProfileItem *profile, QDomElement &element, QDomDocument &document)
{
    if (!profile)
        return false;
    appendText(document, element, QStringLiteral("ProfileName"), profile->nativeName());
    appendText(document, element, QStringLiteral("ProfileIcon"), profile->icon);
    appendText(document, element, QStringLiteral("ProfileIconLarge"), profile->icon_large);
    appendText(document, element, QStringLiteral("Description"), profile->nativeDescription());
    appendInt(document, element, QStringLiteral("Flags"), profile->getFlags());
    appendText(document, element, QStringLiteral("FormatExt"), profile->format_ext);
    appendText(document, element, QStringLiteral("FormatName"), profile->format_name);
    appendInt(document, element, QStringLiteral("AudioFormat"), profile->audio_format);
    appendInt(document, element, QStringLiteral("A3DOutput"), profile->a3d_output);
    appendInt(document, element, QStringLiteral("A3DDepth"), profile->a3d_depth);
    appendInt(document, element, QStringLiteral("A3DSwitchLR"), profile->a3d_switch_LR ? 1 : 0);
    appendText(document, element, QStringLiteral("VideoCodecName"), profile->video_codec_name);
    appendInt(document, element, QStringLiteral("Width"), profile->width);
    appendInt(document, element, QStringLiteral("Height"), profile->height);
    appendInt(document, element, QStringLiteral("KeepOriFrameRate"), profile->keep_ori_frame_rate);
    appendInt(document, element, QStringLiteral("FrameRate"), profile->frame_rate);
    appendInt(document, element, QStringLiteral("VideoBitRate"), profile->video_bitrate);
    appendInt(document, element, QStringLiteral("DisplayRatioWidth"), profile->DisplayRatioWidth);
    appendInt(document, element, QStringLiteral("DisplayRatioHeight"), profile->DisplayRatioHeight);
    appendText(document, element, QStringLiteral("AudioCodecName"), profile->audio_codec_name);
    appendInt(document, element, QStringLiteral("SampleRate"), profile->sample_rate);
    appendInt(document, element, QStringLiteral("AudioBitRate"), profile->audio_bitrate);
    appendInt(document, element, QStringLiteral("Channel"), profile->channel);
    appendText(document, element, QStringLiteral("ExtraParam"), profile->extra_param);
    appendText(document, element, QStringLiteral("Resolutions"), profile->resolutions);
    appendText(document, element, QStringLiteral("FrameRates"), profile->frame_rates);
    appendText(document, element, QStringLiteral("VideoCodecs"), profile->video_codecs);
    appendText(document, element, QStringLiteral("VideoBitRates"), profile->video_bitrates);
    appendText(document, element, QStringLiteral("SampleRates"), profile->sample_rates);
    appendText(document, element, QStringLiteral("Channels"), profile->channels);
    appendText(document, element, QStringLiteral("AudioCodecs"), profile->audio_codecs);
    appendText(document, element, QStringLiteral("AudioBitRates"), profile->audio_bitrates);
    return true;
}

bool KvProfile::readProfileElement(const QDomElement &element, const QString &iconDirectory, KvProfileItem *profile)
{
    if (!profile)
        return false;
    profile->setNativeName(textValue(element, QStringLiteral("ProfileName")));
    profile->setNativeDescription(textValue(element, QStringLiteral("Description")));
    profile->icon = textValue(element, QStringLiteral("ProfileIcon"));
    profile->icon_large = textValue(element, QStringLiteral("ProfileIconLarge"));
    profile->setIcon(iconDirectory + QLatin1Char('/') + profile->icon);
    profile->setIconLarge(iconDirectory + QLatin1Char('/') + profile->icon_large);
    profile->setFlags(intValue(element, QStringLiteral("Flags")));
    profile->format_ext = textValue(element, QStringLiteral("FormatExt"));
    profile->format_name = textValue(element, QStringLiteral("FormatName"));
    profile->audio_format = intValue(element, QStringLiteral("AudioFormat"));
    profile->a3d_output = intValue(element, QStringLiteral("A3DOutput"));
    profile->a3d_depth = intValue(element, QStringLiteral("A3DDepth"));
    profile->a3d_switch_LR = intValue(element, QStringLiteral("A3DSwitchLR")) == 1;
    profile->video_codec_name = textValue(element, QStringLiteral("VideoCodecName"));
    profile->width = intValue(element, QStringLiteral("Width"));
    profile->height = intValue(element, QStringLiteral("Height"));
    profile->keep_ori_frame_rate = intValue(element, QStringLiteral("KeepOriFrameRate"));
    profile->frame_rate = intValue(element, QStringLiteral("FrameRate"));
    profile->video_bitrate = intValue(element, QStringLiteral("VideoBitRate"));
    profile->DisplayRatioWidth = intValue(element, QStringLiteral("DisplayRatioWidth"));
    profile->DisplayRatioHeight = intValue(element, QStringLiteral("DisplayRatioHeight"));
    profile->audio_codec_name = textValue(element, QStringLiteral("AudioCodecName"));
    profile->sample_rate = intValue(element, QStringLiteral("SampleRate"));
    profile->audio_bitrate = intValue(element, QStringLiteral("AudioBitRate"));
    profile->channel = intValue(element, QStringLiteral("Channel"));
    profile->extra_param = textValue(element, QStringLiteral("ExtraParam"));
    profile->resolutions = textValue(element, QStringLiteral("Resolutions"));
    profile->frame_rates = textValue(element, QStringLiteral("FrameRates"));
    profile->video_codecs = textValue(element, QStringLiteral("VideoCodecs"));
    profile->video_bitrates = textValue(element, QStringLiteral("VideoBitRates"));
    profile->sample_rates = textValue(element, QStringLiteral("SampleRates"));
    profile->channels = textValue(element, QStringLiteral("Channels"));
    profile->audio_codecs = textValue(element, QStringLiteral("AudioCodecs"));
    profile->audio_bitrates = textValue(element, QStringLiteral("AudioBitRates"));
    return true;
}

bool KvProfile::loadUserProfileFile(KvProfileUserGroup *group, const QString &path, const QString &iconDirectory)
{
    // Profiles need an owner: the group's model.
    if (!group || !group->model())
        return false;
    QDomDocument document;
    if (!KvXmlFile::read(path, document))
        return false;
    KvProfileModel *model = group->model();
    const QDomNodeList profiles = document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    for (int i = 0; i < profiles.count(); ++i) {
        const QDomElement element = profiles.at(i).toElement();
        const int id = intValue(element, QStringLiteral("Id"));
        auto *profile = new KvProfileItem(model);
        profile->setProfileID(id);
        profile->setModel(model);
        readProfileElement(element, iconDirectory, profile);
        model->appendCachedItem(profile);
        group->registerProfileID(id);
        group->appendItem(profile, i);
    }
    return true;
}

bool KvProfile::saveUserProfileFile(KvProfileUserGroup *group, const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!group)
        return false;
    QDomElement root;
    QDomDocument document = newDocument(QStringLiteral("UserProfileSet"), root);
    for (int i = 0; i < group->directItemCount(); ++i) {
        const KvProfileItem *profile = group->directItem(i);
        if (!profile)
            continue;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        appendInt(document, element, QStringLiteral("Id"), profile->profileID());
        writeProfileElement(profile, element, document);
        root.appendChild(element);
    }
    return writeDocument(document, path, keptAsidePath);
}

bool KvProfile::loadRecentUsedFile(KvProfileRecentGroup *group, const QString &path)
{
    if (!group)
        return false;
    QDomDocument document;
    if (!KvXmlFile::read(path, document))
        return false;
    const QDomNodeList entries = document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    for (int i = entries.count() - 1; i >= 0; --i) {
        const QDomElement element = entries.at(i).toElement();
        group->addRecentProfile(intValue(element, QStringLiteral("GroupID")), intValue(element, QStringLiteral("ProfileID")));
    }
    return true;
}

bool KvProfile::saveRecentUsedFile(KvProfileRecentGroup *group, const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    if (!group)
        return false;
    QDomElement root;
    QDomDocument document = newDocument(QStringLiteral("RecentUsedProfileSet"), root);
    for (int i = 0; i < group->itemCount(); ++i) {
        int groupID = 0;
        int profileID = 0;
        if (!group->recentEntry(i, groupID, profileID) || groupID < 1)
            continue;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        appendInt(document, element, QStringLiteral("GroupID"), groupID);
        appendInt(document, element, QStringLiteral("ProfileID"), profileID);
        root.appendChild(element);
    }
    return writeDocument(document, path, keptAsidePath);
}

bool KvProfile::loadGroupDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model)
{
    if (!model)
        return false;
    QDomDocument document;
    if (!KvXmlFile::read(path, document))
        return false;
    const QDomNodeList groups = document.documentElement().elementsByTagName(QStringLiteral("ProfileGroup"));
    for (int i = 0; i < groups.count(); ++i) {
        const QDomElement element = groups.at(i).toElement();
        auto *group = new KvProfileGroup(intValue(element, QStringLiteral("GroupId")),
                                         textValue(element, QStringLiteral("GroupName")), model);
        group->setModel(model);
        group->setIcon(iconDirectory + QLatin1Char('/') + textValue(element, QStringLiteral("GroupIcon")));
        model->appendCachedGroup(group);
        model->rootGroup()->appendGroup(group, 0);
    }
    return true;
}

bool KvProfile::loadProfileDescriptions(const QString &path, const QString &iconDirectory, KvProfileModel *model)
{
    if (!model)
        return false;
    QDomDocument document;
    if (!KvXmlFile::read(path, document))
        return false;
    const QDomNodeList profiles = document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    for (int i = 0; i < profiles.count(); ++i) {
        const QDomElement element = profiles.at(i).toElement();
        const QStringList groupIds = textValue(element, QStringLiteral("Groups"))
                                         .split(QLatin1Char(','), Qt::SkipEmptyParts);
        auto *profile = new KvProfileItem(model);
        profile->setProfileID(s_nextDescriptionProfileID++);
        profile->setModel(model);
        readProfileElement(element, iconDirectory, profile);
        model->appendCachedItem(profile);
        for (const QString &groupId : groupIds) {
            if (KvProfileGroup *group = model->groupByID(groupId.toInt()))
                group->appendItem(profile, 0);
        }
    }
    return true;
}

KvProfile::LoadResult KvProfile::probeXmlFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Missing;
    QDomDocument document;
    return KvXmlFile::read(path, document) ? Loaded : Unreadable;
}

bool KvProfile::keepUnreadableAside(const QString &path, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    const QFileInfo info(path);
    // A directory or an empty file holds nothing to lose.
    if (!info.isFile() || info.size() == 0 || probeXmlFile(path) != Unreadable)
        return true;
    const QString base = path + QStringLiteral(".unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    // Copy first, so the original stays in place should the save fail; rename
    // still works for a file we may not read.
    if (!QFile::copy(path, aside) && !QFile::rename(path, aside))
        return false;
    if (keptAsidePath)
        *keptAsidePath = aside;
    return true;
}

int KvProfile::nextDescriptionProfileID()
{
    return s_nextDescriptionProfileID;
}
