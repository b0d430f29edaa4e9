/*
 * Reads points out of a run's debug text by filtering its lines on a prefix, parsing each line's
 * last "<x, y, z>", and either splitting them into routes at each node 0 or collecting them in
 * order as places.
 */
#include "walk_log.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace tesk::testing {

RTFVector3D PointIn(const std::string& line) {
  RTFVector3D p{};
  // Uses the last '<' in the line; if parsing stops early, the fields not yet read stay zero.
  const size_t open = line.rfind('<');
  if (open != std::string::npos) std::sscanf(line.c_str() + open, "<%f, %f, %f>", &p.x, &p.y, &p.z);
  return p;
}

std::vector<std::string> LinesStarting(const std::string& text, const std::string& head) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A match only when `head` starts the line.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(head, 0) == 0) lines.push_back(line);
  return lines;
}

std::vector<std::vector<RTFVector3D>> WalkRoutes(const std::string& debug) {
  std::vector<std::vector<RTFVector3D>> routes;
  for (const std::string& line : LinesStarting(debug, "doctor route ")) {
    if (line.rfind("doctor route 0 ", 0) == 0) routes.emplace_back();
    // Route lines that come before the first node 0 are dropped, since no route is open yet.
    if (!routes.empty()) routes.back().push_back(PointIn(line));
  }
  return routes;
}

std::vector<RTFVector3D> WalkPlaces(const std::string& debug) {
  std::vector<RTFVector3D> places;
  for (const std::string& line : LinesStarting(debug, "doctor "))
    if (line.rfind("doctor at <", 0) == 0 || line.rfind("doctor Moving 0 at <", 0) == 0)
      places.push_back(PointIn(line));
  return places;
}

// Height (y) is ignored: (0, 9, 0) and (3, 0, 4) are 5 apart.
float Apart(const RTFVector3D& a, const RTFVector3D& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace tesk::testing
