// Particle definition files: the reader of their commands, copying a definition between
// emitters, and the process-wide cache of definitions by file name.
//
// A definition file is token text (RIR::TokenFileReader), one command per line, for example
//
//     # dust kicked up by boots
//     image       dust_mote
//     type        rect
//     rectsize    60 6
//     emissionrate 12
//     lifetimerange 0.8 1.6
//     fadefracrange 0.2 0.6
//     speedrange  -20 20 -30 -10
//
// Commands and the value words are compared in lower case. Numbers are decimal text; a real that
// is not finite or lies beyond +-MAX_REAL, a count beyond MAX_EFFECT_PARTICLES and a z order or
// angle beyond +-MAX_REAL are refused, so that a damaged file cannot make a runaway effect.
#include "gfx/particleemitter.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/imageenv.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/resource.h"
#include "rir2/tokenfilereader.h"

#include <cmath>

namespace
{

// Bucket count passed to the hash when load first creates the cache.
const int CACHE_BUCKETS = 97;
// The largest magnitude of a number in a definition file: far beyond any screen distance, speed,
// time or angle an effect needs.
const float MAX_REAL = 1.0e6f;

// Keyed by the name exactly as passed to load, case kept. Each value is an emitter made by load
// and deleted only by destroyDefinitionCache.
typedef RIR::Hash<RIR::String, ParticleEmitter*> DefinitionCache;

// Created by the first successful load and set back to null by destroyDefinitionCache, so every
// reader checks it for null first.
DefinitionCache* s_pCache = nullptr;

// Fallback for animation and randomframe lines when no source has been set. With no GameApp
// instance it raises BadStateException instead of using a null application.
RIR::SmartPtr<Animation> animationFromApplication(const char* pszName)
{
    RIR_TRACE("animationFromApplication");
    GameApp* pApp = GameApp::getInstance();
    if (!pApp)
        RIR_THROW(BadStateException, "No application for the animation of a particle definition");
    return pApp->getAnimationByName(pszName);
}

// Returns a reference into the list's node, so it stays valid only while lTokens is left
// unchanged.
const RIR::String& token(RIR::List<RIR::String>& lTokens, int nIndex)
{
    // A missing argument raises the list's index error.
    return lTokens.getNode(nIndex)->m_value;
}

// Parses token nIndex as a float and refuses NaN, infinities and anything beyond +-MAX_REAL. For
// example "2000000" raises FatalErrorException naming that text, while "-20" comes back as -20.0f.
float readReal(RIR::List<RIR::String>& lTokens, int nIndex)
{
    const RIR::String& sText = token(lTokens, nIndex);
    const float f = RIR::String::toFloat(sText.c_str());
    if (!std::isfinite(f) || f > MAX_REAL || f < -MAX_REAL)
        RIR_THROW(FatalErrorException,
                  RIR::String::format("Number out of range : %s", sText.c_str()).c_str());
    return f;
}

// Parses token nIndex as an int checked against the inclusive range nMin .. nMax. With bounds 0
// and 5, both "-1" and "6" raise, naming the text.
int readInt(RIR::List<RIR::String>& lTokens, int nIndex, int nMin, int nMax)
{
    const RIR::String& sText = token(lTokens, nIndex);
    const int n = RIR::String::toInt(sText.c_str());
    if (n < nMin || n > nMax)
        RIR_THROW(FatalErrorException,
                  RIR::String::format("Number out of range : %s", sText.c_str()).c_str());
    return n;
}

// The optional z order of a type line: only a line of exactly three tokens has one.
int readZ(RIR::List<RIR::String>& lTokens)
{
    // A two-token line such as "image dust_mote" gets z order 0, and so does a line with four or
    // more tokens.
    if (lTokens.getLength() != 3)
        return 0;
    // (int)MAX_REAL is 1000000, so an explicit z order must lie in -1000000 .. 1000000.
    return readInt(lTokens, 2, -(int)MAX_REAL, (int)MAX_REAL);
}

// Counts for maxparticles and minparticles: 0 up to MAX_EFFECT_PARTICLES inclusive.
int readCount(RIR::List<RIR::String>& lTokens, int nIndex)
{
    return readInt(lTokens, nIndex, 0, ParticleEmitter::MAX_EFFECT_PARTICLES);
}

// The image comes from the installed environment's shared cache. It raises BadStateException when
// no environment is installed, and the cache's own error when the picture cannot be loaded.
RIR::SmartPtr<Image> readImage(RIR::List<RIR::String>& lTokens, int nIndex)
{
    return getImageEnvironment()->getImage(token(lTokens, nIndex).c_str());
}

} // namespace

