/*
 * Checks the layout of a finished form from its widget tree and geometry alone. Both layout checks
 * start from visibleControls(), which reduces the tree to the outermost controls, and compare
 * rectangles or text widths. The focus functions send real Tab presses and map the focused widget
 * to its control in the same way, so a chain from tabChain() can go straight into
 * stepsAgainstReadingOrder(). Problems come back as readable strings, and an empty list means none
 * were found. The tab functions need a widget with keyboard focus, or the chain is empty.
 */
#include "formchecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

namespace FormChecks {

namespace {

// The casts accept subclasses too, so text editors and item views count as scroll areas. Group
// boxes and plain containers are left out on purpose: they enclose controls and would overlap each
// of them.
bool isControl(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget);
}

// The outermost control that widget belongs to (widget itself when it is one), or null.
QWidget *controlOf(QWidget *widget, const QWidget *window)
{
    QWidget *control = nullptr;
    // Walks up to the window without testing the window itself. A later match replaces an earlier
    // one, so the line edit inside a spin box yields the spin box.
    for (QWidget *w = widget; w && w != window && !w->isWindow(); w = w->parentWidget()) {
        if (isControl(w))
            control = w;
    }
    return control;
}

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString::fromLatin1(widget->metaObject()->className());
}

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QRect rectIn(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QList<QWidget *> visibleControls(QWidget *window)
{
    QList<QWidget *> controls;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo() asks whether the widget would show together with the window, so the checks
        // also work on a window that is not shown. Widgets of other windows and those without area
        // are skipped.
        if (widget->window() != window || !widget->isVisibleTo(window) || widget->size().isEmpty())
            continue;
        if (controlOf(widget, window) == widget)
            controls.append(widget);
    }
    return controls;
}

QStringList overlappingControls(QWidget *window)
{
    const QList<QWidget *> controls = visibleControls(window);
    QStringList overlaps;
    for (int i = 0; i < controls.size(); ++i) {
        const QRect a = rectIn(controls.at(i), window);
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect b = rectIn(controls.at(j), window);
            // Controls that only touch do not count: one 10 pixels wide at x 0 covers 0 to 9 and
            // does not meet a neighbour at x 10.
            if (a.intersects(b))
                overlaps.append(QStringLiteral("%1 %2 / %3 %4")
                                    .arg(nameOf(controls.at(i)), rectText(a), nameOf(controls.at(j)),
                                         rectText(b)));
        }
    }
    return overlaps;
}

QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    const auto report = [&clipped](const QWidget *widget, const QString &text, int has, int needs) {
        if (has < needs)
            clipped.append(QStringLiteral("%1 \"%2\" %3 < %4").arg(nameOf(widget), text).arg(has).arg(needs));
    };
    for (QWidget *widget : visibleControls(window)) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Wrapped and rich texts may take several lines, so the width of the text on one line
            // says nothing about them.
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
                || Qt::mightBeRichText(label->text()))
                continue;
            // As the label draws it: with a buddy its "&" is an underline, not a character.
            const int needs = label->buddy()
                ? label->fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, label->text()).width()
                : label->fontMetrics().horizontalAdvance(label->text());
            report(label, label->text(), label->contentsRect().width(), needs);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // The minimum size hint already includes the style's margins and an icon, which the
            // bare text width would miss.
            if (!button->text().isEmpty())
                report(button, button->text(), button->width(), button->minimumSizeHint().width());
        }
    }
    // Group boxes are not controls, so visibleControls() does not return them and they are
    // searched for here.
    const QList<QGroupBox *> boxes = window->findChildren<QGroupBox *>();
    for (QGroupBox *box : boxes) {
        if (box->window() == window && box->isVisibleTo(window) && !box->title().isEmpty())
            report(box, box->title(), box->width(), box->minimumSizeHint().width());
    }
    return clipped;
}

QWidget *focusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? controlOf(focus, focus->window()) : nullptr;
}

QList<QWidget *> tabChain(int limit)
{
    QList<QWidget *> chain;
    QWidget *first = focusedControl();
    if (!first)
        return chain;
    chain.append(first);
    for (int i = 0; i < limit; ++i) {
        // The focus widget is asked for anew at each step, since the previous Tab moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *next = focusedControl();
        // The first control closes the circle and is not added twice. The loop also ends when the
        // focus is lost.
        if (!next || next == first)
            break;
        chain.append(next);
    }
    return chain;
}

QStringList stepsAgainstReadingOrder(const QList<QWidget *> &chain, QWidget *window)
{
    QStringList wrong;
    const bool rightToLeft = window->layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i + 1 < chain.size(); ++i) {
        const QRect a = rectIn(chain.at(i), window);
        const QRect b = rectIn(chain.at(i + 1), window);
        // One line: either centre lies within the other's height.
        const bool sameLine = (b.center().y() >= a.top() && b.center().y() <= a.bottom())
            || (a.center().y() >= b.top() && a.center().y() <= b.bottom());
        // Along a line the edges where reading starts are compared: the left ones, or the right
        // ones from right to left. On different lines only the heights of the centres count.
        const bool forward = sameLine ? (rightToLeft ? b.right() < a.right() : b.left() > a.left())
                                      : b.center().y() > a.center().y();
        if (!forward)
            wrong.append(QStringLiteral("%1 %2 -> %3 %4")
                             .arg(nameOf(chain.at(i)), rectText(a), nameOf(chain.at(i + 1)),
                                  rectText(b)));
    }
    return wrong;
}

} // namespace FormChecks
