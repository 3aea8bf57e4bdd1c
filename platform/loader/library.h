// Shared libraries opened at run time, by their fixed soname, the first time a run needs them:
// a start loads only what it uses (the desktop window's SDL2, the terminal's ncurses, fontconfig
// when a font file is missing), and a run that needs none of them never maps them nor the
// libraries they bring.
//
// The functions (and variables) a part of the program uses are listed once, in an X-macro of
// (prefix, name) pairs, and looked up into one table whose pointers have the very types the
// library's own header declares:
//
//   #define ZK_PNG_FUNCTIONS(X) X(png_, image_free) X(png_, image_write_to_stdio)
//   struct PngFunctions { ZK_LIBRARY_TABLE(ZK_PNG_FUNCTIONS) };
//   zk::loader::Library<PngFunctions> png("libpng16.so.16", "libpng");
//   if (png.Load().empty()) png->image_free(&image);
#pragma once

#include <dlfcn.h>

#include <string>

namespace zk::loader {

// Gives the address of `symbol` in an open library through `slot`; false when it has none.
template <class Pointer> bool Find(void* library, const char* symbol, Pointer& slot) {
    slot = reinterpret_cast<Pointer>(dlsym(library, symbol));
    return slot != nullptr;
}

// Opens `soname` and hands it to `findAll`, which gives the first symbol the library lacks
// (nullptr when it has them all). Gives "" on success; else, for a person to read, why it cannot
// be used, naming `package` (what to install), and the library is closed again.
std::string Open(const char* soname, const char* package, void* table,
                 const char* (*findAll)(void* library, void* table));

// A library and its table. Single-threaded: loaded by the thread that runs the program.
template <class Table> class Library {
  public:
    constexpr Library(const char* soname, const char* package)
        : soname_(soname), package_(package) {}

    // Opens the library and looks every entry up, the first time; gives "" when all are there,
    // else what is missing (the same message on every call). A library that opened stays loaded.
    const std::string& Load() {
        if (!tried_) {
            tried_ = true;
            failure_ = Open(soname_, package_, &table_, &FindAll);
            if (!failure_.empty()) table_ = {};
        }
        return failure_;
    }

    const char* Soname() const { return soname_; }

    // The table; its entries are null until Load() has given "".
    const Table& operator*() const { return table_; }
    const Table* operator->() const { return &table_; }

  private:
    static const char* FindAll(void* library, void* table) {
        return static_cast<Table*>(table)->FindAll(library);
    }

    const char* soname_;
    const char* package_;
    bool tried_ = false;
    std::string failure_;
    Table table_;
};

} // namespace zk::loader

// The body of a table struct for an X-macro list of (prefix, name) pairs: a pointer named `name`
// to the library's `prefix##name`, typed as its header declares it (a function pointer, or for a
// variable a pointer to it), and FindAll, which looks each one up in order.
#define ZK_LIBRARY_TABLE(LIST)                                                                     \
    LIST(ZK_LIBRARY_ENTRY)                                                                         \
    const char* FindAll([[maybe_unused]] void* library) {                                          \
        LIST(ZK_LIBRARY_FIND)                                                                      \
        return nullptr;                                                                            \
    }
#define ZK_LIBRARY_ENTRY(prefix, name) decltype(&::prefix##name) name = nullptr;
#define ZK_LIBRARY_FIND(prefix, name)                                                              \
    if (!::zk::loader::Find(library, #prefix #name, name)) return #prefix #name;
