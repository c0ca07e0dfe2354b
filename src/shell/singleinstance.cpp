#include "shell/singleinstance.h"

#include "shell/gamemain.h"

#include "shell/lockfileaside.h"
#include "shell/lockfiletext.h"

#include "app/log.h"
#include "app/userfile.h"

#include "rir2/onlyname.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How often a lock file that is deleted or replaced between its open and its lock is opened
// again before the game gives up.
const int LOCK_FILE_TRIES = 8;

volatile sig_atomic_t s_bRaiseRequested = 0;

// The instance that holds the game's folder; null while none does.
SingleInstance* s_pHolder = nullptr;

void onRaiseSignal(int)
{
    s_bRaiseRequested = 1;
}

void installRaiseHandler()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &onRaiseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

// The process id written in the lock file open on nFd, as the file holds it now; 0 when it names
// none, -1 when it cannot be read.
pid_t readOwner(int nFd)
{
    LockFileText text;
    return text.read(nFd, LOCK_READ_PAST_CACHE) ? text.getOwner() : -1;
}

// The same, from the file at sPath: only for a lock file this process holds no lock on.
pid_t readOwner(const RIR::String& sPath)
{
    const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return -1;
    const pid_t nOwner = readOwner(nFd);
    close(nFd);
    return nOwner;
}

// Reads the file at sPath that a look found there (seen): false when it cannot be opened or read,
// or when the file opened is another one.
bool readFileSeen(const RIR::String& sPath, const struct stat& seen, LockFileRead eRead,
                  LockFileText* pText)
{
    const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return false;
    struct stat opened;
    const bool bRead =
        fstat(nFd, &opened) == 0 && RIR::isSameFile(seen, opened) && pText->read(nFd, eRead);
    close(nFd);
    return bRead;
}

// The program a process runs ("" when it cannot be read): the path it was started from. A
// program file replaced or deleted since (an update, a rebuild) shows in the system's link with
// " (deleted)" after the path, which is left out here: the process still runs the program of that
// path.
std::string programOf(const char* pszProc)
{
    static const std::string s_sDeleted = " (deleted)";
    char acPath[4096];
    const ssize_t nLength = readlink(pszProc, acPath, sizeof(acPath) - 1);
    std::string sPath = nLength > 0 ? std::string(acPath, (size_t)nLength) : std::string();
    if (sPath.size() > s_sDeleted.size() &&
        sPath.compare(sPath.size() - s_sDeleted.size(), s_sDeleted.size(), s_sDeleted) == 0)
        sPath.resize(sPath.size() - s_sDeleted.size());
    return sPath;
}

// Whether the process runs this very program (from the same path). The id in the lock file is
// the holder's only once it has written it: until then the file may still name a process of an
// earlier run, long gone, whose id now belongs to some other program, which the raise request
// would end.
bool runsThisProgram(pid_t nPid)
{
    const std::string sOwn = programOf("/proc/self/exe");
    const std::string sProc = "/proc/" + std::to_string((long)nPid) + "/exe";
    return !sOwn.empty() && programOf(sProc.c_str()) == sOwn;
}

// Asks the holder to come to the front.
void askToTheFront(pid_t nOwner)
{
    if (nOwner > 0 && nOwner != getpid() && runsThisProgram(nOwner))
        kill(nOwner, SIGUSR1);
}

int lockNow(int nFd)
{
    return callUninterrupted([&] { return flock(nFd, LOCK_EX | LOCK_NB); });
}

} // namespace

SingleInstance::SingleInstance()
    : m_nFolderFd(-1), m_nLockFd(-1), m_nOwnerInFile(0), m_bOwnerWritten(false), m_bBlocked(false),
      m_bBlockerRead(false)
{
    std::memset(&m_blocker, 0, sizeof(m_blocker));
}

SingleInstance::~SingleInstance()
{
    release();
}

RIR::String SingleInstance::lockFilePath(const RIR::String& sFolder)
{
    return sFolder + DBD_FILE_PREFIX ".lock";
}

