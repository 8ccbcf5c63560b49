#include "kvprofileview.h"
#include "kvprofileview_p.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"
#include "kvprofilenamewidths_p.h"

#include "hxautoscrolllistview.h"
#include "hxresourcemgr.h"
#include "hxscrollbutton.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int HoverDelayMs = 500;

// A key that types a visible character (not a command, not a space).
bool isTypedText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

} // namespace

using KvProfileViewSearch::escapeSearchText;
using KvProfileViewSearch::searchPattern;

KvProfileView::KvProfileView(QWidget *parent)
    : QAbstractItemView(parent)
    , d(new Private)
{
    KvProfileViewAccessible::install();
    d->q = this;
    d->setupUi(this);
    d->createSearchNotes();
    d->retranslateUi(this);

    d->updateAbout3DLink();
    d->frmAbout3DUrl->hide();
    d->btnCleanSearch->setEnabled(false);
    d->updateCleanButtonToolTip();

    d->growWithZoom();
    d->lstGroup->setMouseTracking(true);
    d->lstItem->setMouseTracking(true);
    d->createListModels();
    d->watchChildren();
    d->connectChildren();
}

KvProfileView::~KvProfileView()
{
    // The children outlive d while the base class deletes them; their events
    // must no longer come here.
    const QList<QObject *> watched = {d->editSearch, d->btnLstGroupDown, d->btnLstGroupUp, d->btnLstItemDown,
                                      d->btnLstItemUp, d->frmSearch, d->frmAbout3DUrl, d->splitter,
                                      d->lstGroup, d->lstItem, d->lstItem->viewport()};
    for (QObject *object : watched)
        object->removeEventFilter(this);
}

void KvProfileView::setModel(QAbstractItemModel *model)
{
    auto *catalogue = qobject_cast<KvProfileModel *>(model);
    if (!catalogue || catalogue == d->model)
        return;
    // Another catalogue: the search typed goes on over its "All Profiles", or
    // the group shown is shown again where the new catalogue has it.
    KvProfileModel *previous = d->model;
    const bool searching = d->isSearching();
    const KvProfileGroup *shown = previous ? previous->groupByModelIndex(d->itemModel->parentIndex()) : nullptr;
    const int shownGroupID = shown ? shown->groupID() : -1;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    QAbstractItemView::setModel(catalogue);
    d->model = catalogue;
    d->delegate->setModel(catalogue);
    d->lstGroup->setModel(catalogue);
    d->itemModel->setModel(catalogue);
    d->updateUniformGroupRows();
    connect(catalogue, &QAbstractItemModel::modelReset, this, [this] { d->updateUniformGroupRows(); });
    connect(catalogue, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (!parent.isValid())
            d->updateUniformGroupRows();
    });
    connect(d->lstGroup->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &KvProfileView::on_profileGroup_currentChanged);
    if (!previous)
        return;
    d->currentItemIndex = QPersistentModelIndex();
    if (searching) {
        d->showGroupItems(catalogue->groupModelIndex(catalogue->groupAll()), true,
                          escapeSearchText(d->editSearch->text()));
        d->markSearchedGroup();
    } else {
        d->showGroupItems(catalogue->groupModelIndex(catalogue->groupByID(shownGroupID)), false, QString());
    }
    d->updateEmptyState();
}

QModelIndex KvProfileView::currentItemIndex() const
{
    return d->currentItemIndex;
}

void KvProfileView::setCurrentItemIndex(const QModelIndex &index)
{
    if (d->currentItemIndex == index)
        return;
    d->currentItemIndex = index;
    if (!index.isValid())
        return;
    if (d->isSearching()) {
        // The rows shown stay the results of the search typed; the profile is
        // marked among them when it is one.
        d->markCurrentAmongShown();
        return;
    }
    const QModelIndex group = index.parent();
    d->lstGroup->setCurrentIndex(group);
    d->showGroupItems(group, false, QString());
    d->lstItem->setCurrentIndex(d->proxyIndexOf(index.row(), index.column()));
}

void KvProfileView::prepareForPopup(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    d->fitPanesToNames(this);
    d->editSearch->clear();
    const QModelIndex group = current.parent();
    d->showGroupItems(group, false, QString());
    d->focusList_(d->lstGroup);
    d->lstGroup->setCurrentIndex(group);
    d->focusList_(d->lstItem);
    d->lstItem->setCurrentIndex(d->proxyIndexOf(current.row(), current.column()));
}

