// The OpenGL device's atlas pages and batches: textures that share the pages of one array texture
// draw exactly as textures of their own, sprites of many textures go out together, and a
// texture the pages cannot serve takes an object of its own.
//
// These tests need an X server with OpenGL (glpixeltest.h). The pages need shader programs and
// array textures; a context without them draws every texture from an object of its own, and
// the tests that are about the pages say so and stop.
#include "glpixeltest.h"

#include "platform/gl/gltexturepages.h"

#include <utility>
#include <vector>

namespace
{

class GLPagesTest : public GLPixelTest
{
protected:
    bool hasPages() const { return m_pDevice->getFeatures().bPages; }

    // Draws the whole texture on the quad (fX, fY, fSize, fSize) turned by fDegrees about its
    // top-left corner.
    void drawTurned(RenderTexture* pTexture, float fX, float fY, float fSize, float fDegrees)
    {
        ASSERT_EQ(RENDER_OK, m_pDevice->setTexture(pTexture));
        ASSERT_EQ(RENDER_OK, m_pDevice->setTransform(
                                 TRANSFORM_VIEW, RenderMatrix::rotationZ(fDegrees * 0.017453292f) *
                                                     RenderMatrix::translation(fX, fY, 0.0f)));
        drawQuad(0.0f, 0.0f, fSize, fSize, 0xFFFFFFFF);
        ASSERT_EQ(RENDER_OK, m_pDevice->setTransform(TRANSFORM_VIEW, RenderMatrix()));
    }

    // The colour of the n-th texture made by makeTextures, 0x00RRGGBB.
    static uint32_t colourOf(int n)
    {
        return (uint32_t)((n * 37) % 256) << 16 | (uint32_t)((n * 91) % 256) << 8 |
               (uint32_t)(n % 256);
    }

    // A page of 2048 x 2048 holds 31 x 31 textures of 64 x 64 with their borders.
    static const int PER_PAGE = 31 * 31;

    // nCount opaque 64 x 64 textures of one colour each, colourOf(nFirst + i).
    std::vector<RenderTexture*> makeTextures(int nFirst, int nCount)
    {
        std::vector<RenderTexture*> lTextures;
        for (int i = 0; i < nCount; ++i)
            lTextures.push_back(makeTexture(
                64, 64, false, std::vector<uint32_t>(64 * 64, 0xFF000000u | colourOf(nFirst + i))));
        return lTextures;
    }

