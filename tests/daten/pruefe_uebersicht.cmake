# SPDX-License-Identifier: GPL-3.0-or-later
# The overview at the top of the help text and the printable sheet are exactly what
# erzeuge_uebersicht.py writes from befehle.tsv: neither edited by hand, neither left behind
# after a change of the table.
#
#   cmake -DPYTHON=<python3> -DORDNER=<data> -DZIEL=<scratch folder> -P pruefe_uebersicht.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${ZIEL}")
execute_process(
    COMMAND "${PYTHON}" "${ORDNER}/erzeuge_uebersicht.py" --ziel "${ZIEL}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE ausgabe)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "erzeuge_uebersicht.py failed (${rc}):\n${ausgabe}")
endif()

set(fehler "")
foreach(d befehlserklaerung.txt befehlsuebersicht.html)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ZIEL}/${d}" "${ORDNER}/${d}"
                    RESULT_VARIABLE anders)
    if(NOT anders EQUAL 0)
        string(APPEND fehler "\n  ${d} differs from what the script writes from befehle.tsv")
    endif()
endforeach()
if(NOT fehler STREQUAL "")
    message(FATAL_ERROR "${fehler}\nRegenerate with: python3 ${ORDNER}/erzeuge_uebersicht.py")
endif()
