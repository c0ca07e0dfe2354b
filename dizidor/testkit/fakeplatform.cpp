/*
 * Stands in for the platform layer in tests, with a clock that moves only when told and input that
 * arrives from a script. Each queue call stamps an Event with the current script time (set by at)
 * and appends it to m_events. pumpEvents hands every due event from the front to deliver, which
 * first updates the key, modifier, button and pointer state the queries read and then calls the
 * PlatformEventTarget, if one is set. The platform owns its drivers and image factory: each setter
 * deletes what it held before, and shutdown, guarded by m_bShutDown, shuts the drivers down before
 * deleting them.
 */
#include "testkit/fakeplatform.h"

#include "app/iaudiodriver.h"
#include "app/ivideodriver.h"
#include "testkit/fakemuteximpl.h"
#include "testkit/recordingaudiodriver.h"
#include "testkit/recordingvideodriver.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

// m_abKeys() value-initialises the key table to all false. m_pLog is built before the body runs,
// so the recording drivers created there can write to it.
FakePlatform::FakePlatform(bool bWithDrivers)
    : m_pLog(new RecordingLog()), m_pVideoDriver(nullptr), m_pAudioDriver(nullptr),
      m_pImageFactory(nullptr), m_pTarget(nullptr), m_bFailInit(false), m_bInitialized(false),
      m_bShutDown(false), m_bMutexSupport(true), m_nMutexImpls(0), m_nTicks(0), m_nDelayCount(0),
      m_nTotalDelay(0), m_nLastDelay(0), m_nScriptTime(0), m_nPumpCount(0), m_bAppActive(true),
      m_abKeys(), m_nModifiers(0), m_nButtons(0), m_nMouseX(0), m_nMouseY(0),
      m_nDoubleClickTime(500)
{
    RIR_TRACE("FakePlatform::FakePlatform");
    if (bWithDrivers)
    {
        // The drivers go through the setters so that the video driver gets the platform's scale
        // just as a driver set later would.
        setVideoDriver(new RecordingVideoDriver(m_pLog));
        setAudioDriver(new RecordingAudioDriver(m_pLog));
    }
}

FakePlatform::~FakePlatform()
{
    RIR_TRACE("FakePlatform::~FakePlatform");
    // Because shutdown runs first, the destroyed entry comes after any shutdown entries in the
    // log; on a platform already shut down, only this entry is added.
    shutdown();
    m_pLog->add("platform.destroyed");
}

void FakePlatform::init()
{
    RIR_TRACE("FakePlatform::init");
    // The init entry is logged even when init then fails; on failure m_bInitialized keeps its old
    // value.
    m_pLog->add("platform.init");
    if (m_bFailInit)
        RIR_THROW(FatalErrorException, "FakePlatform : the platform layer refused to start");
    m_bInitialized = true;
}

void FakePlatform::shutdown()
{
    RIR_TRACE("FakePlatform::shutdown");
    // m_bShutDown is set before any driver call and is never cleared, so the destructor's own
    // shutdown does nothing after an explicit one.
    if (m_bShutDown)
        return;
    m_bShutDown = true;
    m_bInitialized = false;
    m_pLog->add("platform.shutdown");
    // Each driver's shutdown runs before the driver is deleted below, video first, then audio.
    if (m_pVideoDriver)
    {
        RIR_TRACE_LINE();
        m_pVideoDriver->shutdown();
    }
    if (m_pAudioDriver)
    {
        RIR_TRACE_LINE();
        m_pAudioDriver->shutdown();
    }
    RIR_TRACE_LINE();
    // The image factory is released before the drivers; the two setters then delete the drivers
    // and leave both pointers null.
    releaseImageFactory();
    setVideoDriver(nullptr);
    setAudioDriver(nullptr);
}

const char* FakePlatform::getName() const
{
    return "Fake Platform v1.0";
}

