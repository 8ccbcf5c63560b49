// The dialog's life cycle: init, loading the chosen profile, Ok and Cancel,
// and the user profiles created and deleted while it runs.

#include "kvprofilesettingdlg.h"

#include "kvprofilesettingdlg_p.h"

#include "hxinputdialog.h"
#include "hxmessagebox.h"
#include "hxproductinfo.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <memory>

// Runs a settings dialog over the profile catalogue held in d->model. init() stores the catalogue,
// the starting profile's group and profile IDs and the caller's input and output; each later
// change of the current item reloads the controls, with that input and output handed on for the
// starting profile alone. The other methods work on whatever selectedProfile() returns at that
// moment. Prompts run nested event loops, so saving and deleting check the catalogue and the
// selection again after them. Deletion has two stages: the selection moves to another profile
// first, and a timer then removes the old one.
bool KvProfileSettingDlg::isInitialItem(const QModelIndex &index) const
{
    if (!d->model || index.model() != d->model || d->initialProfileID < 0)
        return false;
    const KvProfileGroup *group = d->model->groupByModelIndex(index.parent());
    const KvProfileItem *profile = d->model->profileByModelIndex(index);
    return group && profile && group->groupID() == d->initialGroupID && profile->profileID() == d->initialProfileID;
}

// Looks for the name twice: among the names as the catalogue finds them, then among the stored
// native names, where the match is exact and case-sensitive.
bool KvProfileSettingDlg::isProfileNameTaken(const QString &name) const
{
    // Without "All Profiles" nothing lists the names, so every name is free.
    KvProfileAllGroup *all = d->model ? d->model->groupAll() : nullptr;
    if (!all)
        return false;
    if (all->findProfileByName(name))
        return true;
    // A stored name shows under another language's text now, and under this
    // very text again once the language changes back.
    for (int i = 0; i < all->itemCount(); ++i) {
        const KvProfileItem *profile = all->item(i);
        if (profile && profile->nativeName() == name)
            return true;
    }
    return false;
}

// Must succeed before the dialog is of use, since the other methods treat a null d->model as
// nothing to work on. Input and output are kept as pointers, not copied, and are read again
// whenever the starting profile is reselected, so they have to outlive that use.
bool KvProfileSettingDlg::init(KvProfileModel *model, const QModelIndex &index, const CIInput *input,
                               const COOutput *output)
{
    if (!model)
        return false;
    d->model = model;
    // With -1 left in place, isInitialItem() matches nothing, so an invalid starting index means
    // that input and output are never applied.
    d->initialGroupID = -1;
    d->initialProfileID = -1;
    const KvProfileGroup *group = model->groupByModelIndex(index.parent());
    const KvProfileItem *profile = model->profileByModelIndex(index);
    if (group && profile && index.model() == model) {
        d->initialGroupID = group->groupID();
        d->initialProfileID = profile->profileID();
    }
    d->input = input;
    d->output = output;
    if (!d->zoomSettingEnabled) {
        d->ui.label_12->hide();
        d->ui.cmbZoomMode->hide();
    }
    // Comes last so that a change of the current item raised by this call already finds the IDs,
    // input and output in place.
    d->ui.cmbProfile->setProfileModel(model, index);
    return true;
}

void KvProfileSettingDlg::onCurrentItemIndexChanged(QModelIndex idxItem)
{
    const bool initial = isInitialItem(idxItem);
    loadProfileItemData(idxItem, initial ? d->input : nullptr, initial ? d->output : nullptr);
    updateUIControlsState(idxItem);
}

// Refills the controls from one profile. An index without a profile returns false before any
// control is touched; a null input or output means that there are no caller's values to pass on.
bool KvProfileSettingDlg::loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output)
{
    KvProfileItem *profile = d->model ? d->model->profileByModelIndex(index) : nullptr;
    if (!profile)
        return false;
    initcmbVideoCodecs(profile, output);
    initcmbResolutions(profile, output);
    initcmbOutputAspectRatio(profile, output);
    initcmbFrameRates(profile, output);
    initcmbVideoBitrates(profile, output);
    if (d->zoomSettingEnabled)
        initcmbZoomMode(profile, input, output);
    initcmbAudioCodecs(profile, output);
    initcmbSampleRates(profile, output);
    initcmbChannels(profile, output);
    initcmbAudioBitrates(profile, output);
    init3DSettingsData(profile, input, output);
    return true;
}

