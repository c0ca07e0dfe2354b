#include "rir2/logfile.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/onlyname.h"
#include "rir2/uninterrupted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RIR
{

namespace
{

// How often a log whose name is taken away or given to another file right after its open is
// opened again before the text is given up.
const int OPEN_TRIES = 4;

// Opens the path without following a link in its last place and without waiting (a FIFO opens
// at once or not at all); -1 unless it is a regular file and, to be written, the path's file and
// its only name once opened (rir2/onlyname.h), and not the file at pszKeptOut: appending to a
// hard link would append to the file of its other name (the settings file, say), and so would
// appending to a file whose second name was taken away between the open and the look.
int openRegular(const char* pszPath, int nFlags, const char* pszKeptOut)
{
    const bool bWritten = (nFlags & O_ACCMODE) != O_RDONLY;
    for (int nTry = 0; nTry < OPEN_TRIES; ++nTry)
    {
        const int nFd = callUninterrupted(
            [&] { return ::open(pszPath, nFlags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644); });
        if (nFd < 0)
            return -1;
        NameCheck eName = NAME_OWN;
        struct stat st;
        if (bWritten)
            eName = checkOnlyName(nFd, pszPath, pszKeptOut);
        else if (fstat(nFd, &st) != 0 || !S_ISREG(st.st_mode))
            eName = NAME_NOT_REGULAR;
        if (eName == NAME_OWN)
            return nFd;
        ::close(nFd);
        // A file that was moved away (or replaced) since the open is opened again: what now
        // stands at the path gets the text, once it is a file of its own.
        if (eName != NAME_MOVED)
            return -1;
    }
    return -1;
}

} // namespace

LogFile::LogFile(const char* pszPath) : m_sPath(pszPath)
{
    RIR_TRACE("LogFile::LogFile");
}

int LogFile::read(int, void*)
{
    RIR_TRACE("LogFile::read");
    RIR_THROW(BadStateException, "RIR::LogFile::read : LogFiles can't be read");
}

int LogFile::write(int n, const void* pBuffer)
{
    RIR_TRACE("LogFile::write");
    if (n < 0)
        return 0;
    RIR_TRACE_LINE();
    const int nFd = openRegular(m_sPath.c_str(), O_WRONLY | O_APPEND | O_CREAT, m_sKeptOut.c_str());
    if (nFd < 0)
        return 0;
    // A write that signals keep interrupting gives up (writeUninterrupted): the text is lost
    // then, as on a full disk, and the program goes on.
    const int nWritten = (int)writeUninterrupted(nFd, pBuffer, (size_t)n);
    // The data is only known to be in the file once the close has succeeded.
    if (::close(nFd) != 0)
        return 0;
    return nWritten;
}

int LogFile::tell()
{
    RIR_TRACE("LogFile::tell");
    RIR_THROW(BadStateException, "RIR::LogFile::read : LogFiles can't be seeked");
}

void LogFile::seek(int)
{
    RIR_TRACE("LogFile::seek");
    RIR_THROW(BadStateException, "RIR::LogFile::read : LogFiles can't be seeked");
}

int LogFile::size()
{
    RIR_TRACE("LogFile::size");
    const int nFd = openRegular(m_sPath.c_str(), O_RDONLY, nullptr);
    if (nFd < 0)
        return 0;
    struct stat st;
    int nSize = 0;
    if (fstat(nFd, &st) == 0)
        nSize = st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : (int)st.st_size;
    ::close(nFd);
    return nSize;
}

bool LogFile::can(int nAccess)
{
    return nAccess == SA_WRITE;
}

} // namespace RIR
