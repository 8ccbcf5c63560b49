#include "kvprofileview_p.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofileitem.h"
#include "kvprofilemodelitem.h"
#include "kvprofilenamewidths_p.h"
#include "kvprofilerowheights_p.h"
#include "kvprofilerowpalette_p.h"
#include "kvprofilescrollbarpainter_p.h"
#include "kvprofilesearchannouncer_p.h"

#include "hxresourcemgr.h"

#include "hxautoscrolllistview.h"
#include "hxproductinfo.h"
#include "hxscrollbutton.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QSpacerItem>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

int internalIdOf(const QModelIndex &index)
{
    return static_cast<int>(static_cast<quint32>(index.internalId()));
}

} // namespace


void KvProfileView::Private::setupUi(KvProfileView *view)
{
    // The form keeps the arrow and clear buttons out of the focus chain (the lists
    // scroll from the keyboard, the field clears itself) and starts the chain at the
    // profile list, so an activated popup window starts there.
    Ui_KvProfileView::setupUi(view);
    btnLstGroupDown->setArrowDirection(Qt::DownArrow);
    btnLstItemDown->setArrowDirection(Qt::DownArrow);
    btnCleanSearch->setIcon(view->style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, btnCleanSearch));

    // Shown over the profile list when it has no rows.
    labelEmpty = new QLabel(lstItem->viewport());
    labelEmpty->setObjectName(QStringLiteral("labelEmpty"));
    labelEmpty->setAlignment(Qt::AlignCenter);
    labelEmpty->setWordWrap(true);
    labelEmpty->setMargin(8);
    labelEmpty->hide();

    auto *scrollBarPainter = new KvProfileScrollBarPainter(view);
    scrollBarPainter->watch(lstGroup->verticalScrollBar());
    scrollBarPainter->watch(lstItem->verticalScrollBar());
}

void KvProfileView::Private::retranslateUi(KvProfileView *view)
{
    Ui_KvProfileView::retranslateUi(view);
    updateCleanButtonToolTip();
    lstGroup->verticalScrollBar()->setAccessibleName(KvProfileView::tr("Profile groups"));
    lstItem->verticalScrollBar()->setAccessibleName(KvProfileView::tr("Profiles"));
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setAccessibleName(KvProfileView::tr("Resize the panes"));
    updateEmptyState();
}

void KvProfileView::Private::updateEmptyState()
{
    if (!labelEmpty || !searchProxy || !itemModel)
        return;
    const int rows = searchProxy->rowCount();
    const bool searching = searchProxy->isSearching();
    updateCloseMatchesNote();
    if (rows > 0) {
        labelEmpty->hide();
        // A screen reader hears the list's description when the list is
        // focused and whenever it changes: while typing, the number of matches.
        QString count = (searching ? KvProfileView::tr("Profiles found: %1") : KvProfileView::tr("Profiles: %1"))
                            .arg(rows);
        if (searching && searchProxy->showsCloseMatches())
            count = KvProfileView::tr("No exact match; close matches: %1").arg(rows);
        if (lstItem->accessibleDescription() != count)
            lstItem->setAccessibleDescription(count);
        describeSearchField(searching ? count : QString());
        return;
    }
    const KvProfileGroup *group = model ? model->groupByModelIndex(itemModel->parentIndex()) : nullptr;
    QString text;
    if (searching)
        text = noMatchText();
    else if (model && group && group == model->groupUserDefined())
        text = KvProfileView::tr("No user defined profiles yet");
    else if (model && group && group == model->groupRecentUsed())
        text = KvProfileView::tr("No profile used recently");
    else
        text = KvProfileView::tr("No profiles in this group");
    labelEmpty->setText(text);
    labelEmpty->setAccessibleName(text);
    // The text lies over the list's viewport, out of the accessibility tree's
    // way; the list itself says why it is empty.
    if (lstItem->accessibleDescription() != text)
        lstItem->setAccessibleDescription(text);
    describeSearchField(searching ? text : QString());
    labelEmpty->setGeometry(lstItem->viewport()->rect());
    labelEmpty->show();
}

QString KvProfileView::Private::noMatchText() const
{
    const QString typed = editSearch->text().trimmed();
    if (searchProxy->searchMode() == KvProfileTypes::SearchMode::Words)
        return KvProfileView::tr("No profile matches every word of \"%1\"").arg(typed);
    return KvProfileView::tr("No profile name contains \"%1\"").arg(typed);
}

namespace {

// The list's rows start below a margin of this height. Scroll areas keep
// their margin setter to themselves; its member pointer, taken through a class
// derived from them, may be called on any scroll area.
void setTopViewportMargin(QAbstractScrollArea *area, int top)
{
    struct Margins : QAbstractScrollArea {
        static void set(QAbstractScrollArea *target, int height)
        {
            void (QAbstractScrollArea::*setter)(int, int, int, int) = &Margins::setViewportMargins;
            (target->*setter)(0, height, 0, 0);
        }
    };
    Margins::set(area, top);
}

} // namespace

