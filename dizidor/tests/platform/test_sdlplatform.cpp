// SDLPlatform on SDL's dummy video driver: events are pushed into SDL's queue (or made by warping
// the pointer) and the calls that reach the application are recorded.
#include "platform/sdl/sdlplatform.h"

#include "app/gameapp.h"
#include "app/gameappeventtarget.h"
#include "app/gamemode.h"
#include "app/log.h"
#include "app/videoflags.h"
#include "app/weblinks.h"
#include "testkit/eventtarget.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"
#include "testkit/recordingaudiodriver.h"
#include "testkit/recordinglog.h"
#include "testkit/recordingvideodriver.h"
#include "ui/custombutton.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"
#include "rir2/memprovider.h"
#include "rir2/resource.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>

static_assert(!std::is_copy_constructible_v<SDLPlatform>, "the platform owns its drivers");
static_assert(std::is_base_of_v<IPlatform, SDLPlatform>, "installed as the IPlatform");

namespace
{

// All three SDL application-state bits, so a scripted platform reads as a focused, visible window
// with the pointer inside until a test takes bits away.
const int ALL_APP_STATE = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;

// SDL's application state cannot be changed from outside SDL, so the tests script it.
class ScriptedPlatform : public SDLPlatform
{
public:
    // The state the platform reads while it handles SDL_ACTIVEEVENTs; tests set it to what SDL
    // would report after the event they push.
    int m_nAppState = ALL_APP_STATE;

protected:
    // The pump's hook for the window's state; here it answers the scripted bits instead of asking
    // SDL.
    int readAppState() const override { return m_nAppState; }
};

// Hands the pump's calls to the test kit's recorder, which the fixture keeps (the platform deletes
// the target it was given).
class ToRecorder : public PlatformEventTarget
{
public:
    // Holds a reference only: the recorder lives in the fixture and outlives this forwarder, which
    // the platform deletes when it is replaced or destroyed.
    explicit ToRecorder(PlatformEventTarget& target) : m_target(target) {}

    // The answer goes back to the platform unchanged; the key table shows that an unhandled key
    // with a character is followed by a char call and a handled one is not.
    bool dispatchKeyDown(int nKey, int nModifiers) override
    {
        return m_target.dispatchKeyDown(nKey, nModifiers);
    }
    void dispatchKeyUp(int nKey, int nModifiers) override
    {
        m_target.dispatchKeyUp(nKey, nModifiers);
    }
    void dispatchChar(int nChar) override { m_target.dispatchChar(nChar); }
    void dispatchMouseMove(int nX, int nY, bool bCallModes) override
    {
        m_target.dispatchMouseMove(nX, nY, bCallModes);
    }
    void dispatchMouseDown(int nMask, int nX, int nY) override
    {
        m_target.dispatchMouseDown(nMask, nX, nY);
    }
    void dispatchMouseUp(int nMask, int nX, int nY) override
    {
        m_target.dispatchMouseUp(nMask, nX, nY);
    }
    void dispatchQuitRequest() override { m_target.dispatchQuitRequest(); }
    void onAppActivated() override { m_target.onAppActivated(); }
    void onAppDeactivated() override { m_target.onAppDeactivated(); }
    void onMouseFocusGained() override { m_target.onMouseFocusGained(); }
    void onMouseFocusLost() override { m_target.onMouseFocusLost(); }
    // The platform gets the audio driver to pause through the event target, so clearing the
    // recorder's driver turns the pauses off (see FocusChangeWithoutAudioDriver).
    IAudioDriver* getAudioDriver() override { return m_target.getAudioDriver(); }

private:
    PlatformEventTarget& m_target;
};

// Each test gets a fresh scripted platform whose video driver, audio driver and event target all
// write to one log, so the order of a pause against a deactivation can be checked by indexOf.
class SDLPlatformTest : public ::testing::Test
{
protected:
    // m_recorder is built from m_pLog, which works because m_pLog is declared before it and so is
    // initialised first.
    SDLPlatformTest() : m_pLog(new RecordingLog()), m_recorder(m_pLog) {}

    void SetUp() override
    {
        // The dummy driver lets SDL make a window without a display; it must be set before SDL's
        // video starts, since SDL reads it then.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_pPlatform = new ScriptedPlatform();
        m_pVideo = new RecordingVideoDriver(m_pLog);
        m_pAudio = new RecordingAudioDriver(m_pLog);
        m_pPlatform->setVideoDriver(m_pVideo);
        m_pPlatform->setAudioDriver(m_pAudio);
        // The recorder hands out the same audio driver the platform owns, so pauses made on focus
        // changes land in the shared log.
        m_recorder.setAudioDriver(m_pAudio);
        // The platform takes ownership of the forwarder; the recorder itself stays with the
        // fixture.
        m_pPlatform->setEventTarget(new ToRecorder(m_recorder));
        m_pPlatform->init();
        // The video driver of the game starts SDL's video; the recorder does not.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        // A window is needed for pointer warps and pointer state; the pointer tests use
        // coordinates inside this 800 by 600 surface.
        ASSERT_NE(nullptr, SDL_SetVideoMode(800, 600, 0, SDL_SWSURFACE)) << SDL_GetError();
        // Drains whatever SDL queued while the mode was set, and the log is cleared, so each test
        // starts from an empty queue and an empty log.
        m_pPlatform->pumpEvents();
        m_pLog->clear();
    }

    // Deleting the platform shuts it down and destroys the drivers and event target it was given.
    void TearDown() override { delete m_pPlatform; }

