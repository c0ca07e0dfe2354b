#include "ui/label.h"

#include "app/gameapp.h"
#include "gfx/rect.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

// Shows another text in place of the label's text while a repaint runs, so that the overridable
// measurements (getTextWidth) see what is drawn: the mask's characters, or a text cut to fit.
// The label's text is put aside (not copied) the first time, and back on every way out.
class Label::ShownText
{
public:
    explicit ShownText(RIR::String& sText) : m_sText(sText), m_bAside(false) {}
    ~ShownText()
    {
        if (m_bAside)
            swap(m_sText, m_sAside);
    }
    ShownText(const ShownText&) = delete;
    ShownText& operator=(const ShownText&) = delete;

    void show(const RIR::String& sShown)
    {
        if (!m_bAside)
        {
            swap(m_sText, m_sAside);
            m_bAside = true;
        }
        m_sText = sShown;
    }

private:
    RIR::String& m_sText;
    RIR::String m_sAside;
    bool m_bAside;
};

Label::Label(const char* pszText) : Label(pszText, 0, 0, 0, 0, false) {}

Label::Label(const char* pszText, int nX, int nY, int nZOrder)
    : Label(pszText, nX, nY, nZOrder, 0, false)
{
}

Label::Label(const char* pszText, const Point& pos, int nZOrder)
    : Label(pszText, (int)pos.x, (int)pos.y, nZOrder, 0, false)
{
}

Label::Label(const char* pszText, int nX, int nY, int nZOrder, int nWidth, bool bEnabled)
    : Control(nX, nY, nZOrder, bEnabled), m_sText(pszText ? pszText : ""), m_nFixedWidth(nWidth),
      m_nMaxWidth(0), m_nLineCount(1), m_nAttribute(255), m_nMargin(-1), m_pApp(nullptr),
      m_bOpaque(false)
{
    RIR_TRACE("Label::Label");
    init();
}

Label::Label(const char* pszText, int nX, int nY, int nZOrder, RIR::SmartPtr<Image> pBackground,
             bool bEnabled)
    : Control(nX, nY, nZOrder, bEnabled), m_sText(pszText ? pszText : ""),
      m_pBackground(pBackground), m_nFixedWidth(0), m_nMaxWidth(0), m_nLineCount(1),
      m_nAttribute(255), m_nMargin(-1), m_pApp(nullptr), m_bOpaque(false)
{
    RIR_TRACE("Label::Label");
    init();
}

Label::~Label()
{
    RIR_TRACE("Label::~Label");
}

void Label::init()
{
    RIR_TRACE("Label::init");
    setHitTestMode(SHT_STORED_PIXELS);
    m_nAttribute = 255;
    m_bOpaque = false;
    m_pApp = GameApp::getInstance();
    RIR::SmartPtr<Theme> pTheme = m_pApp ? m_pApp->getTheme() : RIR::SmartPtr<Theme>();
    if (pTheme)
        m_pFont = pTheme->getFont("Theme::Default");
    m_nLineCount = 1;
    m_nMaxWidth = 0;
    m_nMargin = -1;
    setFocusable(false);
    refresh();
}

void Label::setText(const char* pszText)
{
    RIR_TRACE("Label::setText");
    const char* pszNew = pszText ? pszText : "";
    if (std::strcmp(pszNew, m_sText.c_str()) == 0)
        return;
    RIR_TRACE_LINE();
    m_sText = pszNew;
    refresh();
}

RIR::String Label::getDisplayText() const
{
    if (m_sMask == "")
        return m_sText;
    // Built in one buffer that grows by doubling: a long text costs a few copies, not one a
    // character.
    std::string sShown;
    const int nChars = m_sText.utf8Length();
    for (int i = 0; i < nChars; ++i)
        sShown.append(m_sMask.c_str(), (size_t)m_sMask.length());
    return RIR::String(sShown.c_str(), (int)sShown.size());
}

void Label::setFont(RIR::SmartPtr<Font> pFont)
{
    RIR_TRACE("Label::setFont");
    m_pFont = pFont;
    refresh();
}

void Label::setFontByName(const char* pszName)
{
    RIR_TRACE("Label::setFontByName");
    RIR::SmartPtr<Theme> pTheme = m_pApp ? m_pApp->getTheme() : RIR::SmartPtr<Theme>();
    if (!pTheme)
        return;
    setFont(pTheme->getFont(pszName));
}

void Label::setAlignment(int nFlags)
{
    RIR_TRACE("Label::setAlignment");
    // Nothing changes: the picture stays, as drawn.
    if (!m_pFont || m_pFont->getAlignment() == nFlags)
        return;
    RIR::SmartPtr<Font> pFont = m_pFont->clone();
    pFont->setAlignment(nFlags);
    setFont(pFont);
}

