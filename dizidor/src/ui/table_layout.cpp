// Table: the layout pass (column widths, row heights, cell sizes, the table's size), the
// arrangement pass (position and z order of every layer object) and the debug rectangles. The
// frame panel and the attached sprites are placed in table_frame.cpp.
#include "ui/table.h"

#include "app/gamemode.h"
#include "gfx/color.h"
#include "ui/framepanelbuilder.h"
#include "ui/tableconstraint.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// How deep layouts and arrangements are nested now; -1 outside any.
int s_nLayoutLevel = -1;

// Raises the nesting level for the duration of one pass.
class LayoutLevel
{
public:
    // Raising the level here and lowering it in the destructor keeps the count balanced even when
    // a pass ends by an exception; starting from -1, the outermost pass runs at level 0 and each
    // nested table's pass one deeper.
    LayoutLevel() { ++s_nLayoutLevel; }
    ~LayoutLevel() { --s_nLayoutLevel; }
    LayoutLevel(const LayoutLevel&) = delete;
    LayoutLevel& operator=(const LayoutLevel&) = delete;
};

// Used only for tables whose frame is on; getFrameBuilder raises BadStateException when neither
// the table nor the installation gives a builder.
Rect frameBorders(Table* pTable)
{
    RIR_TRACE("frameBorders");
    return pTable->getFrameBuilder()->getFrameBorders(pTable->getFrameSpec().c_str());
}

} // namespace

// The string is rebuilt only when the level changed, so repeated calls at one level cost nothing;
// it is one static string, so a caller that keeps it must copy it before the level changes.
const RIR::String& Table::getLayoutIndent()
{
    static RIR::String s_sIndent;
    // Outside any pass (level -1) the indent is empty, as at level 0; level 2 gives eight blanks.
    const int nLevel = s_nLayoutLevel < 0 ? 0 : s_nLayoutLevel;
    if (s_sIndent.length() != 4 * nLevel)
    {
        s_sIndent = "";
        for (int i = 0; i < nLevel; ++i)
            s_sIndent += "    ";
    }
    return s_sIndent;
}

// ---- frame-aware helpers ---------------------------------------------------------------------

void Table::measureFramed(const CellLayer& layer, int* pnWidth, int* pnHeight, bool bForLayout)
{
    RIR_TRACE("Table::measureFramed");
    int nWidth = 0;
    int nHeight = 0;
    layer.m_pObject->getSize(&nWidth, &nHeight);
    Table* pTable = layer.m_pTable;
    // Only during layout is a nested table's current size, which an earlier offer may have set,
    // replaced by the size its own request gives it; arrangement measures the size it now has.
    if (pTable && bForLayout)
    {
        // Laid out by getSize when it was not.
        nWidth = pTable->m_nOwnLayoutWidth;
        nHeight = pTable->m_nOwnLayoutHeight;
    }
    // A table's own size covers its content only, so the frame's borders are added here both when
    // laying out and when arranging.
    if (pTable && pTable->isFrameEnabled())
    {
        RIR_TRACE_LINE();
        const Rect b = frameBorders(pTable);
        nWidth += b.left + b.right;
        nHeight += b.top + b.bottom;
    }
    *pnWidth = nWidth;
    *pnHeight = nHeight;
}

// Example: a cell of 200 x 60 and borders of 8 left, 8 right, 6 top and 6 bottom offer the nested
// table 184 x 48 for its content.
void Table::sizeFramed(const CellLayer& layer, int nWidth, int nHeight, uint64_t nPassStart)
{
    RIR_TRACE("Table::sizeFramed");
    Table* pTable = layer.m_pTable;
    if (pTable && pTable->isFrameEnabled())
    {
        RIR_TRACE_LINE();
        const Rect b = frameBorders(pTable);
        nWidth -= b.left + b.right;
        nHeight -= b.top + b.bottom;
    }
    // A serial above nPassStart means the table was laid out during this pass, by the measuring
    // getSize; the comparison uses the size after the borders are taken off.
    if (pTable && pTable->m_bLayoutValid && pTable->m_nLayoutSerial > nPassStart &&
        pTable->keepsRequestedSize(nWidth, nHeight))
        return;
    // Saved before setSize, which would overwrite them; for objects other than tables these zeros
    // are never used.
    const int nOwnWidth = pTable ? pTable->m_nOwnWidth : 0;
    const int nOwnHeight = pTable ? pTable->m_nOwnHeight : 0;
    RIR_TRACE_LINE();
    layer.m_pObject->setSize(nWidth, nHeight);
    if (pTable)
    {
        // An offer, not a request of the table's own: the next layout measures it as before.
        pTable->m_nOwnWidth = nOwnWidth;
        pTable->m_nOwnHeight = nOwnHeight;
    }
}

