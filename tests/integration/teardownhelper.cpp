// Runs one host scenario in which the catalogue dies, or is replaced, while
// the picker or the settings dialog still has work pending: a hover timer, a
// nested prompt, code after an emit. Prints "survived" and exits 0 when the
// widgets came through it soundly; a fault ends the process (under the
// sanitizers with their report), which is why each runs on its own.
#include "settingsfixture.h"

#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"
#include "kvprofileview.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

int failures = 0;

void expect(bool condition, const char *what)
{
    if (!condition) {
        ++failures;
        std::fprintf(stderr, "teardownhelper: expected %s\n", what);
    }
}

void settle(int milliseconds)
{
    QTest::qWait(milliseconds);
    QCoreApplication::processEvents();
}

KvProfileBox *openBox(KvProfileBox &box, KvProfileModel *model, const QModelIndex &current)
{
    box.resize(260, 40);
    box.show();
    box.setProfileModel(model, current);
    box.showPopup();
    settle(50);
    return &box;
}

// The pointer rests on a group of the open popup; the host deletes the
// catalogue before the hover delay is over.
void hoverThenModelDeleted()
{
    SettingsCatalogue catalogue;
    KvProfileBox box;
    openBox(box, catalogue.model.get(), catalogue.videoIndex());
    KvProfileView *view = box.profileView();
    expect(view != nullptr, "a popup");
    if (!view)
        return;
    view->on_profileGroup_entered(catalogue.model->groupModelIndex(catalogue.audio));
    catalogue.model.reset();
    settle(800);
    expect(!box.currentItemIndex().isValid(), "no current profile once the catalogue is gone");
}

// The catalogue dies while the Save As name prompt is open.
void saveAsPromptThenModelDeleted(bool nameTaken)
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr);
    dlg.show();
    ModalAnswerer answerer;
    int seen = 0;
    // The second prompt (the name-taken warning) when nameTaken is set.
    answerer.setInspector([&](QDialog *) {
        if (++seen == (nameTaken ? 2 : 1))
            catalogue.model.reset();
    });
    if (nameTaken)
        answerer.type(QStringLiteral("Mine 1"), QDialogButtonBox::Ok).press(QDialogButtonBox::Ok);
    answerer.type(QStringLiteral("New name"), QDialogButtonBox::Ok);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnProfileSaveAs")), Qt::LeftButton);
    settle(50);
    expect(answerer.answeredCount() == (nameTaken ? 2 : 1), "no further prompt once the catalogue is gone");
    expect(!dlg.selectedItemIndex().isValid(), "nothing selected once the catalogue is gone");
}

// The host empties the catalogue (or reloads it) while a prompt is open:
// the profile the dialog was working on is gone, the catalogue is not.
void promptThenCatalogueCleared(const char *button)
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.init(catalogue.model.get(), catalogue.userIndex(0), nullptr, nullptr);
    dlg.show();
    ModalAnswerer answerer;
    answerer.setInspector([&](QDialog *) { catalogue.model->clear(); });
    if (qstrcmp(button, "btnProfileDelete") == 0)
        answerer.press(QDialogButtonBox::Yes);
    else
        answerer.type(QStringLiteral("New name"), QDialogButtonBox::Ok);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    settle(50);
    expect(catalogue.model->cachedItemCount() == 0, "nothing added to the emptied catalogue");
    expect(!dlg.selectedItemIndex().isValid(), "nothing selected in the emptied catalogue");
}

// The catalogue dies while the notice about an invalid setting is open, the
// new profile not yet handed to it.
void saveAsNoticeThenModelDeleted()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.init(catalogue.model.get(), catalogue.videoIndex(), nullptr, nullptr);
    dlg.show();
    auto *resolutions = dlg.findChild<QComboBox *>(QStringLiteral("cmbResolutions"));
    expect(resolutions != nullptr, "the resolution field");
    if (!resolutions)
        return;
    resolutions->setEditText(QStringLiteral("1920*1282"));
    ModalAnswerer answerer;
    int seen = 0;
    answerer.setInspector([&](QDialog *) {
        if (++seen == 2)
            catalogue.model.reset();
    });
    answerer.type(QStringLiteral("New name"), QDialogButtonBox::Ok).press(QDialogButtonBox::Ok);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnProfileSaveAs")), Qt::LeftButton);
    settle(50);
    expect(answerer.answeredCount() == 2, "the name prompt and the notice");
}

