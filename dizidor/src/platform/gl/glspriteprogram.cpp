/*
 * Builds the sprite shader program from one vertex body and one fragment body, each compiled after
 * a header that picks the sampler type, coordinate size and swizzle for a plain or an array
 * texture. compile returns 0 when a shader cannot be made or fails to compile. create links only
 * when both shaders compiled and deletes the shaders either way. It then binds the sampler to
 * texture unit 0 and drains leftover GL errors.
 */
#include "platform/gl/glspriteprogram.h"

#include "rir2/calltrace.h"


namespace
{

// The version line comes first, then the sampler's kind, then one of these.
const char* const VERTEX_SOURCE = "noperspective out TEXCOORD vTexCoord;\n"
                                  "noperspective out vec4 vColor;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = ftransform();\n"
                                  "    vTexCoord = gl_MultiTexCoord0.COMPONENTS;\n"
                                  "    vColor = gl_Color;\n"
                                  "}\n";

// texture() and the in/out qualifiers need GLSL 1.30, which create checks before compiling.
const char* const FRAGMENT_SOURCE = "uniform SAMPLER uTexture;\n"
                                    "noperspective in TEXCOORD vTexCoord;\n"
                                    "noperspective in vec4 vColor;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    gl_FragColor = texture(uTexture, vTexCoord) * vColor;\n"
                                    "}\n";

// The header carries the #version line, which must precede everything else in the source.
const char* const HEADER_2D = "#version 130\n"
                              "#define SAMPLER sampler2D\n"
                              "#define TEXCOORD vec2\n"
                              "#define COMPONENTS xy\n";
// Here the third coordinate selects the layer of the array texture.
const char* const HEADER_ARRAY = "#version 130\n"
                                 "#define SAMPLER sampler2DArray\n"
                                 "#define TEXCOORD vec3\n"
                                 "#define COMPONENTS xyz\n";

GLuint compile(const GLFunctions& gl, GLenum nKind, const char* pszHeader, const char* pszSource)
{
    GLuint nShader = gl.glCreateShader(nKind);
    if (nShader == 0)
        return 0;
    // Both strings form one source; a null length array means each is null-terminated.
    const char* apszParts[2] = {pszHeader, pszSource};
    gl.glShaderSource(nShader, 2, apszParts, nullptr);
    gl.glCompileShader(nShader);
    GLint nCompiled = GL_FALSE;
    gl.glGetShaderiv(nShader, GL_COMPILE_STATUS, &nCompiled);
    if (nCompiled != GL_TRUE)
    {
        gl.glDeleteShader(nShader);
        return 0;
    }
    return nShader;
}

} // namespace

bool GLSpriteProgram::create(const GLFunctions& gl, int nMajor, bool bArray)
{
    RIR_TRACE("GLSpriteProgram::create");
    // Cleared first so that any failed create leaves getName at 0.
    m_nProgram = 0;
    if (!gl.hasShaders() || nMajor < 3 || !hasGLVersion(GL_SHADING_LANGUAGE_VERSION, 1, 30))
        return false;
    const char* pszHeader = bArray ? HEADER_ARRAY : HEADER_2D;
    const GLuint nVertex = compile(gl, GL_VERTEX_SHADER, pszHeader, VERTEX_SOURCE);
    const GLuint nFragment = compile(gl, GL_FRAGMENT_SHADER, pszHeader, FRAGMENT_SOURCE);
    // If either shader failed, no program is made, but the one that compiled is still deleted
    // below.
    GLuint nProgram = nVertex && nFragment ? gl.glCreateProgram() : 0;
    if (nProgram)
    {
        gl.glAttachShader(nProgram, nVertex);
        gl.glAttachShader(nProgram, nFragment);
        gl.glLinkProgram(nProgram);
        GLint nLinked = GL_FALSE;
        gl.glGetProgramiv(nProgram, GL_LINK_STATUS, &nLinked);
        if (nLinked != GL_TRUE)
        {
            gl.glDeleteProgram(nProgram);
            nProgram = 0;
        }
    }
    // The program keeps what it needs of its shaders.
    if (nVertex)
        gl.glDeleteShader(nVertex);
    if (nFragment)
        gl.glDeleteShader(nFragment);
    if (!nProgram)
        return false;
    gl.glUseProgram(nProgram);
    // glUniform1i sets the uniform on the program in use, hence the brief binding.
    gl.glUniform1i(gl.glGetUniformLocation(nProgram, "uTexture"), 0);
    gl.glUseProgram(0);
    // A refused call leaves an error behind; the device starts without any.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    m_nProgram = nProgram;
    return true;
}

void GLSpriteProgram::release(const GLFunctions& gl)
{
    RIR_TRACE("GLSpriteProgram::release");
    // create sets a program only when hasShaders is true.
    if (m_nProgram && gl.hasShaders())
        gl.glDeleteProgram(m_nProgram);
    m_nProgram = 0;
}
