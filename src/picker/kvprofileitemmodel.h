#ifndef KVPROFILEITEMMODEL_H
#define KVPROFILEITEMMODEL_H

#include "kvprofile_export.h"

#include <QAbstractListModel>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>


class KvProfileGroup;
class KvProfileModel;
class KvProfileModelItem;

/**
 * Flat list of the profiles under one catalogue group. Its indexes carry the
 * catalogue's internal ids, so a row leads straight to the catalogue node.
 * Row changes of the catalogue under that group are passed on as the same
 * row changes; the catalogue (not owned) may die first, the list is then empty.
 */
class KVPROFILE_EXPORT KvProfileItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit KvProfileItemModel(QObject *parent = nullptr);
    ~KvProfileItemModel() override;

    /// Stores the catalogue; replacing one resets the list to the new catalogue's top level.
    void setModel(KvProfileModel *model);
    KvProfileModel *model() const;
    /// Shows the rows under the catalogue group index; resets. The index is
    /// kept as a persistent index and found again by group id after a reset.
    void setParentIndex(const QModelIndex &index);
    QModelIndex parentIndex() const;
    /// The catalogue node shown in row (a profile, or a group at the top level); null when none.
    KvProfileModelItem *nodeAt(int row) const;


    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    enum class Pending { None, Insert, Remove, Move, Reset };

    bool isShownParent(const QModelIndex &parent) const;
    bool parentAmong(const QModelIndex &parent, int first, int last) const;
    void onAboutToBeReset();
    void onReset();
    void onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeMoved(const QModelIndex &source, int first, int last, const QModelIndex &destination, int row);
    void onRowsMoved();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void finishPending();

    void updateParentGroup();

    QPointer<KvProfileModel> m_model;
    QPersistentModelIndex m_parentIndex;
    // The group behind m_parentIndex, looked up once rather than for every row.
    QPointer<KvProfileGroup> m_parentGroup;
    // The shown group's id while the catalogue resets; -1 for none (the top level).
    int m_resetGroupID = -1;
    // The shown group left the catalogue: nothing is shown until the next setParentIndex().
    bool m_parentGone = false;
    Pending m_pending = Pending::None;
};

#endif
