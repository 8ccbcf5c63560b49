// Up to the picker: the box takes the catalogue, and a node paints its row
// through the painter the picker registers.
#include "layerprogram.h"

#include "kvprofilebox.h"
#include "kvprofilemodel.h"
#include "kvprofilenodepainter_p.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

// Runs in a fixed order: load the catalogue, give it to the box, then paint, because a row is
// drawn through the painter that the picker side registers.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KvProfileModel model;
    LAYER_EXPECT(model.loadProfileFromDB(QStringLiteral(LAYER_SAMPLE_DB), 1, QStringLiteral(LAYER_ICONS), QString(),
                                         QString()));
    KvProfileBox box;
    const QModelIndex groupRow = model.index(0, 0);
    const QModelIndex profileRow = model.index(0, 0, groupRow);
    LAYER_EXPECT(box.setProfileModel(&model, profileRow));
    LAYER_EXPECT(KvProfileNodePainter::instance());

    // The internal ID of the index doubles as the key for finding the item, so the item painted is
    // the one the index names.
    KvProfileModelItem *profile = model.modelItemByModelIndexID(int(profileRow.internalId()));
    LAYER_EXPECT(profile);
    QImage row(400, 60, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::white);
    // QImage copies share pixels until one is written to, so this copy stays white once painting
    // starts on the row.
    const QImage blank = row;
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // comparison.
        QPainter painter(&row);
        QStyleOptionViewItem option;
        option.rect = row.rect();
        option.palette = app.palette();
        option.font = app.font();
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        profile->paintItem(&painter, option, profileRow);
    }
    LAYER_EXPECT(row != blank);
    std::printf("picker: the row of \"%s\" is painted\n", qPrintable(profile->name()));
    return 0;
}
