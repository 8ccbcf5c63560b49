#ifndef PICTUREFIXTURE_H
#define PICTUREFIXTURE_H

// Solid pictures whose every pixel tells which file it came from: the tests of
// double-size variants and device pixel ratios paint them and count colours.

#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

namespace PictureFixture {

/// The colour of a plain picture file.
const QRgb Plain = 0xffff00ff;
/// The colour of its double-size variant ("name@2x.png").
const QRgb Variant = 0xff00ffff;

/// Writes a solid PNG picture; fails the calling test when it cannot.
inline void writePicture(const QString &path, const QSize &size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

/// Pixels of image that are exactly colour.
inline int count(const QImage &image, QRgb colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            n += argb.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace PictureFixture

#endif // PICTUREFIXTURE_H
