// System calls that a signal may interrupt (EINTR), made again a bounded number of times.
//
// A call that a signal interrupts before it did anything fails with EINTR and may simply be made
// again. Made again for ever, a signal that keeps coming (a timer, a stream of SIGCHLD) would
// hold the program in that call; given up at once, a single signal would fail a read or a save.
// Here a call is made again up to UNINTERRUPTED_CALL_TRIES times in all; an interruption past
// that counts as the call's failure, with errno EINTR:
//     const ssize_t nGot = RIR::callUninterrupted([&] { return ::read(nFd, aBuffer, nSize); });
//     if (RIR::writeUninterrupted(nFd, pText, nLength) != nLength) ... // errno says why
//
// Nothing here allocates or touches anything but errno, so both may be used inside a signal
// handler (with a call that is itself safe there).
#ifndef RIR2_UNINTERRUPTED_H
#define RIR2_UNINTERRUPTED_H

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace RIR
{

enum
{
    // How often an interrupted call is made in all before the interruption is its failure.
    UNINTERRUPTED_CALL_TRIES = 64
};

// Makes the system call fnCall (a callable returning -1 with errno on failure) again while it is
// interrupted by a signal, UNINTERRUPTED_CALL_TRIES times in all at most. Its last answer, errno
// left as the call set it.
template <typename Call> auto callUninterrupted(Call fnCall) -> decltype(fnCall())
{
    for (int nTry = 1;; ++nTry)
    {
        const auto nResult = fnCall();
        if (nResult != -1 || errno != EINTR || nTry >= UNINTERRUPTED_CALL_TRIES)
            return nResult;
    }
}

// Writes all nSize bytes of pData to the descriptor, one write after another, each made again
// when interrupted (callUninterrupted). The count written: nSize when all went, fewer when a
// write failed (errno set by it) or wrote nothing (errno ENOSPC).
inline size_t writeUninterrupted(int nFd, const void* pData, size_t nSize)
{
    const char* pBytes = static_cast<const char*>(pData);
    size_t nDone = 0;
    while (nDone < nSize)
    {
        const ssize_t nWritten =
            callUninterrupted([&] { return ::write(nFd, pBytes + nDone, nSize - nDone); });
        if (nWritten < 0)
            return nDone;
        if (nWritten == 0)
        {
            errno = ENOSPC;
            return nDone;
        }
        nDone += (size_t)nWritten;
    }
    return nDone;
}

} // namespace RIR

#endif
