/*
 * Plays samples and music through SDL_mixer and keeps the driver's volume, pause and mute state
 * beside the mixer's own. m_hChannels maps each mixer channel to the sample started on it, so the
 * SmartPtr keeps that sample alive while it sounds; update sweeps the map every SWEEP_PERIOD and
 * drops channels that have stopped. Music is always started to play once, and update's
 * restartLoopingMusic replays m_pCurrentMusic when it has stopped and m_bLoop is set. init must
 * open the mixer before anything plays; shutdown runs endLifetime and then closes the mixer.
 */
#include "platform/sdl/sdlaudiodriver.h"

#include "app/log.h"
#include "app/resourceloaderimpl.h"
#include "platform/sdl/sdlmusic.h"
#include "platform/sdl/sdlsample.h"
#include "platform/sdl/soundresources.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace
{

// The mixer's full volume.
const float MIX_FULL_VOLUME = (float)MIX_MAX_VOLUME;

// Clamps a level into 0..255, the range of Mix_SetPanning's Uint8 levels: -5 gives 0, 300 gives
// 255.
int clampLevel(int nLevel)
{
    return nLevel < 0 ? 0 : nLevel > 255 ? 255 : nLevel;
}

} // namespace

// The mixer is not opened here, only in init; a chunk size of -1 leaves the choice to
// chooseChunkSize.
SDLAudioDriver::SDLAudioDriver()
    : m_nFrequency(DEFAULT_FREQUENCY), m_nChunkSize(-1), m_fSoundVolume(1.0f), m_fMusicVolume(1.0f),
      m_fMusicOwnVolume(1.0f), m_bPaused(false), m_bMuted(false), m_bOpen(false),
      m_pSweepTimer(new Timer(SWEEP_PERIOD, 0)),
      m_hChannels(RIR::Hash<int, RIR::SmartPtr<Sample>>::DEFAULT_BUCKETS), m_bLoop(false),
      m_pSampleLoader(nullptr), m_pMusicLoader(nullptr)
{
    RIR_TRACE("SDLAudioDriver::SDLAudioDriver");
    m_pSampleLoader = new ResourceLoaderImpl<Sample, SDLSample>(SAMPLE_EXTENSIONS, this);
    m_pMusicLoader = new ResourceLoaderImpl<Music, SDLMusic>(MUSIC_EXTENSIONS, this);
}

// The loaders are deleted first; the music, channel samples and timer held by smart pointers are
// then released.
SDLAudioDriver::~SDLAudioDriver()
{
    RIR_TRACE("SDLAudioDriver::~SDLAudioDriver");
    delete m_pSampleLoader;
    m_pSampleLoader = nullptr;
    delete m_pMusicLoader;
    m_pMusicLoader = nullptr;
    m_pCurrentMusic = nullptr;
    m_hChannels.clear();
    m_pSweepTimer = nullptr;
}

// A positive m_nChunkSize set by the caller wins; otherwise 22050 Hz gets 2048 and every other
// frequency 4096.
int SDLAudioDriver::chooseChunkSize() const
{
    if (m_nChunkSize > 0)
        return m_nChunkSize;
    return m_nFrequency == 22050 ? 2048 : 4096;
}

// Mix_QuerySpec returns 0 while the mixer is closed; the queried values themselves are discarded.
bool SDLAudioDriver::isMixerOpen()
{
    int nFrequency = 0;
    Uint16 nFormat = 0;
    int nChannels = 0;
    return Mix_QuerySpec(&nFrequency, &nFormat, &nChannels) != 0;
}

// Channel -1 means every channel to SDL_mixer, accepted only with bAllowAll; any other number must
// lie below the allocated count, which Mix_AllocateChannels(-1) returns without changing it, so
// with 8 channels 0..7 pass and 8 fails.
bool SDLAudioDriver::isChannelAccepted(int nChannel, bool bAllowAll) const
{
    if (nChannel == -1)
        return bAllowAll;
    return nChannel >= 0 && nChannel < Mix_AllocateChannels(-1);
}

