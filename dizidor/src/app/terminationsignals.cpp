#include "app/terminationsignals.h"

#include "rir2/calltrace.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{

const int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// The signal noted and not taken yet, 0 when none.
volatile sig_atomic_t s_nSignal = 0;

// Async-signal-safe only from here to the end of the namespace.
void noteSignal(int nSignal)
{
    s_nSignal = nSignal;
    alarm(TERMINATION_GRACE_SECONDS);
}

// The grace time is over and no frame took the signal: it ends the program as if it had had no
// handler.
void endUntaken(int)
{
    const int nSignal = s_nSignal;
    if (nSignal == 0)
        return; // taken meanwhile
    signal(nSignal, SIG_DFL);
    raise(nSignal);
    _exit(128 + nSignal);
}

} // namespace

void installTerminationSignals()
{
    RIR_TRACE("installTerminationSignals");
    struct sigaction grace;
    std::memset(&grace, 0, sizeof grace);
    grace.sa_handler = &endUntaken;
    sigemptyset(&grace.sa_mask);
    grace.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &grace, nullptr);
    for (int nSignal : TERMINATION_SIGNALS)
    {
        struct sigaction current;
        if (sigaction(nSignal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        // SA_RESETHAND: the handler serves once, so a second signal ends the process at once.
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = &noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(nSignal, &action, nullptr);
    }
}

int takeTerminationSignal()
{
    const int nSignal = s_nSignal;
    if (nSignal != 0)
    {
        // Cleared first: a timer that fires in between finds nothing to end.
        s_nSignal = 0;
        alarm(0);
    }
    return nSignal;
}
