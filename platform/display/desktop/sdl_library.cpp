/*
 * Keeps one lazily opened SDL2 function table; LoadSdl must have given "" before Sdl()
 * dereferences it.
 */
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

std::string SdlError() {
    const char* reason = Sdl().GetError();
    return reason != nullptr && *reason != '\0' ? reason : "no reason given";
}

} // namespace zk::desktop
