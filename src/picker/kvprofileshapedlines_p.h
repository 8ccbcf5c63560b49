#ifndef KVPROFILESHAPEDLINES_P_H
#define KVPROFILESHAPEDLINES_P_H

// The picker's row texts, elided and shaped once and drawn many times. Not installed.

#include "kvprofile_export.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

/**
 * Row texts as QPainter::drawText(QRect, flags, text) draws them, but elided
 * and laid out once and kept: a list repaints the same dozen rows on every
 * keystroke, every scroll step and every hover, and shaping their names
 * again each time (HarfBuzz, and once more to elide) was most of a repaint.
 *
 * A line is kept per text, font (with the painter's resolution), width,
 * elide mode and layout direction; the least recently drawn go once a few
 * hundred are kept. Lines are kept only for painting on the GUI thread; a
 * painter on another thread gets a line made for it alone. The kept lines
 * are dropped before the application takes its fonts down.
 *
 * draw() puts the text exactly where drawText() would for single-line flags
 * (horizontal and vertical alignment, the painter's layout direction,
 * clipping to the rectangle when the text does not fit), so rows painted
 * either way have the same pixels.
 */
class KVPROFILE_EXPORT KvProfileShapedLines
{
public:
    /// One text as drawn into a row.
    struct Line {
        QString text;       ///< the text elided to the width
        QTextLayout layout; ///< laid out from (0, 0), as drawText() lays it out
        qreal width = 0;    ///< the widest line's natural width
        qreal height = 0;   ///< the lines' height, leading included, as drawText() adds it
    };

    /**
     * The line for text in the painter's font, elided to width.
     * @param painter the painter the line is drawn with (its font, device and layout direction)
     * @param text the text, elided with mode when wider than width
     * @param width the width in logical pixels the text is elided to
     * @param mode how the text is elided
     * @return the line, shared with the cache: it stays valid while held, even once dropped from it
     */
    static std::shared_ptr<const Line> line(const QPainter *painter, const QString &text, int width,
                                            Qt::TextElideMode mode);

    /**
     * Draws line in rect as QPainter::drawText(rect, flags, line.text) would.
     * @param painter the painter line() was asked with
     * @param rect the rectangle the text is aligned in
     * @param flags Qt::Alignment flags (single line; Qt::TextDontClip honoured)
     * @param line a line from line()
     */
    static void draw(QPainter *painter, const QRect &rect, int flags, const Line &line);

    /**
     * Where draw() puts the top left of line's layout in rect.
     * @param painter the painter line() was asked with
     * @param rect the rectangle the text is aligned in
     * @param flags Qt::Alignment flags
     * @param line a line from line()
     * @return the layout's origin, in the painter's coordinates
     */
    static QPointF origin(const QPainter *painter, const QRect &rect, int flags, const Line &line);

    /// How many lines are kept now (for tests).
    static int keptLines();
    /// Drops every kept line.
    static void clear();
};

#endif
