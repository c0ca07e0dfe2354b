// Theme: reading a theme file and its font blocks.
#include "ui/theme.h"

#include "app/gameapp.h"
#include "app/positionkeyword.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/resource.h"
#include "rir2/tokenfilereader.h"

#include <algorithm>
#include <cmath>

namespace
{

// The state words of buttonimage, buttontextoffset and buttonfont.
int stateIndex(const RIR::String& sWord)
{
    // Built on the first call and kept for the rest of the program; later calls only look words
    // up.
    static RIR::Hash<RIR::String, int>* s_phStates = nullptr;
    if (!s_phStates)
    {
        static RIR::Hash<RIR::String, int> hStates(97);
        hStates.set("normal", BS_NORMAL);
        hStates.set("pushed", BS_PRESSED);
        hStates.set("highlight", BS_HIGHLIGHTED);
        hStates.set("disabled", BS_DISABLED);
        s_phStates = &hStates;
    }
    // The word is lowercased first, so "Pushed" and "PUSHED" both give BS_PRESSED.
    return s_phStates->get(sWord.toLower());
}

// The theme's numbers are offsets, sizes and positions on pictures: each is held within
// MAX_THEME_PIXELS either way when it is read, so that composing buttons, frames and text with
// them stays far inside the int range whatever the file says.
const int MAX_THEME_PIXELS = 16384;
// The thumb scales of a slider are held within this factor either way; a scale that is no number
// is the default 1.
const float MAX_THEME_SCALE = 64.0f;

int toPixels(int nValue)
{
    // For example, 20000 becomes 16384 and -20000 becomes -16384; values in between pass through
    // unchanged.
    return std::min(std::max(nValue, -MAX_THEME_PIXELS), MAX_THEME_PIXELS);
}

int toInt(const RIR::String& sText)
{
    // The text is parsed first and only then bounded.
    return toPixels(RIR::String::toInt(sText.c_str()));
}

float toScale(const RIR::String& sText)
{
    const float fValue = RIR::String::toFloat(sText.c_str());
    // A NaN has to be caught here, because std::min and std::max return their first argument when
    // a comparison with NaN is false, so a NaN would pass through the bounds below unchanged.
    if (std::isnan(fValue))
        return 1.0f;
    // For example, 100 becomes 64 and -0.5 stays -0.5.
    return std::min(std::max(fValue, -MAX_THEME_SCALE), MAX_THEME_SCALE);
}

// The reader's line numbers count from 0.
int lineOf(const RIR::TokenFileReader* pReader)
{
    return pReader->getLineNumber() + 1;
}

} // namespace

// Resets the defaults, runs every line of the named resource through loadCommand, then derives the
// frame borders once all styles are known.
void Theme::load(const char* pszName)
{
    RIR_TRACE("Theme::load");
    const RIR::String sName(pszName ? pszName : "");
    RIR::setTraceParams(sName.c_str());
    GameApp* pApp = GameApp::getInstance();
    RIR_ASSERT(pApp);

    m_sThemeFile = sName;
    // This is the default prefix; a textprefix line replaces it.
    m_sTextPrefix = sName + "::";

    // The style under the empty name is the one in effect until a buttonstyle or framestyle line
    // selects another; an older one under that name is deleted first.
    ButtonStyle* pButtonStyle = new ButtonStyle();
    if (m_hBtnStyle.contains(""))
        delete m_hBtnStyle.remove("");
    m_hBtnStyle.set("", pButtonStyle);
    FrameStyle* pFrameStyle = new FrameStyle();
    if (m_hFrmStyle.contains(""))
        delete m_hFrmStyle.remove("");
    m_hFrmStyle.set("", pFrameStyle);
    // The slider settings are reset before reading, so a theme without slider lines gets a scale
    // of 1, a track of -1 and the empty/full style.
    m_fSliderScale[0] = m_fSliderScale[1] = 1.0f;
    m_nSliderTrack[0] = m_nSliderTrack[1] = -1;
    m_nSliderStyle = SS_EMPTYFULL;

    RIR_TRACE_LINE();
    RIR::SmartPtr<RIR::Resource> pResource = pApp->getResource(sName.c_str());
    const RIR::String sText = pResource->asString();
    RIR::TokenFileReader reader(sText.c_str());
    while (!reader.isEmpty())
    {
        // loadCommand sees the current line; a font block moves the reader on by itself, up to its
        // closing brace.
        reader.nextLine();
        RIR_TRACE_LINE();
        // The style pointers are passed by reference, so a buttonstyle or framestyle line changes
        // the target of every later line.
        loadCommand(&reader, pButtonStyle, pFrameStyle);
    }
    // This runs after the whole file has been read, so frame parts and border_udlr lines from
    // anywhere in the file are taken into account.
    computeFrameBorders();
}