    // What reached the application since the last clear, as one text.
    std::string appCalls() const { return m_pLog->filter("app.").join("; ").c_str(); }

    // A fatal assertion inside this helper returns only from the helper, so the calling test
    // carries on after a failed push.
    static void push(SDL_Event& event) { ASSERT_EQ(0, SDL_PushEvent(&event)) << SDL_GetError(); }

    // Builds a key event the way SDL fills one: the type in both the union tag and the key record,
    // pressed or released from the type, and the character in the unicode field, from which the
    // platform makes its char call.
    static void pushKey(Uint8 nType, int nKey, int nModifiers, int nUnicode)
    {
        // Zeroed so fields the tests do not set, such as the scancode, are 0.
        SDL_Event event = {};
        event.type = nType;
        event.key.type = nType;
        event.key.state = nType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = (SDLKey)nKey;
        event.key.keysym.mod = (SDLMod)nModifiers;
        event.key.keysym.unicode = (Uint16)nUnicode;
        push(event);
    }

    // The position is left at 0 by default because the platform takes the pointer from SDL's
    // state, not from the event, unless IF_POINTER_FROM_BUTTONS is set.
    static void pushButton(Uint8 nType, int nButton, int nX = 0, int nY = 0)
    {
        SDL_Event event = {};
        event.type = nType;
        event.button.type = nType;
        event.button.button = (Uint8)nButton;
        event.button.state = nType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = (Uint16)nX;
        event.button.y = (Uint16)nY;
        push(event);
    }

    // gain is 1 for a gain and 0 for a loss; state holds the SDL_APP bits that changed.
    static void pushActive(bool bGain, int nState)
    {
        SDL_Event event = {};
        event.type = SDL_ACTIVEEVENT;
        event.active.type = SDL_ACTIVEEVENT;
        event.active.gain = bGain ? 1 : 0;
        event.active.state = (Uint8)nState;
        push(event);
    }

    // Quit and resize events carry nothing the platform reads, so only the type is set.
    static void pushType(Uint8 nType)
    {
        SDL_Event event = {};
        event.type = nType;
        push(event);
    }

    // The window-relative pointer moves there; SDL queues the motion.
    static void movePointer(int nX, int nY) { SDL_WarpMouse((Uint16)nX, (Uint16)nY); }

    // SDL's own pointer position in window pixels, before the platform maps it, used to check
    // where a warp landed.
    static void physicalPointer(int* pnX, int* pnY) { SDL_GetMouseState(pnX, pnY); }

