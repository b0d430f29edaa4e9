// The cheapest way across a walkable mesh, searched by the corners it bends round. A way kept clear
// of walls and props runs straight and bends only round a corner of the mesh's edge where its floor
// turns more than half round (a prop's corner, a jamb's end): the search runs from the start over
// those corners to the end, each leg a straight line across the mesh. Detour's own search measures
// a way by the middles of the polygons' edges, which across the big polygons of open floor can pick
// the corridor round the far side of a bed; given the cost of the way it found, this one looks among
// the corners within that cost's reach for a cheaper way.
#pragma once

#include <optional>
#include <vector>

#include "floor_boxes.h"

class dtNavMeshQuery;
class dtQueryFilter;
using dtPolyRef = unsigned int;

namespace tesk::actor {

// The polygons that the cheapest way from a, in the polygon `start`, to b, in `end`, crosses, in order, where
// it costs less than `bound` (each leg its length weighed by the filter's costs of the polygons it
// crosses); none where no way bending round corners costs less, or the corners within reach are too
// many to search.
std::optional<std::vector<dtPolyRef>> CornerCorridor(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                                     dtPolyRef start, dtPolyRef end, const RTFVector2D& a,
                                                     const RTFVector2D& b, float bound);

}  // namespace tesk::actor
