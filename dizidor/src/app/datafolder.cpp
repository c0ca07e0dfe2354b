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

// Creates the folder. An existing one is fine, and any other failure shows in the writability
// probe that follows every creation, so the result is not looked at.
void makeFolder(const char* pszPath, mode_t nMode)
{
    RIR_TRACE("makeFolder");
    (void)mkdir(pszPath, nMode);
}

// Creates every missing folder of an absolute path, like "mkdir -p".
void makeFolders(const RIR::String& sPath, mode_t nMode)
{
    RIR_TRACE("makeFolders");
    const RIR::List<RIR::String> lParts = sPath.split("/");
    RIR::String sSoFar;
    for (int i = 0; i < lParts.getLength(); ++i)
    {
        sSoFar += "/";
        sSoFar += lParts.get(i);
        makeFolder(sSoFar.c_str(), nMode);
    }
}

// Why neither XDG_DATA_HOME (pszXdg) nor the home folder (sHome) gives an absolute folder.
RIR::String whyNoDataHome(const char* pszXdg, const RIR::String& sHome)
{
    const bool bXdg = pszXdg && pszXdg[0];
    if (!bXdg && sHome.length() == 0)
        return "neither XDG_DATA_HOME nor HOME names one";
    RIR::String sWhy =
        bXdg ? RIR::String::format("XDG_DATA_HOME (\"%s\") is not an absolute path", pszXdg)
             : RIR::String("XDG_DATA_HOME is not set");
    if (sHome.length() == 0)
        return sWhy + " and HOME is not set";
    return sWhy + RIR::String::format(" and HOME (\"%s\") is not an absolute path", sHome.c_str());
}

// The user's data home ending in "/": $XDG_DATA_HOME when it is an absolute path, else the home
// folder's ".local/share" when that is an absolute path; created when missing. A relative path
// in either variable is not valid there and is ignored, never taken from the current folder
// (which the program changes later). "" when no absolute folder is known; *psWhyNot then says
// why: "neither XDG_DATA_HOME nor HOME names one", "XDG_DATA_HOME is not set and HOME
// ("relhome") is not an absolute path".
RIR::String getUserDataHome(RIR::String* psWhyNot)
{
    RIR_TRACE("getUserDataHome");
    RIR::String sBase;
    const char* pszXdg = std::getenv("XDG_DATA_HOME");
    if (pszXdg && pszXdg[0] == '/')
        sBase = pszXdg;
    else
    {
        const RIR::String sHome = getHomeFolder();
        if (sHome.length() == 0 || sHome.c_str()[0] != '/')
        {
            *psWhyNot = whyNoDataHome(pszXdg, sHome);
            return "";
        }
        sBase = sHome;
        if (*sBase.at(-1) != '/')
            sBase += "/";
        sBase += ".local/share";
    }
    // Private to the user, as a data home should be when it has to be made.
    makeFolders(sBase, 0700);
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
    RIR::String sFolder = getUserDataHome(&sWhyNot);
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
            makeFolder(sFolder.c_str(), 0777);
            sFolder += "/";
        }
    }
    int nError = 0;
    if (isFolderWritable(sFolder.c_str(), &nError))
        return sFolder;
    if (psProblem)
        *psProblem = RIR::String::format("the folder %s cannot be made or written (%s)",
                                         sFolder.c_str(), std::strerror(nError));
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
