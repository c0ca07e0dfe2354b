// The program the test of interrupted calls runs (interrupted_calls.sh): one caller of the
// foundation or the engine makes its calls on a file in FOLDER, where the fault shim
// (tests/shell/faultshim.c, through LD_PRELOAD) has them interrupted by signals (EINTR), and one
// line says what came of it.
//     interruptedcalls prepare FOLDER   makes the files the callers use, with no shim
//     interruptedcalls CALLER FOLDER    CALLER: log, pack, crash, registry, registry-write,
//                                                settings-write, settings-read, userfile
// A caller that keeps retrying for ever never prints its line: the script's time-out ends it.
#include "app/crashhooks.h"
#include "app/log.h"
#include "app/registry.h"
#include "app/settingsfile.h"
#include "app/userfile.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/file.h"
#include "rir2/logfile.h"
#include "rir2/memstream.h"
#include "rir2/refcount.h"
#include "rir2/resource.h"
#include "rir2/resourcefile.h"
#include "rir2/resourcefilecompiler.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

const char* const LOG_LINE = "M: a line of the log\n";
const char* const PACK_ENTRY = "greeting.txt";
const char* const PACK_TEXT = "hello from the pack";
const char* const REGISTRY_KEY = "Software\\Quillmoor\\DustbowlDolly";
const char* const REGISTRY_TEXT =
    "Software\\Quillmoor\\DustbowlDolly\n"
    "Software\\Quillmoor\\DustbowlDolly\tHome\thttps://home.invalid/\n";

std::string g_sFolder;

std::string at(const char* pszName)
{
    return g_sFolder + "/" + pszName;
}

void writeText(const std::string& sPath, const std::string& sText)
{
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (!pFile || std::fwrite(sText.data(), 1, sText.size(), pFile) != sText.size() ||
        std::fclose(pFile) != 0)
    {
        std::fprintf(stderr, "can't write %s\n", sPath.c_str());
        std::exit(2);
    }
}

// The settings the folder's file holds: a marker the defaults do not have.
void fillMarker(SettingsFile::Table& table)
{
    table.set("Marker", "the player's");
}

void prepare()
{
    writeText(at("dbd.log"), "M: the log so far\n");
    RIR::File* pFile = new RIR::File(at("misc.dat").c_str(), RIR::FOM_WRITE);
    RIR::SmartPtr<RIR::ResourceFileCompiler> pPack(
        new RIR::ResourceFileCompiler(RIR::SmartPtr<RIR::Stream>(pFile)));
    pPack->begin();
    RIR::MemStream text(PACK_TEXT, (int)std::strlen(PACK_TEXT));
    pPack->addEntry(&text, PACK_ENTRY);
    pPack->finish();
    pFile->close();
    writeText(at("registry.txt"), REGISTRY_TEXT);
    SettingsFile::Table table;
    fillMarker(table);
    SettingsFile::write(at("dbdconfig.dat").c_str(), table);
}

void appendToLog()
{
    RIR::LogFile log(at("dbd.log").c_str());
    const int nLength = (int)std::strlen(LOG_LINE);
    std::printf("wrote %d of %d bytes\n", log.write(nLength, LOG_LINE), nLength);
}

void loadFromPack()
{
    try
    {
        RIR::ResourceFile pack(at("misc.dat").c_str());
        RIR::SmartPtr<RIR::Resource> pEntry(pack.load(PACK_ENTRY));
        std::printf("loaded: %s\n", pEntry->asString().c_str());
    }
    catch (const RIR::Exception& e)
    {
        // Why: the note of the innermost traced call, ResourceFile::load.
        const RIR::CallStackSnapshot& trace = e.getSnapshot();
        const int nCount = trace.getCount();
        std::printf("not loaded: %s (%s)\n", e.getMessage(),
                    nCount > 0 ? trace.getEntryNote(nCount - 1) : "");
    }
}

void crashingCall()
{
    RIR_TRACE("crashingCall");
    std::abort();
}

// Crashes in a child with the crash hooks installed; the child must end with 1 by itself.
void crash()
{
    const pid_t nChild = fork();
    if (nChild == 0)
    {
        openLog(at("dbd.log").c_str());
        initSignals();
        crashingCall();
    }
    // The child is waited for here, and killed when it hangs, so that none is left behind.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int nStatus = 0;
    while (waitpid(nChild, &nStatus, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > tEnd)
        {
            kill(nChild, SIGKILL);
            waitpid(nChild, &nStatus, 0);
            std::printf("the crash handler hung\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(at("dbd.log"));
    const std::string sLog((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("ended with %d, %s\n", WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1,
                sLog.find("crashingCall") != std::string::npos ? "the trace is in the log"
                                                               : "no trace in the log");
}

void useRegistry()
{
    setRegistryFile(at("registry.txt").c_str());
    char szValue[256] = {0};
    const int nBytes = readRegistryValue(HKEY_CURRENT_USER, REGISTRY_KEY, "Home", szValue,
                                         (int)sizeof szValue - 1);
    const bool bMade = createRegistryKey(HKEY_CURRENT_USER, "Software\\Quillmoor\\Other");
    std::printf("%s, %s\n", nBytes > 0 ? (std::string("Home is ") + szValue).c_str() : "no value",
                bMade ? "key made" : "key not made");
}

// Only the store's write: a key made, the store rewritten through its temporary file.
void writeRegistry()
{
    setRegistryFile(at("registry.txt").c_str());
    std::printf("%s\n", createRegistryKey(HKEY_CURRENT_USER, "Software\\Quillmoor\\Other")
                            ? "key made"
                            : "key not made");
}

void writeSettings()
{
    try
    {
        SettingsFile::Table table;
        fillMarker(table);
        table.set("Saved", "again");
        SettingsFile::write(at("dbdconfig.dat").c_str(), table);
        std::printf("saved\n");
    }
    catch (const RIR::Exception& e)
    {
        std::printf("not saved: %s\n", e.getMessage());
    }
}

void readSettings()
{
    SettingsFile::Table table;
    RIR::String sReason;
    const SettingsFile::ReadResult eResult =
        SettingsFile::load(at("dbdconfig.dat").c_str(), table, &sReason);
    if (eResult == SettingsFile::READ_OK)
        std::printf("read: Marker is %s\n", table.get("Marker").c_str());
    else
        std::printf("not read: %s\n", sReason.c_str());
}

void openLockFile()
{
    RIR::String sProblem;
    const int nFd = openUserFile(at("dbd.lock").c_str(), O_RDWR | O_CREAT, 0644, &sProblem);
    if (nFd >= 0)
    {
        std::printf("opened\n");
        close(nFd);
    }
    else
        std::printf("not opened: %s\n", sProblem.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: interruptedcalls prepare|CALLER FOLDER\n");
        return 2;
    }
    const std::string sCaller = argv[1];
    g_sFolder = argv[2];
    struct Caller
    {
        const char* pszName;
        void (*pfnRun)();
    };
    const Caller aCallers[] = {
        {"prepare", &prepare},
        {"log", &appendToLog},
        {"pack", &loadFromPack},
        {"crash", &crash},
        {"registry", &useRegistry},
        {"registry-write", &writeRegistry},
        {"settings-write", &writeSettings},
        {"settings-read", &readSettings},
        {"userfile", &openLockFile},
    };
    for (const Caller& caller : aCallers)
    {
        if (sCaller == caller.pszName)
        {
            caller.pfnRun();
            return 0;
        }
    }
    std::fprintf(stderr, "unknown caller %s\n", sCaller.c_str());
    return 2;
}
