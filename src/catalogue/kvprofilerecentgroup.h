#ifndef KVPROFILERECENTGROUP_H
#define KVPROFILERECENTGROUP_H

#include "kvprofilegroup.h"

/**
 * Built-in group "Recent Used": at most five (group id, profile id) entries,
 * most recent first, resolved by profile id whenever shown.
 */
class KVPROFILE_EXPORT KvProfileRecentGroup : public KvProfileGroup
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 5;

    KvProfileRecentGroup(int id, const QString &nativeName, QObject *parent);
    ~KvProfileRecentGroup() override;

    int itemCount() const override;
    int itemIndex(KvProfileItem *item) const override;
    KvProfileItem *item(int index) const override;

    /// Puts (groupID, profileID) first, dropping an older entry of that profile and the sixth entry.
    void addRecentProfile(int groupID, int profileID);
    /// Removes every entry equal to the pair; returns the number removed.
    int removeRecentProfile(int groupID, int profileID);
    /// The pair at index; false (outputs untouched) when index is out of range.
    bool recentEntry(int index, int &groupID, int &profileID) const;
    /// Group id of the first entry for profileID, or -1.
    int recentGroupID(int profileID) const;

private:
    QList<QPair<int, int>> m_entries;
};

#endif
