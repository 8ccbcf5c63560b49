# The box hands hosts its popup (profileView()), so the view's header is installed with it.
set(_picker_headers
    picker/kvprofilebox.h
    picker/kvprofileview.h)
# The popup's parts belong to the view: hosts never see them, so they are not installed.
set(_picker_internal_headers
    picker/kvprofileitemdelegate.h
    picker/kvprofileitemmodel.h)
target_sources(KvProfilePicker PRIVATE
    ${_picker_headers}
    ${_picker_internal_headers}
    picker/kvprofilerowlayout_p.h
    picker/kvprofilerowheights_p.h
    picker/kvprofilerowheights_p.cpp
    picker/kvprofilerowpalette_p.h
    picker/kvprofilerowpalette_p.cpp
    picker/kvprofileshapedlines_p.h
    picker/kvprofileshapedlines_p.cpp
    picker/kvprofilenodepainting.cpp
    picker/kvprofileitemdelegate.cpp
    picker/kvprofileitemmodel.cpp
    picker/kvprofilenamemeasurement_p.h
    picker/kvprofilenamemeasurement_p.cpp
    picker/kvprofilenamewidths_p.h
    picker/kvprofilenamewidths_p.cpp
    picker/kvprofilelistview_p.h
    picker/kvprofilelistview_p.cpp
    picker/kvprofilescrollbarpainter_p.h
    picker/kvprofilescrollbarpainter_p.cpp
    picker/kvprofileview.ui
    picker/kvprofilesearchmatcher_p.h
    picker/kvprofilesearchmatcher_p.cpp
    picker/kvprofilesearchannouncer_p.h
    picker/kvprofilesearchannouncer_p.cpp
    picker/kvprofilesearchproxy_p.h
    picker/kvprofilesearchproxy_p.cpp
    picker/kvprofileviewaccessible_p.h
    picker/kvprofileviewaccessible_p.cpp
    picker/kvprofileview_p.h
    picker/kvprofileview_p.cpp
    picker/kvprofileview.cpp
    picker/kvprofilebox.cpp)
list(APPEND KVPROFILE_PUBLIC_HEADERS ${_picker_headers})
# The forms (.ui) are Qt Designer files, compiled by uic.
set_target_properties(KvProfilePicker PROPERTIES AUTOUIC ON)