    // One log for the recorder and both drivers, so their calls interleave in the order they
    // happened.
    RIR::SmartPtr<RecordingLog> m_pLog;
    RecordingEventTarget m_recorder;
    // Owned by the fixture and deleted in TearDown.
    ScriptedPlatform* m_pPlatform = nullptr;
    RecordingVideoDriver* m_pVideo = nullptr; // owned by the platform
    RecordingAudioDriver* m_pAudio = nullptr; // owned by the platform
};

// ---- keys, quit and resize --------------------------------------------------------------------

TEST_F(SDLPlatformTest, KeyPressesReachTheApplication)
{
    // Each case is one key press with its modifiers, character, the recorder's handled answer and
    // the calls expected; 285 is SDLK_F4, 0x40 is KMOD_LCTRL and 0x1 is KMOD_LSHIFT, so key and
    // modifiers reach the application unchanged.
    struct
    {
        const char* pszCase;
        int nKey;
        int nModifiers;
        int nUnicode;
        bool bHandled;
        const char* pszCalls;
    } const aCases[] = {
        {"Alt+F4 only quits", SDLK_F4, KMOD_LALT, 0, false, "app.quitRequest"},
        {"right Alt+F4 only quits", SDLK_F4, KMOD_RALT, 0, false, "app.quitRequest"},
        {"Alt+F4 with Ctrl still quits", SDLK_F4, KMOD_LALT | KMOD_LCTRL, 0, true,
         "app.quitRequest"},
        {"F4 alone is a key", SDLK_F4, 0, 0, false, "app.keyDown(285, 0x0)"},
        {"Ctrl+F4 is a key", SDLK_F4, KMOD_LCTRL, 0, false, "app.keyDown(285, 0x40)"},
        {"unhandled key with a character", SDLK_a, 0, 'a', false,
         "app.keyDown(97, 0x0); app.char(97)"},
        {"handled key sends no character", SDLK_a, 0, 'a', true, "app.keyDown(97, 0x0)"},
        {"unhandled key without a character", SDLK_LEFT, 0, 0, false, "app.keyDown(276, 0x0)"},
        {"character beyond Latin-1", SDLK_WORLD_0, KMOD_LSHIFT, 0x20AC, false,
         "app.keyDown(160, 0x1); app.char(8364)"},
    };
    // Every case clears the log first, so a failure shows only that key's calls; the case name
    // goes with each failure.
    for (const auto& c : aCases)
    {
        m_pLog->clear();
        // Sets what the recorder answers to dispatchKeyDown, which decides whether a char call
        // follows.
        m_recorder.setKeysHandled(c.bHandled);
        pushKey(SDL_KEYDOWN, c.nKey, c.nModifiers, c.nUnicode);
        m_pPlatform->pumpEvents();
        EXPECT_EQ(c.pszCalls, appCalls()) << c.pszCase;
    }
}

// Only a key press of Alt+F4 quits: its release is an ordinary keyUp (0x100 is KMOD_LALT), the
// quit event becomes a quit request, and a resize reaches only the video driver as an invalidate.
TEST_F(SDLPlatformTest, ReleasesCloseAndResize)
{
    pushKey(SDL_KEYUP, SDLK_F4, KMOD_LALT, 0);
    pushType(SDL_QUIT);
    pushType(SDL_VIDEORESIZE);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.keyUp(285, 0x100); app.quitRequest", appCalls());
    EXPECT_EQ(1, m_pLog->countCalls("video.invalidate"));
}

// The first half shows calls go out in queue order; the second shows that with no target the pump
// still drains SDL's queue and tracks the pointer.
TEST_F(SDLPlatformTest, EventsInQueueOrderAndNothingWithoutTarget)
{
    pushKey(SDL_KEYDOWN, SDLK_b, 0, 0);
    pushType(SDL_QUIT);
    pushKey(SDL_KEYUP, SDLK_b, 0, 0);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.keyDown(98, 0x0); app.quitRequest; app.keyUp(98, 0x0)", appCalls());

    m_pLog->clear();
    // The platform deletes the forwarder it held, so from here nothing reaches the recorder.
    m_pPlatform->setEventTarget(nullptr);
    pushType(SDL_QUIT);
    pushButton(SDL_MOUSEBUTTONDOWN, 1);
    movePointer(10, 20);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("", appCalls());
    // The queue was drained all the same, and the pointer followed.
    SDL_Event event;
    // A return of 0 means SDL's queue is empty: the pump consumed the events although nobody
    // received them.
    EXPECT_EQ(0, SDL_PollEvent(&event));
    int nX = -1;
    int nY = -1;
    m_pPlatform->getMousePos(&nX, &nY);
    EXPECT_EQ(10, nX);
    EXPECT_EQ(20, nY);
}

// ---- pointer and buttons ----------------------------------------------------------------------

TEST_F(SDLPlatformTest, ManyMovesInOnePumpGiveOneMoveWithTheLastPosition)
{
    // Three warps queue three motions; one pump reports only the last position, and the 1 is the
    // bCallModes flag.
    movePointer(10, 10);
    movePointer(200, 150);
    movePointer(321, 123);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.mouseMove(321, 123, 1)", appCalls());

    m_pLog->clear();
    // Nothing new queued, so no move call is made at all, not even one repeating the last
    // position.
    m_pPlatform->pumpEvents();
    EXPECT_EQ("", appCalls()) << "no motion, no move";
}

// The pointer is settled at (30, 40) and the resulting move is pumped and cleared before the cases
// run.
TEST_F(SDLPlatformTest, ButtonsCarryTheirMaskAndThePointerPosition)
{
    movePointer(30, 40);
    m_pPlatform->pumpEvents();
    m_pLog->clear();

    // SDL buttons 1 to 5 become masks 1, 2, 4, 8 and 16 (bit n-1); any other number, including 0
    // and 255, still gives a down and an up call, with mask 0.
    struct
    {
        int nButton;
        int nMask;
    } const aCases[] = {
        {SDL_BUTTON_LEFT, 1},
        {SDL_BUTTON_MIDDLE, 2},
        {SDL_BUTTON_RIGHT, 4},
        {SDL_BUTTON_WHEELUP, 8},
        {SDL_BUTTON_WHEELDOWN, 16},
        {6, 0},
        {7, 0},
        {0, 0},
        {255, 0},
    };
    for (const auto& c : aCases)
    {
        m_pLog->clear();
        // The event's 999, 999 is outside the window on purpose, to show it is not the position
        // reported.
        pushButton(SDL_MOUSEBUTTONDOWN, c.nButton, 999, 999);
        pushButton(SDL_MOUSEBUTTONUP, c.nButton, 999, 999);
        m_pPlatform->pumpEvents();
        // The position is the pointer's, not the event's.
        const std::string sMask = std::to_string(c.nMask);
        EXPECT_EQ("app.mouseDown(" + sMask + ", 30, 40); app.mouseUp(" + sMask + ", 30, 40)",
                  appCalls())
            << "button " << c.nButton;
    }
}

TEST_F(SDLPlatformTest, MotionBeforeAButtonInTheSamePumpGoesOutFirst)
{
    // The cases run in order on one pointer, so the third case's clicks come at (70, 80), where
    // the second case left it.
    struct
    {
        const char* pszCase;
        std::function<void()> queue;
        const char* pszCalls;
    } const aCases[] = {
        // The moves are still one, and come before the click: the application gives a button to
        // the control it last saw the pointer over.
        {"moves then a click",
         [] {
             movePointer(10, 10);
             movePointer(50, 60);
             pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
             pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
         },
         "app.mouseMove(50, 60, 1); app.mouseDown(1, 50, 60); app.mouseUp(1, 50, 60)"},
        // SDL moved the pointer before the button event was queued, so the click sees the last
        // position already; the later motion is reported once the queue is empty.
        {"a move after the click",
         [] {
             movePointer(40, 50);
             pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
             movePointer(70, 80);
         },
         "app.mouseMove(70, 80, 1); app.mouseDown(1, 70, 80); app.mouseMove(70, 80, 1)"},
        {"a click without motion",
         [] {
             pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
             pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
         },
         "app.mouseDown(4, 70, 80); app.mouseUp(4, 70, 80)"},
    };
    for (const auto& c : aCases)
    {
        m_pLog->clear();
        c.queue();
        m_pPlatform->pumpEvents();
        EXPECT_EQ(c.pszCalls, appCalls()) << c.pszCase;
    }
}

// The logical point is the physical one minus the truncated offset, divided by the pointer scale
// and the window scale, then truncated; for the stretched case (181 - 80) / 2 = 50.5 gives 50, and
// for the fractional offset 15 - 10 = 5, not trunc(15 - 10.9) = 4.
TEST_F(SDLPlatformTest, LetterboxOffsetAndScaleMapToLogicalCoordinates)
{
    struct
    {
        const char* pszCase;
        float fOffsetX, fOffsetY, fScaleX, fScaleY, fWindowScale;
        int nPhysicalX, nPhysicalY;
        int nLogicalX, nLogicalY;
    } const aCases[] = {
        {"no letterbox, scale 1", 0, 0, 1, 1, 1, 123, 456, 123, 456},
        {"offset 80: physical 80 is logical 0", 80, 0, 1, 1, 1, 80, 10, 0, 10},
        {"offset in both axes", 80, 60, 1, 1, 1, 380, 360, 300, 300},
        {"stretched picture", 80, 60, 2, 2, 1, 181, 161, 50, 50},
        {"uneven scale truncates", 0, 0, 1.5f, 1.25f, 1, 100, 100, 66, 80},
        {"fractional offset truncates first", 10.9f, 20.9f, 1, 1, 1, 15, 25, 5, 5},
        {"left of the picture (windowed)", 80, 0, 1, 1, 1, 77, 10, -3, 10},
        {"window scale divides too", 0, 0, 2, 2, 2, 400, 200, 100, 50},
    };
    for (const auto& c : aCases)
    {
        m_pLog->clear();
        // Both the window scale and the mapping are set in every case, so no case inherits the
        // previous one's values.
        m_pPlatform->setScale(c.fWindowScale);
        m_pPlatform->setPointerMapping(Point(c.fOffsetX, c.fOffsetY), Point(c.fScaleX, c.fScaleY));
        movePointer(c.nPhysicalX, c.nPhysicalY);
        m_pPlatform->pumpEvents();
        const std::string sExpected = "app.mouseMove(" + std::to_string(c.nLogicalX) + ", " +
                                      std::to_string(c.nLogicalY) + ", 1)";
        EXPECT_EQ(sExpected, appCalls()) << c.pszCase;
        int nX = 0;
        int nY = 0;
        // getMousePos answers the same logical point the move carried.
        m_pPlatform->getMousePos(&nX, &nY);
        EXPECT_EQ(c.nLogicalX, nX) << c.pszCase;
        EXPECT_EQ(c.nLogicalY, nY) << c.pszCase;
    }
}

// A platform that was never initialised starts at offset 0 and scale 1 with the pointer at (0, 0),
// accepts null outputs, counts as active and has no drivers, but already has an image factory.
TEST(SDLPlatformMappingTest, StartsWithoutOffsetAtScaleOne)
{
    SDLPlatform platform;
    EXPECT_EQ(Point(0.0f, 0.0f), platform.getMouseOffset());
    EXPECT_EQ(Point(1.0f, 1.0f), platform.getMouseScale());
    int nX = -1;
    int nY = -1;
    platform.getMousePos(&nX, &nY);
    EXPECT_EQ(0, nX);
    EXPECT_EQ(0, nY);
    platform.getMousePos(nullptr, nullptr);
    EXPECT_TRUE(platform.isAppActive());
    EXPECT_STREQ("SDL Platform v1.0", platform.getName());
    EXPECT_EQ(nullptr, platform.getVideoDriver());
    EXPECT_EQ(nullptr, platform.getAudioDriver());
    EXPECT_NE(nullptr, platform.getImageFactory());
}

// The recording driver gives no picture mapping, so a mode change leaves the one set by hand in
// place.
TEST_F(SDLPlatformTest, DriverWithoutPictureMappingKeepsTheMapping)
{
    m_pPlatform->setPointerMapping(Point(80, 60), Point(2, 2));
    m_pPlatform->onVideoModeSet();
    EXPECT_EQ(Point(80, 60), m_pPlatform->getMouseOffset());
    EXPECT_EQ(Point(2, 2), m_pPlatform->getMouseScale());
}

// A zero pointer scale is read as 1 in both axes, so (40, 30) passes through unchanged.
TEST_F(SDLPlatformTest, ZeroScaleFactorCountsAsOne)
{
    m_pPlatform->setPointerMapping(Point(0, 0), Point(0, 0));
    movePointer(40, 30);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.mouseMove(40, 30, 1)", appCalls());
}

// Only in full screen is the logical pointer clamped to the screen; updateMouse answers false when
// it had to clamp and warp.
TEST_F(SDLPlatformTest, FullScreenClampsAndWarpsBack)
{
    m_pVideo->setVideoMode(800, 600, VF_FULLSCREEN);
    m_pPlatform->setPointerMapping(Point(80, 60), Point(1, 1));
    m_pLog->clear();

    // Logical (-3, -10): clamped to the corner and the pointer put back on the picture's edge.
    movePointer(77, 50);
    // (77, 50) minus the offset (80, 60) is logical (-3, -10), outside the screen.
    EXPECT_FALSE(m_pPlatform->updateMouse());
    int nX = -1;
    int nY = -1;
    m_pPlatform->getMousePos(&nX, &nY);
    EXPECT_EQ(0, nX);
    EXPECT_EQ(0, nY);
    physicalPointer(&nX, &nY);
    // Logical (0, 0) mapped back is 0 * 1 + 80 and 0 * 1 + 60, the picture's top-left corner.
    EXPECT_EQ(80, nX);
    EXPECT_EQ(60, nY);

    // A click out there is dispatched at the clamped position, which goes out before it as a
    // move; no move reports a point off the screen: the warp's own motion brings the clamped one.
    m_pPlatform->pumpEvents();
    m_pLog->clear();
    movePointer(77, 50);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.mouseMove(0, 0, 1); app.mouseDown(1, 0, 0); app.mouseMove(0, 0, 1)",
              appCalls());
}

