// The waker: one SDL event when the watched descriptor becomes readable, then none until it is
// re-armed, however long the descriptor stays readable.
#include "display/desktop/request_waker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "display/desktop/sdl_library.h"

namespace zk::desktop {
namespace {

class RequestWakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LoadSdl(), ""); // the waker's own calls go through the loaded table
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        eventType_ = SDL_RegisterEvents(1);
        ASSERT_EQ(pipe(pipe_), 0);
    }
    void TearDown() override {
        close(pipe_[0]);
        close(pipe_[1]);
        SDL_Quit();
    }

    // Waits for the next event, at most `ms` milliseconds; gives whether it is the waker's.
    bool WokenWithin(int ms) {
        SDL_Event event{};
        while (SDL_WaitEventTimeout(&event, ms) != 0)
            if (event.type == eventType_) return true;
        return false;
    }

    void MakeReadable() { ASSERT_EQ(write(pipe_[1], "x", 1), 1); }

    Uint32 eventType_ = 0;
    int pipe_[2] = {-1, -1};
};

TEST_F(RequestWakerTest, WakesOnceAReadableDescriptorUntilRearmed) {
    RequestWaker waker(pipe_[0], eventType_);
    EXPECT_TRUE(waker.Watches(pipe_[0]));
    EXPECT_FALSE(WokenWithin(50)) << "woken with nothing to read";
    MakeReadable();
    EXPECT_TRUE(WokenWithin(5000));
    // Still readable (nothing was read), but not re-armed: no second event.
    EXPECT_FALSE(WokenWithin(200));
    waker.Rearm();
    EXPECT_TRUE(WokenWithin(5000)) << "re-armed on a still readable descriptor";
}

TEST_F(RequestWakerTest, KeepsWatchingWhenTheOriginalDescriptorIsClosed) {
    const int original = dup(pipe_[0]);
    RequestWaker waker(original, eventType_);
    close(original); // the registry closed its own
    MakeReadable();
    EXPECT_TRUE(WokenWithin(5000));
}

TEST_F(RequestWakerTest, StopsWhileWaiting) {
    // Destroyed while its thread waits (a hang would stop the test): its thread is gone, so a
    // request arriving afterwards wakes nobody.
    {
        RequestWaker waker(pipe_[0], eventType_);
        EXPECT_FALSE(WokenWithin(50));
    }
    MakeReadable();
    EXPECT_FALSE(WokenWithin(200)) << "woken by a waker already destroyed";
    {
        RequestWaker waker(-1, eventType_); // nothing to watch
        EXPECT_FALSE(waker.Watches(pipe_[0]));
        EXPECT_FALSE(WokenWithin(50)) << "woken with nothing to watch";
    }
}

} // namespace
} // namespace zk::desktop
