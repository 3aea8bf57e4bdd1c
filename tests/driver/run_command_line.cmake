# Runs PROGRAM with the list ARGS (standard input from INPUT when given) and checks its exit code
# against EXIT and its standard output and error against the regular expressions STDOUT, STDERR.
set(input_option "")
if(INPUT)
    set(input_option INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} ${input_option} RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
message("stdout:\n${out}\nstderr:\n${err}")
if(NOT code STREQUAL EXIT)
    message(FATAL_ERROR "exit code ${code}, expected ${EXIT}")
endif()
if(STDOUT AND NOT out MATCHES "${STDOUT}")
    message(FATAL_ERROR "standard output does not match: ${STDOUT}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match: ${STDERR}")
endif()
