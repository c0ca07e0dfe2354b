// Table model: building rows and cells, which mode the contents join, size requests, named
// objects, look-ups, and taking the contents out of the mode.
#include "app/gamemode.h"
#include "gfx/sprite.h"
#include "ui/table.h"

#include "tablekit.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <gtest/gtest.h>

#include <type_traits>

// Table derives from IVisualObject, which is what lets the tests below add one table into
// another's cell just as they add boxes and sprites.
static_assert(std::is_base_of_v<IVisualObject, Table>, "tables nest wherever sprites go");
// Tables cannot be copied; every test holds and shares them through RIR::SmartPtr handles instead.
static_assert(!std::is_copy_constructible_v<Table>, "a table is shared by handle, not copied");

namespace
{

// A box that measures nothing while hidden, as a sprite does.
class SpriteLikeBox : public Box
{
public:
    using Box::Box;
    // Lets the hidden-table test check a table that was laid out while hidden: the base size is
    // read first, then replaced by 0 x 0 whenever m_bVisible is false.
    void getSize(int* pnWidth, int* pnHeight) override
    {
        Box::getSize(pnWidth, pnHeight);
        if (!m_bVisible)
            *pnWidth = *pnHeight = 0;
    }
};

// Each test gets a fresh GameMode and a table built on it. m_mode is declared before m_pTable, so
// the table is destroyed before the mode it refers to.
class TableTest : public ::testing::Test
{
protected:
    TableTest() : m_pTable(new Table(&m_mode)) {}

