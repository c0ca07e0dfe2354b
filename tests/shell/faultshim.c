/* A fault shim for the tests of the game's per-user files, loaded into the game through
 * LD_PRELOAD: chosen system calls on chosen files fail with a chosen errno, as a flaky disk, a
 * file of another user or a signal storm would make them fail, and the calls that change files
 * can be written down.
 *
 *     FAULT_SHIM="open:dbdconfig.dat:EIO"              every open of a file of that name fails
 *     FAULT_SHIM="read:dbdconfig.dat:EINTR:3"          the first 3 reads of it are interrupted
 *     FAULT_SHIM="write:dbdconfig.dat.tmp*:EINTR"      a name ending in "*" is a prefix
 *     FAULT_SHIM="rename:dbdconfig.dat.bad:EIO;fsync:DustbowlDolly:EIO"   rules joined by ";"
 *     FAULT_SHIM="write:dbdconfig.dat.tmp*:ENOSPC:-1:1"  every write but the first fails
 *     FAULT_SHIM="zalloc:1:ENOMEM:1"                   zlib's allocation 1 of the first inflate
 *                                                      stream fails (see below)
 *     FAULT_SHIM="link:dbd.log:dbdconfig.dat:1"        a racer gives the name to that file (see
 *                                                      below) around the first open of dbd.log
 *     FAULT_SHIM="pread-direct:dbd.lock:EOPNOTSUPP"    every read of it past the cache (a pread on
 *                                                      a descriptor in O_DIRECT mode) fails
 *     FAULT_SHIM_LOG=FILE                              one line per call below, appended
 *
 * Calls: open (open, open64, openat, openat64: the name opened), lstat (lstat, lstat64: the name
 * looked at), read, pread (pread, pread64), pread-direct (a pread on a descriptor in O_DIRECT
 * mode, one that reads past the system's cache), write, ftruncate, fsync, flock and fstat (fstat,
 * fstat64) (the name of the file or folder the descriptor is open on), rename (rename, renameat,
 * renameat2: the new name). A name is the last part of the path. A rule's
 * fifth field lets that many matching calls through before its faults begin. "zalloc" rules hit
 * zlib's allocator, as a system out of memory would: the inflate streams made next (inflateInit_;
 * COUNT of them, every one without a count) get memory functions of the shim's under which the
 * allocation numbered NAME fails (0: the state inflateInit takes, so that it answers Z_MEM_ERROR;
 * 1: the window inflate takes at its first output, so that inflate answers Z_MEM_ERROR). The log
 * gets "fault zalloc N" for each allocation failed so. The log gets "open-write PATH" for every
 * open for writing, "rename FROM TO", "unlink PATH" and "fsync PATH" for every such call,
 * "pread-direct PATH" for every read past the cache (as the system names the file), and
 * "fault CALL PATH ERRNO" for every call the shim failed; the paths as the program gave them
 * (fsync: as the system names the descriptor's file).
 *
 * A "link" rule is a racer that gives the name to another file and takes it away again, at the
 * worst moments for the program: around each of the next COUNT opens for writing of a file of
 * that name, the name is made a second name of the rule's other file (a file of that name in the
 * same folder, put in its place by a rename) just before the open and taken away just after it,
 * so that the file opened counts one name; and for each of the next two lstat calls on the path
 * (the look after the open, the one after a lock), the name is given again before the look finds
 * the file and taken away before it counts the file's links, as the system may count them a
 * moment after it found the file: the look finds the file opened, with one name, its other one.
 * The log gets "racer link PATH" each time the name is given. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zlib.h>

enum
{
    MAX_RULES = 8,
    NAME_LENGTH = 256
};

struct Rule
{
    char szCall[16];
    char szName[NAME_LENGTH];
    char szOther[NAME_LENGTH]; /* "link": the name of the file the racer gives the name to */
    int nError;
    long nLeft; /* how many more calls fail; -1 for every one */
    long nSkip; /* how many more matching calls pass before the faults begin */
};

static struct Rule s_aRules[MAX_RULES];
static int s_nRules = 0;
static pthread_once_t s_rulesRead = PTHREAD_ONCE_INIT;

