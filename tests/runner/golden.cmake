# Runs zkrun and compares its output with a stored file, or its error message with a pattern.
#   ZKRUN, ARGS (;-list), AUSGABE (this test's own output file), RUECKGABE (expected exit code),
#   and either ERWARTET (expected stdout) or FEHLER (a regular expression for stderr).
execute_process(COMMAND ${ZKRUN} ${ARGS}
    OUTPUT_FILE ${AUSGABE}
    ERROR_VARIABLE fehlertext
    RESULT_VARIABLE rueckgabe)

set(fehlgeschlagen FALSE)
if(NOT rueckgabe STREQUAL RUECKGABE)
    message(SEND_ERROR "exit code ${rueckgabe}, expected ${RUECKGABE}; stderr: ${fehlertext}")
endif()
if(DEFINED FEHLER)
    if(NOT fehlertext MATCHES "${FEHLER}")
        message(SEND_ERROR "stderr does not match '${FEHLER}':\n${fehlertext}")
    endif()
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
            OUTPUT_QUIET ERROR_QUIET)
        execute_process(COMMAND diff -u ${AUSGABE}.erwartet.txt ${AUSGABE}.txt
            OUTPUT_VARIABLE unterschied)
        message(SEND_ERROR "output differs from ${ERWARTET}:\n${unterschied}")
    endif()
endif()
