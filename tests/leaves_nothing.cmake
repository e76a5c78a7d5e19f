# SPDX-License-Identifier: GPL-3.0-or-later
# Test programs leave nothing in the temporary folder: each runs with TMPDIR
# pointed at an empty folder, which must be empty again when it ends. The
# programs chosen make folders unreadable, run the real program and Python,
# and open windows.
#   cmake -DPROGRAMS=<program;...> -DFOLDER=<empty folder to use> -P leaves_nothing.cmake

foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  set(tmp ${FOLDER}/${name})
  file(REMOVE_RECURSE ${tmp})
  file(MAKE_DIRECTORY ${tmp})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${tmp} ${program}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} failed (${rc}):\n${out}")
  endif()
  file(GLOB left LIST_DIRECTORIES true ${tmp}/* ${tmp}/.*)
  if(left)
    list(JOIN left "\n" names)
    message(FATAL_ERROR "${name} left in the temporary folder:\n${names}")
  endif()
  file(REMOVE_RECURSE ${tmp})
endforeach()
