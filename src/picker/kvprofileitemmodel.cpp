/*
 * Shows the rows under one group of a tree-shaped catalogue as a flat list, or the catalogue's top
 * level while no group is set. Rows and data are not copied: row counts, indexes and data are
 * asked of the catalogue under m_parentIndex whenever a view wants them. Catalogue signals come in
 * pairs. The "about to" half decides what the change means for the shown group, opens the matching
 * begin call and notes it in m_pending, and the second half closes it through finishPending().
 * Resets and layout changes go by the group's id instead, kept in m_resetGroupID between the two
 * halves.
 */
#include "kvprofileitemmodel.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

KvProfileItemModel::KvProfileItemModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

KvProfileItemModel::~KvProfileItemModel() = default;

KvProfileModel *KvProfileItemModel::model() const
{
    return m_model;
}

void KvProfileItemModel::setModel(KvProfileModel *model)
{
    if (m_model == model)
        return;
    // True only while an earlier catalogue is still alive. A first catalogue, or one set after the
    // old one was destroyed, is taken without a reset.
    const bool replacing = m_model;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    // The rows of another catalogue are no rows of this one: the list starts empty-handed
    // (at the top level) until the next setParentIndex().
    if (replacing)
        beginResetModel();
    // The switch happens between the begin and end of the reset, so a view that reads the list on
    // modelReset already meets the new catalogue and a cleared parent.
    m_model = model;
    if (replacing) {
        m_parentIndex = QPersistentModelIndex();
        m_parentGone = false;
        m_pending = Pending::None;
    }
    updateParentGroup();
    if (replacing)
        endResetModel();
    if (!m_model)
        return;
    // Each change of the shown group's rows reaches the list as the same
    // change, so a view over a long group keeps its place and does not lay
    // out every row again.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileItemModel::onAboutToBeReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &KvProfileItemModel::onReset);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &KvProfileItemModel::onRowsAboutToBeInserted);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &KvProfileItemModel::onRowsInserted);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KvProfileItemModel::onRowsAboutToBeRemoved);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &KvProfileItemModel::onRowsRemoved);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, &KvProfileItemModel::onRowsAboutToBeMoved);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &KvProfileItemModel::onRowsMoved);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, &KvProfileItemModel::onAboutToBeReset);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &KvProfileItemModel::onReset);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &KvProfileItemModel::onDataChanged);
    // The catalogue may go first; its rows go with it.
    connect(m_model, &QObject::destroyed, this, [this] {
        // QPointer is already null when destroyed() is emitted, so rowCount() answers 0 as soon as
        // the reset ends.
        beginResetModel();
        m_parentIndex = QPersistentModelIndex();
        m_pending = Pending::None;
        endResetModel();
    });
}

// An invalid index selects the top level. Clearing m_parentGone is what brings a list back to life
// after its group was removed.
void KvProfileItemModel::setParentIndex(const QModelIndex &index)
{
    beginResetModel();
    m_parentIndex = index;
    m_parentGone = false;
    updateParentGroup();
    endResetModel();
}

QModelIndex KvProfileItemModel::parentIndex() const
{
    return m_parentIndex;
}

KvProfileModelItem *KvProfileItemModel::nodeAt(int row) const
{
    if (!m_model || m_parentGone || row < 0)
        return nullptr;
    // The top level lists groups, so the node comes from the root group's groups. Below it the
    // cached group hands out its items.
    if (!m_parentIndex.isValid())
        return m_model->rootGroup()->groupByIndex(row);
    return m_parentGroup ? m_parentGroup->item(row) : nullptr;
}

// Has to follow a change of m_parentIndex before the reset ends, or nodeAt() would answer from the
// previous group.
void KvProfileItemModel::updateParentGroup()
{
    m_parentGroup = m_model && m_parentIndex.isValid() ? m_model->groupByModelIndex(m_parentIndex) : nullptr;
}

int KvProfileItemModel::rowCount(const QModelIndex &parent) const
{
    // The m_parentGone test matters because a removed group leaves m_parentIndex invalid, and an
    // invalid parent means the top level: the list would suddenly show groups.
    if (!m_model || parent.isValid() || m_parentGone)
        return 0;
    return m_model->rowCount(m_parentIndex);
}

int KvProfileItemModel::columnCount(const QModelIndex &) const
{
    if (!m_model)
        return 0;
    return m_model->columnCount(m_parentIndex);
}

QModelIndex KvProfileItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_model || parent.isValid())
        return {};
    if (!hasIndex(row, column, parent))
        return {};
    const QModelIndex catalogueIndex = m_model->index(row, column, m_parentIndex);
    if (!catalogueIndex.isValid())
        return {};
    // The index names this model but carries the catalogue's internal id, so a row can be traced
    // to its node without a mapping table.
    return createIndex(row, column, catalogueIndex.internalId());
}

