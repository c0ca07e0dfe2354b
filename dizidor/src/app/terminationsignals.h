// Termination signals: SIGTERM, SIGINT and SIGHUP end the program in order.
//
// installTerminationSignals gives each of them a handler that only notes the signal; GameApp's
// frame loop takes the note after each frame's events (takeTerminationSignal) and quits without
// asking, so the exit slot runs (the settings are saved) and the process ends on its own within a
// frame. Without it SDL turns these signals into a window close, which a game may answer with an
// exit question, and a run that nobody answers (a headless run, a logout, Ctrl-C in a terminal,
// `timeout`) would go on for ever. A window's close button stays a quit request to be asked.
//
// A signal the process was started with ignored (a background job's SIGINT, nohup's SIGHUP)
// stays ignored, as SDL leaves it too. A second signal of a kind while the first is still being
// handled takes the default action: a program that no longer runs its frames can still be ended.
// Nor does one signal depend on the frames: when no frame has taken it within
// TERMINATION_GRACE_SECONDS (the program is still starting, or stuck in a call), the signal takes
// its default action then (a timer on SIGALRM), so that the program ends within a second in every
// state.
//
//     initSignals();                  // the crash hooks (crashhooks.h)
//     installTerminationSignals();    // before SDL starts, which keeps a handler it finds
#ifndef DIZIDOR_APP_TERMINATIONSIGNALS_H
#define DIZIDOR_APP_TERMINATIONSIGNALS_H

enum
{
    TERMINATION_GRACE_SECONDS = 1
};

void installTerminationSignals();

// The last termination signal noted since the previous call, 0 when none; taking it stops the
// grace timer, so the caller ends the program in order. Main thread.
int takeTerminationSignal();

#endif
