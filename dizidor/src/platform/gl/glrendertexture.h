// GLRenderTexture: a texture of a GLRenderDevice.
//
// Made at exactly the size asked for and filled with zeros; without an alpha channel it reads
// alpha 1. A texture small enough lies in one of the device's atlas pages (GLTexturePages),
// others (and one drawn with repeating addressing, which a page cannot give) have an OpenGL
// texture object of their own; either way it draws the same texels. lock lends a CPU copy of the
// texels (zeros until the first upload, read back from OpenGL after it), unlock uploads the copy
// whole and lets it go. The filtering and addressing of the texture stage are applied to the
// texture object it is drawn from when it is drawn (GLRenderDevice keeps them in step).
//
// Main thread only; the GL context of its device must be current.
#ifndef DIZIDOR_PLATFORM_GL_GLRENDERTEXTURE_H
#define DIZIDOR_PLATFORM_GL_GLRENDERTEXTURE_H

#include "platform/gl/gltexturepages.h"
#include "platform/gl/quadtrim.h"
#include "platform/gl/rendertexture.h"

#include <cstdint>
#include <vector>

class GLRenderDevice;

class GLRenderTexture : public RenderTexture
{
public:
    // A texture in the device's pages, at the place given.
    GLRenderTexture(GLRenderDevice* pDevice, int nId, int nWidth, int nHeight, bool bAlpha,
                    const TextureSlot& slot);
    // A texture with the texture object nName of its own, made by the device.
    GLRenderTexture(GLRenderDevice* pDevice, int nId, int nWidth, int nHeight, bool bAlpha,
                    unsigned nName);
    // Gives its place or texture object back while the device exists.
    ~GLRenderTexture() override;

    // The texture object it is drawn from (its own, or its page's); 0 when lost.
    unsigned getName() const;
    bool isInPage() const { return m_slot.nPage >= 0; }
    const TextureSlot& getSlot() const { return m_slot; }
    // Whether its texels were ever uploaded (else they are all zero).
    bool isUploaded() const { return m_bUploaded; }
    void setUploaded() { m_bUploaded = true; }
    // Takes a texture object of its own in place of its page's place (the device copies the
    // texels over).
    void moveToOwnName(unsigned nName);
    // The stage settings applied to its own texture object last (StageState values of
    // TS_MAG_FILTER, TS_MIN_FILTER, TS_ADDRESS_U, TS_ADDRESS_V, in this order).
    GLTexturePages::AppliedParams& getOwnApplied() { return m_anApplied; }
    // The texels that can show (quadtrim.h), found at each upload: none while a texture with
    // alpha still holds its zeros, all of one without alpha.
    const ShownTexels& getShown() const { return m_shown; }
    void setShown(const ShownTexels& shown) { m_shown = shown; }
    // Whether every texel is opaque (alpha 255, or no alpha channel), found at each upload.
    bool isOpaque() const { return m_bOpaque; }
    void setOpaque(bool bOpaque) { m_bOpaque = bOpaque; }

protected:
    RenderResult onLock(TextureLock* pLock) override;
    RenderResult onUnlock(bool bLost) override;
    void onDeviceGone() override;

private:
    GLRenderDevice* getGLDevice() const;

    unsigned m_nName; // its own texture object; 0 in a page or when lost
    TextureSlot m_slot;
    bool m_bUploaded;
    GLTexturePages::AppliedParams m_anApplied;
    ShownTexels m_shown;
    bool m_bOpaque;
    std::vector<uint8_t> m_abLocked; // the copy lent by lock
};

#endif
