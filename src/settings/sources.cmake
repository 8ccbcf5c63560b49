set(_settings_headers
    settings/kvprofilesettingdlg.h
    settings/kvprofilesettingsrules.h)
target_sources(KvProfileSettings PRIVATE
    ${_settings_headers}
    settings/kvprofile3dpanel_p.h
    settings/kvprofile3dpanel_p.cpp
    settings/kvprofileparameterlists_p.h
    settings/kvprofileparameterlists_p.cpp
    settings/kvprofilesettingdlg.ui
    settings/kvprofilesettingdlg_p.h
    settings/kvprofilesettingdlgui_p.h
    settings/kvprofilesettingdlgui_p.cpp
    settings/kvprofilesettingdlg.cpp
    settings/kvprofilesettingdlg_lifecycle.cpp
    settings/kvprofilesettingshelp_p.h
    settings/kvprofilesettingshelp_p.cpp
    settings/kvprofilesettingsrules.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_settings_headers})
# The dialog's form (.ui) is a Qt Designer file, compiled by uic.
set_target_properties(KvProfileSettings PROPERTIES AUTOUIC ON)
