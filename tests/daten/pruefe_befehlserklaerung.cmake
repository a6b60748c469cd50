# SPDX-License-Identifier: GPL-3.0-or-later
# The help text is shown as plain text in a fixed-pitch font: it must keep its columns
# (no tabs, no line longer than 90 characters), use LF line ends, contain no characters
# beyond ASCII and the German letters, and explain every instruction in the table of
# instructions (a row that begins with two blanks and the instruction).
#
#   cmake -DDATEI=<befehlserklaerung.txt> -P pruefe_befehlserklaerung.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${DATEI}" text)
set(fehler "")
# file(READ) drops CR characters, so look for them in the bytes.
file(READ "${DATEI}" bytes HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
string(FIND "${bytes}" " 0d" cr)
if(NOT cr EQUAL -1)
    string(APPEND fehler "\n  contains CR characters (lines must end in LF)")
endif()
if(text MATCHES "\t")
    string(APPEND fehler "\n  contains tabs")
endif()

# Count characters, not bytes: each German letter is two bytes in UTF-8.
set(einfach "${text}")
foreach(umlaut ä ö ü Ä Ö Ü ß)
    string(REPLACE "${umlaut}" "_" einfach "${einfach}")
endforeach()
# ";" and square brackets would disturb the splitting into a list of lines.
foreach(zeichen ";" "[" "]")
    string(REPLACE "${zeichen}" "_" einfach "${einfach}")
endforeach()
string(REPLACE "\n" ";" zeilen "${einfach}")
set(nummer 0)
foreach(z IN LISTS zeilen)
    math(EXPR nummer "${nummer} + 1")
    string(LENGTH "${z}" laenge)
    if(laenge GREATER 90)
        string(APPEND fehler "\n  line ${nummer} has ${laenge} characters")
    endif()
    if(z MATCHES "[^ -~]")
        string(APPEND fehler "\n  line ${nummer} has a character other than ASCII and äöüÄÖÜß")
    endif()
endforeach()

foreach(b add cadd iadd sub csub isub mult cmult imult div cdiv idiv
          load cload iload store istore goto igoto jzero)
    if(NOT text MATCHES "\n  ${b} k  ")
        string(APPEND fehler "\n  no table row for '${b} k'")
    endif()
endforeach()
if(NOT text MATCHES "\n  end  ")
    string(APPEND fehler "\n  no table row for 'end'")
endif()
if(NOT text MATCHES "\n  // Text  ")
    string(APPEND fehler "\n  no table row for comment lines")
endif()

if(NOT fehler STREQUAL "")
    message(FATAL_ERROR "${DATEI}:${fehler}")
endif()
