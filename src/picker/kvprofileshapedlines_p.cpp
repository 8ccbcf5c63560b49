#include "kvprofileshapedlines_p.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <QThread>
#include <QtMath>

namespace {

using Line = KvProfileShapedLines::Line;
using SharedLine = std::shared_ptr<const Line>;

// A screenful of rows at a few widths and fonts, with room for the rows
// scrolled past; a kept line is a few kilobytes.
constexpr int KeptLines = 600;
constexpr int MaxLines = 256;

struct LineKey {
    QString text;
    QFont font;
    int dpi = 0;
    int width = 0;
    int mode = 0;
    int direction = 0;
    bool operator==(const LineKey &other) const
    {
        return width == other.width && mode == other.mode && direction == other.direction && dpi == other.dpi
               && text == other.text && font == other.font;
    }
};

using HashValue = decltype(qHash(QString()));

HashValue qHash(const LineKey &key, HashValue seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed)
           ^ HashValue(key.width * 92821 + key.dpi * 31 + key.mode * 7 + key.direction);
}

using LineCache = QCache<LineKey, SharedLine>;

LineCache *s_cache = nullptr;

void dropCache()
{
    delete s_cache;
    s_cache = nullptr;
}

// The kept lines, or null off the GUI thread (or without an application):
// fonts and their shapes belong to the thread that made them.
LineCache *cache()
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    if (!s_cache) {
        s_cache = new LineCache(KeptLines);
        // Post routines run as the application starts to go, before it takes
        // the font engines the layouts hold down with it.
        qAddPostRoutine(dropCache);
    }
    return s_cache;
}

int dpiOf(const QPainter *painter)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    return device ? device->logicalDpiY() : 0;
}

Qt::LayoutDirection directionOf(const QPainter *painter)
{
    return painter ? painter->layoutDirection() : Qt::LeftToRight;
}

// Lays the text out as drawText() does for a single-line flag set: lines as
// wide as they come, trailing spaces kept, each line on a whole pixel below
// the one before, with the font's leading between them.
std::shared_ptr<Line> shaped(const QString &elided, const QFont &font, Qt::LayoutDirection direction)
{
    auto line = std::make_shared<Line>();
    QString text = elided;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    line->text = elided;
    const QFontMetricsF metrics(font);
    if (text.isEmpty()) {
        line->height = metrics.height();
        return line;
    }
    QTextLayout &layout = line->layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option = layout.textOption();
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const qreal leading = metrics.leading();
    qreal height = -leading;
    layout.beginLayout();
    // A row shows a line or two; a text of thousands of lines is laid out
    // no further than any row could show.
    for (int lines = 0; lines < MaxLines; ++lines) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(0x01000000);
        height = qCeil(height + leading);
        textLine.setPosition(QPointF(0, height));
        height += textLine.ascent() + textLine.descent();
        line->width = qMax(line->width, textLine.naturalTextWidth());
    }
    layout.endLayout();
    line->height = height;
    return line;
}

// The alignment as drawText() reads it: leading and trailing made left and
// right for the painter's direction (an automatic direction reads as left to right).
// Whether a text's laid-out width tells on its own that it needs no elision:
// one line, and no trailing spaces, which the elision counts and a line's
// natural width leaves out.
bool fitsWhole(const QString &text)
{
    return !text.isEmpty() && !text.back().isSpace() && !text.contains(QLatin1Char('\n'))
           && !text.contains(QChar::LineSeparator);
}

int visualFlags(const QPainter *painter, int flags)
{
    const Qt::LayoutDirection direction =
        directionOf(painter) == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    return int(QStyle::visualAlignment(direction, Qt::Alignment(QFlag(flags))));
}

// The lines drawText() lays out in rect: it stops at the one that fills the
// rectangle's height (unless told not to clip), and aligns those alone.
struct Shown {
    int lines = 0;
    qreal width = 0;
    qreal height = 0;
};

Shown shownIn(const QRect &rect, int flags, const Line &line)
{
    Shown shown;
    const int count = line.layout.lineCount();
    while (shown.lines < count) {
        const QTextLine textLine = line.layout.lineAt(shown.lines++);
        shown.height = textLine.y() + textLine.ascent() + textLine.descent();
        shown.width = qMax(shown.width, textLine.naturalTextWidth());
        if (!(flags & Qt::TextDontClip) && shown.height >= rect.height())
            break;
    }
    return shown;
}

qreal verticalOffset(const QRect &rect, int flags, const Shown &shown)
{
    if (flags & Qt::AlignBottom)
        return rect.height() - shown.height;
    if (flags & Qt::AlignVCenter)
        return (rect.height() - shown.height) / 2;
    return 0;
}

} // namespace

std::shared_ptr<const Line> KvProfileShapedLines::line(const QPainter *painter, const QString &text, int width,
                                                       Qt::TextElideMode mode)
{
    const QFont font = painter ? painter->font() : QFont();
    const Qt::LayoutDirection direction = directionOf(painter);
    LineCache *kept = cache();
    LineKey key;
    if (kept) {
        key = LineKey{text, font, dpiOf(painter), width, int(mode), int(direction)};
        if (const SharedLine *found = kept->object(key))
            return *found;
    }
    // Most names fit: laid out whole first, a text that fits needs no elision,
    // which would shape it once more to measure it. A text that by its length
    // may well not fit (a description, often) is elided straight away, since
    // a whole layout would be shaped for nothing.
    const QFontMetrics metrics(font);
    const bool mayFit = fitsWhole(text) && text.size() * qint64(metrics.averageCharWidth()) <= qint64(width) * 4 / 5;
    SharedLine made = mayFit ? shaped(text, font, direction) : nullptr;
    if (!made || made->width > width)
        made = shaped(metrics.elidedText(text, mode, width), font, direction);
    if (kept)
        kept->insert(key, new SharedLine(made));
    return made;
}

QPointF KvProfileShapedLines::origin(const QPainter *painter, const QRect &rect, int flags, const Line &line)
{
    flags = visualFlags(painter, flags);
    qreal x = 0;
    if (line.layout.lineCount() > 0) {
        const qreal advance = line.layout.lineAt(0).horizontalAdvance();
        if (flags & Qt::AlignRight)
            x = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - advance) / 2;
    }
    return QPointF(rect.x() + x, rect.y() + verticalOffset(rect, flags, shownIn(rect, flags, line)));
}

void KvProfileShapedLines::draw(QPainter *painter, const QRect &rect, int flags, const Line &line)
{
    if (!painter || line.layout.lineCount() == 0)
        return;
    flags = visualFlags(painter, flags);
    const Shown shown = shownIn(rect, flags, line);
    const qreal y = rect.y() + verticalOffset(rect, flags, shown);
    qreal boundsX = 0;
    if (flags & Qt::AlignRight)
        boundsX = rect.width() - shown.width;
    else if (flags & Qt::AlignHCenter)
        boundsX = (rect.width() - shown.width) / 2;
    const QRectF bounds(rect.x() + boundsX, y, shown.width, shown.height);
    const bool clip = !(flags & Qt::TextDontClip) && !QRectF(rect).contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(QRectF(rect), Qt::IntersectClip);
    }
    for (int i = 0; i < shown.lines; ++i) {
        const QTextLine textLine = line.layout.lineAt(i);
        const qreal advance = textLine.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - advance) / 2;
        textLine.draw(painter, QPointF(rect.x() + x, y));
    }
    if (clip)
        painter->restore();
}

int KvProfileShapedLines::keptLines()
{
    return s_cache ? int(s_cache->size()) : 0;
}

void KvProfileShapedLines::clear()
{
    if (s_cache)
        s_cache->clear();
}