// Dispatches one line on its lowercased first word; the arguments keep their case unless a branch
// lowercases them.
void Theme::loadCommand(RIR::TokenFileReader* pReader, ButtonStyle*& pButtonStyle,
                        FrameStyle*& pFrameStyle)
{
    RIR_TRACE("Theme::loadCommand");
    GameApp* pApp = GameApp::getInstance();
    const RIR::List<RIR::String>& lTokens = pReader->getTokens();
    const int nCount = lTokens.getLength();
    const RIR::String sCommand = lTokens.get(0).toLower();
    auto arg = [&lTokens](int i) { return lTokens.get(i); };
    auto image = [pApp, &lTokens](int i) { return pApp->getImage(lTokens.get(i).c_str()); };

    if (sCommand == "buttonimage")
    {
        pButtonStyle->pImage[stateIndex(arg(1))] = image(2);
    }
    else if (sCommand == "buttonstyle")
    {
        // An existing button style is kept and selected again, so later lines add to it;
        // framestyle, by contrast, starts over.
        const RIR::String sStyle = arg(1).toLower();
        if (!m_hBtnStyle.contains(sStyle))
            m_hBtnStyle.set(sStyle, new ButtonStyle());
        pButtonStyle = m_hBtnStyle.get(sStyle);
    }
    else if (sCommand == "buttontextoffset")
    {
        const int nState = stateIndex(arg(1));
        pButtonStyle->nTextDX[nState] = toInt(arg(2));
        pButtonStyle->nTextDY[nState] = toInt(arg(3));
    }
    else if (sCommand == "buttonsound")
    {
        const RIR::String sEvent = arg(1).toLower();
        RIR::SmartPtr<Sample> pSample = pApp->getSample(arg(2).c_str());
        // Each buttonsound line appends to the event's list, so several lines for one event give
        // it several samples.
        pButtonStyle->hSounds[sEvent].append(pSample);
        pButtonStyle->hSoundSet.set(sEvent, true);
    }
    else if (sCommand == "buttonfont")
    {
        // With only a font name, every one of the BS_COUNT states gets it; otherwise only the
        // named state changes.
        if (nCount == 2)
        {
            for (int i = 0; i < BS_COUNT; ++i)
                pButtonStyle->sFont[i] = arg(1);
        }
        else
        {
            pButtonStyle->sFont[stateIndex(arg(1))] = arg(2);
        }
    }
    else if (sCommand == "buttoncap")
    {
        pButtonStyle->nCapLeft = toInt(arg(1));
        // With a single value, the cap is the same on both sides.
        pButtonStyle->nCapRight = nCount == 2 ? pButtonStyle->nCapLeft : toInt(arg(2));
    }
    else if (sCommand == "resizebuttons")
    {
        // Anything but "false" turns resizing on, while tilecenter wants exactly "true".
        pButtonStyle->bResize = arg(1).toLower() != "false";
    }
    else if (sCommand == "framestyle")
    {
        const RIR::String sStyle = arg(1).toLower();
        // A second framestyle line of a name starts the style again; the old one goes.
        if (m_hFrmStyle.contains(sStyle))
            delete m_hFrmStyle.remove(sStyle);
        pFrameStyle = new FrameStyle();
        m_hFrmStyle.set(sStyle, pFrameStyle);
    }
    else if (sCommand == "decoration")
    {
        const int nPart = getFramePartIndex(arg(1).c_str());
        Decoration* pDecoration = new Decoration();
        // Only the fourth token is checked; chooseDecoration uses this flag to skip its size test.
        pDecoration->bIgnoreSize = nCount >= 4 && arg(3).toLower() == "ignoresize";
        try
        {
            // The image lookup may throw; the new decoration is deleted before the exception is
            // passed on, so it is not left unowned.
            pDecoration->pImage = image(2);
        }
        catch (...)
        {
            delete pDecoration;
            throw;
        }
        // The decoration goes to the frame style that is current at this line.
        pFrameStyle->lDecorations[nPart].append(pDecoration);
    }
    else if (sCommand == "frame")
    {
        bool bFixed = false;
        // Any token from the fourth on may be "fixed", in any case and in any position.
        for (int i = 3; i < nCount; ++i)
            bFixed = bFixed || arg(i).toLower() == "fixed";
        setFramePart(pFrameStyle, arg(1).c_str(), image(2), bFixed);
    }
    else if (sCommand == "defaultcursor")
    {
        RIR::SmartPtr<Image> pCursor = image(1);
        // The hotspot is set only when exactly two numbers follow the image name.
        if (nCount == 4)
            pCursor->setInsPoint(toInt(arg(2)), toInt(arg(3)));
        setDefaultCursor(pCursor);
    }
    else if (sCommand == "cursor")
    {
        RIR::SmartPtr<Image> pCursor = image(2);
        if (nCount == 5)
            pCursor->setInsPoint(toInt(arg(3)), toInt(arg(4)));
        // Cursor names are lowercased; image names are not.
        addCursor(arg(1).toLower().c_str(), pCursor);
    }
    else if (sCommand == "longseparator")
    {
        m_pLongSeparator = image(1);
    }
    else if (sCommand == "shortseparator")
    {
        m_pShortSeparator = image(1);
    }
    else if (sCommand == "textprefix")
    {
        m_sTextPrefix = arg(1);
    }
    else if (sCommand == "sliderimages")
    {
        for (int i = 0; i < 3; ++i)
            m_pSliderImage[i] = image(1 + i);
    }
    else if (sCommand == "sliderstyle")
    {
        const RIR::String sStyle = arg(1);
        // The style words are matched as written, without lowercasing.
        if (sStyle == "emptyfull")
        {
            m_nSliderStyle = SS_EMPTYFULL;
        }
        else if (sStyle == "frontback")
        {
            m_nSliderStyle = SS_FRONTBACK;
            m_sSliderFront = arg(2);
        }
        else
        {
            // An unknown style stops loading with a fatal error.
            RIR_THROW(FatalErrorException,
                      RIR::String::format("Unknown slider style '%s'", sStyle.c_str()).c_str());
        }
    }
    else if (sCommand == "sliderrange")
    {
        m_nSliderTrack[0] = toInt(arg(1));
        m_nSliderTrack[1] = toInt(arg(2));
    }
    else if (sCommand == "sliderscale")
    {
        m_fSliderScale[0] = toScale(arg(1));
        m_fSliderScale[1] = toScale(arg(2));
    }
    else if (sCommand == "radiobuttonimages")
    {
        m_pRadioImage[0] = image(1);
        m_pRadioImage[1] = image(2);
    }
    else if (sCommand == "tilecenter")
    {
        pButtonStyle->bTileCenter = arg(1).toLower() == "true";
    }
    else if (sCommand == "border_udlr")
    {
        pFrameStyle->rBorder.top = toInt(arg(1));
        pFrameStyle->rBorder.bottom = toInt(arg(2));
        pFrameStyle->rBorder.left = toInt(arg(3));
        pFrameStyle->rBorder.right = toInt(arg(4));
        pFrameStyle->bBorderSet = true;
    }
    else if (sCommand == "font")
    {
        loadFontSpec(arg(1), pReader);
    }
    else if (sCommand == "imagecopy")
    {
        // The copy is registered under the second name; the original image stays as it was.
        RIR::SmartPtr<Image> pCopy = image(1)->clone(false);
        pApp->addImage(arg(2).c_str(), pCopy, false);
    }
    else if (sCommand == "imageinspos")
    {
        RIR::SmartPtr<Image> pImage = image(1);
        // Position keywords are resolved against this image, and the result is bounded like any
        // other pixel value.
        const int nX = toPixels(parsePositionKeyword(arg(2).trim().c_str(), pImage.get(), true));
        const int nY = toPixels(parsePositionKeyword(arg(3).trim().c_str(), pImage.get(), false));
        pImage->setInsPoint(nX, nY);
    }
    else
    {
        // An unknown command stops loading.
        RIR_THROW(
            BadStateException,
            RIR::String::format("Theme::load : Unknown command %s", sCommand.c_str()).c_str());
    }
}

