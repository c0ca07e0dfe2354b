// GLTexturePages: the atlas of a GLRenderDevice, where small textures share the layers (pages)
// of one OpenGL array texture, so that sprites of many pictures are drawn in one call.
//
// A texture of w x h texels takes a place of (w + 2) x (h + 2) in a page (AtlasPacker): its
// texels with a border of one texel around them that repeats its edge texels. Texture
// coordinates inside the texture map onto the page by scale and offset (TextureSlot); sampling
// at the texture's edge then reads the border, exactly what clamping to the edge of a texture of
// its own reads, for bilinear and nearest filtering alike; a sampled layer never bleeds into
// another. The pages are RGBA; a texture without alpha is stored with alpha 255 everywhere,
// which is what it reads.
//
// A texture drawn from only its top-left part, zero elsewhere (a picture's tile in a texture of
// the next power-of-two size: RenderDevice::createTexture's used part), keeps only that part and
// the column and row of zeros next to it (its rows rounded up to a multiple of 16): the border
// beyond them repeats zeros, all that sampling can read there. Its texture coordinates map as
// for the whole texture.
//
// The array is made FIRST_PAGES deep and grows by a page when the pages there are have no room
// (the pages are copied into a bigger array texture); pages left empty stay for the textures to
// come, until releaseAll. What a page holds outside the places given out is undefined. Array
// textures are drawn only by shader programs: the pages exist only with a context that has them
// (create says so).
//
// Main thread only; the context must be current.
#ifndef DIZIDOR_PLATFORM_GL_GLTEXTUREPAGES_H
#define DIZIDOR_PLATFORM_GL_GLTEXTUREPAGES_H

#include "platform/gl/atlaspacker.h"
#include "platform/gl/glfunctions.h"

#include <cstdint>
#include <memory>
#include <vector>

// Where a texture lies in the pages.
struct TextureSlot
{
    int nPage; // -1: in no page
    int nX;    // the texture's first texel in the page (its border starts one texel before)
    int nY;
    // Page coordinates from texture coordinates: u' = fOffsetU + u * fScaleU, likewise v.
    float fScaleU;
    float fScaleV;
    float fOffsetU;
    float fOffsetV;
    // The texels kept from the top left corner; the others are zero.
    int nKeptWidth;
    int nKeptHeight;
};

class GLTexturePages
{
public:
    // The pages the array is made with. A growth makes a new array and copies every page into
    // it, with the old and the new array alive at once; where OpenGL runs in software that is a
    // stall of a tenth of a second or more, and the new array's memory is cleared before the copy.
    // With textures keeping only their used part, a menu fills about half a page and the busiest
    // scenes of the game about one and a half, so the array starts at two: no growth during
    // play, for one page's memory already on the first screen.
    static const int FIRST_PAGES = 2;

    // The stage settings the array texture was last given (StageState values of TS_MAG_FILTER,
    // TS_MIN_FILTER, TS_ADDRESS_U, TS_ADDRESS_V, in this order).
    typedef uint32_t AppliedParams[4];

    // Pages of nPageSize x nPageSize (a power of two); textures up to nLargest texels a side go
    // into them.
    GLTexturePages(int nPageSize, int nLargest);
    // Deletes the array texture.
    ~GLTexturePages();
    GLTexturePages(const GLTexturePages&) = delete;
    GLTexturePages& operator=(const GLTexturePages&) = delete;

    // Takes the entry points of the context; false (and no pages ever) without array textures.
    bool create(const GLFunctions& gl);
    bool isAvailable() const { return m_pGL != nullptr; }

    // Whether a nWidth x nHeight texture belongs in the pages.
    bool fits(int nWidth, int nHeight) const;
    // A place for a nWidth x nHeight texture, in a new page when needed; false when there is
    // none (too big, no pages, or OpenGL refused a bigger array). The array texture may be a new
    // one afterwards, and the binding of array textures is undefined. With a used part (1 ..
    // nWidth, 1 .. nHeight) smaller than the texture, only that part and the zeros next to it
    // are kept (see the file comment).
    bool allocate(int nWidth, int nHeight, int nUsedWidth, int nUsedHeight, TextureSlot* pSlot);
    // Gives the place back; the array texture stays as it is.
    void release(const TextureSlot& slot);

    // Writes the texture's kept texels (bytes R, G, B, A, rows of nWidth * 4 bytes) and its
    // border; bAlpha false stores alpha 255. False when OpenGL refuses.
    bool upload(const TextureSlot& slot, int nWidth, bool bAlpha, const uint8_t* pTexels);
    // Reads the texture's texels back (bytes R, G, B, A, rows of nWidth * 4 bytes): the kept
    // ones, zeros elsewhere.
    bool download(const TextureSlot& slot, int nWidth, int nHeight, uint8_t* pTexels);

    // The array texture; 0 while there are no pages.
    unsigned getName() const { return m_nName; }
    AppliedParams& getApplied() { return m_anApplied; }
    int getPageCount() const { return (int)m_lPackers.size(); }
    int getPageSize() const { return m_nPageSize; }
    // The share of the pages' area given out, 0 .. 1.
    double getUsedShare() const;

    // Deletes the array texture (the context goes); the places given out are void.
    void releaseAll();

private:
    // Makes the array texture nPages pages deep (more than it has), keeping the pages' texels;
    // false when OpenGL refuses (nothing changes then).
    bool grow(int nPages);

    const GLFunctions* m_pGL; // not owned; null without array textures
    int m_nPageSize;
    int m_nLargest;
    unsigned m_nName;
    AppliedParams m_anApplied;
    std::vector<std::unique_ptr<AtlasPacker>> m_lPackers; // one per page
    std::vector<uint8_t> m_abScratch;                     // a texture with its border
};

#endif
