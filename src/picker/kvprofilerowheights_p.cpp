#include "kvprofilerowheights_p.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilemodelitem.h"

#include <QStyleOptionViewItem>
#include <QVariant>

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
{
    // Forgotten before any change reaches the views, whichever connected first:
    // a view looks again while it handles the change.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &KvProfileRowHeights::forget);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &KvProfileRowHeights::forget);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KvProfileRowHeights::forget);
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &KvProfileRowHeights::forget);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &KvProfileRowHeights::forget);
    // A picture changed is told afterwards only.
    connect(model, &QAbstractItemModel::dataChanged, this, &KvProfileRowHeights::forget);
}

bool KvProfileRowHeights::uniform(const QModelIndex &parent)
{
    if (!m_model)
        return true;
    // Lists the catalogue rebuilds without a signal (a load, a clear) raise its revision.
    if (m_listRevision != m_model->listRevision()) {
        m_uniform.clear();
        m_listRevision = m_model->listRevision();
    }
    const KvProfileGroup *group = parent.isValid() ? m_model->groupByModelIndex(parent) : nullptr;
    if (parent.isValid() && !group)
        return true;
    const auto known = m_uniform.constFind(group);
    if (known != m_uniform.constEnd())
        return *known;
    const bool answer = measure(parent);
    m_uniform.insert(group, answer);
    return answer;
}

bool KvProfileRowHeights::measure(const QModelIndex &parent) const
{
    const QStyleOptionViewItem option;
    const QModelIndex none;
    int height = -1;
    if (!parent.isValid()) {
        const KvProfileGroup *root = m_model->rootGroup();
        for (int i = 0; i < root->groupCount(); ++i) {
            const KvProfileGroup *group = root->groupByIndex(i);
            const int h = group ? group->preferredHeight(option, none) : 0;
            if (height >= 0 && h != height)
                return false;
            height = h;
        }
        return true;
    }
    const KvProfileGroup *group = m_model->groupByModelIndex(parent);
    for (int i = 0, rows = group->itemCount(); i < rows; ++i) {
        const KvProfileModelItem *node = group->item(i);
        const int h = node ? node->preferredHeight(option, none) : 0;
        if (height >= 0 && h != height)
            return false;
        height = h;
    }
    return true;
}

void KvProfileRowHeights::forget()
{
    m_uniform.clear();
}
