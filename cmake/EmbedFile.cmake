# Writes INPUT's bytes as a C++ source defining zk_resource_data and zk_resource_size.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
     "// Generated from ${INPUT}.\n#include <cstddef>\n"
     "extern \"C\" {\nalignas(8) extern const unsigned char zk_resource_data[] = {\n${bytes}0};\n"
     "extern const std::size_t zk_resource_size = ${size};\n}\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