static int errnoByName(const char* pszName)
{
    static const struct
    {
        const char* pszName;
        int nError;
    } s_aNames[] = {{"EIO", EIO},       {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"ENOMEM", ENOMEM},
                    {"EINTR", EINTR},   {"EACCES", EACCES}, {"EPERM", EPERM},   {"ENOSPC", ENOSPC},
                    {"EDQUOT", EDQUOT}, {"EROFS", EROFS},   {"EFBIG", EFBIG},   {"EBADF", EBADF},
                    {"ENOLCK", ENOLCK}, {"EINVAL", EINVAL}, {"EOPNOTSUPP", EOPNOTSUPP}};
    for (size_t i = 0; i < sizeof(s_aNames) / sizeof(s_aNames[0]); ++i)
        if (strcmp(s_aNames[i].pszName, pszName) == 0)
            return s_aNames[i].nError;
    /* A rule the shim cannot follow would let a test pass without its fault. */
    fprintf(stderr, "faultshim: unknown errno %s\n", pszName);
    _exit(99);
}

/* Reads FAULT_SHIM: "CALL:NAME:ERRNO[:COUNT]" rules joined by ";". */
static void parseRules(void)
{
    const char* pszRules = getenv("FAULT_SHIM");
    if (!pszRules)
        return;
    char szAll[1024];
    snprintf(szAll, sizeof(szAll), "%s", pszRules);
    char* pszSave = NULL;
    for (char* pszRule = strtok_r(szAll, ";", &pszSave); pszRule && s_nRules < MAX_RULES;
         pszRule = strtok_r(NULL, ";", &pszSave))
    {
        char szCall[16] = "", szName[NAME_LENGTH] = "", szError[16] = "";
        char szOther[NAME_LENGTH] = "";
        long nCount = -1;
        long nSkip = 0;
        if (sscanf(pszRule, "%15[^:]:%255[^:]:%15[^:]:%ld:%ld", szCall, szName, szError, &nCount,
                   &nSkip) < 3)
            continue;
        if (strcmp(szCall, "link") == 0 &&
            sscanf(pszRule, "%15[^:]:%255[^:]:%255[^:]:%ld", szCall, szName, szOther, &nCount) < 3)
            continue;
        struct Rule* pRule = &s_aRules[s_nRules++];
        snprintf(pRule->szCall, sizeof(pRule->szCall), "%s", szCall);
        snprintf(pRule->szName, sizeof(pRule->szName), "%s", szName);
        snprintf(pRule->szOther, sizeof(pRule->szOther), "%s", szOther);
        pRule->nError = szOther[0] ? 0 : errnoByName(szError);
        pRule->nLeft = nCount;
        pRule->nSkip = nSkip;
    }
}

static const char* lastPart(const char* pszPath)
{
    const char* pszSlash = strrchr(pszPath, '/');
    if (pszSlash && pszSlash[1] == 0)
    {
        /* A folder named with its trailing "/": the part before it. */
        static __thread char s_szPart[NAME_LENGTH];
        const char* pszStart = pszSlash;
        while (pszStart > pszPath && pszStart[-1] != '/')
            --pszStart;
        snprintf(s_szPart, sizeof(s_szPart), "%.*s", (int)(pszSlash - pszStart), pszStart);
        return s_szPart;
    }
    return pszSlash ? pszSlash + 1 : pszPath;
}

static int nameMatches(const char* pszPattern, const char* pszPath)
{
    const char* pszName = lastPart(pszPath);
    const size_t nLength = strlen(pszPattern);
    if (nLength > 0 && pszPattern[nLength - 1] == '*')
        return strncmp(pszPattern, pszName, nLength - 1) == 0;
    return strcmp(pszPattern, pszName) == 0;
}

