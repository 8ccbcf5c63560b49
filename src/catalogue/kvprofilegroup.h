#ifndef KVPROFILEGROUP_H
#define KVPROFILEGROUP_H

#include "kvprofilemodelitem.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <memory>

class KvProfileItem;

/**
 * @brief A catalogue group: child groups and direct profiles, each with a sequence number.
 *
 * A plain group shows the flat descendant list built from both lists by
 * sequence, depth first, each profile once at its first place. The built-in
 * kinds KvProfileAllGroup, KvProfileRecentGroup and KvProfileUserGroup show
 * lists of their own; the database loader picks the kind by native name.
 *
 * Ownership: the lists hold plain (borrowed) pointers; groups never delete the
 * groups or profiles they list. Every node is owned by the model as its
 * QObject parent. A group or profile may be listed by several groups.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileGroup : public KvProfileModelItem
{
    Q_OBJECT
public:
    /// Creates a group with id 0 and no name. @param parent the QObject parent (the catalogue model), or null
    explicit KvProfileGroup(QObject *parent = nullptr);
    /**
     * Creates a group.
     * @param id the group id; the model reaches only ids 0..65535
     * @param nativeName the stored name (translated for display)
     * @param parent the QObject parent (the catalogue model), or null
     */
    KvProfileGroup(int id, const QString &nativeName, QObject *parent);
    /// Destroys the group, not the nodes it lists.
    ~KvProfileGroup() override;

    /// @return Type_Group
    ItemType itemType() const override { return Type_Group; }
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// @return the small icon
    QPixmap showIcon() const override { return icon(); }

    /**
     * Merges child groups and direct items by sequence into the descendant list (the loader calls it
     * once per top-level group). Building twice adds nothing.
     * @return true
     */
    virtual bool buildDescendantItemList();
    /// @return the number of profiles the group shows (its rows in the model)
    virtual int itemCount() const;
    /// @param item the profile to find (borrowed) @return its position among the shown profiles, or -1
    virtual int itemIndex(KvProfileItem *item) const;
    /// @param index a row @return the shown profile at index (borrowed), or null when out of range
    virtual KvProfileItem *item(int index) const;
    /// @param group the child group to find (borrowed) @return the position of its first child-group entry, or -1
    virtual int groupIndex(const KvProfileGroup *group) const;
    /// @param index a child-group entry @return its group (borrowed), or null when out of range
    virtual KvProfileGroup *groupByIndex(int index) const;
    /// @return the number of child-group entries
    virtual int groupCount() const;
    /**
     * Appends a child-group entry (duplicates allowed); the group does not take ownership.
     * @param group the child group (borrowed) @param sequence its place among the group's entries
     * @return true; false for null
     */
    virtual bool appendGroup(KvProfileGroup *group, int sequence);
    /// @return the number of direct-item entries
    virtual int directItemCount() const;
    /**
     * Appends a direct-item entry (duplicates allowed); the group does not take ownership.
     * @param item the profile (borrowed) @param sequence its place among the group's entries
     * @return true; false for null
     */
    virtual bool appendItem(KvProfileItem *item, int sequence);
    /**
     * Removes the first direct-item entry for a profile, without deleting it.
     * @param item the profile (borrowed)
     * @return true; false for null or when the group does not list it directly
     */
    virtual bool removeItem(KvProfileItem *item);
    /**
     * Finds a shown profile by its displayed name (translated, except for user profiles).
     * With a model the names are indexed once per change of the list, the names or the language.
     * @param name the name, compared exactly and case-sensitively
     * @return the first shown profile whose name() equals name (borrowed), or null
     */
    virtual KvProfileItem *findProfileByName(const QString &name);

    /// @return the group id
    int groupID() const;
    /// Sets the group id and tells the model, whose id lookups follow. @param id the id (0..65535)
    void setGroupID(int id);
    /// @return whether bit 0 of the flags word (3D content) is set
    bool is3DGroup() const { return (getFlags() & 1) != 0; }

    /// @param index a direct-item entry @return its profile (borrowed), or null when out of range
    KvProfileItem *directItem(int index) const;
    /// @param index a direct-item entry @return its sequence (0 when out of range)
    int directItemSequence(int index) const;
    /// @param index a child-group entry @return its sequence (0 when out of range)
    int groupSequence(int index) const;

    /**
     * Drops from the descendant list every profile the profile set excludes for this group
     * (table "profile_set_item_exclusive").
     * @param databasePath the SQLite catalogue @param profileSet the profile set loaded
     */
    void deleteExclusiveItem(QString databasePath, int profileSet);
    /// Drops every descendant-list entry whose profile id is listed, keeping the order of the rest. @param ids profile ids
    void removeDescendantItemsById(const QList<int> &ids);
    /**
     * Drops every entry of a profile from this group: its direct items and its
     * place in the descendant list. The profile is not deleted, and no view is
     * told (the model announces the rows this changes).
     * @param item the profile (not owned); null changes nothing
     * @return true when the group held an entry of it
     */
    bool forgetItem(KvProfileItem *item);

protected:
    /// Appends a profile unless the descendant list already holds it. @param item the profile (borrowed) @return true
    bool appendDescendantItem(KvProfileItem *item);
    /**
     * Merges a group's children (recursively) and items by sequence into this group's descendant list.
     * @param group the group to merge (borrowed; this group itself when building) @return true
     */
    bool appendDescendantGroup(KvProfileGroup *group);

    /// @return the length of the descendant list
    int descendantItemCount() const;
    /// @param index a position @return the descendant-list entry (borrowed), or null when out of range
    KvProfileItem *descendantItem(int index) const;

    /// Tells the model (if any) that the profiles this group shows changed.
    void noteListChanged() const;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
