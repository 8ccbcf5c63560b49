# Headers and sources are added here as the picker classes land.
set(_picker_headers)
target_sources(KvProfile PRIVATE
    picker/kvprofilenodepainting.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_picker_headers})
