// Cancelling an online exchange while the service's name lookup hangs in the system's resolver
// (a dead DNS server answers nothing for half a minute and more): the frames go on, the cancel
// returns at once, and the transfer's worker lets go of the lookup instead of waiting for it, so
// that the game can also quit.
//
// The hang is the resolver's own: this test program replaces getaddrinfo, which libcurl's
// resolver thread calls, by one that holds every lookup of a name under ".stuck.invalid" until the
// test lets it go, and passes every other lookup on.
#include "shell/kit/downloadprobe.h"

#include "shell/curl/curlhttpclient.h"
#include "shell/downloadtransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <netdb.h>

namespace
{

const char* const STUCK_DOMAIN = ".stuck.invalid";
// How long a held lookup waits at most: the guard of a failing test, far beyond any cancel.
const auto LOOKUP_GUARD = std::chrono::seconds(60);

std::mutex g_mutex;
std::condition_variable g_changed;
int g_nHeld = 0;
bool g_bReleased = false;

bool isStuckName(const char* pszName)
{
    const size_t nName = pszName ? std::strlen(pszName) : 0;
    const size_t nDomain = std::strlen(STUCK_DOMAIN);
    return nName > nDomain && std::strcmp(pszName + nName - nDomain, STUCK_DOMAIN) == 0;
}

// Waits until the count of held lookups satisfies the condition, or the guard time passed.
template <class F> bool waitForHeld(F condition)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    return g_changed.wait_for(lock, std::chrono::seconds(20), [&] { return condition(g_nHeld); });
}

} // namespace

extern "C" int getaddrinfo(const char* __restrict pszName, const char* __restrict pszService,
                           const struct addrinfo* __restrict pHints,
                           struct addrinfo** __restrict ppResult)
{
    if (isStuckName(pszName))
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        ++g_nHeld;
        g_changed.notify_all();
        g_changed.wait_for(lock, LOOKUP_GUARD, [] { return g_bReleased; });
        --g_nHeld;
        g_changed.notify_all();
        return EAI_AGAIN;
    }
    typedef int (*Lookup)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Lookup s_pfnNext = (Lookup)dlsym(RTLD_NEXT, "getaddrinfo");
    return s_pfnNext ? s_pfnNext(pszName, pszService, pHints, ppResult) : EAI_SYSTEM;
}

TEST(StuckLookup, CancelNeitherWaitsForTheLookupNorLeavesAWorkerBehind)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_bReleased = false;
    }
    auto pClient = std::make_shared<CurlHttpClient>();
    DownloadEvents events;
    ProbeDownloadDialog dialog(events);
    ProbeOwner owner(events);
    auto pTransfer = std::make_unique<DownloadTransfer>(pClient, dialog, &owner, 10);
    pTransfer->start("http://scores.stuck.invalid/dbd_highscore.php?local=ABC", nullptr);
    ASSERT_TRUE(waitForHeld([](int n) { return n > 0; })) << "the lookup never started";

    // Frames go on while the lookup hangs.
    for (int i = 0; i < 10; ++i)
        pTransfer->update();
    EXPECT_TRUE(pTransfer->isRunning());

    // Escape: the cancel returns with the lookup still held, and the dialog goes, as the game
    // does when the player quits.
    pTransfer->cancel();
    EXPECT_FALSE(pTransfer->isRunning());
    pTransfer.reset();
    pClient.reset();
    EXPECT_TRUE(events.empty());

    // The worker has let go of the lookup, which is still held.
    EXPECT_TRUE(DownloadTransfer::waitForWorkers(20000)) << "the worker waits for the lookup";
    EXPECT_EQ(0, DownloadTransfer::getLiveWorkers());
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        EXPECT_GT(g_nHeld, 0) << "the lookup ended before the worker let go: nothing was shown";
        g_bReleased = true;
    }
    g_changed.notify_all();
    // The resolver's own thread ends by itself once its lookup returns.
    EXPECT_TRUE(waitForHeld([](int n) { return n == 0; }));
}
