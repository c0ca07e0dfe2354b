// ParticleEmitter: settings, emission, the emitter's step, visibility and hand-over. Definition
// files and their cache are in particledefinition.cpp; the particle itself in particle.cpp.
#include "gfx/particleemitter.h"

#include "app/gamemode.h"
#include "gfx/geometry.h"
#include "gfx/particlemath.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <cmath>

namespace
{

float drawReal(float fMin, float fMax)
{
    // Converts the shared generator's real draw to float; every drawn value of an emission comes
    // through here.
    return (float)ParticleEmitter::getRandom().rangeReal(fMin, fMax);
}

} // namespace

RIR::Random& ParticleEmitter::getRandom()
{
    // A function-local static: built on the first call and then shared by every emitter and
    // nesting level, so one seed governs the whole particle system.
    static RIR::Random s_random;
    return s_random;
}

// ---- life --------------------------------------------------------------------------------------

ParticleEmitter::ParticleEmitter(GameMode* pMode)
    : m_pMode(pMode), m_fEmissionRate(1.0f), m_fEmissionCredit(0.0f), m_nMinParticles(0),
      m_nMaxParticles(100), m_nShape(PS_RADIAL), m_fMinRadius(0.0f), m_fMaxRadius(0.0f),
      m_bScaleOn(false), m_fScaleStartMin(1.0f), m_fScaleStartMax(1.0f), m_fScaleEndMin(1.0f),
      m_fScaleEndMax(1.0f), m_fAngleMin(0.0f), m_fAngleMax(6.2831855f), m_nSpeedType(PMT_NONE),
      m_fSpeedXMin(0.0f), m_fSpeedXMax(0.0f), m_fSpeedYMin(0.0f), m_fSpeedYMax(0.0f),
      m_nAccelType(PMT_NONE), m_fAccelXMin(0.0f), m_fAccelXMax(0.0f), m_fAccelYMin(0.0f),
      m_fAccelYMax(0.0f), m_fStartAngleMin(0.0f), m_fStartAngleMax(0.0f), m_fEndAngleMin(0.0f),
      m_fEndAngleMax(0.0f), m_fMinDelay(0.0f), m_fMaxDelay(0.0f), m_nX(0), m_nY(0), m_nZ(0),
      m_fLifetimeMin(10000.0f), m_fLifetimeMax(10000.0f), m_fMaxAlpha(1.0f), m_bFadeOn(false),
      m_fFadeInFraction(0.0f), m_fFadeOutFraction(1.0f), m_bRelativePosition(false),
      m_fEffectScale(1.0f), m_nColorMode(PCM_PALETTE), m_nBlendMode(0), m_bVisible(true),
      m_nDepth(0), m_pBudget(new ParticleBudget())
{
    // Each emitter starts with a budget of its own; makeNested swaps it for the parent's, so all
    // levels of one effect count against a single budget.
    RIR_TRACE("ParticleEmitter::ParticleEmitter");
}

ParticleEmitter::~ParticleEmitter()
{
    RIR_TRACE("ParticleEmitter::~ParticleEmitter");
    // Particles nobody else holds go now, and their sprites leave the mode.
    releaseParticles();
    m_lTypes.clearAndDelete();
    m_pColorImage.release();
}

// ---- visibility and the step -------------------------------------------------------------------

bool ParticleEmitter::isVisible()
{
    return m_bVisible;
}

void ParticleEmitter::setVisible(bool bVisible)
{
    RIR_TRACE("ParticleEmitter::setVisible");
    m_bVisible = bVisible;
    for (int i = 0; i < m_lParticles.getLength(); ++i)
    {
        const RIR::SmartPtr<Particle>& pParticle = m_lParticles.get(i);
        // The loop walks only the particles listed now; particles made later get the flag in
        // makeParticle.
        pParticle->setVisible(bVisible);
        // A nested emitter's particles belong to the same effect: they follow the flag too.
        if (pParticle->getSubEmitter())
            pParticle->getSubEmitter()->setVisible(bVisible);
    }
}

