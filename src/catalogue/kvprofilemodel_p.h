/*
 * Holds the catalogue model's state and a thin forwarding object over its protected and private
 * functions. Code that changes the catalogue wraps a model in the forwarder, calls a begin
 * function, alters the nodes, then calls the matching end function so that views stay in step. The
 * forwarder keeps no state besides the model pointer.
 */
#ifndef KVPROFILEMODEL_P_H
#define KVPROFILEMODEL_P_H

// The library's own way into the model: the loaders announce a whole load as one
// reset, and the shared files merge what other processes wrote row by row. Hosts
// never see it (this header is not installed).

#include "kvprofilemodel.h"

class KvProfileModel::Private
{
public:
    KvProfileGroup *m_rootGroup = nullptr;
    QImage m_moreIcon;
    QImage m_cudaIcon;
    bool m_cudaShow = true;
    QImage m_atiIcon;
    bool m_atiShow = true;
    QColor m_flagColor = QColor(255, 0, 0, 255);
    QList<KvProfileGroup *> m_cachedGroups;
    QList<KvProfileItem *> m_cachedItems;
    // Qt moves this index along with its row when rows shift, but a model reset invalidates it.
    QPersistentModelIndex m_defaultIndex;
    KvProfileExtData *m_extData = nullptr;
    // Set once the model has loaded one of the files other processes share (a QObject child).
    QPointer<KvProfileSharedFiles> m_sharedFiles;
    QList<FileWarning> m_fileWarnings;
    QString m_zoomDirectory;
    // The lookup tables and their dirty flags are mutable so that const lookups can update them.
    mutable QHash<int, KvProfileItem *> m_profileByID;
    mutable QHash<const KvProfileItem *, int> m_cachedItemPosition;
    mutable bool m_lookupDirty = false;
    mutable QHash<int, KvProfileGroup *> m_groupByID;
    mutable QHash<QString, KvProfileGroup *> m_groupByNativeName;
    mutable bool m_groupLookupDirty = false;
    // Starts at 1 because nodes use 0 for "no name remembered": a new node's 0 differs from 1, so
    // its first name() computes the text.
    quint64 m_nameRevision = 1;
    quint64 m_listRevision = 1;
};

class KvProfileModel::Internal
{
public:
    explicit Internal(KvProfileModel *model)
        : m_model(model)
    {
    }

    void beginResetModel() { m_model->beginResetModel(); }
    void endResetModel() { m_model->endResetModel(); }
    void beginInsertRows(const QModelIndex &parent, int first, int last) { m_model->beginInsertRows(parent, first, last); }
    void endInsertRows() { m_model->endInsertRows(); }
    void beginRemoveRows(const QModelIndex &parent, int first, int last) { m_model->beginRemoveRows(parent, first, last); }
    void endRemoveRows() { m_model->endRemoveRows(); }
    // The target row counts positions before the move: moving row 0 down one place within its
    // parent needs 2, as 1 is refused. On false, change nothing and skip endMoveRows().
    bool beginMoveRows(const QModelIndex &from, int first, int last, const QModelIndex &to, int row)
    {
        return m_model->beginMoveRows(from, first, last, to, row);
    }
    void endMoveRows() { m_model->endMoveRows(); }
    QModelIndex createIndex(int row, int column, quintptr id) const { return m_model->createIndex(row, column, id); }
    QModelIndexList persistentIndexList() const { return m_model->persistentIndexList(); }
    void changePersistentIndexList(const QModelIndexList &from, const QModelIndexList &to)
    {
        m_model->changePersistentIndexList(from, to);
    }

    void clearCatalogue() { m_model->clearCatalogue(); }
    void reserveCachedItems(int count) { m_model->reserveCachedItems(count); }
    void reloadZoomStore() { m_model->reloadZoomStore(); }
    void noteUnusableFile(const QString &file, const QString &reason) { m_model->noteUnusableFile(file, reason); }
    QPointer<KvProfileSharedFiles> &sharedFiles() { return m_model->d->m_sharedFiles; }
    // Static because the constructor needs a non-const model; this serves callers holding a const
    // one.
    static const QPointer<KvProfileSharedFiles> &sharedFilesOf(const KvProfileModel *model)
    {
        return model->d->m_sharedFiles;
    }

private:
    // Borrowed, so the model must outlive this object.
    KvProfileModel *m_model;
};

#endif
