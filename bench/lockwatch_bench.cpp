// The look at the lock file that the frame loop makes once a second (SingleInstance::watchHold),
// timed: through the cache, as the frame's thread reads it, and past the cache, as the check
// before a save reads it (and as the look on the frame's thread read it before). A plain program
// that takes the lock on a folder of its own (made in FOLDER, default TMPDIR or /tmp: give a folder
// on the disk to measure, a USB or network one say), times each look and prints the mean, the
// median and the worst in microseconds, and what the look costs a frame at 60 frames a second:
// the frame that makes it pays the whole look, the mean frame a sixtieth of it.
//
//     bench_lockwatch_bench [--looks N] [FOLDER]
#include "shell/singleinstance.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The frames a second the game runs at.
const double FRAMES_PER_SECOND = 60.0;

// Times nLooks looks read as eRead; each look's microseconds, sorted.
std::vector<double> timeLooks(SingleInstance& instance, LockFileRead eRead, int nLooks)
{
    std::vector<double> afMicroseconds;
    afMicroseconds.reserve((size_t)nLooks);
    for (int n = 0; n < nLooks; ++n)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool bHeld = instance.checkHold(nullptr, eRead);
        const auto t1 = std::chrono::steady_clock::now();
        if (!bHeld)
        {
            std::fprintf(stderr, "the folder was lost during the looks\n");
            std::exit(1);
        }
        afMicroseconds.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(afMicroseconds.begin(), afMicroseconds.end());
    return afMicroseconds;
}

void printLooks(const char* pszHow, const std::vector<double>& afMicroseconds)
{
    double fSum = 0;
    for (const double f : afMicroseconds)
        fSum += f;
    const double fMean = fSum / (double)afMicroseconds.size();
    const double fWorst = afMicroseconds.back();
    std::printf("%-56s mean %8.1f us, median %8.1f us, worst %8.1f us; per frame at 60/s: the "
                "frame that looks %8.1f us (worst %8.1f), the mean frame %6.2f us\n",
                pszHow, fMean, afMicroseconds[afMicroseconds.size() / 2], fWorst, fMean, fWorst,
                fMean / FRAMES_PER_SECOND);
}

} // namespace

int main(int argc, char** argv)
{
    int nLooks = 2000;
    std::string sBase;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--looks") == 0 && i + 1 < argc)
            nLooks = std::max(1, std::atoi(argv[++i]));
        else if (argv[i][0] != '-' && sBase.empty())
            sBase = argv[i];
        else
        {
            std::fprintf(stderr, "usage: %s [--looks N] [FOLDER]\n", argv[0]);
            return 2;
        }
    }
    if (sBase.empty())
    {
        const char* pszTemp = std::getenv("TMPDIR");
        sBase = pszTemp && *pszTemp ? pszTemp : "/tmp";
    }
    std::string sTemplate = sBase + "/lockwatch-XXXXXX";
    if (!mkdtemp(&sTemplate[0]))
    {
        std::fprintf(stderr, "can't make a folder in %s: %s\n", sBase.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const RIR::String sFolder = (sTemplate + "/").c_str();
    int nResult = 0;
    {
        SingleInstance instance;
        if (instance.acquire(sFolder) != SingleInstance::ACQUIRED)
        {
            std::fprintf(stderr, "no lock on %s: %s\n", sFolder.c_str(),
                         instance.getReport().c_str());
            nResult = 1;
        }
        else
        {
            std::printf("%d looks at %s\n", nLooks, SingleInstance::lockFilePath(sFolder).c_str());
            printLooks("through the cache (the look on the frame now)",
                       timeLooks(instance, LOCK_READ_CACHED, nLooks));
            printLooks("past the cache (a save's check; the frame's look before)",
                       timeLooks(instance, LOCK_READ_PAST_CACHE, nLooks));
        }
    }
    std::remove(SingleInstance::lockFilePath(sFolder).c_str());
    rmdir(sTemplate.c_str());
    return nResult;
}
