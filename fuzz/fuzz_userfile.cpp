// The user profile file: load, save, and the saved file loads back the same profiles.
// Then the model's own save over the input: a save that reports success loads back what
// was saved, and an input the load could not use is kept aside byte for byte first.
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

void sameProfiles(const KvProfileUserGroup *group, const KvProfileUserGroup *reloaded)
{
    using FuzzSupport::broken;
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
}

// The model's save over the input itself, as a host saves the file it loaded.
void saveOverTheInput(const QString &file, const QByteArray &input, const QString &icons)
{
    using FuzzSupport::broken;
    KvProfileModel model;
    KvProfileUserGroup *group = userGroup(model);
    const bool loaded = KvProfile().loadUserProfileFile(group, file, icons);
    // A profile of the host's own, so that every save has something to lose.
    auto *mine = new KvProfileItem(&model);
    mine->setProfileID(group->newProfileID());
    mine->setNativeName(QStringLiteral("Saved by the harness"));
    mine->setModel(&model);
    model.appendCachedItem(mine);
    group->appendItem(mine, group->directItemCount());
    if (!model.saveUserProfiles(file))
        return;
    KvProfileModel again;
    KvProfileUserGroup *reloaded = userGroup(again);
    if (!KvProfile().loadUserProfileFile(reloaded, file, icons))
        broken("a save that reported success does not load back");
    sameProfiles(group, reloaded);
    if (loaded || input.isEmpty())
        return;
    QString aside;
    for (const KvProfileModel::FileWarning &warning : model.fileWarnings())
        aside = warning.keptAsidePath;
    if (aside.isEmpty() || FuzzSupport::readFile(aside) != input)
        broken("a save replaced a file the load could not use without keeping it aside");
    QFile::remove(aside);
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
    if (!KvProfile().loadUserProfileFile(group, file, icons)) {
        saveOverTheInput(file, bytes(data, size), icons);
        return 0;
    }
    if (!KvProfile().saveUserProfileFile(group, saved))
        broken("a loaded user file could not be saved");
    KvProfileModel again;
    KvProfileUserGroup *reloaded = userGroup(again);
    if (!KvProfile().loadUserProfileFile(reloaded, saved, icons))
        broken("a saved user file does not load back");
    sameProfiles(group, reloaded);
    saveOverTheInput(file, bytes(data, size), icons);
    return 0;
}
