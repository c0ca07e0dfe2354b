// The single-instance rule: one running game per user and window class.
//
// The first instance holds an advisory lock (flock) on a lock file named after its window class
// in the per-user folder, and writes its process id into it. A second start finds the lock held,
// asks the first instance to come to the front (SIGUSR1 to the id in the file, when that process
// runs this same program: an id left by an earlier run may be another program's now) and gives
// up. The first instance notices the request through takeRaiseRequest, once per frame. The lock
// goes with the process, so a crashed game never blocks the next start.
//
// The lock file is a per-user file (app/userfile.h): it is opened without following a link and
// without waiting on a FIFO; anything but a regular file in its place is set aside ("<name>.bad")
// and a fresh lock file made. A lock that cannot be had at all (the file cannot be made, the
// system refuses the lock) keeps the game from starting: two games on one folder would each
// take the other's saves for their own.
//
// Usage (in main, before the log is opened: the second instance writes nothing to the log):
//     SingleInstance instance;
//     switch (instance.acquire(getDataFolder("Quillmoor/DustbowlDolly"), "Quillmoor::dbd"))
//     {
//     case SingleInstance::HELD_ELSEWHERE: return 1;   // the other one was asked to show itself
//     case SingleInstance::FAILED: ... instance.getReport() says why; return 1;
//     case SingleInstance::ACQUIRED: ...
//     }
#ifndef DBD_SHELL_SINGLEINSTANCE_H
#define DBD_SHELL_SINGLEINSTANCE_H

#include "rir2/rirstring.h"

class SingleInstance
{
public:
    SingleInstance();
    // Releases the lock.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum Result
    {
        ACQUIRED,       // this process is now the one instance of the class
        HELD_ELSEWHERE, // another holds it (and was sent the request to come to the front)
        FAILED          // no lock could be had: getReport says why
    };

    Result acquire(const RIR::String& sFolder, const char* pszClassName);
    void release();
    // One line naming the lock file: why the last acquire failed, or what it set aside on the
    // way ("... was a FIFO; kept aside as ....bad"); "" when there is nothing to tell.
    const RIR::String& getReport() const { return m_sReport; }

    // The lock file of a class in a folder: the class name with every character outside
    // [A-Za-z0-9._-] replaced by "_", then ".lock".
    static RIR::String lockFilePath(const RIR::String& sFolder, const char* pszClassName);
    // Whether a second start asked this instance to come to the front since the last call.
    static bool takeRaiseRequest();

private:
    int m_nFd;
    RIR::String m_sReport;
};

#endif