SingleInstance::Result SingleInstance::acquire(const RIR::String& sFolder)
{
    release();
    m_sReport = "";
    m_sLost = "";
    m_nOwnerInFile = 0;
    m_bOwnerWritten = false;
    m_bBlocked = false;
    m_bBlockerRead = false;
    m_blockerText = LockFileText();
    const RIR::String sLockFile = lockFilePath(sFolder);
    const int nFolderFd = callUninterrupted(
        [&] { return open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (nFolderFd < 0)
    {
        m_sReport = RIR::String::format("no lock on the game's folder: can't open %s (%s)",
                                        sFolder.c_str(), std::strerror(errno));
        return FAILED;
    }
    // The folder first: a game that holds it is found without touching the lock file, which a
    // deletion may have taken away.
    const bool bFolderLocked = lockNow(nFolderFd) == 0;
    const int nFolderError = errno;
    if (!bFolderLocked && nFolderError == EWOULDBLOCK)
    {
        close(nFolderFd);
        askToTheFront(readOwner(sLockFile));
        return HELD_ELSEWHERE;
    }
    // Then the lock file, which every game holds, whatever it could do with the folder.
    LockAttempt attempt;
    const int nLockFd = lockLockFile(sLockFile, false, LOCK_READ_PAST_CACHE, &attempt);
    if (attempt.sAside.length() > 0)
        addReport(attempt.sAside);
    if (nLockFd < 0 && attempt.eProblem == LOCK_HELD)
    {
        close(nFolderFd);
        askToTheFront(attempt.nOwner);
        return HELD_ELSEWHERE;
    }
    if (nLockFd < 0 && (!bFolderLocked || attempt.eProblem != LOCK_NOT_MADE))
    {
        // A game that could lock only the folder would not see one that could lock only the file.
        close(nFolderFd);
        addReport(bFolderLocked
                      ? RIR::String("no lock on the game's folder: ") + attempt.sProblem
                      : RIR::String::format("no lock on the game's folder: can't lock %s (%s), ",
                                            sFolder.c_str(), std::strerror(nFolderError)) +
                            attempt.sProblem);
        return FAILED;
    }
    if (!bFolderLocked)
        addReport(RIR::String::format("the folder %s cannot be locked (%s); %s is locked instead",
                                      sFolder.c_str(), std::strerror(nFolderError),
                                      sLockFile.c_str()));
    m_sFolder = sFolder;
    m_nFolderFd = nFolderFd;
    m_nLockFd = nLockFd;
    s_pHolder = this;
    installRaiseHandler();
    if (m_nLockFd >= 0)
    {
        const RIR::String sNotWritten = writeOwner(attempt.nUnread);
        if (sNotWritten.length() > 0)
            addReport(sNotWritten);
    }
    else
    {
        // The folder's lock holds without it; a second start just cannot raise this one. What
        // stands in its place now is no other game's: the looks leave it alone while it stays
        // as it is (isBlockerAsItWas).
        m_bBlocked = lstat(sLockFile.c_str(), &m_blocker) == 0;
        m_bBlockerRead =
            m_bBlocked && readFileSeen(sLockFile, m_blocker, LOCK_READ_PAST_CACHE, &m_blockerText);
        addReport(attempt.sProblem + "; a second start cannot bring this game to the front");
    }
    return ACQUIRED;
}

int SingleInstance::lockLockFile(const RIR::String& sPath, bool bFresh, LockFileRead eRead,
                                 LockAttempt* pAttempt)
{
    pAttempt->nOwner = 0;
    pAttempt->nUnread = 0;
    int nUnseen = 0; // why the last look after a lock failed, when it did
    for (int nTry = 0; nTry < LOCK_FILE_TRIES; ++nTry)
    {
        const int nFd = openLockFile(sPath, bFresh, pAttempt);
        if (nFd < 0)
            return -1;
        if (lockNow(nFd) != 0)
        {
            const int nError = errno;
            pAttempt->eProblem = nError == EWOULDBLOCK ? LOCK_HELD : LOCK_REFUSED;
            if (nError == EWOULDBLOCK)
                pAttempt->nOwner = readOwner(nFd);
            pAttempt->sProblem =
                RIR::String::format("can't lock %s (%s)", sPath.c_str(), std::strerror(nError));
            close(nFd);
            return -1;
        }
        // The lock counts only on the file still at the path, and the process id is written
        // only into a file with no other name: deleted or replaced since the open, or given a
        // second name meanwhile (the open may have found a second name of somebody's file that
        // was taken away before its links were counted), it is opened again.
        const RIR::NameCheck eName = RIR::checkOnlyName(nFd, sPath.c_str());
        nUnseen = eName == RIR::NAME_UNSEEN ? errno : 0;
        if (eName == RIR::NAME_OWN)
        {
            // What it holds decides whether the id may be written into it. One that cannot be
            // read is held all the same (a read that fails says nothing of what it holds), and
            // nothing is written into it until a look reads a lock file's text there.
            LockFileText text;
            if (!text.read(nFd, eRead))
            {
                pAttempt->nUnread = errno != 0 ? errno : EIO;
                return nFd;
            }
            if (text.isLockFile())
                return nFd;
            if (!keepAsideNoLockFile(sPath, text, pAttempt))
            {
                pAttempt->eProblem = LOCK_NOT_MADE;
                close(nFd);
                return -1;
            }
        }
        close(nFd);
    }
    if (nUnseen != 0)
    {
        pAttempt->eProblem = LOCK_UNSEEN;
        pAttempt->sProblem =
            RIR::String::format("can't look at %s (%s)", sPath.c_str(), std::strerror(nUnseen));
        return -1;
    }
    pAttempt->eProblem = LOCK_REPLACED;
    pAttempt->sProblem =
        RIR::String::format("can't lock %s: it is replaced again and again", sPath.c_str());
    return -1;
}

int SingleInstance::openLockFile(const RIR::String& sPath, bool bFresh, LockAttempt* pAttempt)
{
    // Written in place (the process id), so never a file of another name too: O_RDWR refuses a
    // hard link as it refuses a FIFO.
    if (bFresh)
    {
        const int nFd =
            openUserFile(sPath.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644, &pAttempt->sProblem);
        if (nFd < 0)
            pAttempt->eProblem = errno == EEXIST ? LOCK_OCCUPIED : LOCK_NOT_MADE;
        return nFd;
    }
    pAttempt->eProblem = LOCK_NOT_MADE;
    const int nFd = openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, &pAttempt->sProblem);
    if (nFd >= 0)
        return nFd;
    // A link, a FIFO, a folder or a hard link where the lock file belongs: kept for a look, a
    // fresh one made in its place. What it is, is looked at once: the entry may go meanwhile.
    const RIR::String sOdd = describeOddUserFile(sPath.c_str(), O_RDWR);
    if (sOdd.length() == 0)
        return -1;
    // A hard link may be the lock file of a running game (a second name given to it while that
    // game runs, or a copy of the folder made with hard links): never set aside while another
    // process holds it locked. A shared lock answers that without writing (on NFS a record
    // lock, which a descriptor open for reading can take); held on through the move, so that no
    // start takes the file meanwhile.
    int nLookFd = -1;
    if (sOdd == "a hard link")
    {
        nLookFd = openUserFile(sPath.c_str(), O_RDONLY, 0, &pAttempt->sProblem);
        if (nLookFd < 0)
            return -1;
        if (callUninterrupted([&] { return flock(nLookFd, LOCK_SH | LOCK_NB); }) != 0)
        {
            const int nError = errno;
            pAttempt->eProblem = nError == EWOULDBLOCK ? LOCK_HELD : LOCK_REFUSED;
            if (nError == EWOULDBLOCK)
                pAttempt->nOwner = readOwner(nLookFd);
            pAttempt->sProblem =
                RIR::String::format("can't lock %s (%s)", sPath.c_str(), std::strerror(nError));
            close(nLookFd);
            return -1;
        }
    }
    RIR::String sRoom, sWhy;
    const LockFileAside eAside = setLockFileAside(sPath, &sRoom, &sWhy);
    if (nLookFd >= 0)
        close(nLookFd);
    if (eAside == LOCK_ASIDE_KEPT)
        addAside(pAttempt,
                 RIR::String::format("%s was %s; kept aside as %s", sPath.c_str(), sOdd.c_str(),
                                     getUserFileBadPath(sPath.c_str(), 0).c_str()),
                 sRoom);
    else if (eAside == LOCK_ASIDE_DELETED)
        addAside(pAttempt,
                 RIR::String::format("%s was %s, which holds nothing to keep; deleted: %s",
                                     sPath.c_str(), sOdd.c_str(), sRoom.c_str()),
                 "");
    else if (eAside == LOCK_ASIDE_FAILED && isOddUserFile(sPath.c_str(), O_RDWR))
    {
        pAttempt->sProblem = RIR::String::format("%s is %s and cannot be kept aside: %s",
                                                 sPath.c_str(), sOdd.c_str(), sWhy.c_str());
        return -1;
    }
    // Set aside, deleted, or gone by itself meanwhile: a file of its own is opened (made) at the
    // path.
    return openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, &pAttempt->sProblem);
}