// Null until setAnimationSource is called; while it is null, animation lines go to
// animationFromApplication.
ParticleEmitter::AnimationSource ParticleEmitter::s_pfnAnimationSource = nullptr;

// Affects only lines parsed later: definitions already cached keep the animations they were read
// with. Null restores the application lookup.
void ParticleEmitter::setAnimationSource(AnimationSource pfnSource)
{
    s_pfnAnimationSource = pfnSource;
}

// ---- the cache ---------------------------------------------------------------------------------

void ParticleEmitter::destroyDefinitionCache()
{
    RIR_TRACE("ParticleEmitter::destroyDefinitionCache");
    // With no cache this returns at once, so a second call does nothing.
    if (!s_pCache)
        return;
    // The global is cleared before anything is deleted, so isDefinitionCached and load see no
    // cache while the definitions are being destroyed.
    DefinitionCache* pCache = s_pCache;
    s_pCache = nullptr;
    // The definitions are taken into a local list and deleted from it, leaving the hash itself to
    // be deleted in one step afterwards.
    const RIR::List<ParticleEmitter*> lDefinitions = pCache->values();
    for (int i = 0; i < lDefinitions.getLength(); ++i)
        delete lDefinitions.get(i);
    delete pCache;
}

// False for a null name and before the first load; it never creates the cache.
bool ParticleEmitter::isDefinitionCached(const char* pszName)
{
    return s_pCache && pszName && s_pCache->contains(RIR::String(pszName));
}

// ---- loading -----------------------------------------------------------------------------------

void ParticleEmitter::load(const char* pszName)
{
    RIR_TRACE("ParticleEmitter::load");
    RIR_ASSERT(pszName);
    RIR::setTraceParams(pszName);
    const RIR::String sName(pszName);
    // On a hit the resource is not read again: a later load of the same name only copies the
    // stored definition.
    if (!s_pCache || !s_pCache->contains(sName))
    {
        RIR_TRACE_LINE();
        // Raises when no environment is installed or the resource is missing; in both cases
        // nothing is added to the cache.
        RIR::SmartPtr<RIR::Resource> pResource = getImageEnvironment()->getResource(pszName);
        const RIR::String sText = pResource->asString();
        RIR::TokenFileReader reader(sText.c_str());
        // The commands are applied to this emitter itself; the cached copy is taken from it once
        // every line has succeeded.
        while (!reader.isEmpty())
        {
            reader.nextLine();
            try
            {
                RIR_TRACE_LINE();
                applyDefinitionLine(reader.getTokens());
            }
            catch (const RIR::Exception& e)
            {
                // The message stays the failing check's own; the log says where.
                logPrintf("G: ParticleEmitter : error in %s, line %d : %s\n", pszName,
                          reader.getLineNumber() + 1, e.getMessage());
                // Rethrows the same exception: this emitter keeps the lines applied so far, and
                // the cache gets no entry for the name.
                throw;
            }
        }
        // The cached definition is a separate emitter, so later changes to this one do not reach
        // it; the cache owns it from here on.
        ParticleEmitter* pDefinition = new ParticleEmitter(nullptr);
        pDefinition->copyDefinition(this);
        // The cache is created only after a whole file has parsed, so a failing first file never
        // creates it.
        if (!s_pCache)
            s_pCache = new DefinitionCache(CACHE_BUCKETS);
        s_pCache->set(sName, pDefinition);
    }
    RIR_TRACE_LINE();
    // Runs on both paths. After a fresh parse it copies back what was just taken from this
    // emitter, replacing its types with new copies of the cached ones; on a hit it is the whole
    // load.
    copyDefinition(s_pCache->get(sName));
}