static void logLine(const char* pszFormat, ...)
{
    const char* pszLog = getenv("FAULT_SHIM_LOG");
    if (!pszLog)
        return;
    char szLine[2 * 4096 + 64];
    va_list args;
    va_start(args, pszFormat);
    const int nLength = vsnprintf(szLine, sizeof(szLine), pszFormat, args);
    va_end(args);
    if (nLength <= 0)
        return;
    const int nFd =
        (int)syscall(SYS_openat, AT_FDCWD, pszLog, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (nFd < 0)
        return;
    const size_t nSize = (size_t)nLength < sizeof(szLine) ? (size_t)nLength : sizeof(szLine) - 1;
    if (syscall(SYS_write, nFd, szLine, nSize) < 0)
    {
        /* A line lost: the test that reads the log then fails on it. */
    }
    syscall(SYS_close, nFd);
}

static void readRules(void)
{
    pthread_once(&s_rulesRead, &parseRules);
}

/* Whether a rule that matches a call fails it now: not while calls are still let through, nor
 * once its count is spent. Counts the call. */
static int firesNow(struct Rule* pRule)
{
    if (pRule->nLeft == 0)
        return 0;
    if (pRule->nSkip > 0)
    {
        --pRule->nSkip;
        return 0;
    }
    if (pRule->nLeft > 0)
        --pRule->nLeft;
    return 1;
}

/* Whether the call on the path is to fail; errno is then set. */
static int shouldFail(const char* pszCall, const char* pszPath)
{
    readRules();
    if (!pszPath)
        return 0;
    for (int i = 0; i < s_nRules; ++i)
    {
        struct Rule* pRule = &s_aRules[i];
        if (strcmp(pRule->szCall, pszCall) != 0 || !nameMatches(pRule->szName, pszPath) ||
            !firesNow(pRule))
            continue;
        logLine("fault %s %s %d\n", pszCall, pszPath, pRule->nError);
        errno = pRule->nError;
        return 1;
    }
    return 0;
}

/* ---- the racer of "link" rules ----------------------------------------------------------------
 * The path whose looks the racer tears, how many more, and the file it gives the name to. */
static char s_szRacedPath[4096];
static int s_nTornLooks = 0;
static char s_szRaceTarget[4096];

/* Makes pszPath a second name of pszTarget, replacing whatever is at pszPath, as a racer would:
 * a link under a name of its own, renamed into place. Raw system calls: none of them is one of
 * the program's. */
static void giveName(const char* pszPath, const char* pszTarget)
{
    char szTemp[4096 + 16];
    snprintf(szTemp, sizeof(szTemp), "%s.racer", pszPath);
    syscall(SYS_unlinkat, AT_FDCWD, szTemp, 0);
    if (syscall(SYS_linkat, AT_FDCWD, pszTarget, AT_FDCWD, szTemp, 0) == 0 &&
        syscall(SYS_renameat, AT_FDCWD, szTemp, AT_FDCWD, pszPath) == 0)
        logLine("racer link %s\n", pszPath);
}

/* Before an open for writing: the racer of a "link" rule for the name gives the name to its
 * other file; returns whether it did (the name is then taken away after the open). */
static int racerBeforeOpen(const char* pszPath, int nFlags)
{
    readRules();
    if (!pszPath || !(nFlags & (O_WRONLY | O_RDWR)))
        return 0;
    for (int i = 0; i < s_nRules; ++i)
    {
        struct Rule* pRule = &s_aRules[i];
        if (strcmp(pRule->szCall, "link") != 0 || !nameMatches(pRule->szName, pszPath) ||
            !firesNow(pRule))
            continue;
        const char* pszName = lastPart(pszPath);
        snprintf(s_szRacedPath, sizeof(s_szRacedPath), "%s", pszPath);
        snprintf(s_szRaceTarget, sizeof(s_szRaceTarget), "%.*s%s", (int)(pszName - pszPath),
                 pszPath, pRule->szOther);
        s_nTornLooks = 2;
        giveName(s_szRacedPath, s_szRaceTarget);
        return 1;
    }
    return 0;
}

/* After that open, and after a torn look: the name taken away. */
static void takeNameAway(void)
{
    syscall(SYS_unlinkat, AT_FDCWD, s_szRacedPath, 0);
}

/* Before an lstat: whether the racer tears this look; it has given the name again then. */
static int racerBeforeLstat(const char* pszPath)
{
    if (s_nTornLooks <= 0 || !pszPath || strcmp(pszPath, s_szRacedPath) != 0)
        return 0;
    --s_nTornLooks;
    giveName(s_szRacedPath, s_szRaceTarget);
    return 1;
}

/* After the torn look found the file: the name taken away, and the links counted as they are
 * now. */
static nlink_t racerAfterLstat(nlink_t nFound)
{
    takeNameAway();
    struct stat info;
    return syscall(SYS_newfstatat, AT_FDCWD, s_szRaceTarget, &info, 0) == 0 ? info.st_nlink
                                                                            : nFound;
}

/* The path of the file a descriptor is open on ("" when it cannot be had). */
static const char* pathOf(int nFd, char* pszBuffer, size_t nSize)
{
    char szLink[64];
    snprintf(szLink, sizeof(szLink), "/proc/self/fd/%d", nFd);
    const ssize_t nLength = readlink(szLink, pszBuffer, nSize - 1);
    pszBuffer[nLength > 0 ? nLength : 0] = 0;
    return pszBuffer;
}

/* Whether any rule names the call: the descriptor's path is only looked up then. */
static int hasRuleFor(const char* pszCall)
{
    readRules();
    for (int i = 0; i < s_nRules; ++i)
        if (strcmp(s_aRules[i].szCall, pszCall) == 0)
            return 1;
    return 0;
}

/* The next definition of the call, looked up once per call site. */
#define REAL(name, type)                                                                           \
    ({                                                                                             \
        static __typeof__((type)NULL) s_pfnNext = NULL;                                            \
        if (!s_pfnNext)                                                                            \
            s_pfnNext = (type)dlsym(RTLD_NEXT, name);                                              \
        s_pfnNext;                                                                                 \
    })

typedef int (*OpenCall)(const char*, int, ...);
typedef int (*OpenAtCall)(int, const char*, int, ...);

/* Whether the open is to fail; writes down an open for writing. */
static int openFails(const char* pszPath, int nFlags)
{
    if (shouldFail("open", pszPath))
        return 1;
    if (nFlags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC))
        logLine("open-write %s\n", pszPath);
    return 0;
}