void FakePlatform::delay(unsigned int nMs)
{
    RIR_TRACE("FakePlatform::delay");
    // The tick counter is unsigned, so a very long script wraps rather than overflowing.
    m_nTicks += nMs;
    ++m_nDelayCount;
    m_nTotalDelay += nMs;
    m_nLastDelay = nMs;
}

bool FakePlatform::isMouseButtonDown(int nButton) const
{
    // Buttons 1 to 8 map to bits 0 to 7: button 3 tests bit 2 (mask 4). Any other number answers
    // false.
    if (nButton < 1 || nButton > 8)
        return false;
    return (m_nButtons & (1 << (nButton - 1))) != 0;
}

bool FakePlatform::isKeyDown(int nKey) const
{
    // The range test comes first, so no index outside the 323-entry table is ever read.
    return nKey >= 0 && nKey < KEY_COUNT && m_abKeys[nKey];
}

void FakePlatform::getMousePos(int* pnX, int* pnY) const
{
    // Either pointer may be null to ask for one coordinate only.
    if (pnX)
        *pnX = m_nMouseX;
    if (pnY)
        *pnY = m_nMouseY;
}

void FakePlatform::setMousePos(int nX, int nY)
{
    RIR_TRACE("FakePlatform::setMousePos");
    // The pointer moves at once with no event, so the target gets no dispatchMouseMove for it.
    m_pLog->addf("platform.setMousePos(%d, %d)", nX, nY);
    m_nMouseX = nX;
    m_nMouseY = nY;
}

const FakePlatform::Joystick* FakePlatform::findJoystick(int nJoystick) const
{
    // Any index outside the list gives null, and the public queries turn that into empty answers.
    if (nJoystick < 0 || nJoystick >= (int)m_joysticks.size())
        return nullptr;
    return &m_joysticks[(size_t)nJoystick];
}

const char* FakePlatform::getJoystickName(int nJoystick)
{
    RIR_TRACE("FakePlatform::getJoystickName");
    const Joystick* pJoystick = findJoystick(nJoystick);
    // An unknown joystick is named by the empty string.
    return pJoystick ? pJoystick->sName.c_str() : "";
}

int FakePlatform::getJoystickNumAxes(int nJoystick)
{
    RIR_TRACE("FakePlatform::getJoystickNumAxes");
    const Joystick* pJoystick = findJoystick(nJoystick);
    return pJoystick ? (int)pJoystick->afAxes.size() : 0;
}

int FakePlatform::getJoystickNumButtons(int nJoystick)
{
    RIR_TRACE("FakePlatform::getJoystickNumButtons");
    const Joystick* pJoystick = findJoystick(nJoystick);
    return pJoystick ? (int)pJoystick->abButtons.size() : 0;
}

float FakePlatform::getJoystickAxis(int nAxis, int nJoystick)
{
    RIR_TRACE("FakePlatform::getJoystickAxis");
    const Joystick* pJoystick = findJoystick(nJoystick);
    // An unknown joystick or axis reads 0.0f, as a resting axis does.
    if (!pJoystick || nAxis < 0 || nAxis >= (int)pJoystick->afAxes.size())
        return 0.0f;
    return pJoystick->afAxes[(size_t)nAxis];
}

bool FakePlatform::isJoystickButtonDown(int nButton, int nJoystick)
{
    RIR_TRACE("FakePlatform::isJoystickButtonDown");
    const Joystick* pJoystick = findJoystick(nJoystick);
    if (!pJoystick || nButton < 0 || nButton >= (int)pJoystick->abButtons.size())
        return false;
    return pJoystick->abButtons[(size_t)nButton];
}

void FakePlatform::openURL(const char* pszUrl)
{
    RIR_TRACE("FakePlatform::openURL");
    const RIR::String sUrl(pszUrl);
    // Every address is appended, duplicates included, in call order.
    m_lOpenedURLs.append(sUrl);
    m_pLog->add((RIR::String("platform.openURL(") + sUrl + ")").c_str());
}