void ParticleEmitter::update(float fDt)
{
    RIR_TRACE("ParticleEmitter::update");
    const ParticleStep step;
    // The credit carries fractions between steps: at rate 30 and fDt 0.05 it grows by 1.5, one
    // emission is made and 0.5 stays for the next step.
    m_fEmissionCredit += m_fEmissionRate * fDt;
    // An emission that makes nothing (no types, nesting too deep, the effect full) ends each
    // loop, so that neither waits for a count it cannot reach.
    while (m_lParticles.getLength() < m_nMinParticles)
    {
        RIR_TRACE_LINE();
        // Each emission can make one particle per type, so a single call may pass the minimum by
        // several particles; the minimum loop does not check the maximum.
        if (emit(1) == 0)
            break;
    }
    // While the count is at the maximum the credit is not spent, so it keeps growing until
    // particles die.
    while (m_fEmissionCredit >= 1.0f && m_lParticles.getLength() < m_nMaxParticles)
    {
        m_fEmissionCredit -= 1.0f;
        RIR_TRACE_LINE();
        if (emit(1) == 0)
            break;
    }

    typedef RIR::List<RIR::SmartPtr<Particle>>::Node Node;
    Node* pNode = m_lParticles.isEmpty() ? nullptr : m_lParticles.nodeAt(0);
    while (pNode)
    {
        // The next node is read before the current one may be removed, because removeNode unlinks
        // it.
        Node* pNext = pNode->m_pNext;
        // The local smart pointer keeps the particle alive through its update even if removing the
        // node drops the list's hold.
        RIR::SmartPtr<Particle> pParticle = pNode->m_value;
        RIR_TRACE_LINE();
        pParticle->update(fDt);
        if (pParticle->isDead())
        {
            m_lParticles.removeNode(pNode);
            // The dead particle's place goes back to the effect's budget, which every level
            // shares, so nested emitters can make particles again.
            m_pBudget->release();
        }
        pNode = pNext;
    }
}

RIR::List<RIR::SmartPtr<Particle>> ParticleEmitter::releaseParticles()
{
    RIR_TRACE("ParticleEmitter::releaseParticles");
    RIR::List<RIR::SmartPtr<Particle>> lReleased;
    while (!m_lParticles.isEmpty())
    {
        // Each particle handed over gives its budget place back; the receiver holds particles the
        // effect no longer counts.
        RIR::SmartPtr<Particle> pParticle = m_lParticles.takeFirst();
        m_pBudget->release();
        // Clearing the parent means a relative particle no longer follows this emitter, which may
        // be destroyed right after.
        if (pParticle->getParentEmitter())
            pParticle->setParentEmitter(nullptr);
        lReleased.append(pParticle);
    }
    return lReleased;
}

// ---- types -------------------------------------------------------------------------------------

void ParticleEmitter::addImageType(RIR::SmartPtr<Image> pImage, int nZ)
{
    RIR_TRACE("ParticleEmitter::addImageType");
    ParticleType* pType = new ParticleType();
    pType->m_nKind = PK_IMAGE;
    pType->m_pImage = pImage;
    pType->m_nZ = nZ;
    m_lTypes.append(pType);
}

void ParticleEmitter::addAnimationType(RIR::SmartPtr<Animation> pAnimation, bool bRandomFrame,
                                       int nZ)
{
    RIR_TRACE("ParticleEmitter::addAnimationType");
    ParticleType* pType = new ParticleType();
    pType->m_nKind = PK_ANIMATION;
    pType->m_pAnimation = pAnimation;
    pType->m_bRandomFrame = bRandomFrame;
    // The frames are copied once here, so makeParticle can pick a random frame without asking the
    // animation each time.
    if (pAnimation && bRandomFrame)
        pType->m_lFrameImages = pAnimation->getAllImages();
    pType->m_nZ = nZ;
    m_lTypes.append(pType);
}

void ParticleEmitter::addEmitterType(const char* pszDefinition, int nZ)
{
    RIR_TRACE("ParticleEmitter::addEmitterType");
    RIR_ASSERT(pszDefinition);
    ParticleType* pType = new ParticleType();
    pType->m_nKind = PK_EMITTER;
    // Only the name is kept; the definition is loaded when each particle of this type is made
    // (makeNested).
    pType->m_sEmitterName = pszDefinition;
    pType->m_nZ = nZ;
    m_lTypes.append(pType);
}

