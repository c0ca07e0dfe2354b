// SDLMutexImpl: the SDL lock behind the application's Mutex.
#include "platform/sdl/sdlmutex.h"
#include "platform/sdl/sdlplatform.h"

#include "testkit/fakeappservices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <thread>
#include <type_traits>

// AddressSanitizer's allocator keeps its own statistics: gcc says so by __SANITIZE_ADDRESS__,
// clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define DBD_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DBD_TEST_ASAN 1
#endif
#endif

#ifdef DBD_TEST_ASAN
// The sanitizer's allocator statistics (its runtime has them; gcc ships no header for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

static_assert(!std::is_copy_constructible_v<SDLMutexImpl>, "one SDL mutex per object");
static_assert(std::has_virtual_destructor_v<MutexImpl>, "Mutex deletes it as a MutexImpl");

namespace
{

// Bytes the program holds from the allocator now.
size_t allocatedBytes()
{
#ifdef DBD_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(SDLMutexTest, LockAndUnlockAnswerZero)
{
    SDLMutexImpl mutex;
    EXPECT_EQ(0, mutex.lock());
    EXPECT_EQ(0, mutex.unlock());
    EXPECT_EQ(0, mutex.lock());
    EXPECT_EQ(0, mutex.unlock());
}

TEST(SDLMutexTest, NeverLockedMutexIsDestroyed)
{
    // The first mutex may make what SDL keeps for good; the next ones leave nothing behind.
    std::unique_ptr<SDLMutexImpl>(new SDLMutexImpl());
    const size_t nBefore = allocatedBytes();
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<SDLMutexImpl> pMutex(new SDLMutexImpl());
        EXPECT_GT(allocatedBytes(), nBefore) << "the mutex and its SDL lock are made";
    }
    EXPECT_EQ(nBefore, allocatedBytes()) << "each one destroyed with its SDL lock";
}

TEST(SDLMutexTest, KeepsOtherThreadsOut)
{
    SDLMutexImpl mutex;
    const int nRounds = 100000;
    long nCounter = 0;
    auto work = [&]()
    {
        for (int i = 0; i < nRounds; ++i)
        {
            mutex.lock();
            // A read and a later write: without the lock, the threads lose increments.
            const long nSeen = nCounter;
            nCounter = nSeen + 1;
            mutex.unlock();
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(2L * nRounds, nCounter);
}

TEST(SDLMutexTest, ApplicationMutexLocksThroughThePlatform)
{
    SDLPlatform platform;
    FakeAppServices app(&platform);
    Mutex mutex;
    ASSERT_TRUE(mutex.hasImpl());
    EXPECT_EQ(0, mutex.lock());
    EXPECT_EQ(0, mutex.unlock());
}

TEST(SDLMutexTest, PlatformMakesANewLockEachTime)
{
    SDLPlatform platform;
    std::unique_ptr<MutexImpl> pFirst(platform.createMutexImpl());
    std::unique_ptr<MutexImpl> pSecond(platform.createMutexImpl());
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, dynamic_cast<SDLMutexImpl*>(pFirst.get()));
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(0, pFirst->lock());
    // Another thread gets the second lock while the first is held.
    int nOther = -1;
    std::thread(
        [&]()
        {
            nOther = pSecond->lock();
            pSecond->unlock();
        })
        .join();
    EXPECT_EQ(0, nOther);
    EXPECT_EQ(0, pFirst->unlock());
}

} // namespace