bool SingleInstance::keepAsideNoLockFile(const RIR::String& sPath, const LockFileText& text,
                                         LockAttempt* pAttempt)
{
    // Set aside while it is still locked, so that no start takes it meanwhile. A file gone from
    // the path meanwhile leaves nothing to keep.
    RIR::String sRoom, sWhy;
    switch (setLockFileAside(sPath, &sRoom, &sWhy))
    {
    case LOCK_ASIDE_KEPT:
        addAside(pAttempt,
                 RIR::String::format("%s held no process id but %s; kept aside as %s",
                                     sPath.c_str(), text.describe().c_str(),
                                     getUserFileBadPath(sPath.c_str(), 0).c_str()),
                 sRoom);
        return true;
    case LOCK_ASIDE_DELETED:
        addAside(pAttempt,
                 RIR::String::format("%s held no process id but %s, and another name keeps it; "
                                     "deleted: %s",
                                     sPath.c_str(), text.describe().c_str(), sRoom.c_str()),
                 "");
        return true;
    case LOCK_ASIDE_GONE:
        return true;
    case LOCK_ASIDE_FAILED:
        break;
    }
    pAttempt->sProblem =
        RIR::String::format("%s holds no process id but %s and cannot be kept aside: %s",
                            sPath.c_str(), text.describe().c_str(), sWhy.c_str());
    return false;
}

