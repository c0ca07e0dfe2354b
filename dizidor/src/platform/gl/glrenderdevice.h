// GLRenderDevice: the RenderDevice on OpenGL 1.3 fixed function, in the context of an SDL
// OpenGL window (GLRenderDisplay makes it), with what later versions offer used when there.
//
// How the layer's semantics map:
// - transforms: world x view is applied to the vertices as they are gathered (OpenGL's
//   model-view matrix stays the identity), so that sprites turned and placed each by their own
//   view still go to OpenGL together. The projection loads unchanged into OpenGL (the row-vector
//   matrix read column by column is OpenGL's), followed by a shift of half a pixel right and
//   down, so that pixel centres lie at whole coordinates (renderdevice.h), and by a remap of
//   depth 0..1 to OpenGL's -1..1;
// - viewport: measured from the picture's top-left corner, turned to OpenGL's bottom-left one;
// - the texture stage: texel times vertex colour in colour and alpha, the usual setting, runs a
//   small shader program when the context has one (glspriteprogram.h: the same pixels for less
//   work); other settings use OpenGL's texture combiner (modulate, select), texturing off
//   without a texture or with the colour operation TEXOP_DISABLE; filtering and addressing are
//   set on the texture object drawn from, never with mipmaps, clamping to the edge texels;
// - textures: with shader programs and array textures, small ones share the pages of one array
//   texture (GLTexturePages), whose borders repeat each texture's edge texels so that clamped
//   sampling reads what a texture of its own gives; their texture coordinates are mapped onto
//   their page as they are gathered. A texture drawn under states only the fixed-function stage
//   serves (another stage setting, lighting, repeating addressing) moves to a texture object of
//   its own first, for good;
// - the stencil test and clears of the stencil only with a stencil buffer, the depth test and
//   depth clears only with a depth buffer; clears are limited to the viewport;
// - a strip of four corners over a rectangle of its texture (a sprite's quad) is cut to the
//   texels that can show, when the states make transparent texels change nothing (quadtrim.h);
// - such a quad that lands on the picture texel for pixel (upright, unscaled, its texels'
//   centres on pixel centres: most sprites) is sampled with nearest filtering, which reads there
//   exactly what bilinear filtering reads, for less work; a draw that can only give opaque
//   fragments (an opaque texture, opaque vertices, texel times vertex alpha) under blending by
//   source alpha is drawn without blending, which writes the same pixels;
// - vertices are gathered into one batch of triangles (strips and fans taken apart in
//   OpenGL's own order of their corners) while the texture object drawn from (an atlas page
//   serves many textures) and every state that OpenGL sees stay the same; the batch goes to
//   OpenGL in one draw call through buffer objects when there are (GLVertexStream), their colour
//   0xAARRGGBB split into bytes R, G, B, A. A long batch is sent in parts, each handed to the
//   renderer at once (glFlush), so that a renderer drawing on other threads starts on it while
//   the rest is gathered.
// The batch is sent (flush) before anything that OpenGL would otherwise see out of order: a
// change of a render or stage state, of the texture object drawn from, the projection or the
// viewport, a clear, a texture filled or read, a texture object deleted that the batch uses, a
// read of the picture, the scene's end, the present and the device's end. Setting a state to the
// value it has already changes nothing and keeps the batch. So OpenGL draws the same triangles
// in the same order with the same states as one call per draw would.
// States are sent lazily: render states, the stage and the projection go to OpenGL before the
// first draw of a batch that follows a change.
//
// Main thread only; its GL context must be current (SDL 1.2 has only one).
#ifndef DIZIDOR_PLATFORM_GL_GLRENDERDEVICE_H
#define DIZIDOR_PLATFORM_GL_GLRENDERDEVICE_H

#include "platform/gl/glfunctions.h"
#include "platform/gl/glspriteprogram.h"
#include "platform/gl/gltexturepages.h"
#include "platform/gl/glvertexstream.h"
#include "platform/gl/quadtrim.h"
#include "platform/gl/renderdevicebase.h"

#include <cstdint>
#include <vector>

class GLRenderTexture;

class GLRenderDevice : public RenderDeviceBase
{
public:
    // What the device draws with, from the context it was made for.
    struct Features
    {
        bool bBuffers; // vertices through buffer objects
        bool bProgram; // the sprite programs
        bool bPages;   // small textures in the pages of an array texture
    };

    // For the current GL context, whose picture is nWidth x nHeight with the buffers named.
    // Sends every default state.
    GLRenderDevice(int nWidth, int nHeight, bool bDepthBuffer, bool bStencilBuffer,
                   int nMaxTextureSize);
    // Deletes every texture object and page (the textures still held become lost), its buffers
    // and its program; the context must still exist.
    ~GLRenderDevice() override;

    // The picture's pixels of the rectangle (from its top-left corner) into panPixels, nWidth x
    // nHeight words 0x00RRGGBB, row by row from the top. It reads the picture being drawn:
    // call it before present. RENDER_ERR_BAD_ARGUMENT for a rectangle not inside the picture.
    RenderResult readPixels(int nX, int nY, int nWidth, int nHeight, uint32_t* panPixels);

    // Sends the vertices gathered so far to OpenGL; the display calls it before presenting.
    void flush();

    const Features& getFeatures() const { return m_features; }
    // The OpenGL draw calls made so far (one per batch sent).
    long long getDrawCallCount() const { return m_stream.getDrawCalls(); }

    // ---- for GLRenderTexture -----------------------------------------------------------------