TEST_F(SDLPlatformTest, FullScreenClampsAtTheFarEdges)
{
    // 800 by 600 in full screen clamps logical x to 0..799 and y to 0..599.
    m_pVideo->setVideoMode(800, 600, VF_FULLSCREEN);
    // A picture drawn at half size: the window's 799 is logical 1598.
    m_pPlatform->setPointerMapping(Point(0, 0), Point(0.5f, 0.5f));
    // 799 / 0.5 = 1598 and 599 / 0.5 = 1198 are both beyond the screen, so each is clamped to its
    // far edge.
    movePointer(799, 599);
    EXPECT_FALSE(m_pPlatform->updateMouse());
    int nX = -1;
    int nY = -1;
    m_pPlatform->getMousePos(&nX, &nY);
    EXPECT_EQ(799, nX);
    EXPECT_EQ(599, nY);
    physicalPointer(&nX, &nY);
    EXPECT_EQ(399, nX); // trunc(799 * 0.5)
    EXPECT_EQ(299, nY);
    // Inside the screen nothing is clamped.
    movePointer(100, 100);
    // Logical (200, 200) is on the screen, so updateMouse answers true.
    EXPECT_TRUE(m_pPlatform->updateMouse());
}

TEST_F(SDLPlatformTest, WindowedPointerIsNotClamped)
{
    // No full-screen mode was set here, so the same point that is clamped in full screen stays at
    // (-3, -10).
    m_pPlatform->setPointerMapping(Point(80, 60), Point(1, 1));
    movePointer(77, 50);
    EXPECT_TRUE(m_pPlatform->updateMouse());
    int nX = 0;
    int nY = 0;
    m_pPlatform->getMousePos(&nX, &nY);
    EXPECT_EQ(-3, nX);
    EXPECT_EQ(-10, nY);
    // No clamp, no warp back, and no invalidate either.
    EXPECT_EQ(0, m_pLog->countCalls("video.invalidate"));
}