void SingleInstance::addAside(LockAttempt* pAttempt, const RIR::String& sWhat,
                              const RIR::String& sRoom)
{
    const RIR::String sLine = sRoom.length() > 0 ? sWhat + " (" + sRoom + ")" : sWhat;
    pAttempt->sAside = pAttempt->sAside.length() > 0 ? pAttempt->sAside + "; " + sLine : sLine;
}

RIR::String SingleInstance::writeOwner(int nUnread)
{
    static const char s_acUntil[] =
        "until this game's id is in it, a second start cannot bring this game to the front and "
        "another game on the folder by another path may go unseen";
    if (nUnread != 0)
    {
        // Nothing is written into a file whose text is not known: it may be somebody's file under
        // a second name. The looks write the id once they read a lock file's text there.
        m_nOwnerInFile = -1;
        m_bOwnerWritten = false;
        return RIR::String::format("can't read %s (%s); %s", lockFilePath(m_sFolder).c_str(),
                                   std::strerror(nUnread), s_acUntil);
    }
    char acPid[32];
    const int nLength = std::snprintf(acPid, sizeof(acPid), "%ld\n", (long)getpid());
    if (callUninterrupted([&] { return ftruncate(m_nLockFd, 0); }) == 0 &&
        callUninterrupted([&] { return pwrite(m_nLockFd, acPid, (size_t)nLength, 0); }) == nLength)
    {
        m_nOwnerInFile = getpid();
        m_bOwnerWritten = true;
        return "";
    }
    const int nError = errno;
    // What the file holds instead is what the next looks must find there until the id is in it.
    m_nOwnerInFile = readOwner(m_nLockFd);
    m_bOwnerWritten = false;
    return RIR::String::format("can't write %s (%s); %s", lockFilePath(m_sFolder).c_str(),
                               std::strerror(nError), s_acUntil);
}

void SingleInstance::holdLockFile(int nFd, int nUnread, const char* pszHow)
{
    if (m_nLockFd >= 0)
        close(m_nLockFd);
    m_nLockFd = nFd;
    const RIR::String sNotWritten = writeOwner(nUnread);
    logPrintf("W: %s%s%s%s\n", lockFilePath(m_sFolder).c_str(), pszHow,
              sNotWritten.length() > 0 ? "; " : "", sNotWritten.c_str());
}

void SingleInstance::addReport(const RIR::String& sLine)
{
    m_sReport = m_sReport.length() > 0 ? m_sReport + "; " + sLine : sLine;
}

