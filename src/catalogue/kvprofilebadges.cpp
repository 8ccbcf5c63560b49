/*
 * Works out which marks a row carries and puts them into words. badgesOf() chooses by node type,
 * the model's show switches and the profile's codec; accessibleDescription() takes that list and
 * has meaning() translate each entry. Nothing is stored, so each call reflects the node and model
 * as they are then.
 */
#include "kvprofilebadges_p.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QCoreApplication>
#include <QStringList>

namespace KvProfileBadges {

QList<Badge> badgesOf(const KvProfileModelItem *node)
{
    QList<Badge> badges;
    if (!node)
        return badges;
    if (node->itemType() == KvProfileModelItem::Type_Group) {
        if (static_cast<const KvProfileGroup *>(node)->is3DGroup())
            badges.append(New);
        return badges;
    }
    if (node->itemType() != KvProfileModelItem::Type_Item)
        return badges;
    // The same tests the row painting makes.
    const auto *profile = static_cast<const KvProfileItem *>(node);
    // The show switches belong to the model, so a profile without one gets no badges.
    const KvProfileModel *model = profile->model();
    if (!model)
        return badges;
    // Two separate tests, as one codec may earn both badges; appending CUDA first keeps the
    // drawing order.
    if (model->cudaShow() && profile->isCUDASupportVideoCodec(profile->video_codec_name))
        badges.append(Cuda);
    if (model->atiShow() && profile->isATISupportVideoCodec(profile->video_codec_name))
        badges.append(Ati);
    return badges;
}

QString meaning(Badge badge)
{
    switch (badge) {
    case Cuda:
        return QCoreApplication::translate("KvProfileBadges", "Accelerated by NVIDIA CUDA graphics hardware");
    case Ati:
        return QCoreApplication::translate("KvProfileBadges", "Accelerated by AMD (ATI) graphics hardware");
    case New:
        return QCoreApplication::translate("KvProfileBadges", "New: profiles for 3D video");
    }
    return QString();
}

QString accessibleDescription(const KvProfileModelItem *node)
{
    if (!node)
        return QString();
    QStringList lines;
    const QString description = node->description();
    // An empty description adds no line, so the text never starts with a blank one.
    if (!description.isEmpty())
        lines.append(description);
    const QList<Badge> badges = badgesOf(node);
    for (Badge badge : badges)
        lines.append(meaning(badge));
    return lines.join(QLatin1Char('\n'));
}

} // namespace KvProfileBadges
