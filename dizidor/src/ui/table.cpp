// Table: the model, building, placement setters, look-ups and removal. The layout and the
// arrangement are in table_layout.cpp, the frame panel and the attached sprites in
// table_frame.cpp.
#include "ui/table.h"

#include "app/gamemode.h"
#include "gfx/spritecontroller.h"
#include "ui/framepanelbuilder.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

// The table starts visible at (0, 0) with both size flags set, so setSize changes width and
// height. It has no spacing, padding or frame, and its layout is invalid until first asked for.
Table::Table(GameMode* pMode)
    : m_pos(0.0f, 0.0f), m_bVisible(true), m_nWidth(0), m_nHeight(0), m_bLayoutValid(false),
      m_nLayoutSerial(0), m_nRequestedWidth(0), m_nRequestedHeight(0), m_nOwnWidth(0),
      m_nOwnHeight(0), m_nOwnLayoutWidth(0), m_nOwnLayoutHeight(0), m_nHSpacing(0), m_nVSpacing(0),
      m_bFrameOn(false), m_nZOrder(0), m_bOwnsContents(false), m_sFrameSpec(""),
      m_sOldFrameSpec(""), m_pMode(pMode), m_nSizeFlags(TSF_WIDTH | TSF_HEIGHT),
      m_bDebugDisplay(false), m_rMargin(0, 0, 0, 0), m_nZBase(3), m_nZStep(10), m_sName(""),
      m_bClipped(false), m_pFrameBuilder(nullptr)
{
    RIR_TRACE("Table::Table");
}

Table::~Table()
{
    RIR_TRACE("Table::~Table");
    // Attached-sprite records are always deleted. Cell contents are removed and let go only when
    // the table owns them.
    m_lAttached.clearAndDelete();
    if (m_bOwnsContents)
    {
        RIR_TRACE_LINE();
        destroyContents();
    }
}

// ---- IVisualObject ---------------------------------------------------------------------------

Point Table::getSizePoint()
{
    RIR_TRACE("Table::getSizePoint");
    int nWidth = 0;
    int nHeight = 0;
    getSize(&nWidth, &nHeight);
    return Point((float)nWidth, (float)nHeight);
}

void Table::getSize(int* pnWidth, int* pnHeight)
{
    RIR_TRACE("Table::getSize");
    // The layout runs lazily: any size asked for while the layout is invalid lays the table out
    // first.
    if (!m_bLayoutValid)
    {
        RIR_TRACE_LINE();
        layout();
    }
    if (pnWidth)
        *pnWidth = m_nWidth;
    if (pnHeight)
        *pnHeight = m_nHeight;
}

void Table::setSizePoint(const Point& size)
{
    RIR_TRACE("Table::setSizePoint");
    setSize((int)size.x, (int)size.y);
}

void Table::setSize(int nWidth, int nHeight)
{
    RIR_TRACE("Table::setSize");
    // A dimension changes only when its flag is set. With only TSF_WIDTH, setSize(200, 100) sets
    // the width, requested width and own width to 200 and leaves the height unchanged. Either way
    // the layout becomes invalid, but nothing is arranged here.
    if (m_nSizeFlags & TSF_WIDTH)
    {
        m_nWidth = nWidth;
        m_nRequestedWidth = nWidth;
        m_nOwnWidth = nWidth;
    }
    if (m_nSizeFlags & TSF_HEIGHT)
    {
        m_nHeight = nHeight;
        m_nRequestedHeight = nHeight;
        m_nOwnHeight = nHeight;
    }
    m_bLayoutValid = false;
}

Point Table::getPosPoint()
{
    return m_pos;
}

void Table::getPosFloat(float* pfX, float* pfY)
{
    if (pfX)
        *pfX = m_pos.x;
    if (pfY)
        *pfY = m_pos.y;
}

void Table::getPos(int* pnX, int* pnY)
{
    // Float coordinates are truncated toward zero, so 12.7 gives 12.
    if (pnX)
        *pnX = (int)m_pos.x;
    if (pnY)
        *pnY = (int)m_pos.y;
}

void Table::setPosPoint(const Point& pos)
{
    RIR_TRACE("Table::setPosPoint");
    // Moving re-arranges the contents at the new place but leaves the layout valid, since position
    // does not change sizes.
    m_pos = pos;
    arrange();
}

