// The catalogue and storage layers, without a GUI application: the sample
// catalogue loads with its pictures.
#include "layerprogram.h"

#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenodepainter_p.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KvProfileModel model;
    // Only a core application exists here, so loading the catalogue and decoding its pictures must
    // work without any widget.
    LAYER_EXPECT(model.loadProfileFromDB(QStringLiteral(LAYER_SAMPLE_DB), 1, QStringLiteral(LAYER_ICONS), QString(),
                                         QString()));
    LAYER_EXPECT(model.rowCount() > 0);
    LAYER_EXPECT(model.cachedItemCount() > 0);
    int pictured = 0;
    // Counts cached profiles with a non-null large icon; one is enough, since a sample may hold
    // profiles without a picture.
    for (int i = 0; i < model.cachedItemCount(); ++i)
        pictured += model.cachedItemByIndex(i)->iconLargeImage().isNull() ? 0 : 1;
    LAYER_EXPECT(pictured > 0);
    LAYER_EXPECT(!model.moreIconImage().isNull());
    // No box is built in this program, so no painter may have been registered.
    LAYER_EXPECT(!KvProfileNodePainter::instance());
    std::printf("storage: %d groups, %d profiles, %d with pictures\n", model.rowCount(), model.cachedItemCount(), pictured);
    return 0;
}
