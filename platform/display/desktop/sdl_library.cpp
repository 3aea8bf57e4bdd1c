#include "display/desktop/sdl_library.h"

#include <dlfcn.h>

namespace zk::desktop {

namespace {

SdlFunctions functions;

template <class Function> bool Bind(void* library, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    return slot != nullptr;
}

// Looks every function up; gives the name of the first one the library lacks ("" for none).
std::string FirstMissing(void* library) {
#define ZK_SDL_LOOK_UP(name)                                                                       \
    if (!Bind(library, "SDL_" #name, functions.name)) return "SDL_" #name;
    ZK_SDL_FUNCTIONS(ZK_SDL_LOOK_UP)
#undef ZK_SDL_LOOK_UP
    return {};
}

std::string Open() {
    void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return std::string(kSdlLibrary) + " cannot be loaded; is SDL2 installed? (" + dlerror() +
               ")";
    const std::string missing = FirstMissing(library);
    if (missing.empty()) return {};
    functions = {};
    dlclose(library);
    return std::string(kSdlLibrary) + " lacks " + missing + "; a newer SDL2 is needed";
}

} // namespace

const std::string& LoadSdl() {
    static const std::string failure = Open();
    return failure;
}

const SdlFunctions& Sdl() {
    return functions;
}

} // namespace zk::desktop
