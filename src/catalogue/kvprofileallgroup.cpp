/*
 * Answers row count, index and item lookups from the model's item cache on each call, keeping no
 * list here, so the rows follow the cache; without a model the group simply looks empty.
 */
#include "kvprofileallgroup.h"

#include "kvprofilemodel.h"

KvProfileAllGroup::KvProfileAllGroup(int id, const QString &nativeName, QObject *parent)
    : KvProfileGroup(id, nativeName, parent)
{
}

KvProfileAllGroup::~KvProfileAllGroup() = default;

bool KvProfileAllGroup::buildDescendantItemList()
{
    // Shows the model's cached items directly; nothing to build.
    return true;
}

int KvProfileAllGroup::itemCount() const
{
    return model() ? model()->cachedItemCount() : 0;
}

int KvProfileAllGroup::itemIndex(KvProfileItem *item) const
{
    return model() ? model()->cachedItemIndex(item) : -1;
}

KvProfileItem *KvProfileAllGroup::item(int index) const
{
    return model() ? model()->cachedItemByIndex(index) : nullptr;
}
