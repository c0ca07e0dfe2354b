#include "app/datafolder.h"

#include "app/sysinfo.h"

#include "rir2/calltrace.h"
#include "rir2/file.h"
#include "rir2/list.h"
#include "rir2/random.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// The first folder on the way to the data folder that could not be made, and why: the errno of
// its failed creation, ENOTDIR when something that is no folder stands in its place, or, for a
// symbolic link there that leads nowhere (bLink), the system's reason the link cannot be followed.
struct FolderFailure
{
    RIR::String sPath;
    int nError = 0;
    bool bLink = false;
};

// Creates the folder unless one is there already (a link to a folder counts). Once a folder could
// not be made, none below it can be: nothing more is tried, and *pFailure keeps the first one.
void makeFolder(const char* pszPath, mode_t nMode, FolderFailure* pFailure)
{
    RIR_TRACE("makeFolder");
    if (pFailure->nError != 0 || mkdir(pszPath, nMode) == 0)
        return;
    // An existing folder answers "exists", or on some file systems (read-only ones, network
    // ones) the reason a new one could not be made there: what stands there decides.
    int nError = errno;
    struct stat st;
    if (stat(pszPath, &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return;
        nError = ENOTDIR;
    }
    else if (const int nStatError = errno;
             nError == EEXIST && lstat(pszPath, &st) == 0 && S_ISLNK(st.st_mode))
    {
        // A link that leads nowhere (to a drive not mounted, round in a loop): "exists" says
        // nothing, the reason it cannot be followed does.
        nError = nStatError;
        pFailure->bLink = true;
    }
    pFailure->sPath = pszPath;
    pFailure->nError = nError;
}

// Creates every missing folder of an absolute path, like "mkdir -p".
void makeFolders(const RIR::String& sPath, mode_t nMode, FolderFailure* pFailure)
{
    RIR_TRACE("makeFolders");
    const RIR::List<RIR::String> lParts = sPath.split("/");
    RIR::String sSoFar;
    for (int i = 0; i < lParts.getLength(); ++i)
    {
        sSoFar += "/";
        sSoFar += lParts.get(i);
        makeFolder(sSoFar.c_str(), nMode, pFailure);
    }
}

// Why the folder sFolder (ending in "/") cannot be had: the folder on its way that could not be
// made, or else nProbeError, the error of making a file in it.
//     "the folder /ro/Quillmoor/DustbowlDolly/ cannot be made: /ro/Quillmoor cannot be made
//      (Read-only file system)"
//     "the folder /home/ann/.local/share/Quillmoor/DustbowlDolly/ cannot be written (Permission
//      denied)"
//     "the folder /media/usb/Quillmoor/DustbowlDolly/ cannot be made: /media/usb is a link that
//      cannot be followed (No such file or directory)"
RIR::String whyFolderCannotBeHad(const RIR::String& sFolder, const FolderFailure& failure,
                                 int nProbeError)
{
    if (failure.nError == 0)
        return RIR::String::format("the folder %s cannot be written (%s)", sFolder.c_str(),
                                   std::strerror(nProbeError));
    const bool bItself = failure.sPath + "/" == sFolder;
    if (failure.bLink)
        return RIR::String::format("the folder %s cannot be made: %s is a link that cannot be "
                                   "followed (%s)",
                                   sFolder.c_str(), failure.sPath.c_str(),
                                   std::strerror(failure.nError));
    if (failure.nError == ENOTDIR && bItself)
        return RIR::String::format(
            "the folder %s cannot be made: its path is taken by something that is not a folder",
            sFolder.c_str());
    if (failure.nError == ENOTDIR)
        return RIR::String::format("the folder %s cannot be made: %s is not a folder",
                                   sFolder.c_str(), failure.sPath.c_str());
    if (bItself)
        return RIR::String::format("the folder %s cannot be made (%s)", sFolder.c_str(),
                                   std::strerror(failure.nError));
    return RIR::String::format("the folder %s cannot be made: %s cannot be made (%s)",
                               sFolder.c_str(), failure.sPath.c_str(),
                               std::strerror(failure.nError));
}

// Whether the text names an absolute folder.
bool isAbsolute(const char* pszPath)
{
    return pszPath && pszPath[0] == '/';
}

// Why a place that names the data home was passed over: "XDG_DATA_HOME is not set",
// "HOME ("relhome") is not an absolute path".
RIR::String whyPassedOver(const char* pszWhat, const char* pszValue)
{
    if (!pszValue || !pszValue[0])
        return RIR::String::format("%s is not set", pszWhat);
    return RIR::String::format("%s (\"%s\") is not an absolute path", pszWhat, pszValue);
}

// The user's data home ending in "/", created when missing. Each place is taken only when it
// names an absolute folder, and passed over for the next one otherwise: $XDG_DATA_HOME; the
// ".local/share" of $HOME; the ".local/share" of the account's home folder in the password
// database. A relative path is never taken from the current folder (which the program changes
// later). "" when none of them names one; *psWhyNot then says why: "XDG_DATA_HOME is not set,
// HOME ("relhome") is not an absolute path and the account has no home folder". A folder that
// could not be made on the way is kept in *pFailure.
RIR::String getUserDataHome(RIR::String* psWhyNot, FolderFailure* pFailure)
{
    RIR_TRACE("getUserDataHome");
    const char* pszXdg = std::getenv("XDG_DATA_HOME");
    const char* pszHome = std::getenv("HOME");
    RIR::String sBase;
    if (isAbsolute(pszXdg))
        sBase = pszXdg;
    else
    {
        RIR::String sHome = pszHome ? pszHome : "";
        if (!isAbsolute(sHome.c_str()))
        {
            RIR_TRACE_LINE();
            sHome = getAccountHomeFolder();
        }
        if (!isAbsolute(sHome.c_str()))
        {
            const RIR::String& sAccount = sHome;
            *psWhyNot = whyPassedOver("XDG_DATA_HOME", pszXdg) + ", " +
                        whyPassedOver("HOME", pszHome) + " and " +
                        (sAccount.length() == 0
                             ? RIR::String("the account has no home folder")
                             : whyPassedOver("the account's home folder", sAccount.c_str()));
            return "";
        }
        sBase = sHome;
        if (*sBase.at(-1) != '/')
            sBase += "/";
        sBase += ".local/share";
    }
    // Private to the user, as a data home should be when it has to be made.
    makeFolders(sBase, 0700, pFailure);
    if (*sBase.at(-1) != '/')
        sBase += "/";
    return sBase;
}

} // namespace

