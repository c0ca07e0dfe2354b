/*
 * Builds and caches, for each animation, a table giving each frame's depth data: whether it has a
 * "zdelta" property and its value, and whether it is marked as a shadow. of() attaches the table
 * to the animation on first use, and frameDepthOf looks up a sprite's current frame in it, falling
 * back to an empty entry.
 */
#include "world/framedepths.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <cstdlib>

namespace
{

// Returned by reference for unknown frames; its static lifetime keeps that reference valid.
const FrameDepth NO_DEPTH = {false, 0, false};

} // namespace

FrameDepths::FrameDepths(const Animation& animation)
{
    RIR_TRACE("FrameDepths::FrameDepths");
    const RIR::List<RIR::String> lNames = animation.getSequenceNames();
    for (int n = 0; n < lNames.getLength(); ++n)
    {
        // A sequence registered under several names is read once.
        const RIR::List<RIR::SmartPtr<FrameData>>& lFrames =
            animation.getSequence(lNames.get(n).c_str())->getFrames();
        for (int nFrame = 0; nFrame < lFrames.getLength(); ++nFrame)
        {
            const FrameData* pFrame = lFrames.get(nFrame).get();
            // The table is keyed by frame data pointer, so a frame shared by several sequence
            // names is read only once.
            if (m_hFrames.count(pFrame))
                continue;
            FrameDepth depth = NO_DEPTH;
            depth.bHasZDelta = pFrame->hasProp("zdelta", true);
            if (depth.bHasZDelta)
                depth.nZDelta = (int32_t)std::atoi(pFrame->getProp("zdelta").c_str());
            depth.bShadow = pFrame->hasProp("isshadow", true);
            m_hFrames.emplace(pFrame, depth);
        }
    }
}

const FrameDepths& FrameDepths::of(Animation& animation)
{
    // When the animation's attachment is not a FrameDepths, a new table is built and set as the
    // attachment.
    FrameDepths* pTable = dynamic_cast<FrameDepths*>(animation.getAttachment());
    if (!pTable)
    {
        RIR_TRACE("FrameDepths::of");
        pTable = new FrameDepths(animation);
        animation.setAttachment(RIR::SmartPtr<RIR::RefCountedObject>(pTable));
    }
    return *pTable;
}

const FrameDepth& FrameDepths::find(const FrameData* pFrame) const
{
    auto it = m_hFrames.find(pFrame);
    return it != m_hFrames.end() ? it->second : NO_DEPTH;
}

const FrameDepth& frameDepthOf(const AnimSprite& sprite)
{
    const FrameData* pFrame = sprite.getCurrentFrameData();
    Animation* pAnimation = sprite.getAnimation().get();
    return pFrame && pAnimation ? FrameDepths::of(*pAnimation).find(pFrame) : NO_DEPTH;
}
