/*
 * Each public call checks its arguments and the scene state, hands the call to the derived
 * device's on... hook, and stores the new state in m_state only when the hook does not fail.
 * createTexture numbers textures from m_nLastTextureId + 1. Live textures are tracked in
 * m_setTextures through addTexture and forgetTexture, which RenderTexture reaches as a friend, and
 * loseAllTextures detaches whatever is still held. m_pTexture and m_state.nTextureId change
 * together in setTexture, forgetTexture and loseAllTextures.
 */
#include "platform/gl/renderdevicebase.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <vector>

namespace
{

bool isPowerOfTwo(int n)
{
    // n & (n - 1) clears the lowest set bit, so it is 0 only for a single bit. For example, 8 & 7
    // = 0 is accepted, while 12 & 11 = 8 is not. The n > 0 test rejects 0 and negative values.
    return n > 0 && (n & (n - 1)) == 0;
}

bool isTransformKind(TransformKind eKind)
{
    // The int casts let values forced into the enum from outside its range be rejected too.
    return (int)eKind >= 0 && (int)eKind < TRANSFORM_KIND_COUNT;
}

} // namespace

RenderDeviceBase::RenderDeviceBase(int nWidth, int nHeight, bool bDepthBuffer, bool bStencilBuffer,
                                   int nMaxTextureSize)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_bDepthBuffer(bDepthBuffer),
      m_bStencilBuffer(bStencilBuffer), m_nMaxTextureSize(nMaxTextureSize), m_pTexture(nullptr),
      m_nLastTextureId(0)
{
    RIR_TRACE("RenderDeviceBase::RenderDeviceBase");
    RIR_ASSERT(nWidth > 0 && nHeight > 0 && nMaxTextureSize > 0);
    for (int i = 0; i < RS_COUNT; ++i)
        m_state.anRenderState[i] = renderStateDefault((RenderState)i);
    for (int i = 0; i < TS_COUNT; ++i)
        m_state.anStageState[i] = stageStateDefault((StageState)i);
    // The depth range 0..1 is the widest that setViewport accepts.
    m_state.viewport = RenderViewport{0, 0, nWidth, nHeight, 0.0f, 1.0f};
    m_state.nTextureId = 0;
    m_state.bInScene = false;
}

RenderDeviceBase::~RenderDeviceBase()
{
    RIR_TRACE("RenderDeviceBase::~RenderDeviceBase");
    loseAllTextures();
}

void RenderDeviceBase::loseAllTextures()
{
    RIR_TRACE("RenderDeviceBase::loseAllTextures");
    // The set is copied and cleared before any texture is told. The loop then walks a copy that
    // nothing done in onDeviceGone can change, and a second call finds nothing to do.
    std::vector<RenderTexture*> lTextures(m_setTextures.begin(), m_setTextures.end());
    m_setTextures.clear();
    m_pTexture = nullptr;
    m_state.nTextureId = 0;
    for (RenderTexture* pTexture : lTextures)
    {
        // m_pDevice is nulled only after onDeviceGone, so the texture can still reach this device
        // while it releases its resources.
        pTexture->onDeviceGone();
        pTexture->m_pDevice = nullptr;
    }
}

void RenderDeviceBase::addTexture(RenderTexture* pTexture)
{
    m_setTextures.insert(pTexture);
}

void RenderDeviceBase::forgetTexture(RenderTexture* pTexture)
{
    RIR_TRACE("RenderDeviceBase::forgetTexture");
    // Deleting the current texture clears it from the stage as well, and tells the hook with null.
    // The hook's result is not checked.
    if (m_pTexture == pTexture)
    {
        m_pTexture = nullptr;
        m_state.nTextureId = 0;
        onTexture(nullptr);
    }
    m_setTextures.erase(pTexture);
}

RenderResult RenderDeviceBase::beginScene()
{
    RIR_TRACE("RenderDeviceBase::beginScene");
    if (m_state.bInScene)
        return RENDER_ERR_BAD_STATE;
    RenderResult eResult = onBeginScene();
    if (!isRenderFailure(eResult))
        m_state.bInScene = true;
    return eResult;
}

