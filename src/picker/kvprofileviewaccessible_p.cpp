/*
 * Shows the popup view to assistive technology as a grouping whose children are the view's own
 * child widgets. childCount(), child() and indexOfChild() work on the filtered list that
 * children() builds anew for each call, so their indexes agree as long as no child widget is added
 * or removed in between. install() registers the factories through which Qt creates this interface
 * and the search announcer's.
 */
#include "kvprofileviewaccessible_p.h"

#include "kvprofilesearchannouncer_p.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

KvProfileViewAccessible::KvProfileViewAccessible(QWidget *view)
    : QAccessibleWidget(view, QAccessible::Grouping)
{
}

QList<QWidget *> KvProfileViewAccessible::children() const
{
    // The scroll area's viewport and scroll bar frames lie under the form and
    // show nothing of their own.
    QList<QWidget *> widgets;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->objectName().startsWith(QLatin1String("qt_scrollarea_")))
            widgets.append(child);
    }
    return widgets;
}

int KvProfileViewAccessible::childCount() const
{
    return int(children().size());
}

QAccessibleInterface *KvProfileViewAccessible::child(int index) const
{
    const QList<QWidget *> widgets = children();
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets.at(index));
}

int KvProfileViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An interface without a widget casts to null, which is not in the list, so the result is -1.
    return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessible::State KvProfileViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // QWidget::hasFocus() follows the focus proxy, so the base state can call the view focused
    // while a list has the keyboard.
    if (QApplication::focusWidget() != widget())
        state.focused = false;
    return state;
}

namespace {

QAccessibleInterface *profileViewAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("KvProfileView") && object && object->isWidgetType())
        return new KvProfileViewAccessible(static_cast<QWidget *>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void KvProfileViewAccessible::install()
{
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool installed = [] {
        QAccessible::installFactory(profileViewAccessibleFactory);
        QAccessible::installFactory(KvProfileSearchAnnouncer::accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