    GameMode m_mode;
    RIR::SmartPtr<Table> m_pTable;
};

TEST_F(TableTest, AddOnANewTableMakesTheFirstRowAndCell)
{
    // The first add on a table that has no rows creates row 0 and cell 0, with span 1, and puts
    // the box in layer 0.
    m_pTable->add(new Box(1, 1), 0);
    EXPECT_EQ(1, m_pTable->getRowCount());
    EXPECT_EQ(1, m_pTable->getCellCount(0));
    EXPECT_EQ(1, m_pTable->getCell(0, 0)->m_nSpan);
    EXPECT_EQ(1, m_pTable->getLayerCount(0, 0));

    // setCellFlags on a new table also creates the first row and cell, so that it has a cell to
    // flag.
    RIR::SmartPtr<Table> pOther = new Table(&m_mode);
    pOther->setCellFlags(CF_FIXED_WIDTH);
    ASSERT_EQ(1, pOther->getRowCount());
    EXPECT_EQ(CF_FIXED_WIDTH, pOther->getCell(0, 0)->m_nFlags);

    // A new row starts without cells; the next add makes one there.
    m_pTable->newRow();
    EXPECT_EQ(0, m_pTable->getCellCount(1));
    m_pTable->add(new Box(1, 1), 0);
    EXPECT_EQ(1, m_pTable->getCellCount(1));
    // A span of 0 is raised to 1.
    m_pTable->newCell(0);
    EXPECT_EQ(1, m_pTable->getCell(1, 1)->m_nSpan) << "a span is at least 1";
}

TEST_F(TableTest, SpritesWithoutAModeJoinTheTablesOthersStay)
{
    // pFree belongs to no mode and pOwned belongs to another mode. Only pFree takes the table's
    // mode, so m_mode ends with one sprite. Adding a null object raises AssertFailException.
    GameMode other;
    RIR::SmartPtr<Sprite> pFree = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pOwned = new Sprite(0, 0, 0);
    other.addSprite(pOwned);
    m_pTable->add(pFree, 0);
    m_pTable->add(pOwned, 0);
    EXPECT_TRUE(pFree->getMode() == &m_mode);
    EXPECT_TRUE(pOwned->getMode() == &other);
    EXPECT_EQ(1, m_mode.getSprites().getLength());
    EXPECT_THROW(m_pTable->add(nullptr, 0), RIR::AssertFailException);
}

TEST_F(TableTest, SizeFlagsChooseWhichDimensionASizeRequestChanges)
{
    // TSF_WIDTH lets setSize change the width only, so the height stays at the 10 the box
    // measures. Under TSF_HEIGHT, setSizePoint(20.9, 50.9) changes the height only, truncated to
    // 50, and the width keeps the 300 set before.
    m_pTable->add(new Box(10, 10), 0);
    m_pTable->setFlags(TSF_WIDTH);
    m_pTable->setSize(300, 200);
    int nW = 0;
    int nH = 0;
    m_pTable->getSize(&nW, &nH);
    EXPECT_EQ(300, nW);
    EXPECT_EQ(10, nH);

    m_pTable->setFlags(TSF_HEIGHT);
    m_pTable->setSizePoint(Point(20.9f, 50.9f));
    EXPECT_EQ(Point(300.0f, 50.0f), m_pTable->getSizePoint());
}

TEST_F(TableTest, FindObjectSearchesNestedTablesAfterItsOwnNames)
{
    // pInner names two boxes, "deep" and "ok", and sits two levels below m_pTable, which names its
    // own box "ok" as well. Names on the table being searched are checked before nested tables, so
    // "deep" is found deep down while "ok" resolves to the outer box. An unknown name gives a null
    // handle.
    RIR::SmartPtr<Table> pMiddle = new Table(&m_mode);
    RIR::SmartPtr<Table> pInner = new Table(&m_mode);
    RIR::SmartPtr<Box> pDeep = new Box(1, 1);
    RIR::SmartPtr<Box> pShadowed = new Box(1, 1);
    RIR::SmartPtr<Box> pOuterOk = new Box(1, 1);
    pInner->add(pDeep, 0);
    pInner->nameLast("deep");
    pInner->add(pShadowed, 0);
    pInner->nameLast("ok");
    pMiddle->add(pInner, 0);
    m_pTable->add(pMiddle, 0);
    m_pTable->add(pOuterOk, 0);
    m_pTable->nameLast("ok");

    EXPECT_EQ(pDeep.get(), m_pTable->findObject("deep").get());
    EXPECT_EQ(pOuterOk.get(), m_pTable->findObject("ok").get()) << "the outer name wins";
    EXPECT_EQ(pShadowed.get(), pInner->findObject("ok").get());
    EXPECT_FALSE(m_pTable->findObject("missing"));

    RIR::SmartPtr<Box> pLater = new Box(1, 1);
    m_pTable->add(pLater, 0);
    m_pTable->nameLast("ok");
    EXPECT_EQ(pLater.get(), m_pTable->findObject("ok").get()) << "a later object replaces";

    // Unlike add and setCellFlags, nameLast on an empty table raises BadStateException and leaves
    // the row count at 0.
    RIR::SmartPtr<Table> pEmpty = new Table(&m_mode);
    EXPECT_THROW(pEmpty->nameLast("x"), RIR::BadStateException);
    EXPECT_EQ(0, pEmpty->getRowCount()) << "naming builds nothing";
}

TEST_F(TableTest, WhatTheTableMeasuresFollowsWhatItShows)
{
    // Laid out while hidden (queued in the credits), the contents measured nothing; once shown
    // they stand side by side again instead of on top of each other.
    SpriteLikeBox* pA = new SpriteLikeBox(30, 10);
    // A (30 x 10) and B (40 x 12) sit in two cells of one row. Once visible, the row is 30 + 40 =
    // 70 wide and max(10, 12) = 12 high, and moving to x 100 places B at 100 + 30 = 130.
    SpriteLikeBox* pB = new SpriteLikeBox(40, 12);
    m_pTable->add(pA, 0);
    m_pTable->newCell(1);
    m_pTable->add(pB, 0);
    m_pTable->setVisible(false);
    m_pTable->setPos(0, 0);
    int w = 0, h = 0;
    m_pTable->getSize(&w, &h);
    EXPECT_EQ(0, w);
    m_pTable->setVisible(true);
    m_pTable->getSize(&w, &h);
    EXPECT_EQ(70, w);
    EXPECT_EQ(12, h);
    m_pTable->setPos(100, 0);
    EXPECT_EQ(130, pB->x());

    // A text that grew inside a nested table (a slot's caption in its radio button) is measured
    // anew when the outer table lays out again.
    RIR::SmartPtr<Table> pOuter = new Table(&m_mode);
    // The caption starts 20 wide, which puts pNext at x 20. After it grows to 50, a relayout of
    // the outer table measures the inner table again: the width becomes 50 + 10 = 60 and pNext
    // moves to 50.
    RIR::SmartPtr<Table> pInner = new Table(&m_mode);
    Box* pCaption = new Box(20, 10);
    pInner->add(pCaption, 0);
    pOuter->add(pInner, 0);
    pOuter->newCell(1);
    Box* pNext = new Box(10, 10);
    pOuter->add(pNext, 0);
    pOuter->relayout();
    EXPECT_EQ(20, pNext->x());
    pCaption->m_nWidth = 50;
    pOuter->relayout();
    pOuter->getSize(&w, &h);
    EXPECT_EQ(60, w);
    EXPECT_EQ(50, pNext->x()) << "the next cell moves beside the longer caption";
}

TEST_F(TableTest, LookUpsOutsideTheListsRaiseTheListError)
{
    // The table has one row, one cell and one layer, so index 1 at any level, or a row of -1, is
    // out of range and raises FatalErrorException.
    m_pTable->add(new Box(1, 1), 0);
    EXPECT_THROW(m_pTable->getCellCount(1), RIR::FatalErrorException);
    EXPECT_THROW(m_pTable->getLayerCount(0, 1), RIR::FatalErrorException);
    EXPECT_THROW(m_pTable->getObject(0, 0, 1), RIR::FatalErrorException);
    EXPECT_THROW(m_pTable->getObject(-1, 0, 0), RIR::FatalErrorException);
}

TEST_F(TableTest, ClearEmptiesTheModeAndKeepsTheLastSizeUntilInvalid)
{
    // clear takes the sprite out of the mode and drops every row. The width and height still
    // report the last layout (30 x 20) until relayout measures the empty table as 0.
    RIR::SmartPtr<Sprite> pSprite = new Sprite(0, 0, 0);
    m_pTable->add(pSprite, 0);
    m_pTable->add(new Box(30, 20), 0);
    m_pTable->setPos(0, 0);
    m_pTable->clear();
    EXPECT_EQ(nullptr, pSprite->getMode());
    EXPECT_EQ(0, m_pTable->getRowCount());
    EXPECT_EQ(30, m_pTable->getWidth());
    EXPECT_EQ(20, m_pTable->getHeight());
    m_pTable->relayout();
    EXPECT_EQ(0, m_pTable->getWidth());
}

TEST_F(TableTest, GetSpritesListsFrameThenContentsDepthFirst)
{
    // Borders of 1 on every side make setFrame build one frame piece, which the builder keeps as
    // m_pLastPiece.
    FakeFramePanelBuilder builder;
    builder.setBorders("", 1, 1, 1, 1);
    m_pTable->setFrameBuilder(&builder);
    RIR::SmartPtr<Sprite> pA = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pB = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pC = new Sprite(0, 0, 0);
    RIR::SmartPtr<Table> pInner = new Table(&m_mode);
    pInner->add(pB, 0);
    m_pTable->add(pA, 0);
    m_pTable->add(new Box(1, 1), 0);
    m_pTable->newCell(1);
    m_pTable->add(pInner, 0);
    m_pTable->newRow();
    m_pTable->add(pC, 0);
    RIR::SmartPtr<Sprite> pAttached = new Sprite(0, 0, 0);
    m_mode.addSprite(pAttached);
    // pAttached appears in neither list below. It is attached to the cell rather than added as a
    // layer.
    m_pTable->attachSprite(pAttached, 0, 0);
    m_pTable->setFrame("");
    m_pTable->setPos(0, 0);

    // Without recursion only sprites in this table's own layers are listed, in row and cell order:
    // pA (row 0) and pC (row 1). The Box is skipped and pB stays inside pInner. With recursion,
    // the frame piece comes first and pB is listed at the point where pInner sits.
    RIR::List<RIR::SmartPtr<Sprite>> lFlat = m_pTable->getSprites(false);
    ASSERT_EQ(2, lFlat.getLength());
    EXPECT_EQ(pA, lFlat.get(0));
    EXPECT_EQ(pC, lFlat.get(1));
    RIR::List<RIR::SmartPtr<Sprite>> lAll = m_pTable->getSprites(true);
    ASSERT_EQ(4, lAll.getLength());
    EXPECT_EQ(builder.m_pLastPiece, lAll.get(0));
    EXPECT_EQ(pA, lAll.get(1));
    EXPECT_EQ(pB, lAll.get(2));
    EXPECT_EQ(pC, lAll.get(3));
    m_pTable->destroyContents();
}

TEST_F(TableTest, NestedContentsLeaveTheModeWithTheirTable)
{
    RIR::SmartPtr<Sprite> pOuter = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pInnerSprite = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pInnerAttached = new Sprite(0, 0, 0);
    RIR::SmartPtr<Table> pInner = new Table(&m_mode);
    pInner->add(pInnerSprite, 0);
    m_mode.addSprite(pInnerAttached);
    pInner->attachSprite(pInnerAttached, 0, 0);
    m_pTable->add(pOuter, 0);
    m_pTable->add(pInner, 0);
    // The nested table's sprite and its attached sprite leave the mode as well, which empties it.
    // The layers still hold their objects afterwards.
    m_pTable->removeContentsFromMode();
    EXPECT_EQ(0, m_mode.getSprites().getLength());
    EXPECT_EQ(pInnerSprite, pInner->getObject(0, 0, 0));

    // Back in, then destroyed: the layers let go of their objects.
    m_mode.addSprite(pOuter);
    m_mode.addSprite(pInnerSprite);
    // destroyContents takes the objects out of the mode again and also empties the layers of both
    // the outer and the nested table.
    m_pTable->destroyContents();
    EXPECT_EQ(0, m_mode.getSprites().getLength());
    EXPECT_FALSE(m_pTable->getObject(0, 0, 0));
    EXPECT_FALSE(pInner->getObject(0, 0, 0));
    m_pTable->relayout(); // a destroyed table still lays out, empty
    EXPECT_EQ(0, m_pTable->getWidth());
}

TEST_F(TableTest, TableThatOwnsItsContentsEmptiesTheModeWhenItGoes)
{
    RIR::SmartPtr<Sprite> pSprite = new Sprite(0, 0, 0);
    RIR::SmartPtr<Sprite> pAttached = new Sprite(0, 0, 0);
    {
        // When an owning table's last handle goes, its layer sprite leaves the mode, while its
        // attached sprite keeps its mode.
        RIR::SmartPtr<Table> pTable = new Table(&m_mode);
        pTable->add(pSprite, 0);
        m_mode.addSprite(pAttached);
        pTable->attachSprite(pAttached, 0, 0);
        pTable->setOwnsContents(true);
    }
    EXPECT_EQ(nullptr, pSprite->getMode());
    EXPECT_TRUE(pAttached->getMode() == &m_mode) << "attached sprites are only forgotten";
    {
        RIR::SmartPtr<Table> pTable = new Table(&m_mode);
        // pSprite has no mode after the first block, so this add puts it back into m_mode. The
        // non-owning table then leaves it there when it goes.
        pTable->add(pSprite, 0);
    }
    EXPECT_TRUE(pSprite->getMode() == &m_mode) << "without ownership the contents stay";
}

TEST_F(TableTest, LayoutIndentIsEmptyOutsideAnyPass)
{
    // Outside a layout pass the indent is the empty string.
    EXPECT_EQ(RIR::String(""), Table::getLayoutIndent());
}

} // namespace
