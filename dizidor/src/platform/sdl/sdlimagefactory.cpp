/*
 * Makes every image as an SDLImage: named pictures load with their side files, blank and empty
 * images are built directly, and caller memory is wrapped in an SDL surface once its description
 * has been checked. exists loads nothing; it only asks the image environment to resolve the name
 * with a fixed list of extensions. purgePixels hands on to the Surface-wide purge.
 */
#include "platform/sdl/sdlimagefactory.h"

#include "gfx/imageenv.h"
#include "platform/sdl/sdlimage.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <SDL.h>

SDLImageFactory::SDLImageFactory() {}

SDLImageFactory::~SDLImageFactory() {}

Image* SDLImageFactory::load(const char* pszName)
{
    RIR_TRACE("SDLImageFactory::load");
    // load always asks for conversion and the alpha mask; loadWithFlags lets the caller choose
    // only the conversion.
    return new SDLImage(pszName, true, true);
}

bool SDLImageFactory::exists(const char* pszName)
{
    RIR_TRACE("SDLImageFactory::exists");
    // A null name is answered here without reaching the resolver.
    if (!pszName)
        return false;
    // The list ends with nullptr; an empty resolved name means not found.
    static const char* const s_apszExtensions[] = {".jpg", ".png", ".subimage", nullptr};
    return getImageEnvironment()->resolveResourceName(pszName, s_apszExtensions).length() > 0;
}

Image* SDLImageFactory::loadWithFlags(const char* pszName, bool bConvert)
{
    RIR_TRACE("SDLImageFactory::loadWithFlags");
    return new SDLImage(pszName, bConvert, true);
}

Image* SDLImageFactory::createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth,
                                         int nPitch, unsigned nRMask, unsigned nGMask,
                                         unsigned nBMask, unsigned nAMask)
{
    RIR_TRACE("SDLImageFactory::createFromPixels");
    // SDL takes the buffer as it is described; a description that does not fit it would make
    // every later access read or write outside the caller's memory.
    const bool bDepthOK = nDepth == 8 || nDepth == 16 || nDepth == 24 || nDepth == 32;
    // Width 100 at 32 bits needs a pitch of at least 400, so 399 is refused; the product is taken
    // in 64 bits to avoid overflow, and null memory is accepted only for an empty picture.
    if (!bDepthOK || nWidth < 0 || nHeight < 0 ||
        (bDepthOK && (int64_t)nPitch < (int64_t)nWidth * (nDepth / 8)) ||
        (!pPixels && nWidth > 0 && nHeight > 0))
    {
        RIR::String sMessage = RIR::String::format(
            "SDLImageFactory::createFromPixels : bad pixel memory %dx%d, %d bits, pitch %d", nWidth,
            nHeight, nDepth, nPitch);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    // SDL_CreateRGBSurfaceFrom does not copy the pixels, so the caller's buffer must outlive the
    // image.
    SDL_Surface* pSurf = SDL_CreateRGBSurfaceFrom(pPixels, nWidth, nHeight, nDepth, nPitch, nRMask,
                                                  nGMask, nBMask, nAMask);
    return new SDLImage(pSurf);
}

Image* SDLImageFactory::createBlank(int nWidth, int nHeight, bool bAlpha)
{
    RIR_TRACE("SDLImageFactory::createBlank");
    return new SDLImage(nWidth, nHeight, bAlpha, true);
}

Image* SDLImageFactory::createEmpty()
{
    RIR_TRACE("SDLImageFactory::createEmpty");
    return new SDLImage();
}

void SDLImageFactory::purgePixels()
{
    RIR_TRACE("SDLImageFactory::purgePixels");
    Surface::purgeAllPixels();
}