RenderResult RenderDeviceBase::endScene()
{
    RIR_TRACE("RenderDeviceBase::endScene");
    if (!m_state.bInScene)
        return RENDER_ERR_BAD_STATE;
    // The base runs onEndScene only inside a scene. bInScene is set only by a successful
    // onBeginScene.
    RenderResult eResult = onEndScene();
    // The scene is over whatever the device says: the next frame begins afresh.
    m_state.bInScene = false;
    return eResult;
}

RenderResult RenderDeviceBase::clear(uint32_t nFlags, uint32_t nColor, float fDepth,
                                     uint32_t nStencil)
{
    RIR_TRACE("RenderDeviceBase::clear");
    // The negated depth test also rejects NaN. For example, flags 8 name a bit outside CLEAR_ALL
    // (7) and are refused.
    if (nFlags == 0 || (nFlags & ~(uint32_t)CLEAR_ALL) != 0 || !(fDepth >= 0.0f && fDepth <= 1.0f))
        return RENDER_ERR_BAD_ARGUMENT;
    // Only the buffers that exist: the colour is cleared even when a missing stencil or depth
    // buffer was named too.
    if (!m_bDepthBuffer)
        nFlags &= ~(uint32_t)CLEAR_DEPTH;
    if (!m_bStencilBuffer)
        nFlags &= ~(uint32_t)CLEAR_STENCIL;
    // For example, CLEAR_STENCIL alone on a device without a stencil buffer leaves 0 here. It
    // answers RENDER_OK without calling the hook.
    if (nFlags == 0)
        return RENDER_OK;
    return onClear(nFlags, nColor, fDepth, nStencil);
}

RenderResult RenderDeviceBase::setRenderState(RenderState eState, uint32_t nValue)
{
    RIR_TRACE("RenderDeviceBase::setRenderState");
    if (!isValidRenderState(eState, nValue))
        return RENDER_ERR_BAD_ARGUMENT;
    RenderResult eResult = onRenderState(eState, nValue);
    if (!isRenderFailure(eResult))
        m_state.anRenderState[eState] = nValue;
    return eResult;
}

RenderResult RenderDeviceBase::setStageState(StageState eState, uint32_t nValue)
{
    RIR_TRACE("RenderDeviceBase::setStageState");
    if (!isValidStageState(eState, nValue))
        return RENDER_ERR_BAD_ARGUMENT;
    RenderResult eResult = onStageState(eState, nValue);
    if (!isRenderFailure(eResult))
        m_state.anStageState[eState] = nValue;
    return eResult;
}

RenderResult RenderDeviceBase::setTexture(RenderTexture* pTexture)
{
    RIR_TRACE("RenderDeviceBase::setTexture");
    // A texture from another device, or a lost one with a null device, is refused. Null means no
    // texture.
    if (pTexture && pTexture->m_pDevice != this)
        return RENDER_ERR_BAD_ARGUMENT;
    RenderResult eResult = onTexture(pTexture);
    if (!isRenderFailure(eResult))
    {
        m_pTexture = pTexture;
        m_state.nTextureId = pTexture ? pTexture->getId() : 0;
    }
    return eResult;
}

RenderResult RenderDeviceBase::setTransform(TransformKind eKind, const RenderMatrix& matrix)
{
    RIR_TRACE("RenderDeviceBase::setTransform");
    if (!isTransformKind(eKind))
        return RENDER_ERR_BAD_ARGUMENT;
    RenderResult eResult = onTransform(eKind, matrix);
    if (!isRenderFailure(eResult))
        m_state.aTransform[eKind] = matrix;
    return eResult;
}

