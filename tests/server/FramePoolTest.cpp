#include "server/FramePool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

using server::FramePool;

TEST(FramePoolTest, AFrameIsReusedOnlyForSizesItHolds) {
    void* small = FramePool::Allocate(100);
    FramePool::Release(small, 100);
    // The same class gets the kept frame back; a larger size must not.
    void* larger = FramePool::Allocate(400);
    EXPECT_NE(larger, small);
    std::memset(larger, 0x5a, 400);
    void* again = FramePool::Allocate(90);
    EXPECT_EQ(again, small);
    std::memset(again, 0x5a, 90);
    FramePool::Release(again, 90);
    FramePool::Release(larger, 400);
}

TEST(FramePoolTest, ManyFramesAtOnceAndLargeOnesAreWholeAndGoBack) {
    // More frames than the cache keeps, and sizes past its largest class, on threads that end.
    const auto work = [] {
        for (const std::size_t size : {48u, 1500u, 20000u}) {
            std::vector<void*> frames;
            for (int i = 0; i < 3000; ++i) {
                frames.push_back(FramePool::Allocate(size));
                std::memset(frames.back(), i, size);
            }
            for (void* frame : frames) {
                FramePool::Release(frame, size);
            }
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    work();
}

}  // namespace