MutexImpl* FakePlatform::createMutexImpl()
{
    RIR_TRACE("FakePlatform::createMutexImpl");
    m_pLog->add("platform.createMutexImpl");
    // The request is logged even while mutexes are off; the counter counts only the objects
    // actually made.
    if (!m_bMutexSupport)
        return nullptr;
    ++m_nMutexImpls;
    return new FakeMutexImpl();
}

IVideoSpriteImpl* FakePlatform::createVideoSpriteImpl()
{
    RIR_TRACE("FakePlatform::createVideoSpriteImpl");
    m_pLog->add("platform.createVideoSpriteImpl");
    // Without a factory set, the answer is null.
    return m_videoSpriteFactory ? m_videoSpriteFactory() : nullptr;
}

void FakePlatform::setVideoDriver(IVideoDriver* pDriver)
{
    RIR_TRACE("FakePlatform::setVideoDriver");
    // Passing the current driver again returns early; otherwise it would be deleted and then kept
    // as the live driver.
    if (pDriver == m_pVideoDriver)
        return;
    delete m_pVideoDriver;
    m_pVideoDriver = pDriver;
    if (m_pVideoDriver)
    {
        RIR_TRACE_LINE();
        // A null driver is stored without a scale call.
        m_pVideoDriver->setScale(getScale());
    }
}

void FakePlatform::setAudioDriver(IAudioDriver* pDriver)
{
    RIR_TRACE("FakePlatform::setAudioDriver");
    if (pDriver == m_pAudioDriver)
        return;
    delete m_pAudioDriver;
    m_pAudioDriver = pDriver;
}

void FakePlatform::releaseImageFactory()
{
    RIR_TRACE("FakePlatform::releaseImageFactory");
    // The deleter lambda from adoptImageFactory deletes through the concrete class. Both members
    // are cleared, so a second release does nothing.
    if (m_deleteImageFactory)
        m_deleteImageFactory();
    m_deleteImageFactory = nullptr;
    m_pImageFactory = nullptr;
}

RecordingVideoDriver* FakePlatform::getRecordingVideoDriver() const
{
    // The cast answers null for a driver of another class and for no driver.
    return dynamic_cast<RecordingVideoDriver*>(m_pVideoDriver);
}

RecordingAudioDriver* FakePlatform::getRecordingAudioDriver() const
{
    return dynamic_cast<RecordingAudioDriver*>(m_pAudioDriver);
}

void FakePlatform::queue(EventType eType, int nA, int nB, int nC, int nD, bool bFlag)
{
    RIR_TRACE("FakePlatform::queue");
    Event event;
    event.eType = eType;
    // The due time is the script time from at, not the current tick: at(100) then queueKeyDown
    // gives an event that stays queued until the clock reaches 100.
    event.nAt = m_nScriptTime;
    event.nA = nA;
    event.nB = nB;
    event.nC = nC;
    event.nD = nD;
    event.bFlag = bFlag;
    m_events.push_back(event);
}

void FakePlatform::queueKeyDown(int nKey, int nModifiers, int nChar)
{
    // A key event carries the key in nA, the modifiers in nB and the character in nC; a character
    // of 0 means none.
    queue(EV_KEY_DOWN, nKey, nModifiers, nChar, 0, false);
}

void FakePlatform::queueKeyUp(int nKey, int nModifiers)
{
    queue(EV_KEY_UP, nKey, nModifiers, 0, 0, false);
}

void FakePlatform::queueMouseMove(int nX, int nY)
{
    queue(EV_MOUSE_MOVE, nX, nY, 0, 0, false);
}

void FakePlatform::queueMouseDown(int nButton, int nX, int nY)
{
    // Button events keep the button number in nA and the position in nC and nD; nB is unused.
    queue(EV_MOUSE_DOWN, nButton, 0, nX, nY, false);
}

void FakePlatform::queueMouseUp(int nButton, int nX, int nY)
{
    queue(EV_MOUSE_UP, nButton, 0, nX, nY, false);
}

