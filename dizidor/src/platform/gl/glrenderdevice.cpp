#include "platform/gl/glrenderdevice.h"

#include "platform/gl/glrendertexture.h"

#include "rir2/calltrace.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace
{

// The most vertices a batch gathers before it goes to OpenGL on its own; its indices are 16-bit.
const size_t MAX_BATCH_VERTICES = 4 * 4096;
const size_t MAX_BATCH_INDICES = 6 * 4096;
// After this many vertices sent the renderer is told to start on them (a software renderer
// rasterizes on its own threads meanwhile); a batch that grows this long is sent then too.
const size_t HAND_OVER_VERTICES = 4 * 512;
// The atlas pages' size, and the largest texture side that goes into them.
const int PAGE_SIZE = 2048;
const int LARGEST_IN_PAGE = 256;
// A turned quad is drawn cut to a polygon round its visible texels only when the polygon keeps
// at most this share of it. A software rasterizer shades blocks of pixels, and those that a
// triangle's edge crosses are shaded whole for each triangle that reaches them: a polygon's
// fan has more triangles than the quad's two, and unless its cut corners are large, shading
// along its inner edges costs more than the corners saved (a disc filling its picture draws
// slower cut).
const float MOST_KEPT_BY_CUT = 0.6f;
// Before any binding is known.
const unsigned UNKNOWN_NAME = ~0u;

// Forgets errors of earlier calls, so that the next glGetError reports only what follows.
void clearGLErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// The vertices of triangle nTriangle of a primitive, in the order OpenGL takes them: the odd
// triangles of a strip swap their first two corners, so that all keep the strip's winding.
void triangleCorners(PrimitiveKind eKind, int nTriangle, int anCorner[3])
{
    switch (eKind)
    {
    case PRIM_TRIANGLE_STRIP:
        anCorner[0] = (nTriangle & 1) ? nTriangle + 1 : nTriangle;
        anCorner[1] = (nTriangle & 1) ? nTriangle : nTriangle + 1;
        anCorner[2] = nTriangle + 2;
        break;
    case PRIM_TRIANGLE_FAN:
        anCorner[0] = 0;
        anCorner[1] = nTriangle + 1;
        anCorner[2] = nTriangle + 2;
        break;
    default:
        anCorner[0] = 3 * nTriangle;
        anCorner[1] = 3 * nTriangle + 1;
        anCorner[2] = 3 * nTriangle + 2;
        break;
    }
}

// A new 2-D texture object of its own, bound, filled with pTexels (bytes R, G, B, A), without an
// alpha channel unless bAlpha; 0 when OpenGL refuses, with its error in *pnError.
GLuint makeTextureObject(int nWidth, int nHeight, bool bAlpha, const void* pTexels, GLenum* pnError)
{
    clearGLErrors();
    GLuint nName = 0;
    glGenTextures(1, &nName);
    *pnError = GL_OUT_OF_MEMORY;
    if (nName == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, nName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, bAlpha ? GL_RGBA8 : GL_RGB8, nWidth, nHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pTexels);
    *pnError = glGetError();
    if (*pnError == GL_NO_ERROR)
        return nName;
    glDeleteTextures(1, &nName);
    return 0;
}

// The area of the polygon of nCorners corners (in a fan's order) as a share of the
// quad's (a strip's corners, a parallelogram).
float keptShare(const RenderVertex aQuad[4], const RenderVertex* pPolygon, int nCorners)
{
    const float fQuad = std::fabs((aQuad[1].x - aQuad[0].x) * (aQuad[2].y - aQuad[0].y) -
                                  (aQuad[1].y - aQuad[0].y) * (aQuad[2].x - aQuad[0].x));
    float fTwice = 0.0f;
    for (int i = 0; i < nCorners; ++i)
    {
        const RenderVertex& p = pPolygon[i];
        const RenderVertex& q = pPolygon[(i + 1) % nCorners];
        fTwice += p.x * q.y - q.x * p.y;
    }
    return fQuad > 0.0f ? std::fabs(fTwice) / 2.0f / fQuad : 1.0f;
}

} // namespace

