#include "platform/gl/gltexturepages.h"

#include "platform/gl/renderstates.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{

// The border around each texture in a page: one texel, the most that bilinear filtering reads
// beyond a texture's edge.
const int BORDER = 1;

// The rows a texture keeps are a multiple of this (or all of its rows). Textures of one height
// share a shelf of the packer; pictures come in every height, and without the rounding the
// busiest scenes leave so many half-empty shelves that they need a page more.
const int KEPT_ROWS_STEP = 16;

void clearErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

} // namespace

GLTexturePages::GLTexturePages(int nPageSize, int nLargest)
    : m_pGL(nullptr), m_nPageSize(nPageSize),
      m_nLargest(std::min(nLargest, nPageSize - 2 * BORDER)), m_nName(0),
      m_anApplied{TEXFILTER_LINEAR, TEXFILTER_LINEAR, TEXADDR_CLAMP, TEXADDR_CLAMP}
{
    RIR_TRACE("GLTexturePages::GLTexturePages");
}

GLTexturePages::~GLTexturePages()
{
    RIR_TRACE("GLTexturePages::~GLTexturePages");
    releaseAll();
}

bool GLTexturePages::create(const GLFunctions& gl)
{
    RIR_TRACE("GLTexturePages::create");
    m_pGL = gl.hasTextureArrays() ? &gl : nullptr;
    return m_pGL != nullptr;
}

bool GLTexturePages::fits(int nWidth, int nHeight) const
{
    return m_pGL && nWidth >= 1 && nHeight >= 1 && nWidth <= m_nLargest &&
           nHeight <= m_nLargest;
}

bool GLTexturePages::grow(int nPages)
{
    RIR_TRACE("GLTexturePages::grow");
    const int nOld = getPageCount();
    clearErrors();
    GLuint nName = 0;
    glGenTextures(1, &nName);
    if (nName == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, nName);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    m_anApplied[1] == TEXFILTER_NEAREST ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER,
                    m_anApplied[0] == TEXFILTER_NEAREST ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    m_pGL->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, m_nPageSize, m_nPageSize, nPages, 0,
                        GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    bool bOK = glGetError() == GL_NO_ERROR;
    if (bOK && m_nName)
    {
        m_pGL->glCopyImageSubData(m_nName, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, nName,
                                  GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, m_nPageSize, m_nPageSize, nOld);
        bOK = glGetError() == GL_NO_ERROR;
    }
    if (!bOK)
    {
        glDeleteTextures(1, &nName);
        return false;
    }
    // Clamping is the pages' only addressing (a repeated texture has an object of its own).
    m_anApplied[2] = TEXADDR_CLAMP;
    m_anApplied[3] = TEXADDR_CLAMP;
    if (m_nName)
    {
        GLuint nOldName = m_nName;
        glDeleteTextures(1, &nOldName);
    }
    m_nName = nName;
    while (getPageCount() < nPages)
        m_lPackers.emplace_back(new AtlasPacker(m_nPageSize));
    return true;
}

bool GLTexturePages::allocate(int nWidth, int nHeight, int nUsedWidth, int nUsedHeight,
                              TextureSlot* pSlot)
{
    RIR_TRACE("GLTexturePages::allocate");
    if (!fits(nWidth, nHeight))
        return false;
    // The used part and, where the texture goes on, one column and row of its zeros; the rows
    // kept are rounded up to a multiple of KEPT_ROWS_STEP, so that few heights share the shelves.
    const int nKeptW = std::min(std::max(nUsedWidth, 1) + 1, nWidth);
    const int nKeptH = std::min(
        (std::max(nUsedHeight, 1) + KEPT_ROWS_STEP) / KEPT_ROWS_STEP * KEPT_ROWS_STEP, nHeight);
    const int nPlaceW = nKeptW + 2 * BORDER;
    const int nPlaceH = nKeptH + 2 * BORDER;
    int nX = 0;
    int nY = 0;
    int nPage = -1;
    for (int i = 0; i < getPageCount() && nPage < 0; ++i)
        if (m_lPackers[(size_t)i]->allocate(nPlaceW, nPlaceH, &nX, &nY))
            nPage = i;
    if (nPage < 0)
    {
        nPage = getPageCount();
        // The first array has room for a few pages; one page will do when OpenGL refuses more.
        const bool bGrown = (nPage == 0 && grow(FIRST_PAGES)) || grow(nPage + 1);
        if (!bGrown || !m_lPackers[(size_t)nPage]->allocate(nPlaceW, nPlaceH, &nX, &nY))
            return false;
    }
    const float fSize = (float)m_nPageSize;
    pSlot->nPage = nPage;
    pSlot->nX = nX + BORDER;
    pSlot->nY = nY + BORDER;
    // Powers of two: both factors and both offsets are exact.
    pSlot->fScaleU = (float)nWidth / fSize;
    pSlot->fScaleV = (float)nHeight / fSize;
    pSlot->fOffsetU = (float)pSlot->nX / fSize;
    pSlot->fOffsetV = (float)pSlot->nY / fSize;
    pSlot->nKeptWidth = nKeptW;
    pSlot->nKeptHeight = nKeptH;
    return true;
}

