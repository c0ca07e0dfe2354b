/*
 * Records every device call for tests. Each overridden call first asks the display's log, through
 * getLog, whether a failure is set for that call kind (takeFailure). If one is, the base call is
 * skipped; if not, RenderDeviceBase checks the call and stores the state. Either way a record with
 * the arguments and the result is then appended to the log. Textures come from onCreateTexture as
 * RecordingRenderTexture objects, which log lock, unlock and deletion in the same way, but only
 * while getRecordingDevice still finds their device.
 */
#include "platform/gl/recordingrenderdevice.h"

#include "platform/gl/recordingrenderdisplay.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

// bStencil is passed as both the depth-buffer and the stencil-buffer flag, so this device has a
// depth buffer exactly when it has a stencil buffer.
RecordingRenderDevice::RecordingRenderDevice(RecordingRenderDisplay* pDisplay, int nWidth,
                                             int nHeight, bool bStencil, int nMaxTextureSize)
    : RenderDeviceBase(nWidth, nHeight, bStencil, bStencil, nMaxTextureSize), m_pDisplay(pDisplay)
{
    RIR_TRACE("RecordingRenderDevice::RecordingRenderDevice");
    RIR_ASSERT(pDisplay);
}

// This runs before RenderDeviceBase's destructor, whose own loseAllTextures call then finds the
// set empty. Textures lost here later log nothing when deleted, because their device pointer is
// null by then.
RecordingRenderDevice::~RecordingRenderDevice()
{
    RIR_TRACE("RecordingRenderDevice::~RecordingRenderDevice");
    // Textures still held stop recording now, while the log certainly exists.
    loseAllTextures();
}

RecordingRenderLog& RecordingRenderDevice::getLog() const
{
    // The log is always fetched through the display and never cached, so every record goes to the
    // one log the display holds.
    return m_pDisplay->getLog();
}

