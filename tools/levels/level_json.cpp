/*
 * Builds the JSON form of a level report: the level's own fields first, then the road's things
 * sorted by kind into four arrays. Within an array the things keep the report's order. Keys come
 * out in the order they are assigned, so moving an assignment changes the output.
 */
#include "level_json.h"

#include <cmath>

namespace tr {
namespace {

using Json = nlohmann::ordered_json;

double Mm(float value) {
  // 1.23456 becomes 1.235. The result stays a double, because 1.235 held as a float would print
  // with extra digits.
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  return rounded == 0.0 ? 0.0 : rounded;  // never "-0"
}

Json Vec(const glm::vec3& v) { return Json::array({Mm(v.x), Mm(v.y), Mm(v.z)}); }

Json Place(const RoadThing& thing) {
  Json place;
  place["distance"] = Mm(thing.distance);
  place["side"] = Mm(thing.side);
  place["height"] = Mm(thing.height);
  return place;
}

}  // namespace

Json DescribeLevel(const LevelReport& report) {
  Json out;
  out["raw"] = report.raw;
  // Raw level 4 is shown as 5, and the hard level with raw 4 as 1005.
  out["shown"] = report.hard ? report.raw + 1001 : report.raw + 1;
  out["kind"] = report.kind;
  out["layout"] = report.layout;
  out["name"] = report.name;
  out["pieces"] = report.pieces;
  out["startLevel"] = report.startLevel;
  out["maxLevel"] = report.maxLevel;
  if (report.kind == "generated") out["targetLevel"] = report.targetLevel;
  out["roadLength"] = Mm(report.roadLength);
  if (report.finishPosition)
    out["finish"] = {{"position", Vec(*report.finishPosition)}, {"rotation", Vec(report.finishRotation)}};
  else
    out["finish"] = nullptr;

  Json cubes = Json::array(), obstacles = Json::array(), helpers = Json::array(), others = Json::array();
  for (const RoadThing& thing : report.things) {
    Json entry = Place(thing);
    if (thing.kind == "cube") {
      entry["level"] = thing.level;
      cubes.push_back(entry);
      continue;
    }
    // The entry is started afresh so that kind and name lead; update then appends the place after
    // them.
    entry = Json{{"kind", thing.kind}, {"name", thing.name}};
    entry.update(Place(thing));
    entry["across"] = Mm(thing.footprint.x);
    entry["along"] = Mm(thing.footprint.y);
    if (thing.kind == "helper" || thing.kind == "bonusGate") {
      entry["targetLevel"] = thing.level;
      helpers.push_back(entry);
    } else if (thing.kind == "spike" || thing.kind == "pusher") {
      obstacles.push_back(entry);
    } else {
      // The one level field is a target for helpers and gates but a change for a changer, hence
      // the different keys.
      if (thing.kind == "changer") entry["delta"] = thing.level;
      if (thing.kind == "zone") entry["limits"] = Json::array({Mm(thing.limits.x), Mm(thing.limits.y)});
      others.push_back(entry);
    }
  }
  out["cubes"] = cubes;
  out["obstacles"] = obstacles;
  out["helpers"] = helpers;
  out["objects"] = others;
  return out;
}

}  // namespace tr
