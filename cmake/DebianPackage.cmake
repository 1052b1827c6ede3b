# `cpack -G DEB` in a build tree makes zephyra_<version>-<revision>_<arch>.deb from the install rules:
# the program in bin/, its data in share/zephyra (found relative to the executable), the desktop
# file, the AppStream metainfo, the icons in the hicolor theme, and the copyright file and
# changelog in share/doc/zephyra. The desktop database and the icon cache are refreshed
# by the triggers of desktop-file-utils and hicolor-icon-theme, so no maintainer scripts are needed.
#
#   tools/build-deb
#
# which is, with the compiler and linker flags dpkg-buildflags gives Debian's own packages:
#
#   cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZEPHYRA_BUILD_TESTS=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)

set(CPACK_PACKAGE_NAME zephyra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pre-Algebra Zephyra developers")
set(CPACK_PACKAGE_CONTACT "Pre-Algebra Zephyra developers <zephyra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pre-algebra worksheet and answer key generator")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zephyra)
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)

# A system package lives in /usr whatever prefix the build tree was configured with; the
# program finds its data relative to its own folder, so the two need not agree.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision of the upstream version; packaging/changelog.Debian names the two
# together (2.1.0-1), and a package made again from the same version counts it up.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is the summary above; CPack indents these lines itself (at most 80 columns
# with the indent).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pre-Algebra Zephyra makes random pre-algebra worksheets with their answer
keys: equations (practice sheet, multiple-choice, matching, fill-in with solve
space, coded riddle), linear functions (simplifying, function tables, slope and
intercepts), graphing points and lines, picture graphs, statistics, and printed
graph paper. A teacher picks an activity, answers a few wizard pages and gets
the worksheet and its answer key in an editor, ready to save as RTF, print or
open in a word processor.")

# The shared libraries (Qt and what it pulls in) come from dpkg-shlibdeps. Nothing links to
# the fonts: the documents name "Times New Roman", "Courier New" and "Comic Sans MS", which
# fontconfig replaces with their metric twins from Liberation and Comic Neue, so columns made
# of spaces line up. Recommended: the platform plugins Qt's own packages recommend, and
# xdg-open for QuickWord; suggested: a word processor to open the exports, CUPS to print.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer | abiword, cups")

include(CPack)
