#ifndef KVPROFILEROWPALETTE_P_H
#define KVPROFILEROWPALETTE_P_H

// Colours and geometry shared by the row delegate and the node painters:
// which palette colours a row is drawn in, contrast between colours, and
// pictures tinted to stay visible on the row. Not installed.

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;
class QStyleOptionViewItem;

namespace KvProfileRowPalette {

/// The least contrast of a badge or an indicator against what lies behind it.
constexpr double GraphicContrast = 3.0;
/// The least contrast of a text against its row.
constexpr double TextContrast = 4.5;

/// WCAG relative luminance of colour (alpha ignored), 0 (black) to 1 (white).
double luminance(const QColor &colour);
/// WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b);

/// The palette's colour group for the row's state, as the styles choose it.
QPalette::ColorGroup colourGroup(const QStyleOptionViewItem &option);
/// The colour behind the row's texts: the highlight on selected rows, the base otherwise.
QColor background(const QStyleOptionViewItem &option);
/// The row's text colour: highlighted text on selected rows, text otherwise.
QColor text(const QStyleOptionViewItem &option);
/// The fill of a selection in a list without the keyboard focus.
QColor inactiveSelection(const QPalette &palette, QPalette::ColorGroup group);

/// colour itself when it reaches minimum against behind; otherwise colour with its
/// lightness moved away from behind until it does (black or white at worst).
QColor readableOn(const QColor &colour, const QColor &behind, double minimum = GraphicContrast);
/// pixmap as it is when its opaque pixels reach GraphicContrast against behind on
/// average; otherwise its shape filled with ink. The device pixel ratio is kept.
QPixmap visibleOn(const QPixmap &pixmap, const QColor &behind, const QColor &ink);

/// The pixmap's size in the painter's (device independent) pixels.
QSize logicalSize(const QPixmap &pixmap);

/// Draws pixmap with its logical top-left at topLeft, mirrored left to right when mirrored is set.
void drawPixmap(QPainter *painter, const QPoint &topLeft, const QPixmap &pixmap, bool mirrored);

} // namespace KvProfileRowPalette

#endif