void Table::setPosFloat(float fX, float fY)
{
    RIR_TRACE("Table::setPosFloat");
    setPosPoint(Point(fX, fY));
}

void Table::setPos(int nX, int nY)
{
    RIR_TRACE("Table::setPos");
    setPosPoint(Point((float)nX, (float)nY));
}

void Table::setZOrder(int nZOrder)
{
    RIR_TRACE("Table::setZOrder");
    m_nZOrder = nZOrder;
    arrange();
}

void Table::placeAt(const Point& pos, int nZOrder)
{
    RIR_TRACE("Table::placeAt");
    // Both values are set before one arrange, instead of one arrange per setter.
    m_pos = pos;
    m_nZOrder = nZOrder;
    arrange();
}

void Table::setVisible(bool bVisible)
{
    RIR_TRACE("Table::setVisible");
    m_bVisible = bVisible;
    // A hidden sprite measures nothing: a layout made while the contents were hidden (or shown)
    // no longer holds once they are shown (or hidden).
    m_bLayoutValid = false;
    forEachCellObject(
        [bVisible](const RIR::SmartPtr<IVisualObject>& pObject)
        {
            RIR_TRACE_LINE();
            pObject->setVisible(bVisible);
        });
    // The frame panel and the attached sprites follow the visibility of the cell objects.
    if (m_pFrameTable)
    {
        RIR_TRACE_LINE();
        m_pFrameTable->setVisible(bVisible);
    }
    for (int i = 0; i < m_lAttached.getLength(); ++i)
    {
        RIR_TRACE_LINE();
        m_lAttached.get(i)->m_pSprite->setVisible(bVisible);
    }
}

void Table::setClipRect(const Rect& clip)
{
    RIR_TRACE("Table::setClipRect");
    // The rectangle and flag are stored, and the clip goes to every cell object and the frame
    // table; attached sprites are not given it here.
    m_bClipped = true;
    m_rClip = clip;
    forEachCellObject([&clip](const RIR::SmartPtr<IVisualObject>& pObject) {
        RIR_TRACE_LINE();
        pObject->setClipRect(clip);
    });
    if (m_pFrameTable)
    {
        RIR_TRACE_LINE();
        m_pFrameTable->setClipRect(clip);
    }
}

void Table::clearClipRect()
{
    RIR_TRACE("Table::clearClipRect");
    m_bClipped = false;
    forEachCellObject([](const RIR::SmartPtr<IVisualObject>& pObject) {
        RIR_TRACE_LINE();
        pObject->clearClipRect();
    });
    if (m_pFrameTable)
    {
        RIR_TRACE_LINE();
        m_pFrameTable->clearClipRect();
    }
}

// ---- building --------------------------------------------------------------------------------

RIR::SmartPtr<TableRow> Table::lastRow()
{
    // A table with no rows gets one, so add and newCell work without a first newRow.
    if (m_lRows.isEmpty())
        m_lRows.append(new TableRow());
    return m_lRows.getLast();
}

void Table::newRow()
{
    RIR_TRACE("Table::newRow");
    // Later cells and objects go into this row.
    m_lRows.append(new TableRow());
}

void Table::newCell(int nSpan)
{
    RIR_TRACE("Table::newCell");
    // The cell goes into the last row, which is made if there is none. Objects added next become
    // layers of this cell.
    lastRow()->append(new Cell(nSpan));
}

RIR::SmartPtr<Cell> Table::getLastCell()
{
    RIR_TRACE("Table::getLastCell");
    RIR::SmartPtr<TableRow> pRow = lastRow();
    // An empty row gets a cell of span 1, so an object added right after newRow still has a cell.
    if (pRow->isEmpty())
        pRow->append(new Cell(1));
    return pRow->getLast();
}

