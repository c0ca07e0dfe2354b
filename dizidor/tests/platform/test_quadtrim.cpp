// Cutting sprite quads to the texels that can show: which texels, under which states, and the
// quad that is left.
#include "platform/gl/quadtrim.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A w x h texture of transparent texels with the listed ones at alpha 255.
std::vector<uint8_t> texels(int nWidth, int nHeight, std::initializer_list<std::pair<int, int>> opaque)
{
    // Every byte starts at 0xFF, so each texel is white; the loop then sets only the alpha bytes
    // (the fourth of every four) to 0, leaving white but fully transparent texels wherever no
    // listed texel lands.
    std::vector<uint8_t> abTexels((size_t)nWidth * (size_t)nHeight * 4, 0xFF);
    for (size_t i = 3; i < abTexels.size(); i += 4)
        abTexels[i] = 0;
    // Texels are stored row by row, four bytes each with alpha last, so (3, 1) in an 8-wide
    // texture is texel 1 * 8 + 3 = 11 and its alpha byte is 11 * 4 + 3 = 47.
    for (const auto& xy : opaque)
        abTexels[((size_t)xy.second * (size_t)nWidth + (size_t)xy.first) * 4 + 3] = 255;
    return abTexels;
}

// The shown rectangle is half-open and grows one texel past the visible ones, clamped to the
// texture. A lone texel at (3, 1) gives columns 2 to 4 and rows 0 to 2, reported as left 2, top 0,
// right 5, bottom 3. With no visible texel the rectangle is empty, but with the alpha flag off the
// whole texture counts as shown even though every alpha byte is 0.
TEST(QuadTrimTest, ShownTexelsReachOneTexelBeyondTheVisibleOnes)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<uint8_t> abTexels;
        bool bAlpha;
        ShownTexels expected;
    } aCases[] = {
        {"one texel inside", texels(8, 4, {{3, 1}}), true, {2, 0, 5, 3}},
        {"two texels apart", texels(8, 4, {{2, 2}, {5, 1}}), true, {1, 0, 7, 4}},
        {"at the edges", texels(8, 4, {{0, 0}, {7, 3}}), true, {0, 0, 8, 4}},
        {"none visible", texels(8, 4, {}), true, {0, 0, 0, 0}},
        {"no alpha channel", texels(8, 4, {}), false, {0, 0, 8, 4}},
    };
    for (const Case& c : aCases)
    {
        // Every case reads the same 8 x 4 size; only the texel data and the alpha flag change.
        const ShownTexels shown = findShownTexels(c.abTexels.data(), 8, 4, c.bAlpha);
        EXPECT_EQ(c.expected.nLeft, shown.nLeft) << c.pszWhat;
        EXPECT_EQ(c.expected.nTop, shown.nTop) << c.pszWhat;
        EXPECT_EQ(c.expected.nRight, shown.nRight) << c.pszWhat;
        EXPECT_EQ(c.expected.nBottom, shown.nBottom) << c.pszWhat;
    }
}

// Worked for the lone texel at (3, 1): top left 3 + 1 - 1 = 3, top right (7 - 3) + 1 - 1 = 4,
// bottom left 3 + (3 - 1) - 1 = 4, bottom right 4 + 2 - 1 = 5. On the diagonal every texel lies 6
// from the top right, hence 5, and 4 from the bottom left, hence 3. With nothing visible every
// corner is 0.
TEST(QuadTrimTest, CornerLinesStopOneTexelShortOfTheNearestVisibleTexel)
{
    // Corners top left, top right, bottom left, bottom right of an 8 x 4 texture: the least
    // horizontal plus vertical distance of a visible texel from the corner, less one.
    struct Case
    {
        const char* pszWhat;
        std::vector<uint8_t> abTexels;
        int anCorner[CORNER_COUNT];
    } aCases[] = {
        {"one texel", texels(8, 4, {{3, 1}}), {3, 4, 4, 5}},
        {"a diagonal", texels(8, 4, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}), {0, 5, 3, 2}},
        {"touching every corner", texels(8, 4, {{0, 0}, {7, 0}, {0, 3}, {7, 3}}), {0, 0, 0, 0}},
        {"none visible", texels(8, 4, {}), {0, 0, 0, 0}},
    };
    for (const Case& c : aCases)
    {
        const ShownTexels shown = findShownTexels(c.abTexels.data(), 8, 4, true);
        // anCorner holds one value per corner in the order named above.
        for (int k = 0; k < CORNER_COUNT; ++k)
            EXPECT_EQ(c.anCorner[k], shown.anCorner[k]) << c.pszWhat << ", corner " << k;
    }
}

