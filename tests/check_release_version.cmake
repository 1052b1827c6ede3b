# The newest release of the AppStream metainfo and the newest entry of the package's changelog
# name the project's version, so a version bump cannot ship with the notes of the one before.
# cmake -DSOURCE_DIR=... -DVERSION=... -P check_release_version.cmake
cmake_minimum_required(VERSION 3.22)

file(READ ${SOURCE_DIR}/packaging/org.zephyra.PreAlgebra.metainfo.xml metainfo)
# Releases are listed newest first.
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"")
  message(FATAL_ERROR "the metainfo lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

file(STRINGS ${SOURCE_DIR}/packaging/changelog.Debian first LIMIT_COUNT 1)
# The package's version is the project's with a Debian revision: 2.1.0-1.
if(NOT first MATCHES "^zephyra \\(([^)-]*)-[0-9]+\\) ")
  message(FATAL_ERROR "the changelog does not begin with an entry of zephyra VERSION-REVISION: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the changelog's newest entry is of ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