bool Table::keepsRequestedSize(int nWidth, int nHeight) const
{
    // Only the dimensions setSize would change under the size flags are compared; a table with
    // neither flag always keeps its layout.
    return (!(m_nSizeFlags & TSF_WIDTH) || m_nRequestedWidth == nWidth) &&
           (!(m_nSizeFlags & TSF_HEIGHT) || m_nRequestedHeight == nHeight);
}

void Table::placeFramed(const CellLayer& layer, int nX, int nY, int nZOrder)
{
    RIR_TRACE("Table::placeFramed");
    // Plain objects take position and depth by two calls; a table takes both through placeAt so
    // that it arranges only once.
    Table* pTable = layer.m_pTable;
    if (!pTable)
    {
        RIR_TRACE_LINE();
        layer.m_pObject->setPos(nX, nY);
        RIR_TRACE_LINE();
        layer.m_pObject->setZOrder(nZOrder);
        return;
    }
    if (pTable->isFrameEnabled())
    {
        RIR_TRACE_LINE();
        const Rect b = frameBorders(pTable);
        // The offset puts a framed table's content inside its borders, since the cell's position
        // is where the frame begins.
        nX += b.left;
        nY += b.top;
    }
    RIR_TRACE_LINE();
    pTable->placeAt(Point((float)nX, (float)nY), nZOrder);
}

// ---- layout ----------------------------------------------------------------------------------

uint64_t Table::s_nLayoutCount = 0;

