#ifndef KVPROFILEITEMMODEL_H
#define KVPROFILEITEMMODEL_H

#include "kvprofile_export.h"

#include <QAbstractListModel>
#include <QModelIndex>

class KvProfileModel;

/**
 * Flat list of the profiles under one catalogue group. Its indexes carry the
 * catalogue's internal ids, so a row leads straight to the catalogue node.
 */
class KVPROFILE_EXPORT KvProfileItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit KvProfileItemModel(QObject *parent = nullptr);
    ~KvProfileItemModel() override;

    /// Stores the catalogue (no reset). Later structural changes of the
    /// catalogue reach the list's views as resets.
    void setModel(KvProfileModel *model);
    KvProfileModel *model() const { return m_model; }
    /// Shows the rows under the catalogue group index; resets.
    void setParentIndex(const QModelIndex &index);
    QModelIndex parentIndex() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    KvProfileModel *m_model = nullptr;
    QModelIndex m_parentIndex;
};

#endif