GLRenderDevice::GLRenderDevice(int nWidth, int nHeight, bool bDepthBuffer, bool bStencilBuffer,
                               int nMaxTextureSize)
    : RenderDeviceBase(nWidth, nHeight, bDepthBuffer, bStencilBuffer, nMaxTextureSize),
      m_features{false, false, false},
      m_pages(std::min(PAGE_SIZE, nMaxTextureSize), LARGEST_IN_PAGE), m_bRenderStatesDirty(true),
      m_bStageDirty(true), m_bCombinerDirty(true), m_bProjectionDirty(true),
      m_bModelViewDirty(true), m_bToPictureDirty(true), m_bNearestBatch(false),
      m_bOpaqueBatch(false),
      m_bTrimStatesDirty(true), m_bTrimAllowed(false),
      m_nSentSinceHandOver(0), m_bTexturing(false), m_bPageTexturing(false),
      m_bTexture2DOn(false), m_nUsedProgram(0), m_nBound2D(UNKNOWN_NAME),
      m_nBoundArray(UNKNOWN_NAME), m_nBatchName(0)
{
    RIR_TRACE("GLRenderDevice::GLRenderDevice");
    int nMajor = 1;
    int nMinor = 3;
    readGLVersion(GL_VERSION, &nMajor, &nMinor);
    m_gl.load(nMajor, nMinor);
    RIR_TRACE_LINE();
    m_program.create(m_gl, nMajor, false);
    m_features.bProgram = m_program.getName() != 0;
    // The pages are drawn only by their program.
    if (m_features.bProgram && m_arrayProgram.create(m_gl, nMajor, true))
        m_features.bPages = m_pages.create(m_gl);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_FOG);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    GLfloat afNoAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, afNoAmbient);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // The vertices arrive transformed by world x view.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_stream.create(m_gl, MAX_BATCH_VERTICES, MAX_BATCH_INDICES);
    m_features.bBuffers = m_stream.usesBuffers();
    m_aBatch.reserve(MAX_BATCH_VERTICES);
    m_anIndices.reserve(MAX_BATCH_INDICES);
    bindTexture(false, 0);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    applyViewport(getViewport());
    applyPending();
}

