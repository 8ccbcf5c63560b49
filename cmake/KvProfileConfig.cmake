# find_package(KvProfile): the KvProfile package of the project's Qt.
#
# KvProfile installs one package per Qt major, KvProfile6 and KvProfile5, side by side in one
# prefix. This one forwards to one of them:
#   - a project that has already found Qt (the target Qt6::Core or Qt5::Core exists) gets the
#     package of that Qt, or a clear reason when it is not installed;
#   - otherwise KvProfile6 when it is installed, else KvProfile5.
# Either way KvProfile::KvProfile (and KvProfile::KvProfileHost with the stand-in framework)
# is the library, and the package's variables are also set under the KvProfile_ prefix
# (KvProfile_QT_MAJOR_VERSION, KvProfile_TRANSLATIONS_DIR, ...). This file is the same for
# every build, so both packages may install it.

if(KvProfile_FIND_COMPONENTS)
    set(KvProfile_FOUND FALSE)
    set(KvProfile_NOT_FOUND_MESSAGE
        "KvProfile has no components (asked for: ${KvProfile_FIND_COMPONENTS}): it is one library, KvProfile::KvProfile, which brings the host framework it was built with. Call find_package(KvProfile) without COMPONENTS; to choose the Qt, find Qt first or call find_package(KvProfile6) or find_package(KvProfile5).")
    return()
endif()

if(TARGET Qt6::Core)
    set(_kvprofile_candidates 6)
    set(_kvprofile_why "this project uses Qt 6")
elseif(TARGET Qt5::Core)
    set(_kvprofile_candidates 5)
    set(_kvprofile_why "this project uses Qt 5")
else()
    set(_kvprofile_candidates 6 5)
    set(_kvprofile_why "this project has not found Qt yet, so Qt 6 is preferred")
endif()

set(_kvprofile_args)
if(DEFINED KvProfile_FIND_VERSION AND NOT "${KvProfile_FIND_VERSION}" STREQUAL "")
    list(APPEND _kvprofile_args ${KvProfile_FIND_VERSION})
    if(KvProfile_FIND_VERSION_EXACT)
        list(APPEND _kvprofile_args EXACT)
    endif()
endif()

set(_kvprofile_chosen "")
set(_kvprofile_reasons "")
foreach(_kvprofile_qt ${_kvprofile_candidates})
    # The package beside this file first, so one prefix gives one consistent pair.
    find_package(KvProfile${_kvprofile_qt} ${_kvprofile_args} QUIET CONFIG
        PATHS "${CMAKE_CURRENT_LIST_DIR}/.." NO_DEFAULT_PATH)
    if(NOT KvProfile${_kvprofile_qt}_FOUND)
        find_package(KvProfile${_kvprofile_qt} ${_kvprofile_args} QUIET CONFIG)
    endif()
    if(KvProfile${_kvprofile_qt}_FOUND)
        set(_kvprofile_chosen ${_kvprofile_qt})
        break()
    endif()
    if(KvProfile${_kvprofile_qt}_NOT_FOUND_MESSAGE)
        string(APPEND _kvprofile_reasons " KvProfile${_kvprofile_qt}: ${KvProfile${_kvprofile_qt}_NOT_FOUND_MESSAGE}")
    elseif(KvProfile${_kvprofile_qt}_CONSIDERED_CONFIGS)
        string(APPEND _kvprofile_reasons " KvProfile${_kvprofile_qt}: no suitable version among ${KvProfile${_kvprofile_qt}_CONSIDERED_CONFIGS} (versions ${KvProfile${_kvprofile_qt}_CONSIDERED_VERSIONS}).")
    else()
        string(APPEND _kvprofile_reasons " KvProfile${_kvprofile_qt} is not installed.")
    endif()
endforeach()

if(_kvprofile_chosen STREQUAL "")
    set(KvProfile_FOUND FALSE)
    set(KvProfile_NOT_FOUND_MESSAGE "${_kvprofile_why}, and no matching package was found:${_kvprofile_reasons}")
    return()
endif()

set(KvProfile_PACKAGE KvProfile${_kvprofile_chosen})
foreach(_kvprofile_var VERSION QT_MAJOR_VERSION TRANSLATIONS_DIR SAMPLE_DB ICONS_DIR PREVIEWS_DIR SAMPLE_TRANSLATIONS_DIR)
    set(KvProfile_${_kvprofile_var} "${KvProfile${_kvprofile_chosen}_${_kvprofile_var}}")
endforeach()
set(KvProfile_FOUND TRUE)
