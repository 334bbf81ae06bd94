# The menu entry and the metainfo pass the desktop's own validators without a warning.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(id org.dornvale.vodavo)
run_checked(desktop desktop-file-validate ${STAGE}/usr/share/applications/${id}.desktop)
if(NOT desktop_OUT STREQUAL "" OR NOT desktop_ERR STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${desktop_OUT}${desktop_ERR}")
endif()

run_checked(appstream appstreamcli validate --no-net ${STAGE}/usr/share/metainfo/${id}.metainfo.xml)
message(STATUS "appstreamcli validate --no-net:\n${appstream_OUT}${appstream_ERR}")
# Infos are advice (its capital-letter check reads only Latin letters); warnings and
# errors are faults.
if("${appstream_OUT}${appstream_ERR}" MATCHES "(^|\n)[WE]:")
    message(FATAL_ERROR "appstreamcli reports warnings or errors")
endif()
