# The printable sheet fits one A4 page: WeasyPrint lays it out as a browser prints it (with
# its @page rule) and pdfinfo counts the pages.
#
#   cmake -DWEASYPRINT=<weasyprint> -DPDFINFO=<pdfinfo> -DBLATT=<befehlsuebersicht.html>
#         -DZIEL=<scratch pdf> -P pruefe_eine_seite.cmake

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
