#ifndef KVPROFILESETTINGDLG_P_H
#define KVPROFILESETTINGDLG_P_H

// The state of KvProfileSettingDlg, kept out of the installed header so that
// members can be added without changing the dialog's size. Not installed.

#include "kvprofilesettingdlg.h"
#include "kvprofilesettingdlgui_p.h"

#include <QPointer>
#include <QString>

class KvProfileSettingDlgPrivate
{
public:
    KvProfileSettingDlgUi ui;
    QPointer<KvProfileModel> model;
    QPointer<KvProfileItem> profileBeingRemoved;
    bool zoomSettingEnabled = false;
    KvProfileSettingDlg::CheckProfileUsableFunc checkUsable = nullptr;
    void *checkUsableUserData = nullptr;
    KvProfileSettingDlg::ProfileUsableCheck usableCheck;
    // The initial entry as group and profile id: rows shift when profiles are
    // added or removed elsewhere, and a model reset (a reload) would end even a
    // persistent index while the entry itself is still there.
    int initialGroupID = -1;
    int initialProfileID = -1;
    const CIInput *input = nullptr;
    const COOutput *output = nullptr;
    // The preview pictures' paths, in the order of the image3D_* properties.
    QString image3D[14];
};

#endif