RenderDeviceState defaultStates()
{
    // Value-initialised first so anything the loops leave alone is zero; then every render state
    // and every texture stage state takes its default.
    RenderDeviceState state = RenderDeviceState();
    for (int i = 0; i < RS_COUNT; ++i)
        state.anRenderState[i] = renderStateDefault((RenderState)i);
    for (int i = 0; i < TS_COUNT; ++i)
        state.anStageState[i] = stageStateDefault((StageState)i);
    return state;
}

// Cutting is allowed only in the cases marked true. A source factor of SRC_ALPHA or ZERO with a
// destination of ONE or INV_SRC_ALPHA leaves the target unchanged at alpha 0, while a source of
// ONE adds the colour anyway. Writing the stencil under blending refuses cutting, but an alpha
// test with GREATER rejects alpha 0 before the stencil is written; GREATER_EQUAL lets 0 through.
TEST(QuadTrimTest, OnlyStatesUnderWhichTransparentTexelsChangeNothingAllowCutting)
{
    struct Change
    {
        bool bRender;
        int nState;
        uint32_t nValue;
    };
    struct Case
    {
        const char* pszWhat;
        std::vector<Change> lChanges;
        bool bExpected;
    } aCases[] = {
        {"no blending", {}, false},
        {"alpha blending", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                            {true, RS_BLEND_DEST, BF_INV_SRC_ALPHA}}, true},
        {"added by alpha", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                            {true, RS_BLEND_DEST, BF_ONE}}, true},
        {"no colour", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_ZERO},
                       {true, RS_BLEND_DEST, BF_ONE}}, true},
        {"premultiplied", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_ONE},
                           {true, RS_BLEND_DEST, BF_INV_SRC_ALPHA}}, false},
        {"blending writing the stencil", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                                          {true, RS_BLEND_DEST, BF_ONE},
                                          {true, RS_STENCIL_TEST, 1},
                                          {true, RS_STENCIL_OP_PASS, SOP_REPLACE}}, false},
        {"alpha test writing the stencil", {{true, RS_ALPHA_TEST, 1},
                                            {true, RS_ALPHA_TEST_FUNC, CMP_GREATER},
                                            {true, RS_STENCIL_TEST, 1},
                                            {true, RS_STENCIL_OP_PASS, SOP_REPLACE}}, true},
        {"alpha test letting 0 pass", {{true, RS_ALPHA_TEST, 1},
                                       {true, RS_ALPHA_TEST_FUNC, CMP_GREATER_EQUAL}}, false},
        {"depth test", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                        {true, RS_BLEND_DEST, BF_INV_SRC_ALPHA}, {true, RS_DEPTH_TEST, 1}}, false},
        {"alpha of the vertices alone", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                                         {true, RS_BLEND_DEST, BF_INV_SRC_ALPHA},
                                         {false, TS_ALPHA_OP, TEXOP_SELECT_ARG2}}, false},
        {"texture off", {{true, RS_BLEND, 1}, {true, RS_BLEND_SRC, BF_SRC_ALPHA},
                         {true, RS_BLEND_DEST, BF_INV_SRC_ALPHA},
                         {false, TS_COLOR_OP, TEXOP_DISABLE}}, false},
    };
    for (const Case& c : aCases)
    {
        // Each case starts from all defaults, which by themselves (the "no blending" case) do not
        // allow cutting.
        RenderDeviceState state = defaultStates();
        // bRender picks the array, anRenderState when true and anStageState when false, and nState
        // indexes it; changes apply in order on top of the defaults.
        for (const Change& change : c.lChanges)
            (change.bRender ? state.anRenderState : state.anStageState)[change.nState] =
                change.nValue;
        EXPECT_EQ(c.bExpected, transparentTexelsChangeNothing(state)) << c.pszWhat;
    }
}

// The quad a sprite of an 8 x 4 texture draws, 16 x 8 pixels at (10, 20), u from fU0 to fU1.
void spriteQuad(float fU0, float fU1, RenderVertex aQuad[4])
{
    // Corners in the order top left, top right, bottom left, bottom right, all of one colour. 16
    // pixels for 8 texels and 8 pixels for 4 make each texel 2 x 2 pixels, and v always runs from
    // 0 to 1.
    const RenderVertex aCorners[4] = {{10.0f, 20.0f, 0.0f, 0xFF102030, fU0, 0.0f},
                                      {26.0f, 20.0f, 0.0f, 0xFF102030, fU1, 0.0f},
                                      {10.0f, 28.0f, 0.0f, 0xFF102030, fU0, 1.0f},
                                      {26.0f, 28.0f, 0.0f, 0xFF102030, fU1, 1.0f}};
    for (int i = 0; i < 4; ++i)
        aQuad[i] = aCorners[i];
}

