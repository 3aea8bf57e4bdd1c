# Fills the manual page's version and KEYS section in (cmake -P, at build time):
#   -DINPUT=man/zelkor.1.in -DKEYS=<the section zk_man_keys wrote> -DOUTPUT=<the page>
#   -DPROJECT_VERSION=<version>
file(READ ${KEYS} ZK_MAN_KEYS)
configure_file(${INPUT} ${OUTPUT} @ONLY)
