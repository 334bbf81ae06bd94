# The staged tree holds exactly the program's files, each of them usable.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(id org.dornvale.vodavo)
set(expected
    /usr/bin/dornvale
    /usr/bin/dornvale-cli
    /usr/share/applications/${id}.desktop
    /usr/share/dornvale/themes/meadow.qss
    /usr/share/dornvale/themes/night.qss
    /usr/share/icons/hicolor/scalable/apps/${id}.svg
    /usr/share/man/man1/dornvale-cli.1.gz
    /usr/share/man/man1/dornvale.1.gz
    /usr/share/metainfo/${id}.metainfo.xml)
set(sizes 16 22 24 32 48 64 128 256)
foreach(size ${sizes})
    list(APPEND expected /usr/share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
list(SORT expected)
staged_files(files)
if(NOT files STREQUAL expected)
    set(extra ${files})
    list(REMOVE_ITEM extra ${expected})
    set(lacking ${expected})
    list(REMOVE_ITEM lacking ${files})
    message(FATAL_ERROR "installed tree differs: extra [${extra}], lacking [${lacking}]")
endif()

# The executables run from where they were installed, and say the release's version.
metainfo_version(version)
run_checked(cli ${STAGE}/usr/bin/dornvale-cli --version)
if(NOT cli_OUT STREQUAL "dornvale-cli ${version}\n")
    message(FATAL_ERROR "dornvale-cli --version printed '${cli_OUT}', expected version ${version}")
endif()
run_checked(cli ${STAGE}/usr/bin/dornvale-cli towns)
if(cli_OUT STREQUAL "")
    message(FATAL_ERROR "the installed dornvale-cli lists no towns")
endif()
run_checked(kind file -b ${STAGE}/usr/bin/dornvale)
if(NOT kind_OUT MATCHES "^ELF .*executable")
    message(FATAL_ERROR "/usr/bin/dornvale is no executable: ${kind_OUT}")
endif()

# Every PNG is of the size its folder names; the SVG and the themes are the sources.
foreach(size ${sizes})
    run_checked(kind file -b ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/${id}.png)
    if(NOT kind_OUT MATCHES "^PNG image data, ${size} x ${size},")
        message(FATAL_ERROR "${size}x${size} icon: ${kind_OUT}")
    endif()
endforeach()
foreach(pair "icons/app.svg;share/icons/hicolor/scalable/apps/${id}.svg"
             "themes/night.qss;share/dornvale/themes/night.qss"
             "themes/meadow.qss;share/dornvale/themes/meadow.qss")
    list(GET pair 0 source)
    list(GET pair 1 installed)
    run_checked(same ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/resources/${source}
                ${STAGE}/usr/${installed})
endforeach()

# The menu entry starts the installed window, shows the installed icon and is the one the
# metainfo launches; the window's X11 class is the executable's name.
file(STRINGS ${STAGE}/usr/share/applications/${id}.desktop entry)
foreach(line "Exec=dornvale" "Icon=${id}" "StartupWMClass=dornvale" "Type=Application"
             "Categories=Office;ContactManagement;")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the menu entry lacks '${line}'")
    endif()
endforeach()
file(READ ${STAGE}/usr/share/metainfo/${id}.metainfo.xml xml)
foreach(part "<id>${id}</id>" "<launchable type=\"desktop-id\">${id}.desktop</launchable>"
             "<icon type=\"stock\">${id}</icon>" "<binary>dornvale-cli</binary>")
    string(FIND "${xml}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the metainfo lacks ${part}")
    endif()
endforeach()