void ParticleEmitter::removeType(int nIndex)
{
    RIR_TRACE("ParticleEmitter::removeType");
    // removeAt detaches the pointer the list owns and delete frees the record; later types shift
    // down one index.
    delete m_lTypes.removeAt(nIndex);
}

RIR::List<ParticleType*> ParticleEmitter::getTypes() const
{
    // The list of pointers is copied, but the records stay owned by m_lTypes and are freed by
    // removeType or the destructor.
    return m_lTypes;
}

// ---- emission ----------------------------------------------------------------------------------

int ParticleEmitter::emit(int nCount)
{
    RIR_TRACE("ParticleEmitter::emit");
    const ParticleStep step;
    if (nCount == -1)
        nCount = m_nMaxParticles;
    int nMade = 0;
    for (int i = 0; i < nCount; ++i)
    {
        // A full budget ends the loop, so the result can be below nCount times the number of
        // types.
        if (m_pBudget->isFull())
            break;
        RIR_TRACE_LINE();
        // emitOnce returns the particles actually made, which may be zero or several.
        nMade += emitOnce();
    }
    return nMade;
}

RIR::SmartPtr<ParticleEmitter> ParticleEmitter::makeNested(const ParticleType& type)
{
    RIR_TRACE("ParticleEmitter::makeNested");
    RIR::SmartPtr<ParticleEmitter> pNested = new ParticleEmitter(m_pMode);
    // emitOnce compares this depth with MAX_NESTING_DEPTH to stop nesting.
    pNested->m_nDepth = m_nDepth + 1;
    pNested->m_pBudget = m_pBudget;
    pNested->m_bVisible = m_bVisible;
    RIR_TRACE_LINE();
    // Loading may throw; makeParticle then makes no particle and emitOnce gives back the budget
    // place it took.
    pNested->load(type.m_sEmitterName.c_str());
    // Z is set after load because loading copies the definition's z; a type z of 2 under an
    // emitter at z 10 gives 12.
    pNested->setZ(type.m_nZ + m_nZ);
    return pNested;
}

