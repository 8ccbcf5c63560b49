#ifndef KVPROFILEVIEW_P_H
#define KVPROFILEVIEW_P_H

// The popup view's form and state, kept out of the public header. Not installed.

#include "kvprofileview.h"
#include "ui_kvprofileview.h"

#include "kvprofilesearchproxy_p.h"
#include "kvprofileviewaccessible_p.h"

#include <QEvent>
#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

class HxAutoScrollListView;
class KvProfileItemDelegate;
class KvProfileSearchAnnouncer;
class KvProfileItemModel;
class KvProfileModel;
class KvProfileModelItem;

// The form's widgets (kvprofileview.ui) are members of the private class, so
// the view's code reaches them as d->lstGroup whether the form or code made them.
class KvProfileView::Private : public Ui_KvProfileView
{
public:
    // The generated form leaves its pointers unset until setupUi(); null until then.
    Private() : Ui_KvProfileView() {}

    // Over the profile list's viewport, outside the form's layouts.
    QLabel *labelEmpty = nullptr;
    // Over the results when they are close matches, not exact ones.
    QLabel *labelCloseMatches = nullptr;
    // Tells a screen reader the count while the user types.
    KvProfileSearchAnnouncer *announcer = nullptr;
    bool searchRecentFirst = false;
    KvProfileTypes::SearchFields searchFields;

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
    // Construction, after the form: sizes and fonts for the zoom, the list
    // models and delegate, the children's events and signals.
    void growWithZoom();
    void createListModels();
    void endUniformRowsForOthers(int first, int last);
    void watchChildren();
    void connectChildren();
    // The view's event filter, per child watched; true consumes the event.
    bool filterSearchFieldEvent(QEvent *event);
    void filterScrollButtonEvent(QObject *button, QEvent::Type type);
    bool filterListEvent(HxAutoScrollListView *list, QEvent *event);
    void listFocusedIn(HxAutoScrollListView *list);
    void activateHighlightedRow(HxAutoScrollListView *list);
    // The texts over the profile list follow its size.
    void fitNotesToList();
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
    // The field's search over the rows shown, as the search mode reads it; an empty text when not searching.
    void applySearch(bool searching, const QString &escapedText);
    void createSearchNotes();
    void updateCloseMatchesNote();
    QString noMatchText() const;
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
