/*
 * Turns sound resources into SDL_mixer chunks: decode reads any non-Vorbis resource into a chunk
 * at once through decodeChunk, but keeps an Ogg Vorbis resource encoded once
 * hasReadableVorbisHeaders has read its headers through in-memory vorbisfile callbacks. getChunk
 * decodes a kept resource on first use and applies the volume stored meanwhile. Volume lives in
 * m_nVolume while the sample is encoded and in the chunk itself afterwards.
 */
#include "platform/sdl/sdlsample.h"

#include "platform/sdl/sdlaudiodriver.h"
#include "platform/sdl/soundresources.h"

#include "app/log.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>

namespace
{

// An Ogg Vorbis stream in memory, read through vorbisfile's callbacks.
struct MemoryStream
{
    // readStream and seekStream keep nPos between 0 and nSize.
    const uint8_t* pData;
    size_t nSize;
    size_t nPos;
};

size_t readStream(void* pDest, size_t nItemSize, size_t nItems, void* pStream)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(pStream);
    if (nItemSize == 0)
        return 0;
    // Only whole items are handed out, as fread does: with nSize 10, nPos 7 and nItemSize 2, one
    // item is copied and one byte stays unread.
    const size_t nItemsLeft = (stream.nSize - stream.nPos) / nItemSize;
    const size_t nTaken = nItems < nItemsLeft ? nItems : nItemsLeft;
    std::memcpy(pDest, stream.pData + stream.nPos, nTaken * nItemSize);
    stream.nPos += nTaken * nItemSize;
    return nTaken;
}

int seekStream(void* pStream, ogg_int64_t nOffset, int nWhence)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(pStream);
    // Any origin other than SEEK_SET or SEEK_CUR counts from the end.
    const ogg_int64_t nBase = nWhence == SEEK_SET   ? 0
                              : nWhence == SEEK_CUR ? (ogg_int64_t)stream.nPos
                                                    : (ogg_int64_t)stream.nSize;
    const ogg_int64_t nTo = nBase + nOffset;
    // A target before the start or past the end fails with -1 and leaves nPos as it was.
    if (nTo < 0 || nTo > (ogg_int64_t)stream.nSize)
        return -1;
    stream.nPos = (size_t)nTo;
    return 0;
}

long tellStream(void* pStream)
{
    return (long)static_cast<MemoryStream*>(pStream)->nPos;
}

// Whether the bytes are an Ogg stream (as the mixer recognises one) whose Vorbis headers read
// well, in one or two channels: a sound the mixer will decode.
bool hasReadableVorbisHeaders(const RIR::Resource& resource)
{
    const uint8_t* pData = static_cast<const uint8_t*>(resource.getData());
    // A negative size counts as 0 and fails the length check below.
    const size_t nSize = resource.getSize() > 0 ? (size_t)resource.getSize() : 0;
    if (nSize < 4 || std::memcmp(pData, "OggS", 4) != 0)
        return false;
    MemoryStream stream = {pData, nSize, 0};
    // No close callback: the stream lives on this stack frame.
    const ov_callbacks callbacks = {readStream, seekStream, nullptr, tellStream};
    OggVorbis_File file;
    // ov_test_callbacks reads the headers only; ov_test_open below completes the open that the
    // check needs.
    if (ov_test_callbacks(&stream, &file, nullptr, 0, callbacks) != 0)
        return false;
    const vorbis_info* pInfo = ov_info(&file, -1);
    const bool bReadable = pInfo && (pInfo->channels == 1 || pInfo->channels == 2) &&
                           pInfo->rate > 0 && ov_test_open(&file) == 0;
    ov_clear(&file);
    return bReadable;
}

} // namespace

SDLSample::SDLSample() : m_pChunk(nullptr), m_nVolume(MIX_MAX_VOLUME)
{
    RIR_TRACE("SDLSample::SDLSample");
}

SDLSample::SDLSample(const char* pszName) : m_pChunk(nullptr), m_nVolume(MIX_MAX_VOLUME)
{
    RIR_TRACE("SDLSample::SDLSample");
    const char* sName = pszName;
    RIR_ASSERT(sName);
    RIR::setTraceParams((RIR::String("[") + sName + "]").c_str());
    // Made while audio is off: stays empty.
    if (!SDLAudioDriver::isMixerOpen())
        return;
    m_sName = pszName;
    RIR_TRACE_LINE();
    const RIR::String sFullName = resolveSoundResource(pszName, SAMPLE_EXTENSIONS);
    // An empty name from the lookup means no extension matched.
    if (sFullName.length() == 0)
        RIR_THROW(ResourceException,
                  RIR::String::format("SDLSample::Sample : Resource %s not found [%s]", pszName,
                                      SDL_GetError())
                      .c_str());
    RIR_TRACE_LINE();
    decode(fetchSoundResource(sFullName.c_str()));
}