// The physical point is the logical one times the pointer scale plus the offset, truncated, with
// the window scale applied as well; for the second case 100 * 1.5 + 80 = 230 and 101 * 1.5 + 60 =
// 211.5, giving 211.
TEST_F(SDLPlatformTest, SetMousePosWarpsToThePhysicalPoint)
{
    struct
    {
        float fWindowScale, fOffsetX, fOffsetY, fScaleX, fScaleY;
        int nX, nY;
        int nPhysicalX, nPhysicalY;
    } const aCases[] = {
        {1, 0, 0, 1, 1, 100, 200, 100, 200},
        {1, 80, 60, 1.5f, 1.5f, 100, 101, 230, 211},
        // The window scale rounds y down before the pointer scale: 151 * 1.5 = 226.5, while x
        // is 1.5 * 101 * 1.5 = 227.25.
        {1.5f, 0, 0, 1.5f, 1.5f, 101, 101, 227, 226},
    };
    for (const auto& c : aCases)
    {
        m_pPlatform->setScale(c.fWindowScale);
        m_pPlatform->setPointerMapping(Point(c.fOffsetX, c.fOffsetY), Point(c.fScaleX, c.fScaleY));
        m_pPlatform->setMousePos(c.nX, c.nY);
        int nX = 0;
        int nY = 0;
        physicalPointer(&nX, &nY);
        EXPECT_EQ(c.nPhysicalX, nX);
        EXPECT_EQ(c.nPhysicalY, nY);
        // getMousePos answers the logical point that was set, not one read back from the truncated
        // physical point.
        m_pPlatform->getMousePos(&nX, &nY);
        EXPECT_EQ(c.nX, nX);
        EXPECT_EQ(c.nY, nY);
    }
}

// With IF_POINTER_FROM_BUTTONS the position comes from the button event: 101 / 2 and 51 / 2
// truncate to (50, 25), and the warp to (300, 300) is never what the application sees.
TEST_F(SDLPlatformTest, PointerFromButtonEventsOnly)
{
    EXPECT_EQ(SDLPlatform::IF_POINTER_FROM_BUTTONS,
              m_pPlatform->setInputFlags(SDLPlatform::IF_POINTER_FROM_BUTTONS));
    m_pPlatform->setScale(2.0f);
    movePointer(300, 300);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 101, 51);
    m_pPlatform->pumpEvents();
    // The button's own position, divided by the window scale, goes first as a move.
    EXPECT_EQ("app.mouseMove(50, 25, 1); app.mouseDown(4, 50, 25); app.mouseMove(50, 25, 1)",
              appCalls());
    EXPECT_EQ(~SDLPlatform::IF_POINTER_FROM_BUTTONS,
              m_pPlatform->clearInputFlags(SDLPlatform::IF_POINTER_FROM_BUTTONS));
    // After the clear no input flag is left set.
    EXPECT_EQ(0, m_pPlatform->getInputFlags());
}

// ---- activation -------------------------------------------------------------------------------