// A second call returns true without reopening; on failure the driver stays closed and logs SDL's
// reason.
bool SDLAudioDriver::init()
{
    RIR_TRACE("SDLAudioDriver::init");
    if (m_bOpen)
        return true;
    const int nChunk = chooseChunkSize();
    RIR_TRACE_LINE();
    if (Mix_OpenAudio(m_nFrequency, AUDIO_S16LSB, 2, nChunk) < 0)
    {
        logPrintf("A: Audio init failed : ");
        logPrintf("%s", SDL_GetError());
        logPrintf("\n");
        return false;
    }
    // isChannelAccepted bounds channel numbers by this count.
    Mix_AllocateChannels(CHANNEL_COUNT);
    // The mixer starts at full volume everywhere; the stored volumes say so.
    m_fSoundVolume = 1.0f;
    m_fMusicVolume = 1.0f;
    m_fMusicOwnVolume = 1.0f;
    m_bOpen = true;
    return true;
}

// endLifetime runs even when audio never opened; the mixer is closed only while isAudioOK holds.
void SDLAudioDriver::shutdown()
{
    RIR_TRACE("SDLAudioDriver::shutdown");
    endLifetime();
    if (!isAudioOK())
        return;
    RIR_TRACE_LINE();
    Mix_CloseAudio();
    m_bOpen = false;
}

void SDLAudioDriver::setMuted(bool bMuted)
{
    RIR_TRACE("SDLAudioDriver::setMuted");
    m_bMuted = bMuted;
}

// Returns the channel used, or -1 when muted, closed, the channel is refused or the mixer fails;
// nChannel -1 lets the mixer take a free channel, loops -1 repeats forever and ticks -1 sets no
// time limit.
int SDLAudioDriver::playSample(RIR::SmartPtr<Sample> pSample, bool bLoop, int nChannel)
{
    RIR_TRACE("SDLAudioDriver::playSample");
    if (m_bMuted || !isAudioOK())
        return -1;
    RIR_ASSERT(notNULL(pSample));
    if (!isChannelAccepted(nChannel, true))
        return -1;
    // A sample of another driver, or one loaded while audio was off, has no chunk; the mixer
    // refuses a null chunk.
    SDLSample* pSDLSample = dynamic_cast<SDLSample*>(pSample.get());
    RIR_TRACE_LINE();
    const int nUsed = Mix_PlayChannelTimed(nChannel, pSDLSample ? pSDLSample->getChunk() : nullptr,
                                           bLoop ? -1 : 0, -1);
    RIR_TRACE_LINE();
    // Reapplies the stored pause state, so a sample started while paused is paused at once.
    setPaused(m_bPaused);
    // Also for -1: that entry goes at the next sweep.
    m_hChannels.set(nUsed, pSample);
    return nUsed;
}

void SDLAudioDriver::playMusic(RIR::SmartPtr<Music> pMusic, bool bLoop)
{
    RIR_TRACE("SDLAudioDriver::playMusic");
    if (m_bMuted || !isAudioOK())
        return;
    RIR_ASSERT(notNULL(pMusic));
    // Stored before playing so restartLoopingMusic can replay it once it stops.
    m_pCurrentMusic = pMusic;
    m_bLoop = bLoop;
    SDLMusic* pSDLMusic = dynamic_cast<SDLMusic*>(pMusic.get());
    RIR_TRACE_LINE();
    // Played once: the driver does the looping (restartLoopingMusic).
    if (pSDLMusic && pSDLMusic->getMixMusic())
        pSDLMusic->markStarted();
    Mix_PlayMusic(pSDLMusic ? pSDLMusic->getMixMusic() : nullptr, 0);
    // The music's own volume multiplies the global one in setMusicVolume: 0.5 global and 0.8 own
    // give (int)(0.4 * 128) = 51.
    m_fMusicOwnVolume = pMusic->getVolume();
    setMusicVolume(m_fMusicVolume);
    setPaused(m_bPaused);
}

