#ifndef KVPROFILEGROUP_H
#define KVPROFILEGROUP_H

#include "kvprofilemodelitem.h"

#include <QHash>
#include <QList>
#include <QPair>

class KvProfileItem;

/**
 * A catalogue group: child groups and direct profiles, each with a sequence
 * number, merged into the flat descendant list that a plain group shows.
 * Lists hold plain pointers; nodes are owned by the model.
 */
class KVPROFILE_EXPORT KvProfileGroup : public KvProfileModelItem
{
    Q_OBJECT
public:
    explicit KvProfileGroup(QObject *parent = nullptr);
    KvProfileGroup(int id, const QString &nativeName, QObject *parent);
    ~KvProfileGroup() override;

    ItemType itemType() const override { return Type_Group; }
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QPixmap showIcon() const override { return icon(); }

    /// Merges child groups and direct items into the descendant list; true.
    virtual bool buildDescendantItemList();
    /// Number of profiles the group shows.
    virtual int itemCount() const;
    /// Position of item among the shown profiles, or -1.
    virtual int itemIndex(KvProfileItem *item) const;
    /// Shown profile at index, or null when out of range.
    virtual KvProfileItem *item(int index) const;
    /// Position of the first child-group entry for group, or -1.
    virtual int groupIndex(const KvProfileGroup *group) const;
    /// Child group at index, or null when out of range.
    virtual KvProfileGroup *groupByIndex(int index) const;
    virtual int groupCount() const;
    /// Appends a child-group entry (duplicates allowed); false for null.
    virtual bool appendGroup(KvProfileGroup *group, int sequence);
    virtual int directItemCount() const;
    /// Appends a direct-item entry (duplicates allowed); false for null.
    virtual bool appendItem(KvProfileItem *item, int sequence);
    /// Removes the first direct-item entry for item (not deleting it); false when absent.
    virtual bool removeItem(KvProfileItem *item);
    /// First shown profile whose displayed name() equals name exactly, or null.
    /// With a model the names are indexed once per change of the list, the names or the language.
    virtual KvProfileItem *findProfileByName(const QString &name);

    int groupID() const { return m_groupID; }
    void setGroupID(int id);
    bool is3DGroup() const { return (getFlags() & 1) != 0; }

    /// Direct item at index (null when out of range) and its sequence.
    KvProfileItem *directItem(int index) const;
    int directItemSequence(int index) const;
    /// Sequence of child-group entry index (0 when out of range).
    int groupSequence(int index) const;

    /// Drops from the descendant list every profile the profile set excludes for this group.
    void deleteExclusiveItem(QString databasePath, int profileSet);
    /// Drops every descendant-list entry whose profile id is in ids, keeping the order of the rest.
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
    /// Appends item unless the descendant list already holds it; true.
    bool appendDescendantItem(KvProfileItem *item);
    /// Merges group's children and items by sequence into the descendant list; true.
    bool appendDescendantGroup(KvProfileGroup *group);

    int descendantItemCount() const { return m_descendantItems.size(); }
    KvProfileItem *descendantItem(int index) const;

    /// Tells the model (if any) that the profiles this group shows changed.
    void noteListChanged() const;

private:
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

#endif