void Table::layout()
{
    RIR_TRACE("Table::layout");
    LayoutLevel level;
    // Tables inside laid out from here on are laid out for this layout.
    const uint64_t nPassStart = s_nLayoutCount;
    m_nWidth = 0;
    m_nHeight = 0;

    std::vector<int> colWidths;
    std::vector<bool> colFlexible;
    std::vector<int> rowHeights;
    RIR::List<RIR::SmartPtr<Constraint>> lConstraints;

    // Measure: the widest and tallest layer of each cell; single cells widen their column,
    // spanning cells become constraints.
    for (int r = 0; r < m_lRows.getLength(); ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        int nRowHeight = 0;
        // c is the first column of the current cell; it advances by the span, so it differs from
        // the cell index i once a cell spans.
        int c = 0;
        for (int i = 0; i < pRow->getLength(); ++i)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(i);
            int nCellW = 0;
            int nCellH = 0;
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                const RIR::SmartPtr<CellLayer> pLayer = pCell->m_lLayers.get(l);
                if (!pLayer->m_pObject)
                    continue;
                int nW = 0;
                int nH = 0;
                RIR_TRACE_LINE();
                measureFramed(*pLayer, &nW, &nH, true);
                // The layers of a cell are stacked, so the cell needs the largest width and height
                // among them.
                if (nW > nCellW)
                    nCellW = nW;
                if (nH > nCellH)
                    nCellH = nH;
            }
            if (nCellH > nRowHeight)
                nRowHeight = nCellH;
            // A span below 1 counts as 1 here and in the cell-size loop below.
            const int nSpan = pCell->m_nSpan < 1 ? 1 : pCell->m_nSpan;
            // Rows may cover different numbers of columns; the column lists grow to the widest
            // row.
            while ((int)colWidths.size() < c + nSpan)
            {
                colWidths.push_back(0);
                colFlexible.push_back(false);
            }
            // A column becomes flexible when any cell over it lacks CF_FIXED_WIDTH; a column is
            // fixed only if every cell covering it is.
            if (!(pCell->m_nFlags & CF_FIXED_WIDTH))
            {
                for (int k = c; k < c + nSpan; ++k)
                    colFlexible[k] = true;
            }
            if (nSpan == 1)
            {
                if (nCellW > colWidths[c])
                    colWidths[c] = nCellW;
            }
            else
            {
                // Spanning cells are handled only after every single cell has set its column's
                // width.
                lConstraints.append(new Constraint(c, c + nSpan - 1, nCellW));
            }
            c += nSpan;
        }
        rowHeights.push_back(nRowHeight);
    }

    // Constraints, in the order made: each widens its columns to its width. Columns without a
    // width share it alone (the others keep theirs); otherwise the width is shared in proportion,
    // the last column taking what the truncated shares leave.
    for (int i = 0; i < lConstraints.getLength(); ++i)
    {
        RIR::SmartPtr<Constraint> pCon = lConstraints.get(i);
        int nSum = 0;
        int nZeros = 0;
        int nLastZero = -1;
        for (int k = pCon->m_nFirst; k <= pCon->m_nLast; ++k)
        {
            nSum += colWidths[k];
            if (colWidths[k] == 0)
            {
                ++nZeros;
                nLastZero = k;
            }
        }
        // An already wide enough span is skipped; when it is not, the proportional branch has no
        // zero column, so nSum is above zero there.
        if (pCon->m_nWidth <= nSum)
            continue;
        if (nZeros > 0)
        {
            // Example: width 101 over two empty columns gives 50 each, the last one taking the
            // remainder to 51.
            const int nShare = pCon->m_nWidth / nZeros;
            for (int k = pCon->m_nFirst; k <= pCon->m_nLast; ++k)
            {
                if (colWidths[k] == 0)
                    colWidths[k] = nShare;
            }
            colWidths[nLastZero] += pCon->m_nWidth - nZeros * nShare;
        }
        else
        {
            int nGiven = 0;
            for (int k = pCon->m_nFirst; k <= pCon->m_nLast; ++k)
            {
                // Example: width 100 over columns of 10 and 20 gives 33 and 66; the last column
                // then takes the lost 1 and becomes 67. The 64-bit product keeps large widths from
                // overflowing.
                colWidths[k] = (int)((int64_t)pCon->m_nWidth * colWidths[k] / nSum);
                nGiven += colWidths[k];
            }
            colWidths[pCon->m_nLast] += pCon->m_nWidth - nGiven;
        }
    }

    const int nCols = (int)colWidths.size();
    const int nRows = (int)rowHeights.size();

    // Extra width up to the requested width, to the flexible columns.
    int nSumWidths = 0;
    int nFlexible = 0;
    for (int k = 0; k < nCols; ++k)
    {
        nSumWidths += colWidths[k];
        if (colFlexible[k])
            ++nFlexible;
    }
    // The width the table's own requested size gives it (what an enclosing layout measures).
    const int nOwnExtraW = m_nOwnWidth - (nCols - 1) * m_nHSpacing - nSumWidths;
    // The added width is rounded down to what the per-column shares really add: 31 extra pixels
    // over 2 flexible columns add 30.
    const int nOwnAddedW =
        nOwnExtraW > 0 && nCols > 0 && nFlexible > 0 ? nOwnExtraW / nFlexible * nFlexible : 0;
    // With no columns, (nCols - 1) times the spacing is negative, hence the clamp at zero.
    m_nOwnLayoutWidth = std::max(0, nSumWidths + nOwnAddedW + (nCols - 1) * m_nHSpacing);
    // The requested width can differ from the table's own when an enclosing layout offered it a
    // size; this one sets the real columns.
    const int nExtraW = m_nRequestedWidth - (nCols - 1) * m_nHSpacing - nSumWidths;
    if (nExtraW > 0 && nCols > 0 && nFlexible > 0)
    {
        const int nShare = nExtraW / nFlexible;
        for (int k = 0; k < nCols; ++k)
        {
            if (colFlexible[k])
                colWidths[k] += nShare;
        }
    }

    // Extra height up to the requested height, to every row.
    int nSumHeights = 0;
    for (int r = 0; r < nRows; ++r)
        nSumHeights += rowHeights[r];
    const int nOwnExtraH = m_nOwnHeight - (nRows - 1) * m_nVSpacing - nSumHeights;
    // Example: 10 extra pixels over 3 rows give each row 3; the leftover pixel is dropped, as in
    // the real share below.
    const int nOwnAddedH = nOwnExtraH > 0 && nRows > 0 ? nOwnExtraH / nRows * nRows : 0;
    m_nOwnLayoutHeight = nRows > 0 ? nSumHeights + nOwnAddedH + (nRows - 1) * m_nVSpacing : 0;
    const int nExtraH = m_nRequestedHeight - (nRows - 1) * m_nVSpacing - nSumHeights;
    if (nExtraH > 0 && nRows > 0)
    {
        const int nShare = nExtraH / nRows;
        for (int r = 0; r < nRows; ++r)
            rowHeights[r] += nShare;
    }

    // Cell sizes, then every layer object is offered its cell's size.
    for (int r = 0; r < nRows; ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        int c = 0;
        for (int i = 0; i < pRow->getLength(); ++i)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(i);
            const int nSpan = pCell->m_nSpan < 1 ? 1 : pCell->m_nSpan;
            int nWidth = 0;
            for (int k = c; k < c + nSpan; ++k)
                nWidth += colWidths[k];
            pCell->m_nWidth = nWidth;
            // Every cell of a row gets the row's height; arrange reads the row height from the
            // row's first cell.
            pCell->m_nHeight = rowHeights[r];
            c += nSpan;
        }
    }
    // Objects are sized only after every cell has its size.
    for (int r = 0; r < nRows; ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        for (int i = 0; i < pRow->getLength(); ++i)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(i);
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                const RIR::SmartPtr<CellLayer> pLayer = pCell->m_lLayers.get(l);
                if (!pLayer->m_pObject)
                    continue;
                RIR_TRACE_LINE();
                // nPassStart lets nested tables laid out by this pass's measuring keep that
                // layout.
                sizeFramed(*pLayer, pCell->m_nWidth, pCell->m_nHeight, nPassStart);
            }
        }
    }

    int nWidth = 0;
    for (int k = 0; k < nCols; ++k)
        nWidth += colWidths[k] + m_nHSpacing;
    // With no columns the sum is minus the spacing, clamped to zero below.
    nWidth -= m_nHSpacing;
    m_nWidth = nWidth > 0 ? nWidth : 0;
    int nHeight = 0;
    for (int r = 0; r < nRows; ++r)
        nHeight += rowHeights[r] + m_nVSpacing;
    m_nHeight = nRows > 0 ? nHeight - m_nVSpacing : 0;
    m_bLayoutValid = true;
    // Taken after every nested layout has finished, so this serial exceeds an enclosing layout's
    // nPassStart; the first serial is 1.
    m_nLayoutSerial = ++s_nLayoutCount;
}

