#ifndef KVPROFILEROWHEIGHTS_P_H
#define KVPROFILEROWHEIGHTS_P_H

// Whether a catalogue's groups have rows of one height, kept per catalogue. Not installed.

#include "kvprofile_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class KvProfileGroup;
class KvProfileModel;
class QModelIndex;
class QTimer;

/**
 * Whether every row under a parent (a group, or the top level with the groups)
 * is one height high, which lets the popup's lists place their rows by
 * arithmetic. Finding out asks every row of the group; the answer is kept per
 * catalogue, shared by every popup of it, until rows come, go, move or change.
 *
 * A box names the groups its first popup will show with prepare(): they are
 * looked at ahead, in slices of a few milliseconds on later turns of the event
 * loop, and again after each load and, once the user pauses, after each
 * change of rows, so the first popup after a load of tens of thousands of
 * profiles does not wait for them.
 */
class KVPROFILE_EXPORT KvProfileRowHeights : public QObject
{
public:
    /// The catalogue's heights (created on first use, a child of the catalogue).
    static KvProfileRowHeights *of(KvProfileModel *model);
    ~KvProfileRowHeights() override;

    /// @return whether every row under parent has one height; true without rows
    bool uniform(const QModelIndex &parent);
    /// Has the rows of the group with groupID (-1: the top level) looked at
    /// ahead, from the next turn of the event loop on, and after each change.
    void prepare(int groupID);
    /// Groups looked at ahead and not yet known.
    bool isPreparing() const;
    /// Rows uniform() looked at itself so far (a popup waited for them).
    int lookedAtHere() const { return m_lookedAtHere; }

private:
    // A look at one parent's rows, possibly half way through.
    struct Look {
        const KvProfileGroup *group = nullptr; // null: the top level
        int next = 0;
        int height = -1;
        bool uniform = true;
    };

    explicit KvProfileRowHeights(KvProfileModel *model);
    // Goes on looking until the rows are through or, with a budget (ns), the
    // budget is spent; @return true when through.
    bool lookAt(Look &look, qint64 budget) const;
    void lookAhead();
    void checkRevision();
    // Soon: after a load or a new order, on the next turns of the event loop;
    // Later: after a row change, once no other came for a while.
    enum When { Soon, Later };
    static constexpr int LaterMilliseconds = 250;
    void forget(When when);

    QPointer<KvProfileModel> m_model;
    // Per group shown; the top level under no group.
    QHash<const KvProfileGroup *, bool> m_uniform;
    quint64 m_listRevision = 0;
    QList<int> m_prepared;
    Look m_ahead;
    bool m_aheadActive = false;
    QTimer *m_timer = nullptr;
    int m_lookedAtHere = 0;
};

#endif
