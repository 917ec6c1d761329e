#pragma once
#include <map>
#include <string>
#include <string_view>

namespace tr {

// A linked GLSL program built from assets/shaders/<name>.frag and <name>.vert (or lit.vert). The sources hold no
// #version line: the desktop adds "#version 330 core", a GLES 3.0 build would add its own.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
  bool Load(const std::string& directory, const std::string& name, std::string* error);
  unsigned id() const { return id_; }
  int Uniform(std::string_view name);

 private:
  unsigned id_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace tr
