/*
 * Settles what a row is drawn with: the style option's state picks a palette group and the group a
 * colour, while luminance() feeds the contrast() by which readableOn() and visibleOn() judge
 * whether something stands out. Both return their input when it already does and replace it
 * otherwise. The one thing kept between calls is the judged pictures, in the application-wide
 * QPixmapCache.
 */
#include "kvprofilerowpalette_p.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QThread>

#include <cmath>

namespace KvProfileRowPalette {

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    // Undoes the sRGB curve, since luminance adds up light rather than stored values: 128 is about
    // half of 255 but gives only about 0.22. Near black the curve is a straight line, so 10
    // (0.039) is divided by 12.92.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the arguments does not matter. The 0.05 keeps the division defined on black:
    // white on black is 1.05 / 0.05 = 21, equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem &option)
{
    // Asked first, so a disabled row stays in the disabled colours in an active window too.
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

QColor background(const QStyleOptionViewItem &option)
{
    const QPalette::ColorGroup group = colourGroup(option);
    return option.palette.color(group, (option.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Base);
}

QColor text(const QStyleOptionViewItem &option)
{
    const QPalette::ColorGroup group = colourGroup(option);
    return option.palette.color(group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                : QPalette::Text);
}

QColor inactiveSelection(const QPalette &palette, QPalette::ColorGroup group)
{
    // A third of the way from the base to the highlight: plainly there, plainly
    // not the focused list's selection, and the ordinary text stays readable.
    const QColor base = palette.color(group, QPalette::Base).toRgb();
    const QColor highlight = palette.color(group, QPalette::Highlight).toRgb();
    // Weighted per channel in whole numbers: a base of 255 and a highlight of 48 give (510 + 48) /
    // 3 = 186.
    const auto mix = [](int b, int h) { return (2 * b + h) / 3; };
    return QColor(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                  mix(base.blue(), highlight.blue()));
}

QColor readableOn(const QColor &colour, const QColor &behind, double minimum)
{
    if (contrast(colour, behind) >= minimum)
        return colour;
    // Darker on light rows, lighter on dark ones, keeping the hue.
    const bool darken = luminance(behind) > 0.18;
    QColor hsl = colour.toHsl();
    // -1 for greys, which fromHsl() takes back as a colour without hue.
    const int hue = hsl.hslHue();
    const int saturation = hsl.hslSaturation();
    int lightness = hsl.lightness();
    while (lightness > 0 && lightness < 255) {
        // Clamped, so the loop ends at 0 or 255 after at most 32 steps.
        lightness = darken ? qMax(0, lightness - 8) : qMin(255, lightness + 8);
        const QColor candidate = QColor::fromHsl(hue, saturation, lightness, colour.alpha()).toRgb();
        if (contrast(candidate, behind) >= minimum)
            return candidate;
    }
    // Also reached at once by a colour that starts at lightness 0 or 255. Around the 0.18 that
    // chose the direction both ends do about equally well: black gives 0.23 / 0.05 = 4.6, white
    // 1.05 / 0.23 = 4.57, so TextContrast is met on any row.
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

QPixmap judgedOn(const QPixmap &pixmap, const QColor &behind, const QColor &ink);

} // namespace

QPixmap visibleOn(const QPixmap &pixmap, const QColor &behind, const QColor &ink)
{
    if (pixmap.isNull())
        return pixmap;
    // Rows repaint on every keystroke and hover with the same few pictures and
    // colours: the judgement (a pass over the pixels, maybe a tint) is made once.
    const QCoreApplication *application = QCoreApplication::instance();
    // QPixmapCache is for the application's thread only; elsewhere the picture is judged anew on
    // each call.
    if (!application || QThread::currentThread() != application->thread())
        return judgedOn(pixmap, behind, ink);
    // The cache key of a pixmap changes with its contents, so an altered picture is not answered
    // with an old judgement.
    const QString key = QStringLiteral("kvprofile-visible-%1-%2-%3")
                            .arg(pixmap.cacheKey())
                            .arg(behind.rgba())
                            .arg(ink.rgba());
    QPixmap judged;
    if (QPixmapCache::find(key, &judged))
        return judged;
    judged = judgedOn(pixmap, behind, ink);
    // A picture left untinted is stored too, which saves the next pass over its pixels.
    QPixmapCache::insert(key, judged);
    return judged;
}

namespace {

QPixmap judgedOn(const QPixmap &pixmap, const QColor &behind, const QColor &ink)
{
    // Not premultiplied, or translucent pixels would be judged darker than their colour.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Soft edges and shadows say little about whether the shape is seen.
            if (alpha < 128)
                continue;
            sum += contrast(QColor::fromRgb(line[x]), behind) * alpha;
            weight += alpha;
        }
    }
    // Without a pixel at least half opaque there is nothing to judge, and the average would divide
    // by zero.
    if (weight == 0 || sum / weight >= GraphicContrast)
        return pixmap;
    QImage tinted = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // Takes the colour from ink and the coverage from the picture, so soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), tinted.size()), ink);
    painter.end();
    QPixmap result = QPixmap::fromImage(tinted);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

} // namespace

QSize logicalSize(const QPixmap &pixmap)
{
    const qreal ratio = pixmap.devicePixelRatio();
    if (ratio == 1.0 || ratio <= 0)
        return pixmap.size();
    // Rounded, not cut: 33 pixels at a ratio of 2 are 17.
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

void drawPixmap(QPainter *painter, const QPoint &topLeft, const QPixmap &pixmap, bool mirrored)
{
    if (pixmap.isNull())
        return;
    const QSize size = logicalSize(pixmap);
    const QRect target(topLeft, size);
    if (!mirrored) {
        painter->drawPixmap(target, pixmap);
        return;
    }
    // An arrow that points at the other pane points the other way when the panes swap sides.
    painter->save();
    // QRect's right() is left + width - 1, hence the 1. With left 10 and width 16 the origin moves
    // to 36, and the flip then maps 10 to 26 and 26 to 10: the picture stays in its place.
    painter->translate(target.left() + target.right() + 1, 0);
    painter->scale(-1, 1);
    painter->drawPixmap(target, pixmap);
    painter->restore();
}

} // namespace KvProfileRowPalette
