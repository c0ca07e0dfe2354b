/*
 * Gives the SDL sound loaders resource lookup through the running application: the name with an
 * optional ending first, then the bytes.
 */
#include "platform/sdl/soundresources.h"

#include "app/gameapp.h"
#include "app/iappservices.h"

#include "rir2/calltrace.h"

const char* const SAMPLE_EXTENSIONS[] = {".ogg", ".wav", ".voc", nullptr};
const char* const MUSIC_EXTENSIONS[] = {".ogg", ".wav", ".xm", nullptr};

RIR::String resolveSoundResource(const char* pszName, const char* const* ppszExtensions)
{
    RIR_TRACE("resolveSoundResource");
    // The application is found through getAppServices here, but fetchSoundResource uses
    // GameApp::getInstance; without one, "" is returned before any lookup.
    IAppServices* pApp = getAppServices();
    if (!pApp)
        return RIR::String();
    RIR_TRACE_LINE();
    return pApp->resolveResourceName(pszName, ppszExtensions);
}

// The bytes of a resolved sound resource, from the application's providers; null without an
// application.
RIR::SmartPtr<RIR::Resource> fetchSoundResource(const char* pszFullName)
{
    RIR_TRACE("fetchSoundResource");
    GameApp* pApp = GameApp::getInstance();
    if (!pApp)
        return RIR::SmartPtr<RIR::Resource>();
    RIR_TRACE_LINE();
    return pApp->getResource(pszFullName);
}
