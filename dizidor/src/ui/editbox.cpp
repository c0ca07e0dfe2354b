/*
 * Turns a Label into a one-line text entry. A caret index, counted in UTF-8 characters and kept
 * between 0 and the text's length, moves with the Left, Right, Home and End keys and marks where
 * onChar inserts and where Backspace and Delete remove. Every edit goes through setText, so the
 * Label repaints and refresh then draws an underscore caret on the new picture while the box has
 * focus. An edit is reported with fire only when the box's id is not -1. Escape, Return and Tab go
 * to the owning mode, which becomes the box's target once the box is added to it.
 */
#include "ui/editbox.h"

#include "app/gamemode.h"
#include "app/keycodes.h"

#include "rir2/calltrace.h"

#include <cstring>

namespace
{

// Num lock, caps lock and mode: states of the keyboard, not keys held with the key.
const int LOCK_MODIFIERS = 0xF000;

} // namespace

EditBox::EditBox() : Label("", 0, 0, 0, 0, true)
{
    RIR_TRACE("EditBox::EditBox");
    init();
}

EditBox::EditBox(int nX, int nY, int nZOrder, int nWidth, bool bEnabled)
    : Label("", nX, nY, nZOrder, nWidth, bEnabled)
{
    RIR_TRACE("EditBox::EditBox");
    init();
}

EditBox::EditBox(int nX, int nY, int nZOrder, RIR::SmartPtr<Image> pBackground, bool bEnabled)
    : Label("", nX, nY, nZOrder, pBackground, bEnabled)
{
    RIR_TRACE("EditBox::EditBox");
    init();
}

EditBox::~EditBox()
{
    RIR_TRACE("EditBox::~EditBox");
}

void EditBox::init()
{
    RIR_TRACE("EditBox::init");
    // A maximum length of -1 puts no limit on how many characters onChar lets in.
    m_nCaret = 0;
    m_nMaxLength = -1;
    setFocusable(true);
    set(nullptr, -1, 0);
}

void EditBox::setText(const char* pszText)
{
    RIR_TRACE("EditBox::setText");
    Label::setText(pszText);
    const int nLength = getText().utf8Length();
    // A shorter text pulls the caret back to its end: a caret at 5 with the new text "abc" ends at
    // 3.
    if (m_nCaret >= nLength)
        m_nCaret = nLength;
}

void EditBox::setCaretPos(int nPos)
{
    RIR_TRACE("EditBox::setCaretPos");
    const int nLength = getText().utf8Length();
    m_nCaret = nPos < 0 ? 0 : (nPos > nLength ? nLength : nPos);
    refresh();
}

void EditBox::onAddedToMode()
{
    RIR_TRACE("EditBox::onAddedToMode");
    Label::onAddedToMode();
    setTarget(getOwningMode());
}

void EditBox::removeFromMode()
{
    RIR_TRACE("EditBox::removeFromMode");
    GameMode* pMode = getOwningMode();
    // Only a target that is still the owning mode is cleared, so a target set after the box was
    // added is kept.
    if (pMode && getTarget() == pMode)
        setTarget(nullptr);
    Label::removeFromMode();
}

void EditBox::onFocusGained()
{
    RIR_TRACE("EditBox::onFocusGained");
    // Gaining focus puts the caret after the last character, so typing appends.
    m_nCaret = getText().utf8Length();
    refresh();
}

void EditBox::onFocusLost()
{
    RIR_TRACE("EditBox::onFocusLost");
    refresh();
}

void EditBox::fireEdit()
{
    // An id of -1 marks a box whose edits are not reported.
    if (getId() != -1)
        fire();
}

void EditBox::deleteAt(int nAt)
{
    RIR_TRACE("EditBox::deleteAt");
    const RIR::String sText = getText();
    if (nAt >= 0 && nAt < sText.utf8Length())
    {
        RIR_TRACE_LINE();
        // The caret moves to the deleted position before setText repaints. Backspace with the
        // caret at 3 deletes index 2 and leaves the caret at 2.
        m_nCaret = nAt;
        setText((sText.utf8Left(nAt) + sText.utf8From(nAt + 1)).c_str());
    }
    // The edit is reported even when the index was out of range, for example Delete with the caret
    // at the end.
    fireEdit();
}

