// Termination signals: a signal is only noted, for the frame loop to quit in order; when no frame
// takes it (the program still starting, or stuck in a call that the handler restarts), it ends
// the program by itself within the grace time. Each case runs in a child process of its own,
// since it changes how the process handles signals.
#include "app/terminationsignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

[[noreturn]] void failIn(const char* pszWhat)
{
    std::fprintf(stderr, "%s\n", pszWhat);
    std::exit(1);
}

} // namespace

// A start blocked in a call that the handler restarts (a read nobody answers): the signal still
// ends the program, as if it had had no handler.
TEST(TerminationSignals, SignalThatNoFrameTakesEndsTheProgramByItself)
{
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(nSignal);
        auto blockedStart = [nSignal]
        {
            installTerminationSignals();
            int anPipe[2];
            if (pipe(anPipe) != 0)
                failIn("no pipe");
            raise(nSignal);
            char c = 0;
            while (true)
                (void)!read(anPipe[0], &c, 1);
        };
        EXPECT_EXIT(blockedStart(), ::testing::KilledBySignal(nSignal), "");
    }
}

// Taken by a frame, the signal is the caller's to act on: the grace timer stops with it.
TEST(TerminationSignals, TakenSignalStopsTheGraceTimer)
{
    auto taken = []
    {
        installTerminationSignals();
        if (takeTerminationSignal() != 0)
            failIn("a signal before any came");
        raise(SIGTERM);
        // The timer runs: alarm reports the time left (and is set again).
        const unsigned nLeft = alarm(0);
        if (nLeft == 0 || nLeft > (unsigned)TERMINATION_GRACE_SECONDS)
            failIn("no grace timer after the signal");
        alarm(nLeft);
        if (takeTerminationSignal() != SIGTERM)
            failIn("the signal was not noted");
        if (alarm(0) != 0)
            failIn("the grace timer still runs after the signal was taken");
        if (takeTerminationSignal() != 0)
            failIn("the signal was taken twice");
        std::exit(0);
    };
    EXPECT_EXIT(taken(), ::testing::ExitedWithCode(0), "");
}

// A signal the process was started with ignored stays ignored.
TEST(TerminationSignals, IgnoredSignalStaysIgnored)
{
    auto ignored = []
    {
        std::signal(SIGHUP, SIG_IGN);
        installTerminationSignals();
        raise(SIGHUP);
        if (takeTerminationSignal() != 0 || alarm(0) != 0)
            failIn("an ignored signal was noted");
        std::exit(0);
    };
    EXPECT_EXIT(ignored(), ::testing::ExitedWithCode(0), "");
}
