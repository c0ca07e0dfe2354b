// GLVertexStream: sends the device's gathered triangles to OpenGL, one draw call per batch.
//
// With buffer objects (OpenGL 1.5) the vertices and indices of each batch are written into a pair
// of buffers, one batch after the other, and drawn from there; when a buffer of the pair is full,
// the next batch goes to the next of a ring of pairs, written over from its start. Storage is
// made once: a software renderer, which makes fresh storage (and clears it) whenever a buffer is
// given new storage, then spends nothing on it per frame, and draws reading a pair are rarely
// still pending when the ring comes back to it. Without buffer objects the batch is drawn from
// client arrays. Either way OpenGL reads
// positions (x, y, z, w), colours (bytes R, G, B, A) and texture coordinates (s, t, and the
// layer of an array texture) of StreamVertex.
//
// Main thread only; its context must be current.
#ifndef DIZIDOR_PLATFORM_GL_GLVERTEXSTREAM_H
#define DIZIDOR_PLATFORM_GL_GLVERTEXSTREAM_H

#include "platform/gl/glfunctions.h"

#include <cstddef>
#include <cstdint>

// One vertex as OpenGL reads it.
struct StreamVertex
{
    float afPosition[4];
    uint8_t abColor[4];
    float afTexCoord[3];
};

class GLVertexStream
{
public:
    GLVertexStream() = default;
    GLVertexStream(const GLVertexStream&) = delete;
    GLVertexStream& operator=(const GLVertexStream&) = delete;

    // Sets up the client arrays, and buffers of nMaxVertices and nMaxIndices when gl has buffer
    // objects.
    void create(const GLFunctions& gl, size_t nMaxVertices, size_t nMaxIndices);
    // Deletes the buffers while the context still exists.
    void release();
    bool usesBuffers() const { return m_anVertexBuffers[0] != 0; }

    // Draws nIndices indices (triangles) into nVertices vertices, at most the sizes given to
    // create.
    void draw(const StreamVertex* pVertices, size_t nVertices, const uint16_t* pnIndices,
              size_t nIndices);
    // The draw calls made so far.
    long long getDrawCalls() const { return m_nDrawCalls; }

private:
    static const int RING_PAIRS = 3;

    void pointArrays(uintptr_t nFirst);
    // Binds the pair of buffers nPair of the ring.
    void bindPair(int nPair);

    const GLFunctions* m_pGL = nullptr; // not owned
    unsigned m_anVertexBuffers[RING_PAIRS] = {0, 0, 0};
    unsigned m_anIndexBuffers[RING_PAIRS] = {0, 0, 0};
    int m_nPair = 0;              // the pair bound and written
    size_t m_nVertexCapacity = 0; // bytes of each buffer
    size_t m_nIndexCapacity = 0;
    size_t m_nVertexOffset = 0; // where the next batch goes in the pair
    size_t m_nIndexOffset = 0;
    long long m_nDrawCalls = 0;
};

#endif
