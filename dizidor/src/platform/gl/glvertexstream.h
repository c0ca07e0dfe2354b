// GLVertexStream: sends the device's gathered triangles to OpenGL, one draw call per batch.
//
// With buffer objects (OpenGL 1.5) the vertices and indices of each batch are written into two
// buffers that stay bound, one after the other, and drawn from there; when a buffer is full, the
// next batch starts it afresh (its old storage is let go, so nothing waits for draws still
// reading it). Without them the batch is drawn from client arrays. Either way OpenGL reads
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
    bool usesBuffers() const { return m_nVertexBuffer != 0; }

    // Draws nIndices indices (triangles) into nVertices vertices, at most the sizes given to
    // create.
    void draw(const StreamVertex* pVertices, size_t nVertices, const uint16_t* pnIndices,
              size_t nIndices);
    // The draw calls made so far.
    long long getDrawCalls() const { return m_nDrawCalls; }

private:
    void pointArrays(uintptr_t nFirst);

    const GLFunctions* m_pGL = nullptr; // not owned
    unsigned m_nVertexBuffer = 0;
    unsigned m_nIndexBuffer = 0;
    size_t m_nVertexCapacity = 0; // bytes
    size_t m_nIndexCapacity = 0;
    size_t m_nVertexOffset = 0; // where the next batch goes
    size_t m_nIndexOffset = 0;
    long long m_nDrawCalls = 0;
};

#endif
