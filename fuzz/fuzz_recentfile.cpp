// The recent file: load, save, and the saved file loads back the same entries in order.
#include "fuzzsupport.h"

#include "kvprofile.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"

namespace {

// Builds a recent group by hand and registers it with the model, so the reader can run without a
// catalogue load. The first load and the reload both use it and so start from groups set up alike.
KvProfileRecentGroup *recentGroup(KvProfileModel &model)
{
    auto *group = new KvProfileRecentGroup(2, QStringLiteral("Recent Used"), &model);
    group->setModel(&model);
    model.appendCachedGroup(group);
    return group;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QString file = path(QStringLiteral("recent.xml"));
    const QString saved = path(QStringLiteral("saved.xml"));
    writeFile(file, bytes(data, size));
    // The directory lasts for the whole process; a file left by an earlier input must not stand in
    // for this one's save.
    QFile::remove(saved);

    KvProfileModel model;
    KvProfileRecentGroup *group = recentGroup(model);
    if (!KvProfile().loadRecentUsedFile(group, file))
        return 0;
    if (group->itemCount() > 5)
        broken("more than five recent entries");
    if (!KvProfile().saveRecentUsedFile(group, saved))
        broken("a loaded recent file could not be saved");
    KvProfileModel again;
    KvProfileRecentGroup *reloaded = recentGroup(again);
    if (!KvProfile().loadRecentUsedFile(reloaded, saved))
        broken("a saved recent file does not load back");
    // Checked before the loop, which uses one index for both groups.
    if (reloaded->entryCount() != group->entryCount())
        broken("a saved recent file loads back with another number of entries");
    // Entries are compared by position, so order counts: pairs (1, 5), (1, 7) that come back as
    // (1, 7), (1, 5) already fail at i = 0.
    for (int i = 0; i < group->entryCount(); ++i) {
        int groupID = 0, profileID = 0, groupAgain = 0, profileAgain = 0;
        group->recentEntry(i, groupID, profileID);
        reloaded->recentEntry(i, groupAgain, profileAgain);
        if (groupAgain != groupID || profileAgain != profileID)
            broken("a saved recent file loads back with other entries");
    }
    return 0;
}