void Table::add(RIR::SmartPtr<IVisualObject> pObject, int nAlign)
{
    RIR_TRACE("Table::add");
    RIR_ASSERT(pObject);
    RIR::SmartPtr<Cell> pCell = getLastCell();
    // Objects added to the same cell stack up as layers in the order they were added.
    pCell->m_lLayers.append(new CellLayer(pObject, nAlign));
    if (RIR::SmartPtr<Sprite> pSprite = RIR::dynamicCast<Sprite>(pObject))
    {
        // A sprite not yet in a mode joins the table's mode, which must then exist. A sprite
        // already in a mode stays where it is.
        if (!pSprite->getMode())
        {
            RIR_ASSERT(m_pMode);
            RIR_TRACE_LINE();
            m_pMode->addSprite(pSprite);
        }
    }
    else if (RIR::SmartPtr<Table> pTable = RIR::dynamicCast<Table>(pObject))
    {
        // Nested tables are recorded so that findObject and invalidateLayout reach into them.
        m_lSubTables.append(pTable);
    }
    // The layout is only marked invalid; nothing is arranged here.
    m_bLayoutValid = false;
}

void Table::setCellFlags(int nFlags)
{
    RIR_TRACE("Table::setCellFlags");
    // The flags go to the last cell, which is made, with its row, if there is none.
    getLastCell()->m_nFlags = nFlags;
}

void Table::nameLast(const char* pszName)
{
    RIR_TRACE("Table::nameLast");
    RIR::SmartPtr<Cell> pCell;
    // Unlike add, this makes no row or cell. The last layer of the last cell must already hold an
    // object, or this throws.
    if (!m_lRows.isEmpty() && !m_lRows.getLast()->isEmpty())
        pCell = m_lRows.getLast()->getLast();
    if (!pCell || pCell->m_lLayers.isEmpty() || !pCell->m_lLayers.getLast()->m_pObject)
    {
        RIR_THROW(BadStateException,
                  RIR::String::format("Table::nameLast(\"%s\"): the current cell holds no object",
                                      pszName ? pszName : "")
                      .c_str());
    }
    m_hNamed.set(RIR::String(pszName), pCell->m_lLayers.getLast()->m_pObject);
}

RIR::SmartPtr<IVisualObject> Table::findObject(const char* pszName)
{
    RIR_TRACE("Table::findObject");
    RIR::String sName(pszName);
    // The table's own names are looked up first. Then each nested table is searched depth first,
    // in the order added, and the first match wins; null comes back when none holds the name.
    if (m_hNamed.contains(sName))
        return m_hNamed.get(sName);
    for (int i = 0; i < m_lSubTables.getLength(); ++i)
    {
        RIR_TRACE_LINE();
        RIR::SmartPtr<IVisualObject> pFound = m_lSubTables.get(i)->findObject(pszName);
        if (pFound)
            return pFound;
    }
    return nullptr;
}

// ---- configuration ---------------------------------------------------------------------------

void Table::setSpacing(int nSpacing)
{
    RIR_TRACE("Table::setSpacing");
    m_nHSpacing = nSpacing;
    m_nVSpacing = nSpacing;
    // Both spacings change, then the layout is invalidated, nested tables included, and the
    // contents are arranged at once.
    relayout();
}

void Table::setHSpacing(int nSpacing)
{
    RIR_TRACE("Table::setHSpacing");
    m_nHSpacing = nSpacing;
    relayout();
}

void Table::setVSpacing(int nSpacing)
{
    RIR_TRACE("Table::setVSpacing");
    m_nVSpacing = nSpacing;
    relayout();
}

void Table::setFrame(const char* pszStyle)
{
    RIR_TRACE("Table::setFrame");
    // The style is only stored; unlike the spacing setters, nothing is laid out or arranged here.
    m_bFrameOn = true;
    m_sFrameSpec = pszStyle ? pszStyle : "";
}

void Table::setPadding(int nTop, int nLeft, int nBottom, int nRight)
{
    RIR_TRACE("Table::setPadding");
    // Only stored, like the frame and the z base and step; no relayout follows.
    m_rMargin.top = nTop;
    m_rMargin.left = nLeft;
    m_rMargin.bottom = nBottom;
    m_rMargin.right = nRight;
}

void Table::setZBaseStep(int nBase, int nStep)
{
    RIR_TRACE("Table::setZBaseStep");
    m_nZBase = nBase;
    m_nZStep = nStep;
}