void KvProfileView::Private::createSearchNotes()
{
    // A line over the results when they are close matches only. It sits in a
    // margin at the top of the profile list, above its rows, so the rows below
    // it are the close matches and nothing else.
    labelCloseMatches = new QLabel(lstItem);
    labelCloseMatches->setObjectName(QStringLiteral("labelCloseMatches"));
    labelCloseMatches->setWordWrap(true);
    labelCloseMatches->setMargin(4);
    labelCloseMatches->hide();
    announcer = new KvProfileSearchAnnouncer(q);
}

void KvProfileView::Private::updateCloseMatchesNote()
{
    if (!labelCloseMatches)
        return;
    labelCloseMatches->setText(KvProfileView::tr("No profile matches exactly. Close matches:"));
    const bool shown = searchProxy->showsCloseMatches() && searchProxy->rowCount() > 0;
    const int height = shown ? labelCloseMatches->heightForWidth(lstItem->width()) : 0;
    setTopViewportMargin(lstItem, height);
    labelCloseMatches->setGeometry(0, 0, lstItem->width(), height);
    labelCloseMatches->setVisible(shown);
}

void KvProfileView::Private::applySearch(bool searching, const QString &escapedText)
{
    if (searchProxy->searchMode() == KvProfileTypes::SearchMode::Words) {
        searchProxy->setSearchText(searching ? editSearch->text() : QString());
        return;
    }
    setFilterPattern(KvProfileViewSearch::searchPattern(searching ? escapedText : QString()));
}

void KvProfileView::Private::describeSearchField(const QString &result)
{
    // The field's description holds the result for a screen reader arriving
    // at the field; while the user types in it, the announcer tells each new
    // result once typing pauses. Without a search the field is described by
    // its tool tip.
    if (editSearch->accessibleDescription() != result)
        editSearch->setAccessibleDescription(result);
    if (!announcer)
        return;
    if (result.isEmpty())
        announcer->reset();
    else if (editSearch->hasFocus())
        announcer->announce(result);
}

void KvProfileView::Private::updateAbout3DLink()
{
    labelAbout3DUrl->hide();
    labelAbout3DUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(HxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl")),
                                      KvProfileView::tr("Learn more about 3D format")));
}

void KvProfileView::Private::updateCleanButtonToolTip()
{
    btnCleanSearch->setToolTip(btnCleanSearch->isEnabled() ? KvProfileView::tr("Clear search box") : QString());
}

void KvProfileView::Private::setFilterPattern(const QString &pattern)
{
    searchProxy->setSearchPattern(pattern);
}

void KvProfileView::Private::updateUniformRows()
{
    lstItem->setUniformItemSizes(!model || KvProfileRowHeights::of(model)->uniform(itemModel->parentIndex()));
}

void KvProfileView::Private::updateUniformGroupRows()
{
    lstGroup->setUniformItemSizes(!model || KvProfileRowHeights::of(model)->uniform(QModelIndex()));
}

void KvProfileView::Private::showGroupItems(const QModelIndex &groupIndex, bool searchMode, const QString &text)
{
    // Showing the group already shown keeps its rows (and a long list is not laid out again).
    if (QModelIndex(itemModel->parentIndex()) != groupIndex || itemModel->model() != model) {
        // The reset this makes looks at the rows' heights (updateUniformRows()).
        itemModel->setParentIndex(groupIndex);
        // A group shown anew starts at its first row.
        lstItem->scrollToTop();
    }
    const KvProfileGroup *group = model ? model->groupByModelIndex(groupIndex) : nullptr;
    frmAbout3DUrl->setVisible(group && group->is3DGroup());
    applySearch(searchMode, text.trimmed());
}

bool KvProfileView::Private::isSearching() const
{
    return searchProxy->isSearching();
}

void KvProfileView::Private::markCurrentAmongShown()
{
    const KvProfileGroup *shown = model ? model->groupByModelIndex(itemModel->parentIndex()) : nullptr;
    KvProfileItem *profile = model ? model->profileByModelIndex(currentItemIndex) : nullptr;
    const QModelIndex row = shown && profile ? proxyIndexOf(shown->itemIndex(profile), 0) : QModelIndex();
    if (row.isValid())
        lstItem->setCurrentIndex(row);
}

QModelIndex KvProfileView::Private::proxyIndexOf(int row, int column) const
{
    return searchProxy->mapFromSource(itemModel->index(row, column));
}

QModelIndex KvProfileView::Private::catalogueIndexOf(const QModelIndex &proxyIndex) const
{
    if (!model || !proxyIndex.isValid())
        return {};
    const QModelIndex flat = searchProxy->mapToSource(proxyIndex);
    return model->index(flat.row(), flat.column(), itemModel->parentIndex());
}

