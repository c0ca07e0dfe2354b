/*
 * Shows the one-time feature tip. showOnce checks the remembered setting, sets it to "FALSE" and
 * pushes the tip, so a repeated call for the same name pushes nothing. On the first activation the
 * tip dims the modes beneath, writes its text into its own copy of the balloon and places the
 * pointer and balloon by direction; later activations keep them. update counts the click delay
 * down. A click, Return or Escape ends the mode only after the delay has gone below zero.
 */
#include "shell/newfeaturedlg.h"

#include "shell/dialogkeys.h"

#include "app/gameapp.h"
#include "gfx/font.h"
#include "gfx/rect.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

// Insertion-point alignments of the pointer and the balloon.
const int ALIGN_CENTRE_TOP = 0x0c;
const int ALIGN_RIGHT_MIDDLE = 0x22;
const int ALIGN_CENTRE_BOTTOM = 0x14;
const int ALIGN_LEFT_MIDDLE = 0x21;

} // namespace

NewFeatureDlg::NewFeatureDlg(const char* pszName, int nX, int nY, int nDirection)
    : DBDMode(MF_SEE_THROUGH),
      m_sName(pszName ? pszName : ""),
      m_nX(nX),
      m_nY(nY),
      m_nDirection(nDirection),
      m_fClickDelay(CLICK_DELAY),
      m_bBuilt(false)
{
}

NewFeatureDlg::~NewFeatureDlg()
{
}

RIR::String NewFeatureDlg::settingKey(const char* pszName)
{
    return RIR::String("FeatureFirstTime") + (pszName ? pszName : "");
}

bool NewFeatureDlg::showOnce(GameApp* pApp, const char* pszName, int nX, int nY, int nDirection)
{
    RIR_TRACE("NewFeatureDlg::showOnce");
    RIR_ASSERT(pApp != NULL);
    const RIR::String sKey = settingKey(pszName);
    // Only the exact value "FALSE" suppresses the tip; any other stored value lets it show.
    if (pApp->getSetting(sKey.c_str()) == "FALSE")
        return false;
    pApp->setSetting(sKey.c_str(), "FALSE");
    pApp->pushMode(new NewFeatureDlg(pszName, nX, nY, nDirection));
    return true;
}

void NewFeatureDlg::onActivate()
{
    RIR_TRACE("NewFeatureDlg::onActivate");
    DBDMode::onActivate();
    // Activation comes again whenever a mode pushed over the tip ends; the contents stay.
    if (!m_bBuilt)
        build();
}

void NewFeatureDlg::build()
{
    RIR_TRACE("NewFeatureDlg::build");
    m_bBuilt = true;
    addDimmer(0.5f);

    // Directions 2 and 3 use the upright mark; 0, 1 and any other value use the horizontal arrow.
    const bool bMark = m_nDirection == 2 || m_nDirection == 3;
    RIR::SmartPtr<Image> pPointer = getImage(bMark ? "excl_verde" : "flecha_h")->clone(false);
    // The balloon's own copy, written on while its insertion point is still the picture's.
    RIR::SmartPtr<Image> pBalloon = getImage("globo_feature")->clone(true);
    RIR::SmartPtr<Font> pFont = getFont("Theme::Default");
    pFont->setLineSpacing(-3);
    // A short tip stands in the middle of the balloon, not under its top edge.
    pFont->setAlignment((pFont->getAlignment() & ~(ALIGN_TOP | ALIGN_BOTTOM)) | ALIGN_VCENTER);
    m_sText = getString((RIR::String("Feature") + m_sName).c_str());
    const Rect area(TEXT_INSET, TEXT_INSET, pBalloon->getWidth() - TEXT_INSET,
                    pBalloon->getHeight() - TEXT_INSET);
    pFont->drawText(pBalloon, area, m_sText.c_str());
    int nBalloonX = m_nX;
    int nBalloonY = m_nY;
    // The pointer stays at (m_nX, m_nY); only the balloon moves BALLOON_DISTANCE along the
    // pointing axis, e.g. direction 1 at x = 400 puts its anchor at x = 450.
    switch (m_nDirection)
    {
    case 0:
        pPointer->flipHorizontal();
        pPointer->setInsPointByAlign(ALIGN_RIGHT_MIDDLE);
        pBalloon->setInsPointByAlign(ALIGN_RIGHT_MIDDLE);
        nBalloonX -= BALLOON_DISTANCE;
        break;
    case 1:
        pPointer->setInsPointByAlign(ALIGN_LEFT_MIDDLE);
        pBalloon->setInsPointByAlign(ALIGN_LEFT_MIDDLE);
        nBalloonX += BALLOON_DISTANCE;
        break;
    case 2:
        pPointer->flipVertical();
        pPointer->setInsPointByAlign(ALIGN_CENTRE_TOP);
        pBalloon->setInsPointByAlign(ALIGN_CENTRE_TOP);
        nBalloonY += BALLOON_DISTANCE;
        break;
    case 3:
        pPointer->setInsPointByAlign(ALIGN_CENTRE_BOTTOM);
        pBalloon->setInsPointByAlign(ALIGN_CENTRE_BOTTOM);
        nBalloonY -= BALLOON_DISTANCE;
        break;
    // Other directions keep both pictures' own anchors, with the balloon at the point itself.
    default:
        break;
    }
    m_pPointer = new Sprite(pPointer, m_nX, m_nY, DEPTH);
    addSprite(m_pPointer);

    m_pBalloon = new Sprite(pBalloon, nBalloonX, nBalloonY, DEPTH);
    addSprite(m_pBalloon);
}

void NewFeatureDlg::update(float fDt)
{
    // Only the sign is checked, so the delay may keep falling below zero.
    m_fClickDelay -= fDt;
}

bool NewFeatureDlg::mouseDown(int nButtonMask, int nX, int nY)
{
    RIR_TRACE("NewFeatureDlg::mouseDown");
    (void)nButtonMask;
    (void)nX;
    (void)nY;
    // A click inside the delay is still consumed, so it reaches no mode beneath.
    if (m_fClickDelay < 0.0f)
        endMode();
    return true;
}

bool NewFeatureDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("NewFeatureDlg::keyDown");
    const int nClose = 1;
    // Return and Escape both map to nClose; any other result passes the key on.
    if (dialogKeyCommand(nKey, nClose, nClose) != nClose)
        return DBDMode::keyDown(nKey, nModifiers);
    if (m_fClickDelay < 0.0f)
        endMode();
    return true;
}
