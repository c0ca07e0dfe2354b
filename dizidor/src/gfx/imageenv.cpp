/*
 * Keeps the one installed ImageEnvironment in a file-level pointer: setImageEnvironment writes it,
 * getImageEnvironment and findImageEnvironment read it, and the destructor clears it. The base
 * class reads animation scripts through the subclass's getResource.
 */
#include "gfx/imageenv.h"

#include "gfx/animationscript.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

// Borrowed, never owned: null until something is installed and again after the installed
// environment is destroyed.
ImageEnvironment* s_pImageEnvironment = nullptr;

} // namespace

ImageEnvironment::~ImageEnvironment()
{
    // An environment that goes away while installed must not be reached any more.
    if (s_pImageEnvironment == this)
        s_pImageEnvironment = nullptr;
}

RIR::SmartPtr<AnimationScript> ImageEnvironment::getAnimationScript(const char* pszName)
{
    RIR_TRACE("ImageEnvironment::getAnimationScript");
    return RIR::SmartPtr<AnimationScript>(new AnimationScript(getResource(pszName)->asString()));
}

void setImageEnvironment(ImageEnvironment* pEnv)
{
    RIR_TRACE("setImageEnvironment");
    s_pImageEnvironment = pEnv;
}

ImageEnvironment* getImageEnvironment()
{
    RIR_TRACE("getImageEnvironment");
    if (!s_pImageEnvironment)
        RIR_THROW(BadStateException, "No image environment");
    return s_pImageEnvironment;
}

ImageEnvironment* findImageEnvironment()
{
    return s_pImageEnvironment;
}
