#ifndef KVPICTUREFILE_P_H
#define KVPICTUREFILE_P_H

// Loading of the catalogue's picture files. Above zoom 1 a picture is drawn
// from its double-size variant ("name@2x.png" beside "name.png") when there is
// one, at the pixel size the plain file would get, so it is sharper, not larger.
// On a screen of device pixel ratio r the pixmap holds r times the pixels and
// carries the ratio, so it is drawn at the same size, sharp.
//
// Pictures are read into QImages, which any thread may make and hold, so a
// catalogue loads without a GUI application or off the GUI thread. Pixmaps are
// made from them on the GUI thread only, when a view asks, and kept in
// QPixmapCache under the picture's cache key (shared by every node showing the
// same picture); a reload's new pictures get new keys, and the old pixmaps age
// out of the cache.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace KvPictureFile {

enum class Size {
    Zoomed, ///< the plain file's size times the zoom factor, rounded (node icons)
    Stored, ///< the plain file's own size (the model's badge and more icons)
};

/// The double-size variant's path beside path: "dir/name.png" gives "dir/name@2x.png".
QString doubleSizePath(const QString &path);

/// The picture at path at the given size for zoom, made for the application's
/// device pixel ratio; a path that names no readable image gives a null pixmap
/// whatever variant lies beside it.
QImage load(const QString &path, double zoom, Size size);
/// The same for a device pixel ratio of ratio: the pixmap is ratio times the
/// zoomed size and carries the ratio, so it paints at the zoomed size; the
/// variant is used whenever zoom times ratio is above 1.
QImage load(const QString &path, double zoom, Size size, double ratio);
/// The pixmap of image, made once per picture and kept in QPixmapCache; GUI
/// thread only. A null image gives a null pixmap.
QPixmap pixmap(const QImage &image);
/// Drops the pixmap made of image, if any: its node is gone or has another picture.
/// Does nothing off the GUI thread, where no pixmap is ever made.
void forget(const QImage &image);
/// The highest device pixel ratio of the application's screens (1 without a GUI application);
/// off the GUI thread, the one last read on it, when it has been read there.
double screenRatio();

} // namespace KvPictureFile

#endif