    GLTexturePages& getPages() { return m_pages; }
    // Sends the whole texture's texels (bytes R, G, B, A); RENDER_ERR_FAILED when OpenGL
    // refuses.
    RenderResult uploadTexture(GLRenderTexture& texture, const void* pPixels);
    // Reads the whole texture's texels back as bytes R, G, B, A.
    RenderResult downloadTexture(GLRenderTexture& texture, void* pPixels);
    // The texture is being deleted: its place in a page or its texture object goes (after the
    // batch that may draw from it is sent).
    void releaseTextureStorage(GLRenderTexture& texture);

protected:
    RenderResult onEndScene() override;
    RenderResult onClear(uint32_t nFlags, uint32_t nColor, float fDepth,
                         uint32_t nStencil) override;
    RenderResult onRenderState(RenderState eState, uint32_t nValue) override;
    RenderResult onStageState(StageState eState, uint32_t nValue) override;
    RenderResult onTexture(RenderTexture* pTexture) override;
    RenderResult onTransform(TransformKind eKind, const RenderMatrix& matrix) override;
    RenderResult onViewport(const RenderViewport& viewport) override;
    RenderResult onDraw(PrimitiveKind eKind, const RenderVertex* pVertices, int nCount) override;
    RenderResult onCreateTexture(int nWidth, int nHeight, bool bAlpha, int nUsedWidth,
                                 int nUsedHeight, int nId, RenderTexture** ppTexture) override;

private:
    // Sends what changed since the last draw.
    void applyPending();
    void applyRenderStates();
    void applyStage();
    // The sprite program on or off, as the states allow.
    void applyProgram();
    void applyProjection();
    void applyViewport(const RenderViewport& viewport);
    // Binds the texture object to unit 0, as an array texture when bArray.
    void bindTexture(bool bArray, unsigned nName);
    // Something bound textures behind bindTexture's back.
    void forgetBinding();
    // Whether a texture in the pages can be drawn under the current states (only the array
    // program draws from the pages).
    bool pagesServeStates() const;
    // The texture object a draw with this texture would use; 0 for none or a lost one.
    static unsigned drawnName(const RenderTexture* pTexture);
    // Moves a texture out of its page into a texture object of its own, for repeating
    // addressing; false when OpenGL refuses (it stays in its page).
    bool moveToOwnTexture(GLRenderTexture& texture);
    // Writes the zeros of a texture in a page that was never filled, before it is drawn.
    void writeZeros(GLRenderTexture& texture);
    // The quad cut to what its texture can show, when the texture and the states allow it
    // (quadtrim.h): a quad in the strip's order, or a polygon of *pnCorners corners in a fan's
    // order when *pbFan is set.
    QuadTrim trimDrawnQuad(const RenderVertex aQuad[4], RenderVertex aTrimmed[MAX_CUT_CORNERS],
                           bool* pbFan, int* pnCorners);
    // Whether the draw's fragments are all opaque and blending by source alpha lets them replace
    // the picture, so that it can be drawn without blending.
    bool drawsOpaque(const RenderVertex* pVertices, int nCount, const GLRenderTexture* pTexture) const;
    // Whether the strip of four corners, drawn with the texture now, puts each texel's centre on
    // a pixel's centre, one texel per pixel, so that nearest and bilinear filtering read the same.
    bool landsTexelForPixel(const RenderVertex aQuad[4], const GLRenderTexture& texture);
    // Adds the vertex, transformed by world x view, to the batch's vertices; its texture
    // coordinates mapped by pSlot (null: as they are).
    void gatherVertex(const RenderVertex& vertex, const TextureSlot* pSlot);

    Features m_features;
    GLFunctions m_gl;
    GLVertexStream m_stream;
    GLSpriteProgram m_program;      // for textures of their own
    GLSpriteProgram m_arrayProgram; // for the pages
    GLTexturePages m_pages;
    bool m_bRenderStatesDirty;
    bool m_bStageDirty;    // texture, texturing or stage states changed
    bool m_bCombinerDirty; // the operations or arguments of the stage changed
    bool m_bProjectionDirty;
    bool m_bModelViewDirty;            // world or view changed since m_modelView was made
    RenderMatrix m_modelView;          // world x view, applied to the vertices gathered
    RenderMatrix m_toPicture;          // world x view x projection: to clip space, for the picture
    bool m_bToPictureDirty;
    bool m_bNearestBatch;              // the batch's quads sample with nearest filtering
    bool m_bOpaqueBatch;               // the batch's fragments are opaque: no blending
    bool m_bTrimStatesDirty;           // a state changed since m_bTrimAllowed was found
    bool m_bTrimAllowed;               // transparent texels change nothing under the states
    // What is not yet sent to OpenGL: each vertex of a draw once, and the triangles as indices
    // into it, so that corners shared by a primitive's triangles are transformed once.
    std::vector<StreamVertex> m_aBatch;
    std::vector<uint16_t> m_anIndices;
    size_t m_nSentSinceHandOver;       // vertices sent since the renderer was last told to start
    bool m_bTexturing;                 // the stage samples a texture
    bool m_bPageTexturing;             // ... from the pages
    bool m_bTexture2DOn;               // GL_TEXTURE_2D is on
    unsigned m_nUsedProgram;           // the program in use; 0 for the fixed-function stage
    unsigned m_nBound2D;               // the texture objects bound now
    unsigned m_nBoundArray;
    unsigned m_nBatchName;             // the texture object the batch draws from; 0 for none
    std::vector<uint8_t> m_abZeros;    // zero texels for new textures, grown as needed
};

#endif
