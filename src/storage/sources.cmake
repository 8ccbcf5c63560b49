set(_storage_headers
    storage/kvprofile.h
    storage/kvprofiledatabase.h
    storage/kvfileinputfilter.h)
target_sources(KvProfileStorage PRIVATE
    ${_storage_headers}
    storage/kvprofile.cpp
    storage/kvprofiledatabase.cpp
    storage/kvprofileicons_p.h
    storage/kvprofileicons.cpp
    storage/kvfileinputfilter.cpp
    storage/kvprofilemodelstorage.cpp
    storage/kvprofilegroupstorage.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_storage_headers})
