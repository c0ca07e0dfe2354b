/*
 * Loads, converts, purges and rebuilds the pixels of Surface objects. Construction runs
 * loadPicture, which resolves the name, checks for a colour-key marker, and then either takes only
 * the format from the picture's header (takeFormatWithoutPixels) or decodes through
 * decodeResource, converts and merges a mask. New pixels are taken in through setSurface, which
 * frees the old owned SDL surface and rebuilds the private format copy m_pFormat, so format
 * questions still work while m_pSurface is null. A static doubly linked list headed by
 * s_pFirstPurgeable holds the surfaces that have pixels and can make them again; updatePurgeable
 * must run after any change to m_pSurface, m_bModified, m_bOwnSurface or m_sResourcePrefix.
 * getSDLSurface is the gate that calls reload for missing pixels, and every pixel accessor goes
 * through it.
 */
#include "platform/sdl/surface.h"

#include "gfx/imageenv.h"
#include "gfx/pixelrows.h"
#include "platform/sdl/picturedecoder.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{

// The picture extensions tried after a name, in this order; the mask extensions after
// name + ".alpha".
const char* const s_apszPictureExtensions[] = {"", ".jpg", ".png", ".tga", nullptr};
// Both lists end in nullptr; the empty first picture entry lets a name that already carries its
// extension match as given.
const char* const s_apszMaskExtensions[] = {".jpg", ".png", nullptr};

// Whether the name ends in ".tga" (any case).
bool isTgaName(const char* pszName)
{
    const size_t nLength = std::strlen(pszName);
    // Example: "door.TGA" has length 8, so the comparison starts at index 4 and ".TGA" matches.
    // "tga" has length 3 and fails the length test, so nothing before the string is read.
    return nLength >= 4 && strcasecmp(pszName + nLength - 4, ".tga") == 0;
}

// The name of the colour-key marker of a resolved picture name: the name without its last four
// characters (normally the extension), then ".colorkey". Names of four characters or fewer
// have an empty stem.
RIR::String colorKeyMarkerName(const char* pszResourceName)
{
    // Example: "door.png" has length 8, giving the stem "door" and "door.colorkey"; "a.b" has
    // length 3, giving just ".colorkey".
    const int nLength = (int)std::strlen(pszResourceName);
    const RIR::String sStem =
        nLength > 4 ? RIR::String(pszResourceName).left(nLength - 4) : RIR::String();
    return sStem + ".colorkey";
}

// Whether the surface holds what converting it to the driver's alpha (bAlpha) or opaque format
// would give: that format, without a palette, blending on exactly for the alpha format.
bool isInDisplayFormat(const SDL_Surface* pSurf, bool bAlpha)
{
    // A surface whose layout matches the alpha format but whose SDL_SRCALPHA flag is clear fails
    // this test, so it is converted anyway.
    return !pSurf->format->palette && ((pSurf->flags & SDL_SRCALPHA) != 0) == bAlpha &&
           pixelFormatOf(pSurf->format) == getDisplayPixelFormat(bAlpha);
}

// Unlocks a surface on every way out of a scope.
class SurfaceLock
{
public:
    // lock goes through getSDLSurface, so taking the lock can reload purged pixels. The destructor
    // also runs while the exceptions thrown by getPixel or setPixel unwind.
    explicit SurfaceLock(Surface* pSurface) : m_pSurface(pSurface) { m_pSurface->lock(); }
    ~SurfaceLock() { m_pSurface->unlock(); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    Surface* m_pSurface;
};

} // namespace

// Defined here so that the virtual destructor deletes derived driver data through the base pointer
// in setDriverData and ~Surface.
DrvSurfaceData::~DrvSurfaceData() {}

// Shared by all surfaces; null while no surface is on the purgeable list.
Surface* Surface::s_pFirstPurgeable = nullptr;

// ---- Surface: life -----------------------------------------------------------------------------

Surface::Surface(const char* pszName, bool bConvert, bool bAlphaMask)
    : m_bColorKey(false), m_bSrcAlpha(false), m_nWidth(0), m_nHeight(0), m_fScale(1.0f),
      m_pSurface(nullptr), m_pFormat(nullptr), m_bOwnSurface(true), m_bModified(false),
      m_bConvert(bConvert), m_bAlphaMask(bAlphaMask), m_bCut(false),
      m_sourceArea(), m_anChannels{0, 1, 2}, m_pDriverData(nullptr), m_pPrevPurgeable(nullptr),
      m_pNextPurgeable(nullptr), m_bPurgeable(false)
{
    RIR_TRACE("Surface::Surface");
    RIR_ASSERT(pszName);
    try
    {
        // With bPixelsMayWait true, a plain convertible picture can return from here with
        // m_pSurface still null.
        loadPicture(pszName, bConvert, bAlphaMask, true);
    }
    catch (...)
    {
        // The destructor does not run for a constructor that fails.
        releaseSurface();
        throw;
    }
    m_bModified = false;
    // Set only after a successful load, so isReproducible is false during loading and the
    // updatePurgeable calls made inside setSurface never list a half-loaded surface.
    m_sResourcePrefix = pszName;
    // Lists the surface only when pixels were decoded; a surface whose pixels wait stays off the
    // list because m_pSurface is null.
    updatePurgeable();
}

