// The web build's <SDL.h>: only SDL's key codes and modifier bits (see SDL2/_real_SDL_config.h).
#pragma once
#include <SDL_keycode.h>
