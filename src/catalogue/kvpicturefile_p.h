#ifndef KVPICTUREFILE_P_H
#define KVPICTUREFILE_P_H

// Loading of the catalogue's picture files. Above zoom 1 a picture is drawn
// from its double-size variant ("name@2x.png" beside "name.png") when there is
// one, at the pixel size the plain file would get, so it is sharper, not larger.

#include <QPixmap>
#include <QString>

namespace KvPictureFile {

enum class Size {
    Zoomed, ///< the plain file's size times the zoom factor, rounded (node icons)
    Stored, ///< the plain file's own size (the model's badge and more icons)
};

/// The double-size variant's path beside path: "dir/name.png" gives "dir/name@2x.png".
QString doubleSizePath(const QString &path);

/// The picture at path at the given size for zoom; a path that names no readable
/// image gives a null pixmap whatever variant lies beside it.
QPixmap load(const QString &path, double zoom, Size size);

} // namespace KvPictureFile

#endif