int ParticleEmitter::emitOnce()
{
    RIR_TRACE("ParticleEmitter::emitOnce");
    const float fScale = m_fEffectScale;
    float fX;
    float fY;
    float fAngle;
    // A rectangle uses the min radius as width and the max radius as height: width 40, scale 2 and
    // m_nX 100 give x between 60 and 140.
    if (m_nShape == PS_RECT)
    {
        fX = drawReal(-m_fMinRadius / 2.0f, m_fMinRadius / 2.0f) * fScale + (float)m_nX;
        fY = drawReal(-m_fMaxRadius / 2.0f, m_fMaxRadius / 2.0f) * fScale + (float)m_nY;
        // With angle 0, a radial speed gives fVX = speed and fVY = 0.
        fAngle = 0.0f;
    }
    else
    {
        // Radial: an angle of pi/2 and a distance of 10 put the particle 10 pixels along +y from
        // the emitter, x unchanged.
        fAngle = drawReal(m_fAngleMin, m_fAngleMax);
        const float fDistance = drawReal(m_fMinRadius, m_fMaxRadius) * fScale;
        fX = std::cos(fAngle) * fDistance + (float)m_nX;
        fY = std::sin(fAngle) * fDistance + (float)m_nY;
    }
    const float fLife = drawReal(m_fLifetimeMin, m_fLifetimeMax);
    float fFadeInEnd = 0.0f;
    float fFadeOutStart = 0.0f;
    if (m_bFadeOn)
    {
        // The fraction becomes seconds of this particle's life: life 4, in 0.25, out 0.75 give a
        // fade-in ending at 1 and a fade-out starting at 3.
        fFadeInEnd = fLife * m_fFadeInFraction;
        fFadeOutStart = fLife * m_fFadeOutFraction;
    }
    float fStartScale = 1.0f;
    float fEndScale = 1.0f;
    if (m_bScaleOn)
    {
        fStartScale = drawReal(m_fScaleStartMin, m_fScaleStartMax) * fScale;
        fEndScale = drawReal(m_fScaleEndMin, m_fScaleEndMax) * fScale;
    }
    float fVX = 0.0f;
    float fVY = 0.0f;
    if (m_nSpeedType == PMT_RADIAL)
    {
        fVX = drawReal(m_fSpeedXMin, m_fSpeedXMax) * std::cos(fAngle) * fScale;
        // X and y speeds come from separate ranges, each scaled by the cosine or sine of the same
        // emission angle.
        fVY = drawReal(m_fSpeedYMin, m_fSpeedYMax) * std::sin(fAngle) * fScale;
    }
    else if (m_nSpeedType == PMT_ABSOLUTE)
    {
        fVX = drawReal(m_fSpeedXMin, m_fSpeedXMax) * fScale;
        fVY = drawReal(m_fSpeedYMin, m_fSpeedYMax) * fScale;
    }
    float fAX = 0.0f;
    float fAY = 0.0f;
    // Only the absolute acceleration type draws values; any other non-none type leaves both at
    // zero, which makeParticle still passes to the particle.
    if (m_nAccelType == PMT_ABSOLUTE)
    {
        fAX = drawReal(m_fAccelXMin, m_fAccelXMax) * fScale;
        fAY = drawReal(m_fAccelYMin, m_fAccelYMax) * fScale;
    }
    // The delay and both turn angles are drawn on every emission, whether or not they are used.
    const float fDelay = drawReal(m_fMinDelay, m_fMaxDelay);
    const float fStartAngle = drawReal(m_fStartAngleMin, m_fStartAngleMax);
    const float fEndAngle = drawReal(m_fEndAngleMin, m_fEndAngleMax);

    // One position, truncated to whole pixels, serves every type, so the particles of one emission
    // start together.
    const int nX = truncToInt(fX);
    const int nY = truncToInt(fY);
    int nMade = 0;
    for (int i = 0; i < m_lTypes.getLength(); ++i)
    {
        const ParticleType& type = *m_lTypes.get(i);
        // The deepest level of an effect makes no nested emitters: a definition that names
        // itself, directly or through others, ends there.
        if (type.m_nKind == PK_EMITTER && m_nDepth + 1 >= MAX_NESTING_DEPTH)
            continue;
        // The place in the effect's budget is taken before the particle is made: a nested
        // emitter fills its own particles while it is being made.
        if (!m_pBudget->take())
            break;
        try
        {
            makeParticle(type, nX, nY, fLife, fFadeInEnd, fFadeOutStart, fStartScale, fEndScale,
                         fVX, fVY, fAX, fAY, fDelay, fStartAngle, fEndAngle);
        }
        catch (...)
        {
            // The place taken is given back before the exception goes on, so a failed particle
            // does not stay counted.
            m_pBudget->untake();
            throw;
        }
        ++nMade;
    }
    return nMade;
}

