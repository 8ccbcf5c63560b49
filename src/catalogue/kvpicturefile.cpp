#include "kvpicturefile_p.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QThread>

#include <atomic>
#include <cstring>

namespace KvPictureFile {

QString doubleSizePath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot > slash + 1 ? path.mid(dot) : QString();
    return path.left(path.size() - suffix.size()) + QStringLiteral("@2x") + suffix;
}

namespace {

// The ratio as last read on the GUI thread (0: never), for loads on other threads,
// which must not walk the application's list of screens while it may change.
std::atomic<double> s_guiRatio {0.0};

bool onGuiThread();

} // namespace

double screenRatio()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    if (!onGuiThread()) {
        const double known = s_guiRatio.load();
        if (known > 0)
            return known;
    }
    // The highest ratio of the screens: a picture sharp there is sharp everywhere.
    const double ratio = qGuiApp->devicePixelRatio();
    if (onGuiThread())
        s_guiRatio.store(ratio);
    return ratio;
}

QImage load(const QString &path, double zoom, Size size)
{
    return load(path, zoom, size, screenRatio());
}

QImage load(const QString &path, double zoom, Size size, double ratio)
{
    if (!(ratio > 0))
        ratio = 1.0;
    // No name is no picture (the image reader would warn about opening nothing).
    if (path.isEmpty())
        return QImage();
    // The size the picture is drawn at, in the painter's pixels; the pixmap holds
    // ratio times as many device pixels and says so, as QIcon's "@2x" pictures do.
    const auto logical = [zoom, size](const QSize &plain) {
        return size == Size::Zoomed
            ? plain.scaled(qRound(plain.width() * zoom), qRound(plain.height() * zoom), Qt::KeepAspectRatio)
            : plain;
    };
    const auto device = [ratio](const QSize &logicalSize) {
        return ratio == 1.0 ? logicalSize
                            : QSize(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio));
    };

    if (zoom * ratio > 1.0) {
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
            QImage variant(variantPath);
            if (!variant.isNull()) {
                // Qt reads "@2x" in a file name as a device pixel ratio of 2; the
                // ratio set below is the one of the screen the picture is made for.
                variant.setDevicePixelRatio(1.0);
                // Exactly the size the plain file would be scaled to, whatever the variant's rounding.
                const QSize target = device(logical(plain));
                if (variant.size() != target)
                    variant = variant.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                variant.setDevicePixelRatio(ratio);
                return variant;
            }
        }
    }

    QImage image(path);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(1.0);
    const QSize target = device(logical(image.size()));
    if (target != image.size())
        image = image.scaled(target, Qt::KeepAspectRatio,
                               ratio == 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

namespace {

// The key names the picture's data and ratio: copies of one picture share it.
QString cacheKey(const QImage &image)
{
    // Asked for every picture of every row painted: the ratio written out in
    // decimal cost more than the lookup itself, and its bits name it as well.
    const double ratio = image.devicePixelRatio();
    quint64 bits = 0;
    std::memcpy(&bits, &ratio, sizeof bits);
    QString key = QStringLiteral("kvprofile-picture-");
    key += QString::number(image.cacheKey());
    key += QLatin1Char('-');
    key += QString::number(bits, 16);
    return key;
}

bool onGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(application) && application->thread() == QThread::currentThread();
}

} // namespace

QPixmap pixmap(const QImage &image)
{
    if (image.isNull())
        return QPixmap();
    const QString key = cacheKey(image);
    QPixmap made;
    if (QPixmapCache::find(key, &made))
        return made;
    made = QPixmap::fromImage(image);
    QPixmapCache::insert(key, made);
    return made;
}

void forget(const QImage &image)
{
    if (!image.isNull() && onGuiThread())
        QPixmapCache::remove(cacheKey(image));
}

} // namespace KvPictureFile
