# What `cmake --install` puts where, and the Debian package CPack makes of it.
#
# The program looks for its assets beside itself first (a build tree), then in ../share/motoway
# (app/options.cpp), so bin/ and share/ stay siblings under whatever prefix is chosen.

install(TARGETS motoway RUNTIME DESTINATION bin)
install(DIRECTORY "${MOTOWAY_ASSETS_DIR}/" DESTINATION share/motoway
    PATTERN "baked.stamp" EXCLUDE)
install(FILES packaging/motoway.desktop DESTINATION share/applications)
install(FILES packaging/motoway.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME motoway)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Motoway team")
set(CPACK_PACKAGE_CONTACT "Motoway team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Motorbike game on an endless highway")
set(CPACK_PACKAGE_DESCRIPTION
    "Twist the throttle, thread your bike between the cars, grab the fuel cans, hit the ramps and cross the finish line before the clock runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Motoway team")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's dependencies are the libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Libraries opened at run time, which no link names: the GL library and its drivers (SDL and
# libepoxy), and OpenAL, without which the game runs on silently.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libopenal1, libgl1-mesa-dri, libegl1")
include(CPack)
