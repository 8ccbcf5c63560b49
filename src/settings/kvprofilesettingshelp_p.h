#ifndef KVPROFILESETTINGSHELP_P_H
#define KVPROFILESETTINGSHELP_P_H

// The help notices of the settings dialog, one per control, looked up by the
// control's object name. Not part of the public API.

#include "kvprofile_export.h"

#include <QString>

class KVPROFILE_EXPORT KvProfileSettingsHelp
{
public:
    /// The translated notice for the control named objectName; empty for a
    /// control without one of its own ("radio3DSplitScreen" borrows the notice
    /// of its checked split button, which the dialog picks).
    static QString noticeFor(const QString &objectName);

private:
    KvProfileSettingsHelp() = delete;
};

#endif