KvProfileModelItem *KvProfileView::Private::nodeOf(const QModelIndex &index) const
{
    if (!model || !index.isValid())
        return nullptr;
    return model->modelItemByModelIndexID(internalIdOf(index));
}

void KvProfileView::Private::showSearchResults()
{
    showGroupItems(model ? model->groupModelIndex(model->groupAll()) : QModelIndex(), true,
                   KvProfileViewSearch::escapeSearchText(editSearch->text()));
    markSearchedGroup();
    updateEmptyState();
}

void KvProfileView::Private::markSearchedGroup()
{
    if (!model)
        return;
    const QModelIndex all = model->groupModelIndex(model->groupAll());
    if (!all.isValid() || lstGroup->currentIndex() == all)
        return;
    movingGroupCurrent = true;
    lstGroup->setCurrentIndex(all);
    movingGroupCurrent = false;
}

void KvProfileView::Private::focusResults()
{
    if (searchProxy->rowCount() == 0)
        return;
    focusList_(lstItem);
    QModelIndex current = lstItem->currentIndex();
    if (!current.isValid()) {
        current = searchProxy->index(0, 0);
        lstItem->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    lstItem->scrollTo(current, QAbstractItemView::EnsureVisible);
    lstItem->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

QList<QWidget *> KvProfileView::Private::tabCycle() const
{
    return {editSearch, lstGroup, lstItem};
}

void KvProfileView::Private::fitPanesToNames(KvProfileView *view)
{
    if (!model)
        return;
    const double zoom = HxResourceMgr::getZoomDPI();
    const QFont bold = KvProfileNameWidths::rowFont(lstGroup->font());
    const QFontMetrics boldMetrics(bold);
    QFont small = bold;
    if (small.pointSizeF() > 2)
        small.setPointSizeF(small.pointSizeF() - 2);
    const QString badge = QLatin1Char(' ') + QCoreApplication::translate("KvProfileGroup", "New");
    // The rows' own room around their texts: the icon and its gap, the frame
    // and a scroll bar, and on the right the more arrow or the hardware marks.
    const int chrome = 2 * lstGroup->frameWidth() + 2 * 4
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstItem);

    int groups = 0;
    const KvProfileGroup *root = model->rootGroup();
    for (int i = 0; root && i < root->groupCount(); ++i) {
        const KvProfileGroup *group = root->groupByIndex(i);
        if (!group)
            continue;
        int text = boldMetrics.horizontalAdvance(group->name());
        if (group->is3DGroup())
            text += QFontMetrics(small).horizontalAdvance(badge);
        groups = qMax(groups, KvProfileRowPalette::logicalSize(group->icon()).width() + 10 + text);
    }
    groups += KvProfileRowPalette::logicalSize(model->moreIcon()).width() + chrome;

    int profiles = 0;
    const int marks = KvProfileRowPalette::logicalSize(model->cudaIcon()).width()
        + KvProfileRowPalette::logicalSize(model->atiIcon()).width() + 4;
    // Every profile's name would be measured on every open otherwise.
    if (const int widest = KvProfileNameWidths::of(model)->widest(bold, zoom); widest > 0)
        profiles = widest + marks;
    profiles += chrome;

    // Within reason: a name longer than that is elided rather than the popup
    // covering the host's window.
    const int groupWidth = qBound(180, groups, static_cast<int>(300 * qMax(1.0, zoom)));
    const int profileWidth = qBound(260, profiles, static_cast<int>(440 * qMax(1.0, zoom)));
    frmLstGroup->setMinimumWidth(groupWidth);
    frmLstItem->setMinimumWidth(profileWidth);
    view->setMinimumWidth(qMax(formMinimumWidth, groupWidth + profileWidth + splitter->handleWidth()));
}

void KvProfileView::Private::focusList_(HxAutoScrollListView *list)
{
    rememberFocusList(list);
    list->setFocus(Qt::OtherFocusReason);
}

void KvProfileView::Private::announceCurrentRow(HxAutoScrollListView *list)
{
    if (!q || !QAccessible::isActive())
        return;
    const QPointer<HxAutoScrollListView> guard(list);
    QTimer::singleShot(0, q, [guard] {
        if (!guard || !guard->hasFocus() || !QAccessible::isActive())
            return;
        const QModelIndex current = guard->currentIndex();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(guard.data());
        if (!current.isValid() || !accessible || !accessible->tableInterface())
            return;
        QAccessibleInterface *cell = accessible->tableInterface()->cellAt(current.row(), current.column());
        if (!cell)
            return;
        QAccessibleEvent event(guard.data(), QAccessible::Focus);
        event.setChild(accessible->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    });
}

void KvProfileView::Private::rememberFocusList(HxAutoScrollListView *list)
{
    focusList = list;
    if (q && q->focusProxy() != list)
        q->setFocusProxy(list);
}