    // Draws each texture on an 8 x 8 quad of its own, six to a row, and checks that its colour
    // shows.
    void drawAndCheck(const std::vector<std::pair<RenderTexture*, int>>& lDrawn)
    {
        clearTo(0);
        ASSERT_EQ(RENDER_OK, m_pDevice->beginScene());
        for (size_t n = 0; n < lDrawn.size(); ++n)
        {
            ASSERT_EQ(RENDER_OK, m_pDevice->setTexture(lDrawn[n].first));
            drawQuad((float)(n % 6 * 10), (float)(n / 6 * 10), 8.0f, 8.0f, 0xFFFFFFFF, 0.0f,
                     0.125f);
        }
        ASSERT_EQ(RENDER_OK, m_pDevice->endScene());
        for (size_t n = 0; n < lDrawn.size(); ++n)
            EXPECT_TRUE(colourNear(pixel((int)(n % 6 * 10 + 4), (int)(n / 6 * 10 + 4)),
                                   colourOf(lDrawn[n].second), 0))
                << "texture " << lDrawn[n].second;
    }
};

// Neighbours in a page never bleed into each other: a texture of one colour stretched, turned and
// placed at fractions of a pixel shows nothing but its colour, and a texture's corner texels are
// repeated beyond its edges as clamping to its own edge repeats them.
TEST_F(GLPagesTest, TexturesKeepTheirEdgesToThemselves)
{
    // Nine small textures side by side, of colours far apart; the one in the middle is drawn.
    const uint32_t anColours[9] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF20A060,
                                   0xFF000000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    std::vector<RenderTexture*> lTextures;
    for (uint32_t nColour : anColours)
        lTextures.push_back(makeTexture(4, 4, true, std::vector<uint32_t>(16, nColour)));
    // Four corner colours.
    RenderTexture* pCorners =
        makeTexture(2, 2, false, {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C0C0});
    clearTo(0x00808080);
    ASSERT_EQ(RENDER_OK, m_pDevice->beginScene());
    setBlend(BF_SRC_ALPHA, BF_INV_SRC_ALPHA);
    drawTurned(lTextures[4], 6.3f, 5.7f, 20.0f, 0.0f);
    drawTurned(lTextures[4], 44.0f, 2.0f, 18.0f, 37.0f);
    drawTurned(pCorners, 2.0f, 36.0f, 24.0f, 0.0f);
    ASSERT_EQ(RENDER_OK, m_pDevice->endScene());

    const std::vector<uint32_t> lPixels = grab();
    // Inside the first two quads (away from their outer edges, where the background mixes in)
    // only the texture's colour shows.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            ASSERT_TRUE(colourNear(lPixels[(size_t)(y * SIZE + x)], 0x20A060, 0)) << x << ", " << y;
    EXPECT_TRUE(colourNear(lPixels[(size_t)(14 * SIZE + 42)], 0x20A060, 0));
    // The stretched corners: each corner pixel is its texel alone.
    EXPECT_TRUE(colourNear(pixel(2, 36), 0xC00000, 0));
    EXPECT_TRUE(colourNear(pixel(25, 36), 0x00C000, 0));
    EXPECT_TRUE(colourNear(pixel(2, 59), 0x0000C0, 0));
    EXPECT_TRUE(colourNear(pixel(25, 59), 0xC0C0C0, 0));
}

// Textures made until the pages must grow keep their texels through the growth, each in its
// place: those of every page the array was made with, and those of the page added.
TEST_F(GLPagesTest, TexturesKeepTheirTexelsWhenThePagesGrow)
{
    if (!hasPages())
        GTEST_SKIP() << "no atlas pages on this context";
    const int nCount = GLTexturePages::FIRST_PAGES * PER_PAGE + 40;
    const std::vector<RenderTexture*> lTextures = makeTextures(0, nCount);
    std::vector<std::pair<RenderTexture*, int>> lDrawn;
    for (int n : {0, 1, 500, PER_PAGE - 1, PER_PAGE, 2 * PER_PAGE + 7, nCount - 41, nCount - 40,
                  nCount - 1})
        lDrawn.push_back({lTextures[(size_t)n], n});
    drawAndCheck(lDrawn);
}

// The places of textures that go are taken by new ones (the textures of one screen go, those of
// the next come): the new ones show their own texels, and those that stayed keep theirs.
TEST_F(GLPagesTest, PlacesGivenBackAreTakenAgain)
{
    if (!hasPages())
        GTEST_SKIP() << "no atlas pages on this context";
    const int nCount = PER_PAGE + 40;
    const std::vector<RenderTexture*> lOld = makeTextures(0, nCount);
    // The first hundred of the first page go, and those of the second page.
    for (int i = 0; i < nCount; ++i)
        if (i < 100 || i >= PER_PAGE)
            dropTexture(lOld[(size_t)i]);
    const std::vector<RenderTexture*> lNew = makeTextures(5000, 140);
    drawAndCheck({{lOld[100], 100}, {lOld[500], 500}, {lOld[960], 960}, {lNew[0], 5000},
                  {lNew[99], 5099}, {lNew[100], 5100}, {lNew[139], 5139}});
}

// A page cannot repeat one texture: drawn with repeating addressing, the texture takes an object
// of its own and repeats, then draws as before under clamping.
TEST_F(GLPagesTest, RepeatedTextureRepeats)
{
    RenderTexture* pStripes =
        makeTexture(4, 1, true, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    clearTo(0);
    ASSERT_EQ(RENDER_OK, m_pDevice->beginScene());
    ASSERT_EQ(RENDER_OK, m_pDevice->setStageState(TS_MAG_FILTER, TEXFILTER_NEAREST));
    ASSERT_EQ(RENDER_OK, m_pDevice->setStageState(TS_MIN_FILTER, TEXFILTER_NEAREST));
    ASSERT_EQ(RENDER_OK, m_pDevice->setStageState(TS_ADDRESS_U, TEXADDR_WRAP));
    ASSERT_EQ(RENDER_OK, m_pDevice->setTexture(pStripes));
    drawQuad(0.0f, 0.0f, 8.0f, 1.0f, 0xFFFFFFFF, 0.0f, 2.0f);
    ASSERT_EQ(RENDER_OK, m_pDevice->setStageState(TS_ADDRESS_U, TEXADDR_CLAMP));
    drawQuad(0.0f, 2.0f, 8.0f, 1.0f, 0xFFFFFFFF, 0.0f, 2.0f);
    ASSERT_EQ(RENDER_OK, m_pDevice->endScene());
    const uint32_t anStripe[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_TRUE(colourNear(pixel(x, 0), anStripe[x % 4], 0)) << "repeated, " << x;
        EXPECT_TRUE(colourNear(pixel(x, 2), x < 4 ? anStripe[x] : 0xFFFFFF, 0)) << "clamped, " << x;
    }
}

// Sprites of many textures under one set of states go to OpenGL in one draw call; a change of
// state between them ends a call.
TEST_F(GLPagesTest, SpritesOfManyTexturesGoOutTogether)
{
    if (!hasPages())
        GTEST_SKIP() << "no atlas pages on this context";
    std::vector<RenderTexture*> lTextures;
    for (int i = 0; i < 20; ++i)
        lTextures.push_back(makeTexture(8, 8, true, std::vector<uint32_t>(64, 0xFF102030u + i)));
    clearTo(0);
    auto drawAll = [&](bool bChangeBlend)
    {
        const long long nBefore = m_pDevice->getDrawCallCount();
        EXPECT_EQ(RENDER_OK, m_pDevice->beginScene());
        setBlend(BF_SRC_ALPHA, BF_INV_SRC_ALPHA);
        for (int i = 0; i < 20; ++i)
        {
            if (bChangeBlend && i == 10)
                setBlend(BF_SRC_ALPHA, BF_ONE);
            EXPECT_EQ(RENDER_OK, m_pDevice->setTexture(lTextures[(size_t)i]));
            drawQuad((float)(i % 8) * 8.0f, (float)(i / 8) * 8.0f, 8.0f, 8.0f, 0xFFFFFFFF);
        }
        EXPECT_EQ(RENDER_OK, m_pDevice->endScene());
        return m_pDevice->getDrawCallCount() - nBefore;
    };
    EXPECT_EQ(1, drawAll(false));
    EXPECT_EQ(2, drawAll(true));
    EXPECT_TRUE(colourNear(pixel(60, 4), 0x102037, 0));
}

// Quads that land texel for pixel are sampled with nearest filtering, and draws that can only be
// opaque go without blending: they give the pixels that the same triangles drawn as lists give
// (which the device samples bilinearly and blends), upright or mirrored, from the pages or from
// a texture of its own, and nothing changes for quads that do not land so.
TEST_F(GLPagesTest, QuadsLandingTexelForPixelGiveThePixelsOfBilinearBlendedOnes)
{
    std::vector<uint32_t> lTexels;
    for (int i = 0; i < 16 * 8; ++i)
        lTexels.push_back(0xFF000000u | (uint32_t)(i * 37 % 256) << 16 |
                          (uint32_t)(i * 91 % 256) << 8 | (uint32_t)(i * 13 % 256));
    std::vector<uint32_t> lSeeThrough = lTexels;
    for (size_t i = 0; i < lSeeThrough.size(); i += 3)
        lSeeThrough[i] = (lSeeThrough[i] & 0xFFFFFF) | 0x60000000u;
    // Opaque without alpha, opaque with alpha, partly transparent, and one too wide for a page.
    RenderTexture* apTextures[4] = {makeTexture(16, 8, false, lTexels),
                                    makeTexture(16, 8, true, lTexels),
                                    makeTexture(16, 8, true, lSeeThrough), nullptr};
    std::vector<uint32_t> lWide(512 * 8, 0xFF3060A0u);
    for (int i = 0; i < 16 * 8; ++i)
        lWide[(size_t)(i / 16 * 512 + i % 16)] = lTexels[(size_t)i];
    apTextures[3] = makeTexture(512, 8, true, lWide);
    auto drawScene = [&](bool bAsLists)
    {
        clearTo(0xFF102040);
        ASSERT_EQ(RENDER_OK, m_pDevice->beginScene());
        setBlend(BF_SRC_ALPHA, BF_INV_SRC_ALPHA);
        for (int t = 0; t < 4; ++t)
        {
            ASSERT_EQ(RENDER_OK, m_pDevice->setTexture(apTextures[t]));
            const float fU1 = t == 3 ? 16.0f / 512.0f : 1.0f;
            // Upright, mirrored, half a pixel off, and tinted; each 16 x 8.
            const struct
            {
                float x, y;
                bool bMirrored;
                uint32_t nColor;
            } aPlaces[] = {{0.0f, 0.0f, false, 0xFFFFFFFF},
                           {16.0f, 0.0f, true, 0xFFFFFFFF},
                           {32.5f, 0.0f, false, 0xFFFFFFFF},
                           {48.0f, 0.0f, false, 0xFF80FF40}};
            for (const auto& place : aPlaces)
            {
                const float x0 = place.x - 0.5f;
                const float y0 = (float)(t * 16) + 8.0f - 0.5f;
                const float fUL = place.bMirrored ? fU1 : 0.0f;
                const float fUR = place.bMirrored ? 0.0f : fU1;
                RenderVertex aQuad[4] = {{x0, y0, 0.0f, place.nColor, fUL, 0.0f},
                                         {x0 + 16.0f, y0, 0.0f, place.nColor, fUR, 0.0f},
                                         {x0, y0 + 8.0f, 0.0f, place.nColor, fUL, 1.0f},
                                         {x0 + 16.0f, y0 + 8.0f, 0.0f, place.nColor, fUR, 1.0f}};
                if (bAsLists)
                {
                    RenderVertex aList[6] = {aQuad[0], aQuad[1], aQuad[2],
                                             aQuad[2], aQuad[1], aQuad[3]};
                    ASSERT_EQ(RENDER_OK, m_pDevice->drawPrimitive(PRIM_TRIANGLE_LIST, aList, 6));
                }
                else
                    ASSERT_EQ(RENDER_OK, m_pDevice->drawPrimitive(PRIM_TRIANGLE_STRIP, aQuad, 4));
            }
        }
        ASSERT_EQ(RENDER_OK, m_pDevice->endScene());
    };
    drawScene(true);
    const std::vector<uint32_t> lLists = grab();
    drawScene(false);
    const std::vector<uint32_t> lStrips = grab();
    for (size_t i = 0; i < lLists.size(); ++i)
        ASSERT_TRUE(colourNear(lStrips[i], lLists[i], 0)) << "pixel " << i % SIZE << ", " << i / SIZE;
    // The upright opaque quad shows its texels as they are.
    EXPECT_TRUE(colourNear(lStrips[(size_t)(9 * SIZE + 3)], lTexels[(size_t)(16 + 3)] & 0xFFFFFF, 0));
}

} // namespace
