#include "kvprofileitemmodel.h"

#include "kvprofilemodel.h"

KvProfileItemModel::KvProfileItemModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

KvProfileItemModel::~KvProfileItemModel() = default;

void KvProfileItemModel::setModel(KvProfileModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!m_model)
        return;
    // The rows mirror the catalogue without notifications of their own, so any
    // structural change of the catalogue (a new user profile, a reset after a
    // recent pick) is passed on as a reset of the whole list.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] { endResetModel(); };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(m_model, &QAbstractItemModel::modelReset, this, end);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, end);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, end);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, end);
}

void KvProfileItemModel::setParentIndex(const QModelIndex &index)
{
    beginResetModel();
    m_parentIndex = index;
    endResetModel();
}

QModelIndex KvProfileItemModel::parentIndex() const
{
    return m_parentIndex;
}

int KvProfileItemModel::rowCount(const QModelIndex &parent) const
{
    if (!m_model || parent.isValid())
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
    if (!m_model || parent.isValid() || !hasIndex(row, column, parent))
        return {};
    const QModelIndex catalogueIndex = m_model->index(row, column, m_parentIndex);
    if (!catalogueIndex.isValid())
        return {};
    return createIndex(row, column, catalogueIndex.internalId());
}

QVariant KvProfileItemModel::data(const QModelIndex &index, int role) const
{
    if (!m_model)
        return {};
    return m_model->data(m_model->index(index.row(), index.column(), m_parentIndex), role);
}
