/*
 * Turns JSON into a BezierPath, or into a message that names the offending field. LoadBezierPath
 * reads and parses a file's text and hands the result to ParseBezierPath, which runs Parse and
 * converts a ParseError thrown by one of the readers into an error string and an empty result. The
 * first failed check ends the work, so one problem is reported per call. Nothing is kept between
 * calls.
 */
#include "platform/paths/bezier_path_loader.h"

#include <cmath>

#include "platform/storage/file_system.h"

namespace tr {
namespace {

// Carries a message up from any depth of reading; ParseBezierPath catches it.
struct ParseError {
  std::string message;
};

glm::vec3 ReadVec3(const nlohmann::json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 3) {
    throw ParseError{field + ": expected an array of 3 numbers"};
  }
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& c = value[static_cast<std::size_t>(i)];
    // is_number comes first because get<double> throws the library's own exception, not
    // ParseError, on text or null.
    if (!c.is_number() || !std::isfinite(c.get<double>())) {
      throw ParseError{field + ": expected an array of 3 finite numbers"};
    }
    v[i] = c.get<float>();
  }
  return v;
}

// Rejects an unknown key instead of ignoring it, so a misspelt field is noticed. An empty where
// gives "foo: unknown field"; "anchors[2]" gives "anchors[2].foo: unknown field".
void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> known,
               const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) throw ParseError{where + (where.empty() ? "" : ".") + key + ": unknown field"};
  }
}

PathSpace ReadSpace(const nlohmann::json& json) {
  // operator[] on a const json requires the key to exist, so contains must be asked first.
  if (!json.contains("space")) return PathSpace::Xyz;
  const nlohmann::json& value = json["space"];
  // A value of another type, such as a number, compares unequal to both strings and ends at the
  // throw.
  if (value == "xyz") return PathSpace::Xyz;
  if (value == "xz") return PathSpace::Xz;
  throw ParseError{"space: expected \"xyz\" or \"xz\""};
}

bool ReadClosed(const nlohmann::json& json) {
  if (!json.contains("closed")) return false;
  if (!json["closed"].is_boolean()) throw ParseError{"closed: expected true or false"};
  return json["closed"].get<bool>();
}

BezierPath Parse(const nlohmann::json& json) {
  if (!json.is_object()) throw ParseError{"expected an object"};
  CheckKeys(json, {"space", "closed", "globalUp", "anchors"}, "");
  PathSpace space = ReadSpace(json);
  bool closed = ReadClosed(json);
  if (!json.contains("anchors") || !json["anchors"].is_array()) {
    throw ParseError{"anchors: expected an array"};
  }
  const nlohmann::json& anchors = json["anchors"];
  if (anchors.size() < 2) throw ParseError{"anchors: a path needs at least two anchors"};

  // The first anchor decides the form that the others must share; the size check above makes index
  // 0 valid.
  bool explicitHandles = anchors[0].is_object();
  std::vector<BezierPath::Anchor> parsed;
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    std::string field = "anchors[" + std::to_string(i) + "]";
    const nlohmann::json& a = anchors[i];
    if (a.is_object() != explicitHandles) {
      throw ParseError{field + ": anchors are either all [x, y, z] or all objects with handles"};
    }
    BezierPath::Anchor anchor{};
    if (!explicitHandles) {
      anchor.position = ReadVec3(a, field);
    } else {
      CheckKeys(a, {"position", "handleIn", "handleOut"}, field);
      if (!a.contains("position")) throw ParseError{field + ".position: missing"};
      anchor.position = ReadVec3(a["position"], field + ".position");
      // An open path has no segment before its first anchor or after its last, so those two
      // handles may be left out and stay zero. With three open anchors, the first needs only
      // handleOut and the last only handleIn.
      bool needsIn = closed || i > 0;
      bool needsOut = closed || i + 1 < anchors.size();
      for (auto [key, needed, target] : {std::tuple{"handleIn", needsIn, &anchor.handleIn},
                                         std::tuple{"handleOut", needsOut, &anchor.handleOut}}) {
        if (a.contains(key)) {
          *target = ReadVec3(a[key], field + "." + key);
        } else if (needed) {
          throw ParseError{field + "." + key + ": missing"};
        }
      }
    }
    if (space == PathSpace::Xz) {
      // Handles are offsets, so they too need y = 0 to keep the control points in the plane.
      for (const glm::vec3* p : {&anchor.position, &anchor.handleIn, &anchor.handleOut}) {
        if (p->y != 0.0f) throw ParseError{field + ": a path in space \"xz\" lies at y = 0"};
      }
    }
    parsed.push_back(anchor);
  }

  std::vector<glm::vec3> positions;
  for (const auto& a : parsed) positions.push_back(a.position);
  bool hasLength = false;
  // Measuring from the first anchor is enough to show that they all coincide. Handles don't count
  // here.
  for (const glm::vec3& p : positions) hasLength = hasLength || glm::distance(p, positions[0]) > 1e-5f;
  if (!hasLength) throw ParseError{"anchors: all anchors are at the same point"};

  BezierPath path = explicitHandles ? BezierPath::WithHandles(parsed, closed, space)
                                    : BezierPath(positions, closed, space);
  if (json.contains("globalUp")) {
    glm::vec3 up = ReadVec3(json["globalUp"], "globalUp");
    if (glm::length(up) < 1e-6f) throw ParseError{"globalUp: must not be zero"};
    path.SetGlobalUp(up);
  }
  return path;
}

}  // namespace

std::optional<BezierPath> ParseBezierPath(const nlohmann::json& json, std::string& error) {
  try {
    return Parse(json);
  } catch (const ParseError& e) {
    error = e.message;
    return std::nullopt;
  }
}

std::optional<BezierPath> LoadBezierPath(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = FileSystem::ReadText(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // The false turns off exceptions: bad text yields a discarded value instead.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  std::optional<BezierPath> path = ParseBezierPath(json, error);
  if (!path) error = file.string() + ": " + error;
  return path;
}

}  // namespace tr