static mode_t modeOf(int nFlags, va_list args)
{
    return (nFlags & (O_CREAT | __O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

/* The mode after nFlags in the calling open's arguments (0 when it has none). */
#define MODE_AFTER(nFlags)                                                                         \
    ({                                                                                             \
        va_list args;                                                                              \
        va_start(args, nFlags);                                                                    \
        const mode_t nModeArg = modeOf(nFlags, args);                                              \
        va_end(args);                                                                              \
        nModeArg;                                                                                  \
    })

/* An open as the system makes it, with the racer of a "link" rule around it. */
#define RACED_OPEN(call)                                                                           \
    ({                                                                                             \
        const int bRaced = racerBeforeOpen(pszPath, nFlags);                                       \
        const int nOpened = (call);                                                                \
        const int nOpenError = errno;                                                              \
        if (bRaced)                                                                                \
            takeNameAway();                                                                        \
        errno = nOpenError;                                                                        \
        nOpened;                                                                                   \
    })

int open(const char* pszPath, int nFlags, ...)
{
    const mode_t nMode = MODE_AFTER(nFlags);
    return openFails(pszPath, nFlags) ? -1
                                      : RACED_OPEN(REAL("open", OpenCall)(pszPath, nFlags, nMode));
}

int open64(const char* pszPath, int nFlags, ...)
{
    const mode_t nMode = MODE_AFTER(nFlags);
    return openFails(pszPath, nFlags)
               ? -1
               : RACED_OPEN(REAL("open64", OpenCall)(pszPath, nFlags, nMode));
}

int openat(int nDirFd, const char* pszPath, int nFlags, ...)
{
    const mode_t nMode = MODE_AFTER(nFlags);
    return openFails(pszPath, nFlags)
               ? -1
               : RACED_OPEN(REAL("openat", OpenAtCall)(nDirFd, pszPath, nFlags, nMode));
}

int openat64(int nDirFd, const char* pszPath, int nFlags, ...)
{
    const mode_t nMode = MODE_AFTER(nFlags);
    return openFails(pszPath, nFlags)
               ? -1
               : RACED_OPEN(REAL("openat64", OpenAtCall)(nDirFd, pszPath, nFlags, nMode));
}

int lstat(const char* pszPath, struct stat* pInfo)
{
    const int bTorn = racerBeforeLstat(pszPath);
    if (shouldFail("lstat", pszPath))
        return -1;
    const int nResult = REAL("lstat", int (*)(const char*, struct stat*))(pszPath, pInfo);
    if (bTorn && nResult == 0)
        pInfo->st_nlink = racerAfterLstat(pInfo->st_nlink);
    return nResult;
}

int lstat64(const char* pszPath, struct stat64* pInfo)
{
    const int bTorn = racerBeforeLstat(pszPath);
    if (shouldFail("lstat", pszPath))
        return -1;
    const int nResult = REAL("lstat64", int (*)(const char*, struct stat64*))(pszPath, pInfo);
    if (bTorn && nResult == 0)
        pInfo->st_nlink = racerAfterLstat(pInfo->st_nlink);
    return nResult;
}

/* Whether the call on the descriptor is to fail; the descriptor's path is only looked up when a
 * rule names the call. */
static int failsOn(const char* pszCall, int nFd)
{
    if (!hasRuleFor(pszCall))
        return 0;
    char szPath[4096];
    return shouldFail(pszCall, pathOf(nFd, szPath, sizeof(szPath)));
}

ssize_t read(int nFd, void* pBuffer, size_t nSize)
{
    if (failsOn("read", nFd))
        return -1;
    return REAL("read", ssize_t(*)(int, void*, size_t))(nFd, pBuffer, nSize);
}

/* Whether a pread on the descriptor is to fail: by a "pread" rule, or, on a descriptor in O_DIRECT
 * mode (a read past the cache), by a "pread-direct" rule; such a read is written down. */
static int preadFails(int nFd)
{
    if (failsOn("pread", nFd))
        return 1;
    const int nFlags = fcntl(nFd, F_GETFL);
    if (nFlags == -1 || !(nFlags & O_DIRECT))
        return 0;
    char szPath[4096];
    pathOf(nFd, szPath, sizeof(szPath));
    logLine("pread-direct %s\n", szPath);
    return shouldFail("pread-direct", szPath);
}

ssize_t pread(int nFd, void* pBuffer, size_t nSize, off_t nOffset)
{
    if (preadFails(nFd))
        return -1;
    return REAL("pread", ssize_t(*)(int, void*, size_t, off_t))(nFd, pBuffer, nSize, nOffset);
}

ssize_t pread64(int nFd, void* pBuffer, size_t nSize, off64_t nOffset)
{
    if (preadFails(nFd))
        return -1;
    return REAL("pread64", ssize_t(*)(int, void*, size_t, off64_t))(nFd, pBuffer, nSize, nOffset);
}

ssize_t write(int nFd, const void* pBuffer, size_t nSize)
{
    if (failsOn("write", nFd))
        return -1;
    return REAL("write", ssize_t(*)(int, const void*, size_t))(nFd, pBuffer, nSize);
}

int flock(int nFd, int nOperation)
{
    if (failsOn("flock", nFd))
        return -1;
    return REAL("flock", int (*)(int, int))(nFd, nOperation);
}

int fstat(int nFd, struct stat* pInfo)
{
    if (failsOn("fstat", nFd))
        return -1;
    return REAL("fstat", int (*)(int, struct stat*))(nFd, pInfo);
}

int fstat64(int nFd, struct stat64* pInfo)
{
    if (failsOn("fstat", nFd))
        return -1;
    return REAL("fstat64", int (*)(int, struct stat64*))(nFd, pInfo);
}

int ftruncate(int nFd, off_t nLength)
{
    if (failsOn("ftruncate", nFd))
        return -1;
    return REAL("ftruncate", int (*)(int, off_t))(nFd, nLength);
}

int fsync(int nFd)
{
    char szPath[4096];
    pathOf(nFd, szPath, sizeof(szPath));
    logLine("fsync %s\n", szPath);
    if (shouldFail("fsync", szPath))
        return -1;
    return REAL("fsync", int (*)(int))(nFd);
}

int rename(const char* pszFrom, const char* pszTo)
{
    logLine("rename %s %s\n", pszFrom, pszTo);
    if (shouldFail("rename", pszTo))
        return -1;
    return REAL("rename", int (*)(const char*, const char*))(pszFrom, pszTo);
}

int renameat(int nFromDir, const char* pszFrom, int nToDir, const char* pszTo)
{
    logLine("rename %s %s\n", pszFrom, pszTo);
    if (shouldFail("rename", pszTo))
        return -1;
    return REAL("renameat", int (*)(int, const char*, int, const char*))(nFromDir, pszFrom, nToDir,
                                                                         pszTo);
}

int renameat2(int nFromDir, const char* pszFrom, int nToDir, const char* pszTo, unsigned nFlags)
{
    logLine("rename %s %s\n", pszFrom, pszTo);
    if (shouldFail("rename", pszTo))
        return -1;
    return REAL("renameat2", int (*)(int, const char*, int, const char*, unsigned))(
        nFromDir, pszFrom, nToDir, pszTo, nFlags);
}

int unlink(const char* pszPath)
{
    logLine("unlink %s\n", pszPath);
    return REAL("unlink", int (*)(const char*))(pszPath);
}

/* ---- zlib's allocator -------------------------------------------------------------------------
 * A stream a "zalloc" rule hits gets these memory functions; the record goes with the stream's
 * state: inflateEnd frees the state last, and the record with it. */
struct ZallocFault
{
    long nFailAt; /* the allocation that fails, 0 the first */
    long nCalls;
    void* pState; /* the first allocation: inflate's state */
};

static voidpf faultyZalloc(voidpf pOpaque, uInt nItems, uInt nSize)
{
    struct ZallocFault* pFault = (struct ZallocFault*)pOpaque;
    if (pFault->nCalls++ == pFault->nFailAt)
    {
        logLine("fault zalloc %ld\n", pFault->nFailAt);
        return Z_NULL;
    }
    void* pAddress = calloc(nItems, nSize);
    if (!pFault->pState)
        pFault->pState = pAddress;
    return pAddress;
}

static void faultyZfree(voidpf pOpaque, voidpf pAddress)
{
    struct ZallocFault* pFault = (struct ZallocFault*)pOpaque;
    const int bState = pAddress == pFault->pState;
    free(pAddress);
    if (bState)
        free(pFault);
}

/* The next "zalloc" rule's allocation number for a new stream, the rule's count taken; -1 when no
 * rule hits it. */
static long nextZallocFault(void)
{
    readRules();
    for (int i = 0; i < s_nRules; ++i)
    {
        struct Rule* pRule = &s_aRules[i];
        if (strcmp(pRule->szCall, "zalloc") == 0 && firesNow(pRule))
            return atol(pRule->szName);
    }
    return -1;
}

int inflateInit_(z_streamp pStream, const char* pszVersion, int nStreamSize)
{
    typedef int (*InflateInitCall)(z_streamp, const char*, int);
    const long nFailAt = pStream && pStream->zalloc == Z_NULL ? nextZallocFault() : -1;
    struct ZallocFault* pFault = NULL;
    if (nFailAt >= 0 && (pFault = (struct ZallocFault*)calloc(1, sizeof(*pFault))) != NULL)
    {
        pFault->nFailAt = nFailAt;
        pStream->zalloc = &faultyZalloc;
        pStream->zfree = &faultyZfree;
        pStream->opaque = pFault;
    }
    const int nResult = REAL("inflateInit_", InflateInitCall)(pStream, pszVersion, nStreamSize);
    /* A failed inflateInit_ holds no state (with its default window it fails only before taking
     * one, or at taking it), so the record is not freed with one. */
    if (nResult != Z_OK && pFault)
        free(pFault);
    return nResult;
}
