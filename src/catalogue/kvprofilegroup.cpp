#include "kvprofilegroup.h"

#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QSet>

#include <utility>
#include <vector>

class KvProfileGroup::Private
{
public:
    int m_groupID = 0;
    QList<QPair<KvProfileGroup *, int>> m_childGroups;
    QList<QPair<KvProfileItem *, int>> m_directItems;
    QList<KvProfileItem *> m_descendantItems;
    // Position of each profile in m_descendantItems: building the list stays
    // linear and itemIndex() constant.
    QHash<const KvProfileItem *, int> m_descendantPosition;
    // findProfileByName(): displayed name -> first position, for one list revision of the model.
    mutable QHash<QString, int> m_nameIndex;
    mutable quint64 m_nameIndexRevision = 0;
};

KvProfileGroup::KvProfileGroup(QObject *parent)
    : KvProfileModelItem(parent)
    , d(new Private)
{
}

int KvProfileGroup::groupID() const
{
    return d->m_groupID;
}

int KvProfileGroup::descendantItemCount() const
{
    return int(d->m_descendantItems.size());
}

KvProfileGroup::KvProfileGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileModelItem(parent)
    , d(new Private)
{
    d->m_groupID = id;
    setNativeName(nativeName);
}

KvProfileGroup::~KvProfileGroup() = default;

void KvProfileGroup::setGroupID(int id)
{
    if (id == d->m_groupID)
        return;
    d->m_groupID = id;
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
    return d->m_descendantItems.size();
}

int KvProfileGroup::itemIndex(KvProfileItem *item) const
{
    if (!item)
        return -1;
    return d->m_descendantPosition.value(item, -1);
}

KvProfileItem *KvProfileGroup::item(int index) const
{
    return descendantItem(index);
}

int KvProfileGroup::groupIndex(const KvProfileGroup *group) const
{
    for (int i = 0; i < d->m_childGroups.size(); ++i) {
        if (d->m_childGroups.at(i).first == group)
            return i;
    }
    return -1;
}

KvProfileGroup *KvProfileGroup::groupByIndex(int index) const
{
    if (index < 0 || index >= d->m_childGroups.size())
        return nullptr;
    return d->m_childGroups.at(index).first;
}

int KvProfileGroup::groupCount() const
{
    return d->m_childGroups.size();
}

bool KvProfileGroup::appendGroup(KvProfileGroup *group, int sequence)
{
    if (!group)
        return false;
    d->m_childGroups.append(qMakePair(group, sequence));
    noteListChanged();
    return true;
}

int KvProfileGroup::directItemCount() const
{
    return d->m_directItems.size();
}

bool KvProfileGroup::appendItem(KvProfileItem *item, int sequence)
{
    if (!item)
        return false;
    d->m_directItems.append(qMakePair(item, sequence));
    // Membership of "User Defined" decides whether the name is translated.
    item->forgetDisplayedName();
    noteListChanged();
    return true;
}

bool KvProfileGroup::removeItem(KvProfileItem *item)
{
    if (!item)
        return false;
    for (int i = 0; i < d->m_directItems.size(); ++i) {
        if (d->m_directItems.at(i).first == item) {
            d->m_directItems.removeAt(i);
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
    if (d->m_nameIndexRevision != owner->listRevision()) {
        d->m_nameIndex.clear();
        const int count = itemCount();
        d->m_nameIndex.reserve(count);
        // Backwards, so that the first position of a repeated name is the one kept.
        for (int i = count - 1; i >= 0; --i) {
            if (const KvProfileItem *candidate = item(i))
                d->m_nameIndex.insert(candidate->name(), i);
        }
        d->m_nameIndexRevision = owner->listRevision();
    }
    const int position = d->m_nameIndex.value(name, -1);
    return position < 0 ? nullptr : item(position);
}

KvProfileItem *KvProfileGroup::directItem(int index) const
{
    if (index < 0 || index >= d->m_directItems.size())
        return nullptr;
    return d->m_directItems.at(index).first;
}

int KvProfileGroup::directItemSequence(int index) const
{
    if (index < 0 || index >= d->m_directItems.size())
        return 0;
    return d->m_directItems.at(index).second;
}

int KvProfileGroup::groupSequence(int index) const
{
    if (index < 0 || index >= d->m_childGroups.size())
        return 0;
    return d->m_childGroups.at(index).second;
}

void KvProfileGroup::removeDescendantItemsById(const QList<int> &ids)
{
    if (ids.isEmpty() || d->m_descendantItems.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
    const QSet<int> excluded(ids.cbegin(), ids.cend());
#else
    const QSet<int> excluded = ids.toSet();
#endif
    QList<KvProfileItem *> kept;
    kept.reserve(d->m_descendantItems.size());
    d->m_descendantPosition.clear();
    for (KvProfileItem *item : std::as_const(d->m_descendantItems)) {
        if (!excluded.contains(item->profileID())) {
            d->m_descendantPosition.insert(item, kept.size());
            kept.append(item);
        }
    }
    if (kept.size() != d->m_descendantItems.size())
        noteListChanged();
    d->m_descendantItems.swap(kept);
}

bool KvProfileGroup::forgetItem(KvProfileItem *item)
{
    if (!item)
        return false;
    bool held = false;
    for (int i = int(d->m_directItems.size()) - 1; i >= 0; --i) {
        if (d->m_directItems.at(i).first == item) {
            d->m_directItems.removeAt(i);
            held = true;
        }
    }
    const int position = d->m_descendantPosition.value(item, -1);
    if (position >= 0) {
        d->m_descendantItems.removeAt(position);
        d->m_descendantPosition.remove(item);
        for (int i = position; i < d->m_descendantItems.size(); ++i)
            d->m_descendantPosition[d->m_descendantItems.at(i)] = i;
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
    if (item && !d->m_descendantPosition.contains(item)) {
        d->m_descendantPosition.insert(item, d->m_descendantItems.size());
        d->m_descendantItems.append(item);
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
        stack.push_back(Frame{&next->d->m_childGroups, &next->d->m_directItems, 0, 0, 0, {}, {}, -1});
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
    if (index < 0 || index >= d->m_descendantItems.size())
        return nullptr;
    return d->m_descendantItems.at(index);
}