void ParticleEmitter::makeParticle(const ParticleType& type, int nX, int nY, float fLife,
                                   float fFadeInEnd, float fFadeOutStart, float fStartScale,
                                   float fEndScale, float fVX, float fVY, float fAX, float fAY,
                                   float fDelay, float fStartAngle, float fEndAngle)
{
    RIR_TRACE("ParticleEmitter::makeParticle");
    {
        RIR::SmartPtr<Particle> pParticle;
        if (type.m_nKind == PK_EMITTER)
        {
            RIR_ASSERT(m_pMode);
            RIR_TRACE_LINE();
            // The nested emitter is fully loaded before the particle that carries it is
            // constructed.
            pParticle = new Particle(m_pMode, nX, nY, makeNested(type));
        }
        else
        {
            RIR_ASSERT(m_pMode);
            RIR::SmartPtr<Image> pImage;
            // A random-frame type picks one still image from the frames listed by
            // addAnimationType; otherwise the particle plays the whole animation.
            if (type.m_nKind == PK_ANIMATION && type.m_pAnimation && type.m_bRandomFrame)
                pImage = RIR::randomElement(type.m_lFrameImages);
            else if (type.m_nKind == PK_IMAGE)
                pImage = type.m_pImage;
            RIR_TRACE_LINE();
            if (pImage)
                pParticle = new Particle(m_pMode, nX, nY, pImage, type.m_nZ + m_nZ);
            else
                pParticle = new Particle(m_pMode, nX, nY, type.m_pAnimation, type.m_nZ + m_nZ);
            // Blend mode applies only to picture and animation particles; a nested emitter's
            // particles take their own from its definition.
            pParticle->setBlendMode(m_nBlendMode);
        }
        if (m_bRelativePosition)
            pParticle->setParentEmitter(this);
        pParticle->setLifetime(fLife);
        pParticle->setMaxAlpha(m_fMaxAlpha);
        if (m_bFadeOn)
            pParticle->setFade(fFadeInEnd, fFadeOutStart);
        if (m_bScaleOn)
            pParticle->setScaleRange(fStartScale, fEndScale);
        if (m_nSpeedType != PMT_NONE)
            pParticle->setVelocity(fVX, fVY);
        if (m_nAccelType != PMT_NONE)
            pParticle->setAcceleration(fAX, fAY);
        RIR::SmartPtr<Sprite> pSprite = pParticle->getSprite();
        // Colour needs a sprite; a particle without one (such as a nested-emitter particle) gets
        // neither palette nor tint.
        if (m_pColorImage && pSprite)
        {
            if (m_nColorMode == PCM_PALETTE)
                pParticle->setPalette(m_pColorImage);
            else if (m_pColorImage->getWidth() > 0 && m_pColorImage->getHeight() > 0)
            {
                // Row and column are drawn up to height-1 and width-1; the size check above keeps
                // those bounds at zero or more.
                const int nRow = getRandom().range(0, m_pColorImage->getHeight() - 1);
                const int nColumn = getRandom().range(0, m_pColorImage->getWidth() - 1);
                pSprite->setColor(m_pColorImage->getPixelAt(nColumn, nRow));
            }
        }
        pParticle->setRotationRange(fStartAngle, fEndAngle);
        pParticle->setDelay(fDelay);
        RIR_TRACE_LINE();
        pParticle->update(0.0f);
        // The emitter's flag is applied after the particle is listed, so a later setVisible
        // reaches it as well.
        m_lParticles.append(pParticle);
        pParticle->setVisible(m_bVisible);
    }
}

// ---- settings with checks ----------------------------------------------------------------------

void ParticleEmitter::setRadiusRange(float fMin, float fMax)
{
    RIR_TRACE("ParticleEmitter::setRadiusRange");
    m_fMinRadius = fMin;
    m_fMaxRadius = fMax;
    // Rectangle sizes are not compared, since min and max are then width and height.
    if (m_nShape == PS_RADIAL)
        RIR_ASSERT(m_fMinRadius <= m_fMaxRadius);
}

void ParticleEmitter::setLifetimeRange(float fMin, float fMax)
{
    RIR_TRACE("ParticleEmitter::setLifetimeRange");
    m_fLifetimeMin = fMin;
    m_fLifetimeMax = fMax;
    RIR_ASSERT(m_fLifetimeMin <= m_fLifetimeMax);
}

void ParticleEmitter::setFadeFractions(float fIn, float fOut)
{
    RIR_TRACE("ParticleEmitter::setFadeFractions");
    m_fFadeInFraction = fIn;
    m_fFadeOutFraction = fOut;
    // The values and the flag are set before the check, so a rejected call leaves fading on with
    // the rejected values.
    m_bFadeOn = true;
    if (!(fIn >= 0.0f && fIn <= 1.0f && fOut >= 0.0f && fOut <= 1.0f))
        RIR_THROW(FatalErrorException, "Expecting fractions");
}

void ParticleEmitter::setStartScaleRange(float fMin, float fMax)
{
    RIR_TRACE("ParticleEmitter::setStartScaleRange");
    m_fScaleStartMin = fMin;
    m_fScaleStartMax = fMax;
    m_bScaleOn = true;
    RIR_ASSERT(m_fScaleStartMin <= m_fScaleStartMax);
}