// Sends one tokenized line to the setter its command names. A bad number raises
// FatalErrorException, a missing token raises the list's index error, and an unknown command
// raises naming the lower-cased command. emitanglerange alone takes integers, within +-1000000;
// radiusrange and rectsize both set the radius range.
void ParticleEmitter::applyDefinitionLine(RIR::List<RIR::String>& lTokens)
{
    RIR_TRACE("ParticleEmitter::applyDefinitionLine");
    // Only the command is lower-cased; image and animation names in later tokens keep their case.
    const RIR::String sCommand = token(lTokens, 0).toLower();
    RIR::setTraceParams(sCommand.c_str());
    if (sCommand == "image")
        addImageType(readImage(lTokens, 1), readZ(lTokens));
    else if (sCommand == "animation" || sCommand == "randomframe")
    {
        const char* pszAnimation = token(lTokens, 1).c_str();
        // A source set through setAnimationSource wins over the application's lookup, so
        // definitions with animation lines can load without a GameApp.
        RIR::SmartPtr<Animation> pAnimation = s_pfnAnimationSource
                                                  ? s_pfnAnimationSource(pszAnimation)
                                                  : animationFromApplication(pszAnimation);
        // randomframe adds the same kind of animation type as animation, with the flag true.
        addAnimationType(pAnimation, sCommand == "randomframe", readZ(lTokens));
    }
    else if (sCommand == "emitter")
        addEmitterType(token(lTokens, 1).c_str(), readZ(lTokens));
    else if (sCommand == "palette")
        setPalette(readImage(lTokens, 1));
    else if (sCommand == "randomtint")
        setRandomTint(readImage(lTokens, 1));
    else if (sCommand == "type")
    {
        // Only radial and rect are accepted; any other word reaches RIR_ASSERT(false).
        const RIR::String sWord = token(lTokens, 1).toLower();
        if (sWord == "radial")
            setShape(PS_RADIAL);
        else if (sWord == "rect")
            setShape(PS_RECT);
        else
            RIR_ASSERT(false);
    }
    else if (sCommand == "emissionrate")
        setEmissionRate(readReal(lTokens, 1));
    else if (sCommand == "lifetimerange")
        setLifetimeRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "maxalpha")
        setMaxAlpha(readReal(lTokens, 1));
    else if (sCommand == "fadefracrange")
        setFadeFractions(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "startscalerange")
        setStartScaleRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "endscalerange")
        setEndScaleRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "maxparticles")
        setMaxParticles(readCount(lTokens, 1));
    else if (sCommand == "minparticles")
        setMinParticles(readCount(lTokens, 1));
    else if (sCommand == "radiusrange" || sCommand == "rectsize")
        setRadiusRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "emitanglerange")
        setEmitAngleRange(readInt(lTokens, 1, -(int)MAX_REAL, (int)MAX_REAL),
                          readInt(lTokens, 2, -(int)MAX_REAL, (int)MAX_REAL));
    else if (sCommand == "startanglerange")
        setStartAngleRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "endanglerange")
        setEndAngleRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "relativeposition")
        setRelativePosition(true);
    else if (sCommand == "delayrange")
        setDelayRange(readReal(lTokens, 1), readReal(lTokens, 2));
    else if (sCommand == "speedtype")
    {
        // The word as written is kept for the error message; matching uses the lower-cased copy.
        const RIR::String& sWord = token(lTokens, 1);
        const RIR::String sLower = sWord.toLower();
        if (sLower == "radial")
            setSpeedType(PMT_RADIAL);
        else if (sLower == "absolute")
            setSpeedType(PMT_ABSOLUTE);
        else
            RIR_THROW(FatalErrorException,
                      RIR::String::format("Unknown SpeedType %s", sWord.c_str()).c_str());
    }
    else if (sCommand == "blendingmode" || sCommand == "blendmode")
    {
        // blendingmode and blendmode are one command: normal sets blend mode 0 and additive sets
        // 1.
        const RIR::String& sWord = token(lTokens, 1);
        const RIR::String sLower = sWord.toLower();
        if (sLower == "normal")
            setBlendMode(0);
        else if (sLower == "additive")
            setBlendMode(1);
        else
            RIR_THROW(FatalErrorException,
                      RIR::String::format("Unknown BlendingMode %s", sWord.c_str()).c_str());
    }
    else if (sCommand == "speedrange")
        setSpeedRange(readReal(lTokens, 1), readReal(lTokens, 2), readReal(lTokens, 3),
                      readReal(lTokens, 4));
    else if (sCommand == "accelerationrange")
        setAccelRange(readReal(lTokens, 1), readReal(lTokens, 2), readReal(lTokens, 3),
                      readReal(lTokens, 4));
    else if (sCommand == "effectscale")
        setEffectScale(readReal(lTokens, 1));
    else
        RIR_THROW(FatalErrorException,
                  RIR::String::format("Unknown command : %s", sCommand.c_str()).c_str());
}

