// GLFunctions: the OpenGL entry points beyond version 1.3 that the device uses when the context
// offers them: buffer objects (1.5) for the vertices, shader programs (2.0) for the sprite
// program, and array textures with copies between textures (4.3) for the atlas pages. SDL's
// loader finds them in the current context's library.
//
// Main thread only; load them while the context they belong to is current.
#ifndef DIZIDOR_PLATFORM_GL_GLFUNCTIONS_H
#define DIZIDOR_PLATFORM_GL_GLFUNCTIONS_H

#include <GL/gl.h>
#include <GL/glext.h>

struct GLFunctions
{
    // Buffer objects; all null when the context has none.
    PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC glDeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
    PFNGLBUFFERDATAPROC glBufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC glBufferSubData = nullptr;

    // Shader programs; all null when the context has none.
    PFNGLCREATESHADERPROC glCreateShader = nullptr;
    PFNGLDELETESHADERPROC glDeleteShader = nullptr;
    PFNGLSHADERSOURCEPROC glShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC glCompileShader = nullptr;
    PFNGLGETSHADERIVPROC glGetShaderiv = nullptr;
    PFNGLCREATEPROGRAMPROC glCreateProgram = nullptr;
    PFNGLDELETEPROGRAMPROC glDeleteProgram = nullptr;
    PFNGLATTACHSHADERPROC glAttachShader = nullptr;
    PFNGLLINKPROGRAMPROC glLinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC glGetProgramiv = nullptr;
    PFNGLUSEPROGRAMPROC glUseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC glGetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC glUniform1i = nullptr;

    // Array textures and copies between textures; all null when the context has none.
    PFNGLTEXIMAGE3DPROC glTexImage3D = nullptr;
    PFNGLTEXSUBIMAGE3DPROC glTexSubImage3D = nullptr;
    PFNGLCOPYIMAGESUBDATAPROC glCopyImageSubData = nullptr;

    // The entry points of the current context: each group whole or not at all. The version
    // (major, minor) of the context decides which groups are asked for.
    void load(int nMajor, int nMinor);
    bool hasBuffers() const { return glBufferSubData != nullptr; }
    bool hasShaders() const { return glUniform1i != nullptr; }
    bool hasTextureArrays() const { return glCopyImageSubData != nullptr; }
};

// The version "major.minor" at the start of the current context's string nName (GL_VERSION,
// GL_SHADING_LANGUAGE_VERSION); false, with both 0, when it cannot be read.
bool readGLVersion(GLenum nName, int* pnMajor, int* pnMinor);
// Whether that version is at least nMajor.nMinor.
bool hasGLVersion(GLenum nName, int nMajor, int nMinor);

#endif
