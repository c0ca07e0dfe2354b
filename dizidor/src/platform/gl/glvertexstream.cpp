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
    if (!gl.hasBuffers())
        return;
    GLuint anBuffers[2] = {0, 0};
    gl.glGenBuffers(2, anBuffers);
    if (!anBuffers[0] || !anBuffers[1])
    {
        gl.glDeleteBuffers(2, anBuffers);
        return;
    }
    m_nVertexBuffer = anBuffers[0];
    m_nIndexBuffer = anBuffers[1];
    // Room for a few batches, so that most frames write on without starting a buffer afresh.
    m_nVertexCapacity = 4 * nMaxVertices * sizeof(StreamVertex);
    m_nIndexCapacity = 4 * nMaxIndices * sizeof(uint16_t);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_nVertexBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)m_nVertexCapacity, nullptr, GL_STREAM_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_nIndexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)m_nIndexCapacity, nullptr,
                    GL_STREAM_DRAW);
    m_nVertexOffset = 0;
    m_nIndexOffset = 0;
}

void GLVertexStream::release()
{
    RIR_TRACE("GLVertexStream::release");
    if (m_nVertexBuffer && m_pGL)
    {
        GLuint anBuffers[2] = {m_nVertexBuffer, m_nIndexBuffer};
        m_pGL->glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_pGL->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_pGL->glDeleteBuffers(2, anBuffers);
    }
    m_nVertexBuffer = 0;
    m_nIndexBuffer = 0;
}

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
    if (nVertices == 0 || nIndices == 0)
        return;
    ++m_nDrawCalls;
    if (!m_nVertexBuffer)
    {
        pointArrays(reinterpret_cast<uintptr_t>(pVertices));
        glDrawElements(GL_TRIANGLES, (GLsizei)nIndices, GL_UNSIGNED_SHORT, pnIndices);
        return;
    }
    const GLFunctions& gl = *m_pGL;
    const size_t nVertexBytes = nVertices * sizeof(StreamVertex);
    const size_t nIndexBytes = nIndices * sizeof(uint16_t);
    if (m_nVertexOffset + nVertexBytes > m_nVertexCapacity)
    {
        // A fresh store: draws still reading the old one keep it until they are done.
        gl.glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)m_nVertexCapacity, nullptr, GL_STREAM_DRAW);
        m_nVertexOffset = 0;
    }
    if (m_nIndexOffset + nIndexBytes > m_nIndexCapacity)
    {
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)m_nIndexCapacity, nullptr,
                        GL_STREAM_DRAW);
        m_nIndexOffset = 0;
    }
    gl.glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)m_nVertexOffset, (GLsizeiptr)nVertexBytes,
                       pVertices);
    gl.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (GLintptr)m_nIndexOffset,
                       (GLsizeiptr)nIndexBytes, pnIndices);
    // The arrays start at this batch's vertices, so its indices count from 0.
    pointArrays((uintptr_t)m_nVertexOffset);
    glDrawElements(GL_TRIANGLES, (GLsizei)nIndices, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(m_nIndexOffset));
    m_nVertexOffset += nVertexBytes;
    m_nIndexOffset += nIndexBytes;
}
