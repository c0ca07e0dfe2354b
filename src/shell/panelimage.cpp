#include "shell/panelimage.h"

#include "app/gameapp.h"
#include "gfx/imagelock.h"

#include "rir2/calltrace.h"

namespace
{

// The width of the wooden frame painted round the panel's parchment (tools/content/shellart.py),
// and the parchment kept free inside it.
const int PANEL_FRAME = 22;
const int PANEL_MARGIN = 10;

} // namespace

RIR::SmartPtr<Image> getPanelImage(GameApp* pApp)
{
    RIR_TRACE("getPanelImage");
    RIR::SmartPtr<Image> pPanel = pApp->getImage("ui_tabla");
    if (pPanel->hasColorKey())
        return pPanel;
    Color key;
    {
        ImageLock lock(pPanel.get());
        key = pPanel->getPixel(0, 0);
    }
    pPanel->setColorKey(key);
    return pPanel;
}

Rect getPanelContentArea(GameApp* pApp)
{
    RIR_TRACE("getPanelContentArea");
    RIR::SmartPtr<Image> pPanel = getPanelImage(pApp);
    const int nInset = PANEL_FRAME + PANEL_MARGIN;
    return Rect(PANEL_X + nInset, PANEL_Y + nInset, PANEL_X + pPanel->getWidth() - nInset,
                PANEL_Y + pPanel->getHeight() - nInset);
}
