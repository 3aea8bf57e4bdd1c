#include "display/desktop/sdl_library.h"

namespace zk::desktop {

namespace {

loader::Library<SdlFunctions> sdl(kSdlLibrary, "SDL2");

} // namespace

const std::string& LoadSdl() {
    return sdl.Load();
}

const SdlFunctions& Sdl() {
    return *sdl;
}

} // namespace zk::desktop
