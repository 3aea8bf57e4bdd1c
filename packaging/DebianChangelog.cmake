# Writes OUTPUT, a Debian changelog, from INPUT, the project's CHANGELOG.md: each section
# "## VERSION (YYYY-MM-DD)" becomes an entry signed by MAINTAINER on that date; its text becomes
# the entry's items (a paragraph or a "- " item each).
file(STRINGS ${INPUT} lines)
set(out "")
set(version "")
set(date "")
set(items "")

# Closes the entry being read, if any.
macro(close_entry)
    if(version)
        execute_process(COMMAND date -u -R -d "${date}" OUTPUT_VARIABLE stamp
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(APPEND out "zelkor (${version}) unstable; urgency=medium\n\n${items}\n"
               " -- ${MAINTAINER}  ${stamp}\n\n")
    endif()
endmacro()

set(item_open FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
        close_entry()
        set(version ${CMAKE_MATCH_1})
        set(date ${CMAKE_MATCH_2})
        set(items "")
        set(item_open FALSE)
    elseif(NOT version OR line MATCHES "^#")
        # the title, and anything before the first version
    elseif(line STREQUAL "")
        set(item_open FALSE)
    elseif(line MATCHES "^- (.*)$")
        string(APPEND items "  * ${CMAKE_MATCH_1}\n")
        set(item_open TRUE)
    elseif(item_open)
        string(STRIP "${line}" text)
        string(APPEND items "    ${text}\n")
    else()
        string(APPEND items "  * ${line}\n")
        set(item_open TRUE)
    endif()
endforeach()
close_entry()
string(REGEX REPLACE "\n\n$" "\n" out "${out}")
file(WRITE ${OUTPUT} "${out}")
