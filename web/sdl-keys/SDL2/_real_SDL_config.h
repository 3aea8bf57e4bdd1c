// The web build takes nothing from SDL but its key codes and modifier bits (SDL_keycode.h), so
// that the page maps keys with the desktop window's own key table: the configuration says only
// which standard headers the browser's C library has.
#pragma once
#define HAVE_LIBC 1
#define HAVE_STDINT_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDARG_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_INTTYPES_H 1
