#include "render/gl/shaders.h"

#include <epoxy/gl.h>

namespace qm {

namespace {

// uView scales a pixel position by xy, then shifts it by zw: with scale 2/800 and shift -1, x =
// 600 lands at 0.5.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColour;
uniform vec4 uView;
out vec2 vTexel;
out vec4 vColour;
void main() {
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
    vTexel = aTexel;
    vColour = aColour;
}
)";

// The fragment programs by ShadeMode: colour, texture, smooth line.
constexpr const char* kFragmentSources[] = {
    R"(#version 330 core
in vec2 vTexel;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)",
    R"(#version 330 core
in vec2 vTexel;
in vec4 vColour;
uniform sampler2D uTexture;
uniform vec4 uTexelClamp;
out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, clamp(vTexel, uTexelClamp.xy, uTexelClamp.zw)) * vColour;
}
)",
    R"(#version 330 core
in vec2 vTexel;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float coverage = clamp(1.0 - abs(vTexel.y), 0.0, 1.0);
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)",
};

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is read before the delete.
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool buildShadeProgram(const char* fragmentSource, ShadeProgram& out, std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
        error = "shader program does not link: " + log;
        glDeleteProgram(program);
        return false;
    }
    out.program = program;
    out.view = glGetUniformLocation(program, "uView");
    out.texelClamp = glGetUniformLocation(program, "uTexelClamp");
    glUseProgram(program);
    const GLint texture = glGetUniformLocation(program, "uTexture");
    if (texture >= 0) glUniform1i(texture, 0);
    return true;
}

}  // namespace

bool buildQuadPrograms(QuadPrograms& out, std::string& error) {
    for (std::size_t mode = 0; mode < out.size(); ++mode) {
        if (!buildShadeProgram(kFragmentSources[mode], out[mode], error)) {
            deleteQuadPrograms(out);
            return false;
        }
    }
    return true;
}

void deleteQuadPrograms(QuadPrograms& programs) {
    for (ShadeProgram& p : programs) {
        if (p.program) glDeleteProgram(p.program);
        p = ShadeProgram{};
    }
}

}  // namespace qm
