# The Debian package: `cpack -G DEB` in a release build configured with
# CMAKE_INSTALL_PREFIX=/usr makes fermentalyskopie_VERSION_amd64.deb, its
# Depends worked out by dpkg-shlibdeps from the program and the window module.
set(CPACK_PACKAGE_NAME fermentalyskopie)
set(CPACK_PACKAGE_VENDOR "Fermentalyskopie team")
set(CPACK_PACKAGE_CONTACT "Fermentalyskopie team <team@fermentalyskopie.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluation of yeast fermentation experiments for biology class")
set(CPACK_PACKAGE_DESCRIPTION
    "Fermentalyskopie is a keyboard-driven, German-language program for school
biology practicals. Students type the gas volumes of a yeast fermentation at
25 and 35 degrees Celsius into a small table, print it, and see the time
course with the rate per interval, the temperature coefficient Q10 and the
activation energy, and a cursor that reads values off the curves. A second
evaluation plots up to four series of any table. Key scripts run it without a
window, and sub-commands export tables as CSV, import them and draw the
evaluations as PNG pictures.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fermentalyskopie.de/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The report draws its text in DejaVu Sans, which cairo finds through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# libcups is loaded only when a CUPS queue is first used: without it printing
# goes to files and folders only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
