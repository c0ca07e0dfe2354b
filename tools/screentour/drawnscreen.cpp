// DrawnScreen: the items and frames of the application's current frame (drawnscreen.h).
#include "drawnscreen.h"

#include "shell/newfeaturedlg.h"

#include "app/framewalk.h"
#include "app/gameapp.h"
#include "app/gamemode.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "ui/button.h"
#include "ui/dialogmode.h"
#include "ui/framestyle.h"
#include "ui/label.h"
#include "ui/table.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace
{

// Pixels at or below this alpha are not ink (anti-aliasing fringes, soft shadows).
const int INK_ALPHA = 40;

// A picture with a frame painted into it: the frame's outer edge in the picture's own pixels
// (a width of 0: the whole picture) and the width of its border, as the generators of
// tools/content draw them.
struct PaintedFrame
{
    const char* pszPicture;
    int nX;
    int nY;
    int nWidth;
    int nHeight;
    int nBorder;
    const char* pszName;
};

// ui_tabla: shellart.draw_ui_tabla, boards 22 pixels wide. menuleft: the slate of
// shellart.draw_menuleft, 210 x 112 at (26, 188) inside a brass rim of 6. menu_campaign: the
// orders note of campaignart.draw_board, 222 x 98 at (364, 10), a hide without a rim.
const PaintedFrame PAINTED_FRAMES[] = {
    {"ui_tabla", 0, 0, 0, 0, 22, "panel frame"},
    {"menuleft", 20, 182, 222, 124, 6, "slate"},
    {"menu_campaign", 364, 10, 222, 98, 0, "orders note"},
};

// A rule painted into a picture, in the picture's own pixels, as the generators of tools/content
// draw it: a separator for the rules, like one of the theme's.
struct PaintedRule
{
    const char* pszPicture;
    int nX;
    int nY;
    int nWidth;
    int nHeight;
};

// epitaph: storyart.draw_epitaph's double rules over and under the band of the day's line.
const PaintedRule PAINTED_RULES[] = {
    {"epitaph", 92, 93, 604, 5},
    {"epitaph", 92, 123, 604, 6},
};

// Pictures the game writes a text into: a copy of the stored picture drawn on. The text is made
// of the pixels where the drawn copy differs from the stored picture (globo_feature: the one-time
// tip's balloon).
const char* const WRITTEN_PICTURES[] = {"globo_feature"};

// How far a colour channel of a written picture moves from the stored picture's before the pixel
// counts as the writing's (the faint fringes of its letters do not).
const int WRITING_DIFFERENCE = 40;

// The visible pixels of a picture, in its stored pixels' coordinates; empty when none. Each edge
// is found by scanning inwards from it until the first visible pixel, so that an opaque picture
// (a background) costs a few pixels, not all of them. An opaque text (a label whose picture has
// no alpha channel, filled with one colour round its letters) is drawn on a page of that colour
// (the chapter page's black): its ink is its letters, the pixels that differ from the fill in its
// corner.
class InkCache
{
public:
    Rect inkOf(Image* pImage, bool bOpaqueText)
    {
        RIR_TRACE("InkCache::inkOf");
        auto it = m_hInk.find(pImage);
        if (it != m_hInk.end())
            return it->second;
        const int nW = pImage->getPhysicalWidth();
        const int nH = pImage->getPhysicalHeight();
        const bool bLetters = bOpaqueText && !pImage->hasAlpha() && nW > 0 && nH > 0;
        Color fill;
        auto ink = [pImage, bLetters, &fill](int x, int y)
        {
            if (bLetters)
                return !(pImage->getPixel(x, y) == fill);
            return !pImage->isPixelTransparent(x, y, INK_ALPHA);
        };
        auto rowInk = [&](int y)
        {
            for (int x = 0; x < nW; ++x)
                if (ink(x, y))
                    return true;
            return false;
        };
        Rect r;
        pImage->lock();
        if (bLetters)
            fill = pImage->getPixel(0, 0);
        int nTop = 0;
        while (nTop < nH && !rowInk(nTop))
            ++nTop;
        if (nTop < nH)
        {
            int nBottom = nH;
            while (!rowInk(nBottom - 1))
                --nBottom;
            auto columnInk = [&](int x)
            {
                for (int y = nTop; y < nBottom; ++y)
                    if (ink(x, y))
                        return true;
                return false;
            };
            int nLeft = 0;
            while (!columnInk(nLeft))
                ++nLeft;
            int nRight = nW;
            while (!columnInk(nRight - 1))
                --nRight;
            r.set(nLeft, nTop, nRight, nBottom);
        }
        pImage->unlock();
        m_hInk[pImage] = r;
        return r;
    }

private:
    std::map<Image*, Rect> m_hInk;
};

// A stored rectangle of the picture as the picture shows it: a pending mirror shows stored column x
// at width - 1 - x (row y likewise).
Rect shownRect(Image* pImage, const Rect& stored)
{
    bool bH = false;
    bool bV = false;
    pImage->getFlipFlags(&bH, &bV);
    const int nW = pImage->getPhysicalWidth();
    const int nH = pImage->getPhysicalHeight();
    return Rect(bH ? nW - stored.right : stored.left, bV ? nH - stored.bottom : stored.top,
                bH ? nW - stored.left : stored.right, bV ? nH - stored.top : stored.bottom);
}

// Whether the sprite shows one of its picture's drawn pixels at a screen pixel: the pixel's
// centre mapped into the stored pixels (scaled as inkOnScreen scales, the pending mirror undone).
class DrawnPixels
{
public:
    DrawnPixels(Sprite* pSprite, RIR::SmartPtr<Image> pImage)
        : m_pImage(pImage), m_bounds(pSprite->getPhysicalBounds())
    {
        pImage->getFlipFlags(&m_bH, &m_bV);
    }

    bool operator()(int x, int y) const
    {
        const int nW = m_pImage->getPhysicalWidth();
        const int nH = m_pImage->getPhysicalHeight();
        const int nBoundsW = m_bounds.right - m_bounds.left;
        const int nBoundsH = m_bounds.bottom - m_bounds.top;
        if (nBoundsW <= 0 || nBoundsH <= 0 || x < m_bounds.left || y < m_bounds.top ||
            x >= m_bounds.right || y >= m_bounds.bottom)
            return false;
        int nX = (int)(((x - m_bounds.left) + 0.5f) * nW / nBoundsW);
        int nY = (int)(((y - m_bounds.top) + 0.5f) * nH / nBoundsH);
        nX = m_bH ? nW - 1 - nX : nX;
        nY = m_bV ? nH - 1 - nY : nY;
        m_pImage->lock();
        const bool bDrawn = !m_pImage->isPixelTransparent(nX, nY, INK_ALPHA);
        m_pImage->unlock();
        return bDrawn;
    }

private:
    RIR::SmartPtr<Image> m_pImage;
    Rect m_bounds;
    bool m_bH = false;
    bool m_bV = false;
};

// The rectangle of the stored pixels where the written copy differs from the stored picture, and
// how many bands of rows (lines) they make; empty when nothing is written or the two are not of
// one size.
Rect writingOf(Image* pWritten, Image* pStored, int* pnLines)
{
    RIR_TRACE("writingOf");
    *pnLines = 0;
    const int nW = pWritten->getPhysicalWidth();
    const int nH = pWritten->getPhysicalHeight();
    if (nW != pStored->getPhysicalWidth() || nH != pStored->getPhysicalHeight())
        return Rect();
    auto differs = [](const Color& a, const Color& b)
    {
        return std::abs(a.r - b.r) > WRITING_DIFFERENCE ||
               std::abs(a.g - b.g) > WRITING_DIFFERENCE ||
               std::abs(a.b - b.b) > WRITING_DIFFERENCE || std::abs(a.a - b.a) > WRITING_DIFFERENCE;
    };
    Rect r;
    bool bFound = false;
    bool bLastRow = false;
    pWritten->lock();
    pStored->lock();
    for (int y = 0; y < nH; ++y)
    {
        bool bRow = false;
        for (int x = 0; x < nW; ++x)
        {
            if (!differs(pWritten->getPixel(x, y), pStored->getPixel(x, y)))
                continue;
            bRow = true;
            if (!bFound)
                r.set(x, y, x + 1, y + 1);
            else
                r.include(Rect(x, y, x + 1, y + 1));
            bFound = true;
        }
        *pnLines += bRow && !bLastRow ? 1 : 0;
        bLastRow = bRow;
    }
    pStored->unlock();
    pWritten->unlock();
    return r;
}

std::string pictureName(Image* pImage)
{
    const RIR::String sName = pImage->getName();
    if (sName.length() > 0)
        return sName.c_str();
    return "(" + std::to_string(pImage->getWidth()) + " x " + std::to_string(pImage->getHeight()) +
           ", unnamed)";
}

class Collector : public FrameVisitor
{
public:
    explicit Collector(GameApp& app) : m_app(app)
    {
        for (int i = 0; i < app.getModeCount(); ++i)
            m_hLayer[app.getMode(i)] = i;
        for (int i = 0; i < app.getModeCount(); ++i)
            if (DialogMode* pDialog = dynamic_cast<DialogMode*>(app.getMode(i)))
                addTableFrames(pDialog->getTable().get(), i);
    }

    void drawSprite(Sprite* pSprite) override
    {
        RIR_TRACE("Collector::drawSprite");
        if (m_frameSprites.count(pSprite) || pSprite->getAlpha() <= 0.05f)
            return;
        RIR::SmartPtr<Image> pImage = pSprite->getDisplayImage();
        if (!pImage)
            return;
        DrawnItem item;
        auto it = m_hLayer.find(static_cast<GameMode*>(pSprite->getMode()));
        item.nLayer = it == m_hLayer.end() ? (int)m_hLayer.size() : it->second;
        item.ink = inkOnScreen(pSprite, pImage.get(), dynamic_cast<Label*>(pSprite) != nullptr);
        if (item.ink.isEmpty())
            return;
        if (Label* pLabel = dynamic_cast<Label*>(pSprite))
        {
            item.eKind = DK_TEXT;
            item.sName = pLabel->getDisplayText().c_str();
            if (item.sName.empty())
                return;
            item.sCut = labelCut(*pLabel);
            item.nTouchingLines = labelTouchingLines(*pLabel);
            item.nLines = labelLines(*pLabel);
            if (RIR::SmartPtr<Font> pFont = pLabel->getFont())
                item.nBlank = pFont->getTextWidth(" ");
        }
        else if (Button* pButton = dynamic_cast<Button*>(pSprite))
        {
            item.eKind = DK_BUTTON;
            item.bCaption = pButton->getText().length() > 0;
            item.sName = item.bCaption ? pButton->getText().c_str() : pictureName(pImage.get());
        }
        else
        {
            item.sName = pictureName(pImage.get());
            item.eKind = item.sName.find("sep") != std::string::npos ? DK_SEPARATOR : DK_PICTURE;
            item.bFrameDecoration = m_decorations.count(pSprite) > 0;
            item.bOpaque = pSprite->getAlpha() >= 0.99f &&
                           item.ink == pSprite->getPhysicalBounds() && !pImage->hasAlpha();
            item.drawnAt = DrawnPixels(pSprite, pImage);
            addPaintedFrame(pSprite, item);
        }
        m_drawn.lItems.push_back(item);
        if (item.eKind == DK_PICTURE)
        {
            addPaintedRules(pSprite, item);
            addWriting(pSprite, pImage.get(), item);
        }
    }

    void drawCursor(Sprite* /*pCursor*/) override {}

    DrawnScreen take() { return m_drawn; }

private:
    Rect inkOnScreen(Sprite* pSprite, Image* pImage, bool bText)
    {
        return onScreen(pSprite, pImage, shownRect(pImage, m_ink.inkOf(pImage, bText)));
    }

    // A rectangle of the picture's stored pixels, as shown, on the screen.
    static Rect onScreen(Sprite* pSprite, Image* pImage, const Rect& stored)
    {
        const Rect bounds = pSprite->getPhysicalBounds();
        if (stored.isEmpty() || bounds.isEmpty())
            return Rect();
        const float fX = (float)(bounds.right - bounds.left) / (float)pImage->getPhysicalWidth();
        const float fY = (float)(bounds.bottom - bounds.top) / (float)pImage->getPhysicalHeight();
        return Rect(bounds.left + (int)(stored.left * fX), bounds.top + (int)(stored.top * fY),
                    bounds.left + (int)(stored.right * fX + 0.99f),
                    bounds.top + (int)(stored.bottom * fY + 0.99f));
    }

    // The frame of a framed table and of every framed table inside it.
    void addTableFrames(Table* pTable, int nLayer)
    {
        RIR_TRACE("Collector::addTableFrames");
        if (pTable->isFrameEnabled() && pTable->getFrameTable())
        {
            RIR::SmartPtr<Table> pPanel = pTable->getFrameTable();
            RIR::List<RIR::SmartPtr<Sprite>> lPieces = pPanel->getSprites(true);
            for (int n = 0; n < lPieces.getLength(); ++n)
                m_frameSprites.insert(lPieces.get(n).get());
            RIR::List<RIR::SmartPtr<Sprite>> lDecorations = pPanel->getAttachedSprites();
            for (int n = 0; n < lDecorations.getLength(); ++n)
                m_decorations.insert(lDecorations.get(n).get());
            int nX = 0;
            int nY = 0;
            int nW = 0;
            int nH = 0;
            pPanel->getPos(&nX, &nY);
            pPanel->getSize(&nW, &nH);
            FrameStyle* pStyle = m_app.getTheme()->getFrameStyle(pTable->getFrameSpec().c_str());
            DrawnFrame frame;
            frame.outer = Rect(nX, nY, nX + nW, nY + nH);
            frame.inner =
                Rect(nX + thickness(pStyle, FP_LEFT, false), nY + thickness(pStyle, FP_TOP, true),
                     nX + nW - thickness(pStyle, FP_RIGHT, false),
                     nY + nH - thickness(pStyle, FP_BOTTOM, true));
            frame.nLayer = nLayer;
            frame.sName = "dialog frame";
            m_drawn.lFrames.push_back(frame);
        }
        for (int r = 0; r < pTable->getRowCount(); ++r)
            for (int c = 0; c < pTable->getCellCount(r); ++c)
                for (int l = 0; l < pTable->getLayerCount(r, c); ++l)
                    if (Table* pInner = dynamic_cast<Table*>(pTable->getObject(r, c, l).get()))
                        addTableFrames(pInner, nLayer);
    }

    // The drawn thickness of a border: its middle piece's height (top, bottom) or width.
    static int thickness(FrameStyle* pStyle, int nPart, bool bVertical)
    {
        const RIR::SmartPtr<Image>& pPiece = pStyle->lFramePart[nPart];
        return pPiece ? pPiece->getSizeAlong(bVertical) : 0;
    }

    void addPaintedFrame(Sprite* pSprite, const DrawnItem& item)
    {
        for (const PaintedFrame& painted : PAINTED_FRAMES)
        {
            if (item.sName != painted.pszPicture)
                continue;
            const Rect b = pSprite->getBounds();
            const Rect r = painted.nWidth == 0 ? b
                                               : Rect(b.left + painted.nX, b.top + painted.nY,
                                                      b.left + painted.nX + painted.nWidth,
                                                      b.top + painted.nY + painted.nHeight);
            DrawnFrame frame;
            frame.outer = r;
            frame.inner = Rect(r.left + painted.nBorder, r.top + painted.nBorder,
                               r.right - painted.nBorder, r.bottom - painted.nBorder);
            frame.nLayer = item.nLayer;
            frame.sName = painted.pszName;
            m_drawn.lFrames.push_back(frame);
        }
    }

    // The text the game wrote into a picture of WRITTEN_PICTURES, drawn with it: named by the
    // one-time tip whose balloon it is.
    void addWriting(Sprite* pSprite, Image* pImage, const DrawnItem& picture)
    {
        RIR_TRACE("Collector::addWriting");
        bool bWritten = false;
        for (const char* pszPicture : WRITTEN_PICTURES)
            bWritten = bWritten || picture.sName == pszPicture;
        if (!bWritten)
            return;
        RIR::SmartPtr<Image> pStored = m_app.getImage(picture.sName.c_str());
        DrawnItem text;
        text.eKind = DK_TEXT;
        text.nLayer = picture.nLayer;
        text.ink = onScreen(pSprite, pImage,
                            shownRect(pImage, writingOf(pImage, pStored.get(), &text.nLines)));
        if (text.ink.isEmpty())
            return;
        text.sName = "writing on " + picture.sName;
        if (NewFeatureDlg* pTip = dynamic_cast<NewFeatureDlg*>(pSprite->getMode()))
            text.sName = pTip->getText().c_str();
        m_drawn.lItems.push_back(text);
    }

    void addPaintedRules(Sprite* pSprite, const DrawnItem& picture)
    {
        for (const PaintedRule& painted : PAINTED_RULES)
        {
            if (picture.sName != painted.pszPicture)
                continue;
            const Rect b = pSprite->getBounds();
            DrawnItem rule;
            rule.eKind = DK_SEPARATOR;
            rule.sName = picture.sName + " rule";
            rule.ink = Rect(b.left + painted.nX, b.top + painted.nY,
                            b.left + painted.nX + painted.nWidth,
                            b.top + painted.nY + painted.nHeight);
            rule.nLayer = picture.nLayer;
            m_drawn.lItems.push_back(rule);
        }
    }

    GameApp& m_app;
    std::map<GameMode*, int> m_hLayer;
    std::set<Sprite*> m_frameSprites;
    std::set<Sprite*> m_decorations;
    InkCache m_ink;
    DrawnScreen m_drawn;
};

} // namespace