// Reads the lines after a font line up to its closing brace, builds one Font, and registers it
// under the given name.
void Theme::loadFontSpec(const RIR::String& sName, RIR::TokenFileReader* pReader)
{
    RIR_TRACE("Theme::loadFontSpec");
    RIR_ASSERT(pReader);
    RIR::setTraceParams(sName.c_str());
    // Kept so that a block that runs off the end of the file can be reported at its opening line.
    const int nFontLine = lineOf(pReader);
    RIR::SmartPtr<Font> pFont;
    // Every command but the brace, copy and class works on the block's font, which copy or class
    // must have made.
    auto font = [&]() -> Font*
    {
        // Raised when a block styles its font, or closes, before any copy or class line has made
        // one.
        if (!pFont)
            RIR_THROW(FatalErrorException,
                      RIR::String::format("Theme::loadFontSpec : font '%s' is styled or closed "
                                          "before class or copy made it (line %d)",
                                          sName.c_str(), lineOf(pReader))
                          .c_str());
        return pFont.get();
    };
    for (;;)
    {
        if (pReader->isEmpty())
            RIR_THROW(FatalErrorException,
                      RIR::String::format("Theme::loadFontSpec : font '%s' (line %d) has no "
                                          "closing '}' before the end of the file",
                                          sName.c_str(), nFontLine)
                          .c_str());
        pReader->nextLine();
        RIR_TRACE_LINE();
        const RIR::List<RIR::String>& lTokens = pReader->getTokens();
        const RIR::String sCommand = lTokens.get(0).toLower();
        auto arg = [&lTokens](int i) { return lTokens.get(i); };
        // Colour channels keep their low 8 bits (Color); offsets are bounded as pixels.
        auto num = [&lTokens](int i) { return RIR::String::toInt(lTokens.get(i).c_str()); };
        auto pixels = [&lTokens](int i) { return toInt(lTokens.get(i)); };

        // The brace only registers the font if copy or class made one; otherwise the lambda
        // throws.
        if (sCommand == "}")
        {
            font();
            addFont(sName.c_str(), pFont);
            return;
        }
        // An opening brace line is skipped, so the brace may stand on its own line after the font
        // line.
        if (sCommand == "{")
        {
            continue;
        }
        if (sCommand == "copy")
        {
            // pFont becomes whatever getFont returns for that name; later lines in the block style
            // that font.
            pFont = getFont(arg(1).c_str());
        }
        else if (sCommand == "copysettings")
        {
            RIR::SmartPtr<Font> pOther = getFont(arg(1).c_str());
            // Only the style is taken from the other font, and the block must already have its own
            // font.
            font()->copyStyleFrom(pOther.get());
        }
        else if (sCommand == "class")
        {
            RIR::List<RIR::String> lArgs;
            // Tokens from the third on are handed to createFont for the class named by the second.
            for (int i = 2; i < lTokens.getLength(); ++i)
                lArgs.append(lTokens.get(i));
            const RIR::String sClass = arg(1);
            pFont = createFont(sClass, lArgs);
        }
        else if (sCommand == "textcolor")
        {
            const Color color(num(1), num(2), num(3), 255);
            font()->setColor(color);
        }
        else if (sCommand == "shadowcolor")
        {
            const Color color(num(1), num(2), num(3), 255);
            font()->setShadowColor(color);
        }
        else if (sCommand == "shadowoffset")
        {
            // The shadow offset is bounded like any other pixel value.
            font()->setShadowOffset(pixels(1));
        }
        else if (sCommand == "textalign")
        {
            // Words add their values, so "top left" gives 8 + 1 = 9, and "middle" adds 0x24, the
            // same as vcenter plus hcenter; "justify" replaces the sum with 7, and any words after
            // it still add to that.
            int nAlign = 0;
            for (int i = 1; i < lTokens.getLength(); ++i)
            {
                const RIR::String sWord = lTokens.get(i).toLower();
                if (sWord == "middle")
                    nAlign += 0x24;
                else if (sWord == "left")
                    nAlign += 1;
                else if (sWord == "right")
                    nAlign += 2;
                else if (sWord == "top")
                    nAlign += 8;
                else if (sWord == "bottom")
                    nAlign += 0x10;
                else if (sWord == "vcenter")
                    nAlign += 0x20;
                else if (sWord == "hcenter")
                    nAlign += 4;
                else if (sWord == "justify")
                    nAlign = 7;
            }
            font()->setAlignment(nAlign);
        }
        else if (sCommand == "extralinespacing")
        {
            font()->setLineSpacing(pixels(1));
        }
        else if (sCommand == "drawshadow")
        {
            font()->setShadow(arg(1).toLower() == "true");
        }
        else
        {
            // Any other word inside a font block stops loading.
            RIR_THROW(
                BadStateException,
                RIR::String::format("Theme::loadFontSpec : Unknown command %s", sCommand.c_str())
                    .c_str());
        }
    }
}
