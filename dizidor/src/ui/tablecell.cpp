/*
 * Builds cells, raising any span below one to one, and layers, which note once whether their
 * object is a nested table.
 */
#include "ui/tablecell.h"

#include "ui/table.h"

#include "rir2/calltrace.h"

Cell::Cell(int nSpan) : m_nSpan(nSpan < 1 ? 1 : nSpan), m_nWidth(0), m_nHeight(0), m_nFlags(0)
{
    RIR_TRACE("Cell::Cell");
}

CellLayer::CellLayer(RIR::SmartPtr<IVisualObject> pObject, int nAlign)
    : m_pObject(pObject), m_pTable(dynamic_cast<Table*>(pObject.get())), m_nAlign(nAlign)
{
}
