# Writes the page's service worker (OUTPUT) from its source (SOURCE) with the build's name and the
# SHA-256 of each of its files (FILES, names in the folder DIR) written in: the worker keeps the
# files of one build together and checks each against its hash (web/sw.js). The build's name is
# the hash of the files' names and hashes, so any change to a file makes a new build, and with it
# a new worker that the browser installs.
#
#   cmake -DSOURCE=web/sw.js -DOUTPUT=out/sw.js -DDIR=out -DFILES=index.html,zelkor.js -P ...
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(lines "")
foreach(name ${FILES})
    file(SHA256 ${DIR}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    list(APPEND lines "  \"${name}\": \"${hash}\"")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 ZK_BUILD_ID)
list(JOIN lines ",\n" ZK_BUILD_HASHES)
set(ZK_BUILD_HASHES "{\n${ZK_BUILD_HASHES}\n}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