void FakePlatform::queueActivation(bool bActive)
{
    queue(EV_ACTIVATION, 0, 0, 0, 0, bActive);
}

void FakePlatform::queueMouseFocus(bool bGained)
{
    queue(EV_MOUSE_FOCUS, 0, 0, 0, 0, bGained);
}

void FakePlatform::queueQuit()
{
    queue(EV_QUIT, 0, 0, 0, 0, false);
}

void FakePlatform::queueResize()
{
    queue(EV_RESIZE, 0, 0, 0, 0, false);
}

void FakePlatform::pumpEvents()
{
    RIR_TRACE("FakePlatform::pumpEvents");
    // Pumps are counted even when nothing is due.
    ++m_nPumpCount;
    bool bMoved = false;
    // An event is taken off the queue before it is delivered: a handler may queue more.
    while (!m_events.empty() && m_events.front().nAt <= m_nTicks)
    {
        // The event is copied because pop_front destroys the element front refers to.
        const Event event = m_events.front();
        m_events.pop_front();
        RIR_TRACE_LINE();
        deliver(event, &bMoved);
    }
    // Several moves in one pump give one call with the last position: moves to (1, 1) and (5, 5)
    // send dispatchMouseMove(5, 5, true) once.
    if (bMoved && m_pTarget)
    {
        RIR_TRACE_LINE();
        m_pTarget->dispatchMouseMove(m_nMouseX, m_nMouseY, true);
    }
}

void FakePlatform::deliver(const Event& event, bool* pbMoved)
{
    RIR_TRACE("FakePlatform::deliver");
    switch (event.eType)
    {
    case EV_KEY_DOWN:
        // The key table and modifiers are updated before the target is called, so a handler's
        // isKeyDown already sees the press.
        setKeyDown(event.nA, true);
        m_nModifiers = event.nB;
        if (!m_pTarget)
            break;
        // F4 with any bit of MOD_ALT set only requests quit; the key itself is not dispatched and
        // no character follows.
        if (event.nA == KEY_F4 && (event.nB & MOD_ALT))
            m_pTarget->dispatchQuitRequest();
        else if (!m_pTarget->dispatchKeyDown(event.nA, event.nB) && event.nC != 0)
            m_pTarget->dispatchChar(event.nC);
        break;
    case EV_KEY_UP:
        setKeyDown(event.nA, false);
        m_nModifiers = event.nB;
        if (m_pTarget)
            m_pTarget->dispatchKeyUp(event.nA, event.nB);
        break;
    case EV_MOUSE_MOVE:
        m_nMouseX = event.nA;
        m_nMouseY = event.nB;
        *pbMoved = true;
        break;
    case EV_MOUSE_DOWN:
    case EV_MOUSE_UP:
        // The button's position becomes the pointer's. Motion reported here is then cleared, so
        // the final move after the loop covers only motion that came after this button.
        m_nMouseX = event.nC;
        m_nMouseY = event.nD;
        // Motion not yet reported goes out before the button, at the button's position.
        if (*pbMoved && m_pTarget)
            m_pTarget->dispatchMouseMove(m_nMouseX, m_nMouseY, true);
        *pbMoved = false;
        // Button state is updated before the target is called. Numbers outside 1 to 8 change no
        // state, and buttonMask gives 0 for numbers outside 1 to 5.
        setMouseButtonDown(event.nA, event.eType == EV_MOUSE_DOWN);
        if (m_pTarget && event.eType == EV_MOUSE_DOWN)
            m_pTarget->dispatchMouseDown(buttonMask(event.nA), m_nMouseX, m_nMouseY);
        else if (m_pTarget)
            m_pTarget->dispatchMouseUp(buttonMask(event.nA), m_nMouseX, m_nMouseY);
        break;
    case EV_ACTIVATION:
        // The video driver is invalidated even when the activation repeats the current state.
        invalidateVideo();
        if (event.bFlag != m_bAppActive)
        {
            m_bAppActive = event.bFlag;
            // The audio driver paused is the target's, which is not necessarily the one this
            // platform holds.
            IAudioDriver* pAudio = m_pTarget ? m_pTarget->getAudioDriver() : nullptr;
            if (pAudio)
                pAudio->setPaused(!m_bAppActive);
            if (m_pTarget && m_bAppActive)
                m_pTarget->onAppActivated();
            else if (m_pTarget)
                m_pTarget->onAppDeactivated();
        }
        break;
    case EV_MOUSE_FOCUS:
        // The invalidation happens with or without a target.
        invalidateVideo();
        if (m_pTarget && event.bFlag)
            m_pTarget->onMouseFocusGained();
        else if (m_pTarget)
            m_pTarget->onMouseFocusLost();
        break;
    case EV_QUIT:
        if (m_pTarget)
            m_pTarget->dispatchQuitRequest();
        break;
    case EV_RESIZE:
        invalidateVideo();
        break;
    }
}

