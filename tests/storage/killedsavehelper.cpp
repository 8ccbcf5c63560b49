// Saves the user file, the recent file and the zoom store in an endless loop,
// one new user profile per round, and prints each profile id once all three
// files holding it are written. tst_killedsave kills it at random moments.
// usage: killedsavehelper DIR
#include "kvprofile.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "profilefixture.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        return 2;
    const QDir dir(arguments.at(1));
    const QString userFile = dir.filePath(QStringLiteral("user.xml"));
    const QString recentFile = dir.filePath(QStringLiteral("recent.xml"));

    KvProfileModel model;
    auto *user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
    auto *recent = new KvProfileRecentGroup(2, QStringLiteral("Recent Used"), &model);
    for (KvProfileGroup *group : {static_cast<KvProfileGroup *>(recent), static_cast<KvProfileGroup *>(user)}) {
        group->setModel(&model);
        model.appendCachedGroup(group);
        model.rootGroup()->appendGroup(group, 0);
    }
    // What an earlier run left: a missing file is a first run, anything else must load.
    if (QFile::exists(userFile) && !KvProfile().loadUserProfileFile(user, userFile, dir.path()))
        return 3;
    if (QFile::exists(recentFile) && !KvProfile().loadRecentUsedFile(recent, recentFile))
        return 3;
    if (!model.loadprofileextdata(dir.path()))
        return 3;

    for (;;) {
        const int id = user->newProfileID();
        if (id < 0)
            return 4;
        auto *profile = new KvProfileItem(&model);
        ProfileFixture::fillEveryField(*profile);
        profile->setProfileID(id);
        profile->setNativeName(QStringLiteral("P%1").arg(id));
        profile->setModel(&model);
        model.addUserProfile(profile);
        model.addprofileextdata(id, id % 6);
        recent->addRecentProfile(3, id);
        if (!model.saveUserProfiles(userFile) || !model.saveRecentUsedProfiles(recentFile)
            || !model.saveprofileextdata(dir.path()))
            return 5;
        std::printf("%d\n", id);
        std::fflush(stdout);
    }
}
