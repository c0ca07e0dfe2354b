// LayoutRules: the rules on the drawn rectangles of one screen (layoutrules.h).
#include "layoutrules.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <utility>

namespace
{

int width(const Rect& r)
{
    return r.right - r.left;
}

int height(const Rect& r)
{
    return r.bottom - r.top;
}

// The two overlap or touch: no pixel column or row lies between them.
bool touches(const Rect& a, const Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// How far the inner rectangle keeps from the edges of the outer one: the least of the four
// distances, negative when it sticks out.
int insetOf(const Rect& inner, const Rect& outer)
{
    return std::min(std::min(inner.left - outer.left, outer.right - inner.right),
                    std::min(inner.top - outer.top, outer.bottom - inner.bottom));
}

bool centreInside(const Rect& r, const Rect& area)
{
    const int nX = (r.left + r.right) / 2;
    const int nY = (r.top + r.bottom) / 2;
    return nX >= area.left && nX < area.right && nY >= area.top && nY < area.bottom;
}

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

const char* kindWord(DrawnKind eKind)
{
    switch (eKind)
    {
    case DK_TEXT:
        return "text";
    case DK_BUTTON:
        return "button";
    case DK_SEPARATOR:
        return "separator";
    default:
        return "picture";
    }
}

class Checker
{
public:
    Checker(const std::vector<DrawnItem>& lItems, const std::vector<DrawnFrame>& lFrames,
            const LayoutCheckOptions& options)
        : m_lItems(lItems), m_lFrames(lFrames), m_screen(0, 0, options.nWidth, options.nHeight),
          m_nLayers(options.nLayers), m_bScrolls(options.bScrolls)
    {
        if (m_bScrolls)
            trimScrolled();
        findBackgrounds();
    }

    std::vector<LayoutFinding> run()
    {
        RIR_TRACE("Checker::run");
        for (size_t i = 0; i < m_lItems.size(); ++i)
        {
            const DrawnItem& item = m_lItems[i];
            if (item.nLayer >= m_nLayers || item.ink.isEmpty())
                continue;
            if (item.eKind == DK_TEXT || item.eKind == DK_BUTTON)
                checkOnScreen(item);
            if (item.eKind == DK_TEXT)
            {
                checkLines(item);
                for (size_t j = 0; j < m_lItems.size(); ++j)
                    if (j != i && !isCoveredUnder(i, j))
                        checkTextAgainst(item, m_lItems[j], j < i);
                for (size_t j = i + 1; j < m_lItems.size(); ++j)
                    checkGapBeside(item, m_lItems[j]);
            }
            if (item.eKind == DK_BUTTON)
                for (size_t j = 0; j < m_lItems.size(); ++j)
                    if (j != i && !isCoveredUnder(i, j))
                        checkButtonAgainst(item, m_lItems[j], j < i);
            checkFrame(item);
        }
        return m_lFindings;
    }

private:
    void add(const DrawnItem& item, const std::string& sProblem)
    {
        m_lFindings.push_back(
            {std::string(kindWord(item.eKind)) + " " + quoted(item.sName), sProblem});
    }

    // What scrolls is seen as far as it is on the screen and not behind an opaque strip across
    // the screen drawn over it.
    void trimScrolled()
    {
        for (size_t i = 0; i < m_lItems.size(); ++i)
        {
            Rect& ink = m_lItems[i].ink;
            ink = ink.intersect(m_screen);
            for (size_t j = i + 1; j < m_lItems.size() && !ink.isEmpty(); ++j)
            {
                const DrawnItem& strip = m_lItems[j];
                if (!strip.bOpaque || strip.nLayer != m_lItems[i].nLayer || strip.ink.left > 0 ||
                    strip.ink.right < m_screen.right)
                    continue;
                if (strip.ink.top <= ink.top && strip.ink.bottom > ink.top)
                    ink.top = std::min(strip.ink.bottom, ink.bottom);
                if (strip.ink.bottom >= ink.bottom && strip.ink.top < ink.bottom)
                    ink.bottom = std::max(strip.ink.top, ink.top);
            }
        }
    }

    // A picture is the screen's background when it covers the screen, alone or with the other
    // copies of itself in its layer (a tiled backdrop); on a scrolling screen also when it spans
    // the screen's width (the bands its texts scroll through).
    void findBackgrounds()
    {
        std::map<std::pair<int, std::string>, Rect> hUnion;
        for (const DrawnItem& item : m_lItems)
        {
            if (item.eKind != DK_PICTURE || item.ink.isEmpty())
                continue;
            auto key = std::make_pair(item.nLayer, item.sName);
            auto it = hUnion.find(key);
            if (it == hUnion.end())
                hUnion[key] = item.ink;
            else
                it->second = it->second.getUnion(item.ink);
        }
        for (const auto& entry : hUnion)
        {
            const Rect& r = entry.second;
            const bool bWide = r.left <= 0 && r.right >= m_screen.right;
            if (bWide && (m_bScrolls || (r.top <= 0 && r.bottom >= m_screen.bottom)))
                m_backgrounds.insert(entry.first);
        }
    }

    bool isBackground(const DrawnItem& item) const
    {
        return item.eKind == DK_PICTURE &&
               m_backgrounds.count(std::make_pair(item.nLayer, item.sName)) > 0;
    }

    void checkOnScreen(const DrawnItem& item)
    {
        if (m_bScrolls)
            return;
        if (insetOf(item.ink, m_screen) < 0)
            add(item, "lies partly off the " + std::to_string(width(m_screen)) + " x " +
                          std::to_string(height(m_screen)) + " screen (" +
                          item.ink.toString().c_str() + ")");
    }

    void checkLines(const DrawnItem& item)
    {
        if (!item.sCut.empty())
            add(item, "is cut: " + item.sCut);
        if (item.nTouchingLines > 0)
            add(item, "has " + std::to_string(item.nTouchingLines) +
                          (item.nTouchingLines == 1 ? " line" : " lines") +
                          " touching the next one");
    }

    // Whether item j, drawn before text i, lies under a picture drawn between them that holds
    // the whole text: the text's backdrop hides it where they meet.
    bool isCoveredUnder(size_t i, size_t j) const
    {
        for (size_t k = j + 1; k < i; ++k)
        {
            const DrawnItem& backdrop = m_lItems[k];
            if (backdrop.eKind == DK_PICTURE && backdrop.nLayer == m_lItems[i].nLayer &&
                !isBackground(backdrop) && insetOf(m_lItems[i].ink, backdrop.ink) >= 0)
                return true;
        }
        return false;
    }

    // bSeen: the pair was met the other way round already (text against text).
    void checkTextAgainst(const DrawnItem& text, const DrawnItem& other, bool bSeen)
    {
        if (other.nLayer != text.nLayer || other.ink.isEmpty() || isBackground(other))
            return;
        if (!touches(text.ink, other.ink))
            return;
        switch (other.eKind)
        {
        case DK_TEXT:
            if (!bSeen)
                add(text, "crosses or touches the text " + quoted(other.sName));
            break;
        case DK_SEPARATOR:
            add(text, "crosses or touches a separator (" + other.sName + ")");
            break;
        case DK_BUTTON:
            add(text, "crosses or touches the button " + quoted(other.sName));
            break;
        case DK_PICTURE:
        {
            const int nInset = insetOf(text.ink, other.ink);
            if (nInset < 0 && !drawnNear(other, text.ink))
                break;
            if (nInset < 0)
                add(text, "crosses the edge of the picture " + other.sName);
            else if (nInset < MIN_INSET)
                add(text, "stands " + std::to_string(nInset) + " px from the edge of the picture " +
                              other.sName + " (at least " + std::to_string(MIN_INSET) + ")");
            break;
        }
        }
    }

    // Whether one of the picture's drawn pixels lies on the rectangle or next to it; every pixel
    // of its ink counts when its drawn pixels are not known.
    static bool drawnNear(const DrawnItem& picture, const Rect& r)
    {
        const Rect near =
            Rect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1).intersect(picture.ink);
        if (!picture.drawnAt)
            return !near.isEmpty();
        for (int y = near.top; y < near.bottom; ++y)
            for (int x = near.left; x < near.right; ++x)
                if (picture.drawnAt(x, y))
                    return true;
        return false;
    }

    // Two texts of one line side by side on a line keep ENTRY_GAP_BLANKS word spaces apart
    // (the wider blank of the two fonts), unless a separator stands between them. Texts that
    // touch are a finding of their own.
    void checkGapBeside(const DrawnItem& a, const DrawnItem& b)
    {
        if (b.eKind != DK_TEXT || b.nLayer != a.nLayer || b.ink.isEmpty() || a.nLines != 1 ||
            b.nLines != 1)
            return;
        const int nBlank = std::max(a.nBlank, b.nBlank);
        const int nOverlap = std::min(a.ink.bottom, b.ink.bottom) - std::max(a.ink.top, b.ink.top);
        if (nBlank <= 0 || 2 * nOverlap < std::min(height(a.ink), height(b.ink)))
            return;
        const bool bAFirst = a.ink.right <= b.ink.left;
        const Rect& left = bAFirst ? a.ink : b.ink;
        const Rect& right = bAFirst ? b.ink : a.ink;
        const int nGap = right.left - left.right;
        const int nWanted = ENTRY_GAP_BLANKS * nBlank;
        if (nGap <= 0 || nGap >= nWanted)
            return;
        const Rect between(left.right, std::max(left.top, right.top), right.left,
                           std::min(left.bottom, right.bottom));
        for (const DrawnItem& sep : m_lItems)
            if (sep.eKind == DK_SEPARATOR && sep.nLayer == a.nLayer &&
                sep.ink.left >= between.left && sep.ink.right <= between.right &&
                sep.ink.top < between.bottom && between.top < sep.ink.bottom)
                return;
        add(bAFirst ? a : b, "stands " + std::to_string(nGap) + " px from the text " +
                                 quoted((bAFirst ? b : a).sName) +
                                 " beside it on its line (at least " + std::to_string(nWanted) +
                                 ", " + std::to_string(ENTRY_GAP_BLANKS) +
                                 " word spaces): the two read as one phrase");
    }

    // A button keeps clear of the other buttons; one with a caption (a text too) crosses no
    // picture's edge. bSeen: the pair was met the other way round already.
    void checkButtonAgainst(const DrawnItem& button, const DrawnItem& other, bool bSeen)
    {
        if (other.nLayer != button.nLayer || other.ink.isEmpty() || isBackground(other) ||
            !touches(button.ink, other.ink))
            return;
        if (other.eKind == DK_BUTTON && !bSeen)
            add(button, "crosses or touches the button " + quoted(other.sName));
        else if (other.eKind == DK_PICTURE && button.bCaption && !other.bFrameDecoration &&
                 insetOf(button.ink, other.ink) < 0 && insetOf(other.ink, button.ink) < 0)
            add(button, "crosses the edge of the picture " + other.sName);
    }

    // The frame the item lies in: of those whose outer edge holds its centre, the smallest.
    const DrawnFrame* frameOf(const DrawnItem& item) const
    {
        const DrawnFrame* pBest = nullptr;
        long long nBestArea = LLONG_MAX;
        for (const DrawnFrame& frame : m_lFrames)
        {
            if (frame.nLayer != item.nLayer || !centreInside(item.ink, frame.outer))
                continue;
            const long long nArea = (long long)width(frame.outer) * height(frame.outer);
            if (nArea < nBestArea)
            {
                pBest = &frame;
                nBestArea = nArea;
            }
        }
        return pBest;
    }

    void checkFrame(const DrawnItem& item)
    {
        if (item.bFrameDecoration || isBackground(item))
            return;
        const DrawnFrame* pFrame = frameOf(item);
        // A picture with a frame painted into it is not inside its own frame.
        if (!pFrame || (item.eKind == DK_PICTURE && insetOf(pFrame->outer, item.ink) >= 0))
            return;
        const int nInset = insetOf(item.ink, pFrame->inner);
        const bool bReadable = item.eKind == DK_TEXT || item.eKind == DK_BUTTON;
        const int nWanted = bReadable ? MIN_INSET : 0;
        if (nInset < 0)
            add(item, "crosses the inner edge of the " + pFrame->sName);
        else if (nInset < nWanted)
            add(item, "stands " + std::to_string(nInset) + " px inside the inner edge of the " +
                          pFrame->sName + " (at least " + std::to_string(nWanted) + ")");
    }

    std::vector<DrawnItem> m_lItems;
    const std::vector<DrawnFrame>& m_lFrames;
    Rect m_screen;
    int m_nLayers;
    bool m_bScrolls;
    std::set<std::pair<int, std::string>> m_backgrounds;
    std::vector<LayoutFinding> m_lFindings;
};

} // namespace

std::vector<LayoutFinding> checkLayout(const std::vector<DrawnItem>& lItems,
                                       const std::vector<DrawnFrame>& lFrames,
                                       const LayoutCheckOptions& options)
{
    RIR_TRACE("checkLayout");
    return Checker(lItems, lFrames, options).run();
}
