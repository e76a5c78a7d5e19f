# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts without libzip and libical: they are loaded when the
# first workbook or calendar is written.
#   cmake -DPROGRAM=<velorim> -P start_libraries.cmake

find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} --dynamic --wide ${PROGRAM} RESULT_VARIABLE rc
                OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamic)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "NEEDED[^\n]*libQt6Core")
  message(FATAL_ERROR "cannot read the libraries of ${PROGRAM}:\n${dynamic}")
endif()
foreach(lib libzip libical)
  if(dynamic MATCHES "NEEDED[^\n]*\\[${lib}\\.")
    message(FATAL_ERROR "${PROGRAM} is linked to ${lib}, which every start would then load")
  endif()
endforeach()