TEST_F(SDLPlatformTest, FocusLossPausesAudioOncePerChange)
{
    // Lost: the first event reports the change, a repeat changes nothing.
    m_pPlatform->m_nAppState = SDL_APPACTIVE | SDL_APPMOUSEFOCUS;
    // Two identical losses of input focus are queued; the scripted state already lacks input
    // focus, as SDL would report after the first.
    pushActive(false, SDL_APPINPUTFOCUS);
    pushActive(false, SDL_APPINPUTFOCUS);
    m_pPlatform->pumpEvents();
    EXPECT_EQ(1, m_pLog->countCalls("audio.setPaused"));
    // The audio is paused before the application hears of the deactivation.
    EXPECT_EQ(m_pLog->indexOf("audio.setPaused(1)") + 1, m_pLog->indexOf("app.deactivated"));
    EXPECT_EQ("app.deactivated", appCalls());
    // Each activation event invalidates the picture, the repeat included, although only the first
    // changes the application's state.
    EXPECT_EQ(2, m_pLog->countCalls("video.invalidate"));
    EXPECT_FALSE(m_pPlatform->isAppActive());

    // Regained.
    m_pLog->clear();
    // The state is restored before the gains are pumped, so the platform sees the window focused
    // again.
    m_pPlatform->m_nAppState = ALL_APP_STATE;
    pushActive(true, SDL_APPINPUTFOCUS);
    pushActive(true, SDL_APPINPUTFOCUS);
    m_pPlatform->pumpEvents();
    EXPECT_EQ(1, m_pLog->countCalls("audio.setPaused"));
    // On regaining, the audio resumes before the application is told.
    EXPECT_EQ(m_pLog->indexOf("audio.setPaused(0)") + 1, m_pLog->indexOf("app.activated"));
    EXPECT_EQ("app.activated", appCalls());
    EXPECT_TRUE(m_pPlatform->isAppActive());
}

// Losing SDL_APPACTIVE alone, with input focus kept, is enough to deactivate the application and
// pause the audio.
TEST_F(SDLPlatformTest, IconifiedWindowCountsAsInactive)
{
    // Input focus kept, but no longer visible.
    m_pPlatform->m_nAppState = SDL_APPINPUTFOCUS;
    pushActive(false, SDL_APPACTIVE);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.deactivated", appCalls());
    EXPECT_EQ(1, m_pLog->countCalls("audio.setPaused(1)"));
}

// The state is restored before the pump, yet the loss event still reports the pointer leaving;
// mouse focus changes neither pause audio nor deactivate the application.
TEST_F(SDLPlatformTest, PointerEnteringAndLeavingTheWindow)
{
    m_pPlatform->m_nAppState = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    pushActive(false, SDL_APPMOUSEFOCUS);
    m_pPlatform->m_nAppState = ALL_APP_STATE;
    m_pPlatform->pumpEvents();
    pushActive(true, SDL_APPMOUSEFOCUS);
    m_pPlatform->pumpEvents();
    // The application stays active; only the pointer comes and goes.
    EXPECT_EQ("app.mouseFocusLost; app.mouseFocusGained", appCalls());
    EXPECT_EQ(0, m_pLog->countCalls("audio.setPaused"));
    EXPECT_EQ(2, m_pLog->countCalls("video.invalidate"));
}

// One event that drops every bit gives the deactivation first, then the pointer leaving, and with
// no audio driver from the target no pause is attempted.
TEST_F(SDLPlatformTest, FocusChangeWithoutAudioDriver)
{
    m_recorder.setAudioDriver(nullptr);
    m_pPlatform->m_nAppState = 0;
    pushActive(false, SDL_APPINPUTFOCUS | SDL_APPACTIVE | SDL_APPMOUSEFOCUS);
    m_pPlatform->pumpEvents();
    EXPECT_EQ("app.deactivated; app.mouseFocusLost", appCalls());
    EXPECT_EQ(0, m_pLog->countCalls("audio.setPaused"));
}

// ---- queries ----------------------------------------------------------------------------------

TEST_F(SDLPlatformTest, ButtonNumbersOutsideOneToEightAreUp)
{
    // Any number outside 1..8 reads as up, at the ends of the int range too; 1..8 read as up
    // because no button was pressed under the dummy driver.
    for (int nButton : {INT_MIN, -1, 0, 9, 31, 32, 40, INT_MAX})
        EXPECT_FALSE(m_pPlatform->isMouseButtonDown(nButton)) << nButton;
    for (int nButton = 1; nButton <= 8; ++nButton)
        EXPECT_FALSE(m_pPlatform->isMouseButtonDown(nButton)) << nButton;
}

// Key numbers outside 0..count-1 of SDL's key table read as up.
TEST_F(SDLPlatformTest, KeysOutsideTheKeyTableAreUp)
{
    int nKeyCount = 0;
    SDL_GetKeyState(&nKeyCount);
    ASSERT_GT(nKeyCount, 0);
    for (int nKey : {INT_MIN, -1, nKeyCount, nKeyCount + 1, INT_MAX})
        EXPECT_FALSE(m_pPlatform->isKeyDown(nKey)) << nKey;
    EXPECT_FALSE(m_pPlatform->isKeyDown(SDLK_a));
    // Num Lock is masked out, as it may already be on when the test starts; no other modifier may
    // be down.
    EXPECT_EQ(0, m_pPlatform->getKeyModifiers() & ~KMOD_NUM);
    EXPECT_EQ(500, m_pPlatform->getDoubleClickTime());
}

