/*
 * Gives catalogue tests a ready tree of groups and profiles inside a model that the test supplies.
 * The builder creates nodes and registers them in the model; the sample uses it to lay out one
 * fixed tree and keeps typed pointers, so tests can compare addresses. Nodes are created, then
 * linked, and the merged item lists are built last, because they are computed from the links. The
 * model must outlive the stored pointers.
 */
#ifndef CATALOGUEFIXTURE_H
#define CATALOGUEFIXTURE_H

// Builds catalogues in code the way the loaders do: every node has the model
// as QObject parent and as model, groups and profiles go into the cached lists.

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

// Borrows the model and owns nothing itself. The nodes are QObject children of the model and are
// deleted with it, so a builder can go out of scope early, as the one in SampleCatalogue does.
class CatalogueBuilder
{
public:
    explicit CatalogueBuilder(KvProfileModel *model)
        : m_model(model)
    {
    }

    // The profile is cached but belongs to no group until the caller appends it. The order of
    // these calls sets its row in the all-profiles group: mp4 is made first and gets row 0, tablet
    // is made eighth and gets row 7.
    KvProfileItem *profile(int id, const QString &name, const QString &description = QString())
    {
        auto *item = new KvProfileItem(m_model);
        item->setProfileID(id);
        item->setNativeName(name);
        item->setNativeDescription(description);
        item->setModel(m_model);
        m_model->appendCachedItem(item);
        return item;
    }

    // The template argument picks the group class, whose constructor must accept an id, a name and
    // a parent.
    template<typename Group = KvProfileGroup>
    Group *group(int id, const QString &name)
    {
        auto *created = new Group(id, name, m_model);
        created->setModel(m_model);
        m_model->appendCachedGroup(created);
        return created;
    }

    template<typename Group = KvProfileGroup>
    Group *topGroup(int id, const QString &name, int sequence)
    {
        Group *created = group<Group>(id, name);
        m_model->rootGroup()->appendGroup(created, sequence);
        return created;
    }

    // Calls only the groups directly under the root; a nested one such as mp4Family gets no call
    // of its own.
    void buildTopGroups()
    {
        KvProfileGroup *root = m_model->rootGroup();
        for (int i = 0; i < root->groupCount(); ++i)
            root->groupByIndex(i)->buildDescendantItemList();
    }

private:
    KvProfileModel *m_model;
};

/// The sample catalogue: five top-level groups (three built in), one hidden sub-group,
/// five shipped profiles and four user profiles.
struct SampleCatalogue
{
    KvProfileAllGroup *all = nullptr;       // id 1, row 0
    KvProfileRecentGroup *recent = nullptr; // id 2, row 1
    KvProfileGroup *video = nullptr;        // id 7, row 2: mp4Family (mp4, mkv), then avi
    KvProfileGroup *audio = nullptr;        // id 9, row 3: mp3, aac
    KvProfileUserGroup *user = nullptr;     // id 3, row 4: phone, tv, tablet, laptop
    KvProfileGroup *mp4Family = nullptr;    // id 20, child of video only
    KvProfileItem *mp4 = nullptr;           // 11
    KvProfileItem *avi = nullptr;           // 12
    KvProfileItem *mkv = nullptr;           // 13
    KvProfileItem *mp3 = nullptr;           // 21
    KvProfileItem *aac = nullptr;           // 22
    KvProfileItem *phone = nullptr;         // 10001
    KvProfileItem *tv = nullptr;            // 10002
    KvProfileItem *tablet = nullptr;        // 10003
    KvProfileItem *laptop = nullptr;        // 10004

    explicit SampleCatalogue(KvProfileModel *model)
    {
        CatalogueBuilder build(model);
        all = build.topGroup<KvProfileAllGroup>(1, QStringLiteral("All Profiles"), 0);
        recent = build.topGroup<KvProfileRecentGroup>(2, QStringLiteral("Recent Used"), 1);
        video = build.topGroup(7, QStringLiteral("Video"), 2);
        audio = build.topGroup(9, QStringLiteral("Audio"), 3);
        user = build.topGroup<KvProfileUserGroup>(3, QStringLiteral("User Defined"), 4);
        mp4Family = build.group(20, QStringLiteral("MP4 Family"));

        mp4 = build.profile(11, QStringLiteral("MP4 Video"), QStringLiteral("Plays on most phones and players."));
        avi = build.profile(12, QStringLiteral("AVI Video"));
        mkv = build.profile(13, QStringLiteral("MKV Video"));
        mp3 = build.profile(21, QStringLiteral("MP3 Audio"));
        aac = build.profile(22, QStringLiteral("AAC Audio"));

        // Sequence 0 puts the sub-group's profiles ahead of avi at sequence 1, so video shows mp4,
        // mkv, avi.
        video->appendGroup(mp4Family, 0);
        video->appendItem(avi, 1);
        mp4Family->appendItem(mp4, 0);
        mp4Family->appendItem(mkv, 1);
        audio->appendItem(mp3, 0);
        audio->appendItem(aac, 1);

        phone = build.profile(10001, QStringLiteral("My Phone"));
        tv = build.profile(10002, QStringLiteral("My TV"));
        tablet = build.profile(10003, QStringLiteral("My Tablet"));
        laptop = build.profile(10004, QStringLiteral("My Laptop"));
        // The four share sequence 0 and still show in append order. Registering the ids moves the
        // next free one past 10004.
        for (KvProfileItem *own : {phone, tv, tablet, laptop}) {
            user->appendItem(own, 0);
            user->registerProfileID(own->profileID());
        }

        // The newest entry comes first, so mp3 ends up in row 0 and mp4 in row 1.
        recent->addRecentProfile(7, 11);
        recent->addRecentProfile(9, 21);
        build.buildTopGroups();
    }
};

#endif
