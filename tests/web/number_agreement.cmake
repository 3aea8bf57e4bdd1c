# The number rules give the same bits in the native and the web build: both builds print their
# answers for the number fuzzer's corpus and a bank of doubles (tools/number_agreement), and the
# two outputs must be identical. NATIVE is the native program, WASM the web build's (run by NODE).
file(GLOB corpus ${CORPUS}/*)
list(SORT corpus)
if(NOT EXISTS ${WASM} OR NOT NODE)
    message("SKIPPED: no web build of the number rules (${WASM}); make web builds it")
    return()
endif()
execute_process(COMMAND ${NATIVE} ${corpus} OUTPUT_VARIABLE native RESULT_VARIABLE native_code
                TIMEOUT 120)
execute_process(COMMAND ${NODE} --no-experimental-fetch ${WASM} ${corpus}
                OUTPUT_VARIABLE web RESULT_VARIABLE web_code TIMEOUT 120)
if(NOT native_code EQUAL 0 OR NOT web_code EQUAL 0)
    message(FATAL_ERROR "exit codes: native ${native_code}, web ${web_code}")
endif()
if(NOT native STREQUAL web)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/number-agreement-native.txt "${native}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/number-agreement-web.txt "${web}")
    message(FATAL_ERROR "the builds disagree; see number-agreement-native.txt and -web.txt")
endif()
string(LENGTH "${native}" length)
message("the native and the web build agree on every case (${length} characters of answers)")