void SDLAudioDriver::setMusicPosition(float fSeconds)
{
    RIR_TRACE("SDLAudioDriver::setMusicPosition");
    // Ignored while no music plays.
    if (isMusicPlaying())
        Mix_SetMusicPosition(fSeconds);
}

void SDLAudioDriver::setSoundVolume(float fVolume)
{
    RIR_TRACE("SDLAudioDriver::setSoundVolume");
    // Stored even while closed, but init resets it to 1.0; when open it is applied to all
    // channels, 0.5 giving 64.
    m_fSoundVolume = fVolume;
    if (isAudioOK())
        Mix_Volume(-1, (int)(fVolume * MIX_FULL_VOLUME));
}

void SDLAudioDriver::setMusicVolume(float fVolume)
{
    RIR_TRACE("SDLAudioDriver::setMusicVolume");
    m_fMusicVolume = fVolume;
    if (isAudioOK())
        Mix_VolumeMusic((int)(fVolume * m_fMusicOwnVolume * MIX_FULL_VOLUME));
}

void SDLAudioDriver::setPanning(int nChannel, int nLeft, int nRight)
{
    RIR_TRACE("SDLAudioDriver::setPanning");
    // Panning needs one real channel: -1 is refused.
    if (!isAudioOK() || !isChannelAccepted(nChannel, false))
        return;
    Mix_SetPanning(nChannel, (Uint8)clampLevel(nLeft), (Uint8)clampLevel(nRight));
}

void SDLAudioDriver::setChannelPosition(int nChannel, float fAngle, float fDistance)
{
    RIR_TRACE("SDLAudioDriver::setChannelPosition");
    if (!isAudioOK() || !isChannelAccepted(nChannel, false))
        return;
    // Distance 0 removes the position effect whatever the angle.
    if (fDistance == 0.0f)
    {
        // Angle and distance 0 remove the effect.
        Mix_SetPosition(nChannel, 0, 0);
        return;
    }
    // The angle is turned into 90 minus it, so 30 gives 60; the distance fraction scales to a
    // byte, 0.5 giving 127 and 1.0 giving 255.
    Mix_SetPosition(nChannel, (Sint16)(int)(90.0f - fAngle),
                    (Uint8)((int)(fDistance * 255.0f) & 0xFF));
}

RIR::String SDLAudioDriver::getChannelSampleName(int nChannel) const
{
    RIR_TRACE("SDLAudioDriver::getChannelSampleName");
    // Read from m_hChannels, so a finished channel still reports its sample until the next sweep;
    // unknown channels give an empty name.
    if (!m_hChannels.contains(nChannel))
        return RIR::String();
    const RIR::SmartPtr<Sample>& pSample = m_hChannels.get(nChannel);
    return pSample ? pSample->getName() : RIR::String();
}

bool SDLAudioDriver::isChannelPlaying(int nChannel) const
{
    RIR_TRACE("SDLAudioDriver::isChannelPlaying");
    // Negative channels are refused so -1, which Mix_Playing counts as all channels, never reads
    // as one playing channel.
    if (!isAudioOK() || nChannel < 0)
        return false;
    return Mix_Playing(nChannel) != 0;
}

void SDLAudioDriver::stopChannel(int nChannel, float fFade)
{
    RIR_TRACE("SDLAudioDriver::stopChannel");
    if (!isAudioOK() || !isChannelAccepted(nChannel, true))
        return;
    RIR_TRACE_LINE();
    // The fade is in seconds and the mixer takes milliseconds: 0.25 gives 250.
    if (fFade > 0.0f)
        Mix_FadeOutChannel(nChannel, (int)(fFade * 1000.0f));
    else
        Mix_HaltChannel(nChannel);
    // The entry goes at once even while a fade still sounds; for -1 only an entry keyed -1 goes,
    // the others at the next sweep.
    forgetChannel(nChannel);
}