// The catalogue dies while the Delete confirmation is open.
void deletePromptThenModelDeleted()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.init(catalogue.model.get(), catalogue.userIndex(1), nullptr, nullptr);
    dlg.show();
    ModalAnswerer answerer;
    answerer.setInspector([&](QDialog *) { catalogue.model.reset(); });
    answerer.press(QDialogButtonBox::Yes);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnProfileDelete")), Qt::LeftButton);
    settle(50);
    expect(answerer.answeredCount() == 1, "one confirmation");
}

// The profile being deleted goes before the confirmation is answered (the
// host reloaded its user profiles): the dialog stops and deletes nothing else.
void deletePromptThenProfileRemoved()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    dlg.init(catalogue.model.get(), catalogue.userIndex(1), nullptr, nullptr);
    dlg.show();
    KvProfileItem *doomed = catalogue.userProfiles.at(1);
    ModalAnswerer answerer;
    answerer.setInspector([&](QDialog *) { catalogue.model->removeUserProfile(doomed); });
    answerer.press(QDialogButtonBox::Yes);
    QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnProfileDelete")), Qt::LeftButton);
    settle(50);
    expect(catalogue.user->itemCount() == 2, "only the profile removed by the host gone");
}

// The host deletes the catalogue from its slot for the pick.
void pickSlotDeletesModel()
{
    SettingsCatalogue catalogue;
    KvProfileBox box;
    openBox(box, catalogue.model.get(), catalogue.videoIndex());
    QObject::connect(&box, &KvProfileBox::currentItemIndexChanged, &box, [&](const QModelIndex &) {
        catalogue.model.reset();
    });
    box.on_view_currentItemIndexChanged(catalogue.audioIndex());
    settle(20);
    expect(!box.profileModel(), "no catalogue");
}

// The host hands the box another catalogue from its slot for the pick.
void pickSlotReplacesModel()
{
    SettingsCatalogue catalogue;
    SettingsCatalogue other;
    KvProfileBox box;
    openBox(box, catalogue.model.get(), catalogue.videoIndex());
    bool replaced = false;
    QObject::connect(&box, &KvProfileBox::currentItemIndexChanged, &box, [&](const QModelIndex &) {
        if (replaced)
            return;
        replaced = true;
        box.setProfileModel(other.model.get(), other.threeDIndex());
        catalogue.model.reset();
    });
    box.on_view_currentItemIndexChanged(catalogue.audioIndex());
    settle(20);
    expect(box.profileModel() == other.model.get(), "the new catalogue");
    expect(box.currentItemIndex() == other.threeDIndex(), "the profile the host chose");
    expect(other.recentEntries().isEmpty(), "no recent pick recorded in the new catalogue");
}

// A profile that a plain group lists leaves the cached list: no group may
// still hand out its pointer.
void removedCachedProfileLeavesEveryGroup()
{
    SettingsCatalogue catalogue;
    KvProfileModel *model = catalogue.model.get();
    model->removeCachedItem(catalogue.mp4);
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int row = 0; row < model->rowCount(group); ++row)
            (void)model->data(model->index(row, 0, group), Qt::DisplayRole);
    }
    expect(catalogue.video->itemCount() == 1, "Video to list the 3D profile only");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::map<QString, std::function<void()>> scenarios = {
        {QStringLiteral("hover"), hoverThenModelDeleted},
        {QStringLiteral("save-as-prompt"), [] { saveAsPromptThenModelDeleted(false); }},
        {QStringLiteral("save-as-name-taken"), [] { saveAsPromptThenModelDeleted(true); }},
        {QStringLiteral("save-as-notice"), saveAsNoticeThenModelDeleted},
        {QStringLiteral("save-as-prompt-cleared"), [] { promptThenCatalogueCleared("btnProfileSaveAs"); }},
        {QStringLiteral("delete-prompt-cleared"), [] { promptThenCatalogueCleared("btnProfileDelete"); }},
        {QStringLiteral("delete-prompt"), deletePromptThenModelDeleted},
        {QStringLiteral("delete-prompt-profile-gone"), deletePromptThenProfileRemoved},
        {QStringLiteral("pick-deletes-model"), pickSlotDeletesModel},
        {QStringLiteral("pick-replaces-model"), pickSlotReplacesModel},
        {QStringLiteral("removed-cached-profile"), removedCachedProfileLeavesEveryGroup},
    };
    const QStringList arguments = QCoreApplication::arguments();
    const auto found = arguments.size() == 2 ? scenarios.find(arguments.at(1)) : scenarios.end();
    if (found == scenarios.end()) {
        QTextStream(stderr) << "usage: teardownhelper <scenario>\n";
        return 2;
    }
    found->second();
    if (failures)
        return 1;
    QTextStream(stdout) << "survived\n";
    return 0;
}