RenderResult RenderDeviceBase::setViewport(const RenderViewport& viewport)
{
    RIR_TRACE("RenderDeviceBase::setViewport");
    // The width is compared with m_nWidth - nX so no sum can overflow. For example, with a picture
    // 640 wide and nX 600, a width of 41 exceeds 40 and is refused. The negated depth test also
    // rejects NaN.
    if (viewport.nX < 0 || viewport.nY < 0 || viewport.nWidth < 1 || viewport.nHeight < 1 ||
        viewport.nWidth > m_nWidth - viewport.nX || viewport.nHeight > m_nHeight - viewport.nY ||
        !(viewport.fMinZ >= 0.0f && viewport.fMinZ <= viewport.fMaxZ && viewport.fMaxZ <= 1.0f))
        return RENDER_ERR_BAD_ARGUMENT;
    RenderResult eResult = onViewport(viewport);
    if (!isRenderFailure(eResult))
        m_state.viewport = viewport;
    return eResult;
}

uint32_t RenderDeviceBase::getRenderState(RenderState eState) const
{
    // Out-of-range states answer 0 instead of reading outside the arrays.
    return ((int)eState >= 0 && (int)eState < RS_COUNT) ? m_state.anRenderState[eState] : 0;
}

uint32_t RenderDeviceBase::getStageState(StageState eState) const
{
    return ((int)eState >= 0 && (int)eState < TS_COUNT) ? m_state.anStageState[eState] : 0;
}

const RenderMatrix& RenderDeviceBase::getTransform(TransformKind eKind) const
{
    static const RenderMatrix s_identity;
    return isTransformKind(eKind) ? m_state.aTransform[eKind] : s_identity;
}

RenderResult RenderDeviceBase::drawPrimitive(PrimitiveKind eKind, const RenderVertex* pVertices,
                                             int nCount)
{
    RIR_TRACE("RenderDeviceBase::drawPrimitive");
    // Arguments are checked before the scene, so a bad call outside a scene answers BAD_ARGUMENT.
    // A triangle list needs a multiple of 3 vertices, so 6 passes and 7 does not. The other kinds
    // need only 3 or more.
    if ((int)eKind < 0 || (int)eKind >= PRIMITIVE_KIND_COUNT || !pVertices || nCount < 3 ||
        (eKind == PRIM_TRIANGLE_LIST && nCount % 3 != 0))
        return RENDER_ERR_BAD_ARGUMENT;
    if (!m_state.bInScene)
        return RENDER_ERR_BAD_STATE;
    return onDraw(eKind, pVertices, nCount);
}

RenderResult RenderDeviceBase::createTexture(int nWidth, int nHeight, bool bAlpha,
                                             RenderTexture** ppTexture, int nUsedWidth,
                                             int nUsedHeight)
{
    RIR_TRACE("RenderDeviceBase::createTexture");
    // *ppTexture is nulled before the size checks, so the caller sees null after every later
    // failure as well.
    if (!ppTexture)
        return RENDER_ERR_BAD_ARGUMENT;
    *ppTexture = nullptr;
    if (!isPowerOfTwo(nWidth) || !isPowerOfTwo(nHeight) || nWidth > m_nMaxTextureSize ||
        nHeight > m_nMaxTextureSize || nUsedWidth < 0 || nUsedHeight < 0)
        return RENDER_ERR_BAD_ARGUMENT;
    // 0, or more than the texture: the whole texture.
    if (nUsedWidth == 0 || nUsedWidth > nWidth)
        nUsedWidth = nWidth;
    if (nUsedHeight == 0 || nUsedHeight > nHeight)
        nUsedHeight = nHeight;
    RIR_TRACE_LINE();
    RenderTexture* pTexture = nullptr;
    // The id is only proposed: m_nLastTextureId advances only on success, so a failed creation
    // leaves the id for the next one. A texture the hook made before failing is deleted here.
    RenderResult eResult = onCreateTexture(nWidth, nHeight, bAlpha, nUsedWidth, nUsedHeight,
                                           m_nLastTextureId + 1, &pTexture);
    if (isRenderFailure(eResult))
    {
        delete pTexture;
        return eResult;
    }
    RIR_ASSERT(pTexture);
    ++m_nLastTextureId;
    *ppTexture = pTexture;
    return eResult;
}