// m_bModified starts true and there is no prefix, so this surface is not reproducible until
// cutFrom clears the flag.
Surface::Surface()
    : m_bColorKey(false), m_bSrcAlpha(false), m_nWidth(0), m_nHeight(0), m_fScale(1.0f),
      m_pSurface(nullptr), m_pFormat(nullptr), m_bOwnSurface(true), m_bModified(true),
      m_bConvert(false), m_bAlphaMask(false), m_bCut(false), m_sourceArea(), m_anChannels{0, 1, 2},
      m_pDriverData(nullptr), m_pPrevPurgeable(nullptr), m_pNextPurgeable(nullptr),
      m_bPurgeable(false)
{
}

Surface::Surface(SDL_Surface* pSurf)
    : m_bColorKey(false), m_bSrcAlpha(false), m_nWidth(0), m_nHeight(0), m_fScale(1.0f),
      m_pSurface(nullptr), m_pFormat(nullptr), m_bOwnSurface(true), m_bModified(true),
      m_bConvert(false), m_bAlphaMask(false), m_bCut(false), m_sourceArea(), m_anChannels{0, 1, 2},
      m_pDriverData(nullptr), m_pPrevPurgeable(nullptr), m_pNextPurgeable(nullptr),
      m_bPurgeable(false)
{
    RIR_TRACE("Surface::Surface");
    RIR_ASSERT(pSurf);
    // m_bOwnSurface is already true, so the SDL surface is freed with this object; m_bModified
    // stays true, so it is never reproducible.
    setSurface(pSurf);
}

Surface::~Surface()
{
    // Also takes it off the list of purgeable surfaces.
    releaseSurface();
    // Runs after releaseSurface, which does not touch the driver data that this surface owns.
    delete m_pDriverData;
}

void Surface::setDriverData(DrvSurfaceData* pData)
{
    // Without this check, passing the current pointer again would delete it and keep a dangling
    // pointer.
    if (pData == m_pDriverData)
        return;
    delete m_pDriverData;
    m_pDriverData = pData;
}

void Surface::getSize(int* pnWidth, int* pnHeight) const
{
    // Either pointer may be null to skip that value; the sizes come from the fields, so they are
    // valid while purged.
    if (pnWidth)
        *pnWidth = m_nWidth;
    if (pnHeight)
        *pnHeight = m_nHeight;
}

// ---- Surface: loading --------------------------------------------------------------------------

void Surface::loadFromFiles(const char* pszName, bool bConvert, bool bAlphaMask)
{
    RIR_TRACE("Surface::loadFromFiles");
    // Passes false, so an explicit load or a reload always leaves m_pSurface set; reload relies on
    // this.
    loadPicture(pszName, bConvert, bAlphaMask, false);
}