QVariant KvProfileItemModel::data(const QModelIndex &index, int role) const
{
    if (!m_model || m_parentGone)
        return {};
    // The catalogue needs an index of its own, so one is built from the same row and column under
    // the shown group.
    return m_model->data(m_model->index(index.row(), index.column(), m_parentIndex), role);
}

bool KvProfileItemModel::isShownParent(const QModelIndex &parent) const
{
    // At the top level both indexes are invalid and compare equal. A removed group's index is
    // invalid too, hence the check of m_parentGone first.
    return !m_parentGone && parent == QModelIndex(m_parentIndex);
}

// Asks whether the shown group itself is one of the top-level rows first to last, both ends
// included: a group at row 3 is among rows 2 to 4.
bool KvProfileItemModel::parentAmong(const QModelIndex &parent, int first, int last) const
{
    return !m_parentGone && m_parentIndex.isValid() && !parent.isValid() && m_parentIndex.row() >= first
           && m_parentIndex.row() <= last;
}

// Serves layout changes as well as resets, so a re-sorted catalogue reaches the list as a full
// reset.
void KvProfileItemModel::onAboutToBeReset()
{
    const KvProfileGroup *group = m_model ? m_model->groupByModelIndex(m_parentIndex) : nullptr;
    m_resetGroupID = group ? group->groupID() : -1;
    beginResetModel();
}

void KvProfileItemModel::onReset()
{
    // Persistent indexes do not survive a reset; the group is found again by its id.
    if (m_resetGroupID >= 0) {
        m_parentIndex = m_model ? m_model->groupModelIndex(m_model->groupByID(m_resetGroupID)) : QModelIndex();
        // A group whose id is no longer found leaves the list empty instead of falling back to the
        // top level.
        m_parentGone = !m_parentIndex.isValid();
    }
    updateParentGroup();
    m_resetGroupID = -1;
    m_pending = Pending::None;
    endResetModel();
}

void KvProfileItemModel::onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    if (!isShownParent(parent))
        return;
    m_pending = Pending::Insert;
    // Row numbers are the same in both models. Only the parent differs, since a flat list has its
    // rows under the invalid index.
    beginInsertRows(QModelIndex(), first, last);
}

void KvProfileItemModel::onRowsInserted(const QModelIndex &, int, int)
{
    finishPending();
}

void KvProfileItemModel::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (isShownParent(parent)) {
        m_pending = Pending::Remove;
        beginRemoveRows(QModelIndex(), first, last);
    } else if (parentAmong(parent, first, last)) {
        // Losing the group takes all rows at once, so it is passed on as a reset.
        m_pending = Pending::Reset;
        beginResetModel();
    }
}

void KvProfileItemModel::onRowsRemoved(const QModelIndex &, int, int)
{
    // Set before the reset ends, because views ask for the row count as soon as it does.
    if (m_pending == Pending::Reset)
        m_parentGone = true;
    finishPending();
}

void KvProfileItemModel::onRowsAboutToBeMoved(const QModelIndex &source, int first, int last,
                                              const QModelIndex &destination, int row)
{
    const bool fromHere = isShownParent(source);
    const bool toHere = isShownParent(destination);
    if (fromHere && toHere) {
        m_pending = Pending::Move;
        beginMoveRows(QModelIndex(), first, last, QModelIndex(), row);
    } else if (fromHere) {
        m_pending = Pending::Remove;
        beginRemoveRows(QModelIndex(), first, last);
    } else if (toHere) {
        m_pending = Pending::Insert;
        // The block keeps its length at the destination: rows 2 to 4 moved to row 5 open rows 5 to
        // 7.
        beginInsertRows(QModelIndex(), row, row + last - first);
    } else if (parentAmong(source, first, last)) {
        // The shown group itself moves: its rows stay as they are.
        m_pending = Pending::Reset;
        beginResetModel();
    }
}

void KvProfileItemModel::onRowsMoved()
{
    finishPending();
}

void KvProfileItemModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QVector<int> &roles)
{
    if (!topLeft.isValid() || !isShownParent(topLeft.parent()))
        return;
    // The corners are rebuilt as indexes of this model, since views ignore or misread indexes of
    // another one.
    emit dataChanged(index(topLeft.row(), topLeft.column()), index(bottomRight.row(), bottomRight.column()), roles);
}

void KvProfileItemModel::finishPending()
{
    const Pending pending = m_pending;
    // Cleared before the end call, so code run by that call's signals finds no change still open.
    m_pending = Pending::None;
    switch (pending) {
    case Pending::None:
        break;
    case Pending::Insert:
        endInsertRows();
        break;
    case Pending::Remove:
        endRemoveRows();
        break;
    case Pending::Move:
        endMoveRows();
        break;
    case Pending::Reset:
        endResetModel();
        break;
    }
}
