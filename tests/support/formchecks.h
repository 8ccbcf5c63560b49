#ifndef FORMCHECKS_H
#define FORMCHECKS_H

// What a user sees of a form, checked without knowing how the form is built:
// controls that cover each other, texts cut off, Tab against reading order.

#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace FormChecks {

/// The controls of window that are shown (labels, buttons, fields, sliders, lists),
/// in creation order; the parts of a control (a combo box's line edit, a list's
/// scroll bars) are not controls of their own.
QList<QWidget *> visibleControls(QWidget *window);
/// widget's rectangle in window's coordinates.
QRect rectIn(const QWidget *widget, const QWidget *window);
/// "a / b" for every two visible controls of window that share pixels.
QStringList overlappingControls(QWidget *window);
/// "name \"text\" width < needed" for every visible label, button and group box of
/// window whose text is wider than the room it has.
QStringList clippedTexts(QWidget *window);
/// The control that has the keyboard focus (a combo box for its line edit), or null.
QWidget *focusedControl();
/// Presses Tab from the focused control until the focus comes back to it (at most
/// limit times); the controls met, the first one included, without the return.
QList<QWidget *> tabChain(int limit = 100);
/// "a -> b" for every step of chain that goes against reading order: down the
/// window, and along a line in the window's layout direction.
QStringList stepsAgainstReadingOrder(const QList<QWidget *> &chain, QWidget *window);

} // namespace FormChecks

#endif
