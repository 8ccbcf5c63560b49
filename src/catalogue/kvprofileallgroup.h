#ifndef KVPROFILEALLGROUP_H
#define KVPROFILEALLGROUP_H

#include "kvprofilegroup.h"

/**
 * @brief Built-in group "All Profiles": shows every profile of the catalogue.
 *
 * Its rows are the model's cached items (KvProfileModel::cachedItemByIndex()),
 * user profiles included, in load order. KvProfileModel::groupAll() returns it.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileAllGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    /**
     * Creates the group.
     * @param id the group id @param nativeName "All Profiles" @param parent the QObject parent (the model)
     */
    KvProfileAllGroup(int id, const QString &nativeName, QObject *parent);
    /// Destroys the group, not the profiles it shows.
    ~KvProfileAllGroup() override;

    /// Does nothing: the list is the model's. @return true
    bool buildDescendantItemList() override;
    /// @return the model's KvProfileModel::cachedItemCount(); 0 without a model
    int itemCount() const override;
    /// @param item the profile (borrowed) @return the model's KvProfileModel::cachedItemIndex(); -1 without a model
    int itemIndex(KvProfileItem *item) const override;
    /// @param index a row @return the model's KvProfileModel::cachedItemByIndex() (borrowed); null without a model
    KvProfileItem *item(int index) const override;
};

#endif