// ---- copying -----------------------------------------------------------------------------------

void ParticleEmitter::copyDefinition(ParticleEmitter* pSrc)
{
    RIR_TRACE("ParticleEmitter::copyDefinition");
    RIR_ASSERT(pSrc);
    // Without this early return, clearAndDelete below would delete the very types the loop then
    // reads from pSrc.
    if (pSrc == this)
        return;
    // Every setting is overwritten, m_nX, m_nY, m_nZ and m_fEmissionCredit included, so the target
    // keeps none of its own values.
    m_fEmissionRate = pSrc->m_fEmissionRate;
    m_fEmissionCredit = pSrc->m_fEmissionCredit;
    m_nMinParticles = pSrc->m_nMinParticles;
    m_nMaxParticles = pSrc->m_nMaxParticles;
    m_nShape = pSrc->m_nShape;
    m_fMinRadius = pSrc->m_fMinRadius;
    m_fMaxRadius = pSrc->m_fMaxRadius;
    m_bScaleOn = pSrc->m_bScaleOn;
    m_fScaleStartMin = pSrc->m_fScaleStartMin;
    m_fScaleStartMax = pSrc->m_fScaleStartMax;
    m_fScaleEndMin = pSrc->m_fScaleEndMin;
    m_fScaleEndMax = pSrc->m_fScaleEndMax;
    m_fAngleMin = pSrc->m_fAngleMin;
    m_fAngleMax = pSrc->m_fAngleMax;
    m_nSpeedType = pSrc->m_nSpeedType;
    m_fSpeedXMin = pSrc->m_fSpeedXMin;
    m_fSpeedXMax = pSrc->m_fSpeedXMax;
    m_fSpeedYMin = pSrc->m_fSpeedYMin;
    m_fSpeedYMax = pSrc->m_fSpeedYMax;
    m_nAccelType = pSrc->m_nAccelType;
    m_fAccelXMin = pSrc->m_fAccelXMin;
    m_fAccelXMax = pSrc->m_fAccelXMax;
    m_fAccelYMin = pSrc->m_fAccelYMin;
    m_fAccelYMax = pSrc->m_fAccelYMax;
    m_fStartAngleMin = pSrc->m_fStartAngleMin;
    m_fStartAngleMax = pSrc->m_fStartAngleMax;
    m_fEndAngleMin = pSrc->m_fEndAngleMin;
    m_fEndAngleMax = pSrc->m_fEndAngleMax;
    m_fMinDelay = pSrc->m_fMinDelay;
    m_fMaxDelay = pSrc->m_fMaxDelay;
    m_nX = pSrc->m_nX;
    m_nY = pSrc->m_nY;
    m_nZ = pSrc->m_nZ;
    m_fLifetimeMin = pSrc->m_fLifetimeMin;
    m_fLifetimeMax = pSrc->m_fLifetimeMax;
    m_fMaxAlpha = pSrc->m_fMaxAlpha;
    m_bFadeOn = pSrc->m_bFadeOn;
    m_fFadeInFraction = pSrc->m_fFadeInFraction;
    m_fFadeOutFraction = pSrc->m_fFadeOutFraction;
    m_bRelativePosition = pSrc->m_bRelativePosition;
    m_fEffectScale = pSrc->m_fEffectScale;
    // Assigned rather than rebuilt, so both emitters refer to the same colour image.
    m_pColorImage = pSrc->m_pColorImage;
    m_nColorMode = pSrc->m_nColorMode;
    m_nBlendMode = pSrc->m_nBlendMode;

    // The target's own types are deleted first, so loading a definition again does not add to
    // them.
    m_lTypes.clearAndDelete();
    for (int i = 0; i < pSrc->m_lTypes.getLength(); ++i)
    {
        const ParticleType* pDef = pSrc->m_lTypes.get(i);
        RIR_ASSERT(pDef);
        // Each type is copy-constructed, so the target's list holds its own objects and the
        // source's list is left as it was.
        m_lTypes.append(new ParticleType(*pDef));
    }
}