void Label::setTextColor(const Color& color)
{
    RIR_TRACE("Label::setTextColor");
    if (!m_pFont || m_pFont->getColor() == color)
        return;
    RIR::SmartPtr<Font> pFont = m_pFont->clone();
    pFont->setColor(color);
    setFont(pFont);
}

void Label::setShadowColor(const Color& color)
{
    RIR_TRACE("Label::setShadowColor");
    if (!m_pFont || (m_pFont->getShadow() && m_pFont->getShadowColor() == color))
        return;
    RIR::SmartPtr<Font> pFont = m_pFont->clone();
    pFont->setShadow(true);
    pFont->setShadowColor(color);
    setFont(pFont);
}

void Label::setWidth(int nWidth, bool bWrap)
{
    RIR_TRACE("Label::setWidth");
    m_nFixedWidth = nWidth;
    if (bWrap)
        wrapToWidth();
    refresh();
}

void Label::wrapToWidth()
{
    RIR_TRACE("Label::wrapToWidth");
    const int nWidth = m_nFixedWidth != 0 ? m_nFixedWidth : m_nMaxWidth;
    int nLines = 1;
    if (nWidth != 0 && m_pFont)
    {
        RIR_TRACE_LINE();
        nLines = m_pFont->wrapText(m_sText.c_str(), nWidth).getLength();
        if (nLines < 1)
            nLines = 1;
    }
    setLineCount(nLines);
}

void Label::setLineCount(int nLines)
{
    RIR_TRACE("Label::setLineCount");
    m_nLineCount = nLines;
    refresh();
}

void Label::setMaxWidth(int nWidth)
{
    RIR_TRACE("Label::setMaxWidth");
    m_nMaxWidth = nWidth;
    refresh();
}

void Label::setAttribute(int nValue)
{
    RIR_TRACE("Label::setAttribute");
    m_nAttribute = nValue;
    refresh();
}

void Label::setMargin(int nPixels)
{
    RIR_TRACE("Label::setMargin");
    m_nMargin = nPixels;
    refresh();
}

int Label::getMargin()
{
    if (m_nMargin >= 0)
        return m_nMargin;
    const int nLineHeight = m_pFont ? m_pFont->getLineHeight() : 0;
    if (m_pBackground)
    {
        const int nBackHeight = m_pBackground->getHeight();
        return nBackHeight < nLineHeight ? 0 : (nBackHeight - nLineHeight) / 2;
    }
    return nLineHeight / 6;
}

int Label::getTextWidth()
{
    if (m_nFixedWidth != 0)
        return m_nFixedWidth;
    return m_pFont ? m_pFont->getTextWidth(m_sText.c_str()) : 0;
}

void Label::setBackground(RIR::SmartPtr<Image> pBackground)
{
    RIR_TRACE("Label::setBackground");
    m_pBackground = pBackground;
    refresh();
}

void Label::setFrameBackground(int nWidth, int nHeight, const char* pszStyle, int nInsX, int nInsY)
{
    RIR_TRACE("Label::setFrameBackground");
    RIR::SmartPtr<Theme> pTheme = m_pApp ? m_pApp->getTheme() : RIR::SmartPtr<Theme>();
    if (!pTheme)
        return;
    RIR::SmartPtr<Image> pFrame = pTheme->renderFrame(nWidth, nHeight, pszStyle);
    RIR::SmartPtr<Image> pBackground = pFrame ? pFrame->clone(false) : pFrame;
    if (pBackground)
        pBackground->setInsPoint(nInsX, nInsY);
    setBackground(pBackground);
}