bool isFolderWritable(const char* pszFolder, int* pnError)
{
    RIR_TRACE("isFolderWritable");
    const char* pszPrefix = pszFolder ? pszFolder : "";
    RIR::Random random;
    int nFd = -1;
    RIR::String sProbe;
    do
    {
        const unsigned int nHigh = random.next32();
        const unsigned int nLow = random.next32();
        sProbe = RIR::String(pszPrefix) + RIR::String::format("%08X%08X", nHigh, nLow);
        RIR_TRACE_LINE();
        nFd = ::open(sProbe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (nFd < 0 && errno == EEXIST);
    if (nFd < 0)
    {
        if (pnError)
            *pnError = errno;
        return false;
    }
    ::close(nFd);
    ::unlink(sProbe.c_str());
    if (pnError)
        *pnError = 0;
    return true;
}

RIR::String getDataFolder(const char* pszSubPath, RIR::String* psProblem)
{
    RIR_TRACE("getDataFolder");
    RIR::String sWhyNot;
    FolderFailure failure;
    RIR::String sFolder = getUserDataHome(&sWhyNot, &failure);
    if (sFolder.length() == 0)
    {
        if (psProblem)
            *psProblem = "no folder for the game's data is known: " + sWhyNot;
        return "";
    }
    if (pszSubPath)
    {
        // The game names its folder with backslashes; both separators are accepted.
        const RIR::List<RIR::String> lParts = RIR::String(pszSubPath).split("\\/");
        for (int i = 0; i < lParts.getLength(); ++i)
        {
            sFolder += lParts.get(i);
            RIR_TRACE_LINE();
            makeFolder(sFolder.c_str(), 0777, &failure);
            sFolder += "/";
        }
    }
    int nError = 0;
    if (isFolderWritable(sFolder.c_str(), &nError))
        return sFolder;
    if (psProblem)
        *psProblem = whyFolderCannotBeHad(sFolder, failure, nError);
    return "";
}

RIR::String getCurrentDir()
{
    RIR_TRACE("getCurrentDir");
    // No fixed limit: the buffer grows until the whole path fits.
    std::vector<char> aBuffer(4096);
    while (!getcwd(aBuffer.data(), aBuffer.size()))
    {
        if (errno != ERANGE)
            return "";
        aBuffer.resize(aBuffer.size() * 2);
    }
    RIR::String sDir = aBuffer.data();
    if (sDir.length() == 0 || *sDir.at(-1) != '/')
        sDir += "/";
    return sDir;
}

RIR::String getFullPath(const char* pszPath)
{
    RIR_TRACE("getFullPath");
    if (!pszPath || !pszPath[0])
        return "";
    RIR::String sWhole;
    if (pszPath[0] == '/')
        sWhole = pszPath;
    else
    {
        sWhole = getCurrentDir();
        if (sWhole.length() == 0)
            return "";
        sWhole += pszPath;
    }

    RIR_TRACE_LINE();
    const RIR::List<RIR::String> lParts = sWhole.split("/");
    RIR::List<RIR::String> lKept;
    for (int i = 0; i < lParts.getLength(); ++i)
    {
        const RIR::String sPart = lParts.get(i);
        if (sPart == ".")
            continue;
        if (sPart == "..")
        {
            if (lKept.getLength() > 0)
                lKept.removeAt(lKept.getLength() - 1);
            continue;
        }
        lKept.append(sPart);
    }

    RIR::String sResult;
    for (int i = 0; i < lKept.getLength(); ++i)
    {
        sResult += "/";
        sResult += lKept.get(i);
    }
    if (sResult.length() == 0)
        return "/";
    if (pszPath[std::strlen(pszPath) - 1] == '/')
        sResult += "/";
    return sResult;
}