void Surface::loadPicture(const char* pszName, bool bConvert, bool bAlphaMask, bool bPixelsMayWait)
{
    RIR_TRACE("Surface::loadPicture");
    RIR_ASSERT(pszName);
    ImageEnvironment* pEnv = getImageEnvironment();

    RIR_TRACE_LINE();
    const RIR::String sResolved = pEnv->resolveResourceName(pszName, s_apszPictureExtensions);
    // resolveResourceName returns an empty string when no extension gives an existing resource.
    if (sResolved.length() == 0)
    {
        RIR::String sMessage =
            RIR::String::format("Surface::loadFromFiles : resource %s not found", pszName);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    RIR::String sMask;
    // The check stops a mask name such as "door.alpha" from looking for "door.alpha.alpha".
    if (bAlphaMask && !std::strstr(pszName, ".alpha"))
        sMask = pEnv->resolveResourceName((RIR::String(pszName) + ".alpha").c_str(),
                                          s_apszMaskExtensions);
    // A missing mask is not an error; the picture is then loaded without one.
    const bool bMask = sMask.length() > 0;

    // A colour-keyed picture keeps the format it was decoded in; any other is converted, and is
    // decoded straight into the format it is converted to where the decoder can.
    RIR_TRACE_LINE();
    const bool bMarker = hasColorKeyMarker(sResolved.c_str());
    PictureTarget target;
    // Without conversion the target stays default, and decodeResource below gets a null target
    // instead.
    if (bConvert && !bMarker)
    {
        target.m_alphaFormat = getDisplayPixelFormat(true);
        target.m_opaqueFormat = getDisplayPixelFormat(false);
        target.m_bMask = bMask;
    }
    RIR_TRACE_LINE();
    const RIR::SmartPtr<RIR::Resource> pResource = pEnv->getResource(sResolved.c_str());
    // A plain picture that decodes straight into a display format can wait for its pixels.
    if (bPixelsMayWait && bConvert && !bMarker && !bMask && pResource &&
        takeFormatWithoutPixels(*pResource, target))
        return;
    decodeResource(pResource, sResolved.c_str(), (bConvert && !bMarker) ? &target : nullptr,
                   bMarker);

    if (bConvert && !m_bColorKey)
    {
        // Example: an opaque JPEG with a mask gives bAlpha true, so it is converted to the alpha
        // format before the mask is merged.
        const bool bAlpha = hasAlphaChannel() || bMask;
        RIR_TRACE_LINE();
        if (!isInDisplayFormat(m_pSurface, bAlpha))
            setSurface(bAlpha ? convertToAlphaFormat(m_pSurface)
                              : convertToOpaqueFormat(m_pSurface));
    }

    if (bMask)
    {
        RIR::appendTraceParams("; ");
        RIR::appendTraceParams(sMask.c_str());
        RIR_TRACE_LINE();
        // The mask is loaded unconverted and without its own mask. It is a temporary that is freed
        // at the end of this scope, and its destructor takes it off the purgeable list again.
        Surface mask(sMask.c_str(), false, false);
        applyAlphaMask(&mask);
    }
}

bool Surface::takeFormatWithoutPixels(const RIR::Resource& resource, const PictureTarget& target)
{
    RIR_TRACE("Surface::takeFormatWithoutPixels");
    int nWidth = 0;
    int nHeight = 0;
    SDLSurfaceHolder pModel(modelOfDecodedPicture(static_cast<const uint8_t*>(resource.getData()),
                                                  (size_t)resource.getSize(), target, &nWidth,
                                                  &nHeight));
    // The model decides between the alpha and the opaque display format by its Amask; the holder
    // frees it on every return.
    if (!pModel || !isInDisplayFormat(pModel.get(), pModel->format->Amask != 0))
        return false;
    // The format is copied without calling setSurface, so m_pSurface stays null and the surface
    // behaves as purged until getSDLSurface reloads it by name.
    copyFormat(pModel->format);
    m_bColorKey = false;
    m_bSrcAlpha = (pModel->flags & SDL_SRCALPHA) != 0;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return true;
}

void Surface::loadFromResource(const RIR::SmartPtr<RIR::Resource>& pResource,
                               const char* pszResourceName)
{
    RIR_TRACE("Surface::loadFromResource");
    RIR_ASSERT(pResource && pszResourceName);
    RIR_TRACE_LINE();
    // Decodes in the stored format, since no target is given.
    decodeResource(pResource, pszResourceName, nullptr, hasColorKeyMarker(pszResourceName));
}

bool Surface::hasColorKeyMarker(const char* pszResourceName)
{
    RIR_TRACE("Surface::hasColorKeyMarker");
    // Only the marker's existence is checked; its contents are not read.
    return getImageEnvironment()->hasResource(colorKeyMarkerName(pszResourceName).c_str());
}

void Surface::decodeResource(const RIR::SmartPtr<RIR::Resource>& pResource,
                             const char* pszResourceName, const PictureTarget* pTarget,
                             bool bMarker)
{
    RIR_TRACE("Surface::decodeResource");
    RIR_ASSERT(pResource && pszResourceName);

    // The bytes tell the format; a name ending in ".tga" only has the TGA reader say what is
    // wrong with data of no format it reads.
    RIR::String sReason;
    RIR_TRACE_LINE();
    // sReason is filled only when decoding fails, for the message below.
    SDL_Surface* pLoaded =
        decodePicture(static_cast<const uint8_t*>(pResource->getData()),
                      (size_t)pResource->getSize(), isTgaName(pszResourceName), &sReason, pTarget);
    if (!pLoaded)
    {
        RIR::String sMessage = RIR::String::format("Surface::loadFromResource : Can't load %s [%s]",
                                                   pszResourceName, sReason.c_str());
        RIR_THROW(ResourceException, sMessage.c_str());
    }
    // Frees any previous owned pixels and takes the colour-key flag of the new surface; the marker
    // key is set afterwards.
    setSurface(pLoaded);

    // Only the marker's existence counts; the key is the colour of the bottom-left pixel.
    if (bMarker && m_nWidth > 0 && m_nHeight > 0)
        setColorKey(getPixelLocked(0, m_nHeight - 1));
}

void Surface::applyAlphaMask(Surface* pMask)
{
    RIR_TRACE("Surface::applyAlphaMask");
    RIR_ASSERT(pMask);
    // Converting first matters because convertToAlpha replaces m_pSurface, and pDst is read only
    // after it.
    if (!hasAlphaChannel())
        convertToAlpha();
    if (pMask == this)
        return; // its alpha is already its alpha

    SDL_Surface* pDst = getSDLSurface();
    SDL_Surface* pSrc = pMask->getSDLSurface();
    // A mask smaller than the picture masks the area it covers; the rest keeps its alpha.
    const int nW = std::min(pDst->w, pSrc->w);
    const int nH = std::min(pDst->h, pSrc->h);
    const int nMaskBytes = bytesPerPixel(pSrc);

    // Both surfaces stay locked for all three paths; the locks are released in reverse order when
    // the scope ends.
    SurfaceLock lockDst(this);
    SurfaceLock lockMask(pMask);
    if (pMask->hasAlphaChannel())
    {
        for (int y = 0; y < nH; ++y)
            for (int x = 0; x < nW; ++x)
            {
                Color c = getPixel(x, y);
                c.a = pMask->getPixel(x, y).a;
                setPixel(x, y, c);
            }
    }
    else if ((nMaskBytes == 3 || nMaskBytes == 4) && bytesPerPixel(pDst) == 4 &&
             SDL_BYTEORDER == SDL_LIL_ENDIAN && pDst->format->Amask == 0xFF000000u)
    {
        // The mask's first byte goes straight into the alpha byte of each 32-bit pixel.
        for (int y = 0; y < nH; ++y)
        {
            const Uint8* pSrcRow = (const Uint8*)pSrc->pixels + (size_t)y * pSrc->pitch;
            Uint8* pDstRow = (Uint8*)pDst->pixels + (size_t)y * pDst->pitch;
            for (int x = 0; x < nW; ++x)
                pDstRow[(size_t)x * 4 + 3] = pSrcRow[(size_t)x * nMaskBytes];
        }
    }
    else
    {
        // Without a fast layout or a mask alpha channel, the mask's red becomes the alpha.
        for (int y = 0; y < nH; ++y)
            for (int x = 0; x < nW; ++x)
            {
                Color c = getPixel(x, y);
                c.a = pMask->getPixel(x, y).r;
                setPixel(x, y, c);
            }
    }
}

// ---- Surface: the pixel store ------------------------------------------------------------------

void Surface::setSurface(SDL_Surface* pSurf)
{
    RIR_TRACE("Surface::setSurface");
    RIR_ASSERT(pSurf);
    // Passing the current pointer keeps it and only refreshes the format copy, as after an
    // SDL_SetAlpha call.
    if (pSurf != m_pSurface)
    {
        releaseSurface();
        m_pSurface = pSurf;
    }
    copyFormat();
    // The flags are read fresh from the SDL surface, so earlier key and alpha settings are lost
    // here; reload saves them first.
    m_bColorKey = (pSurf->flags & SDL_SRCCOLORKEY) != 0;
    m_bSrcAlpha = (pSurf->flags & SDL_SRCALPHA) != 0;
    m_nWidth = pSurf->w;
    m_nHeight = pSurf->h;
}

void Surface::releaseSurface()
{
    // A surface that is not owned is only forgotten.
    if (m_pSurface && m_bOwnSurface)
        SDL_FreeSurface(m_pSurface);
    m_pSurface = nullptr;
    freeFormat();
    // m_pSurface is now null, so this takes the surface off the purgeable list.
    updatePurgeable();
}

void Surface::setOwnsSurface(bool bOwn)
{
    m_bOwnSurface = bOwn;
    // Ownership is part of isReproducible, so list membership can change here.
    updatePurgeable();
}

void Surface::copyFormat()
{
    copyFormat(m_pSurface->format);
}

void Surface::copyFormat(const SDL_PixelFormat* pSource)
{
    RIR_TRACE("Surface::copyFormat");
    freeFormat();
    // The struct is copied shallowly and the palette pointer is then replaced, so the copy never
    // points at the SDL surface's palette and outlives it.
    m_pFormat = new SDL_PixelFormat(*pSource);
    m_pFormat->palette = nullptr;
    if (pSource->palette)
    {
        SDL_Palette* pPalette = new SDL_Palette();
        // A null colour array or a negative count gives an empty palette.
        const int nColors = pSource->palette->colors ? std::max(pSource->palette->ncolors, 0) : 0;
        pPalette->ncolors = nColors;
        pPalette->colors = nColors ? new SDL_Color[nColors] : nullptr;
        if (nColors)
            std::memcpy(pPalette->colors, pSource->palette->colors, sizeof(SDL_Color) * nColors);
        m_pFormat->palette = pPalette;
    }
}

void Surface::freeFormat()
{
    if (!m_pFormat)
        return;
    if (m_pFormat->palette)
    {
        delete[] m_pFormat->palette->colors;
        delete m_pFormat->palette;
    }
    delete m_pFormat;
    m_pFormat = nullptr;
}

SDL_Surface* Surface::getSDLSurface()
{
    if (!m_pSurface)
    {
        // m_pSurface is null only after a purge or a waiting load; reload asserts that the pixels
        // can be made again.
        reload();
        // The setSurface call inside reload does not list the surface again, so this puts it back
        // on the list.
        updatePurgeable();
    }
    return m_pSurface;
}

void Surface::reload()
{
    RIR_TRACE("Surface::reload");
    // Purged: make the pixels again and give them back their key and image-wide alpha.
    const bool bColorKey = m_bColorKey;
    const Color key = getColorKey();
    const bool bSrcAlpha = m_bSrcAlpha;
    const Uint8 nAlpha = m_pFormat ? m_pFormat->alpha : (Uint8)SDL_ALPHA_OPAQUE;
    RIR_ASSERT(m_bOwnSurface && m_sResourcePrefix != "");
    const RIR::String sName = m_sResourcePrefix;
    loadFromFiles(sName.c_str(), m_bConvert, m_bAlphaMask);
    if (m_bCut)
    {
        // As the image that cut it made its copy (SDLImage::makePixelsOwn).
        RIR_TRACE_LINE();
        // Example: m_sourceArea (10, 20, 50, 60) gives a 40x40 surface copied from (10, 20) of the
        // picture.
        const int nWidth = m_sourceArea.right - m_sourceArea.left;
        const int nHeight = m_sourceArea.bottom - m_sourceArea.top;
        // The holder frees the cut if the copy throws.
        SDLSurfaceHolder pCut(createSurfaceLike(m_pSurface, nWidth, nHeight));
        // An empty area gives a zero-size surface with nothing copied.
        if (nWidth > 0 && nHeight > 0)
            copyPixelsRaw(m_pSurface, pCut.get(), toSDLCoord(m_sourceArea.left),
                          toSDLCoord(m_sourceArea.top), toSDLSize(nWidth), toSDLSize(nHeight), 0,
                          0);
        setSurface(pCut.release());
    }
    if (m_anChannels[0] != 0 || m_anChannels[1] != 1 || m_anChannels[2] != 2)
    {
        // Remaps are recorded only for formats with byte channels (markRemapped).
        PixelRows rows;
        const bool bRows = layoutPixelRows(pixelFormatOf(m_pSurface->format),
                                           m_pSurface->format->BytesPerPixel, &rows);
        // This holds because markRemapped records a remap only when canRecordRemap found a byte
        // layout.
        RIR_ASSERT(bRows);
        SurfaceLock lock(this);
        // The row address is filled in after locking, so it points at the locked pixels.
        rows.pFirst = (uint8_t*)m_pSurface->pixels;
        rows.nPitch = m_pSurface->pitch;
        remapRowChannels(rows, m_nWidth, m_nHeight, m_anChannels[0], m_anChannels[1],
                         m_anChannels[2]);
    }
    // As it was: blending on with its value, or off (SDL then holds the value opaque).
    if (bSrcAlpha != m_bSrcAlpha || (bSrcAlpha && nAlpha != m_pSurface->format->alpha))
    {
        SDL_SetAlpha(m_pSurface, bSrcAlpha ? SDL_SRCALPHA : 0, nAlpha);
        copyFormat();
        m_bSrcAlpha = bSrcAlpha;
    }
    if (bColorKey)
        setColorKey(key);
}

void Surface::purgePixels()
{
    RIR_TRACE("Surface::purgePixels");
    // Only pixels that can be made again may go.
    if (isReproducible() && m_pSurface)
    {
        // The pixels are freed directly rather than through releaseSurface, so m_pFormat survives
        // for format questions.
        SDL_FreeSurface(m_pSurface);
        m_pSurface = nullptr;
    }
    updatePurgeable();
}

void Surface::purgeAllPixels()
{
    RIR_TRACE("Surface::purgeAllPixels");
    // Each purge takes the surface off the list.
    while (s_pFirstPurgeable)
        s_pFirstPurgeable->purgePixels();
}

void Surface::updatePurgeable()
{
    // Pixels present, loaded or cut from a picture, never changed otherwise: on the list.
    const bool bPurgeable = m_pSurface && isReproducible();
    // Returning early when nothing changed keeps the surface from being linked twice.
    if (bPurgeable == m_bPurgeable)
        return;
    m_bPurgeable = bPurgeable;
    // New entries go to the front of the list.
    if (bPurgeable)
    {
        m_pPrevPurgeable = nullptr;
        m_pNextPurgeable = s_pFirstPurgeable;
        if (s_pFirstPurgeable)
            s_pFirstPurgeable->m_pPrevPurgeable = this;
        s_pFirstPurgeable = this;
        return;
    }
    // Removes the surface by linking its neighbours; the head moves when the surface has no
    // predecessor.
    if (m_pPrevPurgeable)
        m_pPrevPurgeable->m_pNextPurgeable = m_pNextPurgeable;
    else
        s_pFirstPurgeable = m_pNextPurgeable;
    if (m_pNextPurgeable)
        m_pNextPurgeable->m_pPrevPurgeable = m_pPrevPurgeable;
    m_pPrevPurgeable = nullptr;
    m_pNextPurgeable = nullptr;
}

bool Surface::isReproducible() const
{
    return !m_bModified && m_sResourcePrefix.length() > 0 && m_bOwnSurface;
}

void Surface::cutFrom(const Surface& source, const Rect& area)
{
    RIR_TRACE("Surface::cutFrom");
    // A source that cannot remake its pixels leaves this surface as it is, including its modified
    // flag.
    if (!source.isReproducible())
        return;
    m_sResourcePrefix = source.m_sResourcePrefix;
    m_bConvert = source.m_bConvert;
    m_bAlphaMask = source.m_bAlphaMask;
    m_sourceArea = area;
    // The offsets are composed so that the area stays relative to the picture. Example: a source
    // cut at (10, 20) and an area of (5, 5, 15, 15) give (15, 25, 25, 35).
    if (source.m_bCut)
        m_sourceArea =
            Rect(area.left + source.m_sourceArea.left, area.top + source.m_sourceArea.top,
                 area.right + source.m_sourceArea.left, area.bottom + source.m_sourceArea.top);
    m_bCut = true;
    // A cut inherits the source's remaps, since its pixels were copied from remapped pixels.
    for (int i = 0; i < 3; ++i)
        m_anChannels[i] = source.m_anChannels[i];
    m_bModified = false;
    updatePurgeable();
}

bool Surface::canRecordRemap() const
{
    PixelRows rows;
    // layoutPixelRows fails for formats without byte channels; a purged surface answers this from
    // m_pFormat.
    return isReproducible() && m_pFormat &&
           layoutPixelRows(pixelFormatOf(m_pFormat), m_pFormat->BytesPerPixel, &rows);
}

RIR::SmartPtr<Surface> Surface::cutWithoutPixels(const Surface& source, const Rect& area)
{
    RIR_TRACE("Surface::cutWithoutPixels");
    RIR_ASSERT(source.isReproducible() && source.m_pFormat);
    // The format, key and image-wide alpha a copy of the pixels would have (SDLImage::
    // makePixelsOwn): the picture's format, its key when it has one, its alpha.
    RIR::SmartPtr<Surface> pCut(new Surface());
    // Taken from the source's format copy, so this works while the source is purged.
    pCut->copyFormat(source.m_pFormat);
    pCut->m_pFormat->alpha = (Uint8)source.getAlpha();
    pCut->m_bColorKey = source.m_bColorKey;
    pCut->m_bSrcAlpha = true;
    if (!source.m_bColorKey)
        pCut->m_pFormat->colorkey = 0;
    pCut->m_nWidth = area.right - area.left;
    pCut->m_nHeight = area.bottom - area.top;
    // cutFrom clears the modified flag set by the private constructor; m_pSurface stays null, so
    // the cut stays off the list.
    pCut->cutFrom(source, area);
    return pCut;
}

void Surface::markRemapped(int nR, int nG, int nB)
{
    RIR_TRACE("Surface::markRemapped");
    if (!canRecordRemap())
    {
        // If the remap cannot be recorded, the pixels count as changed and stay in memory for
        // good.
        markChanged();
        return;
    }
    // A remap of remapped pixels picks from the channels the first one picked.
    const int anBefore[3] = {m_anChannels[0], m_anChannels[1], m_anChannels[2]};
    m_anChannels[0] = anBefore[nR];
    m_anChannels[1] = anBefore[nG];
    m_anChannels[2] = anBefore[nB];
    // Only the textures are stamped; m_bModified stays clear, so the surface can still be purged.
    stampDriverData();
}

// ---- Surface: format questions -----------------------------------------------------------------

bool Surface::hasAlphaChannel() const
{
    return m_pFormat && m_pFormat->Amask != 0;
}

bool Surface::hasPalette() const
{
    return m_pFormat && m_pFormat->palette != nullptr;
}

Color Surface::getColorKey() const
{
    // With no format copy, this reports opaque black.
    if (!m_pFormat)
        return Color(0, 0, 0, 255);
    Color key = unmapPixelValue(m_pFormat, m_pFormat->colorkey);
    key.a = 255;
    return key;
}

int Surface::getAlpha() const
{
    // With per-pixel alpha, the image-wide value does not apply, so 255 is reported.
    if (!m_pFormat || hasAlphaChannel())
        return 255;
    return m_pFormat->alpha;
}

// ---- Surface: changes --------------------------------------------------------------------------

void Surface::setColorKey(const Color& key)
{
    RIR_TRACE("Surface::setColorKey");
    RIR_ASSERT(m_pFormat);
    m_bColorKey = true;
    const Uint32 nKey = SDL_MapRGB(m_pFormat, key.r, key.g, key.b);
    // The key is stored in the format copy first, so a purged surface keeps it for reload.
    m_pFormat->colorkey = nKey;
    if (m_pSurface)
    {
        SDL_SetColorKey(m_pSurface, SDL_SRCCOLORKEY, nKey);
        // The format is copied again because SDL_SetColorKey changes the surface's own format
        // fields.
        copyFormat();
    }
}

void Surface::setAlpha(int nAlpha)
{
    RIR_TRACE("Surface::setAlpha");
    RIR_ASSERT(m_pFormat);
    // Example: 300 becomes 255 and -5 becomes 0.
    const Uint8 nValue = (Uint8)std::clamp(nAlpha, 0, 255);
    m_pFormat->alpha = nValue;
    m_bSrcAlpha = true;
    if (m_pSurface)
    {
        SDL_SetAlpha(m_pSurface, SDL_SRCALPHA, nValue);
        copyFormat();
    }
}

void Surface::setScale(float fScale)
{
    RIR_TRACE("Surface::setScale");
    m_fScale = fScale;
    // Changing the scale marks the surface changed, so it is never purged afterwards.
    markChanged();
}

void Surface::markChanged()
{
    RIR_TRACE("Surface::markChanged");
    // A changed surface always holds its pixels (it can never make them again): one that has
    // not made them yet makes them first.
    if (!m_pSurface && isReproducible())
        getSDLSurface();
    m_bModified = true;
    stampDriverData();
    // A modified surface is not reproducible, so this takes it off the list.
    updatePurgeable();
}

void Surface::stampDriverData()
{
    if (m_pDriverData)
        m_pDriverData->setChangeStamp(getDriverChangeStamp());
}

// ---- Surface: conversions ----------------------------------------------------------------------

void Surface::convertToAlpha()
{
    RIR_TRACE("Surface::convertToAlpha");
    // getSDLSurface may reload the pixels first; the converter leaves its input alone, and
    // setSurface frees the old pixels when they are owned.
    SDL_Surface* pSurf = convertToAlphaFormat(getSDLSurface());
    RIR_ASSERT(pSurf);
    setSurface(pSurf);
}

void Surface::convertToOpaque()
{
    RIR_TRACE("Surface::convertToOpaque");
    SDL_Surface* pSurf = convertToOpaqueFormat(getSDLSurface());
    RIR_ASSERT(pSurf);
    setSurface(pSurf);
}

RIR::SmartPtr<Surface> Surface::displayFormat()
{
    RIR_TRACE("Surface::displayFormat");
    SDL_Surface* pSrc = getSDLSurface();
    // A colour-keyed surface goes to the alpha format, where the key pixels get alpha 0.
    SDL_Surface* pConverted = (hasAlphaChannel() || m_bColorKey) ? convertToAlphaFormat(pSrc)
                                                                 : convertToOpaqueFormat(pSrc);
    if (!pConverted)
        RIR_THROW(FatalErrorException, "Surface::displayFormat() failed");
    // The new surface owns the converted pixels and is modified, so it is never purged.
    RIR::SmartPtr<Surface> pSurface = new Surface(pConverted);
    if (m_bColorKey)
        pSurface->setColorKey(getColorKey());
    // setAlpha always turns blending on for the copy, even at 255.
    pSurface->setAlpha(getAlpha());
    pSurface->setScale(m_fScale);
    return pSurface;
}

// ---- Surface: pixel access ---------------------------------------------------------------------

void Surface::lock()
{
    RIR_TRACE("Surface::lock");
    // Locking goes through getSDLSurface, so it reloads purged pixels.
    SDL_LockSurface(getSDLSurface());
}

void Surface::unlock()
{
    RIR_TRACE("Surface::unlock");
    // A purged surface has nothing to unlock.
    if (m_pSurface)
        SDL_UnlockSurface(m_pSurface);
}

void Surface::lockRect(const Rect& rect, void** ppData, int* pnPitch)
{
    RIR_TRACE("Surface::lockRect");
    RIR_ASSERT(ppData && pnPitch);
    lock();
    // After lock, m_pSurface is set.
    SDL_Surface* pSurf = m_pSurface;
    Uint8* pData = (Uint8*)pSurf->pixels;
    // An empty rectangle gives the surface's top-left pixel.
    if (!rect.isEmpty())
    {
        if (rect.left < 0 || rect.top < 0 || rect.right > pSurf->w || rect.bottom > pSurf->h ||
            rect.left > rect.right || rect.top > rect.bottom)
        {
            // Unlocks before throwing so that the lock taken above is balanced.
            unlock();
            RIR::String sMessage =
                RIR::String::format("Surface::lockRect : %s outside the %dx%d surface",
                                    rect.toString().c_str(), pSurf->w, pSurf->h);
            RIR_THROW(BadParmException, sMessage.c_str());
        }
        // Example: pitch 256, 4 bytes per pixel and a rectangle at left 3, top 2 give an offset of
        // 512 + 12 = 524.
        pData += (size_t)pSurf->pitch * rect.top + (size_t)bytesPerPixel(pSurf) * rect.left;
    }
    *ppData = pData;
    *pnPitch = pSurf->pitch;
}

void Surface::unlockRect()
{
    RIR_TRACE("Surface::unlockRect");
    unlock();
}

Color Surface::getPixel(int x, int y)
{
    // This does not lock; callers lock around it, as getPixelLocked and applyAlphaMask do.
    SDL_Surface* pSurf = getSDLSurface();
    if (x < 0 || y < 0 || x >= pSurf->w || y >= pSurf->h)
    {
        RIR_TRACE("Surface::getPixel");
        RIR::String sMessage = RIR::String::format("Surface::getPixel : (%d, %d) outside %dx%d", x,
                                                   y, pSurf->w, pSurf->h);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    const int nBytes = bytesPerPixel(pSurf);
    if (nBytes < 1 || nBytes > 4)
    {
        RIR_TRACE("Surface::getPixel");
        RIR::String sMessage =
            RIR::String::format("Surface::getPixel : Unknown surface bpp %d", nBytes);
        RIR_THROW(BadStateException, sMessage.c_str());
    }
    const uint8_t* p =
        (const uint8_t*)pSurf->pixels + (size_t)pSurf->pitch * y + (size_t)nBytes * x;
    return unmapPixelValue(pSurf->format, readPixelValue(p, nBytes));
}

void Surface::setPixel(int x, int y, const Color& color)
{
    SDL_Surface* pSurf = getSDLSurface();
    if (x < 0 || y < 0 || x >= pSurf->w || y >= pSurf->h)
    {
        RIR_TRACE("Surface::setPixel");
        RIR::String sMessage = RIR::String::format("Surface::setPixel : (%d, %d) outside %dx%d", x,
                                                   y, pSurf->w, pSurf->h);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    // No size check here; writePixelValue writes nothing for sizes outside 1 to 4.
    const int nBytes = bytesPerPixel(pSurf);
    uint8_t* p = (uint8_t*)pSurf->pixels + (size_t)pSurf->pitch * y + (size_t)nBytes * x;
    // SDL_MapRGBA drops the alpha when the format has no alpha channel.
    writePixelValue(p, nBytes, SDL_MapRGBA(pSurf->format, color.r, color.g, color.b, color.a));
}

Color Surface::getPixelLocked(int x, int y)
{
    RIR_TRACE("Surface::getPixelLocked");
    // The lock is released on return and when getPixel throws.
    SurfaceLock lock(this);
    return getPixel(x, y);
}

void Surface::setPixelLocked(int x, int y, const Color& color)
{
    RIR_TRACE("Surface::setPixelLocked");
    SurfaceLock lock(this);
    setPixel(x, y, color);
}