// A negative number or one at or past the count gives an empty name, zero axes and buttons, an
// axis of 0, a button that is up and no joystick object.
TEST_F(SDLPlatformTest, MissingJoysticksReadAsAbsent)
{
    const int nCount = m_pPlatform->getNumJoysticks();
    for (int nJoystick : {-1, nCount, nCount + 5})
    {
        EXPECT_STREQ("", m_pPlatform->getJoystickName(nJoystick));
        EXPECT_EQ(0, m_pPlatform->getJoystickNumAxes(nJoystick));
        EXPECT_EQ(0, m_pPlatform->getJoystickNumButtons(nJoystick));
        EXPECT_EQ(0.0f, m_pPlatform->getJoystickAxis(0, nJoystick));
        EXPECT_FALSE(m_pPlatform->isJoystickButtonDown(0, nJoystick));
        EXPECT_EQ(nullptr, m_pPlatform->getJoystick(nJoystick));
    }
}

// The opener lambda captures nothing, so it records the text here.
std::string s_sOpenedURL;

TEST_F(SDLPlatformTest, OpenURLGoesToTheDesktopOpener)
{
    s_sOpenedURL.clear();
    setURLOpener([](const char* pszText) { s_sOpenedURL = pszText; });
    m_pPlatform->openURL("https://example.org/?a=1&b=2");
    // The opener is removed again so later tests do not write to this string.
    setURLOpener(nullptr);
    // The URL arrives unchanged, query characters included.
    EXPECT_EQ("https://example.org/?a=1&b=2", s_sOpenedURL);
}

// ---- set-up and shutdown ----------------------------------------------------------------------

TEST_F(SDLPlatformTest, SecondDriverFailsTheAssertion)
{
    RecordingVideoDriver* pVideo = new RecordingVideoDriver();
    try
    {
        m_pPlatform->setVideoDriver(pVideo);
        FAIL() << "no assertion";
    }
    catch (const RIR::AssertFailException& e)
    {
        EXPECT_STREQ("Assertion failed : !m_pVideoDriver", e.getMessage());
    }
    delete pVideo;
    RecordingAudioDriver* pAudio = new RecordingAudioDriver();
    try
    {
        m_pPlatform->setAudioDriver(pAudio);
        FAIL() << "no assertion";
    }
    catch (const RIR::AssertFailException& e)
    {
        EXPECT_STREQ("Assertion failed : !m_pAudioDriver", e.getMessage());
    }
    delete pAudio;
    EXPECT_EQ(m_pVideo, m_pPlatform->getVideoDriver());
    EXPECT_EQ(m_pAudio, m_pPlatform->getAudioDriver());
}

// A scale set before the video driver arrives is passed to the driver as soon as it is set.
TEST(SDLPlatformSetUpTest, NewVideoDriverGetsThePlatformScale)
{
    SDLPlatform platform;
    platform.setScale(2.0f);
    RIR::SmartPtr<RecordingLog> pLog = new RecordingLog();
    platform.setVideoDriver(new RecordingVideoDriver(pLog));
    EXPECT_EQ(1, pLog->countCalls("video.setScale(2)"));
    EXPECT_EQ(2.0f, platform.getVideoDriver()->getScale());
}

// Shutdown stops the video driver, then the audio driver, then destroys them, drops the image
// factory and quits SDL entirely; a second shutdown and a later pump add nothing to the log.
TEST_F(SDLPlatformTest, ShutdownTwiceIsHarmless)
{
    m_pPlatform->shutdown();
    EXPECT_EQ(1, m_pLog->countCalls("video.shutdown"));
    EXPECT_LT(m_pLog->indexOf("video.shutdown"), m_pLog->indexOf("audio.shutdown"));
    EXPECT_LT(m_pLog->indexOf("audio.shutdown"), m_pLog->indexOf("video.destroyed"));
    EXPECT_EQ(1, m_pLog->countCalls("video.destroyed"));
    EXPECT_EQ(1, m_pLog->countCalls("audio.destroyed"));
    EXPECT_EQ(nullptr, m_pPlatform->getVideoDriver());
    EXPECT_EQ(nullptr, m_pPlatform->getAudioDriver());
    EXPECT_EQ(nullptr, m_pPlatform->getImageFactory());
    EXPECT_EQ(0u, SDL_WasInit(0)) << "SDL quit";

    const int nEntries = m_pLog->getLength();
    m_pPlatform->shutdown();
    m_pPlatform->pumpEvents(); // nothing to pump, nothing to call
    EXPECT_EQ(nEntries, m_pLog->getLength()) << m_pLog->toString().c_str();
}

// After shutdown, init starts SDL's joystick subsystem again and reports PNG among the image
// formats (bit 2).
TEST_F(SDLPlatformTest, InitCanRunAgainAfterShutdown)
{
    m_pPlatform->shutdown();
    m_pPlatform->init();
    EXPECT_NE(0u, SDL_WasInit(SDL_INIT_JOYSTICK));
    EXPECT_NE(0, m_pPlatform->getImageFormats() & 2) << "PNG support";
}

// ---- with the application ---------------------------------------------------------------------

