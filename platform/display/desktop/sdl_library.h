// SDL2 for the desktop window, opened only once a window is wanted: a script run, the terminal
// front-end and --help do not load it, nor the fifty-odd libraries it brings with it (X11,
// Wayland, sound servers, codecs), which would otherwise cost every start time and memory. SDL's
// headers are used as they are; the functions the window calls are looked up by name, once, into
// one table.
#pragma once

#include <SDL.h>

#include "loader/library.h"

#include <string>

namespace zk::desktop {

// The library as installed (its soname).
inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// Every SDL function the window calls (SDL_BlitSurface is a macro over UpperBlit), named in the
// table without "SDL_".
#define ZK_SDL_FUNCTIONS(X)                                                                        \
    X(SDL_, Init)                                                                                  \
    X(SDL_, Quit)                                                                                  \
    X(SDL_, GetError)                                                                              \
    X(SDL_, SetHint)                                                                               \
    X(SDL_, free)                                                                                  \
    X(SDL_, CreateWindow)                                                                          \
    X(SDL_, DestroyWindow)                                                                         \
    X(SDL_, ShowWindow)                                                                            \
    X(SDL_, SetWindowTitle)                                                                        \
    X(SDL_, SetWindowMinimumSize)                                                                  \
    X(SDL_, GetDisplayUsableBounds)                                                                \
    X(SDL_, RestoreWindow)                                                                         \
    X(SDL_, RaiseWindow)                                                                           \
    X(SDL_, SetWindowIcon)                                                                         \
    X(SDL_, GetWindowSurface)                                                                      \
    X(SDL_, UpdateWindowSurface)                                                                   \
    X(SDL_, CreateRGBSurfaceWithFormat)                                                            \
    X(SDL_, CreateRGBSurfaceWithFormatFrom)                                                        \
    X(SDL_, FreeSurface)                                                                           \
    X(SDL_, UpperBlit)                                                                             \
    X(SDL_, FillRect)                                                                              \
    X(SDL_, MapRGB)                                                                                \
    X(SDL_, RegisterEvents)                                                                        \
    X(SDL_, EventState)                                                                            \
    X(SDL_, WaitEvent)                                                                             \
    X(SDL_, WaitEventTimeout)                                                                      \
    X(SDL_, GetTicks)                                                                              \
    X(SDL_, PushEvent)                                                                             \
    X(SDL_, GetMouseState)                                                                         \
    X(SDL_, SetClipboardText)                                                                      \
    X(SDL_, GetClipboardText)

// The functions, each with the type SDL's header declares for it.
struct SdlFunctions {
    ZK_LIBRARY_TABLE(ZK_SDL_FUNCTIONS)
};

// Opens SDL2 and looks its functions up, the first time it is called; gives "" when all of them
// are there, else what is missing, for a person to read. A library that opened stays loaded.
const std::string& LoadSdl();

// The functions; to be called only once LoadSdl() has given "".
const SdlFunctions& Sdl();

// Why SDL's last call failed, as SDL_GetError says; "no reason given" when it says nothing (an
// SDL built without its messages, or a stand-in for it, may give NULL).
std::string SdlError();

} // namespace zk::desktop
