# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zkrun and compares its output with a stored file, or its error message with a pattern.
#   ZKRUN, ARGS (;-list), AUSGABE (this test's own output file), RUECKGABE (expected exit code),
#   and either ERWARTET (expected stdout) or FEHLER (a regular expression for stderr without its
#   last line break; stdout stays empty), or AUSGABE_TEXT and FEHLER_TEXT (stdout and stderr
#   exactly, each a line or nothing). PIPE: a named pipe made there first, which nobody writes
#   to. REBASE (with ERWARTET): the output replaces the expected file instead of being compared
#   with it.
if(DEFINED PIPE)
    file(REMOVE ${PIPE})
    execute_process(COMMAND mkfifo ${PIPE} RESULT_VARIABLE pipe_fehler)
    if(pipe_fehler)
        message(FATAL_ERROR "mkfifo ${PIPE}: ${pipe_fehler}")
    endif()
endif()

execute_process(COMMAND ${ZKRUN} ${ARGS}
    OUTPUT_FILE ${AUSGABE}
    ERROR_VARIABLE fehlertext
    RESULT_VARIABLE rueckgabe)

if(DEFINED PIPE)
    file(REMOVE ${PIPE})
endif()

function(zeile variable text)
    if(text STREQUAL "")
        set(${variable} "" PARENT_SCOPE)
    else()
        set(${variable} "${text}\n" PARENT_SCOPE)
    endif()
endfunction()

file(READ ${AUSGABE} ausgabe)
if(NOT rueckgabe STREQUAL RUECKGABE)
    message(SEND_ERROR "exit code ${rueckgabe}, expected ${RUECKGABE}; stderr: ${fehlertext}")
endif()
if(DEFINED AUSGABE_TEXT)
    zeile(erwartet "${AUSGABE_TEXT}")
    if(NOT ausgabe STREQUAL erwartet)
        message(SEND_ERROR "stdout:\n${ausgabe}\nexpected:\n${erwartet}")
    endif()
    zeile(erwartet "${FEHLER_TEXT}")
    if(NOT fehlertext STREQUAL erwartet)
        message(SEND_ERROR "stderr:\n${fehlertext}\nexpected:\n${erwartet}")
    endif()
elseif(DEFINED FEHLER)
    # Without its last line break, so that a pattern can end in "$".
    string(REGEX REPLACE "\n$" "" fehlerzeilen "${fehlertext}")
    if(NOT fehlerzeilen MATCHES "${FEHLER}")
        message(SEND_ERROR "stderr does not match '${FEHLER}':\n${fehlertext}")
    endif()
    if(NOT ausgabe STREQUAL "")
        message(SEND_ERROR "stdout not empty:\n${ausgabe}")
    endif()
elseif(REBASE)
    file(COPY_FILE ${AUSGABE} ${ERWARTET} ONLY_IF_DIFFERENT)
    message(STATUS "rewritten: ${ERWARTET}")
else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ERWARTET} ${AUSGABE}
        RESULT_VARIABLE verschieden)
    if(verschieden)
        # One JSON value per line on both sides, so that the diff shows the field that differs.
        find_program(PYTHON python3)
        set(formen
            "import json,sys\na=sys.argv[1:]\nfor q,z in zip(a[::2],a[1::2]):\n    open(z,'w').write(json.dumps(json.load(open(q)),indent=1,ensure_ascii=False)+'\\n')")
        execute_process(COMMAND ${PYTHON} -c "${formen}"
            ${ERWARTET} ${AUSGABE}.erwartet.txt ${AUSGABE} ${AUSGABE}.txt
            RESULT_VARIABLE kein_json OUTPUT_QUIET ERROR_QUIET)
        if(kein_json)
            # Text, CSV or JSON Lines: the lines as they are.
            execute_process(COMMAND diff -u ${ERWARTET} ${AUSGABE} OUTPUT_VARIABLE unterschied)
        else()
            execute_process(COMMAND diff -u ${AUSGABE}.erwartet.txt ${AUSGABE}.txt
                OUTPUT_VARIABLE unterschied)
        endif()
        message(SEND_ERROR "output differs from ${ERWARTET}:\n${unterschied}")
    endif()
endif()
