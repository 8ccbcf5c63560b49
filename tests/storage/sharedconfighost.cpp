// A host window as tst_sharedconfigdir runs several of at once on one config
// dir: the sample catalogue with the dir's user file, recent file and zoom
// store, and a settings dialog through which it saves and deletes profiles.
// It reads one command per line from stdin and answers each with one line
// starting with "ok" (or "error"); the test interleaves the commands of
// several such processes.
//
// usage: sharedconfighost DATABASE CONFIGDIR
//   saveas NAME ZOOM   Save As in the dialog, the zoom mode chosen first; "ok ID"
//   delete NAME        Delete in the dialog (answered Yes)
//   pick NAME          the user profile NAME picked in the dialog's box (made recent)
//   zoom NAME ZOOM     the zoom choice of NAME changed
//   save ORDER         the files saved in ORDER: u(ser), r(ecent), z(oom), e.g. "urz"
//   wait NAME          runs the event loop until the watcher brought NAME in; "ok ROWS"
//   hold               takes the user file's lock and keeps it (until killed)
//   list               "ok NAME=ID/ZOOM;..." of the user profiles
//   quit
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilesettingdlg.h"
#include "kvprofileusergroup.h"
#include "kvsharedfilelock_p.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

void reply(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

KvProfileItem *userProfile(KvProfileModel &model, const QString &name)
{
    KvProfileUserGroup *user = model.groupUserDefined();
    for (int i = 0; user && i < user->directItemCount(); ++i) {
        if (user->directItem(i)->nativeName() == name)
            return user->directItem(i);
    }
    return nullptr;
}

QModelIndex userIndex(KvProfileModel &model, KvProfileItem *profile)
{
    KvProfileUserGroup *user = model.groupUserDefined();
    return model.index(user->itemIndex(profile), 0, model.groupModelIndex(user));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    const QString database = arguments.at(1);
    const QString config = arguments.at(2);
    const QString userFile = config + QStringLiteral("/userprofiles.xml");
    const QString recentFile = config + QStringLiteral("/recentprofiles.xml");

    KvProfileModel model;
    if (!model.loadProfileFromDB(database, 1, QString(), userFile, recentFile) || !model.groupUserDefined())
        return 3;
    model.loadprofileextdata(config);

    auto dialog = std::make_unique<KvProfileSettingDlg>();
    dialog->setZoomSettingEnabled(true);
    const QModelIndex first = model.index(0, 0, model.groupModelIndex(model.groupAll()));
    if (!dialog->init(&model, first, nullptr, nullptr))
        return 3;
    dialog->show();
    auto *box = dialog->findChild<KvProfileBox *>(QStringLiteral("cmbProfile"));
    auto *zoomModes = dialog->findChild<QComboBox *>(QStringLiteral("cmbZoomMode"));
    auto *saveAs = dialog->findChild<QPushButton *>(QStringLiteral("btnProfileSaveAs"));
    auto *remove = dialog->findChild<QPushButton *>(QStringLiteral("btnProfileDelete"));
    if (!box || !zoomModes || !saveAs || !remove)
        return 3;
    reply(QStringLiteral("ready"));

    std::unique_ptr<KvSharedFileLock> held;
    std::string read;
    while (std::getline(std::cin, read)) {
        const QStringList words = QString::fromStdString(read).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString command = words.first();
        QCoreApplication::processEvents();
        if (command == QLatin1String("saveas") && words.size() == 3) {
            box->setCurrentItemIndex(first);
            zoomModes->setCurrentIndex(zoomModes->findData(words.at(2).toInt()));
            ModalAnswerer answerer;
            answerer.type(words.at(1), QDialogButtonBox::Ok);
            QTest::mouseClick(saveAs, Qt::LeftButton);
            KvProfileItem *created = userProfile(model, words.at(1));
            reply(created ? QStringLiteral("ok %1").arg(created->profileID()) : QStringLiteral("error not saved"));
        } else if (command == QLatin1String("delete") && words.size() == 2) {
            KvProfileItem *profile = userProfile(model, words.at(1));
            if (!profile) {
                reply(QStringLiteral("error no such profile"));
                continue;
            }
            box->setCurrentItemIndex(userIndex(model, profile));
            ModalAnswerer answerer;
            answerer.press(QDialogButtonBox::Yes);
            QTest::mouseClick(remove, Qt::LeftButton);
            // The dialog lets the profile go on its next event loop pass.
            const bool gone = QTest::qWaitFor([&] { return !userProfile(model, words.at(1)); }, 5000);
            reply(gone ? QStringLiteral("ok") : QStringLiteral("error not deleted"));
        } else if (command == QLatin1String("pick") && words.size() == 2) {
            KvProfileItem *profile = userProfile(model, words.at(1));
            if (!profile) {
                reply(QStringLiteral("error no such profile"));
                continue;
            }
            box->on_view_currentItemIndexChanged(userIndex(model, profile));
            reply(QStringLiteral("ok"));
        } else if (command == QLatin1String("zoom") && words.size() == 3) {
            KvProfileItem *profile = userProfile(model, words.at(1));
            if (!profile) {
                reply(QStringLiteral("error no such profile"));
                continue;
            }
            model.addprofileextdata(profile->profileID(), words.at(2).toInt());
            reply(QStringLiteral("ok"));
        } else if (command == QLatin1String("save") && words.size() == 2) {
            bool saved = true;
            for (const QChar file : words.at(1)) {
                if (file == QLatin1Char('u'))
                    saved = model.saveUserProfiles(userFile) && saved;
                else if (file == QLatin1Char('r'))
                    saved = model.saveRecentUsedProfiles(recentFile) && saved;
                else if (file == QLatin1Char('z'))
                    saved = model.saveprofileextdata(config) && saved;
            }
            reply(saved ? QStringLiteral("ok") : QStringLiteral("error not saved"));
        } else if (command == QLatin1String("wait") && words.size() == 2) {
            const bool arrived = QTest::qWaitFor([&] { return userProfile(model, words.at(1)) != nullptr; }, 20000);
            reply(arrived ? QStringLiteral("ok %1").arg(model.groupUserDefined()->itemCount())
                          : QStringLiteral("error never arrived"));
        } else if (command == QLatin1String("hold")) {
            held = std::make_unique<KvSharedFileLock>(userFile);
            reply(held->isLocked() ? QStringLiteral("ok") : QStringLiteral("error not locked"));
        } else if (command == QLatin1String("list")) {
            QStringList profiles;
            KvProfileUserGroup *user = model.groupUserDefined();
            for (int i = 0; i < user->directItemCount(); ++i) {
                const KvProfileItem *profile = user->directItem(i);
                profiles.append(QStringLiteral("%1=%2/%3")
                                    .arg(profile->nativeName())
                                    .arg(profile->profileID())
                                    .arg(model.getprofileextdata(profile->profileID())));
            }
            reply(QStringLiteral("ok ") + profiles.join(QLatin1Char(';')));
        } else if (command == QLatin1String("quit")) {
            reply(QStringLiteral("ok"));
            break;
        } else {
            reply(QStringLiteral("error unknown command ") + command);
        }
    }
    dialog.reset();
    return 0;
}