TEST(QuadTrimTest, QuadsAreCutToTheShownTexelsAlongBothAxes)
{
    // Worked through: left texel 2 gives x = 10 + 2 * 2 = 14 and u = 2 / 8 = 0.25; right 6 gives x
    // = 22 and u = 0.75; top row 1 gives y = 22 and v = 1 / 4 = 0.25; the bottom keeps y 28 and v
    // 1.
    const ShownTexels shown = {2, 1, 6, 4}; // the bottom reaches the edge: not cut there
    RenderVertex aQuad[4];
    RenderVertex aCut[4];
    spriteQuad(0.0f, 1.0f, aQuad);
    ASSERT_EQ(QUAD_TRIMMED, trimQuad(aQuad, shown, 8, 4, aCut));
    const float afX[4] = {14.0f, 22.0f, 14.0f, 22.0f};
    const float afU[4] = {0.25f, 0.75f, 0.25f, 0.75f};
    const float afY[4] = {22.0f, 22.0f, 28.0f, 28.0f};
    const float afV[4] = {0.25f, 0.25f, 1.0f, 1.0f};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FLOAT_EQ(afX[c], aCut[c].x) << c;
        EXPECT_FLOAT_EQ(afU[c], aCut[c].u) << c;
        EXPECT_FLOAT_EQ(afY[c], aCut[c].y) << c;
        EXPECT_FLOAT_EQ(afV[c], aCut[c].v) << c;
        EXPECT_EQ(0xFF102030u, aCut[c].nColor);
    }

    // Mirrored: the left corners show the right of the texture.
    spriteQuad(1.0f, 0.0f, aQuad);
    // With u running from 1 to 0, u 0.75 sits at x = 10 + (1 - 0.75) * 16 = 14, so the cut corners
    // keep their screen sides and the u values follow the texture.
    ASSERT_EQ(QUAD_TRIMMED, trimQuad(aQuad, shown, 8, 4, aCut));
    EXPECT_FLOAT_EQ(14.0f, aCut[0].x);
    EXPECT_FLOAT_EQ(0.75f, aCut[0].u);
    EXPECT_FLOAT_EQ(22.0f, aCut[1].x);
    EXPECT_FLOAT_EQ(0.25f, aCut[1].u);
}

TEST(QuadTrimTest, QuadsItCannotCutOrNeedNotCutStayAndHiddenOnesGo)
{
    RenderVertex aQuad[4];
    RenderVertex aCut[4];
    spriteQuad(0.0f, 1.0f, aQuad);
    EXPECT_EQ(QUAD_UNCHANGED, trimQuad(aQuad, ShownTexels{0, 0, 8, 4}, 8, 4, aCut)) << "all shown";
    EXPECT_EQ(QUAD_HIDDEN, trimQuad(aQuad, ShownTexels{0, 0, 0, 0}, 8, 4, aCut)) << "none shown";
    // u from 0 to 0.25 covers texel columns 0 to 2 only, all left of shown column 3, so nothing in
    // the quad can show.
    spriteQuad(0.0f, 0.25f, aQuad);
    EXPECT_EQ(QUAD_HIDDEN, trimQuad(aQuad, ShownTexels{3, 0, 8, 4}, 8, 4, aCut))
        << "only transparent columns";
    spriteQuad(0.25f, 0.75f, aQuad);
    // u from 0.25 to 0.75 is columns 2 to 6, exactly the shown columns, so there is nothing left
    // to cut.
    EXPECT_EQ(QUAD_UNCHANGED, trimQuad(aQuad, ShownTexels{2, 0, 6, 4}, 8, 4, aCut))
        << "a part inside the shown texels";

    // With these texels the plain quad would be cut, so each QUAD_UNCHANGED below comes from the
    // one corner altered: its colour, its v, or its x.
    const ShownTexels shown = {2, 1, 6, 3};
    spriteQuad(0.0f, 1.0f, aQuad);
    aQuad[3].nColor = 0xFF000000;
    EXPECT_EQ(QUAD_UNCHANGED, trimQuad(aQuad, shown, 8, 4, aCut)) << "corners of two colours";
    spriteQuad(0.0f, 1.0f, aQuad);
    aQuad[1].v = 0.5f;
    EXPECT_EQ(QUAD_UNCHANGED, trimQuad(aQuad, shown, 8, 4, aCut)) << "not a texture rectangle";
    spriteQuad(0.0f, 1.0f, aQuad);
    aQuad[3].x = 30.0f;
    EXPECT_EQ(QUAD_UNCHANGED, trimQuad(aQuad, shown, 8, 4, aCut)) << "not a rectangle";
}