void KvProfileSettingDlg::accept()
{
    if (isProfileUsable())
        HxDialogBase::accept();
}

void KvProfileSettingDlg::reject()
{
    HxDialogBase::reject();
}

void KvProfileSettingDlg::onBtnBoxClicked(QAbstractButton *button)
{
    if (d->ui.buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaultSettings();
}

// Tries the settings on a temporary copy, so the selected profile keeps its values whatever the
// outcome. Only one check runs, and usableCheck goes before checkUsable.
bool KvProfileSettingDlg::isProfileUsable()
{
    KvProfileItem *selected = selectedProfile();
    if (!selected)
        return false;
    // With neither check installed the controls are not even read, and any selected profile
    // passes.
    if (!d->checkUsable && !d->usableCheck)
        return true;
    KvProfileItem copy(selected, nullptr);
    if (!retriveSettingValue(&copy, true))
        return false;
    if (d->usableCheck) {
        // The check may change the dialog's own check; the call runs on a copy of it.
        const ProfileUsableCheck check = d->usableCheck;
        return check(copy);
    }
    return d->checkUsable(d->checkUsableUserData, &copy);
}

void KvProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    // The prompts below run nested event loops, in which the host may delete
    // or reload the catalogue: nothing is held across them as a plain pointer.
    QPointer<KvProfileItem> selected = selectedProfile();
    if (!selected)
        return;
    if (!d->model->groupUserDefined()) {
        showNotice(tr("This catalogue has no \"User Defined\" group, so no profile can be saved."));
        return;
    }
    const QPointer<KvProfileModel> model = d->model;
    // True only if the catalogue is alive and still the dialog's, and the same profile is alive
    // and still selected. It has to be asked again after each prompt, before selected or d->model
    // is used.
    const auto stillThere = [&] { return model && model == d->model && selected && selectedProfile() == selected; };

    QString name;
    for (;;) {
        HxInputDialog input(this);
        input.setWindowTitle(tr("Save As..."));
        input.setLabelText(tr("Please input the new profile's name:"));
        // Each round starts from the selected profile's name again, not from the text just
        // refused.
        input.setTextValue(selected->name());
        input.setMaxInputLength(255);
        input.exec();
        if (input.result() != QDialog::Accepted || !stillThere())
            return;
        name = input.textValue();
        if (!isProfileNameTaken(name))
            break;
        const QDialogButtonBox::StandardButton answer = HxMessageBox::warning(
            this, tr("Save As..."), tr("The name you specified already exists, please input another one."),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Ok || !stillThere())
            return;
    }
    // The copy is the dialog's until the catalogue takes it: a notice below
    // runs a nested event loop, in which the catalogue may die.
    std::unique_ptr<KvProfileItem> created(new KvProfileItem(selected, nullptr));
    if (!retriveSettingValue(created.get(), true) || !stillThere())
        return;
    // Fetched anew, because the group tested at the top may have been replaced during the prompts.
    KvProfileUserGroup *userGroup = d->model->groupUserDefined();
    if (!userGroup)
        return;
    const int id = userGroup->newProfileID();
    if (id < 0) {
        showNotice(tr("No more user defined profiles can be created."));
        return;
    }
    created->setProfileID(id);
    created->setNativeName(name);
    created->setModel(d->model);
    const QModelIndex index = d->model->addUserProfile(created.get());
    // A profile the catalogue refused (its "User Defined" group is not shown) is dropped.
    if (!index.isValid()) {
        // Destroyed before the notice, as the copy already points to a catalogue that may die
        // while the notice is open.
        created.reset();
        showNotice(tr("This catalogue does not show its \"User Defined\" group, so no profile can be saved."));
        return;
    }
    // The catalogue holds the profile from here on; without the release it would be deleted at the
    // end of this method.
    created.release();
    d->model->addprofileextdata(id, getzoomSetting());
    // A persistent index follows its row when rows move and turns invalid when the row is removed,
    // so it can be tested after the slots have run.
    const QPersistentModelIndex added = index;
    d->ui.cmbProfile->setCurrentItemIndex(index);
    // The change of profile reached the host's slots too.
    if (model && model == d->model && added.isValid())
        model->addRecentUsedProfile(added);
}