void KvProfileView::setSearchMode(KvProfileTypes::SearchMode mode)
{
    if (mode == d->searchProxy->searchMode())
        return;
    // The search typed goes on in the new mode.
    const bool searching = d->isSearching();
    d->searchProxy->setSearchMode(mode);
    d->applySearch(searching, escapeSearchText(d->editSearch->text()));
    d->updateEmptyState();
}

KvProfileTypes::SearchMode KvProfileView::searchMode() const
{
    return d->searchProxy->searchMode();
}

void KvProfileView::setSearchFields(KvProfileTypes::SearchFields fields)
{
    d->searchFields = fields;
    d->searchProxy->setSearchFields(fields);
    d->updateEmptyState();
}

KvProfileTypes::SearchFields KvProfileView::searchFields() const
{
    return d->searchFields;
}

void KvProfileView::setSearchRecentFirst(bool recentFirst)
{
    d->searchRecentFirst = recentFirst;
    d->searchProxy->setRecentFirst(recentFirst);
}

bool KvProfileView::searchRecentFirst() const
{
    return d->searchRecentFirst;
}

QRect KvProfileView::visualRect(const QModelIndex &index) const
{
    const KvProfileModelItem *node = d->nodeOf(index);
    if (!node)
        return {};
    if (node->itemType() == KvProfileModelItem::Type_Group)
        return d->lstGroup->visualRect(index).translated(d->lstGroup->pos());
    return d->lstItem->visualRect(d->proxyIndexOf(index.row(), index.column())).translated(d->lstItem->pos());
}

void KvProfileView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const KvProfileModelItem *node = d->nodeOf(index);
    if (!node)
        return;
    if (node->itemType() == KvProfileModelItem::Type_Group) {
        d->lstGroup->scrollTo(index, hint);
        return;
    }
    d->lstGroup->scrollTo(index.parent(), hint);
    d->lstItem->scrollTo(d->proxyIndexOf(index.row(), index.column()), hint);
}

QModelIndex KvProfileView::indexAt(const QPoint &point) const
{
    if (d->lstGroup->rect().contains(point))
        return d->lstGroup->indexAt(point);
    if (d->lstItem->rect().contains(point))
        return d->catalogueIndexOf(d->lstItem->indexAt(point));
    return {};
}

QModelIndex KvProfileView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return {};
}

int KvProfileView::horizontalOffset() const
{
    return 0;
}

int KvProfileView::verticalOffset() const
{
    return 0;
}

bool KvProfileView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void KvProfileView::setSelection(const QRect &, QItemSelectionModel::SelectionFlags)
{
}

QRegion KvProfileView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    if (selection.isEmpty() || !d->model)
        return region;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                region += visualRect(d->model->index(row, column, range.parent()));
        }
    }
    return region;
}

void KvProfileView::on_profileGroup_clicked(QModelIndex idxGroup)
{
    d->showGroupItems(idxGroup, false, QString());
}

void KvProfileView::on_profileGroup_entered(QModelIndex idxGroup)
{
    QItemSelectionModel *selection = d->lstGroup->selectionModel();
    if (!idxGroup.isValid() || !d->model || !selection)
        return;
    d->focusList_(d->lstGroup);
    selection->select(idxGroup, QItemSelectionModel::ClearAndSelect);
    // Every hover gets its own timer; whichever fires follows the selection of that moment.
    QTimer::singleShot(HoverDelayMs, this, &KvProfileView::showGroup);
}

void KvProfileView::showGroup()
{
    // The catalogue may have died (or been replaced) since the hover; Qt drops
    // the group list's selection model with it.
    QItemSelectionModel *selection = d->lstGroup->selectionModel();
    if (!d->model || !selection || selection->model() != d->model)
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.size() != 1)
        return;
    const QPoint pointer = d->lstItem->mapFromGlobal(QCursor::pos());
    if (d->lstItem->rect().contains(pointer)) {
        // The pointer went on to the profiles: keep them, and mark their group again.
        selection->select(d->itemModel->parentIndex(), QItemSelectionModel::ClearAndSelect);
        return;
    }
    d->showGroupItems(selected.first(), false, QString());
}

