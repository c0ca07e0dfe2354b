// FrameDepths: what the frames of a character's part animation say about the depth of the sprite
// showing them, read once when the animation is taken and kept with it (Animation's
// attachment).
//
// A frame with "zdelta" puts its sprite that many depth units above the character's depth; a
// frame with "isshadow" (and no "zdelta") puts it on the floor, under every character, and
// moves it by the facing's shadow offset. Both are looked up as the frame sees them (its own
// keys, then its sequence's, then the animation's). The character reads them for every sprite
// in every frame, through the sprite's current frame record, without a string in sight.
//
//     const FrameDepth& depth = frameDepthOf(*pSprite);
//     if (depth.bHasZDelta) pSprite->setZOrder(nDepth + depth.nZDelta);
//
// Main thread only.
#ifndef DBD_WORLD_FRAMEDEPTHS_H
#define DBD_WORLD_FRAMEDEPTHS_H

#include "gfx/animation.h"
#include "gfx/animsprite.h"

#include "rir2/refcount.h"

#include <cstdint>
#include <unordered_map>

// What one frame says.
struct FrameDepth
{
    bool bHasZDelta; // "zdelta" present
    int32_t nZDelta; // its value (atoi)
    bool bShadow;    // "isshadow" present
};

class FrameDepths : public RIR::RefCountedObject
{
public:
    // The table of the animation's frames, read now when the animation has none yet (an
    // attachment of another kind is replaced).
    static const FrameDepths& of(Animation& animation);

    // What the frame says; nothing (no delta, no shadow) for null or a frame of another
    // animation.
    const FrameDepth& find(const FrameData* pFrame) const;

private:
    explicit FrameDepths(const Animation& animation);

    std::unordered_map<const FrameData*, FrameDepth> m_hFrames;
};

// What the sprite's current frame says about its depth; nothing without an animation or a
// current frame.
const FrameDepth& frameDepthOf(const AnimSprite& sprite);

#endif
