# Packs the build tree as the Debian package and runs lintian on it: an error fails, warnings
# and hints are printed for the record (ctest -V shows them). The package is the one a Release
# build makes, but for its compiler flags.
# cmake -DBUILD_DIR=... -DOUT=... -DCPACK=... -DCHANGELOG=packaging/changelog.Debian -P check_deb.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB: ${status}\n${output}")
endif()
file(GLOB debs ${OUT}/zephyra_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()

# The changelog's newest entry is the package's version, revision and all.
execute_process(COMMAND dpkg-deb --field ${debs} Version
                RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE output
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field ${debs} Version: ${status}\n${output}")
endif()
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^zephyra \\(([^)]*)\\) " OR NOT CMAKE_MATCH_1 STREQUAL version)
  message(FATAL_ERROR "the package is version ${version}, its changelog begins: ${first}")
endif()

execute_process(COMMAND lintian --fail-on error --display-info --tag-display-limit 0 ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian ${debs}: ${status}\n${output}")
endif()
message(STATUS "lintian ${debs}:\n${output}")
file(REMOVE_RECURSE ${OUT})