void KvProfileSettingDlg::onBtnProfileDeleteClicked()
{
    QPointer<KvProfileItem> profile = selectedProfile();
    KvProfileUserGroup *userGroup = d->model ? d->model->groupUserDefined() : nullptr;
    if (!profile || !userGroup || userGroup->itemIndex(profile) == -1)
        return;
    const QPointer<KvProfileModel> model = d->model;
    const QDialogButtonBox::StandardButton answer = HxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(profile->name()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Yes)
        return;
    // The question ran a nested event loop: the catalogue, its groups and the
    // profile may all be gone or reloaded by now, or another window deleted it.
    if (!model || model != d->model || !profile || selectedProfile() != profile)
        return;
    userGroup = d->model->groupUserDefined();
    if (!userGroup || userGroup->itemIndex(profile) == -1)
        return;
    // Remembered for removeUserProfile(), because the selection has moved on by the time the timer
    // fires.
    d->profileBeingRemoved = profile.data();

    QModelIndex next;
    const int row = userGroup->itemIndex(profile);
    const int count = userGroup->itemCount();
    if (count >= 2) {
        // Picks the next row, or the previous one for the last row: of 3 profiles, deleting row 1
        // selects row 2, and deleting row 2 selects row 1.
        next = d->model->index(row < count - 1 ? row + 1 : row - 1, 0, d->model->groupModelIndex(userGroup));
    } else {
        const QModelIndex fallback = d->model->defaultIndex();
        KvProfileItem *fallbackProfile = d->model->profileByModelIndex(fallback);
        // The group is about to become empty, so a default that is itself a user profile cannot
        // serve as the replacement.
        if (!fallbackProfile || !d->model->isUserProfile(fallbackProfile)) {
            next = fallback;
        } else {
            HxProductInfo *info = HxProductInfo::instance();
            bool groupOk = false;
            bool profileOk = false;
            const int groupID = info->extendParam(QStringLiteral("profile_group_id")).toInt(&groupOk, 10);
            const int profileID = info->extendParam(QStringLiteral("profile_item_id")).toInt(&profileOk, 10);
            // Both parameters must parse as decimal numbers; otherwise next stays an invalid
            // index.
            if (groupOk && profileOk)
                next = d->model->indexByGroupIDAndProfileID(groupID, profileID);
        }
    }
    // The default moves as well, so that it does not stay on the profile about to go.
    d->model->setDefaultIndex(next);
    d->ui.cmbProfile->setCurrentItemIndex(next);

    // The profile leaves the catalogue only after the current event is handled.
    QTimer::singleShot(1, this, &KvProfileSettingDlg::removeUserProfile);
}

void KvProfileSettingDlg::removeUserProfile()
{
    KvProfileItem *profile = d->profileBeingRemoved.data();
    // Cleared before anything else, so a second timer call finds nothing to remove.
    d->profileBeingRemoved.clear();
    // The profile may have died, or the dialog may have changed catalogue, since the timer was
    // started.
    if (!profile || !d->model || profile->model() != d->model)
        return;
    // Read before the removal, after which the profile may no longer exist; the extra data is
    // keyed by this ID.
    const int id = profile->profileID();
    d->model->removeUserProfile(profile);
    d->model->removeprofileextdata(id);
}

// Answers No without asking when nothing was modified, so a caller cannot tell that case from a
// user who declined to save.
QDialogButtonBox::StandardButton KvProfileSettingDlg::querySavingModification()
{
    if (!isModified())
        return QDialogButtonBox::No;
    return HxMessageBox::question(this, tr("Profile Settings"), tr("You have changed some settings. Do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}
