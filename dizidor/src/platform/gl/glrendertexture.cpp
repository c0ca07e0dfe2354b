/*
 * Keeps each texture's OpenGL storage and lends a CPU copy of its texels between onLock and
 * onUnlock. The storage is either a texture object of its own or a slot in the device's shared
 * pages. onLock fills a zeroed buffer of four bytes per texel and, once the texture has been
 * uploaded, reads the texels back through the device. onUnlock has the device upload that buffer
 * unless the lock was lost, then frees it. The destructor gives the storage back through the
 * device, while onDeviceGone deletes only an own texture object.
 */
#include "platform/gl/glrendertexture.h"

#include "platform/gl/glrenderdevice.h"

#include "rir2/calltrace.h"

#include <GL/gl.h>

#include <new>

namespace
{

// The page of -1 marks a texture outside the pages: both isInPage and getName's page branch test
// nPage >= 0.
const TextureSlot NO_SLOT = {-1, 0, 0, 1.0f, 1.0f, 0.0f, 0.0f, 0, 0};

} // namespace

GLRenderTexture::GLRenderTexture(GLRenderDevice* pDevice, int nId, int nWidth, int nHeight,
                                 bool bAlpha, const TextureSlot& slot)
    : RenderTexture(pDevice, nId, nWidth, nHeight, bAlpha), m_nName(0), m_slot(slot),
      m_bUploaded(false), m_anApplied{TEXFILTER_LINEAR, TEXFILTER_LINEAR, TEXADDR_CLAMP,
                                      TEXADDR_CLAMP},
      m_shown(findShownTexels(nullptr, nWidth, nHeight, false)), m_bOpaque(!bAlpha)
{
    RIR_TRACE("GLRenderTexture::GLRenderTexture");
    // A texture with alpha holds transparent zeros until its first upload, so nothing of it can
    // show yet.
    if (bAlpha)
        m_shown = ShownTexels{0, 0, 0, 0};
}

GLRenderTexture::GLRenderTexture(GLRenderDevice* pDevice, int nId, int nWidth, int nHeight,
                                 bool bAlpha, unsigned nName)
    : GLRenderTexture(pDevice, nId, nWidth, nHeight, bAlpha, NO_SLOT)
{
    // Delegating leaves the slot at NO_SLOT, so getName returns this name alone.
    m_nName = nName;
}

GLRenderTexture::~GLRenderTexture()
{
    RIR_TRACE("GLRenderTexture::~GLRenderTexture");
    GLRenderDevice* pDevice = getGLDevice();
    if (pDevice)
        pDevice->releaseTextureStorage(*this);
    m_nName = 0;
    m_slot = NO_SLOT;
}

GLRenderDevice* GLRenderTexture::getGLDevice() const
{
    return static_cast<GLRenderDevice*>(getDeviceBase());
}

unsigned GLRenderTexture::getName() const
{
    if (m_nName)
        return m_nName;
    GLRenderDevice* pDevice = getGLDevice();
    // With no device or no slot the result is 0, which applyStage treats as no texturing.
    return pDevice && m_slot.nPage >= 0 ? pDevice->getPages().getName() : 0;
}

void GLRenderTexture::moveToOwnName(unsigned nName)
{
    m_nName = nName;
    m_slot = NO_SLOT;
    // Reset to the constructor's settings, so the next applyStage sets every filter or addressing
    // mode in which the stage differs.
    m_anApplied[0] = TEXFILTER_LINEAR;
    m_anApplied[1] = TEXFILTER_LINEAR;
    m_anApplied[2] = TEXADDR_CLAMP;
    m_anApplied[3] = TEXADDR_CLAMP;
}

RenderResult GLRenderTexture::onLock(TextureLock* pLock)
{
    RIR_TRACE("GLRenderTexture::onLock");
    try
    {
        m_abLocked.assign((size_t)getWidth() * (size_t)getHeight() * 4, 0);
    }
    catch (const std::bad_alloc&)
    {
        return RENDER_ERR_OUT_OF_MEMORY;
    }
    if (m_bUploaded)
    {
        RIR_TRACE_LINE();
        RenderResult eResult = getGLDevice()->downloadTexture(*this, m_abLocked.data());
        if (isRenderFailure(eResult))
        {
            // Swapping with an empty vector frees the memory, which clear would keep.
            std::vector<uint8_t>().swap(m_abLocked);
            return eResult;
        }
    }
    pLock->pPixels = m_abLocked.data();
    // Rows are packed without padding: a 10-texel row is 40 bytes.
    pLock->nPitch = getWidth() * 4;
    return RENDER_OK;
}

RenderResult GLRenderTexture::onUnlock(bool bLost)
{
    RIR_TRACE("GLRenderTexture::onUnlock");
    RenderResult eResult = RENDER_OK;
    if (!bLost)
    {
        RIR_TRACE_LINE();
        eResult = getGLDevice()->uploadTexture(*this, m_abLocked.data());
    }
    std::vector<uint8_t>().swap(m_abLocked);
    return eResult;
}

void GLRenderTexture::onDeviceGone()
{
    RIR_TRACE("GLRenderTexture::onDeviceGone");
    // The device deletes its pages itself.
    if (m_nName)
    {
        GLuint nName = m_nName;
        glDeleteTextures(1, &nName);
    }
    m_nName = 0;
    m_slot = NO_SLOT;
}
