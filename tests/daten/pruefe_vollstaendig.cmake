# SPDX-License-Identifier: GPL-3.0-or-later
# Every program file in the examples folder has a row in the table of expected results,
# and every row names an existing program file.
#
#   cmake -DORDNER=<data/Programme> -DTABELLE=<table> -P pruefe_vollstaendig.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB dateien RELATIVE "${ORDNER}" "${ORDNER}/*.zkp")
file(STRINGS "${TABELLE}" zeilen ENCODING UTF-8)
set(namen "")
foreach(z IN LISTS zeilen)
    if(z MATCHES "^[ \t]*#" OR NOT z MATCHES "\\|")
        continue()
    endif()
    string(REGEX MATCH "^[ \t]*([^ \t|]+)" _ "${z}")
    list(APPEND namen "${CMAKE_MATCH_1}")
endforeach()

set(fehler "")
foreach(d IN LISTS dateien)
    if(NOT d IN_LIST namen)
        string(APPEND fehler "\n  ${d} has no row in the table")
    endif()
endforeach()
foreach(n IN LISTS namen)
    if(NOT n IN_LIST dateien)
        string(APPEND fehler "\n  the table names ${n}, which is not in ${ORDNER}")
    endif()
endforeach()
list(LENGTH namen anzahl)
if(anzahl EQUAL 0)
    string(APPEND fehler "\n  the table has no rows")
endif()
if(NOT fehler STREQUAL "")
    message(FATAL_ERROR "${fehler}")
endif()