DrawnScreen collectDrawnScreen(GameApp& app)
{
    RIR_TRACE("collectDrawnScreen");
    Collector collector(app);
    walkFrame(app, *app.getVideoDriver(), collector);
    return collector.take();
}

namespace
{

// The width the label wraps its text to.
int wrapWidth(Label& label)
{
    int nTextWidth = label.getTextWidth();
    if (label.getMaxWidth() != 0 && nTextWidth > label.getMaxWidth())
        nTextWidth = label.getMaxWidth();
    return nTextWidth;
}

// How many of the lines the font wraps the label's text into hold something to write.
int writtenLines(Label& label, Font& font)
{
    const RIR::List<RIR::String> lLines =
        font.wrapText(label.getDisplayText().c_str(), wrapWidth(label));
    int nWritten = 0;
    for (int n = 0; n < lLines.getLength(); ++n)
        nWritten += lLines.get(n).trim().length() > 0 ? 1 : 0;
    return nWritten;
}

} // namespace

std::string labelCut(Label& label)
{
    RIR_TRACE("labelCut");
    RIR::SmartPtr<Font> pFont = label.getFont();
    RIR::SmartPtr<Image> pImage = label.getImage();
    if (!pFont || !pImage)
        return "";
    const RIR::String sText = label.getDisplayText();
    const int nMargin = label.getMargin();
    const int nTextWidth = wrapWidth(label);
    RIR::List<RIR::String> lLines = pFont->wrapText(sText.c_str(), nTextWidth);
    const int nLines = lLines.getLength();
    if (nLines == 0)
        return "";
    const int nNeeded = nLines * pFont->getLineHeight() + (nLines - 1) * pFont->getLineSpacing();
    // A label draws its text from (margin, margin) of its picture; without a background the
    // picture also keeps a margin below the text.
    const int nBottom = label.getBackground() ? 0 : nMargin;
    const int nRoom = pImage->getHeight() - nMargin - nBottom;
    if (nNeeded > nRoom)
        return std::to_string(nLines) + " lines need " + std::to_string(nNeeded) +
               " px, its box has " + std::to_string(nRoom);
    int nWidest = 0;
    for (int n = 0; n < nLines; ++n)
        nWidest = std::max(nWidest, pFont->getTextWidth(lLines.get(n).trim().c_str()));
    const int nRoomX = std::min(nTextWidth, pImage->getWidth() - nMargin);
    if (nWidest > nRoomX)
        return "a line is " + std::to_string(nWidest) + " px wide, its box " +
               std::to_string(nRoomX);
    return "";
}

