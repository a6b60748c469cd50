# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one example program with the headless runner and compares the result with its row
# in the table of expected results.
#
#   cmake -DZKRUN=<zkrun> -DPROGRAMM=<file.zkp> -DTABELLE=<table> -P pruefe_programm.cmake
#
# The row is found by the program's file name. All differences are listed, then the test
# fails with the runner's whole output.

cmake_minimum_required(VERSION 3.25)

foreach(var ZKRUN PROGRAMM TABELLE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

get_filename_component(name "${PROGRAMM}" NAME)

# --- the row of this program
file(STRINGS "${TABELLE}" zeilen ENCODING UTF-8)
set(zeile "")
foreach(z IN LISTS zeilen)
    if(z MATCHES "^[ \t]*#" OR NOT z MATCHES "\\|")
        continue()
    endif()
    string(REGEX MATCH "^[ \t]*([^ \t|]+)" _ "${z}")
    if(CMAKE_MATCH_1 STREQUAL name)
        set(zeile "${z}")
        break()
    endif()
endforeach()
if(zeile STREQUAL "")
    message(FATAL_ERROR "${name}: no row in ${TABELLE}")
endif()

# Split at "|" into up to six columns (the message and the inputs may be empty).
string(REPLACE "|" ";" spalten "${zeile}")
list(LENGTH spalten anzahl)
if(anzahl LESS 4 OR anzahl GREATER 6)
    message(FATAL_ERROR "${name}: the row needs 4 to 6 columns: ${zeile}")
endif()
set(i 0)
foreach(feld programm status akku zellen meldung eingaben)
    if(i LESS anzahl)
        list(GET spalten ${i} wert)
        string(STRIP "${wert}" wert)
    else()
        set(wert "")
    endif()
    set(soll_${feld} "${wert}")
    math(EXPR i "${i} + 1")
endforeach()
string(REPLACE "\\r" "\r" soll_meldung "${soll_meldung}")

if(soll_status STREQUAL "fertig")
    set(soll_rc 0)
elseif(soll_status STREQUAL "abgebrochen")
    set(soll_rc 3)
else()
    message(FATAL_ERROR "${name}: unknown status '${soll_status}' in the table")
endif()

# --- run, with the inputs preset as the window's "Eingaben" would
set(vorgaben)
string(REGEX REPLACE "[ \t]+" ";" eingaben "${soll_eingaben}")
foreach(eingabe IN LISTS eingaben)
    if(NOT eingabe MATCHES "^[0-9]+=-?[0-9]+$")
        message(FATAL_ERROR "${name}: bad input '${eingabe}' in the table")
    endif()
    list(APPEND vorgaben --zelle "${eingabe}")
endforeach()
execute_process(
    COMMAND "${ZKRUN}" ${vorgaben} --json "${PROGRAMM}"
    OUTPUT_VARIABLE json
    ERROR_VARIABLE fehlerausgabe
    RESULT_VARIABLE rc)

set(fehler "")
function(abweichung text)
    set(fehler "${fehler}\n  ${text}" PARENT_SCOPE)
endfunction()

if(NOT rc STREQUAL soll_rc)
    abweichung("exit code ${rc}, expected ${soll_rc}")
endif()

string(JSON status ERROR_VARIABLE json_fehler GET "${json}" status)
if(json_fehler)
    message(FATAL_ERROR "${name}: no JSON object from zkrun (exit code ${rc}):\n"
                        "${json}\n${fehlerausgabe}")
endif()

if(NOT status STREQUAL soll_status)
    abweichung("status '${status}', expected '${soll_status}'")
endif()

if(NOT soll_akku STREQUAL "-")
    string(JSON akku GET "${json}" akku)
    if(NOT akku EQUAL soll_akku)
        abweichung("akku ${akku}, expected ${soll_akku}")
    endif()
endif()

string(REGEX REPLACE "[ \t]+" ";" paare "${soll_zellen}")
foreach(paar IN LISTS paare)
    if(NOT paar MATCHES "^([0-9]+)=(-?[0-9]+|leer)$")
        message(FATAL_ERROR "${name}: bad cell entry '${paar}' in the table")
    endif()
    set(n "${CMAKE_MATCH_1}")
    set(soll "${CMAKE_MATCH_2}")
    # "zellen" lists the non-empty cells only.
    string(JSON ist ERROR_VARIABLE nicht_da GET "${json}" zellen "${n}")
    if(nicht_da)
        set(ist leer)
    endif()
    if(NOT ist STREQUAL soll)
        abweichung("cell ${n} is ${ist}, expected ${soll}")
    endif()
endforeach()

string(JSON anzahl_meldungen LENGTH "${json}" meldungen)
if(soll_meldung STREQUAL "")
    if(NOT anzahl_meldungen EQUAL 0)
        string(JSON erste GET "${json}" meldungen 0)
        abweichung("${anzahl_meldungen} message(s), expected none; first: ${erste}")
    endif()
elseif(NOT anzahl_meldungen EQUAL 1)
    abweichung("${anzahl_meldungen} messages, expected exactly one")
else()
    string(JSON meldung GET "${json}" meldungen 0)
    if(NOT meldung STREQUAL soll_meldung)
        string(REPLACE "\r" "\\r" meldung "${meldung}")
        string(REPLACE "\r" "\\r" soll_meldung "${soll_meldung}")
        abweichung("message '${meldung}', expected '${soll_meldung}'")
    endif()
endif()

if(NOT fehler STREQUAL "")
    message(FATAL_ERROR "${name}:${fehler}\nzkrun output:\n${json}${fehlerausgabe}")
endif()
message(STATUS "${name}: ${status} as expected")
