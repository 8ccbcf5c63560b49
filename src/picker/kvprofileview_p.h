#ifndef KVPROFILEVIEW_P_H
#define KVPROFILEVIEW_P_H

// The popup view's form and state, kept out of the public header. Not installed.

#include "kvprofileview.h"
#include "ui_kvprofileview.h"

#include <QAccessibleWidget>
#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

class HxAutoScrollListView;
class KvProfileItemDelegate;
class KvProfileItemModel;
class KvProfileModel;
class KvProfileModelItem;

namespace KvProfileViewSearch {

/// Escapes "(", ")" and "*" (the rest keeps its regular-expression meaning) and trims.
QString escapeSearchText(const QString &text);
/// ".*" around a non-empty fragment; ".*" alone otherwise.
QString searchPattern(const QString &fragment);

} // namespace KvProfileViewSearch

/**
 * The profile list's name search. A new search text re-filters every row once
 * and tells the list in one layout change (the proxy's own filter change
 * would announce every run of hidden rows on its own); without a search text
 * every row is shown without being looked at.
 */
class KvProfileSearchProxy : public QSortFilterProxyModel
{
public:
    explicit KvProfileSearchProxy(QObject *parent = nullptr);
    ~KvProfileSearchProxy() override;

    /// Shows the rows whose display text the pattern matches (case-insensitive);
    /// an empty pattern shows every row, one that does not compile none.
    void setSearchPattern(const QString &pattern);
    QString searchPattern() const { return m_pattern; }

    void setSourceModel(QAbstractItemModel *source) override;
    /// Filters every row again against the names as displayed now (after a language change).
    void refilter();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // The shown names side by side, so a keystroke reads one list rather
    // than every node; dropped whenever the rows or the names change.
    const QString *cachedName(int sourceRow) const;
    bool matches(const QString &name, bool validUtf16) const;

    QString m_pattern;
    QRegularExpression m_expression;
    // Set when the pattern is ".*", a plain text, ".*": the expression then
    // matches exactly the names that contain the text in any letter case.
    bool m_literal = false;
    // That text, ASCII letters in lower case.
    QString m_folded;
    mutable QList<QString> m_names;
    // Per cached name: whether it is valid UTF-16 (the expression matches
    // nothing else, the plain search would).
    mutable std::vector<bool> m_namesValidUtf16;
    mutable bool m_namesValid = false;
    mutable quint64 m_namesRevision = 0;
};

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

// The form's widgets (kvprofileview.ui) are members of the private class, so
// the view's code reaches them as d->lstGroup whether the form or code made them.
class KvProfileView::Private : public Ui_KvProfileView
{
public:
    // The generated form leaves its pointers unset until setupUi(); null until then.
    Private() : Ui_KvProfileView() {}

    // Over the profile list's viewport, outside the form's layouts.
    QLabel *labelEmpty = nullptr;

    // Not owned; the catalogue may be destroyed before the view.
    QPointer<KvProfileModel> model;
    QPersistentModelIndex currentItemIndex;
    KvProfileItemModel *itemModel = nullptr;
    KvProfileSearchProxy *searchProxy = nullptr;
    KvProfileItemDelegate *delegate = nullptr;
    KvProfileView *q = nullptr;
    // The list that had the keyboard focus last; the view hands its own focus on to it.
    QPointer<QWidget> focusList;
    // Set while the view itself moves the group list's current row (no group switch follows).
    bool movingGroupCurrent = false;

    // The view's minimum width as the form and the zoom give it.
    int formMinimumWidth = 0;

    // The form, then what it cannot hold: the down arrows, the clear icon, the empty
    // text over the list and the scroll bars' painter.
    void setupUi(KvProfileView *view);
    // Widens the panes to the longest shown names (translations run longer), within a limit.
    void fitPanesToNames(KvProfileView *view);
    // The form's texts, then those of the parts Qt makes (scroll bars, splitter handles).
    void retranslateUi(KvProfileView *view);
    void updateAbout3DLink();
    void updateCleanButtonToolTip();
    // The text over an empty profile list: no match, no user profiles yet, nothing recent.
    void updateEmptyState();
    void describeSearchField(const QString &result);
    // "All Profiles" filtered by the search field's text, in the right pane.
    void showSearchResults();
    // While searching, the group list shows "All Profiles", the group searched.
    void markSearchedGroup();
    // Down from the search field: the results get the focus, their first row current.
    void focusResults();
    // The controls Tab and Shift+Tab cycle through, in order.
    QList<QWidget *> tabCycle() const;
    void setFilterPattern(const QString &pattern);
    // Rows of one height let the list lay out without asking every row.
    void updateUniformRows();
    void updateUniformGroupRows();
    void showGroupItems(const QModelIndex &groupIndex, bool searchMode, const QString &text);
    // The shown rows are filtered by a search text.
    bool isSearching() const;
    // Makes the current profile the profile list's current row when it is shown.
    void markCurrentAmongShown();
    QModelIndex proxyIndexOf(int row, int column) const;
    QModelIndex catalogueIndexOf(const QModelIndex &proxyIndex) const;
    KvProfileModelItem *nodeOf(const QModelIndex &index) const;
    void focusList_(HxAutoScrollListView *list);
    // Makes list the one the view's own focus goes to. As the view's focus
    // proxy it takes the focus when the combo box focuses the opened popup,
    // so the focus never passes through the view on its way.
    void rememberFocusList(HxAutoScrollListView *list);
    // A list gaining the focus tells screen readers of itself only; its
    // current row, the profile or group the user is on, is told once the
    // list's own focus announcement has gone out.
    void announceCurrentRow(HxAutoScrollListView *list);
};

#endif