// ---- arrangement -----------------------------------------------------------------------------

void Table::arrange()
{
    RIR_TRACE("Table::arrange");
    LayoutLevel level;
    // Rectangles of the previous arrangement are removed first so they do not pile up.
    removeDebugSprites();
    if (!m_bLayoutValid)
    {
        RIR_TRACE_LINE();
        layout();
    }
    RIR_TRACE_LINE();
    // The frame is placed before the contents and uses the table size this layout just computed.
    updateFrame();

    float fY = m_pos.y;
    for (int r = 0; r < m_lRows.getLength(); ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        // A row without cells takes no room.
        if (pRow->isEmpty())
            continue;
        const int nRowHeight = pRow->get(0)->m_nHeight;
        float fX = m_pos.x;
        for (int i = 0; i < pRow->getLength(); ++i)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(i);
            // The depth advances for every layer, empty ones too, so layer k always sits at z +
            // base + k x step: with z 100, base 3 and step 10, layers go to 103, 113 and 123.
            int nZ = getZOrder() + m_nZBase;
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                RIR::SmartPtr<CellLayer> pLayer = pCell->m_lLayers.get(l);
                RIR::SmartPtr<IVisualObject> pObject = pLayer->m_pObject;
                if (pObject)
                {
                    int nW = 0;
                    int nH = 0;
                    RIR_TRACE_LINE();
                    // Measured as the object now is, after layout offered it the cell's size,
                    // borders included.
                    measureFramed(*pLayer, &nW, &nH);
                    const int nAlign = pLayer->m_nAlign;
                    // Bit 2 aligns right and wins over bit 4 (centre); bit 0x10 aligns bottom and
                    // wins over 0x20 (middle); otherwise left and top. A 50-wide object centred in
                    // a 200-wide cell moves by 75; an object wider than its cell gets a negative
                    // offset.
                    int nDx = 0;
                    if (nAlign & 2)
                        nDx = pCell->m_nWidth - nW;
                    else if (nAlign & 4)
                        nDx = (pCell->m_nWidth - nW) / 2;
                    int nDy = 0;
                    if (nAlign & 0x10)
                        nDy = pCell->m_nHeight - nH;
                    else if (nAlign & 0x20)
                        nDy = (pCell->m_nHeight - nH) / 2;
                    // Only a sprite with an image is shifted by its image's ins point; tables and
                    // other objects ignore the flag.
                    if (pCell->m_nFlags & CF_ADD_HOTSPOT)
                    {
                        Sprite* pSprite = dynamic_cast<Sprite*>(pObject.get());
                        if (pSprite && pSprite->getImage())
                        {
                            int nInsX = 0;
                            int nInsY = 0;
                            pSprite->getImage()->getInsPoint(&nInsX, &nInsY);
                            nDx += nInsX;
                            nDy += nInsY;
                        }
                    }
                    RIR_TRACE_LINE();
                    // The float position is truncated toward zero to whole pixels.
                    placeFramed(*pLayer, (int)(fX + nDx), (int)(fY + nDy), nZ);
                }
                nZ += m_nZStep;
            }
            if (m_bDebugDisplay)
            {
                RIR_TRACE_LINE();
                // Inset by 3 pixels and taken 5 smaller, the rectangle also covers the spacing
                // after the cell; base 192 gives light colours.
                addDebugRect(fX + 3, fY + 3, pCell->m_nWidth + m_nHSpacing - 5,
                             pCell->m_nHeight + m_nVSpacing - 5, 192);
            }
            fX += pCell->m_nWidth + m_nHSpacing;
        }
        if (m_bDebugDisplay)
        {
            RIR_TRACE_LINE();
            // The row rectangle runs to fX, so it includes the spacing after the last cell; base
            // 32 gives dark colours.
            addDebugRect(m_pos.x, fY, (int)(fX - m_pos.x - 1), nRowHeight + m_nVSpacing - 1, 32);
        }
        fY += nRowHeight + m_nVSpacing;
    }
    RIR_TRACE_LINE();
    arrangeAttached();
}

