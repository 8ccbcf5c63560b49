#include "kvprofilegroup.h"

#include "kvprofileitem.h"

#include <utility>

KvProfileGroup::KvProfileGroup(QObject *parent)
    : KvProfileModelItem(parent)
{
}

KvProfileGroup::KvProfileGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileModelItem(parent)
    , m_groupID(id)
{
    setNativeName(nativeName);
}

KvProfileGroup::~KvProfileGroup() = default;

bool KvProfileGroup::buildDescendantItemList()
{
    return appendDescendantGroup(this);
}

int KvProfileGroup::itemCount() const
{
    return m_descendantItems.size();
}

int KvProfileGroup::itemIndex(KvProfileItem *item) const
{
    if (!item || !m_descendantSet.contains(item))
        return -1;
    return m_descendantItems.indexOf(item);
}

KvProfileItem *KvProfileGroup::item(int index) const
{
    return descendantItem(index);
}

int KvProfileGroup::groupIndex(const KvProfileGroup *group) const
{
    for (int i = 0; i < m_childGroups.size(); ++i) {
        if (m_childGroups.at(i).first == group)
            return i;
    }
    return -1;
}

KvProfileGroup *KvProfileGroup::groupByIndex(int index) const
{
    if (index < 0 || index >= m_childGroups.size())
        return nullptr;
    return m_childGroups.at(index).first;
}

int KvProfileGroup::groupCount() const
{
    return m_childGroups.size();
}

bool KvProfileGroup::appendGroup(KvProfileGroup *group, int sequence)
{
    if (!group)
        return false;
    m_childGroups.append(qMakePair(group, sequence));
    return true;
}

int KvProfileGroup::directItemCount() const
{
    return m_directItems.size();
}

bool KvProfileGroup::appendItem(KvProfileItem *item, int sequence)
{
    if (!item)
        return false;
    m_directItems.append(qMakePair(item, sequence));
    return true;
}

bool KvProfileGroup::removeItem(KvProfileItem *item)
{
    if (!item)
        return false;
    for (int i = 0; i < m_directItems.size(); ++i) {
        if (m_directItems.at(i).first == item) {
            m_directItems.removeAt(i);
            return true;
        }
    }
    return false;
}

KvProfileItem *KvProfileGroup::findProfileByName(const QString &name)
{
    const int count = itemCount();
    for (int i = 0; i < count; ++i) {
        KvProfileItem *candidate = item(i);
        if (candidate && candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

KvProfileItem *KvProfileGroup::directItem(int index) const
{
    if (index < 0 || index >= m_directItems.size())
        return nullptr;
    return m_directItems.at(index).first;
}

int KvProfileGroup::directItemSequence(int index) const
{
    if (index < 0 || index >= m_directItems.size())
        return 0;
    return m_directItems.at(index).second;
}

int KvProfileGroup::groupSequence(int index) const
{
    if (index < 0 || index >= m_childGroups.size())
        return 0;
    return m_childGroups.at(index).second;
}

void KvProfileGroup::removeDescendantItemsById(const QList<int> &ids)
{
    if (ids.isEmpty() || m_descendantItems.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
    const QSet<int> excluded(ids.cbegin(), ids.cend());
#else
    const QSet<int> excluded = ids.toSet();
#endif
    QList<KvProfileItem *> kept;
    kept.reserve(m_descendantItems.size());
    for (KvProfileItem *item : std::as_const(m_descendantItems)) {
        if (excluded.contains(item->profileID()))
            m_descendantSet.remove(item);
        else
            kept.append(item);
    }
    m_descendantItems.swap(kept);
}

bool KvProfileGroup::appendDescendantItem(KvProfileItem *item)
{
    if (item && !m_descendantSet.contains(item)) {
        m_descendantSet.insert(item);
        m_descendantItems.append(item);
    }
    return true;
}

bool KvProfileGroup::appendDescendantGroup(KvProfileGroup *group)
{
    QSet<const KvProfileGroup *> walked;
    mergeDescendantGroup(group, walked);
    return true;
}

KvProfileItem *KvProfileGroup::descendantItem(int index) const
{
    if (index < 0 || index >= m_descendantItems.size())
        return nullptr;
    return m_descendantItems.at(index);
}

void KvProfileGroup::mergeDescendantGroup(const KvProfileGroup *group, QSet<const KvProfileGroup *> &walked)
{
    // A group merged once already contributed all its profiles (duplicates are
    // skipped anyway); a group still being merged is its own descendant.
    if (!group || walked.contains(group))
        return;
    walked.insert(group);

    // Copies: the recursion may reach this very group's lists.
    const QList<QPair<KvProfileGroup *, int>> groups = group->m_childGroups;
    const QList<QPair<KvProfileItem *, int>> items = group->m_directItems;

    // Child groups and direct items are merged by a counter that rises by one
    // per step and takes at most one entry per value, a child group first.
    // Entries the counter has already passed (repeated, negative or out of
    // order numbers) can never be matched; they are set aside and placed
    // after the others, child groups then items, each in list order. Gaps are
    // skipped in one step.
    QList<const KvProfileGroup *> strayGroups;
    QList<KvProfileItem *> strayItems;
    int g = 0;
    int d = 0;
    qint64 counter = 0;
    while (g < groups.size() || d < items.size()) {
        while (g < groups.size() && groups.at(g).second < counter)
            strayGroups.append(groups.at(g++).first);
        while (d < items.size() && items.at(d).second < counter)
            strayItems.append(items.at(d++).first);
        if (g >= groups.size() && d >= items.size())
            break;

        qint64 next = g < groups.size() ? groups.at(g).second : items.at(d).second;
        if (d < items.size() && items.at(d).second < next)
            next = items.at(d).second;
        counter = next;

        if (g < groups.size() && groups.at(g).second == counter)
            mergeDescendantGroup(groups.at(g++).first, walked);
        else
            appendDescendantItem(items.at(d++).first);
        ++counter;
    }

    for (const KvProfileGroup *stray : std::as_const(strayGroups))
        mergeDescendantGroup(stray, walked);
    for (KvProfileItem *stray : std::as_const(strayItems))
        appendDescendantItem(stray);
}
