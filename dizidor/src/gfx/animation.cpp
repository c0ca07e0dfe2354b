/*
 * Animation keeps named Sequences in a hash keyed by name, each holding a list of FrameData with
 * an image, a duration and properties; most methods look a sequence up by name and pass the call
 * on to it or to one of its frames. addFrame creates a missing sequence on demand, non-looping and
 * at the animation's rate, while addSequence refuses a name that is already there. A frame rate of
 * 0 means the rate is inherited: the animation takes the running GameApp's rate, and a sequence
 * made with 0 takes the animation's rate at the time it is made.
 */
#include "gfx/animation.h"

#include "app/gameapp.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

Animation::Animation(float fFPS)
    : m_fFPS(fFPS), m_hSequences(RIR::Hash<RIR::String, RIR::SmartPtr<Sequence>>::DEFAULT_BUCKETS)
{
    RIR_TRACE("Animation::Animation");
    // With no GameApp instance, a requested rate of 0 stays 0.
    if (m_fFPS == 0.0f)
    {
        const GameApp* pApp = GameApp::getInstance();
        m_fFPS = pApp ? (float)pApp->getFPS() : 0.0f;
    }
}

Animation::~Animation()
{
    RIR_TRACE("Animation::~Animation");
}

void Animation::setName(const char* pszName)
{
    RIR_TRACE("Animation::setName");
    m_sName = pszName;
}

void Animation::setFPS(float fFPS)
{
    RIR_TRACE("Animation::setFPS");
    m_fFPS = fFPS;
}

void Animation::setDefaultSequence(const char* pszName)
{
    RIR_TRACE("Animation::setDefaultSequence");
    m_sDefaultSeq = pszName;
}

RIR::String Animation::getDefaultSequence()
{
    RIR_TRACE("Animation::getDefaultSequence");
    // The first name in keys() order is stored as the default, so adding sequences later does not
    // change it.
    if (m_sDefaultSeq.length() == 0)
    {
        RIR_TRACE_LINE();
        m_sDefaultSeq = m_hSequences.keys().get(0);
    }
    return m_sDefaultSeq;
}

bool Animation::hasSequence(const char* pszName) const
{
    RIR_TRACE("Animation::hasSequence");
    return m_hSequences.findNodeByText(pszName) != nullptr;
}

RIR::SmartPtr<Sequence> Animation::getSequence(const char* pszName) const
{
    RIR_TRACE("Animation::getSequence");
    RIR_TRACE_LINE();
    const auto* pNode = m_hSequences.findNodeByText(pszName);
    // A missing name raises the table's error.
    return pNode ? pNode->m_value : m_hSequences.get(RIR::String(pszName));
}

RIR::SmartPtr<Sequence> Animation::newSequence(const char* pszName, bool bLoop, float fFPS)
{
    RIR_TRACE("Animation::newSequence");
    // A rate of 0 is resolved here, when the sequence is made; a later setFPS on the animation is
    // not passed on to a sequence that already exists.
    RIR::SmartPtr<Sequence> pSequence = new Sequence(fFPS == 0.0f ? m_fFPS : fFPS, bLoop);
    pSequence->setParent(this);
    // Unlike addSequence, this does not check whether the name is already taken.
    m_hSequences.set(RIR::String(pszName), pSequence);
    return pSequence;
}

void Animation::addSequence(const char* pszName, RIR::SmartPtr<Sequence> pSequence)
{
    RIR_TRACE("Animation::addSequence");
    RIR_ASSERT(pSequence);
    const RIR::String sName(pszName);
    // A duplicate name is fatal instead of replacing the sequence, so frames already added under
    // that name are not lost.
    if (m_hSequences.contains(sName))
    {
        RIR_THROW(
            FatalErrorException,
            RIR::String::format("%s already has seq %s", m_sName.c_str(), sName.c_str()).c_str());
    }
    m_hSequences.set(sName, pSequence);
}

RIR::List<RIR::String> Animation::getSequenceNames() const
{
    RIR_TRACE("Animation::getSequenceNames");
    return m_hSequences.keys();
}

bool Animation::isEmpty() const
{
    RIR_TRACE("Animation::isEmpty");
    return m_hSequences.isEmpty();
}

int Animation::getFrameCount(const char* pszSequence) const
{
    RIR_TRACE("Animation::getFrameCount");
    const auto* pNode = m_hSequences.findNodeByText(pszSequence);
    // A missing sequence counts as 0 frames, so isValidFrame answers false for any index instead
    // of raising the table's error the way getSequence does.
    return pNode ? pNode->m_value->getFrameCount() : 0;
}

bool Animation::isValidFrame(const char* pszSequence, int nIndex) const
{
    RIR_TRACE("Animation::isValidFrame");
    return nIndex >= 0 && nIndex < getFrameCount(pszSequence);
}

float Animation::getSequenceSpeed(const char* pszSequence) const
{
    RIR_TRACE("Animation::getSequenceSpeed");
    return getSequence(pszSequence)->getSpeed();
}