GLRenderDevice::~GLRenderDevice()
{
    RIR_TRACE("GLRenderDevice::~GLRenderDevice");
    flush();
    loseAllTextures();
    m_pages.releaseAll();
    if (m_nUsedProgram)
        m_gl.glUseProgram(0);
    m_program.release(m_gl);
    m_arrayProgram.release(m_gl);
    m_stream.release();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLRenderDevice::applyPending()
{
    RIR_TRACE("GLRenderDevice::applyPending");
    const bool bProgramMayChange = m_bRenderStatesDirty || m_bStageDirty;
    if (m_bRenderStatesDirty)
        applyRenderStates();
    if (m_bStageDirty)
        applyStage();
    if (bProgramMayChange)
        applyProgram();
    if (m_bProjectionDirty)
        applyProjection();
}

void GLRenderDevice::applyProjection()
{
    RIR_TRACE("GLRenderDevice::applyProjection");
    m_bProjectionDirty = false;
    // After the projection: half a pixel right and down (pixel centres on whole coordinates
    // instead of OpenGL's half-way points), and depth 0..1 onto OpenGL's -1..1.
    const RenderViewport& viewport = getViewport();
    RenderMatrix fixup;
    fixup.at(3, 0) = 1.0f / (float)viewport.nWidth;
    fixup.at(3, 1) = -1.0f / (float)viewport.nHeight;
    fixup.at(2, 2) = 2.0f;
    fixup.at(3, 2) = -1.0f;
    // The row-vector matrix read column by column is OpenGL's column-vector matrix.
    RenderMatrix projection = getTransform(TRANSFORM_PROJECTION) * fixup;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
}

void GLRenderDevice::applyViewport(const RenderViewport& viewport)
{
    RIR_TRACE("GLRenderDevice::applyViewport");
    glViewport(viewport.nX, getHeight() - viewport.nY - viewport.nHeight, viewport.nWidth,
               viewport.nHeight);
    glDepthRange(viewport.fMinZ, viewport.fMaxZ);
}

void GLRenderDevice::bindTexture(bool bArray, unsigned nName)
{
    unsigned& nBound = bArray ? m_nBoundArray : m_nBound2D;
    if (nBound != nName)
    {
        glBindTexture(bArray ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, nName);
        nBound = nName;
    }
}

void GLRenderDevice::forgetBinding()
{
    m_nBound2D = UNKNOWN_NAME;
    m_nBoundArray = UNKNOWN_NAME;
    m_bStageDirty = true;
}

bool GLRenderDevice::pagesServeStates() const
{
    const uint32_t* anStage = getState().anStageState;
    const auto isModulate = [](uint32_t nOp, uint32_t nArg1, uint32_t nArg2)
    {
        return nOp == TEXOP_MODULATE && ((nArg1 == TEXARG_TEXTURE && nArg2 != TEXARG_TEXTURE) ||
                                         (nArg2 == TEXARG_TEXTURE && nArg1 != TEXARG_TEXTURE));
    };
    return getState().anRenderState[RS_LIGHTING] == 0 && anStage[TS_ADDRESS_U] == TEXADDR_CLAMP &&
           anStage[TS_ADDRESS_V] == TEXADDR_CLAMP &&
           isModulate(anStage[TS_COLOR_OP], anStage[TS_COLOR_ARG1], anStage[TS_COLOR_ARG2]) &&
           isModulate(anStage[TS_ALPHA_OP], anStage[TS_ALPHA_ARG1], anStage[TS_ALPHA_ARG2]);
}

unsigned GLRenderDevice::drawnName(const RenderTexture* pTexture)
{
    return pTexture ? static_cast<const GLRenderTexture*>(pTexture)->getName() : 0;
}

void GLRenderDevice::releaseTextureStorage(GLRenderTexture& texture)
{
    RIR_TRACE("GLRenderDevice::releaseTextureStorage");
    // Taken off the stage while it is still whole.
    if (getTexture() == &texture)
        setTexture(nullptr);
    const unsigned nName = texture.getName();
    // Draws gathered from it (or from its page, where a texture made next may take its place)
    // are sent first.
    if (!m_aBatch.empty() && nName == m_nBatchName)
        flush();
    if (texture.isInPage())
        m_pages.release(texture.getSlot());
    else if (nName)
    {
        GLuint nOwn = nName;
        glDeleteTextures(1, &nOwn);
        if (m_nBound2D == nName)
            forgetBinding();
    }
    if (nName == m_nBatchName)
        m_bStageDirty = true;
}

RenderResult GLRenderDevice::onClear(uint32_t nFlags, uint32_t nColor, float fDepth,
                                     uint32_t nStencil)
{
    RIR_TRACE("GLRenderDevice::onClear");
    flush();
    const RenderViewport& viewport = getViewport();
    GLbitfield nBits = 0;
    if (nFlags & CLEAR_COLOR)
    {
        glClearColor((float)((nColor >> 16) & 0xFF) / 255.0f,
                     (float)((nColor >> 8) & 0xFF) / 255.0f, (float)(nColor & 0xFF) / 255.0f,
                     (float)(nColor >> 24) / 255.0f);
        nBits |= GL_COLOR_BUFFER_BIT;
    }
    if (nFlags & CLEAR_DEPTH)
    {
        glClearDepth(fDepth);
        nBits |= GL_DEPTH_BUFFER_BIT;
    }
    if (nFlags & CLEAR_STENCIL)
    {
        glClearStencil((GLint)nStencil);
        nBits |= GL_STENCIL_BUFFER_BIT;
    }
    // A clear covers the viewport, not the whole picture. A viewport over the whole picture
    // clears without the scissor, which lets the driver take its fast whole-buffer path.
    const bool bWhole = viewport.nX <= 0 && viewport.nY <= 0 &&
                        viewport.nX + viewport.nWidth >= getWidth() &&
                        viewport.nY + viewport.nHeight >= getHeight();
    if (bWhole)
    {
        glClear(nBits);
        return RENDER_OK;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.nX, getHeight() - viewport.nY - viewport.nHeight, viewport.nWidth,
              viewport.nHeight);
    glClear(nBits);
    glDisable(GL_SCISSOR_TEST);
    return RENDER_OK;
}

// The state hooks run before the device stores the new value: a flush there still draws the
// batch with the states it was gathered under.
RenderResult GLRenderDevice::onRenderState(RenderState eState, uint32_t nValue)
{
    if (getState().anRenderState[eState] == nValue)
        return RENDER_OK;
    flush();
    m_bRenderStatesDirty = true;
    m_bTrimStatesDirty = true;
    return RENDER_OK;
}

RenderResult GLRenderDevice::onStageState(StageState eState, uint32_t nValue)
{
    if (getState().anStageState[eState] == nValue)
        return RENDER_OK;
    flush();
    m_bStageDirty = true;
    m_bTrimStatesDirty = true;
    if (eState < TS_MAG_FILTER)
        m_bCombinerDirty = true;
    return RENDER_OK;
}

RenderResult GLRenderDevice::onTexture(RenderTexture* pTexture)
{
    if (pTexture == getTexture())
        return RENDER_OK;
    // Textures of one page keep the batch going; each draw maps its own coordinates.
    if (drawnName(pTexture) != drawnName(getTexture()))
    {
        flush();
        m_bStageDirty = true;
    }
    return RENDER_OK;
}

RenderResult GLRenderDevice::onTransform(TransformKind eKind, const RenderMatrix& matrix)
{
    if (getTransform(eKind) == matrix)
        return RENDER_OK;
    if (eKind == TRANSFORM_PROJECTION)
    {
        flush();
        m_bProjectionDirty = true;
    }
    else
    {
        // World and view apply to the vertices as they are gathered: no flush.
        m_bModelViewDirty = true;
    }
    m_bToPictureDirty = true;
    return RENDER_OK;
}

RenderResult GLRenderDevice::onViewport(const RenderViewport& viewport)
{
    RIR_TRACE("GLRenderDevice::onViewport");
    if (getViewport() == viewport)
        return RENDER_OK;
    flush();
    applyViewport(viewport);
    // The half-pixel shift depends on the viewport's size.
    m_bProjectionDirty = true;
    m_bToPictureDirty = true;
    return RENDER_OK;
}

RenderResult GLRenderDevice::onEndScene()
{
    flush();
    // The present hands the rest over.
    m_nSentSinceHandOver = 0;
    return RENDER_OK;
}

RenderResult GLRenderDevice::onDraw(PrimitiveKind eKind, const RenderVertex* pVertices, int nCount)
{
    RIR_TRACE("GLRenderDevice::onDraw");
    const int nTriangles = eKind == PRIM_TRIANGLE_LIST ? nCount / 3 : nCount - 2;
    if (nTriangles <= 0)
        return RENDER_OK;
    if (m_bModelViewDirty)
    {
        m_modelView = getTransform(TRANSFORM_WORLD) * getTransform(TRANSFORM_VIEW);
        m_bModelViewDirty = false;
    }
    // A sprite's quad draws only the part of its texture that can show: a smaller quad, or a
    // polygon without the corners that only transparent texels reach.
    RenderVertex aTrimmed[MAX_CUT_CORNERS];
    if (eKind == PRIM_TRIANGLE_STRIP && nCount == 4)
    {
        bool bFan = false;
        const QuadTrim eTrim = trimDrawnQuad(pVertices, aTrimmed, &bFan, &nCount);
        if (eTrim == QUAD_HIDDEN)
            return RENDER_OK;
        if (eTrim == QUAD_TRIMMED)
        {
            pVertices = aTrimmed;
            if (bFan)
                return onDraw(PRIM_TRIANGLE_FAN, aTrimmed, nCount);
        }
    }
    // The base has checked the count: a list holds whole triangles, so every vertex is used.
    const int nUsed = nCount;
    if ((size_t)nUsed > MAX_BATCH_VERTICES || (size_t)nTriangles * 3 > MAX_BATCH_INDICES)
    {
        // Too big for one batch: drawn in pieces of whole triangles, each on its own.
        const RenderVertex* pNext = pVertices;
        for (int t = 0; t < nTriangles; ++t)
        {
            int anCorner[3];
            triangleCorners(eKind, t, anCorner);
            RenderVertex aTriangle[3] = {pNext[anCorner[0]], pNext[anCorner[1]],
                                         pNext[anCorner[2]]};
            onDraw(PRIM_TRIANGLE_LIST, aTriangle, 3);
        }
        return RENDER_OK;
    }
    if (m_aBatch.size() + (size_t)nUsed > MAX_BATCH_VERTICES ||
        m_anIndices.size() + (size_t)nTriangles * 3 > MAX_BATCH_INDICES)
        flush();
    GLRenderTexture* pTexture = static_cast<GLRenderTexture*>(getTexture());
    // Quads that land texel for pixel go together, sampled with nearest filtering.
    const uint32_t* anStage = getState().anStageState;
    const bool bNearest = eKind == PRIM_TRIANGLE_STRIP && nCount == 4 && pTexture &&
                          anStage[TS_COLOR_OP] != TEXOP_DISABLE &&
                          anStage[TS_MAG_FILTER] == TEXFILTER_LINEAR &&
                          anStage[TS_MIN_FILTER] == TEXFILTER_LINEAR &&
                          landsTexelForPixel(pVertices, *pTexture);
    if (bNearest != m_bNearestBatch)
    {
        flush();
        m_bNearestBatch = bNearest;
        m_bStageDirty = true;
    }
    const bool bOpaque = drawsOpaque(pVertices, nCount, pTexture);
    if (bOpaque != m_bOpaqueBatch)
    {
        flush();
        m_bOpaqueBatch = bOpaque;
        m_bRenderStatesDirty = true;
    }
    if (pTexture && pTexture->isInPage())
    {
        // Only the array program draws from the pages; the fixed-function stage needs a
        // texture object of the texture's own.
        if (getState().anStageState[TS_COLOR_OP] != TEXOP_DISABLE && !pagesServeStates())
            moveToOwnTexture(*pTexture);
        else if (!pTexture->isUploaded())
            writeZeros(*pTexture);
    }
    // A batch begins with OpenGL in step with the states; they stay so until it is sent.
    if (m_aBatch.empty())
        applyPending();
    const TextureSlot* pSlot =
        m_bTexturing && pTexture && pTexture->isInPage() ? &pTexture->getSlot() : nullptr;
    const uint16_t nBase = (uint16_t)m_aBatch.size();
    for (int v = 0; v < nUsed; ++v)
        gatherVertex(pVertices[v], pSlot);
    for (int t = 0; t < nTriangles; ++t)
    {
        int anCorner[3];
        triangleCorners(eKind, t, anCorner);
        for (int c = 0; c < 3; ++c)
            m_anIndices.push_back((uint16_t)(nBase + anCorner[c]));
    }
    if (m_nSentSinceHandOver + m_aBatch.size() >= HAND_OVER_VERTICES)
        flush();
    return RENDER_OK;
}

QuadTrim GLRenderDevice::trimDrawnQuad(const RenderVertex aQuad[4],
                                       RenderVertex aTrimmed[MAX_CUT_CORNERS], bool* pbFan,
                                       int* pnCorners)
{
    const GLRenderTexture* pTexture = static_cast<const GLRenderTexture*>(getTexture());
    if (!pTexture || pTexture->getName() == 0)
        return QUAD_UNCHANGED;
    if (m_bTrimStatesDirty)
    {
        m_bTrimAllowed = transparentTexelsChangeNothing(getState());
        m_bTrimStatesDirty = false;
    }
    if (!m_bTrimAllowed)
        return QUAD_UNCHANGED;
    // A quad that lands texel for pixel stays a quad, drawn with the others like it (onDraw);
    // cutting its corners would save little.
    // The polygon's corner count is the draw's only once the polygon is taken.
    int nCorners = 0;
    const QuadTrim eCut =
        landsTexelForPixel(aQuad, *pTexture)
            ? QUAD_UNCHANGED
            : cutQuadCorners(aQuad, pTexture->getShown(), pTexture->getWidth(),
                             pTexture->getHeight(), aTrimmed, &nCorners);
    if (eCut == QUAD_HIDDEN)
        return eCut;
    if (eCut == QUAD_TRIMMED && keptShare(aQuad, aTrimmed, nCorners) <= MOST_KEPT_BY_CUT)
    {
        *pbFan = true;
        *pnCorners = nCorners;
        return eCut;
    }
    return trimQuad(aQuad, pTexture->getShown(), pTexture->getWidth(), pTexture->getHeight(),
                    aTrimmed);
}

bool GLRenderDevice::drawsOpaque(const RenderVertex* pVertices, int nCount,
                                 const GLRenderTexture* pTexture) const
{
    const RenderDeviceState& state = getState();
    const uint32_t* anRender = state.anRenderState;
    const uint32_t* anStage = state.anStageState;
    // Texel alpha times vertex alpha, blended by it: with both 1 the fragment replaces the pixel.
    if (!pTexture || !pTexture->isOpaque() || !pTexture->getName() || !anRender[RS_BLEND] ||
        anRender[RS_BLEND_SRC] != BF_SRC_ALPHA || anRender[RS_BLEND_DEST] != BF_INV_SRC_ALPHA ||
        anRender[RS_ALPHA_TEST] || anStage[TS_COLOR_OP] == TEXOP_DISABLE ||
        anStage[TS_ALPHA_OP] != TEXOP_MODULATE ||
        !((anStage[TS_ALPHA_ARG1] == TEXARG_TEXTURE && anStage[TS_ALPHA_ARG2] != TEXARG_TEXTURE) ||
          (anStage[TS_ALPHA_ARG2] == TEXARG_TEXTURE && anStage[TS_ALPHA_ARG1] != TEXARG_TEXTURE)))
        return false;
    for (int v = 0; v < nCount; ++v)
        if ((pVertices[v].nColor >> 24) != 0xFF)
            return false;
    return true;
}

bool GLRenderDevice::landsTexelForPixel(const RenderVertex aQuad[4], const GLRenderTexture& texture)
{
    if (m_bToPictureDirty)
    {
        RenderMatrix fixup;
        fixup.at(3, 0) = 1.0f / (float)getViewport().nWidth;
        fixup.at(3, 1) = -1.0f / (float)getViewport().nHeight;
        m_toPicture = m_modelView * getTransform(TRANSFORM_PROJECTION) * fixup;
        m_bToPictureDirty = false;
    }
    // The corners in pixels of the viewport (x right, y up, as OpenGL rasterizes) and in texels.
    const RenderViewport& viewport = getViewport();
    double afX[4];
    double afY[4];
    for (int c = 0; c < 4; ++c)
    {
        float afClip[4];
        m_toPicture.transform(aQuad[c].x, aQuad[c].y, aQuad[c].z, afClip);
        if (afClip[3] != 1.0f)
            return false;
        afX[c] = ((double)afClip[0] + 1.0) * 0.5 * viewport.nWidth;
        afY[c] = ((double)afClip[1] + 1.0) * 0.5 * viewport.nHeight;
    }
    // Within this of a whole pixel, rasterizing snaps a corner onto it and filtering weighs a
    // neighbouring texel by nothing.
    const double TOLERANCE = 1.0 / 1024.0;
    const auto near = [TOLERANCE](double a, double b) { return a - b < TOLERANCE && b - a < TOLERANCE; };
    const auto whole = [&near](double a) { return near(a, (double)(long long)(a + (a < 0 ? -0.5 : 0.5))); };
    const RenderVertex& tl = aQuad[0];
    const RenderVertex& tr = aQuad[1];
    const RenderVertex& bl = aQuad[2];
    const double fTexelsAcross = ((double)tr.u - tl.u) * texture.getWidth();
    const double fTexelsDown = ((double)bl.v - tl.v) * texture.getHeight();
    // Upright (mirrored or not): one texel per pixel on each axis, from a texel's edge at a
    // pixel's edge.
    return tl.u == bl.u && tr.u == aQuad[3].u && tl.v == tr.v && bl.v == aQuad[3].v &&
           near(afY[0], afY[1]) && near(afY[2], afY[3]) && near(afX[0], afX[2]) &&
           near(afX[1], afX[3]) && near(std::abs(afX[1] - afX[0]), std::abs(fTexelsAcross)) &&
           near(std::abs(afY[2] - afY[0]), std::abs(fTexelsDown)) && fTexelsAcross != 0.0 &&
           fTexelsDown != 0.0 && whole(afX[0]) && whole(afY[0]) &&
           whole((double)tl.u * texture.getWidth()) && whole((double)tl.v * texture.getHeight());
}

void GLRenderDevice::gatherVertex(const RenderVertex& vertex, const TextureSlot* pSlot)
{
    m_aBatch.emplace_back();
    StreamVertex& out = m_aBatch.back();
    m_modelView.transform(vertex.x, vertex.y, vertex.z, out.afPosition);
    const uint32_t nColor = vertex.nColor;
    out.abColor[0] = (uint8_t)(nColor >> 16);
    out.abColor[1] = (uint8_t)(nColor >> 8);
    out.abColor[2] = (uint8_t)nColor;
    out.abColor[3] = (uint8_t)(nColor >> 24);
    if (pSlot)
    {
        out.afTexCoord[0] = pSlot->fOffsetU + vertex.u * pSlot->fScaleU;
        out.afTexCoord[1] = pSlot->fOffsetV + vertex.v * pSlot->fScaleV;
        out.afTexCoord[2] = (float)pSlot->nPage;
    }
    else
    {
        out.afTexCoord[0] = vertex.u;
        out.afTexCoord[1] = vertex.v;
        out.afTexCoord[2] = 0.0f;
    }
}

void GLRenderDevice::flush()
{
    if (m_aBatch.empty())
        return;
    RIR_TRACE("GLRenderDevice::flush");
    m_stream.draw(m_aBatch.data(), m_aBatch.size(), m_anIndices.data(), m_anIndices.size());
    m_nSentSinceHandOver += m_aBatch.size();
    if (m_nSentSinceHandOver >= HAND_OVER_VERTICES)
    {
        glFlush();
        m_nSentSinceHandOver = 0;
    }
    m_aBatch.clear();
    m_anIndices.clear();
}

RenderResult GLRenderDevice::onCreateTexture(int nWidth, int nHeight, bool bAlpha, int nUsedWidth,
                                             int nUsedHeight, int nId, RenderTexture** ppTexture)
{
    RIR_TRACE("GLRenderDevice::onCreateTexture");
    TextureSlot slot;
    if (m_pages.fits(nWidth, nHeight))
    {
        // A new page makes a new array texture: the batch still drawing from the old one goes
        // first.
        flush();
        const bool bPlaced = m_pages.allocate(nWidth, nHeight, nUsedWidth, nUsedHeight, &slot);
        forgetBinding();
        if (bPlaced)
        {
            // Its zeros are written when it is first drawn, unless it is filled before.
            *ppTexture = new GLRenderTexture(this, nId, nWidth, nHeight, bAlpha, slot);
            return RENDER_OK;
        }
    }
    flush();
    const size_t nBytes = (size_t)nWidth * (size_t)nHeight * 4;
    try
    {
        if (m_abZeros.size() < nBytes)
            m_abZeros.assign(nBytes, 0);
    }
    catch (const std::bad_alloc&)
    {
        return RENDER_ERR_OUT_OF_MEMORY;
    }
    forgetBinding();
    RIR_TRACE_LINE();
    GLenum nError = GL_NO_ERROR;
    const GLuint nName = makeTextureObject(nWidth, nHeight, bAlpha, m_abZeros.data(), &nError);
    if (nName == 0)
        return nError == GL_OUT_OF_MEMORY ? RENDER_ERR_OUT_OF_MEMORY : RENDER_ERR_FAILED;
    *ppTexture = new GLRenderTexture(this, nId, nWidth, nHeight, bAlpha, nName);
    return RENDER_OK;
}

bool GLRenderDevice::moveToOwnTexture(GLRenderTexture& texture)
{
    RIR_TRACE("GLRenderDevice::moveToOwnTexture");
    flush();
    const int nWidth = texture.getWidth();
    const int nHeight = texture.getHeight();
    std::vector<uint8_t> abTexels;
    try
    {
        abTexels.assign((size_t)nWidth * (size_t)nHeight * 4, 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (texture.isUploaded() && !m_pages.download(texture.getSlot(), nWidth, nHeight,
                                                  abTexels.data()))
        return false;
    forgetBinding();
    GLenum nError = GL_NO_ERROR;
    const GLuint nName =
        makeTextureObject(nWidth, nHeight, texture.hasAlpha(), abTexels.data(), &nError);
    if (nName == 0)
        return false;
    m_pages.release(texture.getSlot());
    texture.moveToOwnName(nName);
    texture.setUploaded();
    return true;
}

void GLRenderDevice::writeZeros(GLRenderTexture& texture)
{
    RIR_TRACE("GLRenderDevice::writeZeros");
    const size_t nBytes = (size_t)texture.getWidth() * (size_t)texture.getHeight() * 4;
    try
    {
        if (m_abZeros.size() < nBytes)
            m_abZeros.assign(nBytes, 0);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    // The place may have held another texture that the batch still draws.
    flush();
    if (m_pages.upload(texture.getSlot(), texture.getWidth(), texture.hasAlpha(),
                       m_abZeros.data()))
        texture.setUploaded();
    forgetBinding();
}

RenderResult GLRenderDevice::uploadTexture(GLRenderTexture& texture, const void* pPixels)
{
    RIR_TRACE("GLRenderDevice::uploadTexture");
    flush();
    if (texture.getName() == 0 || !pPixels)
        return RENDER_ERR_BAD_ARGUMENT;
    forgetBinding();
    if (texture.isInPage())
    {
        if (!m_pages.upload(texture.getSlot(), texture.getWidth(), texture.hasAlpha(),
                            (const uint8_t*)pPixels))
            return RENDER_ERR_FAILED;
    }
    else
    {
        clearGLErrors();
        bindTexture(false, texture.getName());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.getWidth(), texture.getHeight(),
                        GL_RGBA, GL_UNSIGNED_BYTE, pPixels);
        if (glGetError() != GL_NO_ERROR)
            return RENDER_ERR_FAILED;
    }
    texture.setUploaded();
    texture.setShown(findShownTexels((const uint8_t*)pPixels, texture.getWidth(),
                                     texture.getHeight(), texture.hasAlpha()));
    texture.setOpaque(!texture.hasAlpha() || allTexelsOpaque((const uint8_t*)pPixels,
                                                             texture.getWidth(),
                                                             texture.getHeight()));
    return RENDER_OK;
}

RenderResult GLRenderDevice::downloadTexture(GLRenderTexture& texture, void* pPixels)
{
    RIR_TRACE("GLRenderDevice::downloadTexture");
    flush();
    if (texture.getName() == 0 || !pPixels)
        return RENDER_ERR_BAD_ARGUMENT;
    forgetBinding();
    if (texture.isInPage())
        return m_pages.download(texture.getSlot(), texture.getWidth(), texture.getHeight(),
                                (uint8_t*)pPixels)
                   ? RENDER_OK
                   : RENDER_ERR_FAILED;
    clearGLErrors();
    bindTexture(false, texture.getName());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pPixels);
    return glGetError() == GL_NO_ERROR ? RENDER_OK : RENDER_ERR_FAILED;
}

RenderResult GLRenderDevice::readPixels(int nX, int nY, int nWidth, int nHeight,
                                        uint32_t* panPixels)
{
    RIR_TRACE("GLRenderDevice::readPixels");
    flush();
    if (!panPixels || nX < 0 || nY < 0 || nWidth < 1 || nHeight < 1 || nWidth > getWidth() - nX ||
        nHeight > getHeight() - nY)
        return RENDER_ERR_BAD_ARGUMENT;
    std::vector<uint8_t> abRows((size_t)nWidth * (size_t)nHeight * 4);
    clearGLErrors();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(nX, getHeight() - nY - nHeight, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 abRows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR)
        return RENDER_ERR_FAILED;
    // OpenGL's rows run from the bottom up.
    for (int y = 0; y < nHeight; ++y)
    {
        const uint8_t* pRow = &abRows[(size_t)(nHeight - 1 - y) * (size_t)nWidth * 4];
        for (int x = 0; x < nWidth; ++x)
        {
            const uint8_t* p = pRow + x * 4;
            panPixels[(size_t)y * (size_t)nWidth + (size_t)x] =
                ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | (uint32_t)p[2];
        }
    }
    return RENDER_OK;
}