SDLSample::SDLSample(const char* pszName, const RIR::SmartPtr<RIR::Resource>& pResource)
    : m_pChunk(nullptr), m_nVolume(MIX_MAX_VOLUME)
{
    RIR_TRACE("SDLSample::SDLSample");
    const char* sName = pszName;
    RIR_ASSERT(sName);
    RIR::setTraceParams((RIR::String("[") + sName + "]").c_str());
    // Made while audio is off: stays empty.
    if (!SDLAudioDriver::isMixerOpen())
        return;
    m_sName = pszName;
    RIR_TRACE_LINE();
    decode(pResource);
}

SDLSample::~SDLSample()
{
    RIR_TRACE("SDLSample::~SDLSample");
    if (m_pChunk)
        Mix_FreeChunk(m_pChunk);
    m_pChunk = nullptr;
}

void SDLSample::decode(const RIR::SmartPtr<RIR::Resource>& pResource)
{
    RIR_TRACE("SDLSample::decode");
    RIR_ASSERT(pResource);
    // Headers that do not read well fall through to decodeChunk, which then fails and throws for a
    // broken Ogg stream.
    if (hasReadableVorbisHeaders(*pResource))
    {
        m_pEncoded = pResource;
        return;
    }
    RIR_TRACE_LINE();
    m_pChunk = decodeChunk(pResource);
    if (!m_pChunk)
        RIR_THROW(ResourceException, RIR::String::format("SDLSample::Sample : Can't load %s [%s]",
                                                         m_sName.c_str(), SDL_GetError())
                                         .c_str());
}

Mix_Chunk* SDLSample::decodeChunk(const RIR::SmartPtr<RIR::Resource>& pResource) const
{
    RIR_TRACE("SDLSample::decodeChunk");
    SDL_RWops* pStream = SDL_RWFromMem(pResource->getData(), pResource->getSize());
    if (!pStream)
        RIR_THROW(ResourceException,
                  RIR::String::format("SDLSample::Sample : Can't create RWOps for %s, size %d [%s]",
                                      m_sName.c_str(), pResource->getSize(), SDL_GetError())
                      .c_str());
    RIR_TRACE_LINE();
    // The mixer is told not to free the stream, so it is freed on the next line whether loading
    // worked or not.
    Mix_Chunk* pChunk = Mix_LoadWAV_RW(pStream, 0);
    SDL_FreeRW(pStream);
    return pChunk;
}

Mix_Chunk* SDLSample::getChunk()
{
    // Already decoded, or empty (no chunk and nothing kept): nothing to do.
    if (m_pChunk || !m_pEncoded)
        return m_pChunk;
    RIR_TRACE("SDLSample::getChunk");
    // Decoded once: a sound that fails now is logged and stays silent.
    const RIR::SmartPtr<RIR::Resource> pEncoded = m_pEncoded;
    // The kept bytes are dropped before decoding, so a failed decode is not retried; later calls
    // return null through the check above.
    m_pEncoded = nullptr;
    m_pChunk = decodeChunk(pEncoded);
    if (!m_pChunk)
    {
        logPrintf("A: Can't decode %s : %s\n", m_sName.c_str(), SDL_GetError());
        return nullptr;
    }
    // Applies the volume that setVolume stored while the sound was encoded.
    Mix_VolumeChunk(m_pChunk, m_nVolume);
    return m_pChunk;
}

float SDLSample::getVolume() const
{
    RIR_TRACE("SDLSample::getVolume");
    // Still encoded: the stored volume, since there is no chunk to ask.
    if (m_pEncoded)
        return m_nVolume / (float)MIX_MAX_VOLUME;
    if (!m_pChunk)
        return 0.0f;
    return Mix_VolumeChunk(m_pChunk, -1) / (float)MIX_MAX_VOLUME;
}

void SDLSample::setVolume(float fVolume)
{
    RIR_TRACE("SDLSample::setVolume");
    if (m_pChunk)
        Mix_VolumeChunk(m_pChunk, (int)(fVolume * MIX_MAX_VOLUME));
    else if (m_pEncoded)
    {
        // As the mixer takes a chunk's volume: a negative one changes nothing.
        const int nVolume = (int)(fVolume * MIX_MAX_VOLUME);
        // Same rule for the stored value: -0.1 gives (int)-12.8 = -12 and is ignored.
        if (nVolume >= 0)
            m_nVolume = nVolume < MIX_MAX_VOLUME ? nVolume : MIX_MAX_VOLUME;
    }
}
