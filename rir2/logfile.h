// An append-only stream over a file that is never kept open.
//
// Every write opens the file for appending, writes and closes it again, so the text is on disk
// after each call even when the program dies right after. A LogFile cannot be read or
// positioned: `can` answers true only for write access alone, and read, tell and seek raise
// BadStateException. Writing never raises: a file that cannot be opened, written or closed shows
// as a count below the one offered (0 when nothing is known to have reached the file); so does a
// write that signals interrupt again and again (rir2/uninterrupted.h), which never holds the
// program.
//
// Only a regular file is ever written, and only one with no other name: a symbolic link in the
// file's place is not followed, a FIFO is not waited on (nor written to), and a hard link (a second
// name of another file, whose content the append would change) is not written; the text is lost
// then, as for a file that cannot be opened. The path is looked at once more after each open
// (rir2/onlyname.h), and a file kept out (keepOut: the settings file) is never written, whatever
// name leads to it.
#ifndef RIR2_LOGFILE_H
#define RIR2_LOGFILE_H

#include "rir2/rirstring.h"
#include "rir2/stream.h"

namespace RIR
{

class LogFile : public Stream
{
public:
    // Stores the path; opens nothing.
    explicit LogFile(const char* pszPath);

    // Raises BadStateException "RIR::LogFile::read : LogFiles can't be read".
    int read(int n, void* pBuffer) override;
    // Appends n bytes to the file; the count written, or 0 when it cannot be opened or is no
    // regular file.
    int write(int n, const void* pBuffer) override;
    // Both raise BadStateException "RIR::LogFile::read : LogFiles can't be seeked".
    int tell() override;
    void seek(int nPosition) override;
    // The file's length; 0 when it cannot be opened or is no regular file.
    int size() override;
    // True only for SA_WRITE alone.
    bool can(int nAccess) override;

    String getPath() const { return m_sPath; }
    // From now on the file at pszPath (looked at by that path at each write) is never appended
    // to, whatever name leads to it; "" keeps nothing out.
    void keepOut(const char* pszPath) { m_sKeptOut = pszPath ? pszPath : ""; }
    String getKeptOut() const { return m_sKeptOut; }

private:
    String m_sPath;
    String m_sKeptOut;
};

} // namespace RIR

#endif
