// SDLSample: a sound effect decoded into an SDL_mixer chunk.
//
// The audio driver's sample loader makes one per sample resource (".ogg", ".wav" or ".voc"); the
// chunk holds its own copy of the decoded sound, so the resource is let go once it is decoded.
// An Ogg Vorbis sample is checked when it is made (its headers are read) but decoded when it is
// first played: a level preloads thirty of them and a short day plays a few, and the decoding is
// most of their cost. Until then it keeps its encoded bytes and its volume.
// While the mixer is not open (audio off or failed) a sample is made empty: no chunk, no name,
// volume 0.0; playing it sounds nothing.
//
// Loading fails with:
// - AssertFailException "Assertion failed : sName" for a null name;
// - ResourceException "SDLSample::Sample : Resource <name> not found [<SDL error>]" when no
//   resource of that name exists with one of the extensions;
// - AssertFailException "Assertion failed : pResource" when the resource cannot be had;
// - ResourceException "SDLSample::Sample : Can't create RWOps for <name>, size <n> [<SDL error>]"
//   or "SDLSample::Sample : Can't load <name> [<SDL error>]" when it cannot be read or decoded
//   (for Ogg Vorbis: when its headers cannot be read).
// An Ogg Vorbis sample that still fails when it is decoded at its first play is logged and plays
// nothing.
//
// Freeing the chunk stops any channel that still plays it; SDL_mixer frees a chunk safely whether
// the mixer is open or not, so a sample may outlive its driver.
#ifndef DIZIDOR_PLATFORM_SDL_SDLSAMPLE_H
#define DIZIDOR_PLATFORM_SDL_SDLSAMPLE_H

#include "app/iaudiodriver.h"

#include "rir2/refcount.h"
#include "rir2/resource.h"

struct Mix_Chunk;

class SDLSample : public Sample
{
public:
    // No chunk, empty name.
    SDLSample();
    // The sample resource pszName with the first of ".ogg", ".wav", ".voc" that exists.
    explicit SDLSample(const char* pszName);
    // The sample decoded from a resource already at hand, named pszName.
    SDLSample(const char* pszName, const RIR::SmartPtr<RIR::Resource>& pResource);
    // Frees the chunk.
    ~SDLSample() override;

    // The chunk's own volume, 0.0 to 1.0; 0.0 without a chunk.
    float getVolume() const override;
    // Sets the chunk's own volume (1.0 is full); nothing without a chunk.
    void setVolume(float fVolume) override;

    // The decoded sound, decoded now when it was kept encoded; null for an empty sample and for
    // one that cannot be decoded.
    Mix_Chunk* getChunk();
    // Whether the sound is decoded (false for an empty one).
    bool isDecoded() const { return m_pChunk != nullptr; }

private:
    SDLSample(const SDLSample&) = delete;
    SDLSample& operator=(const SDLSample&) = delete;

    // Decodes the resource into the chunk, or for Ogg Vorbis checks it and keeps it encoded.
    void decode(const RIR::SmartPtr<RIR::Resource>& pResource);
    // The resource's bytes decoded into a chunk; null with SDL's error set when they cannot be.
    Mix_Chunk* decodeChunk(const RIR::SmartPtr<RIR::Resource>& pResource) const;

    Mix_Chunk* m_pChunk;
    RIR::SmartPtr<RIR::Resource> m_pEncoded; // an Ogg Vorbis sample's bytes until decoded
    int m_nVolume;                           // its volume until then, 0 .. MIX_MAX_VOLUME
};

#endif