int labelTouchingLines(Label& label)
{
    RIR_TRACE("labelTouchingLines");
    RIR::SmartPtr<Font> pFont = label.getFont();
    RIR::SmartPtr<Image> pImage = label.getImage();
    // On a background the rows of the picture are no measure of the text's lines.
    if (!pFont || !pImage || label.getBackground())
        return 0;
    const int nWritten = writtenLines(label, *pFont);
    if (nWritten < 2)
        return 0;
    // Each written line leaves a band of rows with ink; lines that touch leave one band.
    int nBands = 0;
    bool bInk = false;
    const int nWidth = pImage->getPhysicalWidth();
    pImage->lock();
    for (int y = 0; y < pImage->getPhysicalHeight(); ++y)
    {
        bool bRowInk = false;
        for (int x = 0; x < nWidth && !bRowInk; ++x)
            bRowInk = !pImage->isPixelTransparent(x, y, INK_ALPHA);
        if (bRowInk && !bInk)
            ++nBands;
        bInk = bRowInk;
    }
    pImage->unlock();
    return std::max(0, nWritten - nBands);
}

int labelLines(Label& label)
{
    RIR_TRACE("labelLines");
    RIR::SmartPtr<Font> pFont = label.getFont();
    return pFont ? writtenLines(label, *pFont) : 1;
}
