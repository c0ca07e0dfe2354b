// The busiest frame and the memory of a busy level: update + draw of a full timed day (600 s,
// level 44 unless --level, the 45th and last day of the story counting the tutorial day 0, hard)
// with every guest kind the level allows inside, measured per frame against the frame budget of
// 60 frames per second, then the process's resident memory.
//
//     bench_busyframe_bench [--device recording|gl] [--level N] [--frames N]
//
// recording: the engine's fake platform with the recording drivers (every drawn sprite walked,
// no pixels). gl: the SDL platform with the Direct3D 7 driver on OpenGL; it needs an X server in
// DISPLAY (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 renders with llvmpipe) and SDL_AUDIODRIVER=dummy
// without a sound card. Both run on a fixed step of 16 ms of game time per frame, with the day's
// generators seeded (kit/busyday.h), so every run plays the same day: it is loaded (the
// wall-clock time of that is printed), filled for 60 s of game time, then measured. On the GL
// device the texture store is made first, as the game's first screen makes it before any level
// (its time is printed apart).
//
// The figures are wall-clock times of GameApp::stepFrame: mean, 95th percentile and maximum in
// milliseconds and their share of the budget; the draw calls per frame (OpenGL's on the GL
// device, one per drawn sprite on the recording device); the resident memory; the file look-ups
// of the load that found no file (RIR::getFailedFileLookups) and its allocations through C++ new
// (kit/allocationcount.h). The last line, "summary: ...", holds the main figures as words
// "name=value" for scripts. A plain program: it prints figures and judges nothing.
#include "kit/benchapp.h"
#include "kit/busyday.h"

#include "play/playmode.h"

#include "rir2/exception.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

const double FRAME_BUDGET_MS = 1000.0 / 60.0;
const int FRAME_MS = BenchApp::FRAME_STEP_MS;

// The system's load average over the last minute; -1 when unknown.
double loadAverage()
{
    double fLoad = -1.0;
    FILE* pFile = std::fopen("/proc/loadavg", "r");
    if (pFile)
    {
        if (std::fscanf(pFile, "%lf", &fLoad) != 1)
            fLoad = -1.0;
        std::fclose(pFile);
    }
    return fLoad;
}

struct Figures
{
    double fMean;
    double fP95;
    double fMax;
};

// Mean, 95th percentile and maximum.
Figures figuresOf(std::vector<double> afValues)
{
    std::sort(afValues.begin(), afValues.end());
    double fSum = 0.0;
    for (double f : afValues)
        fSum += f;
    return Figures{fSum / afValues.size(), afValues[(size_t)(afValues.size() * 0.95)],
                   afValues.back()};
}

// The frame times' figures and their share of the budget, with the draw calls per frame.
Figures printFrames(const char* pszWhat, const std::vector<double>& afMs,
                    const std::vector<double>& afDraws)
{
    const Figures ms = figuresOf(afMs);
    const Figures draws = figuresOf(afDraws);
    std::printf("  %s (%zu): ms per frame mean %.3f, p95 %.3f, max %.3f; of the %.1f ms budget: "
                "mean %.1f%%, p95 %.1f%%, max %.1f%%; draw calls per frame mean %.1f, max %.0f\n",
                pszWhat, afMs.size(), ms.fMean, ms.fP95, ms.fMax, FRAME_BUDGET_MS,
                100.0 * ms.fMean / FRAME_BUDGET_MS, 100.0 * ms.fP95 / FRAME_BUDGET_MS,
                100.0 * ms.fMax / FRAME_BUDGET_MS, draws.fMean, draws.fMax);
    return ms;
}