void ParticleEmitter::setEndScaleRange(float fMin, float fMax)
{
    RIR_TRACE("ParticleEmitter::setEndScaleRange");
    m_fScaleEndMin = fMin;
    m_fScaleEndMax = fMax;
    m_bScaleOn = true;
    RIR_ASSERT(m_fScaleEndMin <= m_fScaleEndMax);
}

void ParticleEmitter::setEmitAngleRange(int nMin, int nMax)
{
    RIR_TRACE("ParticleEmitter::setEmitAngleRange");
    // Degrees become radians in double: 90 gives about 1.5708.
    m_fAngleMin = (float)((double)nMin * PI / 180.0);
    m_fAngleMax = (float)((double)nMax * PI / 180.0);
    RIR_ASSERT(m_fAngleMin <= m_fAngleMax);
}

int ParticleEmitter::getEmitAngleMinDegrees() const
{
    // The float radians convert back through double and are truncated, so a stored value can read
    // back as the whole degree below the one set.
    return truncToInt((float)((double)m_fAngleMin * 180.0 / PI));
}

int ParticleEmitter::getEmitAngleMaxDegrees() const
{
    return truncToInt((float)((double)m_fAngleMax * 180.0 / PI));
}

void ParticleEmitter::setStartAngleRange(float fMin, float fMax)
{
    m_fStartAngleMin = fMin;
    m_fStartAngleMax = fMax;
}

void ParticleEmitter::setEndAngleRange(float fMin, float fMax)
{
    m_fEndAngleMin = fMin;
    m_fEndAngleMax = fMax;
}

void ParticleEmitter::setDelayRange(float fMin, float fMax)
{
    RIR_TRACE("ParticleEmitter::setDelayRange");
    m_fMinDelay = fMin;
    m_fMaxDelay = fMax;
    RIR_ASSERT(m_fMinDelay <= m_fMaxDelay);
}

void ParticleEmitter::setSpeedRange(float fXMin, float fXMax, float fYMin, float fYMax)
{
    RIR_TRACE("ParticleEmitter::setSpeedRange");
    // A radial speed type stays radial; only none becomes absolute, so that these ranges are used.
    if (m_nSpeedType == PMT_NONE)
        m_nSpeedType = PMT_ABSOLUTE;
    m_fSpeedXMin = fXMin;
    m_fSpeedXMax = fXMax;
    m_fSpeedYMin = fYMin;
    m_fSpeedYMax = fYMax;
    RIR_ASSERT(m_fSpeedXMin <= m_fSpeedXMax);
    RIR_ASSERT(m_fSpeedYMin <= m_fSpeedYMax);
}

void ParticleEmitter::setAccelRange(float fXMin, float fXMax, float fYMin, float fYMax)
{
    RIR_TRACE("ParticleEmitter::setAccelRange");
    // Same rule as setSpeedRange: an existing type is kept.
    if (m_nAccelType == PMT_NONE)
        m_nAccelType = PMT_ABSOLUTE;
    m_fAccelXMin = fXMin;
    m_fAccelXMax = fXMax;
    m_fAccelYMin = fYMin;
    m_fAccelYMax = fYMax;
    RIR_ASSERT(m_fAccelXMin <= m_fAccelXMax);
    RIR_ASSERT(m_fAccelYMin <= m_fAccelYMax);
}

void ParticleEmitter::setPalette(RIR::SmartPtr<Image> pImage)
{
    // Palette and tint share one picture; the later call sets both the picture and the mode.
    m_pColorImage = pImage;
    m_nColorMode = PCM_PALETTE;
}

void ParticleEmitter::setRandomTint(RIR::SmartPtr<Image> pImage)
{
    m_pColorImage = pImage;
    m_nColorMode = PCM_RANDOM_TINT;
}

void ParticleEmitter::setPosition(int nX, int nY)
{
    m_nX = nX;
    m_nY = nY;
}

void ParticleEmitter::setPosition(const Point& pos)
{
    // The point's coordinates are truncated toward zero.
    m_nX = truncToInt(pos.x);
    m_nY = truncToInt(pos.y);
}

Point ParticleEmitter::getPosition() const
{
    // Integer coordinates converted to float, so getPosition returns no fractional part.
    return Point((float)m_nX, (float)m_nY);
}
