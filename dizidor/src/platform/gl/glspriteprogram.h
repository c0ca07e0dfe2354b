// GLSpriteProgram: the shader program that draws what the fixed-function stage draws in its usual
// setting, texel times vertex colour in colour and alpha, for less work per pixel.
//
// The projection is orthographic, so interpolating across the screen (noperspective) gives what
// perspective-correct interpolation gives, without its division per pixel; the position is
// transformed exactly as the fixed-function pipeline does (ftransform). The alpha test, stencil,
// depth and blending stay fixed-function work after the program. It needs GLSL 1.30 (OpenGL 3.0)
// in a compatibility context; without it the device keeps to the fixed-function stage. One
// program samples a texture of its own, another the layer of an array texture (the atlas pages)
// given as the third texture coordinate.
//
// Main thread only; its context must be current.
#ifndef DIZIDOR_PLATFORM_GL_GLSPRITEPROGRAM_H
#define DIZIDOR_PLATFORM_GL_GLSPRITEPROGRAM_H

#include "platform/gl/glfunctions.h"

class GLSpriteProgram
{
public:
    GLSpriteProgram() = default;
    GLSpriteProgram(const GLSpriteProgram&) = delete;
    GLSpriteProgram& operator=(const GLSpriteProgram&) = delete;

    // Compiles and links the program for the current context (version nMajor.nMinor) with its
    // sampler on texture unit 0, for an array texture when bArray; false when the context cannot
    // run it (no program is made).
    bool create(const GLFunctions& gl, int nMajor, bool bArray);
    // Deletes the program while the context still exists.
    void release(const GLFunctions& gl);
    // The program's name; 0 without one.
    unsigned getName() const { return m_nProgram; }

private:
    unsigned m_nProgram = 0;
};

#endif
