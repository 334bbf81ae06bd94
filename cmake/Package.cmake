# The Debian package: `make package` (or `cpack` in the build folder) packs what the install
# rules install, under /usr, stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dornvale)
set(CPACK_PACKAGE_VERSION ${DORNVALE_VERSION})
set(CPACK_PACKAGE_VENDOR "Dornvale Vodavo")
set(CPACK_PACKAGE_CONTACT "Dornvale Vodavo <${DORNVALE_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "telephone directory of the city of Dornvale and its district")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://dornvale.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dornvale Vodavo <${DORNVALE_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The residential subscribers and the organization lines of the city of Dornvale and its
district, carried inside the program: listed in a grid and searched by surname,
organization, address and phone, with * and ? wildcards, in substring or exact mode.
The window (dornvale) has a tray icon, desktop notifications, dialing through the
desktop's telephony program, help and themes; its texts are Russian. dornvale-cli gives
the same directory as text for scripts.")
# The libraries the executables link are found by dpkg-shlibdeps; the plug-ins Qt loads at
# run time are not: the platform plug-ins (xcb among them) and the SQLite driver of the help
# engine (the SVG plug-ins come with libqt6svg6, which the window links). Qt's own
# Russian texts and the font with Arial's metrics are welcome but optional.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(DORNVALE_UI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2")
endif()

include(CPack)