// ---- debug display ---------------------------------------------------------------------------

void Table::addDebugRect(float fX, float fY, int nWidth, int nHeight, int nBase)
{
    RIR_TRACE("Table::addDebugRect");
    // A cell or row too small for its inset shows nothing.
    if (nWidth <= 0 || nHeight <= 0 || !m_pMode)
        return;
    RIR::SmartPtr<Image> pImage = m_pMode->createImage(nWidth, nHeight, false);
    // Each channel lies between base and base + 63, so 192 reaches at most 255 and fits the byte.
    const int nRed = nBase + rand() % 64;
    const int nGreen = nBase + rand() % 64;
    const int nBlue = nBase + rand() % 64;
    pImage->fill(Color((uint8_t)nRed, (uint8_t)nGreen, (uint8_t)nBlue, 255));
    // At table z + 2, the rectangle lies under the bottom layer while the z base stays above 2, as
    // with the default 3.
    RIR::SmartPtr<Sprite> pSprite = new Sprite(pImage, Point(fX, fY), getZOrder() + 2);
    m_pMode->addSprite(pSprite);
    m_lDebugSprites.append(pSprite);
}

void Table::removeDebugSprites()
{
    RIR_TRACE("Table::removeDebugSprites");
    for (int i = 0; i < m_lDebugSprites.getLength(); ++i)
    {
        RIR_TRACE_LINE();
        // m_pMode is not checked here: addDebugRect appends nothing without a mode, so the list is
        // then empty.
        m_pMode->removeObject(m_lDebugSprites.get(i));
    }
    m_lDebugSprites.clear();
}