void SingleInstance::lose(const RIR::String& sWhy)
{
    m_sLost = sWhy;
    logPrintf("W: ** %s; nothing more is saved in this run **\n", sWhy.c_str());
}

bool SingleInstance::checkHold(RIR::String* psWhy, LockFileRead eRead)
{
    RIR::String sIgnored;
    RIR::String& sWhy = psWhy ? *psWhy : sIgnored;
    if (m_nFolderFd < 0)
    {
        sWhy = "the game holds no folder";
        return false;
    }
    if (m_sLost.length() == 0)
    {
        // The folder: the path must still lead to the one locked. A path that cannot be looked
        // at for another reason is left to the save, which then fails on its own.
        struct stat held, now;
        if (fstat(m_nFolderFd, &held) == 0 &&
            (stat(m_sFolder.c_str(), &now) == 0 ? !RIR::isSameFile(held, now)
                                                : errno == ENOENT || errno == ENOTDIR))
            lose(RIR::String::format("the folder %s was moved or deleted while the game ran",
                                     m_sFolder.c_str()));
    }
    if (m_sLost.length() == 0)
        checkLockFile(eRead);
    if (m_sLost.length() > 0)
    {
        sWhy = m_sLost;
        return false;
    }
    return true;
}

bool SingleInstance::namesOwnerInFile(const LockFileText& text) const
{
    return text.isLockFile() && text.getOwner() == m_nOwnerInFile;
}

void SingleInstance::checkLockFile(LockFileRead eRead)
{
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    if (m_nLockFd < 0)
    {
        takeLateLockFile(eRead);
        return;
    }
    // The file at the path, looked at without opening it: on NFS closing any descriptor of the
    // file would drop this process's lock on it.
    struct stat held, now;
    if (fstat(m_nLockFd, &held) != 0)
        return;
    if (lstat(sLockFile.c_str(), &now) != 0)
    {
        if (errno != ENOENT)
            return; // Cannot be looked at now: the next look tries again.
        // Deleted: made afresh and locked again, unless a second start got in first.
        takeFreshLockFile(eRead, " was deleted; made and locked again",
                          "made after this game's was deleted");
        return;
    }
    if (!RIR::isSameFile(held, now))
    {
        lose(RIR::String::format("another game has been in the folder %s: %s was replaced while "
                                 "this game ran",
                                 m_sFolder.c_str(), sLockFile.c_str()));
        return;
    }
    // The file is the one locked: it must still name this game. A read through the cache that
    // finds this game's id decides nothing; anything else, and the write of this game's id, is
    // decided on what the file holds now, past the cache. A file that cannot be read now tells
    // nothing.
    LockFileText text;
    if (!text.read(m_nLockFd, eRead))
        return;
    if (m_bOwnerWritten && namesOwnerInFile(text))
        return;
    if (eRead != LOCK_READ_PAST_CACHE && !text.read(m_nLockFd, LOCK_READ_PAST_CACHE))
        return;
    if (!m_bOwnerWritten)
    {
        // This game's id is not in yet: the file must still hold what it held when the write
        // failed (when that could not be read, the first lock file's text read since; anything
        // else, perhaps somebody's file under a second name, is left alone), and the id is
        // written again, until it is in. Anything else in it was written by another game
        // meanwhile.
        if (m_nOwnerInFile < 0)
        {
            if (!text.isLockFile())
                return;
            m_nOwnerInFile = text.getOwner();
        }
        if (namesOwnerInFile(text))
        {
            if (writeOwner(0).length() == 0)
                logPrintf("W: %s names this game now\n", sLockFile.c_str());
            return;
        }
    }
    else if (namesOwnerInFile(text))
        return;
    const pid_t nOwner = text.getOwner();
    lose(nOwner > 0 ? RIR::String::format("another game has been in the folder %s: %s names "
                                          "process %ld, not this game",
                                          m_sFolder.c_str(), sLockFile.c_str(), (long)nOwner)
         : m_bOwnerWritten
             ? RIR::String::format("another game has been in the folder %s: %s no longer names "
                                   "this game",
                                   m_sFolder.c_str(), sLockFile.c_str())
         : text.getText().empty()
             ? RIR::String::format("another game has been in the folder %s: %s was emptied "
                                   "while this game could not write its id in it",
                                   m_sFolder.c_str(), sLockFile.c_str())
             : RIR::String::format("another game has been in the folder %s: %s was written "
                                   "while this game could not write its id in it",
                                   m_sFolder.c_str(), sLockFile.c_str()));
}