bool EditBox::onKeyDown(int nKey, int nModifiers)
{
    RIR_TRACE("EditBox::onKeyDown");
    if (nKey == KEY_BACKSPACE)
    {
        // Nothing left of the caret: nothing deleted, but the edit is still reported.
        deleteAt(m_nCaret > 0 ? m_nCaret - 1 : -1);
        return true;
    }
    if (nKey == KEY_DELETE)
    {
        deleteAt(m_nCaret);
        return true;
    }
    // Lock bits are masked out, so the keys below still work with a lock on. Any other modifier
    // leaves them unhandled.
    const bool bModified = (nModifiers & ~LOCK_MODIFIERS) != 0;
    const int nLength = getText().utf8Length();
    switch (nKey)
    {
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_HOME:
    case KEY_END:
        if (bModified)
            return false;
        RIR_TRACE_LINE();
        // At either end, Left or Right changes nothing but still counts as handled.
        if (nKey == KEY_LEFT && m_nCaret > 0)
            --m_nCaret;
        else if (nKey == KEY_RIGHT && m_nCaret < nLength)
            ++m_nCaret;
        else if (nKey == KEY_HOME)
            m_nCaret = 0;
        else if (nKey == KEY_END)
            m_nCaret = nLength;
        refresh();
        return true;
    case KEY_ESCAPE:
    case KEY_RETURN:
    case KEY_TAB:
        if (bModified)
            return false;
        RIR_TRACE_LINE();
        // The dialog around the box decides what ends an entry; its answer does not matter here.
        if (GameMode* pMode = getOwningMode())
            pMode->keyDown(nKey, nModifiers);
        return true;
    default:
        return false;
    }
}

bool EditBox::isTypeable(int nCharacter)
{
    // Codes below 0x20 and 0x7F are control characters, 0xD800 to 0xDFFF are UTF-16 surrogate
    // halves, and nothing above 0x10FFFF is a Unicode code point.
    if (nCharacter < 0x20 || nCharacter == 0x7F)
        return false;
    if (nCharacter >= 0xD800 && nCharacter <= 0xDFFF)
        return false;
    return nCharacter <= 0x10FFFF;
}

bool EditBox::onChar(int nCharacter)
{
    RIR_TRACE("EditBox::onChar");
    // Control characters (Return, Tab, Escape and Ctrl+letter with a modifier held arrive here
    // too) and half surrogates never reach the text.
    if (!isTypeable(nCharacter))
        return false;
    const RIR::String sText = getText();
    // A full box swallows the character (true) instead of passing it on.
    if (m_nMaxLength != -1 && sText.utf8Length() >= m_nMaxLength)
        return true;
    const RIR::String sChar = RIR::String::fromCodepoint((unsigned int)nCharacter);
    // The character's UTF-8 bytes must appear in the allowed set and must not appear in the
    // forbidden one. An empty set does not apply.
    if (m_sAllowed != "" && std::strstr(m_sAllowed.c_str(), sChar.c_str()) == nullptr)
        return false;
    if (m_sForbidden != "" && std::strstr(m_sForbidden.c_str(), sChar.c_str()) != nullptr)
        return false;
    const RIR::String sNew = sText.utf8Left(m_nCaret) + sChar + sText.utf8From(m_nCaret);
    // The width limit is that of the real text, whatever a mask shows.
    RIR::SmartPtr<Font> pFont = getFont();
    // With a fixed width, a character that would make the drawn text wider than it is swallowed.
    if (getFixedWidth() > 0 && pFont && pFont->getTextWidth(sNew.c_str()) > getFixedWidth())
        return true;
    RIR_TRACE_LINE();
    ++m_nCaret;
    setText(sNew.c_str());
    fireEdit();
    return true;
}

void EditBox::refresh()
{
    RIR_TRACE("EditBox::refresh");
    Label::refresh();
    RIR::SmartPtr<Image> pImage = getImage();
    RIR::SmartPtr<Font> pFont = getFont();
    if (!hasFocus() || !pImage || !pFont)
        return;
    RIR_TRACE_LINE();
    const RIR::String sShown = getDisplayText();
    const int nLength = getText().utf8Length();
    // The caret is clamped here as well because Label::setText repaints through this override
    // before EditBox::setText clamps the caret itself.
    if (m_nCaret > nLength)
        m_nCaret = nLength;
    if (m_nCaret < 0)
        m_nCaret = 0;
    const int nMargin = getMargin();
    // A masked box shows one mask per character: the caret sits after as many masks.
    const RIR::String sBefore = getMask() == ""
                                    ? sShown.utf8Left(m_nCaret)
                                    : sShown.left(m_nCaret * (int)std::strlen(getMask().c_str()));
    // The caret is drawn at the margin plus the width of what is shown before it. With the mask
    // "*" and the caret at 3, it is the width of "***".
    const int x = nMargin + pFont->getTextWidth(sBefore.c_str());
    pFont->drawString(pImage, x, nMargin, "_");
    // The image is set again so that the underscore drawn on it is shown.
    setImage(pImage);
}

int EditBox::getTextWidth()
{
    const int nWidth = Label::getTextWidth();
    RIR::SmartPtr<Font> pFont = getFont();
    // While focused, two underscores' width is added, leaving room for the caret drawn after the
    // last character.
    if (hasFocus() && pFont)
        return nWidth + pFont->getTextWidth("__");
    return nWidth;
}
