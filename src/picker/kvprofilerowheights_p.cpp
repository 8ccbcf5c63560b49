#include "kvprofilerowheights_p.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"

#include <QElapsedTimer>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace {
const char *const HeightsProperty = "_kvprofile_rowHeights";
} // namespace

KvProfileRowHeights *KvProfileRowHeights::of(KvProfileModel *model)
{
    if (!model)
        return nullptr;
    QObject *heights = model->property(HeightsProperty).value<QObject *>();
    if (heights && heights->parent() == model)
        return static_cast<KvProfileRowHeights *>(heights);
    auto *created = new KvProfileRowHeights(model);
    model->setProperty(HeightsProperty, QVariant::fromValue<QObject *>(created));
    return created;
}

KvProfileRowHeights::KvProfileRowHeights(KvProfileModel *model)
    : QObject(model)
    , m_model(model)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &KvProfileRowHeights::lookAhead);
    // Forgotten before any change reaches the views, whichever connected first:
    // a view looks again while it handles the change.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { forget(Soon); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { forget(Soon); });
    // A profile saved or deleted, a recent pick: the rows are looked at again
    // once the user pauses, not in the turn that shows the change.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { forget(Later); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { forget(Later); });
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { forget(Later); });
    // A picture changed is told afterwards only.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { forget(Later); });
}

KvProfileRowHeights::~KvProfileRowHeights() = default;

void KvProfileRowHeights::checkRevision()
{
    // Lists the catalogue rebuilds without a signal (a load, a clear) raise its revision.
    if (m_listRevision != m_model->listRevision()) {
        forget(Soon);
        m_listRevision = m_model->listRevision();
    }
}

bool KvProfileRowHeights::uniform(const QModelIndex &parent)
{
    if (!m_model)
        return true;
    checkRevision();
    const KvProfileGroup *group = parent.isValid() ? m_model->groupByModelIndex(parent) : nullptr;
    if (parent.isValid() && !group)
        return true;
    const auto known = m_uniform.constFind(group);
    if (known != m_uniform.constEnd())
        return *known;
    // A look ahead at this group goes on from where it is.
    Look look;
    look.group = group;
    if (m_aheadActive && m_ahead.group == group) {
        look = m_ahead;
        m_aheadActive = false;
    }
    const int from = look.next;
    lookAt(look, -1);
    m_lookedAtHere += look.next - from;
    m_uniform.insert(group, look.uniform);
    return look.uniform;
}

void KvProfileRowHeights::prepare(int groupID)
{
    if (!m_prepared.contains(groupID))
        m_prepared.append(groupID);
    if (!m_timer->isActive() || m_timer->interval() > 0) {
        m_timer->setInterval(0);
        m_timer->start();
    }
}

bool KvProfileRowHeights::isPreparing() const
{
    return m_timer->isActive();
}

void KvProfileRowHeights::lookAhead()
{
    if (!m_model) {
        m_timer->stop();
        return;
    }
    checkRevision();
    m_timer->setInterval(0);
    QElapsedTimer clock;
    clock.start();
    // A few milliseconds a turn: the user's input goes on being handled.
    constexpr qint64 Budget = 2'000'000;
    while (clock.nsecsElapsed() < Budget) {
        if (!m_aheadActive) {
            const KvProfileGroup *next = nullptr;
            bool found = false;
            for (const int id : std::as_const(m_prepared)) {
                const KvProfileGroup *group = id < 0 ? nullptr : m_model->groupByID(id);
                if ((id < 0 || group) && !m_uniform.contains(group)) {
                    next = group;
                    found = true;
                    break;
                }
            }
            if (!found) {
                m_timer->stop();
                return;
            }
            m_ahead = Look();
            m_ahead.group = next;
            m_aheadActive = true;
        }
        // Never below 0: a negative budget would mean no limit.
        if (!lookAt(m_ahead, std::max<qint64>(0, Budget - clock.nsecsElapsed())))
            return;
        m_uniform.insert(m_ahead.group, m_ahead.uniform);
        m_aheadActive = false;
    }
}

bool KvProfileRowHeights::lookAt(Look &look, qint64 budget) const
{
    QElapsedTimer clock;
    clock.start();
    const QStyleOptionViewItem option;
    const QModelIndex none;
    const KvProfileGroup *root = m_model->rootGroup();
    const int rows = look.group ? look.group->itemCount() : (root ? root->groupCount() : 0);
    while (look.uniform && look.next < rows) {
        // The clock is read every few hundred rows only.
        if (budget >= 0 && look.next % 256 == 0 && look.next > 0 && clock.nsecsElapsed() >= budget)
            return false;
        int h = 0;
        if (look.group) {
            const KvProfileModelItem *node = look.group->item(look.next);
            h = node ? node->preferredHeight(option, none) : 0;
        } else {
            const KvProfileGroup *group = root->groupByIndex(look.next);
            h = group ? group->preferredHeight(option, none) : 0;
        }
        if (look.height >= 0 && h != look.height)
            look.uniform = false;
        look.height = h;
        ++look.next;
    }
    return true;
}

void KvProfileRowHeights::forget(When when)
{
    m_uniform.clear();
    m_aheadActive = false;
    // What a box asked to know ahead is looked at again.
    if (m_prepared.isEmpty())
        return;
    if (when == Soon) {
        m_timer->setInterval(0);
        m_timer->start();
    } else if (!m_timer->isActive() || m_timer->interval() > 0) {
        // Each further change waits for a pause again.
        m_timer->setInterval(LaterMilliseconds);
        m_timer->start();
    }
}
