set(_settings_headers
    settings/kvprofilesettingdlg.h
    settings/kvprofilesettingsrules.h)
target_sources(KvProfile PRIVATE
    ${_settings_headers}
    settings/kvprofilesettingdlg_p.h
    settings/kvprofilesettingdlg_p.cpp
    settings/kvprofilesettingdlg.cpp
    settings/kvprofilesettingsrules.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_settings_headers})