void SDLAudioDriver::pauseChannel(int nChannel)
{
    RIR_TRACE("SDLAudioDriver::pauseChannel");
    if (isAudioOK() && isChannelAccepted(nChannel, true))
        Mix_Pause(nChannel);
}

void SDLAudioDriver::resumeChannel(int nChannel)
{
    RIR_TRACE("SDLAudioDriver::resumeChannel");
    // The mixer walks its channel table, which a closed mixer no longer has.
    if (isAudioOK() && isChannelAccepted(nChannel, true))
        Mix_Resume(nChannel);
}

bool SDLAudioDriver::isMusicPlaying() const
{
    RIR_TRACE("SDLAudioDriver::isMusicPlaying");
    return isAudioOK() && Mix_PlayingMusic() != 0;
}

void SDLAudioDriver::fadeOutMusic(float fFade)
{
    RIR_TRACE("SDLAudioDriver::fadeOutMusic");
    if (!isAudioOK())
        return;
    // Cleared first so restartLoopingMusic does not replay the music once the fade ends.
    m_bLoop = false;
    m_pCurrentMusic = nullptr;
    RIR_TRACE_LINE();
    if (fFade > 0.0f)
        Mix_FadeOutMusic((int)(fFade * 1000.0f));
    else
        Mix_HaltMusic();
}

void SDLAudioDriver::pauseMusic()
{
    RIR_TRACE("SDLAudioDriver::pauseMusic");
    if (isAudioOK())
        Mix_PauseMusic();
}

void SDLAudioDriver::resumeMusic()
{
    RIR_TRACE("SDLAudioDriver::resumeMusic");
    if (isAudioOK())
        Mix_ResumeMusic();
}

void SDLAudioDriver::setPaused(bool bPaused)
{
    RIR_TRACE("SDLAudioDriver::setPaused");
    // Stored even while closed, so playSample and playMusic reapply it later.
    m_bPaused = bPaused;
    if (!isAudioOK())
        return;
    if (bPaused)
    {
        pauseMusic();
        pauseChannel(-1);
    }
    else
    {
        resumeMusic();
        resumeChannel(-1);
    }
}

void SDLAudioDriver::update(float fDt)
{
    RIR_TRACE("SDLAudioDriver::update");
    IAudioDriver::update(fDt);
    RIR_TRACE_LINE();
    // Checked every update, unlike the channel sweep, which waits for the timer.
    restartLoopingMusic();
    if (!m_pSweepTimer->advance(fDt))
        return;
    // wrap keeps the timer counting toward the next sweep.
    m_pSweepTimer->wrap();
    RIR_TRACE_LINE();
    // The keys are copied first because forgetChannel removes entries from the map during the
    // loop.
    const RIR::List<int> lChannels = m_hChannels.keys();
    for (int i = 0; i < lChannels.getLength(); ++i)
    {
        const int nChannel = lChannels.get(i);
        if (!isChannelPlaying(nChannel))
            forgetChannel(nChannel);
    }
}

void SDLAudioDriver::forgetChannel(int nChannel)
{
    RIR_TRACE("SDLAudioDriver::forgetChannel");
    // Removing only a present key keeps a channel that was never stored, or is forgotten twice,
    // harmless.
    if (m_hChannels.contains(nChannel))
        m_hChannels.remove(nChannel);
}

void SDLAudioDriver::restartLoopingMusic()
{
    RIR_TRACE("SDLAudioDriver::restartLoopingMusic");
    if (!isMusicPlaying() && m_bLoop && m_pCurrentMusic)
    {
        RIR_TRACE_LINE();
        // A copy: playMusic replaces the member it is given.
        RIR::SmartPtr<Music> pMusic = m_pCurrentMusic;
        playMusic(pMusic, true);
    }
}
