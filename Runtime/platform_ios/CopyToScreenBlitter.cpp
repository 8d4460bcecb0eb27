/*
 * Two shaders and a buffer of four corners turn the copy into a single draw call. Blit calls
 * Prepare itself, which builds the GL objects once and then returns early; a non-zero m_Program is
 * what marks them as built. Release deletes them and resets the members, so a later Prepare builds
 * them again.
 */
#include "Runtime/platform_ios/CopyToScreenBlitter.h"

#include "Runtime/foundation/logging/Logging.h"

#include <GLES2/gl2.h>

#include <string>

namespace
{
// The corner positions also give the texture coordinates: -1 maps to 0 and 1 to 1, so the whole
// texture spans the whole viewport.
const char* const kVertexShader =
    "#version 100\n"
    "attribute vec2 position;\n"
    "varying vec2 uv;\n"
    "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n";

std::string FragmentShader()
{
    return std::string("#version 100\n"
                       "precision mediump float;\n"
                       "uniform sampler2D source;\n"
                       "varying vec2 uv;\n"
                       "void main() { vec4 c = texture2D(source, uv); gl_FragColor = ") +
           CopyToScreenBlitter::ColorExpression() + "; }\n";
}

GLuint CompileShader(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    ErrorString((std::string("Copy-to-screen shader failed to compile: ") + log).c_str());
    glDeleteShader(shader);
    return 0;
}
} // namespace

// Makes no GL call and so needs no current context; the GL objects are deleted by Release alone.
CopyToScreenBlitter::~CopyToScreenBlitter() = default;

bool CopyToScreenBlitter::Prepare()
{
    if (m_Program != 0)
        return true;
    const std::string fragmentText = FragmentShader();
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    // Skipped when the vertex shader failed, so a zero fragment stands for either failure. GL
    // ignores the deletion of shader 0 below.
    const GLuint fragment = vertex != 0 ? CompileShader(GL_FRAGMENT_SHADER, fragmentText.c_str()) : 0;
    if (fragment == 0)
    {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Only marks the shaders: GL keeps them while they are attached and frees them with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        ErrorString("Copy-to-screen program failed to link");
        glDeleteProgram(program);
        return false;
    }

    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    static const GLfloat kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Stored after the last step that can fail, so a failure leaves m_Program at 0 and the next
    // call tries again.
    m_Program = program;
    m_QuadBuffer = buffer;
    m_PositionAttribute = glGetAttribLocation(program, "position");
    m_TextureUniform = glGetUniformLocation(program, "source");
    return true;
}

void CopyToScreenBlitter::Blit(uint32_t texture, int32_t width, int32_t height)
{
    if (!Prepare())
        return;
    glViewport(0, 0, width, height);
    // Each of these states could drop or alter pixels of the copy. They are not restored
    // afterwards.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_Program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(m_TextureUniform, 0);
    // Must be bound before the attribute pointer is set, whose null then means offset 0 in this
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, m_QuadBuffer);
    glEnableVertexAttribArray(static_cast<GLuint>(m_PositionAttribute));
    glVertexAttribPointer(static_cast<GLuint>(m_PositionAttribute), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(static_cast<GLuint>(m_PositionAttribute));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

void CopyToScreenBlitter::Release()
{
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    if (m_QuadBuffer != 0)
        glDeleteBuffers(1, &m_QuadBuffer);
    m_Program = 0;
    m_QuadBuffer = 0;
    m_PositionAttribute = -1;
    m_TextureUniform = -1;
}
