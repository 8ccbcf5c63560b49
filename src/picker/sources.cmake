set(_picker_headers
    picker/kvprofileitemdelegate.h
    picker/kvprofileitemmodel.h
    picker/kvprofileview.h
    picker/kvprofilebox.h)
target_sources(KvProfilePicker PRIVATE
    ${_picker_headers}
    picker/kvprofilenodepainting.cpp
    picker/kvprofileitemdelegate.cpp
    picker/kvprofileitemmodel.cpp
    picker/kvprofileview.cpp
    picker/kvprofilebox.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_picker_headers})
