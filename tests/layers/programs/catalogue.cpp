// The catalogue layer alone, without a GUI application: nodes hold their
// pictures as images, the model answers, and no node paints (no picker).
#include "layerprogram.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenodepainter_p.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LAYER_EXPECT(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));

    KvProfileModel model;
    auto *group = new KvProfileGroup(7, QStringLiteral("Video"), &model);
    group->setModel(&model);
    group->setIcon(QStringLiteral(LAYER_ICONS "/group_video.png"));
    LAYER_EXPECT(!group->iconImage().isNull());
    LAYER_EXPECT(model.appendCachedGroup(group));
    LAYER_EXPECT(model.rootGroup()->appendGroup(group, 0));

    auto *profile = new KvProfileItem(&model);
    profile->setModel(&model);
    profile->setProfileID(3);
    profile->setNativeName(QStringLiteral("MP4"));
    profile->setIconLarge(QStringLiteral(LAYER_ICONS "/profile_mp4_large.png"));
    LAYER_EXPECT(!profile->iconLargeImage().isNull());
    LAYER_EXPECT(model.appendCachedItem(profile));
    LAYER_EXPECT(group->appendItem(profile, 0));
    LAYER_EXPECT(group->buildDescendantItemList());

    LAYER_EXPECT(model.rowCount() == 1);
    const QModelIndex groupRow = model.index(0, 0);
    LAYER_EXPECT(model.data(groupRow, Qt::DisplayRole).toString() == QLatin1String("Video"));
    LAYER_EXPECT(model.rowCount(groupRow) == 1);
    LAYER_EXPECT(model.data(model.index(0, 0, groupRow), Qt::DisplayRole).toString() == QLatin1String("MP4"));
    // Painting is the picker's, which this program does not link.
    LAYER_EXPECT(!KvProfileNodePainter::instance());
    std::printf("catalogue: 1 group, 1 profile, no row painter\n");
    return 0;
}
