// Libraries opened at run time by soname, with their functions looked up into a typed table: a
// library that is there with everything, one that cannot be loaded, and one that lacks a
// function, each said once and the same on every later call.
#include "loader/library.h"

#include <gtest/gtest.h>
#include <unistd.h>

// Declared for the table's type only: no library has it.
extern "C" int zk_no_such_function(void);

namespace zk::loader {
namespace {

#define ZK_TEST_PRESENT(X) X(, getpid) X(, getppid)
struct Present {
    ZK_LIBRARY_TABLE(ZK_TEST_PRESENT)
};

#define ZK_TEST_LACKING(X) X(, getpid) X(zk_, no_such_function) X(, getppid)
struct Lacking {
    ZK_LIBRARY_TABLE(ZK_TEST_LACKING)
};

TEST(Loader, ALibraryWithEveryFunctionFillsTheTableWithItsOwnFunctions) {
    Library<Present> libc("libc.so.6", "the C library");
    EXPECT_EQ(libc.Load(), "");
    ASSERT_NE(libc->getpid, nullptr);
    EXPECT_EQ(libc->getpid(), getpid());
    EXPECT_EQ(libc->getppid(), getppid());
}

TEST(Loader, ALibraryThatCannotBeLoadedIsNamedWithWhatToInstall) {
    Library<Present> missing("libzelkor-nowhere.so.7", "Nowhere");
    const std::string& failure = missing.Load();
    EXPECT_EQ(failure.rfind("libzelkor-nowhere.so.7 cannot be loaded; is Nowhere installed? (", 0),
              0u)
        << failure;
    EXPECT_EQ(missing->getpid, nullptr);
    EXPECT_EQ(&missing.Load(), &failure) << "tried again";
}

TEST(Loader, ALibraryThatLacksAFunctionNamesItAndLeavesTheTableEmpty) {
    Library<Lacking> libc("libc.so.6", "C library");
    EXPECT_EQ(libc.Load(), "libc.so.6 lacks zk_no_such_function; a newer C library is needed");
    EXPECT_EQ(libc->getpid, nullptr) << "an entry found before the missing one was kept";
    EXPECT_EQ(libc->getppid, nullptr);
    EXPECT_EQ(libc.Load(), "libc.so.6 lacks zk_no_such_function; a newer C library is needed");
}

} // namespace
} // namespace zk::loader
