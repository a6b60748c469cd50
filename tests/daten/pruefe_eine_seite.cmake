# SPDX-License-Identifier: GPL-3.0-or-later
# The printable sheet fits one A4 page: WeasyPrint lays it out as a browser prints it (with
# its @page rule) and pdfinfo counts the pages. With PDFTOTEXT, every row label of the sheet
# must also stand clear of its text: a label column too narrow lets the two run together.
#
#   cmake -DWEASYPRINT=<weasyprint> -DPDFINFO=<pdfinfo> [-DPDFTOTEXT=<pdftotext>]
#         -DBLATT=<befehlsuebersicht.html> -DZIEL=<scratch pdf> -P pruefe_eine_seite.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${WEASYPRINT}" "${BLATT}" "${ZIEL}"
                RESULT_VARIABLE rc ERROR_VARIABLE ausgabe)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "weasyprint failed (${rc}):\n${ausgabe}")
endif()
execute_process(COMMAND "${PDFINFO}" "${ZIEL}" OUTPUT_VARIABLE info RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT info MATCHES "(^|\n)Pages: +([0-9]+)")
    message(FATAL_ERROR "pdfinfo could not read ${ZIEL} (${rc}):\n${info}")
endif()
if(NOT CMAKE_MATCH_2 EQUAL 1)
    message(FATAL_ERROR "${BLATT} prints on ${CMAKE_MATCH_2} A4 pages, not on one")
endif()

if(PDFTOTEXT)
    execute_process(COMMAND "${PDFTOTEXT}" -layout "${ZIEL}" -
                    OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "pdftotext could not read ${ZIEL} (${rc})")
    endif()
    file(READ "${BLATT}" html)
    string(REGEX MATCHALL "<th scope=\"row\">[^<]+</th>" koepfe "${html}")
    if(NOT koepfe)
        message(FATAL_ERROR "${BLATT} has no row labels")
    endif()
    foreach(kopf IN LISTS koepfe)
        string(REGEX REPLACE "<th scope=\"row\">([^<]+)</th>" "\\1" marke "${kopf}")
        if(NOT text MATCHES "(^|\n)${marke}  +[^ \n]")
            message(FATAL_ERROR "On the sheet the label '${marke}' runs into its text:\n${text}")
        endif()
    endforeach()
endif()
