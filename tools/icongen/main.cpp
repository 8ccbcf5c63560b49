// kvprofile-icongen DATADIR
// Draws the sample catalogue's pictures into DATADIR/icons and DATADIR/previews.
// Every icon, badge, the more arrow and the 3D previews are drawn twice: at its own size and at
// double size beside it ("name@2x.png"), which the library uses above zoom 1.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <functional>

namespace {

// Paints a fixed set of small pictures with QPainter and writes them as PNG files under the
// directory given on the command line. main walks the two tile tables and a table of previews and
// hands each picture's drawing function to one helper, which calls it with scale 1 and 2 and saves
// both results. Tiles are laid out afresh from their pixel size, the arrow and badges use a scaled
// painter, and the previews multiply a base size. The stereo previews all come from one scene
// drawn twice with opposite shifts, either placed next to each other or merged channel by channel.
// A failed write is remembered for the exit code but does not stop the remaining pictures.
enum class Glyph { Text, Phone, Tablet, Console, Player, Tv, Note, Clock, Person, Stack, Disc, Globe };

// A catalogue icon: a rounded tile in one colour with a white glyph or label.
struct GlyphTile
{
    // Becomes part of the file name, as in profile_mp4.png, so two entries of one table with the
    // same name would overwrite each other's files.
    const char *name;
    QRgb colour;
    Glyph glyph;
    // Drawn only for Glyph::Text and read as Latin-1; the other glyphs ignore it.
    const char *label;
};

// One family per profile icon pair, one entry per group icon.
const GlyphTile ProfileIcons[] = {
    {"mp4", 0xff2e7d32, Glyph::Text, "MP4"},     {"avi", 0xff1565c0, Glyph::Text, "AVI"},
    {"mkv", 0xff6a1b9a, Glyph::Text, "MKV"},     {"mpeg", 0xff00838f, Glyph::Text, "MPG"},
    {"ogv", 0xff5d4037, Glyph::Text, "OGV"},     {"hd", 0xffc62828, Glyph::Text, "HD"},
    {"webm", 0xff37474f, Glyph::Text, "WEB"},    {"web", 0xff0277bd, Glyph::Globe, ""},
    {"phone", 0xff455a64, Glyph::Phone, ""},     {"tablet", 0xff546e7a, Glyph::Tablet, ""},
    {"console", 0xff283593, Glyph::Console, ""}, {"player", 0xffad1457, Glyph::Player, ""},
    {"tv", 0xff212121, Glyph::Tv, ""},           {"mp3", 0xffef6c00, Glyph::Note, ""},
    {"aac", 0xfff9a825, Glyph::Text, "AAC"},     {"ac3", 0xff4e342e, Glyph::Text, "AC3"},
    {"mp2", 0xff8d6e63, Glyph::Text, "MP2"},     {"ogg", 0xff7cb342, Glyph::Note, ""},
    {"flac", 0xff00695c, Glyph::Text, "FLAC"},   {"wav", 0xff3949ab, Glyph::Text, "WAV"},
    {"3d", 0xffd81b60, Glyph::Text, "3D"},       {"dvd", 0xff616161, Glyph::Disc, ""},
    {"legacy", 0xff9e9e9e, Glyph::Text, "OLD"},
};

// Names may repeat those in ProfileIcons because these files get the prefix group_ instead of
// profile_.
const GlyphTile GroupIcons[] = {
    {"all", 0xff1e88e5, Glyph::Stack, ""},       {"recent", 0xff43a047, Glyph::Clock, ""},
    {"user", 0xfffb8c00, Glyph::Person, ""},     {"video", 0xff3949ab, Glyph::Text, "V"},
    {"mp4", 0xff2e7d32, Glyph::Text, "MP4"},     {"avi", 0xff1565c0, Glyph::Text, "AVI"},
    {"mkv", 0xff6a1b9a, Glyph::Text, "MKV"},     {"mpeg", 0xff00838f, Glyph::Text, "MPG"},
    {"ogv", 0xff5d4037, Glyph::Text, "OGV"},     {"hd", 0xffc62828, Glyph::Text, "HD"},
    {"web", 0xff0277bd, Glyph::Globe, ""},       {"devices", 0xff455a64, Glyph::Tablet, ""},
    {"phone", 0xff455a64, Glyph::Phone, ""},     {"tablet", 0xff546e7a, Glyph::Tablet, ""},
    {"console", 0xff283593, Glyph::Console, ""}, {"player", 0xffad1457, Glyph::Player, ""},
    {"tv", 0xff212121, Glyph::Tv, ""},           {"audio", 0xffef6c00, Glyph::Note, ""},
    {"lossless", 0xff00695c, Glyph::Note, ""},   {"3d", 0xffd81b60, Glyph::Text, "3D"},
    {"dvd", 0xff616161, Glyph::Disc, ""},        {"legacy", 0xff9e9e9e, Glyph::Text, "OLD"},
};

// The fill is needed because a new QImage holds uninitialised memory, and the area outside the
// drawn shapes has to stay transparent.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws in white over whatever the painter already holds and leaves its pen, brush and font
// changed, so the tile background must be painted first.
void drawGlyph(QPainter &p, const QRectF &r, Glyph glyph, const QString &label)
{
    // Shapes are measured in sixteenths of the rectangle's width from its centre. A 16 pixel tile
    // passes in a 13 pixel wide rectangle, so u is 0.8125 and the pen is held at 1 pixel; a 48
    // pixel tile gives 41, u 2.5625 and a pen of about 3.1.
    const qreal u = r.width() / 16.0;
    p.setPen(QPen(Qt::white, qMax<qreal>(1.0, 1.2 * u)));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    switch (glyph) {
    case Glyph::Text: {
        QFont font(QStringLiteral("Sans"));
        font.setBold(true);
        // Labels longer than two characters get a smaller font to fit the tile. In a 13 pixel high
        // rectangle "HD" gets int(7.15) = 7 pixels, while "MP4" gets int(4.68) = 4, which the
        // lower bound raises to 5.
        font.setPixelSize(qMax(5, int(r.height() * (label.size() > 2 ? 0.36 : 0.55))));
        p.setFont(font);
        p.drawText(r, Qt::AlignCenter, label);
        break;
    }
    case Glyph::Phone:
        p.drawRoundedRect(QRectF(c.x() - 3.5 * u, c.y() - 6 * u, 7 * u, 12 * u), u, u);
        // A point is painted as a dot as wide as the pen, so it grows with the tile.
        p.drawPoint(QPointF(c.x(), c.y() + 4.5 * u));
        break;
    case Glyph::Tablet:
        p.drawRoundedRect(QRectF(c.x() - 6 * u, c.y() - 4.5 * u, 12 * u, 9 * u), u, u);
        break;
    case Glyph::Console:
        p.drawRoundedRect(QRectF(c.x() - 6 * u, c.y() - 3 * u, 12 * u, 6 * u), 2.5 * u, 2.5 * u);
        p.drawLine(QPointF(c.x() - 4 * u, c.y()), QPointF(c.x() - 2 * u, c.y()));
        p.drawLine(QPointF(c.x() - 3 * u, c.y() - u), QPointF(c.x() - 3 * u, c.y() + u));
        p.drawPoint(QPointF(c.x() + 3 * u, c.y()));
        break;
    case Glyph::Player:
        p.drawRoundedRect(QRectF(c.x() - 4 * u, c.y() - 6 * u, 8 * u, 12 * u), u, u);
        p.drawEllipse(QPointF(c.x(), c.y() + 2 * u), 2 * u, 2 * u);
        break;
    case Glyph::Tv:
        p.drawRect(QRectF(c.x() - 6 * u, c.y() - 5 * u, 12 * u, 8 * u));
        p.drawLine(QPointF(c.x() - 3 * u, c.y() + 5 * u), QPointF(c.x() + 3 * u, c.y() + 5 * u));
        break;
    case Glyph::Note:
        // The note's head is solid, unlike the outlined shapes of the other glyphs.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(c.x() - 2 * u, c.y() + 3.5 * u), 2 * u, 1.5 * u);
        p.drawLine(QPointF(c.x(), c.y() + 3.5 * u), QPointF(c.x(), c.y() - 5 * u));
        p.drawLine(QPointF(c.x(), c.y() - 5 * u), QPointF(c.x() + 3.5 * u, c.y() - 3 * u));
        break;
    case Glyph::Clock:
        p.drawEllipse(c, 5.5 * u, 5.5 * u);
        p.drawLine(c, QPointF(c.x(), c.y() - 4 * u));
        p.drawLine(c, QPointF(c.x() + 3 * u, c.y()));
        break;
    case Glyph::Person:
        p.drawEllipse(QPointF(c.x(), c.y() - 2.5 * u), 2.5 * u, 2.5 * u);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this is the upper half of the ellipse: shoulders below the head.
        p.drawArc(QRectF(c.x() - 5 * u, c.y() + 1 * u, 10 * u, 9 * u), 0, 180 * 16);
        break;
    case Glyph::Stack:
        // Each sheet sits 1.5 units right of and 2.5 units below the one before. With no brush
        // set, the overlapping outlines all stay visible.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(c.x() - 5 * u + i * 1.5 * u, c.y() - 5 * u + i * 2.5 * u, 8 * u, 5 * u));
        break;
    case Glyph::Disc:
        p.drawEllipse(c, 5.5 * u, 5.5 * u);
        p.drawEllipse(c, 1.5 * u, 1.5 * u);
        break;
    case Glyph::Globe:
        p.drawEllipse(c, 5.5 * u, 5.5 * u);
        // The narrower ellipse has the same height as the outer circle, so the two meet at the
        // poles like a meridian.
        p.drawEllipse(QRectF(c.x() - 2.5 * u, c.y() - 5.5 * u, 5 * u, 11 * u));
        p.drawLine(QPointF(c.x() - 5.5 * u, c.y()), QPointF(c.x() + 5.5 * u, c.y()));
        break;
    }
}

// Everything but the border follows from size, so the double-size picture is drawn anew with sharp
// edges; the border pen stays 1 pixel wide at each size.
QImage icon(const GlyphTile &tile, int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel border on the outermost pixels. At size 16 the
    // edges lie at 0.5 and 15.5, so the border fills pixels 0 and 15 instead of being blurred or
    // cut off.
    const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
    p.setPen(QColor(tile.colour).darker(140));
    p.setBrush(QColor(tile.colour));
    p.drawRoundedRect(r, size / 6.0, size / 6.0);
    // The glyph keeps a further sixteenth of the tile clear on each side.
    drawGlyph(p, r.adjusted(size / 16.0, size / 16.0, -size / 16.0, -size / 16.0), tile.glyph,
              QString::fromLatin1(tile.label));
    return image;
}

// The small pictures are drawn on a 16 x 16 grid; scale 2 draws the double-size variant.
QImage moreIcon(int scale)
{
    QImage image = blank(16 * scale, 16 * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale applies to pen widths as well as coordinates, so the 2 unit line becomes 4 pixels
    // wide in the double-size picture.
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0xff606060), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(11, 8), QPointF(6, 13)}));
    return image;
}