void SingleInstance::takeLateLockFile(LockFileRead eRead)
{
    // Not had at the start (a full disk, something in its place that could not be kept aside):
    // made now, as a fresh file only, so that a start that could not lock the folder finds this
    // game. What stood in its place at the start is left alone; anything else there was made or
    // written by another game (a start that could not lock the folder, or a game through another
    // path), which may have saved in the folder since: this game's saves would erase its own.
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    struct stat now;
    if (lstat(sLockFile.c_str(), &now) == 0)
    {
        if (m_bBlocked && RIR::isSameFile(m_blocker, now) && isBlockerAsItWas(now, eRead))
            return;
        lose(RIR::String::format("another game has been in the folder %s: it made or wrote %s "
                                 "while this game could not make it",
                                 m_sFolder.c_str(), sLockFile.c_str()));
        return;
    }
    if (errno != ENOENT)
        return; // Cannot be looked at now: the next look tries again.
    takeFreshLockFile(eRead, ", not had at the start, made and locked",
                      "which this game could not make at its start");
}

bool SingleInstance::isBlockerAsItWas(const struct stat& now, LockFileRead eRead) const
{
    // Another game's visit makes a new file (another identity, above) or writes its id into this
    // one: only what the file holds counts, not its owner, mode, last access or count of names
    // (the player's chown or chmod, a backup that puts times back, a snapshot's hard link), all
    // of which change its last change time. Where it cannot be read, now or at the start, its
    // size and last write stand for what it holds.
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    LockFileText text;
    if (!m_bBlockerRead || !readFileSeen(sLockFile, now, eRead, &text))
        return now.st_size == m_blocker.st_size && now.st_mtim.tv_sec == m_blocker.st_mtim.tv_sec &&
               now.st_mtim.tv_nsec == m_blocker.st_mtim.tv_nsec;
    if (text == m_blockerText || eRead == LOCK_READ_PAST_CACHE)
        return text == m_blockerText;
    // Anything else found through the cache is decided on the file as it is now; one that cannot
    // be read now tells nothing.
    return !readFileSeen(sLockFile, now, LOCK_READ_PAST_CACHE, &text) || text == m_blockerText;
}

void SingleInstance::takeFreshLockFile(LockFileRead eRead, const char* pszHow, const char* pszWhich)
{
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    LockAttempt attempt;
    const int nFd = lockLockFile(sLockFile, true, eRead, &attempt);
    if (nFd >= 0)
        holdLockFile(nFd, attempt.nUnread, pszHow);
    else if (attempt.eProblem == LOCK_HELD || attempt.eProblem == LOCK_OCCUPIED)
        lose(RIR::String::format("another game took the folder %s: it holds %s, %s",
                                 m_sFolder.c_str(), sLockFile.c_str(), pszWhich));
    // Anything else (the system refuses for now, a full disk) is tried again at the next look.
}

void SingleInstance::release()
{
    if (s_pHolder == this)
        s_pHolder = nullptr;
    if (m_nLockFd >= 0)
    {
        close(m_nLockFd);
        m_nLockFd = -1;
    }
    if (m_nFolderFd >= 0)
    {
        close(m_nFolderFd);
        m_nFolderFd = -1;
    }
}

bool SingleInstance::takeRaiseRequest()
{
    if (!s_bRaiseRequested)
        return false;
    s_bRaiseRequested = 0;
    return true;
}

bool SingleInstance::checkSaveFolder(RIR::String* psWhy)
{
    return s_pHolder == nullptr || s_pHolder->checkHold(psWhy, LOCK_READ_PAST_CACHE);
}

void SingleInstance::watchHold()
{
    static std::chrono::steady_clock::time_point s_next;
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (s_pHolder == nullptr || now < s_next)
        return;
    s_next = now + std::chrono::seconds(1);
    // On the frame's thread: through the cache, which costs the frame nothing; the device is
    // reached only where the look decides something.
    s_pHolder->checkHold(nullptr, LOCK_READ_CACHED);
}
