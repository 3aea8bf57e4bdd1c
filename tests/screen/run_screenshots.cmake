# Runs ZELKOR on SCRIPT in a fresh directory WORKDIR and checks that the run ends with exit code 0,
# that it leaves exactly the images IMAGES (a ;-list), and that each shows the same pixels as the
# picture of that name in EXPECTED (compared by COMPARE, the png_compare tool). When the screen
# changes on purpose, the pictures in EXPECTED are taken again with the same script.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${ZELKOR} --script ${SCRIPT} WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}, expected 0:\n${errors}")
endif()
foreach(image ${IMAGES})
    if(NOT EXISTS "${WORKDIR}/${image}")
        message(FATAL_ERROR "no ${image} was written")
    endif()
    execute_process(COMMAND ${COMPARE} "${EXPECTED}/${image}" "${WORKDIR}/${image}"
                    RESULT_VARIABLE same ERROR_VARIABLE difference)
    if(NOT same EQUAL 0)
        message(FATAL_ERROR "${difference}(take the pictures again with ${SCRIPT} when the "
                            "change is meant)")
    endif()
endforeach()
file(GLOB left "${WORKDIR}/*")
list(LENGTH left count)
list(LENGTH IMAGES expected)
if(NOT count EQUAL expected)
    message(FATAL_ERROR "files other than the images were left: ${left}")
endif()