// Hardware badges: a chip outline in the vendor-neutral colours green and red.
QImage badge(QRgb colour, int scale)
{
    QImage image = blank(16 * scale, 16 * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(colour).darker(150), 1.0));
    p.setBrush(QColor(colour));
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
    for (int i = 0; i < 3; ++i) {
        // Gives 5.5, 8 and 10.5, symmetric about the centre at 8; the same values serve as x for
        // the top and bottom pins and as y for the side pins.
        const qreal x = 5.5 + i * 2.5;
        p.drawLine(QPointF(x, 1), QPointF(x, 3));
        p.drawLine(QPointF(x, 13), QPointF(x, 15));
        p.drawLine(QPointF(1, x), QPointF(3, x));
        p.drawLine(QPointF(13, x), QPointF(15, x));
    }
    p.fillRect(QRectF(6, 6, 4, 4), Qt::white);
    return image;
}

// One view of the preview scene: sky, ground, a house and a sun; shift moves the
// near objects so the two views differ as a stereo pair would.
void drawScene(QPainter &p, const QRectF &r, qreal shift)
{
    // The restore at the end drops the clip along with pen and brush. Otherwise the divider, which
    // straddles both views, would be clipped to the view drawn last.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor(0xff90caf9));
    p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.7, r.width(), r.height() * 0.3), QColor(0xff66bb6a));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xffffee58));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.25), r.height() * 0.12, r.height() * 0.12);
    // Only the house follows shift, a fraction of the view's width. In a 160 pixel wide view, 0.04
    // puts its left wall at 54.4 and -0.04 at 41.6, a difference of 12.8 pixels, while sky, ground
    // and sun stay put.
    const qreal hx = r.left() + r.width() * 0.3 + shift * r.width();
    // The base lies at 0.75 of the height, below the horizon at 0.7, so the house stands on the
    // ground.
    const qreal base = r.top() + r.height() * 0.75;
    const qreal hw = r.width() * 0.28;
    const qreal hh = r.height() * 0.3;
    p.setBrush(QColor(0xffef5350));
    p.drawRect(QRectF(hx, base - hh, hw, hh));
    QPainterPath roof;
    roof.moveTo(hx - hw * 0.1, base - hh);
    roof.lineTo(hx + hw / 2, base - hh * 1.8);
    roof.lineTo(hx + hw * 1.1, base - hh);
    roof.closeSubpath();
    p.setBrush(QColor(0xff6d4c41));
    p.drawPath(roof);
    p.setBrush(QColor(0xfffff59d));
    p.drawRect(QRectF(hx + hw * 0.4, base - hh * 0.6, hw * 0.2, hh * 0.6));
    p.restore();
}

