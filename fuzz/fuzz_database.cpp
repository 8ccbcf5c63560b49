// The profile database file: the catalogue load of a profile set and the input filter.
#include "fuzzsupport.h"

#include "kvfileinputfilter.h"
#include "kvprofilemodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QString db = path(QStringLiteral("catalogue.db"));
    writeFile(db, bytes(data, size));
    // SQLite keeps a journal beside a database it wrote; none may leak into the next input.
    QFile::remove(db + QStringLiteral("-journal"));

    KvProfileModel model;
    if (model.loadProfileFromDB(db, 1, iconDirectory(), path(QStringLiteral("none-user.xml")),
                                path(QStringLiteral("none-recent.xml")))) {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex group = model.index(row, 0);
            model.data(group, Qt::DisplayRole);
            const int children = model.rowCount(group);
            for (int child = 0; child < children && child < 64; ++child)
                model.data(model.index(child, 0, group), Qt::DisplayRole);
        }
    }
    KvFileInputFilter filter;
    if (filter.loadFileInputFilterFromDB(db, 1)) {
        filter.openFileInputfilterString();
        filter.isInputFileExtSupported(QStringLiteral("mp4"));
    }
    return 0;
}
