#include "kvprofilegroup.h"

#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QSet>

#include <utility>
#include <vector>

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

void KvProfileGroup::setGroupID(int id)
{
    if (id == m_groupID)
        return;
    m_groupID = id;
    if (KvProfileModel *owner = model())
        owner->noteNodeIdChanged(true);
}

void KvProfileGroup::noteListChanged() const
{
    if (KvProfileModel *owner = model())
        owner->noteListChanged();
}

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
    if (!item)
        return -1;
    return m_descendantPosition.value(item, -1);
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
    noteListChanged();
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
    // Membership of "User Defined" decides whether the name is translated.
    item->forgetDisplayedName();
    noteListChanged();
    return true;
}

bool KvProfileGroup::removeItem(KvProfileItem *item)
{
    if (!item)
        return false;
    for (int i = 0; i < m_directItems.size(); ++i) {
        if (m_directItems.at(i).first == item) {
            m_directItems.removeAt(i);
            item->forgetDisplayedName();
            noteListChanged();
            return true;
        }
    }
    return false;
}

KvProfileItem *KvProfileGroup::findProfileByName(const QString &name)
{
    const KvProfileModel *owner = model();
    if (!owner) {
        const int count = itemCount();
        for (int i = 0; i < count; ++i) {
            KvProfileItem *candidate = item(i);
            if (candidate && candidate->name() == name)
                return candidate;
        }
        return nullptr;
    }
    if (m_nameIndexRevision != owner->listRevision()) {
        m_nameIndex.clear();
        const int count = itemCount();
        m_nameIndex.reserve(count);
        // Backwards, so that the first position of a repeated name is the one kept.
        for (int i = count - 1; i >= 0; --i) {
            if (const KvProfileItem *candidate = item(i))
                m_nameIndex.insert(candidate->name(), i);
        }
        m_nameIndexRevision = owner->listRevision();
    }
    const int position = m_nameIndex.value(name, -1);
    return position < 0 ? nullptr : item(position);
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
    m_descendantPosition.clear();
    for (KvProfileItem *item : std::as_const(m_descendantItems)) {
        if (!excluded.contains(item->profileID())) {
            m_descendantPosition.insert(item, kept.size());
            kept.append(item);
        }
    }
    if (kept.size() != m_descendantItems.size())
        noteListChanged();
    m_descendantItems.swap(kept);
}

bool KvProfileGroup::forgetItem(KvProfileItem *item)
{
    if (!item)
        return false;
    bool held = false;
    for (int i = int(m_directItems.size()) - 1; i >= 0; --i) {
        if (m_directItems.at(i).first == item) {
            m_directItems.removeAt(i);
            held = true;
        }
    }
    const int position = m_descendantPosition.value(item, -1);
    if (position >= 0) {
        m_descendantItems.removeAt(position);
        m_descendantPosition.remove(item);
        for (int i = position; i < m_descendantItems.size(); ++i)
            m_descendantPosition[m_descendantItems.at(i)] = i;
        held = true;
    }
    if (held) {
        item->forgetDisplayedName();
        noteListChanged();
    }
    return held;
}

bool KvProfileGroup::appendDescendantItem(KvProfileItem *item)
{
    if (item && !m_descendantPosition.contains(item)) {
        m_descendantPosition.insert(item, m_descendantItems.size());
        m_descendantItems.append(item);
        noteListChanged();
    }
    return true;
}

bool KvProfileGroup::appendDescendantGroup(KvProfileGroup *group)
{
    // The walk keeps its own stack: a hierarchy may be tens of thousands of
    // groups deep, more than the call stack holds. A group merged once
    // already contributed all its profiles (duplicates are skipped anyway);
    // a group still being merged is its own descendant: both are passed over,
    // so shared sub-groups are walked once and cycles end.
    struct Frame {
        const QList<QPair<KvProfileGroup *, int>> *groups;
        const QList<QPair<KvProfileItem *, int>> *items;
        int g;
        int d;
        qint64 counter;
        QList<const KvProfileGroup *> strayGroups;
        QList<KvProfileItem *> strayItems;
        int nextStrayGroup; // -1 while merging by sequence
    };
    QSet<const KvProfileGroup *> walked;
    std::vector<Frame> stack;
    auto enter = [&](const KvProfileGroup *next) {
        if (!next || walked.contains(next))
            return;
        walked.insert(next);
        stack.push_back(Frame{&next->m_childGroups, &next->m_directItems, 0, 0, 0, {}, {}, -1});
    };
    enter(group);

    // Child groups and direct items are merged by a counter that rises by one
    // per step and takes at most one entry per value, a child group first.
    // Entries the counter has already passed (repeated, negative or out of
    // order numbers) can never be matched; they are set aside and placed
    // after the others, child groups then items, each in list order. Gaps are
    // skipped in one step.
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const auto &groups = *frame.groups;
        const auto &items = *frame.items;
        if (frame.nextStrayGroup < 0) {
            while (frame.g < groups.size() && groups.at(frame.g).second < frame.counter)
                frame.strayGroups.append(groups.at(frame.g++).first);
            while (frame.d < items.size() && items.at(frame.d).second < frame.counter)
                frame.strayItems.append(items.at(frame.d++).first);
            if (frame.g >= groups.size() && frame.d >= items.size()) {
                frame.nextStrayGroup = 0;
                continue;
            }
            qint64 next = frame.g < groups.size() ? groups.at(frame.g).second : items.at(frame.d).second;
            if (frame.d < items.size() && items.at(frame.d).second < next)
                next = items.at(frame.d).second;
            frame.counter = next + 1;
            if (frame.g < groups.size() && groups.at(frame.g).second == next)
                enter(groups.at(frame.g++).first); // frame may be gone now
            else
                appendDescendantItem(items.at(frame.d++).first);
            continue;
        }
        if (frame.nextStrayGroup < frame.strayGroups.size()) {
            enter(frame.strayGroups.at(frame.nextStrayGroup++));
            continue;
        }
        for (KvProfileItem *stray : std::as_const(frame.strayItems))
            appendDescendantItem(stray);
        stack.pop_back();
    }
    return true;
}

KvProfileItem *KvProfileGroup::descendantItem(int index) const
{
    if (index < 0 || index >= m_descendantItems.size())
        return nullptr;
    return m_descendantItems.at(index);
}