QImage sceneView(int w, int h, qreal shift)
{
    // No fill is needed here because drawScene's sky covers the whole image.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawScene(p, QRectF(0, 0, w, h), shift);
    return image;
}

void divider(QPainter &p, const QLineF &line, int scale)
{
    // The pen is centred on the line, so at scale 1 it covers one pixel of each view along the
    // seam.
    p.setPen(QPen(Qt::white, 2 * scale));
    p.drawLine(line);
}

// Preview size in pixels at scale 1; the drawing functions multiply it by their scale.
const int PW = 160;
const int PH = 90;
// Opposite signs for the two eyes: a near object appears further right to the left eye than to the
// right one.
const qreal LeftShift = 0.04;
const qreal RightShift = -0.04;

QImage splitPreview(bool sideBySide, bool half, int scale)
{
    // The :: is required: the new local name is already in scope in its own initialiser, so a
    // plain PW would read itself.
    const int PW = ::PW * scale;
    const int PH = ::PH * scale;
    QImage image(PW, PH, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (sideBySide) {
        // Full width keeps each view's proportions (letterboxed); half width squeezes them.
        const QRectF l = half ? QRectF(0, 0, PW / 2.0, PH) : QRectF(0, PH / 4.0, PW / 2.0, PH / 2.0);
        const QRectF r = l.translated(PW / 2.0, 0);
        // Blackens the bars the views leave free, which would otherwise show uninitialised memory.
        // At scale 1 the full variant's views are 80 x 45 at y 22.5, with 22.5 pixel bars above
        // and below.
        p.fillRect(image.rect(), Qt::black);
        drawScene(p, l, LeftShift);
        drawScene(p, r, RightShift);
        divider(p, QLineF(PW / 2.0, 0, PW / 2.0, PH), scale);
    } else {
        // Full views are 80 x 45 and centred between black side bars; half views take the full 160
        // pixels at 45 high, so the scene is flattened.
        const QRectF t = half ? QRectF(0, 0, PW, PH / 2.0) : QRectF(PW / 4.0, 0, PW / 2.0, PH / 2.0);
        const QRectF b = t.translated(0, PH / 2.0);
        p.fillRect(image.rect(), Qt::black);
        drawScene(p, t, LeftShift);
        drawScene(p, b, RightShift);
        divider(p, QLineF(0, PH / 2.0, PW, PH / 2.0), scale);
    }
    return image;
}

// Gray drops the colour of both views, Half that of the left view only, and Color has no branch in
// anaglyph because it uses the pixels as they are.
enum class Mix { Gray, Half, Color, Dubois };

// Left view into the first colour's channels, right view into the others.
QImage anaglyph(QRgb leftMask, Mix mix, int scale)
{
    const int PW = ::PW * scale;
    const int PH = ::PH * scale;
    const QImage l = sceneView(PW, PH, LeftShift);
    const QImage r = sceneView(PW, PH, RightShift);
    QImage out(PW, PH, QImage::Format_RGB32);
    // The complement makes each colour channel come from exactly one view: a red left mask
    // 0x00ff0000 leaves 0x0000ffff, green and blue, to the right view. The final mask keeps alpha
    // out.
    const QRgb rightMask = ~leftMask & 0x00ffffff;
    for (int y = 0; y < PH; ++y) {
        for (int x = 0; x < PW; ++x) {
            QRgb a = l.pixel(x, y);
            QRgb b = r.pixel(x, y);
            if (mix == Mix::Gray) {
                const int ga = qGray(a);
                const int gb = qGray(b);
                a = qRgb(ga, ga, ga);
                b = qRgb(gb, gb, gb);
            } else if (mix == Mix::Half) {
                const int ga = qGray(a);
                a = qRgb(ga, ga, ga);
            } else if (mix == Mix::Dubois) {
                // Softer channel crosstalk than the plain colour mix.
                const int ga = (qRed(a) * 4 + qGreen(a) * 5 + qBlue(a)) / 10;
                a = qRgb(ga, qGreen(a) / 3, qBlue(a) / 3);
            }
            // Neither mask carries alpha, so it is set here. With a red left mask, a left grey of
            // 200 and a right grey of 100 give 0xffc86464.
            out.setPixel(x, y, 0xff000000 | (a & leftMask) | (b & rightMask));
        }
    }
    return out;
}

// Logs the path on success and a message on failure, both to the same stream, and leaves it to the
// caller to go on.
bool save(const QImage &image, const QString &path, QTextStream &log)
{
    if (!image.save(path, "PNG")) {
        log << "cannot write " << path << "\n";
        return false;
    }
    log << path << "\n";
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any text is drawn, since fonts depend on it. It also removes the options
    // Qt itself understands from argc and argv, so the count below sees only what is left.
    QGuiApplication app(argc, argv);
    QTextStream log(stdout);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kvprofile-icongen DATADIR\n";
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString icons = data.filePath(QStringLiteral("icons"));
    const QString previews = data.filePath(QStringLiteral("previews"));
    // Also succeeds when the directory already exists. The result is not checked here; a directory
    // that could not be made shows up as failed saves.
    QDir().mkpath(icons);
    QDir().mkpath(previews);

    bool ok = true;
    // Each picture at its own size and, beside it, at double size.
    const auto both = [&](const QString &base, const std::function<QImage(int)> &draw) {
        // The &= does not short-circuit, so save runs even after an earlier failure and one bad
        // path does not keep the other pictures from being written.
        ok &= save(draw(1), base + QStringLiteral(".png"), log);
        ok &= save(draw(2), base + QStringLiteral("@2x.png"), log);
    };
    for (const GlyphTile &tile : ProfileIcons) {
        const QString base = icons + QStringLiteral("/profile_") + QLatin1String(tile.name);
        // Yields 16 and 32 pixels, and the _large variant 48 and 96. The draw function runs before
        // both returns, so capturing tile by reference is enough.
        both(base, [&](int scale) { return icon(tile, 16 * scale); });
        both(base + QStringLiteral("_large"), [&](int scale) { return icon(tile, 48 * scale); });
    }
    for (const GlyphTile &tile : GroupIcons)
        both(icons + QStringLiteral("/group_") + QLatin1String(tile.name), [&](int scale) { return icon(tile, 24 * scale); });
    both(icons + QStringLiteral("/group_more"), moreIcon);
    both(icons + QStringLiteral("/flag_cuda"), [](int scale) { return badge(0xff43a047, scale); });
    both(icons + QStringLiteral("/flag_ati"), [](int scale) { return badge(0xffe53935, scale); });

    // These are channel masks for the left view, without alpha, not colours to paint with. Green
    // leaves red and blue to the right view, amber leaves only blue.
    const QRgb red = 0x00ff0000;
    const QRgb green = 0x0000ff00;
    const QRgb amber = 0x00ffff00;
    // The previews too: the settings dialog shows them at twice the size at zoom 2 or on a 2x screen.
    const struct {
        const char *file;
        // Takes the scale and returns the finished picture; the anaglyph entries carry their mask
        // by value.
        std::function<QImage(int)> draw;
    } pictures[] = {
        {"sbs_lr", [](int s) { return splitPreview(true, false, s); }},
        {"sbs_lr_half", [](int s) { return splitPreview(true, true, s); }},
        {"sbs_tb", [](int s) { return splitPreview(false, false, s); }},
        {"sbs_tb_half", [](int s) { return splitPreview(false, true, s); }},
        {"anaglyph_rc_gray", [=](int s) { return anaglyph(red, Mix::Gray, s); }},
        {"anaglyph_rc_half", [=](int s) { return anaglyph(red, Mix::Half, s); }},
        {"anaglyph_rc_color", [=](int s) { return anaglyph(red, Mix::Color, s); }},
        {"anaglyph_rc_dubois", [=](int s) { return anaglyph(red, Mix::Dubois, s); }},
        {"anaglyph_gm_gray", [=](int s) { return anaglyph(green, Mix::Gray, s); }},
        {"anaglyph_gm_half", [=](int s) { return anaglyph(green, Mix::Half, s); }},
        {"anaglyph_gm_color", [=](int s) { return anaglyph(green, Mix::Color, s); }},
        {"anaglyph_yb_gray", [=](int s) { return anaglyph(amber, Mix::Gray, s); }},
        {"anaglyph_yb_half", [=](int s) { return anaglyph(amber, Mix::Half, s); }},
        {"anaglyph_yb_color", [=](int s) { return anaglyph(amber, Mix::Color, s); }},
    };
    for (const auto &picture : pictures)
        both(previews + QLatin1Char('/') + QLatin1String(picture.file), picture.draw);
    // Returns 1 when at least one picture could not be written; wrong usage returned 2 earlier.
    return ok ? 0 : 1;
}
