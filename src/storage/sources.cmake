set(_storage_headers
    storage/kvprofile.h
    storage/kvprofiledatabase.h
    storage/kvfileinputfilter.h)
target_sources(KvProfile PRIVATE
    ${_storage_headers}
    storage/kvprofile.cpp
    storage/kvprofiledatabase.cpp
    storage/kvfileinputfilter.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_storage_headers})
