// A stand-in for libSDL2 that has SDL_Init and nothing else, as an SDL2 too old or too cut down
// for the window would: the program must say what it lacks rather than fail to start.
extern "C" int SDL_Init(unsigned) {
    return -1;
}