RenderResult RecordingRenderDevice::beginScene()
{
    RIR_TRACE("RecordingRenderDevice::beginScene");
    // A failure from the log is checked first, then the lost display, then the base checks. A lost
    // display therefore leaves bInScene false, and the record still carries whichever result was
    // chosen.
    RenderResult eResult = getLog().takeFailure(CALL_BEGIN_SCENE);
    if (!isRenderFailure(eResult) && m_pDisplay->isDisplayLost())
        eResult = RENDER_ERR_DISPLAY_LOST;
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::beginScene();
    // add returns a reference to the new record; only the fields set after the call carry values
    // for this call.
    getLog().add(CALL_BEGIN_SCENE).eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::endScene()
{
    RIR_TRACE("RecordingRenderDevice::endScene");
    // A failure from the log skips RenderDeviceBase::endScene, so the scene stays open. A failing
    // onEndScene in the base, by contrast, still closes it.
    RenderResult eResult = getLog().takeFailure(CALL_END_SCENE);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::endScene();
    getLog().add(CALL_END_SCENE).eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::clear(uint32_t nFlags, uint32_t nColor, float fDepth,
                                          uint32_t nStencil)
{
    RIR_TRACE("RecordingRenderDevice::clear");
    RenderResult eResult = getLog().takeFailure(CALL_CLEAR);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::clear(nFlags, nColor, fDepth, nStencil);
    RenderRecord& record = getLog().add(CALL_CLEAR);
    // These are the flags as the caller passed them, not the ones the base trims to the buffers
    // that exist.
    record.nClearFlags = nFlags;
    record.nColor = nColor;
    record.fDepth = fDepth;
    record.nStencil = nStencil;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::setRenderState(RenderState eState, uint32_t nValue)
{
    RIR_TRACE("RecordingRenderDevice::setRenderState");
    RenderResult eResult = getLog().takeFailure(CALL_SET_RENDER_STATE);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::setRenderState(eState, nValue);
    RenderRecord& record = getLog().add(CALL_SET_RENDER_STATE);
    record.nState = eState;
    record.nValue = nValue;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::setStageState(StageState eState, uint32_t nValue)
{
    RIR_TRACE("RecordingRenderDevice::setStageState");
    RenderResult eResult = getLog().takeFailure(CALL_SET_STAGE_STATE);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::setStageState(eState, nValue);
    RenderRecord& record = getLog().add(CALL_SET_STAGE_STATE);
    record.nState = eState;
    record.nValue = nValue;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::setTexture(RenderTexture* pTexture)
{
    RIR_TRACE("RecordingRenderDevice::setTexture");
    RenderResult eResult = getLog().takeFailure(CALL_SET_TEXTURE);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::setTexture(pTexture);
    RenderRecord& record = getLog().add(CALL_SET_TEXTURE);
    // Id 0 means no texture, as in RenderDeviceState. The requested texture is recorded even when
    // the call was refused.
    record.nTexture = pTexture ? pTexture->getId() : 0;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::setTransform(TransformKind eKind, const RenderMatrix& matrix)
{
    RIR_TRACE("RecordingRenderDevice::setTransform");
    RenderResult eResult = getLog().takeFailure(CALL_SET_TRANSFORM);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::setTransform(eKind, matrix);
    RenderRecord& record = getLog().add(CALL_SET_TRANSFORM);
    record.eTransform = eKind;
    record.matrix = matrix;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::setViewport(const RenderViewport& viewport)
{
    RIR_TRACE("RecordingRenderDevice::setViewport");
    RenderResult eResult = getLog().takeFailure(CALL_SET_VIEWPORT);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::setViewport(viewport);
    RenderRecord& record = getLog().add(CALL_SET_VIEWPORT);
    record.viewport = viewport;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::drawPrimitive(PrimitiveKind eKind,
                                                  const RenderVertex* pVertices, int nCount)
{
    RIR_TRACE("RecordingRenderDevice::drawPrimitive");
    RenderResult eResult = getLog().takeFailure(CALL_DRAW_PRIMITIVE);
    if (!isRenderFailure(eResult))
        eResult = RenderDeviceBase::drawPrimitive(eKind, pVertices, nCount);
    RenderRecord& record = getLog().add(CALL_DRAW_PRIMITIVE);
    record.ePrimitive = eKind;
    // A null or non-positive vertex list still gets a record, with an empty lVertices, carrying
    // the base's BAD_ARGUMENT result.
    if (pVertices && nCount > 0)
        record.lVertices.assign(pVertices, pVertices + nCount);
    // The state is copied after the base call, so it shows the states in force for this draw.
    // nTexture repeats state.nTextureId.
    record.state = getState();
    record.nTexture = getState().nTextureId;
    record.eResult = eResult;
    return eResult;
}

RenderResult RecordingRenderDevice::createTexture(int nWidth, int nHeight, bool bAlpha,
                                                  RenderTexture** ppTexture, int nUsedWidth,
                                                  int nUsedHeight)
{
    RIR_TRACE("RecordingRenderDevice::createTexture");
    RenderResult eResult = getLog().takeFailure(CALL_CREATE_TEXTURE);
    // On a failure from the log the base createTexture never runs. *ppTexture is nulled here, and
    // no texture id is used up.
    if (isRenderFailure(eResult))
    {
        if (ppTexture)
            *ppTexture = nullptr;
    }
    else
        eResult = RenderDeviceBase::createTexture(nWidth, nHeight, bAlpha, ppTexture, nUsedWidth,
                                                  nUsedHeight);
    RenderRecord& record = getLog().add(CALL_CREATE_TEXTURE);
    record.nWidth = nWidth;
    record.nHeight = nHeight;
    record.bAlpha = bAlpha;
    // After any failure *ppTexture is null, either from the branch above or from the base, so the
    // record holds id 0.
    record.nTexture = (ppTexture && *ppTexture) ? (*ppTexture)->getId() : 0;
    record.eResult = eResult;
    return eResult;
}

// Called only by RenderDeviceBase::createTexture, with the sizes already checked and nId one past
// the last id handed out. It never fails. The used part is dropped, so the whole texture is kept.
RenderResult RecordingRenderDevice::onCreateTexture(int nWidth, int nHeight, bool bAlpha,
                                                    int /*nUsedWidth*/, int /*nUsedHeight*/,
                                                    int nId, RenderTexture** ppTexture)
{
    RIR_TRACE("RecordingRenderDevice::onCreateTexture");
    *ppTexture = new RecordingRenderTexture(this, nId, nWidth, nHeight, bAlpha);
    return RENDER_OK;
}

RecordingRenderTexture::RecordingRenderTexture(RecordingRenderDevice* pDevice, int nId, int nWidth,
                                               int nHeight, bool bAlpha)
    : MemoryRenderTexture(pDevice, nId, nWidth, nHeight, bAlpha, true)
{
    RIR_TRACE("RecordingRenderTexture::RecordingRenderTexture");
}

RecordingRenderTexture::~RecordingRenderTexture()
{
    RIR_TRACE("RecordingRenderTexture::~RecordingRenderTexture");
    // After loseAllTextures the device is null, and the deletion goes unrecorded.
    RecordingRenderDevice* pDevice = getRecordingDevice();
    if (pDevice)
        pDevice->getLog().add(CALL_DELETE_TEXTURE).nTexture = getId();
}

RecordingRenderDevice* RecordingRenderTexture::getRecordingDevice() const
{
    return static_cast<RecordingRenderDevice*>(getDeviceBase());
}

RenderResult RecordingRenderTexture::lock(TextureLock* pLock)
{
    RIR_TRACE("RecordingRenderTexture::lock");
    RecordingRenderDevice* pDevice = getRecordingDevice();
    // A lost texture defaults to RENDER_OK, so the memory texture alone decides the result and
    // nothing is logged.
    RenderResult eResult = pDevice ? pDevice->getLog().takeFailure(CALL_LOCK_TEXTURE) : RENDER_OK;
    if (!isRenderFailure(eResult))
        eResult = MemoryRenderTexture::lock(pLock);
    if (pDevice)
    {
        RenderRecord& record = pDevice->getLog().add(CALL_LOCK_TEXTURE);
        record.nTexture = getId();
        record.eResult = eResult;
    }
    return eResult;
}

RenderResult RecordingRenderTexture::unlock()
{
    RIR_TRACE("RecordingRenderTexture::unlock");
    RecordingRenderDevice* pDevice = getRecordingDevice();
    // Mirrors lock: a failure from the log is taken only while the device exists, and the record
    // is written only then.
    RenderResult eResult = pDevice ? pDevice->getLog().takeFailure(CALL_UNLOCK_TEXTURE) : RENDER_OK;
    if (!isRenderFailure(eResult))
        eResult = MemoryRenderTexture::unlock();
    if (pDevice)
    {
        RenderRecord& record = pDevice->getLog().add(CALL_UNLOCK_TEXTURE);
        record.nTexture = getId();
        record.eResult = eResult;
    }
    return eResult;
}