void FakePlatform::invalidateVideo()
{
    RIR_TRACE("FakePlatform::invalidateVideo");
    if (m_pVideoDriver)
        m_pVideoDriver->invalidate();
}

int FakePlatform::buttonMask(int nButton)
{
    // Index 0 and any number outside 0 to 5 give mask 0, and so does button 6, although
    // setMouseButtonDown still tracks it.
    static const int s_anMasks[] = {0, 1, 2, 4, 8, 16};
    if (nButton < 0 || nButton > 5)
        return 0;
    return s_anMasks[nButton];
}

void FakePlatform::setKeyDown(int nKey, bool bDown)
{
    // Keys outside 0 to KEY_COUNT-1 are ignored without error.
    if (nKey >= 0 && nKey < KEY_COUNT)
        m_abKeys[nKey] = bDown;
}

void FakePlatform::setMouseButtonDown(int nButton, bool bDown)
{
    // Buttons outside 1 to 8 are ignored; button n sets or clears bit n-1.
    if (nButton < 1 || nButton > 8)
        return;
    if (bDown)
        m_nButtons |= 1 << (nButton - 1);
    else
        m_nButtons &= ~(1 << (nButton - 1));
}

int FakePlatform::addJoystick(const char* pszName, int nAxes, int nButtons)
{
    RIR_TRACE("FakePlatform::addJoystick");
    Joystick joystick;
    joystick.sName = pszName;
    // A negative count of axes or buttons becomes zero.
    joystick.afAxes.assign((size_t)(nAxes > 0 ? nAxes : 0), 0.0f);
    joystick.abButtons.assign((size_t)(nButtons > 0 ? nButtons : 0), false);
    m_joysticks.push_back(joystick);
    // The index is the joystick's position in the list; joysticks are never removed, so an index
    // stays valid.
    return (int)m_joysticks.size() - 1;
}

void FakePlatform::setJoystickAxis(int nJoystick, int nAxis, float fValue)
{
    RIR_TRACE("FakePlatform::setJoystickAxis");
    // findJoystick is const, and the cast is needed to write through its answer; m_joysticks
    // belongs to this non-const object.
    Joystick* pJoystick = const_cast<Joystick*>(findJoystick(nJoystick));
    RIR_ASSERT(pJoystick && nAxis >= 0 && nAxis < (int)pJoystick->afAxes.size());
    pJoystick->afAxes[(size_t)nAxis] = fValue;
}

void FakePlatform::setJoystickButton(int nJoystick, int nButton, bool bDown)
{
    RIR_TRACE("FakePlatform::setJoystickButton");
    Joystick* pJoystick = const_cast<Joystick*>(findJoystick(nJoystick));
    RIR_ASSERT(pJoystick && nButton >= 0 && nButton < (int)pJoystick->abButtons.size());
    pJoystick->abButtons[(size_t)nButton] = bDown;
}
