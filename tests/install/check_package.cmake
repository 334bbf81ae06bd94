# The Debian package holds what the install installs, with the fields a user and apt read.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(out ${WORK_DIR}/package)
file(REMOVE_RECURSE ${out})
run_checked(cpack ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${out})
file(GLOB debs ${out}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}\n${cpack_OUT}")
endif()

run_checked(listing dpkg-deb -c ${debs})
string(REPLACE "\n" ";" lines "${listing_OUT}")
set(packed "")
foreach(line ${lines})
    if(line MATCHES "^-[^ ]+ .* \\.(/[^ ]+)$")  # regular files only
        list(APPEND packed ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT packed)
staged_files(installed)
if(NOT packed STREQUAL installed)
    message(FATAL_ERROR "package: [${packed}]\ninstall: [${installed}]")
endif()

metainfo_version(version)
set(fields
    "Package=dornvale"
    "Version=${version}"
    "Section=misc"
    "Architecture=amd64"
    "Maintainer=Dornvale Vodavo <a.revin@example.org>")
foreach(pair ${fields})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 field)
    list(GET pair 1 want)
    run_checked(value dpkg-deb -f ${debs} ${field})
    string(STRIP "${value_OUT}" value)
    if(NOT value STREQUAL want)
        message(FATAL_ERROR "package field ${field}: '${value}', expected '${want}'")
    endif()
endforeach()

# The libraries come from dpkg-shlibdeps, the plug-ins Qt loads at run time are named.
run_checked(depends dpkg-deb -f ${debs} Depends)
foreach(package libc6 libstdc\\+\\+6 libqt6widgets6 libqt6help6 libicu[0-9]+ qt6-qpa-plugins
                libqt6sql6-sqlite)
    if(NOT depends_OUT MATCHES "(^|, )${package}( |,|\n|$)")
        message(FATAL_ERROR "Depends lacks ${package}: ${depends_OUT}")
    endif()
endforeach()
run_checked(description dpkg-deb -f ${debs} Description)
if(NOT description_OUT MATCHES "\n .+")
    message(FATAL_ERROR "the package has no long description: ${description_OUT}")
endif()

# The packed programs are stripped of their debugging data.
file(MAKE_DIRECTORY ${out}/root)
run_checked(extract dpkg-deb -x ${debs} ${out}/root)
foreach(program dornvale dornvale-cli)
    run_checked(kind file -b ${out}/root/usr/bin/${program})
    if(NOT kind_OUT MATCHES ", stripped")
        message(FATAL_ERROR "${program} in the package is not stripped: ${kind_OUT}")
    endif()
endforeach()
