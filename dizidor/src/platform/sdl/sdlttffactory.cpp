/*
 * Serves "TrueType" font requests from a least-recently-used cache of fonts keyed by the face's
 * full name and the remaining arguments. A miss opens a font over face bytes that are kept or read
 * anew, caches it and trims the cache. Every request gets back a clone. m_hCache, m_lUseOrder and
 * m_hFaceFiles change together.
 */
#include "platform/sdl/sdlttffactory.h"

#include "gfx/imageenv.h"
#include "platform/sdl/sdltruetypefont.h"

#include "rir2/calltrace.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

#include <unordered_set>

namespace
{

// Static and shared by every factory, so they count the requests of all of them.
int s_nCacheHits = 0;
int s_nCacheMisses = 0;

} // namespace

SDLTTFFactory::SDLTTFFactory() : m_hCache(97), m_hFaceFiles(97) {}

SDLTTFFactory::~SDLTTFFactory() {}

RIR::SmartPtr<Font> SDLTTFFactory::createFont(const RIR::List<RIR::String>& lArgs)
{
    RIR_TRACE("SDLTTFFactory::createFont");
    const RIR::String sFace = lArgs.get(0);
    const RIR::String sFull = getImageEnvironment()->resolveResourceName(sFace.c_str(), nullptr);
    RIR::List<RIR::String> lRest = lArgs;
    lRest.removeAt(0);
    // The style words stay in the order given, so with full name F the arguments (F, "14", "Bold",
    // "Italic") make "f::14::bold::italic" and (F, "14", "italic", "bold") make a second key.
    const RIR::String sKey = (sFull + "::" + lRest.join("::")).toLower();

    if (m_hCache.contains(sKey))
    {
        ++s_nCacheHits;
        // Moving the hit to the end keeps the front of the list as the least recently used key,
        // which eviction takes first.
        m_lUseOrder.removeAt(m_lUseOrder.indexOf(sKey));
        m_lUseOrder.append(sKey);
        return m_hCache.get(sKey)->clone();
    }

    ++s_nCacheMisses;
    RIR::SmartPtr<SDLTrueTypeFont> pFont = new SDLTrueTypeFont();
    const int nStyle = getStyleBits(lArgs);
    const RIR::String sSize = lArgs.get(1);
    const RIR::SmartPtr<RIR::Resource> pFaceFile = getFaceFile(sFull, sFace.c_str());
    // A throw here comes before anything is cached, so a face that fails leaves the cache as it
    // was, though the miss is already counted.
    pFont->loadFromResource(pFaceFile, sFace.c_str(), RIR::String::toInt(sSize.c_str()), nStyle);
    // Kept once a face opened from it: bytes that are no face are not kept.
    if (sFull.length() > 0)
        m_hFaceFiles.set(sFull, pFaceFile);
    m_hCache.set(sKey, RIR::SmartPtr<Font>(pFont.get()));
    m_lUseOrder.append(sKey);
    // A face file can only lose its last cached reader through eviction, so its bytes are pruned
    // here and nowhere else on a miss.
    if (m_lUseOrder.getLength() > TTF_CACHE_LIMIT)
    {
        while (m_lUseOrder.getLength() > TTF_CACHE_LIMIT)
            m_hCache.remove(m_lUseOrder.takeFirst());
        dropUnusedFaceFiles();
    }
    // The new key was just appended at the end, so the eviction above never removes the font set
    // up here.
    pFont->setFactory(this, lArgs);
    return pFont->clone();
}

bool SDLTTFFactory::setIntParam(RIR::List<RIR::String>& lArgs, int nWhich, int nValue)
{
    RIR_TRACE("SDLTTFFactory::setIntParam");
    if (nWhich != 0)
        return false;
    // Argument 1 is rewritten in place, so nValue 18 gives "18" and the list now makes a different
    // cache key.
    lArgs.getNode(1)->m_value = RIR::String::format("%d", nValue);
    return true;
}

int SDLTTFFactory::getIntParam(const RIR::List<RIR::String>& lArgs, int nWhich)
{
    RIR_TRACE("SDLTTFFactory::getIntParam");
    if (nWhich != 0)
        return -1;
    return RIR::String::toInt(lArgs.get(1).c_str());
}

int SDLTTFFactory::getStyleBits(const RIR::List<RIR::String>& lArgs)
{
    RIR_TRACE("SDLTTFFactory::getStyleBits");
    int nStyle = 0;
    // Starts past the face and the size, so ("f", "14", "Bold", "underline") gives 1 | 4 = 5.
    for (int i = 2; i < lArgs.getLength(); ++i)
    {
        const RIR::String sWord = lArgs.get(i).toLower();
        if (sWord == "bold")
            nStyle |= TTF_STYLE_BIT_BOLD;
        else if (sWord == "italic")
            nStyle |= TTF_STYLE_BIT_ITALIC;
        else if (sWord == "underline")
            nStyle |= TTF_STYLE_BIT_UNDERLINE;
    }
    return nStyle;
}

int SDLTTFFactory::getCacheHits()
{
    return s_nCacheHits;
}

int SDLTTFFactory::getCacheMisses()
{
    return s_nCacheMisses;
}

bool SDLTTFFactory::isCached(const RIR::String& sKey) const
{
    return m_hCache.contains(sKey);
}

void SDLTTFFactory::clearCache()
{
    RIR_TRACE("SDLTTFFactory::clearCache");
    // All three are emptied together so the use order never names a key the cache lacks.
    m_hCache.clear();
    m_lUseOrder.clear();
    m_hFaceFiles.clear();
}

bool SDLTTFFactory::isFaceFileKept(const RIR::String& sFullName) const
{
    return m_hFaceFiles.contains(sFullName);
}

RIR::SmartPtr<RIR::Resource> SDLTTFFactory::getFaceFile(const RIR::String& sFull,
                                                        const char* pszFace)
{
    RIR_TRACE("SDLTTFFactory::getFaceFile");
    // The face is read by the name in the arguments; its full name says which file that is.
    const RIR::Hash<RIR::String, RIR::SmartPtr<RIR::Resource>>::Node* pNode =
        sFull.length() > 0 ? m_hFaceFiles.findNode(sFull) : nullptr;
    if (pNode)
        return pNode->m_value;
    RIR_TRACE_LINE();
    return getImageEnvironment()->getResource(pszFace);
}

void SDLTTFFactory::dropUnusedFaceFiles()
{
    RIR_TRACE("SDLTTFFactory::dropUnusedFaceFiles");
    // The files the cached fonts read; a font handed out keeps its own file alive by itself.
    std::unordered_set<const RIR::Resource*> used;
    // The resources are compared by pointer, so what counts is which shared bytes a font reads,
    // not its name.
    const RIR::List<RIR::SmartPtr<Font>> lFonts = m_hCache.values();
    for (int i = 0; i < lFonts.getLength(); ++i)
    {
        const SDLTrueTypeFont* pFont =
            dynamic_cast<const SDLTrueTypeFont*>(lFonts.getNode(i)->m_value.get());
        if (pFont && pFont->getData())
            used.insert(pFont->getData()->m_pResource.get());
    }
    // The names are copied out first, so removing entries does not disturb the walk.
    const RIR::List<RIR::String> lNames = m_hFaceFiles.keys();
    for (int i = 0; i < lNames.getLength(); ++i)
    {
        const RIR::String& sName = lNames.getNode(i)->m_value;
        if (used.count(m_hFaceFiles.get(sName).get()) == 0)
            m_hFaceFiles.remove(sName);
    }
}
