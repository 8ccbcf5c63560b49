// The user profile file: load, save, and the saved file loads back the same profiles.
#include "fuzzsupport.h"

#include "kvprofile.h"
#include "kvprofilefield_p.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

namespace {

KvProfileUserGroup *userGroup(KvProfileModel &model)
{
    auto *group = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
    group->setModel(&model);
    model.appendCachedGroup(group);
    return group;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QString file = path(QStringLiteral("user.xml"));
    const QString saved = path(QStringLiteral("saved.xml"));
    const QString icons = iconDirectory();
    writeFile(file, bytes(data, size));
    QFile::remove(saved);

    KvProfileModel model;
    KvProfileUserGroup *group = userGroup(model);
    if (!KvProfile().loadUserProfileFile(group, file, icons))
        return 0;
    if (!KvProfile().saveUserProfileFile(group, saved))
        broken("a loaded user file could not be saved");
    KvProfileModel again;
    KvProfileUserGroup *reloaded = userGroup(again);
    if (!KvProfile().loadUserProfileFile(reloaded, saved, icons))
        broken("a saved user file does not load back");
    if (reloaded->directItemCount() != group->directItemCount())
        broken("a saved user file loads back with another number of profiles");
    for (int i = 0; i < group->directItemCount(); ++i) {
        const KvProfileItem &before = *group->directItem(i);
        const KvProfileItem &after = *reloaded->directItem(i);
        if (after.nativeName() != before.nativeName())
            broken("a saved user profile loads back with another name");
        if (after.profileID() != before.profileID())
            broken("a saved user profile loads back with another id");
        // Every field the file holds, not just the name: a text the writer does not
        // escape (a line break, a tab in an attribute) comes back changed.
        for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
            if (!field->equal(before, after)) {
                fprintf(stderr, "field %s\n", field->element);
                broken("a saved user profile loads back with another value");
            }
        }
    }
    return 0;
}
