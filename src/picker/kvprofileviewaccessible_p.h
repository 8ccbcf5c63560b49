#ifndef KVPROFILEVIEWACCESSIBLE_P_H
#define KVPROFILEVIEWACCESSIBLE_P_H

// The popup view as screen readers see it. Not installed.

#include <QAccessibleWidget>
#include <QList>

/**
 * Accessible interface of the popup view: its children are the panes, the
 * search field and the buttons (an item view's own interface would offer the
 * viewport and the catalogue's rows instead, and the controls would be
 * unreachable for a screen reader).
 */
class KvProfileViewAccessible : public QAccessibleWidget
{
public:
    explicit KvProfileViewAccessible(QWidget *view);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    /// Focused only when the view itself has the focus: it hands its focus
    /// on to a list (its focus proxy), which is the control then focused.
    QAccessible::State state() const override;

    /// Makes Qt use this interface for every KvProfileView; safe to call often.
    static void install();

private:
    QList<QWidget *> children() const;
};

#endif
