#include "loader/library.h"

namespace zk::loader {

std::string Open(const char* soname, const char* package, void* table,
                 const char* (*findAll)(void* library, void* table)) {
    // By soname only: the dynamic loader looks in the system's library folders (and, as for
    // every library the program links, LD_LIBRARY_PATH), never at a path the program is given.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return std::string(soname) + " cannot be loaded; is " + package + " installed? (" +
               dlerror() + ")";
    const char* missing = findAll(library, table);
    if (missing == nullptr) return {};
    dlclose(library);
    return std::string(soname) + " lacks " + missing + "; a newer " + package + " is needed";
}

} // namespace zk::loader