std::string readFile(const std::string& sPath)
{
    // The whole file as bytes; a file that cannot be opened gives an empty string.
    std::ifstream in(sPath.c_str(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A screen that notes the ids of the buttons that fired.
class ButtonsMode : public GameMode
{
public:
    // Appends each id, so two buttons firing in one step read as "12".
    void onCallback(int nId, int /*nParam*/) override { m_sFired += std::to_string(nId); }

    std::string m_sFired;
};

// The SDL platform's pump wired to an application whose screen has two buttons side by side:
// A (id 1) at x 100..159 and B (id 2) at x 160..219, both at y 100..129. The application itself
// runs on the fake platform, which only gives it a video driver and pictures.
class SDLPlatformButtonsTest : public SDLPlatformTest
{
protected:
    void SetUp() override
    {
        SDLPlatformTest::SetUp();
        // The application logs to /dev/null and its settings come from an empty file, so this
        // fixture writes no files.
        openLog("/dev/null");
        GameApp::setConfigPath("/dev/null");
        m_pApp.reset(new GameApp());
        FakePlatform* pFake = new FakePlatform();
        // The application runs on the fake platform; the SDL platform from the base fixture only
        // pumps events into it.
        pFake->adoptImageFactory(new MemImageFactory());
        m_pApp->setPlatform(pFake);
        m_pApp->init(800, 600, 0, RIR::SmartPtr<Image>());
        // An empty theme: the buttons' plain style and no sounds.
        RIR::MemoryResourceProvider* pFiles = new RIR::MemoryResourceProvider();
        pFiles->add("plain.theme", new RIR::Resource(0, new uint8_t[1], true));
        m_pApp->addProvider(pFiles, true);
        m_pApp->loadTheme("plain.theme");
        m_pMode = new ButtonsMode();
        m_pApp->pushMode(m_pMode);
        for (int nId = 1; nId <= 2; ++nId)
        {
            RIR::SmartPtr<Image> pFace(pFake->getImageFactory()->createBlank(60, 30, false));
            RIR::SmartPtr<CustomButton> pButton = new CustomButton(nId, pFace, pFace, pFace, pFace);
            // 40 + 60 * 1 = 100 and 40 + 60 * 2 = 160: the 60-pixel-wide faces sit edge to edge.
            pButton->setPos(40 + 60 * nId, 100);
            // Hit-testing by bounds makes the blank faces count as solid over their whole
            // rectangle.
            pButton->setHitTestMode(SHT_BOUNDS);
            m_pMode->addControl(pButton);
        }
        // From here the SDL pump feeds the application; the platform deletes the forwarder it
        // held.
        m_pPlatform->setEventTarget(new GameAppEventTarget(m_pApp.get()));
    }
    void TearDown() override
    {
        // The target holds the application, so it is dropped before the application is destroyed.
        m_pPlatform->setEventTarget(nullptr);
        m_pApp.reset();
        closeLog();
        SDLPlatformTest::TearDown();
    }

    // The event's position only matters when IF_POINTER_FROM_BUTTONS is set.
    static void click(int nX, int nY)
    {
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, nX, nY);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, nX, nY);
    }
    // The ids fired since the last call.
    std::string fired()
    {
        const std::string s = m_pMode->m_sFired;
        m_pMode->m_sFired.clear();
        return s;
    }

    std::unique_ptr<GameApp> m_pApp;
    ButtonsMode* m_pMode = nullptr; // owned by the application
};

// A pointer that moves onto a button and clicks it in the same frame clicks that button, not
// the one it was over before: with the pointer read from SDL and with the pointer taken from
// the button events.
TEST_F(SDLPlatformButtonsTest, MoveAndClickInOnePumpReachTheButtonUnderTheClick)
{
    // The flag set on the second pass is not cleared, so that pass runs wholly with the pointer
    // from the button events.
    for (const bool bFromButtons : {false, true})
    {
        SCOPED_TRACE(bFromButtons ? "pointer from the button events" : "pointer from SDL");
        if (bFromButtons)
            m_pPlatform->setInputFlags(SDLPlatform::IF_POINTER_FROM_BUTTONS);
        // The pointer rests on A, then clicks it.
        movePointer(130, 115);
        // Pumped on its own, so the application already sees the pointer over A before the click.
        m_pPlatform->pumpEvents();
        click(130, 115);
        m_pPlatform->pumpEvents();
        EXPECT_EQ("1", fired());

        // Onto B and a click there, all in one pump.
        movePointer(190, 115);
        click(190, 115);
        // The warp and the click share one pump; B fires only if the move goes out before the
        // button.
        m_pPlatform->pumpEvents();
        EXPECT_EQ("2", fired());

        // Back onto A and a click there.
        movePointer(130, 115);
        click(130, 115);
        m_pPlatform->pumpEvents();
        EXPECT_EQ("1", fired());
    }
}

// The log goes to a fresh temporary directory, so it can be read back whole after closeLog.
TEST(SDLPlatformAppTest, ShutdownLogsTheFontCacheWhileTheApplicationExists)
{
    char szDir[] = "/tmp/dbd-sdlplatform-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(szDir));
    const std::string sLog = std::string(szDir) + "/test.log";
    openLog(sLog.c_str());
    {
        GameApp app;
        SDLPlatform* pPlatform = new SDLPlatform();
        // A platform made while an application exists finds that application by itself.
        EXPECT_EQ(&app, pPlatform->getApp());
        app.setPlatform(pPlatform); // the application deletes it, which shuts it down
    }
    // Without an application there is nobody to report to.
    {
        // Made after the application is gone, this platform has no application, and its shutdown
        // must not log the font cache.
        SDLPlatform platform;
        EXPECT_EQ(nullptr, platform.getApp());
    }
    closeLog();
    const std::string sText = readFile(sLog);
    // The counts are the process's: other tests of this process may have measured text before.
    EXPECT_TRUE(std::regex_search(
        sText, std::regex("S: Font cache : [0-9]+ hits \\([0-9]+\\.[0-9]%\\), [0-9]+ misses\n")))
        << sText;
    // The first and last matches being the same place means the line was written once.
    EXPECT_EQ(sText.find("S: Font cache"), sText.rfind("S: Font cache")) << "logged once";
    std::remove(sLog.c_str());
    rmdir(szDir);
}

} // namespace
