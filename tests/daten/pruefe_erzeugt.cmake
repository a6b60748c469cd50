# SPDX-License-Identifier: GPL-3.0-or-later
# The program files in the examples folder are exactly what erzeuge_programme.py writes:
# no file edited by hand or left behind, none missing after a change of the script.
#
#   cmake -DPYTHON=<python3> -DORDNER=<data/Programme> -DZIEL=<scratch folder>
#         -P pruefe_erzeugt.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${ZIEL}")
execute_process(
    COMMAND "${PYTHON}" "${ORDNER}/../erzeuge_programme.py" --ziel "${ZIEL}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE ausgabe)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "erzeuge_programme.py failed (${rc}):\n${ausgabe}")
endif()

file(GLOB erzeugt RELATIVE "${ZIEL}" "${ZIEL}/*.zkp")
file(GLOB vorhanden RELATIVE "${ORDNER}" "${ORDNER}/*.zkp")
set(fehler "")
foreach(d IN LISTS erzeugt)
    if(NOT d IN_LIST vorhanden)
        string(APPEND fehler "\n  ${d} is generated but not in ${ORDNER}")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ZIEL}/${d}" "${ORDNER}/${d}"
                    RESULT_VARIABLE anders)
    if(NOT anders EQUAL 0)
        string(APPEND fehler "\n  ${d} differs from what the script writes")
    endif()
endforeach()
foreach(d IN LISTS vorhanden)
    if(NOT d IN_LIST erzeugt)
        string(APPEND fehler "\n  ${d} is not written by the script")
    endif()
endforeach()
if(NOT fehler STREQUAL "")
    message(FATAL_ERROR "${fehler}\nRegenerate with: python3 ${ORDNER}/../erzeuge_programme.py")
endif()
