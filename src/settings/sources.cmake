set(_settings_headers)
target_sources(KvProfile PRIVATE)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_settings_headers})