IFramePanelBuilder* Table::getFrameBuilder() const
{
    RIR_TRACE("Table::getFrameBuilder");
    // A builder of the table's own is used before the installed one. With neither, this throws.
    IFramePanelBuilder* pBuilder =
        m_pFrameBuilder ? m_pFrameBuilder : IFramePanelBuilder::getInstalled();
    if (!pBuilder)
    {
        RIR_THROW(
            BadStateException,
            RIR::String::format("Table '%s' has a frame, but no theme is installed to draw it",
                                m_sName.c_str())
                .c_str());
    }
    return pBuilder;
}

// ---- attached sprites ------------------------------------------------------------------------

void Table::attachSprite(RIR::SmartPtr<Sprite> pSprite, int nAnchor, int nZOffset)
{
    RIR_TRACE("Table::attachSprite");
    RIR_ASSERT(pSprite);
    AttachedSprite* pAttached = new AttachedSprite(pSprite, nAnchor, nZOffset);
    // A record that has an animation gets an SCPlayAnimation controller on its sprite. The record
    // belongs to the list and is deleted by clearAndDelete.
    if (pAttached->m_pAnim)
    {
        RIR_TRACE_LINE();
        pSprite->addController(new SCPlayAnimation(false, false));
    }
    m_lAttached.append(pAttached);
    // Only the attached sprites are placed; the cells are not arranged again.
    arrangeAttached();
}

RIR::List<RIR::SmartPtr<Sprite>> Table::getAttachedSprites()
{
    RIR_TRACE("Table::getAttachedSprites");
    RIR::List<RIR::SmartPtr<Sprite>> lSprites;
    // The sprites are collected into a new list, so later attachments do not change what the
    // caller holds.
    for (int i = 0; i < m_lAttached.getLength(); ++i)
        lSprites.append(m_lAttached.get(i)->m_pSprite);
    return lSprites;
}

// ---- look-up ---------------------------------------------------------------------------------

int Table::getCellCount(int nRow) const
{
    RIR_TRACE("Table::getCellCount");
    // The indices are not checked here; they are passed straight to List::get.
    return m_lRows.get(nRow)->getLength();
}

int Table::getLayerCount(int nRow, int nCell) const
{
    RIR_TRACE("Table::getLayerCount");
    return getCell(nRow, nCell)->m_lLayers.getLength();
}

RIR::SmartPtr<IVisualObject> Table::getObject(int nRow, int nCell, int nLayer) const
{
    RIR_TRACE("Table::getObject");
    return getCell(nRow, nCell)->m_lLayers.get(nLayer)->m_pObject;
}

RIR::SmartPtr<Cell> Table::getCell(int nRow, int nCell) const
{
    RIR_TRACE("Table::getCell");
    return m_lRows.get(nRow)->get(nCell);
}

RIR::List<RIR::SmartPtr<Sprite>> Table::getSprites(bool bRecursive)
{
    RIR_TRACE("Table::getSprites");
    RIR::List<RIR::SmartPtr<Sprite>> lSprites;
    // With bRecursive, the frame table's sprites come first, then the cells' sprites and nested
    // tables' sprites in cell order. Without it, nested tables and the frame are skipped. Attached
    // sprites are never included.
    if (bRecursive && m_bFrameOn && m_pFrameTable)
    {
        RIR_TRACE_LINE();
        lSprites.appendAll(m_pFrameTable->getSprites(true));
    }
    for (int r = 0; r < m_lRows.getLength(); ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        for (int c = 0; c < pRow->getLength(); ++c)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(c);
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                RIR::SmartPtr<IVisualObject> pObject = pCell->m_lLayers.get(l)->m_pObject;
                if (RIR::SmartPtr<Sprite> pSprite = RIR::dynamicCast<Sprite>(pObject))
                {
                    lSprites.append(pSprite);
                }
                else if (RIR::SmartPtr<Table> pTable = RIR::dynamicCast<Table>(pObject))
                {
                    if (bRecursive)
                    {
                        RIR_TRACE_LINE();
                        lSprites.appendAll(pTable->getSprites(true));
                    }
                }
            }
        }
    }
    return lSprites;
}

// ---- arranging and removal -------------------------------------------------------------------

void Table::relayout()
{
    RIR_TRACE("Table::relayout");
    // The layout is marked invalid through every nested table before arranging, so grown contents
    // are measured again.
    invalidateLayout();
    arrange();
}