void Label::refresh()
{
    RIR_TRACE("Label::refresh");
    if (!m_pFont || !m_pApp)
        return;
    RIR_TRACE_LINE();
    ShownText shown(m_sText);
    if (m_sMask != "")
        shown.show(getDisplayText());

    const int nMargin = getMargin();
    int nTextWidth = getTextWidth();
    const int nLineHeight = m_pFont->getLineHeight();
    if (m_nMaxWidth != 0 && nTextWidth > m_nMaxWidth)
        nTextWidth = m_nMaxWidth;

    // A text wider or taller by its own breaks than the largest picture is cut first, so that
    // the wrapping below never measures more than a picture can show.
    int nBrokenLines = 1;
    for (const char* p = std::strchr(m_sText.c_str(), '\n'); p; p = std::strchr(p + 1, '\n'))
        ++nBrokenLines;
    int nLines = std::max(nBrokenLines, m_nLineCount);
    fitOverlongText(shown, nMargin, nLineHeight, nBrokenLines, nLines, nTextWidth);
    // Room for every line the text needs at the label's width (its own breaks and those the width
    // makes), with the font's spacing between them, even when the label was sized for fewer:
    // otherwise its last lines would be cut off the picture. Wrapping may make it too tall still.
    // No picture holds more lines than fit MAX_PICTURE_SIDE: a text that wraps to more is cut
    // below, so the wrapping stops there (a long text costs the time of what is shown). Lines
    // closer than a pixel apart give no such bound.
    const int nStep = nLineHeight + m_pFont->getLineSpacing();
    const int nLineCap = nLineHeight > 0 && nStep > 0
                             ? MAX_PICTURE_SIDE / std::min(nLineHeight, nStep) + 2
                             : INT_MAX;
    RIR::List<RIR::String> lLines = m_pFont->wrapText(m_sText.c_str(), nTextWidth, nLineCap);
    const int nTextLines = lLines.getLength();
    nLines = std::max(std::max(nTextLines, m_nLineCount), 1);
    if (fitOverlongText(shown, nMargin, nLineHeight, nTextLines, nLines, nTextWidth))
        lLines = m_pFont->wrapText(m_sText.c_str(), nTextWidth);
    int nWidth = nTextWidth + 2 * nMargin;
    int nHeight = nLines * nLineHeight + (nLines - 1) * m_pFont->getLineSpacing() + 2 * nMargin;
    if (m_pBackground)
    {
        nWidth = std::min(nWidth, m_pBackground->getWidth());
        nHeight = std::min(nHeight, m_pBackground->getHeight());
    }

    // The text area: the wrapped text's height within the label's height. A text without lines
    // has no height of its own (Font::getTextRect gives 0, never a lone line spacing) and keeps
    // the height of one line.
    Rect area = m_pFont->getLinesRect(Rect(0, 0, nTextWidth, nHeight, true), lLines.getLength());
    area.set(area.left + nMargin, area.top + nMargin, area.right + nMargin, area.bottom + nMargin);
    int nTextHeight = area.bottom - area.top;
    if (nTextHeight == 0)
        nTextHeight = nLineHeight;

    RIR::SmartPtr<Image> pImage;
    if (m_pBackground)
        pImage = m_pBackground->clone(false);
    else
        pImage = m_pApp->createImage(nWidth, nTextHeight + 2 * nMargin, !m_bOpaque);
    if (!pImage)
        return;
    RIR_TRACE_LINE();
    // The lines wrapped above, at the area's width: drawn without wrapping the text again.
    Rect drawn = area;
    m_pFont->drawLines(pImage, drawn, lLines);
    setImage(pImage);
}

bool Label::fitOverlongText(ShownText& shown, int nMargin, int nLineHeight, int nTextLines,
                            int& nLines, int& nTextWidth)
{
    RIR_TRACE("Label::fitOverlongText");
    // The picture is the text area and a margin on each side; its height may hold the margins
    // twice (the text area's height is that of the label, margins included).
    const int64_t nMaxText = (int64_t)MAX_PICTURE_SIDE - 2 * (int64_t)nMargin;
    const int64_t nMaxTextHeight = (int64_t)MAX_PICTURE_SIDE - 4 * (int64_t)nMargin;
    const bool bTooWide = nTextWidth > nMaxText;
    const bool bTooTall =
        (int64_t)nLines * nLineHeight + (int64_t)(nLines - 1) * m_pFont->getLineSpacing() >
        nMaxTextHeight;
    if (!bTooWide && !bTooTall)
        return false;
    RIR_TRACE_LINE();
    // The text is cut to the lines that fit the largest picture, each line that does not fit its
    // width ending in "...", and the picture is sized for what is left.
    const int nRoom = (int)std::max<int64_t>(nMaxText, 1);
    const int nRoomTall = (int)std::max<int64_t>(nMaxTextHeight, 1);
    const int nStep = (int)std::max<int64_t>(1, (int64_t)nLineHeight + m_pFont->getLineSpacing());
    const int nMaxLines = std::max(
        1, std::min(nLines, std::min(nRoomTall / std::max(nLineHeight, 1), nRoomTall / nStep)));
    if (!bTooWide && nTextLines <= nMaxLines)
    {
        // Only the lines asked of the label are too many: the text itself fits as it is.
        nLines = nMaxLines;
        return false;
    }
    // A label as wide as its text may grow to the whole picture, and is then as wide as the cut
    // text (whose ellipses may be wider than the narrow lines they end); another keeps its width.
    const bool bOwnWidth = m_nFixedWidth == 0;
    const int nCutWidth = bOwnWidth && m_nMaxWidth == 0 ? nRoom : std::min(nTextWidth, nRoom);
    shown.show(m_pFont->cutToFit(m_sText.c_str(), nCutWidth, nMaxLines));
    nLines = nMaxLines;
    nTextWidth = bOwnWidth ? m_pFont->getTextWidthUpTo(m_sText.c_str(), nRoom) : nCutWidth;
    return true;
}