bool Animation::getSequenceLoop(const char* pszSequence) const
{
    RIR_TRACE("Animation::getSequenceLoop");
    return getSequence(pszSequence)->getLoop();
}

void Animation::setSequenceSpeed(const char* pszSequence, float fSpeed)
{
    RIR_TRACE("Animation::setSequenceSpeed");
    getSequence(pszSequence)->setSpeed(fSpeed);
}

void Animation::setSequenceLoop(const char* pszSequence, bool bLoop)
{
    RIR_TRACE("Animation::setSequenceLoop");
    getSequence(pszSequence)->setLoop(bLoop);
}

int Animation::addFrame(const char* pszSequence, RIR::SmartPtr<Image> pImage, int nDuration)
{
    RIR_TRACE("Animation::addFrame");
    RIR::SmartPtr<Sequence> pSequence;
    const auto* pNode = m_hSequences.findNodeByText(pszSequence);
    // Adding the first frame to "walk" before any sequence of that name exists creates it as
    // non-looping at the animation's rate, and the call returns 0.
    if (pNode)
        pSequence = pNode->m_value;
    else
        pSequence = newSequence(pszSequence, false, 0.0f);

    RIR::SmartPtr<FrameData> pFrame = new FrameData(pImage);
    pFrame->setParent(pSequence.get());
    pFrame->setDuration(nDuration);
    pSequence->getFrames().append(pFrame);
    // The new frame goes at the end, so its index is the count minus one: 0, then 1, and so on.
    return pSequence->getFrameCount() - 1;
}

RIR::SmartPtr<FrameData> Animation::getFrame(const char* pszSequence, int nIndex) const
{
    RIR_TRACE("Animation::getFrame");
    RIR::SmartPtr<Sequence> pSequence = getSequence(pszSequence);
    RIR_TRACE_LINE();
    return pSequence->getFrames().get(nIndex);
}

RIR::SmartPtr<Image> Animation::getFrameImage(const char* pszSequence, int nIndex) const
{
    RIR_TRACE("Animation::getFrameImage");
    return getFrame(pszSequence, nIndex)->getImage();
}

int Animation::getFrameDuration(const char* pszSequence, int nIndex) const
{
    RIR_TRACE("Animation::getFrameDuration");
    return getFrame(pszSequence, nIndex)->getDuration();
}

RIR::String Animation::getFrameProp(const char* pszSequence, int nIndex, const char* pszKey) const
{
    RIR_TRACE("Animation::getFrameProp");
    return getFrame(pszSequence, nIndex)->getProp(pszKey);
}

bool Animation::hasFrameProp(const char* pszSequence, int nIndex, const char* pszKey) const
{
    RIR_TRACE("Animation::hasFrameProp");
    return getFrame(pszSequence, nIndex)->hasProp(pszKey, true);
}

void Animation::setFrameProp(const char* pszSequence, int nIndex, const char* pszKey,
                             const char* pszValue)
{
    RIR_TRACE("Animation::setFrameProp");
    // A negative index such as -1 puts the property on the sequence itself instead of on one of
    // its frames.
    if (nIndex < 0)
        getSequence(pszSequence)->setProp(pszKey, pszValue);
    else
        getFrame(pszSequence, nIndex)->setProp(pszKey, pszValue);
}

void Animation::setAttachment(const RIR::SmartPtr<RIR::RefCountedObject>& pAttachment)
{
    RIR_TRACE("Animation::setAttachment");
    m_pAttachment = pAttachment;
}

RIR::List<RIR::SmartPtr<Image>> Animation::getAllImages() const
{
    RIR_TRACE("Animation::getAllImages");
    RIR::List<RIR::SmartPtr<Image>> lImages;
    // Images are told apart by pointer, so an image shared by several frames or sequences is
    // listed only once, at its first use.
    RIR::Hash<RIR::SmartPtr<Image>, bool> hTaken(
        RIR::Hash<RIR::SmartPtr<Image>, bool>::DEFAULT_BUCKETS);
    // values() lists the sequences in the same order as keys() lists their names.
    const RIR::List<RIR::SmartPtr<Sequence>> lSequences = m_hSequences.values();
    const int nSequences = lSequences.getLength();
    for (int nSeq = 0; nSeq < nSequences; ++nSeq)
    {
        const RIR::List<RIR::SmartPtr<FrameData>>& lFrames = lSequences.get(nSeq)->getFrames();
        const int nFrames = lFrames.getLength();
        for (int nFrame = 0; nFrame < nFrames; ++nFrame)
        {
            RIR::SmartPtr<Image> pImage = lFrames.get(nFrame)->getImage();
            // Frames without an image add nothing to the list.
            if (!pImage || hTaken.contains(pImage))
                continue;
            hTaken.set(pImage, true);
            lImages.append(pImage);
        }
    }
    return lImages;
}
