set(_catalogue_headers
    catalogue/kvprofilemodelitem.h
    catalogue/kvprofileitem.h
    catalogue/kvprofilegroup.h
    catalogue/kvprofileallgroup.h
    catalogue/kvprofilerecentgroup.h
    catalogue/kvprofileusergroup.h
    catalogue/kvprofilemodel.h
    catalogue/kvprofileextdata.h)
target_sources(KvProfileCatalogue PRIVATE
    ${_catalogue_headers}
    catalogue/kvqtcompat_p.h
    catalogue/kvxmlfile_p.h
    catalogue/kvprofilefield_p.h
    catalogue/kvprofilefield.cpp
    catalogue/kvxmlfile.cpp
    catalogue/kvpicturefile_p.h
    catalogue/kvpicturefile.cpp
    catalogue/kvprofilemodelitem.cpp
    catalogue/kvprofileitem.cpp
    catalogue/kvprofilegroup.cpp
    catalogue/kvprofileallgroup.cpp
    catalogue/kvprofilerecentgroup.cpp
    catalogue/kvprofileusergroup.cpp
    catalogue/kvprofilemodel.cpp
    catalogue/kvprofileextdata.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_catalogue_headers})
