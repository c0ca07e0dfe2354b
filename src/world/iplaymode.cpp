// IPlayMode: the registration of the running play mode.
#include "world/iplaymode.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

IPlayMode* s_pPlayMode = nullptr;

} // namespace

IPlayMode::~IPlayMode()
{
    // Only the registered instance clears the registration, so destroying a play mode that was
    // already replaced leaves the newer one registered.
    if (s_pPlayMode == this)
        s_pPlayMode = nullptr;
}

IPlayMode* IPlayMode::getPlayMode()
{
    RIR_TRACE("IPlayMode::getPlayMode");
    RIR_ASSERT(s_pPlayMode != NULL);
    return s_pPlayMode;
}

bool IPlayMode::hasPlayMode()
{
    return s_pPlayMode != nullptr;
}

IPlayMode* IPlayMode::setPlayMode(IPlayMode* pPlayMode)
{
    RIR_TRACE("IPlayMode::setPlayMode");
    // The previous registration is returned so the caller can put it back later.
    IPlayMode* pOld = s_pPlayMode;
    s_pPlayMode = pPlayMode;
    return pOld;
}

RIR::SmartPtr<Mug> IPlayMode::createMug()
{
    RIR_TRACE("IPlayMode::createMug");
    RIR_ASSERT(GameApp::getInstance() != NULL);
    // The mug is made on whatever getPlayScreen answers, which may be null.
    return Mug::create(getPlayScreen(), GameApp::getInstance()->getAnimationByName("mug.anim"));
}

void IPlayMode::onActionEnded(ActionSpot* /*pSpot*/, int /*eEnd*/) {}