// A 16 x 16 texture that shows a disc of radius 6 round (8, 8), drawn turned by 30 degrees
// about (100, 50) and twice its size.
void turnedDiscQuad(RenderVertex aQuad[4])
{
    // These are cos and sin of 30 degrees. Local corners at ±16 make the quad 32 pixels across for
    // 16 texels, so each texel covers 2 x 2 pixels before the turn.
    const float fCos = 0.8660254f;
    const float fSin = 0.5f;
    const float afLocal[4][2] = {
        {-16.0f, -16.0f}, {16.0f, -16.0f}, {-16.0f, 16.0f}, {16.0f, 16.0f}};
    for (int c = 0; c < 4; ++c)
    {
        const float x = afLocal[c][0];
        const float y = afLocal[c][1];
        // Each local corner is turned about (100, 50). u is c & 1 and v is c >> 1, which gives the
        // same corner order as spriteQuad.
        aQuad[c] = RenderVertex{100.0f + x * fCos - y * fSin, 50.0f + x * fSin + y * fCos, 0.0f,
                                0xFF102030, (float)(c & 1), (float)(c >> 1)};
    }
}

TEST(QuadTrimTest, TurnedQuadsLoseTheCornersOnlyTransparentTexelsReach)
{
    // Alpha is 255 where (x - 8)² + (y - 8)² <= 36, so columns and rows 2 to 14 hold the disc;
    // everything else is 0.
    std::vector<uint8_t> abDisc((size_t)16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            abDisc[((size_t)y * 16 + (size_t)x) * 4 + 3] =
                (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 36 ? 255 : 0;
    const ShownTexels shown = findShownTexels(abDisc.data(), 16, 16, true);
    RenderVertex aQuad[4];
    turnedDiscQuad(aQuad);
    // The quad's four corners are each replaced by two, giving an octagon of 8 corners within the
    // MAX_CUT_CORNERS room.
    RenderVertex aCut[MAX_CUT_CORNERS];
    int nCorners = 0;
    ASSERT_EQ(QUAD_TRIMMED, cutQuadCorners(aQuad, shown, 16, 16, aCut, &nCorners));
    EXPECT_EQ(8, nCorners);
    // Every corner lies where the quad puts its texture coordinates (the affine map of the
    // turned quad), keeps the quad's colour, and the polygon turns the quad's way round.
    const float fCos = 0.8660254f;
    const float fSin = 0.5f;
    double fArea = 0.0;
    for (int i = 0; i < nCorners; ++i)
    {
        const RenderVertex& p = aCut[i];
        const RenderVertex& q = aCut[(i + 1) % nCorners];
        // This undoes the texture mapping: u and v from 0 to 1 map back to the local -16 to 16
        // square, which the turn must carry onto the vertex's screen position.
        const float x = p.u * 32.0f - 16.0f;
        const float y = p.v * 32.0f - 16.0f;
        EXPECT_NEAR(100.0f + x * fCos - y * fSin, p.x, 1e-3f) << i;
        EXPECT_NEAR(50.0f + x * fSin + y * fCos, p.y, 1e-3f) << i;
        EXPECT_EQ(0xFF102030u, p.nColor);
        // Shoelace sum over each edge from corner i to the next, wrapping to corner 0; it totals
        // twice the signed area.
        fArea += (double)p.x * q.y - (double)q.x * p.y;
    }
    // Clockwise on the screen (y down), as the quad's own triangles; and a tenth smaller than
    // the quad cut to its rectangle (14 x 14 texels of 2 x 2 pixels).
    EXPECT_GT(fArea / 2.0, 0.0);
    EXPECT_LT(fArea / 2.0, 14.0 * 14.0 * 4.0 * 0.9);

    struct Case
    {
        const char* pszWhat;
        void (*change)(RenderVertex aQuad[4]);
        QuadTrim eExpected;
    } aCases[] = {
        {"beyond the texture's edge", [](RenderVertex a[4]) { a[1].u = a[3].u = 1.5f; },
         QUAD_UNCHANGED},
        {"not a parallelogram", [](RenderVertex a[4]) { a[3].x += 2.0f; }, QUAD_UNCHANGED},
        {"corners of two colours", [](RenderVertex a[4]) { a[2].nColor = 0xFF000000; },
         QUAD_UNCHANGED},
        {"inside the disc",
         [](RenderVertex a[4])
         {
             // u from 0.45 to 0.55 is texel columns 7.2 to 8.8, a strip down the middle of the
             // disc.
             a[0].u = a[2].u = 0.45f;
             a[1].u = a[3].u = 0.55f;
         },
         QUAD_UNCHANGED},
    };
    for (const Case& c : aCases)
    {
        turnedDiscQuad(aQuad);
        c.change(aQuad);
        EXPECT_EQ(c.eExpected, cutQuadCorners(aQuad, shown, 16, 16, aCut, &nCorners))
            << c.pszWhat;
    }
    turnedDiscQuad(aQuad);
    // An empty ShownTexels hides even the turned quad.
    EXPECT_EQ(QUAD_HIDDEN, cutQuadCorners(aQuad, ShownTexels{0, 0, 0, 0}, 16, 16, aCut, &nCorners))
        << "none shown";
}

} // namespace