void KvProfileView::on_profileGroup_more()
{
    d->focusList_(d->lstItem);
    QModelIndex current = d->lstItem->currentIndex();
    if (!current.isValid() && d->searchProxy->rowCount() > 0) {
        // A freshly shown group has no current row yet; start on its first one.
        current = d->searchProxy->index(0, 0);
        d->lstItem->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    d->lstItem->scrollTo(current, QAbstractItemView::EnsureVisible);
    d->lstItem->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void KvProfileView::on_profileGroup_currentChanged(QModelIndex current, QModelIndex)
{
    if (d->movingGroupCurrent)
        return;
    d->showGroupItems(current, false, QString());
}

void KvProfileView::on_profileItem_clicked(QModelIndex idxFilter)
{
    if (!idxFilter.isValid())
        return;
    const QModelIndex catalogueIndex = d->catalogueIndexOf(idxFilter);
    setCurrentItemIndex(catalogueIndex);
    emit currentItemIndexChanged(catalogueIndex);
}

void KvProfileView::on_profileItem_entered(QModelIndex idxFilter)
{
    if (!idxFilter.isValid())
        return;
    d->focusList_(d->lstItem);
    d->lstItem->selectionModel()->select(idxFilter, QItemSelectionModel::ClearAndSelect);
}

void KvProfileView::on_profileItem_parent()
{
    d->focusList_(d->lstGroup);
    const QModelIndex current = d->lstGroup->currentIndex();
    d->lstGroup->scrollTo(current, QAbstractItemView::EnsureVisible);
    if (QItemSelectionModel *selection = d->lstGroup->selectionModel())
        selection->select(current, QItemSelectionModel::ClearAndSelect);
}

void KvProfileView::on_editSearch_textChanged(QString strSearchText)
{
    d->btnCleanSearch->setEnabled(!strSearchText.isEmpty());
    d->updateCleanButtonToolTip();
    const QString escaped = escapeSearchText(strSearchText);
    // A search runs over "All Profiles"; the first letter typed takes the right pane there.
    const QModelIndex all = d->model ? d->model->groupModelIndex(d->model->groupAll()) : QModelIndex();
    if (!escaped.isEmpty() && all.isValid() && QModelIndex(d->itemModel->parentIndex()) != all) {
        d->showSearchResults();
        return;
    }
    d->applySearch(true, escaped);
    d->updateEmptyState();
}

void KvProfileView::on_btnCleanSearch_clicked()
{
    d->editSearch->clear();
}

void KvProfileView::on_btnGroupPageDown()
{
    d->lstGroup->on_btnPageDown_clicked();
}

void KvProfileView::on_btnGroupPageUp()
{
    d->lstGroup->on_btnPageUp_clicked();
}

void KvProfileView::on_btnItemPageDown()
{
    d->lstItem->on_btnPageDown_clicked();
}

void KvProfileView::on_btnItemPageUp()
{
    d->lstItem->on_btnPageUp_clicked();
}

bool KvProfileView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool isMouseClick = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                              || type == QEvent::MouseButtonDblClick;
    bool consumed = false;
    if (watched == d->editSearch) {
        consumed = d->filterSearchFieldEvent(event);
    } else if (watched == d->btnLstGroupUp || watched == d->btnLstGroupDown || watched == d->btnLstItemUp
               || watched == d->btnLstItemDown) {
        d->filterScrollButtonEvent(watched, type);
    } else if (watched == d->frmSearch || watched == d->frmAbout3DUrl) {
        consumed = isMouseClick;
    } else if (watched == d->splitter) {
        // Mouse events that reach the splitter were left unhandled by the
        // widgets inside it; they must not reach the popup's watch on the view.
        consumed = isMouseClick || type == QEvent::MouseMove;
    } else if (watched == d->lstItem->viewport()) {
        if (type == QEvent::Resize)
            d->fitNotesToList();
    } else if (watched == d->lstGroup || watched == d->lstItem) {
        consumed = d->filterListEvent(static_cast<HxAutoScrollListView *>(watched), event);
    }
    if (consumed) {
        event->accept();
        return true;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

void KvProfileView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        d->retranslateUi(this);
        d->updateAbout3DLink();
        // The names are displayed in the new language now: the search matches those.
        d->searchProxy->refilter();
        d->updateEmptyState();
    }
    QAbstractItemView::changeEvent(event);
}

bool KvProfileView::focusNextPrevChild(bool next)
{
    const QList<QWidget *> cycle = d->tabCycle();
    const int at = int(cycle.indexOf(QApplication::focusWidget()));
    if (at < 0) {
        // Focus arriving from outside the cycle (the window activated) goes
        // to the list that had it last, as a focus on the view itself does.
        if (d->focusList && d->focusList->isVisible()) {
            d->focusList->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QAbstractItemView::focusNextPrevChild(next);
    }
    const int count = int(cycle.size());
    for (int step = 1; step < count; ++step) {
        QWidget *candidate = cycle.at(((next ? at + step : at - step) % count + count) % count);
        if (candidate->isVisible() && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void KvProfileView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    // The view itself has nothing to operate; the keyboard belongs to its lists.
    if (d->focusList && d->focusList->isVisible())
        d->focusList->setFocus(event->reason());
}

void KvProfileView::Private::growWithZoom()
{
    // Icons and fonts grow with the zoom, so the popup grows in both directions;
    // the form's width stays the least it may have.
    const double zoom = HxResourceMgr::getZoomDPI();
    q->setMinimumSize(qMax(q->minimumWidth(), static_cast<int>(zoom * q->width())), static_cast<int>(zoom * q->height()));
    formMinimumWidth = q->minimumWidth();
    if (zoom > 1.0) {
        // Texts beside icons of twice the size are set twice as large, and so is the search field.
        q->setFont(KvProfileNameWidths::popupListFont(q->font(), zoom));
        btnCleanSearch->setIconSize(btnCleanSearch->iconSize() * zoom);
    }
}

void KvProfileView::Private::createListModels()
{
    itemModel = new KvProfileItemModel(q);
    searchProxy = new KvProfileSearchProxy(q);
    searchProxy->setSourceModel(itemModel);
    delegate = new KvProfileItemDelegate(q);
    lstGroup->setItemDelegate(delegate);
    lstItem->setItemDelegate(delegate);
    lstItem->setModel(searchProxy);
    rememberFocusList(lstItem);
    // The text over an empty list follows the rows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(searchProxy, signal, q, [this] { updateEmptyState(); });
    QObject::connect(searchProxy, &QAbstractItemModel::modelReset, q, [this] { updateEmptyState(); });
    QObject::connect(searchProxy, &QAbstractItemModel::layoutChanged, q, [this] { updateEmptyState(); });
    // A row of another height among uniform rows ends the uniform layout.
    QObject::connect(itemModel, &QAbstractItemModel::rowsInserted, q,
                     [this](const QModelIndex &, int first, int last) { endUniformRowsForOthers(first, last); });
    QObject::connect(itemModel, &QAbstractItemModel::modelReset, q, [this] { updateUniformRows(); });
}

void KvProfileView::Private::endUniformRowsForOthers(int first, int last)
{
    if (!lstItem->uniformItemSizes() || !model)
        return;
    const int reference = first > 0 ? 0 : last + 1;
    const KvProfileModelItem *known = nodeOf(itemModel->index(reference, 0));
    if (!known)
        return;
    const QStyleOptionViewItem option;
    const int height = known->preferredHeight(option, QModelIndex());
    for (int row = first; row <= last; ++row) {
        const KvProfileModelItem *node = nodeOf(itemModel->index(row, 0));
        if (node && node->preferredHeight(option, QModelIndex()) != height) {
            lstItem->setUniformItemSizes(false);
            return;
        }
    }
}

void KvProfileView::Private::watchChildren()
{
    lstItem->viewport()->installEventFilter(q);
    editSearch->installEventFilter(q);
    btnLstGroupDown->installEventFilter(q);
    btnLstGroupUp->installEventFilter(q);
    btnLstItemDown->installEventFilter(q);
    btnLstItemUp->installEventFilter(q);
    frmSearch->installEventFilter(q);
    frmAbout3DUrl->installEventFilter(q);
    // The combo box popup watches this view for mouse releases and Return, and
    // would then close and choose the combo box row of the view's own current
    // index. Events that the inner widgets leave unhandled are stopped at the
    // splitter, and Return is handled by the lists themselves.
    splitter->installEventFilter(q);
    lstGroup->installEventFilter(q);
    lstItem->installEventFilter(q);
}

void KvProfileView::Private::connectChildren()
{
    QObject::connect(lstGroup, &QAbstractItemView::clicked, q, &KvProfileView::on_profileGroup_clicked);
    QObject::connect(lstGroup, &HxAutoScrollListView::enteredSignal, q, &KvProfileView::on_profileGroup_entered);
    QObject::connect(lstGroup, &HxAutoScrollListView::cursorMoveRight, q, &KvProfileView::on_profileGroup_more);
    QObject::connect(lstItem, &QAbstractItemView::clicked, q, &KvProfileView::on_profileItem_clicked);
    QObject::connect(lstItem, &HxAutoScrollListView::enteredSignal, q, &KvProfileView::on_profileItem_entered);
    QObject::connect(lstItem, &HxAutoScrollListView::cursorMoveLeft, q, &KvProfileView::on_profileItem_parent);
    QObject::connect(editSearch, &QLineEdit::textChanged, q, &KvProfileView::on_editSearch_textChanged);
    QObject::connect(btnCleanSearch, &QToolButton::clicked, q, &KvProfileView::on_btnCleanSearch_clicked);
    QObject::connect(lstGroup, &HxAutoScrollListView::needAutoScrollUp, btnLstGroupUp, &QWidget::setEnabled);
    QObject::connect(lstGroup, &HxAutoScrollListView::needAutoScrollDown, btnLstGroupDown, &QWidget::setEnabled);
    QObject::connect(lstItem, &HxAutoScrollListView::needAutoScrollUp, btnLstItemUp, &QWidget::setEnabled);
    QObject::connect(lstItem, &HxAutoScrollListView::needAutoScrollDown, btnLstItemDown, &QWidget::setEnabled);
    QObject::connect(btnLstGroupUp, &QAbstractButton::clicked, q, &KvProfileView::on_btnGroupPageUp);
    QObject::connect(btnLstGroupDown, &QAbstractButton::clicked, q, &KvProfileView::on_btnGroupPageDown);
    QObject::connect(btnLstItemUp, &QAbstractButton::clicked, q, &KvProfileView::on_btnItemPageUp);
    QObject::connect(btnLstItemDown, &QAbstractButton::clicked, q, &KvProfileView::on_btnItemPageDown);
}

bool KvProfileView::Private::filterSearchFieldEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Back in a field that holds a search: its results again. An
        // empty field is only passed through (Tab) and changes nothing.
        if (!escapeSearchText(editSearch->text()).isEmpty())
            showSearchResults();
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Down)
            return false;
        // Down goes on into the results, where Return picks.
        focusResults();
        return true;
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    default:
        return false;
    }
}

void KvProfileView::Private::filterScrollButtonEvent(QObject *button, QEvent::Type type)
{
    if (type != QEvent::Enter && type != QEvent::Leave)
        return;
    const bool start = type == QEvent::Enter;
    HxAutoScrollListView *list = (button == btnLstGroupUp || button == btnLstGroupDown) ? lstGroup : lstItem;
    if (button == btnLstGroupUp || button == btnLstItemUp)
        list->autoScrollUp(start);
    else
        list->autoScrollDown(start);
}

void KvProfileView::Private::fitNotesToList()
{
    if (labelEmpty)
        labelEmpty->setGeometry(lstItem->viewport()->rect());
    if (labelCloseMatches && labelCloseMatches->isVisible())
        labelCloseMatches->resize(lstItem->width(), labelCloseMatches->height());
}

bool KvProfileView::Private::filterListEvent(HxAutoScrollListView *list, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        listFocusedIn(list);
        return false;
    }
    if (type == QEvent::KeyPress && isTypedText(static_cast<QKeyEvent *>(event))) {
        // Typing anywhere in the popup searches: the key goes to the search field.
        auto *key = static_cast<QKeyEvent *>(event);
        editSearch->setFocus(Qt::OtherFocusReason);
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(editSearch, &typed);
        return true;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (type == QEvent::KeyPress)
        activateHighlightedRow(list);
    return true;
}

void KvProfileView::Private::listFocusedIn(HxAutoScrollListView *list)
{
    rememberFocusList(list);
    announceCurrentRow(list);
    // A list without current row makes its first row current when it
    // gains the focus; for the groups that would switch the right pane
    // to the first group. The group shown is the one to start from.
    if (list == lstGroup && !lstGroup->currentIndex().isValid() && itemModel->parentIndex().isValid()
        && lstGroup->selectionModel()) {
        movingGroupCurrent = true;
        lstGroup->selectionModel()->setCurrentIndex(itemModel->parentIndex(), QItemSelectionModel::NoUpdate);
        movingGroupCurrent = false;
    }
}

void KvProfileView::Private::activateHighlightedRow(HxAutoScrollListView *list)
{
    // Return acts on the highlighted row: a profile is chosen, a group shows its profiles.
    const QItemSelectionModel *selection = list->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    const QModelIndex row = selected.size() == 1 ? selected.first() : list->currentIndex();
    if (list == lstItem)
        q->on_profileItem_clicked(row);
    else if (row.isValid())
        q->on_profileGroup_clicked(row);
}
