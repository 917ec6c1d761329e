/*
 * Compiles and links a vertex and fragment shader into one GL program, and caches its uniform
 * locations by name. Load reads the two source files and passes them to Build, which puts the
 * common header before each. On failure the functions return false, fill the optional error text
 * and leave no usable program.
 */
#include "platform/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include <fstream>
#include <sstream>

namespace tr {
namespace {
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\n";

unsigned Compile(GLenum type, std::string_view source, std::string* error) {
  std::string full = std::string(kHeader) + std::string(source);
  const char* text = full.c_str();
  unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  // Attribute bindings take effect at link time, so they must come before glLinkProgram. These
  // slots match the vertex layout GlRenderer uploads for meshes. An explicit layout location in a
  // shader wins over them, as in the renderer's UI shader.
  glBindAttribLocation(id_, 0, "aPosition");
  glBindAttribLocation(id_, 1, "aNormal");
  glBindAttribLocation(id_, 2, "aUv");
  glBindAttribLocation(id_, 3, "aColor");
  glLinkProgram(id_);
  // A shader attached to a program lives on until the program is deleted, so this only gives up
  // our own hold.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

bool GlProgram::Load(const std::string& directory, const std::string& name, std::string* error) {
  std::string vertex, fragment;
  if (!ReadFile(directory + "/" + name + ".frag", fragment)) {
    if (error) *error = "missing " + name + ".frag";
    return false;
  }
  // Most surface shaders share the lit vertex stage.
  if (!ReadFile(directory + "/" + name + ".vert", vertex) && !ReadFile(directory + "/lit.vert", vertex)) {
    if (error) *error = "missing " + name + ".vert and lit.vert";
    return false;
  }
  return Build(vertex, fragment, error);
}

int GlProgram::Uniform(std::string_view name) {
  if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  int location = glGetUniformLocation(id_, std::string(name).c_str());
  // A location of -1, for a name the program doesn't use, is cached too; GL ignores uniform writes
  // to -1.
  uniforms_.emplace(std::string(name), location);
  return location;
}

}  // namespace tr
