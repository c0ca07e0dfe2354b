#include "app/terminationsignals.h"

#include "rir2/calltrace.h"

#include <csignal>
#include <cstring>

namespace
{

const int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t s_nSignal = 0;

void noteSignal(int nSignal)
{
    s_nSignal = nSignal;
}

} // namespace

void installTerminationSignals()
{
    RIR_TRACE("installTerminationSignals");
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
        s_nSignal = 0;
    return nSignal;
}
