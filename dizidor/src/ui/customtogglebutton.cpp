/*
 * A toggle button whose picture is one of four stored images picked by state, in place of the
 * theme's rendered caption. Images come in directly, by name through the application's image
 * loader, or from a prefix whose names findImageNames completes. All three constructors end in
 * setImages, which stores the images and redraws. render then indexes that array by getState.
 */
#include "ui/customtogglebutton.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

RIR::SmartPtr<Image> namedImage(const char* pszName)
{
    GameApp* pApp = GameApp::getInstance();
    // Name lookups need a running application; the assertion catches construction before one
    // exists.
    RIR_ASSERT(pApp);
    return pApp->getImage(pszName);
}

} // namespace

// ---- CustomToggleButton ------------------------------------------------------------------------

CustomToggleButton::CustomToggleButton(int nId, RIR::SmartPtr<Image> pNormal,
                                       RIR::SmartPtr<Image> pPushed,
                                       RIR::SmartPtr<Image> pHighlight,
                                       RIR::SmartPtr<Image> pDisabled)
    : ToggleButton("", nId)
{
    RIR_TRACE("CustomToggleButton::CustomToggleButton");
    // refresh runs inside the constructor body, where render already dispatches to this class, so
    // the stored images are shown at once.
    setImages(pNormal, pPushed, pHighlight, pDisabled);
}

CustomToggleButton::CustomToggleButton(int nId, const char* pszNormal, const char* pszPushed,
                                       const char* pszHighlight, const char* pszDisabled)
    : CustomToggleButton(nId, namedImage(pszNormal), namedImage(pszPushed),
                         namedImage(pszHighlight), namedImage(pszDisabled))
{
}

CustomToggleButton::CustomToggleButton(int nId, const char* pszPrefix) : ToggleButton("", nId)
{
    RIR_TRACE("CustomToggleButton::CustomToggleButton");
    RIR::String asNames[BS_COUNT];
    findImageNames(pszPrefix, asNames);
    setImages(namedImage(asNames[0].c_str()), namedImage(asNames[1].c_str()),
              namedImage(asNames[2].c_str()), namedImage(asNames[3].c_str()));
}

CustomToggleButton::~CustomToggleButton()
{
    RIR_TRACE("CustomToggleButton::~CustomToggleButton");
}

void CustomToggleButton::findImageNames(const char* pszPrefix, RIR::String asNames[BS_COUNT])
{
    RIR_TRACE("CustomToggleButton::findImageNames");
    static const char* const s_apszWords[BS_COUNT] = {"normal", "pushed", "highlight", "disabled"};
    // Each name is the prefix followed by a state word: prefix "tab" gives "tabnormal",
    // "tabpushed" and so on.
    const RIR::String sPrefix(pszPrefix);
    GameApp* pApp = GameApp::getInstance();
    RIR_ASSERT(pApp);
    for (int nState = 0; nState < BS_COUNT; ++nState)
    {
        const RIR::String sName = sPrefix + s_apszWords[nState];
        asNames[nState] =
            nState == BS_NORMAL || pApp->canLoadImage(sName.c_str()) ? sName : asNames[BS_NORMAL];
    }
}

void CustomToggleButton::setImages(RIR::SmartPtr<Image> pNormal, RIR::SmartPtr<Image> pPushed,
                                   RIR::SmartPtr<Image> pHighlight, RIR::SmartPtr<Image> pDisabled)
{
    RIR_TRACE("CustomToggleButton::setImages");
    m_pStateImage[BS_NORMAL] = pNormal;
    m_pStateImage[BS_PRESSED] = pPushed;
    m_pStateImage[BS_HIGHLIGHTED] = pHighlight;
    m_pStateImage[BS_DISABLED] = pDisabled;
    refresh();
}

RIR::SmartPtr<Image> CustomToggleButton::render()
{
    const int nState = getState();
    // A state outside 0 to BS_COUNT-1 yields a null picture rather than an out-of-range read.
    return nState >= 0 && nState < BS_COUNT ? m_pStateImage[nState] : RIR::SmartPtr<Image>();
}
