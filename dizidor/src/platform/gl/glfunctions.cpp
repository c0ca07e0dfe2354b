/*
 * Looks up OpenGL entry points through SDL's loader and reads the context's version strings. load
 * resets every pointer, turns major and minor into one number (2.1 becomes 21, 4.3 becomes 43) and
 * asks for each group only when that number reaches the group's version. Within a group the &&
 * chain stops at the first missing name. The group's last pointer is then nulled. Since the has
 * checks test only that pointer, a group counts as present only when every one of its names was
 * found.
 */
#include "platform/gl/glfunctions.h"

#include "rir2/calltrace.h"

#include <SDL.h>

#include <cstdio>

namespace
{

template <typename T>
bool find(T* pFunction, const char* pszName)
{
    *pFunction = reinterpret_cast<T>(SDL_GL_GetProcAddress(pszName));
    return *pFunction != nullptr;
}

} // namespace

bool readGLVersion(GLenum nName, int* pnMajor, int* pnMinor)
{
    const char* pszVersion = (const char*)glGetString(nName);
    *pnMajor = 0;
    *pnMinor = 0;
    // "4.6.0 …" reads 4 and 6; a string that does not start with two numbers fails.
    if (pszVersion && sscanf(pszVersion, "%d.%d", pnMajor, pnMinor) == 2)
        return true;
    *pnMajor = 0;
    *pnMinor = 0;
    return false;
}

bool hasGLVersion(GLenum nName, int nMajor, int nMinor)
{
    int nHasMajor = 0;
    int nHasMinor = 0;
    // Having 3.1 satisfies 2.5 by the major alone; having 2.0 does not satisfy 2.1.
    return readGLVersion(nName, &nHasMajor, &nHasMinor) &&
           (nHasMajor > nMajor || (nHasMajor == nMajor && nHasMinor >= nMinor));
}

void GLFunctions::load(int nMajor, int nMinor)
{
    RIR_TRACE("GLFunctions::load");
    *this = GLFunctions();
    const int nVersion = nMajor * 10 + nMinor;
    if (nVersion >= 15)
    {
        const bool bAll = find(&glGenBuffers, "glGenBuffers") &&
                          find(&glDeleteBuffers, "glDeleteBuffers") &&
                          find(&glBindBuffer, "glBindBuffer") &&
                          find(&glBufferData, "glBufferData") &&
                          find(&glBufferSubData, "glBufferSubData");
        if (!bAll)
            glBufferSubData = nullptr;
    }
    if (nVersion >= 20)
    {
        const bool bAll =
            find(&glCreateShader, "glCreateShader") && find(&glDeleteShader, "glDeleteShader") &&
            find(&glShaderSource, "glShaderSource") && find(&glCompileShader, "glCompileShader") &&
            find(&glGetShaderiv, "glGetShaderiv") && find(&glCreateProgram, "glCreateProgram") &&
            find(&glDeleteProgram, "glDeleteProgram") && find(&glAttachShader, "glAttachShader") &&
            find(&glLinkProgram, "glLinkProgram") && find(&glGetProgramiv, "glGetProgramiv") &&
            find(&glUseProgram, "glUseProgram") &&
            find(&glGetUniformLocation, "glGetUniformLocation") &&
            find(&glUniform1i, "glUniform1i");
        if (!bAll)
            glUniform1i = nullptr;
    }
    if (nVersion >= 43)
    {
        const bool bAll = find(&glTexImage3D, "glTexImage3D") &&
                          find(&glTexSubImage3D, "glTexSubImage3D") &&
                          find(&glCopyImageSubData, "glCopyImageSubData");
        if (!bAll)
            glCopyImageSubData = nullptr;
    }
}
