// BenchApp: the game's application started for a benchmark, on one of two devices, with the
// built packs of the build's game/ folder.
//
// - DEVICE_RECORDING: the engine's fake platform (pictures decoded into memory, a recording
//   audio driver, a recording video driver whose frame drawer walks every drawn sprite of the
//   modes, as the real driver does, without pixels) and a clock that moves only when told.
// - DEVICE_GL: the game's platform (game/gameplatform.h: SDL, the Direct3D 7 video driver on the
//   OpenGL display of the X server in DISPLAY, which under Xvfb with LIBGL_ALWAYS_SOFTWARE=1
//   renders with llvmpipe, and the SDL audio driver of SDL_AUDIODRIVER, "dummy" without a sound
//   card) on a fixed frame step; the game's input script (DBD_INPUT_SCRIPT) plays as in the
//   game. The startup benchmark runs it on SDL's dummy video driver too.
//
// The log and the settings file are written into a temporary folder, which goes with the
// object. The working folder becomes the game folder while the application lives, as the game
// opens its packs by name.
//
//     BenchApp bench(BenchApp::DEVICE_RECORDING, firstModes);   // null modes: none pushed
//     if (!bench.start()) { puts(bench.error().c_str()); return 1; }
//     double fMs = bench.frame(16);   // one update + draw, 16 ms of game time
#ifndef DBD_BENCH_KIT_BENCHAPP_H
#define DBD_BENCH_KIT_BENCHAPP_H

#include "shell/dbdapp.h"

#include <memory>
#include <string>

class FakePlatform;
class GLRenderDevice;

class BenchApp
{
public:
    enum Device
    {
        DEVICE_RECORDING,
        DEVICE_GL
    };

    BenchApp(Device eDevice, const FirstModes& modes);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Starts the application (DBDApp::onInit) and sets no frame delay; false with error() set
    // when the packs are missing or the start failed.
    bool start();
    const std::string& error() const { return m_sError; }
    DBDApp* app() const { return m_pApp.get(); }
    Device device() const { return m_eDevice; }
    // The fake platform on the recording device; null on the GL device.
    FakePlatform* fakePlatform() const;

    // The game time of one frame on the GL device's clock.
    static const int FRAME_STEP_MS = 16;

    // One frame of the application loop (update, events, draw). On the recording device the
    // clock first moves by nGameMs; the GL device's clock moves by FRAME_STEP_MS per frame. The
    // recording device's log is emptied first. Returns the wall-clock time of the frame in
    // milliseconds.
    double frame(int nGameMs);

    // On the GL device: makes one texture and drops it, as the game's first screen does, so that
    // the device's texture store (an array texture whose first making clears it, a tenth of a
    // second in software OpenGL) exists before what is timed next, as it does before any level
    // of the game. Returns the milliseconds it took; 0 on the recording device, -1 when the
    // device refused.
    double makeFirstTexture();

    // The draw calls of the last frame: on the recording device the sprites drawn (one call
    // each), on the GL device the draw calls sent to OpenGL; -1 when unknown.
    int lastFrameDraws() const { return m_nLastFrameDraws; }

    // The build's game folder (packs and the dbd program).
    static std::string gameFolder();
    // A path in the benchmark's temporary folder.
    std::string tempPath(const char* pszName) const;

private:
    Device m_eDevice;
    FirstModes m_modes;
    std::string m_sFolder;
    std::string m_sOldFolder;
    std::string m_sError;
    std::unique_ptr<DBDApp> m_pApp;
    // The OpenGL draw calls so far on the GL device; -1 elsewhere.
    long long glDrawCalls() const;
    // The GL device; null on the recording device.
    GLRenderDevice* glDevice() const;

    int m_nLastTime;
    int m_nNextTime;
    int m_nLastFrameDraws;
};

// Resident memory of this process from /proc/self/status, in megabytes: VmRSS now and VmHWM, the
// peak; -1 when the file cannot be read.
void readResidentMemory(double* pfRssMB, double* pfPeakMB);

// The CPU time of the whole process (every thread: a software renderer's too), in seconds.
double processCpuSeconds();

#endif
