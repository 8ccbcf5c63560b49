#ifndef KVPROFILEROWHEIGHTS_P_H
#define KVPROFILEROWHEIGHTS_P_H

// Whether a catalogue's groups have rows of one height, kept per catalogue. Not installed.

#include <QHash>
#include <QObject>
#include <QPointer>

class KvProfileGroup;
class KvProfileModel;
class QModelIndex;

/**
 * Whether every row under a parent (a group, or the top level with the groups)
 * is one height high, which lets the popup's lists place their rows by
 * arithmetic. Finding out asks every row of the group; the answer is kept per
 * catalogue, shared by every popup of it, until rows come, go, move or change.
 */
class KvProfileRowHeights : public QObject
{
public:
    /// The catalogue's heights (created on first use, a child of the catalogue).
    static KvProfileRowHeights *of(KvProfileModel *model);

    /// @return whether every row under parent has one height; true without rows
    bool uniform(const QModelIndex &parent);

private:
    explicit KvProfileRowHeights(KvProfileModel *model);

    bool measure(const QModelIndex &parent) const;
    void forget();

    QPointer<KvProfileModel> m_model;
    // Per group shown; the top level under no group.
    QHash<const KvProfileGroup *, bool> m_uniform;
    quint64 m_listRevision = 0;
};

#endif