int run(int argc, char** argv)
{
    BenchApp::Device eDevice = BenchApp::DEVICE_RECORDING;
    int nLevel = 44; // the last scene: the 45th day counting the tutorial
    int nFrames = 3000;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--device") == 0 && i + 1 < argc)
        {
            const char* pszDevice = argv[++i];
            if (std::strcmp(pszDevice, "gl") == 0)
                eDevice = BenchApp::DEVICE_GL;
            else if (std::strcmp(pszDevice, "recording") != 0)
            {
                std::fprintf(stderr, "unknown device %s (recording or gl)\n", pszDevice);
                return 2;
            }
        }
        else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            nLevel = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            nFrames = std::max(1, std::atoi(argv[++i]));
        else
        {
            std::fprintf(stderr, "usage: %s [--device recording|gl] [--level N] [--frames N]\n",
                         argv[0]);
            return 2;
        }
    }
    const char* pszDevice = eDevice == BenchApp::DEVICE_GL ? "GL driver" : "recording device";
    if (eDevice == BenchApp::DEVICE_GL && !std::getenv("DISPLAY"))
    {
        std::printf("busiest frame, %s: skipped, no DISPLAY\n", pszDevice);
        return 0;
    }

    const FirstModes noModes = {nullptr, nullptr, nullptr};
    BenchApp bench(eDevice, noModes);
    if (!bench.start())
    {
        std::fprintf(stderr, "the game did not start: %s\n", bench.error().c_str());
        return 1;
    }
    double fStartedMB = 0.0;
    double fPeakMB = 0.0;
    readResidentMemory(&fStartedMB, &fPeakMB);
    // The game draws its menus before any level: the GL device's texture store is made there.
    const double fFirstTextureMs = bench.makeFirstTexture();
    if (eDevice == BenchApp::DEVICE_GL)
        std::printf("GL device's texture store made before the level (the game makes it on its "
                    "first screen): %.1f ms\n",
                    fFirstTextureMs);
    BusyDay day(bench);
    if (!day.start(nLevel, 2))
    {
        std::fprintf(stderr, "the day did not load\n");
        return 1;
    }
    double fLoadedMB = 0.0;
    readResidentMemory(&fLoadedMB, &fPeakMB);
    // Fill the saloon on the game's clock.
    const auto tFill = std::chrono::steady_clock::now();
    day.fill(60.0f, FRAME_MS);
    const double fFillS =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tFill).count();

    std::vector<double> afMs;
    std::vector<double> afDraws;
    afMs.reserve(nFrames);
    afDraws.reserve(nFrames);
    int nMinInside = 1 << 30;
    int nMaxInside = 0;
    int nMostKinds = 0;
    std::string sMostKinds;
    double fMostKindsMs = 0.0;
    std::vector<int> anKinds;
    const double fCpuStart = processCpuSeconds() * 1000.0;
    for (int n = 0; n < nFrames && !day.day()->isClosed(); ++n)
    {
        day.keepBusy();
        afMs.push_back(bench.frame(FRAME_MS));
        afDraws.push_back((double)bench.lastFrameDraws());
        nMinInside = std::min(nMinInside, day.countInside());
        nMaxInside = std::max(nMaxInside, day.countInside());
        const int nKinds = day.countKinds();
        if (nKinds > nMostKinds)
        {
            nMostKinds = nKinds;
            sMostKinds = day.census();
            fMostKindsMs = afMs.back();
        }
        anKinds.push_back(nKinds);
    }
    if (afMs.empty())
    {
        std::fprintf(stderr, "the day closed before the measurement\n");
        return 1;
    }
    const double fCpuPerFrame = (processCpuSeconds() * 1000.0 - fCpuStart) / (double)afMs.size();
    // The busiest frames: those with the most kinds inside, less one.
    std::vector<double> afBusyMs;
    std::vector<double> afBusyDraws;
    for (size_t n = 0; n < afMs.size(); ++n)
        if (anKinds[n] >= nMostKinds - 1)
        {
            afBusyMs.push_back(afMs[n]);
            afBusyDraws.push_back(afDraws[n]);
        }

    std::printf("level %d hard loaded in %.3f s (%d frames, CPU time %.3f s), on the %s; during "
                "the load: failed file look-ups %lld, allocations (C++ new) %lld\n",
                nLevel, day.loadSeconds(), day.loadFrames(), day.loadCpuSeconds(), pszDevice,
                day.loadFailedLookups(), day.loadAllocations());
    std::printf("busiest frame, %s, level %d hard: %zu frames, %d..%d characters inside "
                "(filled in %.1f s)\n",
                pszDevice, nLevel, afMs.size(), nMinInside, nMaxInside, fFillS);
    std::printf("  most kinds at once (%d): %s; that frame %.3f ms\n", nMostKinds,
                sMostKinds.c_str(), fMostKindsMs);
    printFrames("all frames", afMs, afDraws);
    std::printf("  CPU time of all threads: %.3f ms per frame; system load average %.1f on %ld "
                "processors\n",
                fCpuPerFrame, loadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    const Figures busy = printFrames("busiest frames", afBusyMs, afBusyDraws);
    const Figures busyDraws = figuresOf(afBusyDraws);
    double fRss = 0.0;
    double fPeak = 0.0;
    readResidentMemory(&fRss, &fPeak);
    std::printf("resident memory, busy level %d on the %s: VmRSS %.1f MB, VmHWM %.1f MB "
                "(VmRSS after start-up %.1f MB, after the day loaded %.1f MB)\n",
                nLevel, pszDevice, fRss, fPeak, fStartedMB, fLoadedMB);
    std::printf("summary: device=%s busy_mean_ms=%.3f busy_p95_ms=%.3f busy_max_ms=%.3f "
                "draws_mean=%.1f draws_max=%.0f cpu_ms=%.3f load_s=%.3f load_cpu_s=%.3f "
                "load_failed_lookups=%lld load_allocations=%lld rss_mb=%.1f hwm_mb=%.1f "
                "loadavg=%.1f\n",
                eDevice == BenchApp::DEVICE_GL ? "gl" : "recording", busy.fMean, busy.fP95,
                busy.fMax, busyDraws.fMean, busyDraws.fMax, fCpuPerFrame, day.loadSeconds(),
                day.loadCpuSeconds(), day.loadFailedLookups(), day.loadAllocations(), fRss, fPeak,
                loadAverage());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        return run(argc, argv);
    }
    catch (const RIR::Exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", e.getClassName(), e.getMessage());
        return 1;
    }
}
