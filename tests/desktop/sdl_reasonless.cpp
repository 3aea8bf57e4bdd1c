// A stand-in for libSDL2 that starts, then opens no window and never says why: SDL_GetError gives
// NULL, as an SDL built without its messages may. The program must report the window it could
// not open, with "no reason given", rather than build a string from NULL.
extern "C" {
int SDL_Init(unsigned) {
    return 0;
}
const char* SDL_GetError() {
    return nullptr;
}
void* SDL_CreateWindow(const char*, int, int, int, int, unsigned) {
    return nullptr;
}
int SDL_GetDisplayUsableBounds(int, void*) {
    return -1;
}
}

// Every other function the window looks up, there but never reached.
#define ZK_UNREACHED(name)                                                                         \
    extern "C" void* SDL_##name() {                                                                \
        return nullptr;                                                                            \
    }
ZK_UNREACHED(Quit)
ZK_UNREACHED(SetHint)
ZK_UNREACHED(free)
ZK_UNREACHED(DestroyWindow)
ZK_UNREACHED(ShowWindow)
ZK_UNREACHED(SetWindowTitle)
ZK_UNREACHED(SetWindowMinimumSize)
ZK_UNREACHED(RestoreWindow)
ZK_UNREACHED(RaiseWindow)
ZK_UNREACHED(SetWindowIcon)
ZK_UNREACHED(GetWindowSurface)
ZK_UNREACHED(UpdateWindowSurface)
ZK_UNREACHED(CreateRGBSurfaceWithFormat)
ZK_UNREACHED(CreateRGBSurfaceWithFormatFrom)
ZK_UNREACHED(FreeSurface)
ZK_UNREACHED(UpperBlit)
ZK_UNREACHED(FillRect)
ZK_UNREACHED(MapRGB)
ZK_UNREACHED(RegisterEvents)
ZK_UNREACHED(EventState)
ZK_UNREACHED(WaitEvent)
ZK_UNREACHED(WaitEventTimeout)
ZK_UNREACHED(GetTicks)
ZK_UNREACHED(PushEvent)
ZK_UNREACHED(GetMouseState)
ZK_UNREACHED(SetClipboardText)
ZK_UNREACHED(GetClipboardText)