void GLTexturePages::release(const TextureSlot& slot)
{
    RIR_TRACE("GLTexturePages::release");
    if (slot.nPage < 0 || slot.nPage >= getPageCount())
        return;
    // The page stays even when it empties: the textures made later take its places. A smaller
    // array would have to grow again, and each change of depth makes a new array and copies every
    // page into it, a stall of a tenth of a second or more where OpenGL runs in software.
    m_lPackers[(size_t)slot.nPage]->release(slot.nX - BORDER, slot.nY - BORDER,
                                            slot.nKeptWidth + 2 * BORDER,
                                            slot.nKeptHeight + 2 * BORDER);
}

bool GLTexturePages::upload(const TextureSlot& slot, int nWidth, bool bAlpha,
                            const uint8_t* pTexels)
{
    RIR_TRACE("GLTexturePages::upload");
    if (!m_nName || slot.nPage < 0 || slot.nPage >= getPageCount())
        return false;
    const int nKeptW = slot.nKeptWidth;
    const int nKeptH = slot.nKeptHeight;
    const int nPlaceW = nKeptW + 2 * BORDER;
    const int nPlaceH = nKeptH + 2 * BORDER;
    try
    {
        m_abScratch.resize((size_t)nPlaceW * (size_t)nPlaceH * 4);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // Each row of the place is the texture's row (the first and last kept repeated above and
    // below), its first and last kept texel repeated to the left and right.
    const size_t nRowBytes = (size_t)nWidth * 4;
    const size_t nKeptBytes = (size_t)nKeptW * 4;
    for (int y = 0; y < nPlaceH; ++y)
    {
        const int nSourceY = std::min(std::max(y - BORDER, 0), nKeptH - 1);
        const uint8_t* pSource = pTexels + (size_t)nSourceY * nRowBytes;
        uint8_t* pRow = &m_abScratch[(size_t)y * (size_t)nPlaceW * 4];
        std::memcpy(pRow, pSource, 4);
        std::memcpy(pRow + 4, pSource, nKeptBytes);
        std::memcpy(pRow + 4 + nKeptBytes, pSource + nKeptBytes - 4, 4);
        if (!bAlpha)
            for (int x = 0; x < nPlaceW; ++x)
                pRow[x * 4 + 3] = 0xFF;
    }
    clearErrors();
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_nName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m_pGL->glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, slot.nX - BORDER, slot.nY - BORDER,
                           slot.nPage, nPlaceW, nPlaceH, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                           m_abScratch.data());
    const bool bOK = glGetError() == GL_NO_ERROR;
    // Uploads are rare after the first frames of a screen: big scratch memory goes back.
    if (m_abScratch.capacity() > (size_t)64 * 1024)
        std::vector<uint8_t>().swap(m_abScratch);
    return bOK;
}

bool GLTexturePages::download(const TextureSlot& slot, int nWidth, int nHeight, uint8_t* pTexels)
{
    RIR_TRACE("GLTexturePages::download");
    if (!m_nName || slot.nPage < 0 || slot.nPage >= getPageCount())
        return false;
    // OpenGL 3 reads a texture back only whole: rare (a texture locked again after an upload).
    const size_t nPageBytes = (size_t)m_nPageSize * (size_t)m_nPageSize * 4;
    std::vector<uint8_t> abPages;
    try
    {
        abPages.resize(nPageBytes * (size_t)getPageCount());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    clearErrors();
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_nName);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, abPages.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // What is not kept is zero.
    std::memset(pTexels, 0, (size_t)nWidth * (size_t)nHeight * 4);
    const uint8_t* pPage = &abPages[nPageBytes * (size_t)slot.nPage];
    for (int y = 0; y < slot.nKeptHeight && y < nHeight; ++y)
        std::memcpy(pTexels + (size_t)y * (size_t)nWidth * 4,
                    pPage + (((size_t)(slot.nY + y) * (size_t)m_nPageSize) + (size_t)slot.nX) * 4,
                    (size_t)std::min(slot.nKeptWidth, nWidth) * 4);
    return true;
}

double GLTexturePages::getUsedShare() const
{
    if (m_lPackers.empty())
        return 0.0;
    double fUsed = 0.0;
    for (const std::unique_ptr<AtlasPacker>& pPacker : m_lPackers)
        fUsed += (double)pPacker->getUsedArea();
    return fUsed / ((double)m_nPageSize * m_nPageSize * (double)m_lPackers.size());
}

void GLTexturePages::releaseAll()
{
    RIR_TRACE("GLTexturePages::releaseAll");
    if (m_nName)
    {
        GLuint nName = m_nName;
        glDeleteTextures(1, &nName);
    }
    m_nName = 0;
    m_lPackers.clear();
}