void Table::invalidateLayout()
{
    RIR_TRACE("Table::invalidateLayout");
    m_bLayoutValid = false;
    // A table inside measures its own objects only when its layout is invalid: without this a
    // text that grew in a nested table would keep the size it had at the nested table's last
    // layout.
    for (int i = 0; i < m_lSubTables.getLength(); ++i)
        m_lSubTables.get(i)->invalidateLayout();
}

void Table::removeContentsFromMode()
{
    RIR_TRACE("Table::removeContentsFromMode");
    // Sprites leave the mode but stay in their cells, so the table still holds them. Nested tables
    // do the same for their own sprites.
    for (int r = 0; r < m_lRows.getLength(); ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        for (int c = 0; c < pRow->getLength(); ++c)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(c);
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                RIR::SmartPtr<IVisualObject> pObject = pCell->m_lLayers.get(l)->m_pObject;
                if (RIR::SmartPtr<Sprite> pSprite = RIR::dynamicCast<Sprite>(pObject))
                {
                    RIR_ASSERT(m_pMode);
                    RIR_TRACE_LINE();
                    m_pMode->removeObject(pSprite);
                }
                else if (RIR::SmartPtr<Table> pTable = RIR::dynamicCast<Table>(pObject))
                {
                    RIR_TRACE_LINE();
                    pTable->removeContentsFromMode();
                }
            }
        }
    }
    RIR_TRACE_LINE();
    // The attached sprites leave their mode too, and their records are deleted.
    removeAttachedFromMode();
}

void Table::removeAttachedFromMode()
{
    RIR_TRACE("Table::removeAttachedFromMode");
    for (int i = 0; i < m_lAttached.getLength(); ++i)
    {
        RIR::SmartPtr<Sprite> pSprite = m_lAttached.get(i)->m_pSprite;
        // Whoever attached it put it into a mode; it leaves that mode.
        if (SpriteOwner* pOwner = pSprite->getMode())
        {
            RIR_TRACE_LINE();
            pOwner->removeObject(pSprite);
        }
    }
    m_lAttached.clearAndDelete();
}

void Table::destroyContents()
{
    RIR_TRACE("Table::destroyContents");
    for (int r = 0; r < m_lRows.getLength(); ++r)
    {
        RIR::SmartPtr<TableRow> pRow = m_lRows.get(r);
        for (int c = 0; c < pRow->getLength(); ++c)
        {
            RIR::SmartPtr<Cell> pCell = pRow->get(c);
            for (int l = 0; l < pCell->m_lLayers.getLength(); ++l)
            {
                RIR::SmartPtr<CellLayer> pLayer = pCell->m_lLayers.get(l);
                RIR::SmartPtr<IVisualObject> pObject = pLayer->m_pObject;
                if (RIR::SmartPtr<Sprite> pSprite = RIR::dynamicCast<Sprite>(pObject))
                {
                    RIR_ASSERT(m_pMode);
                    RIR_TRACE_LINE();
                    m_pMode->removeObject(pSprite);
                }
                else if (RIR::SmartPtr<Table> pTable = RIR::dynamicCast<Table>(pObject))
                {
                    RIR_TRACE_LINE();
                    pTable->destroyContents();
                }
                // Each layer keeps its place in its cell but drops its object and table
                // references.
                pLayer->m_pObject = nullptr;
                pLayer->m_pTable = nullptr;
            }
        }
    }
    RIR_TRACE_LINE();
    removeAttachedFromMode();
    if (m_pFrameTable)
    {
        // The frame is turned off only when a frame panel exists. The panel's own contents are
        // destroyed before it is dropped.
        m_bFrameOn = false;
        RIR_TRACE_LINE();
        m_pFrameTable->destroyContents();
        m_pFrameTable = nullptr;
    }
    // No panel is built any more: a frame turned on again builds a new one.
    m_sOldFrameSpec = "";
}

void Table::clear()
{
    RIR_TRACE("Table::clear");
    // The sprites leave the mode first; then all rows are dropped, so the next add starts a fresh
    // first row.
    removeContentsFromMode();
    m_lRows.clear();
}
