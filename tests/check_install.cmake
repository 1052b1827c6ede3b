# Installs the build tree into a fresh folder and checks what a package would hold: the
# program, its data where the installed program finds it, the desktop file (valid, with the
# RTF types), the AppStream metainfo beside it, the icons in the hicolor theme, and the
# licence and changelog where Debian keeps them; no test or benchmark program.
# cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  bin/zephyra
  share/man/man1/zephyra.1.gz
  share/zephyra/Riddles.dat
  share/zephyra/images/qvsplash.jpg
  share/zephyra/images/zpytitle.jpg
  share/zephyra/images/zpybacky.jpg
  share/zephyra/images/qvadback.jpg
  share/zephyra/graphs/Cat.dat
  share/applications/org.zephyra.PreAlgebra.desktop
  share/metainfo/org.zephyra.PreAlgebra.metainfo.xml
  share/doc/zephyra/copyright
  share/doc/zephyra/changelog.Debian.gz
  share/icons/hicolor/scalable/apps/org.zephyra.PreAlgebra.svg)
foreach(size 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/org.zephyra.PreAlgebra.png)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(path IN LISTS installed)
  if(path MATCHES "(^|/)(tst_|bench_|make-images|generate-benchmark)")
    message(FATAL_ERROR "installed, but not part of the program: ${path}")
  endif()
endforeach()

set(desktop ${PREFIX}/share/applications/org.zephyra.PreAlgebra.desktop)
execute_process(COMMAND desktop-file-validate ${desktop}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${desktop}: ${status}\n${output}")
endif()
file(STRINGS ${desktop} lines)
foreach(line "Exec=zephyra %f" "MimeType=application/rtf;text/rtf;application/vnd.oasis.opendocument.text;")
  if(NOT line IN_LIST lines)
    message(FATAL_ERROR "the desktop file lacks: ${line}")
  endif()
endforeach()

# The installed program finds its data in share/zephyra: the picture-graph files and the
# riddle file.
set(out ${PREFIX}/out)
file(MAKE_DIRECTORY ${out})
execute_process(COMMAND ${PREFIX}/bin/zephyra generate picture-graphs --pictures Cat --seed 3 --out ${out}/cat.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed zephyra generate picture-graphs: ${status}\n${output}")
endif()
execute_process(COMMAND ${PREFIX}/bin/zephyra generate riddle-worksheet --skills add-subtract --seed 3
                        --out ${out}/riddle.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed zephyra generate riddle-worksheet: ${status}\n${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})
