/*
 * Sets up, draws and tears down the vertex stream. create turns on the position, colour and
 * texture-coordinate client arrays and, when the context has buffer objects, makes RING_PAIRS
 * pairs of vertex and index buffers with fixed storage; nonzero names then make usesBuffers true.
 * draw appends each batch to the bound pair at running byte offsets, moves to the next pair from
 * offset 0 when either buffer lacks room, and points the arrays at the batch. Without buffers it
 * points them at client memory. release deletes the buffers and zeroes their names, so draw falls
 * back to client arrays.
 */
#include "platform/gl/glvertexstream.h"

#include "rir2/calltrace.h"

#include <cstddef>

void GLVertexStream::create(const GLFunctions& gl, size_t nMaxVertices, size_t nMaxIndices)
{
    RIR_TRACE("GLVertexStream::create");
    m_pGL = &gl;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Without buffer objects the names stay 0, so usesBuffers is false and every draw reads client
    // memory.
    if (!gl.hasBuffers())
        return;
    GLuint anBuffers[2 * RING_PAIRS] = {};
    gl.glGenBuffers(2 * RING_PAIRS, anBuffers);
    // If any name comes back 0, all are deleted and the stream keeps client arrays; the member
    // names are only set after this check, so they are still 0.
    for (GLuint nName : anBuffers)
        if (!nName)
        {
            gl.glDeleteBuffers(2 * RING_PAIRS, anBuffers);
            return;
        }
    // Room for a couple of batches in each pair.
    m_nVertexCapacity = 2 * nMaxVertices * sizeof(StreamVertex);
    m_nIndexCapacity = 2 * nMaxIndices * sizeof(uint16_t);
    for (int i = 0; i < RING_PAIRS; ++i)
    {
        m_anVertexBuffers[i] = anBuffers[2 * i];
        m_anIndexBuffers[i] = anBuffers[2 * i + 1];
        // glBufferData gives storage to whatever is bound, so each pair must be bound before its
        // two calls.
        bindPair(i);
        gl.glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)m_nVertexCapacity, nullptr, GL_STREAM_DRAW);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)m_nIndexCapacity, nullptr,
                        GL_STREAM_DRAW);
    }
    // Leaves pair 0 bound with offsets 0, so the first batch is written at the start of pair 0.
    bindPair(0);
    m_nVertexOffset = 0;
    m_nIndexOffset = 0;
}

void GLVertexStream::release()
{
    RIR_TRACE("GLVertexStream::release");
    // The m_pGL check lets release run before create without touching OpenGL.
    if (usesBuffers() && m_pGL)
    {
        m_pGL->glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_pGL->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_pGL->glDeleteBuffers(RING_PAIRS, m_anVertexBuffers);
        m_pGL->glDeleteBuffers(RING_PAIRS, m_anIndexBuffers);
    }
    // Zero names make usesBuffers false, so a later draw uses client arrays rather than deleted
    // buffers.
    for (int i = 0; i < RING_PAIRS; ++i)
    {
        m_anVertexBuffers[i] = 0;
        m_anIndexBuffers[i] = 0;
    }
}

void GLVertexStream::bindPair(int nPair)
{
    m_nPair = nPair;
    m_pGL->glBindBuffer(GL_ARRAY_BUFFER, m_anVertexBuffers[nPair]);
    m_pGL->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_anIndexBuffers[nPair]);
}

// With a buffer bound the pointers are offsets into it, otherwise addresses in client memory; one
// function serves both.
void GLVertexStream::pointArrays(uintptr_t nFirst)
{
    // nFirst: the address of the first vertex, or its offset in the bound buffer.
    const GLsizei nStride = (GLsizei)sizeof(StreamVertex);
    glVertexPointer(4, GL_FLOAT, nStride,
                    reinterpret_cast<const void*>(nFirst + offsetof(StreamVertex, afPosition)));
    glColorPointer(4, GL_UNSIGNED_BYTE, nStride,
                   reinterpret_cast<const void*>(nFirst + offsetof(StreamVertex, abColor)));
    glTexCoordPointer(3, GL_FLOAT, nStride,
                      reinterpret_cast<const void*>(nFirst + offsetof(StreamVertex, afTexCoord)));
}

void GLVertexStream::draw(const StreamVertex* pVertices, size_t nVertices,
                          const uint16_t* pnIndices, size_t nIndices)
{
    RIR_TRACE("GLVertexStream::draw");
    // An empty batch makes no call and is not counted.
    if (nVertices == 0 || nIndices == 0)
        return;
    ++m_nDrawCalls;
    if (!usesBuffers())
    {
        pointArrays(reinterpret_cast<uintptr_t>(pVertices));
        glDrawElements(GL_TRIANGLES, (GLsizei)nIndices, GL_UNSIGNED_SHORT, pnIndices);
        return;
    }
    const GLFunctions& gl = *m_pGL;
    const size_t nVertexBytes = nVertices * sizeof(StreamVertex);
    const size_t nIndexBytes = nIndices * sizeof(uint16_t);
    // Each capacity is twice the most a batch may take, so two full batches fit in a pair and a
    // third moves on. Both offsets reset together because the indices count from this pair's
    // vertices.
    if (m_nVertexOffset + nVertexBytes > m_nVertexCapacity ||
        m_nIndexOffset + nIndexBytes > m_nIndexCapacity)
    {
        // The ring wraps: pair 2 is followed by pair 0.
        bindPair((m_nPair + 1) % RING_PAIRS);
        m_nVertexOffset = 0;
        m_nIndexOffset = 0;
    }
    gl.glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)m_nVertexOffset, (GLsizeiptr)nVertexBytes,
                       pVertices);
    gl.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)m_nIndexOffset,
                       (GLsizeiptr)nIndexBytes, pnIndices);
    // The arrays start at this batch's vertices, so its indices count from 0.
    pointArrays((uintptr_t)m_nVertexOffset);
    // With an element buffer bound, the index pointer is a byte offset into it.
    glDrawElements(GL_TRIANGLES, (GLsizei)nIndices, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(m_nIndexOffset));
    m_nVertexOffset += nVertexBytes;
    m_nIndexOffset += nIndexBytes;
}
