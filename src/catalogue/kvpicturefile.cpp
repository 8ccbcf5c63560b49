#include "kvpicturefile_p.h"

#include <QFileInfo>
#include <QImageReader>

namespace KvPictureFile {

QString doubleSizePath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > slash + 1 ? path.mid(dot) : QString();
    return path.left(path.size() - suffix.size()) + QStringLiteral("@2x") + suffix;
}

QPixmap load(const QString &path, double zoom, Size size)
{
    if (zoom > 1.0) {
        const QString variantPath = doubleSizePath(path);
        // The plain file sets the size and decides whether there is a picture at all;
        // most formats give the size from the header without decoding the picture.
        QSize plain;
        if (QFileInfo::exists(variantPath)) {
            QImageReader reader(path);
            plain = reader.size();
            if (!plain.isValid())
                plain = reader.read().size();
        }
        if (!plain.isEmpty()) {
            QPixmap variant(variantPath);
            if (!variant.isNull()) {
                // Qt reads "@2x" in a file name as a device pixel ratio of 2, which would halve the
                // picture on the painter; the zoom factor already says how large it is drawn.
                variant.setDevicePixelRatio(1.0);
                // Exactly the size the plain file would be scaled to, whatever the variant's rounding.
                const QSize target = size == Size::Zoomed
                    ? plain.scaled(qRound(plain.width() * zoom), qRound(plain.height() * zoom), Qt::KeepAspectRatio)
                    : plain;
                if (variant.size() == target)
                    return variant;
                return variant.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
    }

    const QPixmap pixmap(path);
    if (pixmap.isNull() || size == Size::Stored)
        return pixmap;
    const int width = qRound(pixmap.width() * zoom);
    const int height = qRound(pixmap.height() * zoom);
    if (width == pixmap.width() && height == pixmap.height())
        return pixmap;
    return pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace KvPictureFile
