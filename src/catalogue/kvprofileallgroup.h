#ifndef KVPROFILEALLGROUP_H
#define KVPROFILEALLGROUP_H

#include "kvprofilegroup.h"

/// Built-in group "All Profiles": shows every profile of the catalogue (the model's cached items).
class KVPROFILE_EXPORT KvProfileAllGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    KvProfileAllGroup(int id, const QString &nativeName, QObject *parent);
    ~KvProfileAllGroup() override;

    bool buildDescendantItemList() override;
    int itemCount() const override;
    int itemIndex(KvProfileItem *item) const override;
    KvProfileItem *item(int index) const override;
};

#endif
