# Install rules: the executables, the themes, and what makes the window a desktop program
# (menu entry, icon, AppStream metainfo) plus the man pages. Paths follow GNUInstallDirs, so
# `cmake --install build/default --prefix /usr` and the Debian package lay out the same tree.
include(GNUInstallDirs)

set(DORNVALE_APP_ID org.dornvale.vodavo)
set(DORNVALE_CONTACT a.revin@example.org)
set(DORNVALE_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/dornvale)

install(TARGETS dornvale-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man pages, compressed as Debian installs them; the version comes from the build.
set(man_build_dir ${PROJECT_BINARY_DIR}/man)
set(man_pages dornvale-cli.1)
if(DORNVALE_UI)
    list(APPEND man_pages dornvale.1)
endif()
set(man_outputs "")
foreach(page ${man_pages})
    configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.in ${man_build_dir}/${page} @ONLY)
    add_custom_command(
        OUTPUT ${man_build_dir}/${page}.gz
        COMMAND gzip -9nc ${page} > ${page}.gz
        DEPENDS ${man_build_dir}/${page}
        WORKING_DIRECTORY ${man_build_dir}
        COMMENT "Compressing the man page ${page}")
    list(APPEND man_outputs ${man_build_dir}/${page}.gz)
    install(FILES ${man_build_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(dornvale_man_pages ALL DEPENDS ${man_outputs})

# Everything the install rules pick up, to build just that before `make install` or
# `make package` (the tests and benchmarks are not installed).
add_custom_target(dornvale_installed_parts)
add_dependencies(dornvale_installed_parts dornvale-cli dornvale_man_pages)

if(NOT DORNVALE_UI)
    return()
endif()

install(TARGETS dornvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/themes/meadow.qss
              ${PROJECT_SOURCE_DIR}/resources/themes/night.qss
        DESTINATION ${DORNVALE_DATA_INSTALL_DIR}/themes)

# The menu entry and the AppStream metainfo, both named by the application id.
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${DORNVALE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${DORNVALE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${DORNVALE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${DORNVALE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the program's own SVG for every size, and PNGs rendered from it for desktops
# and docks that draw fixed sizes.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(DORNVALE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_source ${PROJECT_SOURCE_DIR}/resources/icons/app.svg)
set(icon_build_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_outputs "")
foreach(size ${DORNVALE_ICON_SIZES})
    set(png ${icon_build_dir}/${size}x${size}/${DORNVALE_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_build_dir}/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
                --output=${png} ${icon_source}
        DEPENDS ${icon_source}
        COMMENT "Rendering the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(dornvale_icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DORNVALE_APP_ID}.svg)
add_dependencies(dornvale_installed_parts dornvale dornvale_icons)
