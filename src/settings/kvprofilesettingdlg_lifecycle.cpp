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

bool KvProfileSettingDlg::isInitialItem(const QModelIndex &index) const
{
    if (!m_model || index.model() != m_model || m_initialProfileID < 0)
        return false;
    const KvProfileGroup *group = m_model->groupByModelIndex(index.parent());
    const KvProfileItem *profile = m_model->profileByModelIndex(index);
    return group && profile && group->groupID() == m_initialGroupID && profile->profileID() == m_initialProfileID;
}

bool KvProfileSettingDlg::isProfileNameTaken(const QString &name) const
{
    // Without "All Profiles" nothing lists the names, so every name is free.
    KvProfileAllGroup *all = m_model ? m_model->groupAll() : nullptr;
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

bool KvProfileSettingDlg::init(KvProfileModel *model, const QModelIndex &index, const CIInput *input,
                               const COOutput *output)
{
    if (!model)
        return false;
    m_model = model;
    m_initialGroupID = -1;
    m_initialProfileID = -1;
    const KvProfileGroup *group = model->groupByModelIndex(index.parent());
    const KvProfileItem *profile = model->profileByModelIndex(index);
    if (group && profile && index.model() == model) {
        m_initialGroupID = group->groupID();
        m_initialProfileID = profile->profileID();
    }
    m_input = input;
    m_output = output;
    if (!m_zoomSettingEnabled) {
        m_ui->label_12->hide();
        m_ui->cmbZoomMode->hide();
    }
    m_ui->cmbProfile->setProfileModel(model, index);
    return true;
}

void KvProfileSettingDlg::onCurrentItemIndexChanged(QModelIndex idxItem)
{
    const bool initial = isInitialItem(idxItem);
    loadProfileItemData(idxItem, initial ? m_input : nullptr, initial ? m_output : nullptr);
    updateUIControlsState(idxItem);
}

bool KvProfileSettingDlg::loadProfileItemData(const QModelIndex &index, const CIInput *input, const COOutput *output)
{
    KvProfileItem *profile = m_model ? m_model->profileByModelIndex(index) : nullptr;
    if (!profile)
        return false;
    initcmbVideoCodecs(profile, output);
    initcmbResolutions(profile, output);
    initcmbOutputAspectRatio(profile, output);
    initcmbFrameRates(profile, output);
    initcmbVideoBitrates(profile, output);
    if (m_zoomSettingEnabled)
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
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaultSettings();
}

bool KvProfileSettingDlg::isProfileUsable()
{
    KvProfileItem *selected = selectedProfile();
    if (!selected)
        return false;
    if (!m_checkUsable && !m_usableCheck)
        return true;
    KvProfileItem copy(selected, nullptr);
    if (!retriveSettingValue(&copy, true))
        return false;
    if (m_usableCheck) {
        // The check may change the dialog's own check; the call runs on a copy of it.
        const ProfileUsableCheck check = m_usableCheck;
        return check(copy);
    }
    return m_checkUsable(m_checkUsableUserData, &copy);
}

void KvProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    // The prompts below run nested event loops, in which the host may delete
    // or reload the catalogue: nothing is held across them as a plain pointer.
    QPointer<KvProfileItem> selected = selectedProfile();
    if (!selected)
        return;
    if (!m_model->groupUserDefined()) {
        showNotice(tr("This catalogue has no \"User Defined\" group, so no profile can be saved."));
        return;
    }
    const QPointer<KvProfileModel> model = m_model;
    const auto stillThere = [&] { return model && model == m_model && selected && selectedProfile() == selected; };

    QString name;
    for (;;) {
        HxInputDialog input(this);
        input.setWindowTitle(tr("Save As..."));
        input.setLabelText(tr("Please input the new profile's name:"));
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
    KvProfileUserGroup *userGroup = m_model->groupUserDefined();
    if (!userGroup)
        return;
    const int id = userGroup->newProfileID();
    if (id < 0) {
        showNotice(tr("No more user defined profiles can be created."));
        return;
    }
    created->setProfileID(id);
    created->setNativeName(name);
    created->setModel(m_model);
    const QModelIndex index = m_model->addUserProfile(created.get());
    // A profile the catalogue refused (its "User Defined" group is not shown) is dropped.
    if (!index.isValid()) {
        created.reset();
        showNotice(tr("This catalogue does not show its \"User Defined\" group, so no profile can be saved."));
        return;
    }
    created.release();
    m_model->addprofileextdata(id, getzoomSetting());
    const QPersistentModelIndex added = index;
    m_ui->cmbProfile->setCurrentItemIndex(index);
    // The change of profile reached the host's slots too.
    if (model && model == m_model && added.isValid())
        model->addRecentUsedProfile(added);
}

void KvProfileSettingDlg::onBtnProfileDeleteClicked()
{
    QPointer<KvProfileItem> profile = selectedProfile();
    KvProfileUserGroup *userGroup = m_model ? m_model->groupUserDefined() : nullptr;
    if (!profile || !userGroup || userGroup->itemIndex(profile) == -1)
        return;
    const QPointer<KvProfileModel> model = m_model;
    const QDialogButtonBox::StandardButton answer = HxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(profile->name()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Yes)
        return;
    // The question ran a nested event loop: the catalogue, its groups and the
    // profile may all be gone or reloaded by now, or another window deleted it.
    if (!model || model != m_model || !profile || selectedProfile() != profile)
        return;
    userGroup = m_model->groupUserDefined();
    if (!userGroup || userGroup->itemIndex(profile) == -1)
        return;
    m_profileBeingRemoved = profile.data();

    QModelIndex next;
    const int row = userGroup->itemIndex(profile);
    const int count = userGroup->itemCount();
    if (count >= 2) {
        next = m_model->index(row < count - 1 ? row + 1 : row - 1, 0, m_model->groupModelIndex(userGroup));
    } else {
        const QModelIndex fallback = m_model->defaultIndex();
        KvProfileItem *fallbackProfile = m_model->profileByModelIndex(fallback);
        if (!fallbackProfile || !m_model->isUserProfile(fallbackProfile)) {
            next = fallback;
        } else {
            HxProductInfo *info = HxProductInfo::instance();
            bool groupOk = false;
            bool profileOk = false;
            const int groupID = info->extendParam(QStringLiteral("profile_group_id")).toInt(&groupOk, 10);
            const int profileID = info->extendParam(QStringLiteral("profile_item_id")).toInt(&profileOk, 10);
            if (groupOk && profileOk)
                next = m_model->indexByGroupIDAndProfileID(groupID, profileID);
        }
    }
    m_model->setDefaultIndex(next);
    m_ui->cmbProfile->setCurrentItemIndex(next);

    // The profile leaves the catalogue only after the current event is handled.
    QTimer::singleShot(1, this, &KvProfileSettingDlg::removeUserProfile);
}

void KvProfileSettingDlg::removeUserProfile()
{
    KvProfileItem *profile = m_profileBeingRemoved.data();
    m_profileBeingRemoved.clear();
    if (!profile || !m_model || profile->model() != m_model)
        return;
    const int id = profile->profileID();
    m_model->removeUserProfile(profile);
    m_model->removeprofileextdata(id);
}

QDialogButtonBox::StandardButton KvProfileSettingDlg::querySavingModification()
{
    if (!isModified())
        return QDialogButtonBox::No;
    return HxMessageBox::question(this, tr("Profile Settings"), tr("You have changed some settings. Do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}
