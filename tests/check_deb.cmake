# Packs the build tree as the Debian package and runs lintian on it: an error fails, warnings
# and hints are printed for the record (ctest -V shows them). The package is the one a Release
# build makes, but for its compiler flags.
# cmake -DBUILD_DIR=... -DOUT=... -DCPACK=... -P check_deb.cmake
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

execute_process(COMMAND lintian --fail-on error --display-info --no-tag-display-limit ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian ${debs}: ${status}\n${output}")
endif()
message(STATUS "lintian ${debs}:\n${output}")
file(REMOVE_RECURSE ${OUT})
