/*
 * Every state change goes through setState, which redraws only while the button is visible.
 * refresh puts render's picture into the sprite, and render builds it from the caption, state,
 * wanted width and style, so these four fields are all that shape the picture. The mouse handlers
 * move the state between normal, highlighted and pressed, and a left release plays the click sound
 * and fires the trigger. setEnabled and the mode hooks keep the button's control-list membership
 * and its target in step with the mode that owns it.
 */
#include "ui/button.h"

#include "app/gameapp.h"
#include "app/gamemode.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"

Button::Button(const char* pszText, int nId, int nX, int nY, int nZOrder, int nWidth)
    : Control(nX, nY, nZOrder, true), m_sText(pszText), m_nState(BS_NORMAL), m_nWidth(nWidth),
      m_nFlags(0)
{
    RIR_TRACE("Button::Button");
    set(nullptr, nId, 0);
}

Button::Button(const char* pszText, int nId) : Button(pszText, nId, 0, 0, 0, -1) {}

Button::~Button()
{
    RIR_TRACE("Button::~Button");
}

void Button::setState(int nState)
{
    RIR_TRACE("Button::setState");
    m_nState = nState;
    // A hidden button keeps its old picture; setVisible redraws it when it is shown again inside a
    // mode.
    if (isVisible())
        refresh();
}

void Button::setStyle(const char* pszStyle)
{
    RIR_TRACE("Button::setStyle");
    // Lower-cased, so "OK" and "ok" are stored as the same style for both the picture and the
    // sounds.
    m_sStyle = RIR::String(pszStyle).toLower();
    if (isVisible())
        refresh();
}

void Button::setText(const char* pszText)
{
    RIR_TRACE("Button::setText");
    m_sText = pszText;
    // Unlike setState and setStyle, this redraws even while hidden.
    refresh();
}

void Button::setSize(int nWidth, int nHeight)
{
    RIR_TRACE("Button::setSize");
    Control::setSize(nWidth, nHeight);
    // Of the size only the width shapes the picture: a table that lays its buttons out again at
    // the width they have keeps their pictures.
    if (nWidth == m_nWidth && getImage())
        return;
    m_nWidth = nWidth;
    refresh();
}

void Button::setVisible(bool bVisible)
{
    RIR_TRACE("Button::setVisible");
    const bool bWasVisible = isVisible();
    Control::setVisible(bVisible);
    // Only the step from hidden to shown, inside a mode, redraws; showing an already visible
    // button changes nothing here.
    if (bVisible && !bWasVisible && getMode())
    {
        GameApp* pApp = GameApp::getInstance();
        if (pApp)
            pApp->refreshHover();
        refresh();
    }
    else if (!bVisible)
    {
        // An enabled button hidden while highlighted or pressed falls back to normal, so it does
        // not reappear lit.
        onMouseLeave();
    }
}

void Button::highlight()
{
    RIR_TRACE("Button::highlight");
    if (!(m_nFlags & BF_NO_HOVER_SOUND))
    {
        GameApp* pApp = GameApp::getInstance();
        RIR::SmartPtr<Theme> pTheme = pApp ? pApp->getTheme() : RIR::SmartPtr<Theme>();
        if (pTheme)
            pTheme->playHighlightedSound(m_sStyle.c_str());
    }
    setState(BS_HIGHLIGHTED);
}

void Button::onMouseEnter()
{
    RIR_TRACE("Button::onMouseEnter");
    if (!isEnabled())
        return;
    GameApp* pApp = GameApp::getInstance();
    // Entering with the left button held shows the button pressed and plays no hover sound, so
    // dragging across buttons shows each one pressed.
    if (pApp && pApp->isMouseButtonDown(1))
        setState(BS_PRESSED);
    else
        highlight();
}

void Button::onMouseLeave()
{
    RIR_TRACE("Button::onMouseLeave");
    if (isEnabled())
        setState(BS_NORMAL);
}

bool Button::onMouseDown(int nButtonMask)
{
    RIR_TRACE("Button::onMouseDown");
    // Only a mask of exactly 1 counts; any other mask, or a disabled button, returns false with
    // the state unchanged.
    if (nButtonMask != 1 || !isEnabled())
        return false;
    setState(BS_PRESSED);
    return true;
}

bool Button::onMouseUp(int nButtonMask)
{
    RIR_TRACE("Button::onMouseUp");
    if (nButtonMask != 1 || !isEnabled())
        return false;
    // Hold the button: the callback may take it out of its mode.
    RIR::SmartPtr<Button> pHold(this);
    // The state and sound come before fire, so nothing after the callback touches the button
    // except the return.
    setState(BS_HIGHLIGHTED);
    GameApp* pApp = GameApp::getInstance();
    RIR::SmartPtr<Theme> pTheme = pApp ? pApp->getTheme() : RIR::SmartPtr<Theme>();
    if (pTheme)
        pTheme->playClickedSound(m_sStyle.c_str());
    RIR_TRACE_LINE();
    fire();
    return true;
}

void Button::onAddedToMode()
{
    RIR_TRACE("Button::onAddedToMode");
    Control::onAddedToMode();
    // A button that left its mode while pressed or highlighted comes back normal.
    setState(BS_NORMAL);
    if (!getTarget())
        setTarget(getOwningMode());
}

void Button::removeFromMode()
{
    RIR_TRACE("Button::removeFromMode");
    GameMode* pMode = getOwningMode();
    // Only a target equal to this mode is cleared; a target the creator set stays.
    if (pMode && getTarget() == pMode)
        setTarget(nullptr);
    Control::removeFromMode();
}

void Button::setEnabled(bool bEnabled)
{
    RIR_TRACE("Button::setEnabled");
    if (bEnabled != isEnabled())
    {
        // Keeps the button alive in case removeControl drops the mode's last reference.
        RIR::SmartPtr<Button> pHold(this);
        // A button in no mode has no control list to join or leave.
        GameMode* pMode = getOwningMode();
        if (pMode)
        {
            RIR_TRACE_LINE();
            if (bEnabled)
                pMode->addControl(RIR::SmartPtr<Control>(this));
            else
                pMode->removeControl(RIR::SmartPtr<Control>(this));
        }
        Control::setEnabled(bEnabled);
        // The state follows the flag, so render draws the disabled picture after a disable.
        setState(bEnabled ? BS_NORMAL : BS_DISABLED);
    }
    // Redraws even when nothing changed and even while hidden.
    refresh();
}

void Button::refresh()
{
    RIR_TRACE("Button::refresh");
    setImage(render());
}

RIR::SmartPtr<Image> Button::render()
{
    RIR_TRACE("Button::render");
    GameApp* pApp = GameApp::getInstance();
    RIR::SmartPtr<Theme> pTheme = pApp ? pApp->getTheme() : RIR::SmartPtr<Theme>();
    if (!pTheme)
        return RIR::SmartPtr<Image>();
    return pTheme->getButtonImage(m_sText.c_str(), m_nState, m_nWidth, m_sStyle.c_str());
}
