set(_storage_headers
    storage/kvprofile.h
    storage/kvfileinputfilter.h
    storage/kvprofilecatalogueloader.h)
# Hosts load and import through the model; the database class is not installed.
set(_storage_internal_headers
    storage/kvprofiledatabase.h)
target_sources(KvProfileStorage PRIVATE
    ${_storage_headers}
    ${_storage_internal_headers}
    storage/kvprofile.cpp
    storage/kvprofiledatabase.cpp
    storage/kvprofileimport.cpp
    storage/kvdescriptionfile_p.h
    storage/kvdescriptionfile.cpp
    storage/kvprofileicons_p.h
    storage/kvprofileicons.cpp
    storage/kvfileinputfilter.cpp
    storage/kvprofilecatalogueloader.cpp
    storage/kvprofilemodelstorage.cpp
    storage/kvprofilemodelexchange.cpp
    storage/kvprofilemodelsharing.cpp
    storage/kvprofilesharedfiles_p.h
    storage/kvprofilesharedfiles.cpp
    storage/kvprofilewriter_p.h
    storage/kvsqlitefile_p.h
    storage/kvsqlitefile.cpp
    storage/kvprofilegroupstorage.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_storage_headers})
