// SDL2 for the desktop window, opened only once a window is wanted: a script run, the terminal
// front-end and --help do not load it, nor the fifty-odd libraries it brings with it (X11,
// Wayland, sound servers, codecs), which would otherwise cost every start time and memory. SDL's
// headers are used as they are; the functions the window calls are looked up by name, once, into
// one table.
#pragma once

#include <SDL.h>

#include <string>

namespace zk::desktop {

// The library as installed (its soname).
inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// Every SDL function the window calls, named without "SDL_" (SDL_BlitSurface is a macro over
// UpperBlit).
#define ZK_SDL_FUNCTIONS(X)                                                                        \
    X(Init)                                                                                        \
    X(Quit)                                                                                        \
    X(GetError)                                                                                    \
    X(SetHint)                                                                                     \
    X(free)                                                                                        \
    X(CreateWindow)                                                                                \
    X(DestroyWindow)                                                                               \
    X(ShowWindow)                                                                                  \
    X(SetWindowTitle)                                                                              \
    X(SetWindowMinimumSize)                                                                        \
    X(GetDisplayUsableBounds)                                                                      \
    X(RestoreWindow)                                                                               \
    X(RaiseWindow)                                                                                 \
    X(SetWindowIcon)                                                                               \
    X(GetWindowSurface)                                                                            \
    X(UpdateWindowSurface)                                                                         \
    X(CreateRGBSurfaceWithFormat)                                                                  \
    X(CreateRGBSurfaceWithFormatFrom)                                                              \
    X(FreeSurface)                                                                                 \
    X(UpperBlit)                                                                                   \
    X(FillRect)                                                                                    \
    X(MapRGB)                                                                                      \
    X(RegisterEvents)                                                                              \
    X(EventState)                                                                                  \
    X(WaitEvent)                                                                                   \
    X(WaitEventTimeout)                                                                            \
    X(GetTicks)                                                                                    \
    X(PushEvent)                                                                                   \
    X(GetMouseState)                                                                               \
    X(SetClipboardText)                                                                            \
    X(GetClipboardText)

// The functions, each with the type SDL's header declares for it.
struct SdlFunctions {
#define ZK_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    ZK_SDL_FUNCTIONS(ZK_SDL_POINTER)
#undef ZK_SDL_POINTER
};

// Opens SDL2 and looks its functions up, the first time it is called; gives "" when all of them
// are there, else what is missing, for a person to read. A library that opened stays loaded.
const std::string& LoadSdl();

// The functions; to be called only once LoadSdl() has given "".
const SdlFunctions& Sdl();

} // namespace zk::desktop
