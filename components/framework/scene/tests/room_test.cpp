// The room stand-in: its point test, its node and light lists, its stream (the nodes and lights as
// names of its children, looked up when first needed, and the walls; first-version streams still
// read) and every damaged stream refused whole.
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_calls.h"
#include "scene_test.h"

namespace {

using namespace scenetest;
using namespace kivo;

// Builds a name list as the room stream stores it: the count, then each name in order, so
// Names({}) is the count 0 alone.
std::string Names(const std::vector<std::u16string>& names) {
  std::string bytes = U32(static_cast<uint32_t>(names.size()));
  for (const auto& name : names) bytes += WString(name);
  return bytes;
}

// One flag of 1 for each of the square footprint's four edges, so every edge is a wall.
const std::string kAllWalls(4, '\1');

// A room stream: box (0, 0, 0)-(4, 3, 4), flags 0x10, a square footprint and its wall flags (none in
// version 1), one neighbour, no further rooms, the node "Bed", the light "Lamp", the bounds node
// "Shell", from version 3 the pathfinding group and kind and from version 4 the floor number.
std::string RoomBytes(uint32_t version = 4, const std::string& walls = kAllWalls, int32_t group = -1,
                      int32_t kind = 0, uint32_t floor = 0) {
  // The walls string is spliced in unchanged, so RoomBytes(1, "") gives a first-version stream
  // with no wall bytes at all. The group goes through uint32_t, so -1 is written as 0xFFFFFFFF.
  // The wall flags start after the 4-byte version, the two 12-byte box corners, the flags, the
  // footprint count and four 12-byte points: 4 + 24 + 4 + 4 + 48 = 84, the value of kWallsAt.
  return U32(version) + Vector(0, 0, 0) + Vector(4, 3, 4) + U32(0x10) + U32(4) + Vector(0, 0, 0) + Vector(4, 0, 0) +
         Vector(4, 0, 4) + Vector(0, 0, 4) + walls + Names({u"Hall"}) + Names({}) + Names({u"Bed"}) + Names({u"Lamp"}) +
         WString(u"Shell") +
         (version >= 3 ? U32(static_cast<uint32_t>(group)) + U32(static_cast<uint32_t>(kind)) : std::string()) +
         (version >= 4 ? U32(floor) : std::string());
}
// Where the wall flags start in RoomBytes.
constexpr size_t kWallsAt = 4 + 24 + 4 + 4 + 48;

class Room : public SceneTest {
 protected:
  // Collects the names of the instances in a room list, in list order, so that whole lists can be
  // compared with EXPECT_EQ.
  std::vector<std::u16string> Listed(List* list) {
    std::vector<std::u16string> names;
    for (RTInstance node : ListItems<RTInstanceRecord>(list)) names.push_back(NameOf(node));
    return names;
  }
  // Goes through GetNodeList, so any node names left from a stream are looked up before the list
  // is read.
  std::vector<std::u16string> NodeNames(RTInstance room) {
    List* nodes = nullptr;
    EXPECT_EQ(room::GetNodeList(room, &nodes), kRTSuccess);
    return Listed(nodes);
  }
  // Copies the count flags into a vector so the whole set can be compared in one check.
  std::vector<RTBool> Walls(RTInstance room) {
    const RTBool* walls = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(room::GetWalls(room, &walls, &count), kRTSuccess);
    return std::vector<RTBool>(walls, walls + count);
  }
};

TEST_F(Room, HoldsAPointInsideItsFootprintAndWithinItsHeight) {
  InstanceRef room = MakeRoom(u"L", At(0, 0, 0), At(10, 3, 10));
  // A 10 by 10 square with the 6 by 6 corner from (4, 4) to (10, 10) cut away, all at height 0;
  // the box supplies the height.
  const RTFVector3D shape[] = {At(0, 0, 0), At(10, 0, 0), At(10, 0, 4), At(4, 0, 4), At(4, 0, 10), At(0, 0, 10)};
  ASSERT_EQ(room::SetFootprint(room.get(), shape, 6), kRTSuccess);
  const struct {
    RTFVector3D point;
    RTSuccess inside;
  } cases[] = {
      {At(2, 1, 2), 1}, {At(8, 1, 2), 1},     {At(8, 1, 8), 0},       // the L's notch
      {At(2, 3, 8), 1}, {At(2, 3.01f, 8), 0}, {At(2, -0.01f, 8), 0},  // the box's height counts
      {At(0, 1, 2), 1}, {At(10, 1, 2), 0},  // half-open: the west edge is in, the east edge out
  };
  for (const auto& c : cases)
    EXPECT_EQ(room::ContainsPoint(room.get(), &c.point), c.inside)
        << c.point.x << ", " << c.point.y << ", " << c.point.z;
  const RTFVector3D* points = nullptr;
  // The word is seeded with 9, so the later check for 0 shows that GetFootprint wrote it.
  uint32_t count = 0, word = 9;
  ASSERT_EQ(room::GetFootprint(room.get(), &points, &count, &word), kRTSuccess);
  EXPECT_EQ(count, 6u);
  EXPECT_EQ(word, 0u);
  // 4097 is one above the 4096-point limit, so the call is refused on the count alone; shape holds
  // only six points.
  EXPECT_EQ(room::SetFootprint(room.get(), shape, 4097), kRTFailure);
}

TEST_F(Room, ListsEachNodeOnceWithAReference) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(10, 3, 10));
  // The bed is a child instance of the room; the visitor below has no parent.
  InstanceRef bed = MakeNode(u"Bed", At(1, 0, 1), room.get());
  InstanceRef visitor = MakeNode(u"Visitor", At(2, 0, 2));
  ASSERT_EQ(room::AddNode(room.get(), bed.get()), kRTSuccess);
  EXPECT_EQ(room::AddNode(room.get(), bed.get()), kRTFailure) << "already listed";
  ASSERT_EQ(room::AddNode(room.get(), visitor.get()), kRTSuccess);
  EXPECT_EQ(NodeNames(room.get()), (std::vector<std::u16string>{u"Bed", u"Visitor"}));
  // One reference is the test's and one is the room's, taken by AddNode.
  EXPECT_EQ(RefCount(visitor.get()), 2u);
  EXPECT_EQ(room::SetBoundsNode(room.get(), visitor.get()), kRTFailure) << "the bounds node is a child";
  ASSERT_EQ(room::RemoveNode(room.get(), visitor.get()), kRTSuccess);
  EXPECT_EQ(room::RemoveNode(room.get(), visitor.get()), kRTFailure);
  // Removing the visitor gives the room's reference back, leaving only the test's.
  EXPECT_EQ(RefCount(visitor.get()), 1u);
  ASSERT_EQ(room::RemoveNode(room.get(), bed.get()), kRTSuccess);
}

// A game node names the room whose node list holds it; another room taking it leaves the first
// room's removal without effect on that name.
TEST_F(Room, NamesItselfTheContainerOfTheGameNodesItHolds) {
  InstanceRef ward = MakeRoom(u"Ward", At(0, 0, 0), At(10, 3, 10));
  InstanceRef hall = MakeRoom(u"Hall", At(10, 0, 0), At(20, 3, 10));
  InstanceRef walker = MakeNode(u"Walker", At(12, 0, 1));
  // The reference GetNodeRoom hands out is released when the local InstanceRef goes, so the lambda
  // returns a bare pointer that is only compared.
  const auto container = [&] {
    InstanceRef room;
    EXPECT_EQ(tesk_scene_node::GetNodeRoom(walker.get(), room.out()), kRTSuccess);
    return room.get();
  };
  EXPECT_EQ(container(), nullptr);
  ASSERT_EQ(room::AddNode(ward.get(), walker.get()), kRTSuccess);
  EXPECT_EQ(container(), ward.get());
  // Adding the walker to the hall does not take it out of the ward's list; the ward's RemoveNode
  // below still succeeds. Only the named container changes.
  ASSERT_EQ(room::AddNode(hall.get(), walker.get()), kRTSuccess);
  EXPECT_EQ(container(), hall.get());
  ASSERT_EQ(room::RemoveNode(ward.get(), walker.get()), kRTSuccess);
  EXPECT_EQ(container(), hall.get()) << "the hall took it since";
  ASSERT_EQ(room::RemoveNode(hall.get(), walker.get()), kRTSuccess);
  // With no room holding the walker any more, the name goes back to none.
  EXPECT_EQ(container(), nullptr);
}

TEST_F(Room, StreamsItsShapeLinksAndChildrenByName) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  InstanceRef bed = MakeNode(u"Bed", At(1, 0, 1), room.get());
  InstanceRef lamp = MakeNode(u"Lamp", At(2, 2, 2), room.get());
  InstanceRef shell = MakeNode(u"Shell", At(0, 0, 0), room.get());
  InstanceRef visitor = MakeNode(u"Visitor", At(2, 0, 2));
  // These calls build the same state that RoomBytes() describes, except that the visitor is added
  // too.
  ASSERT_EQ(room::SetFlags(room.get(), 0x10), kRTSuccess);
  ASSERT_EQ(room::AddNeighbourRoom(room.get(), u"Hall"), kRTSuccess);
  ASSERT_EQ(room::AddNode(room.get(), bed.get()), kRTSuccess);
  ASSERT_EQ(room::AddNode(room.get(), visitor.get()), kRTSuccess);
  ASSERT_EQ(room::AddLight(room.get(), lamp.get()), kRTSuccess);
  ASSERT_EQ(room::SetBoundsNode(room.get(), shell.get()), kRTSuccess);
  EXPECT_EQ(StreamedOut(room.get()), RoomBytes()) << "a node that is no child of the room is not streamed";

  // Read into the same room: its children are found again by name.
  ASSERT_EQ(component::StreamIn(room.get(), component::kStreamWhole, StreamOf(RoomBytes()).get()), kRTSuccess);
  // Streaming in drops the room's old lists, so the visitor and the bed each keep only the test's
  // reference.
  EXPECT_EQ(RefCount(visitor.get()), 1u) << "what the room held before is given back";
  EXPECT_EQ(RefCount(bed.get()), 1u);
  // After a stream only names are held; RefreshNodes looks "Bed" up among the room's children and
  // takes a reference again, raising its count from 1 to 2.
  ASSERT_EQ(room::RefreshNodes(room.get()), kRTSuccess);
  EXPECT_EQ(RefCount(bed.get()), 2u) << "looked up again: the room's reference";
  List* lights = nullptr;
  ASSERT_EQ(room::GetLightList(room.get(), &lights), kRTSuccess);
  EXPECT_EQ(Listed(lights), (std::vector<std::u16string>{u"Lamp"}));
  // GetBoundsNode hands out a reference, which is released by hand below.
  RTInstance bounds = nullptr;
  ASSERT_EQ(room::GetBoundsNode(room.get(), &bounds), kRTSuccess);
  EXPECT_EQ(bounds, shell.get());
  core().ReleaseInstance(nullptr, bounds);
  // After the look-ups the room streams the same bytes it read.
  EXPECT_EQ(StreamedOut(room.get()), RoomBytes());

  // This room has no children called Bed, Lamp or Shell, so the same bytes leave its lists empty
  // and its bounds node null.
  InstanceRef stranger = MakeRoom(u"Stranger", At(0, 0, 0), At(1, 1, 1));
  ASSERT_EQ(component::StreamIn(stranger.get(), component::kStreamWhole, StreamOf(RoomBytes()).get()), kRTSuccess);
  EXPECT_TRUE(NodeNames(stranger.get()).empty());
  EXPECT_TRUE(Logged("RTBrellinRoom::GetNodeList(): the room Stranger has no scene node Bed; it is left out"));
  ASSERT_EQ(room::GetBoundsNode(stranger.get(), &bounds), kRTSuccess);
  EXPECT_EQ(bounds, nullptr);
  // Return values are ignored because not each of these nodes is in the room's node list.
  for (RTInstance node : {bed.get(), lamp.get(), visitor.get()}) room::RemoveNode(room.get(), node);
}

// A node of the instance store is unloaded when its last reference goes, so the room holds its
// bounds node from the first look-up on, and gives it back when the bounds node changes.
TEST_F(Room, HoldsItsBoundsNodeFromTheFirstLookUp) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  InstanceRef shell = MakeNode(u"Shell", At(0, 0, 0), room.get());
  InstanceRef other = MakeNode(u"Other", At(0, 0, 0), room.get());
  ASSERT_EQ(room::SetBoundsNode(room.get(), shell.get()), kRTSuccess);
  const uint32_t before = RefCount(shell.get());
  // Each InstanceRef gives its reference back at the end of its pass, so the count stays at before
  // + 2 on every pass: the room takes its one reference only once.
  for (int frame = 0; frame < 3; ++frame) {
    InstanceRef bounds;
    ASSERT_EQ(room::GetBoundsNode(room.get(), bounds.out()), kRTSuccess);
    EXPECT_EQ(bounds.get(), shell.get());
    EXPECT_EQ(RefCount(shell.get()), before + 2) << "the room's and the caller's";
  }
  // After the loop only the room's reference is left.
  EXPECT_EQ(RefCount(shell.get()), before + 1);
  ASSERT_EQ(room::SetBoundsNode(room.get(), other.get()), kRTSuccess);
  // Choosing another bounds node gives back the reference held on the first.
  EXPECT_EQ(RefCount(shell.get()), before);
}

TEST_F(Room, MarksEachFootprintEdgeAWallUntilToldOtherwise) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  // A new room's four-edge footprint starts with every edge a wall.
  EXPECT_EQ(Walls(room.get()), (std::vector<RTBool>{1, 1, 1, 1}));
  const RTBool marked[] = {1, 0, 7, 1};
  ASSERT_EQ(room::SetWalls(room.get(), marked, 4), kRTSuccess);
  // Any nonzero flag is stored as 1, so the 7 reads back as 1.
  EXPECT_EQ(Walls(room.get()), (std::vector<RTBool>{1, 0, 1, 1}));
  const RTBool tooFew[] = {0, 0, 0};
  // The flag count must equal the footprint's edge count; three flags for four edges are refused.
  EXPECT_EQ(room::SetWalls(room.get(), tooFew, 3), kRTFailure);
  EXPECT_EQ(Walls(room.get()), (std::vector<RTBool>{1, 0, 1, 1})) << "a wrong count changes nothing";
  const RTFVector3D triangle[] = {At(0, 0, 0), At(4, 0, 0), At(0, 0, 4)};
  ASSERT_EQ(room::SetFootprint(room.get(), triangle, 3), kRTSuccess);
  // The three-point footprint has three edges, and each of them is a wall again.
  EXPECT_EQ(Walls(room.get()), (std::vector<RTBool>{1, 1, 1})) << "a new footprint is all walls";
}

TEST_F(Room, StreamsItsWallsAndReadsAFirstVersionStreamWithEveryEdgeAWall) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  const RTBool walls[] = {1, 0, 1, 1};
  ASSERT_EQ(room::SetWalls(room.get(), walls, 4), kRTSuccess);
  const std::string bytes = StreamedOut(room.get());
  // The four flags sit at kWallsAt, one byte each.
  EXPECT_EQ(bytes.substr(kWallsAt, 4), std::string("\1\0\1\1", 4));

  InstanceRef copy = MakeRoom(u"Copy", At(0, 0, 0), At(1, 1, 1));
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(bytes).get()), kRTSuccess);
  EXPECT_EQ(Walls(copy.get()), (std::vector<RTBool>{1, 0, 1, 1}));
  EXPECT_EQ(StreamedOut(copy.get()), bytes);

  // A version-1 stream has no wall bytes. The copy's earlier flags are replaced by all walls, and
  // the footprint that follows is still read from the right place.
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(RoomBytes(1, "")).get()), kRTSuccess);
  EXPECT_EQ(Walls(copy.get()), (std::vector<RTBool>{1, 1, 1, 1}));
  const RTFVector3D* points = nullptr;
  uint32_t count = 0, word = 0;
  ASSERT_EQ(room::GetFootprint(copy.get(), &points, &count, &word), kRTSuccess);
  ASSERT_EQ(count, 4u);
  // Point 2 of the streamed square is (4, 0, 4).
  EXPECT_EQ(points[2].x, 4.0f);
  EXPECT_EQ(points[2].z, 4.0f);
}

TEST_F(Room, StreamsItsPathfindingGroupAndKindAndReadsOlderStreamsWithTheDefaults) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  int32_t group = 0, kind = 0;
  ASSERT_EQ(room::GetPathfindingGroup(room.get(), &group), kRTSuccess);
  ASSERT_EQ(room::GetDefaultPathfindingKind(room.get(), &kind), kRTSuccess);
  EXPECT_EQ(std::make_pair(group, kind), std::make_pair(-1, 0)) << "a new room: every group, kind 0";
  ASSERT_EQ(room::SetPathfinding(room.get(), 2, 5), kRTSuccess);
  const std::string bytes = StreamedOut(room.get());
  // The group and the kind are the 8 bytes just before the 4-byte floor number that ends a
  // version-4 stream.
  EXPECT_EQ(bytes.substr(bytes.size() - 12, 8), U32(2) + U32(5));

  InstanceRef copy = MakeRoom(u"Copy", At(0, 0, 0), At(1, 1, 1));
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(bytes).get()), kRTSuccess);
  room::GetPathfindingGroup(copy.get(), &group);
  room::GetDefaultPathfindingKind(copy.get(), &kind);
  EXPECT_EQ(std::make_pair(group, kind), std::make_pair(2, 5));
  // The copy held 2 and 5 before, so a version-2 stream resets both to the defaults rather than
  // keeping them.
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(RoomBytes(2)).get()), kRTSuccess);
  room::GetPathfindingGroup(copy.get(), &group);
  room::GetDefaultPathfindingKind(copy.get(), &kind);
  EXPECT_EQ(std::make_pair(group, kind), std::make_pair(-1, 0)) << "a second-version stream";
}

TEST_F(Room, StreamsItsFloorAndReadsOlderStreamsAsTheGroundFloor) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  uint32_t floor = 7;
  ASSERT_EQ(room::GetFloor(room.get(), &floor), kRTSuccess);
  EXPECT_EQ(floor, 0u) << "a new room";
  ASSERT_EQ(room::SetFloor(room.get(), 2), kRTSuccess);
  const std::string bytes = StreamedOut(room.get());
  // The floor number is the last 4 bytes of the stream.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), U32(2));

  InstanceRef copy = MakeRoom(u"Copy", At(0, 0, 0), At(1, 1, 1));
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(bytes).get()), kRTSuccess);
  room::GetFloor(copy.get(), &floor);
  EXPECT_EQ(floor, 2u);
  // The copy held floor 2 before, so a version-3 stream must reset it to 0.
  ASSERT_EQ(component::StreamIn(copy.get(), component::kStreamWhole, StreamOf(RoomBytes(3)).get()), kRTSuccess);
  room::GetFloor(copy.get(), &floor);
  EXPECT_EQ(floor, 0u) << "a third-version stream";
}

TEST_F(Room, RefusesADamagedStreamWhole) {
  InstanceRef room = MakeRoom(u"Ward", At(0, 0, 0), At(4, 3, 4));
  const std::string before = StreamedOut(room.get());
  const std::string whole = RoomBytes();
  // Every proper prefix of a valid stream is refused, from the empty stream up to one byte short.
  for (size_t length = 0; length < whole.size(); ++length) {
    EXPECT_EQ(component::StreamIn(room.get(), component::kStreamWhole, StreamOf(whole.substr(0, length)).get()),
              kRTFailure)
        << length << " bytes";
    // A refused stream changes nothing; the room streams out exactly what it did before.
    EXPECT_EQ(StreamedOut(room.get()), before) << length << " bytes";
  }
  // The footprint count follows the 4-byte version, the 24 bytes of the box and the 4-byte flags,
  // at offset 32.
  const size_t footprintCount = 4 + 24 + 4;
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"a newer room", U32(5) + whole.substr(4), "the stream holds no room of version 4 or older"},
      {"a wall flag other than 0 or 1", RoomBytes(2, std::string("\1\2\1\1", 4)),
       "the wall flag of edge 1 is cut short or neither 0 nor 1"},
      {"a footprint count beyond the stream",
       whole.substr(0, footprintCount) + U32(4096) + whole.substr(footprintCount + 4),
       "the footprint's count is missing, above 4096 or larger than the stream"},
      {"a name count beyond the stream", whole.substr(0, kWallsAt + 4) + U32(0xFFFFFFF0),
       "the count of the neighbour rooms is missing or larger than the stream"},
      {"an empty name in a list",
       whole.substr(0, kWallsAt + 4) + U32(1) + U32(0) + Names({}) + Names({}) + Names({}) + WString(u""),
       "name 1 of 1 of the neighbour rooms is cut short, too long or empty"},
      {"a floor number cut short", whole.substr(0, whole.size() - 2), "the floor number is cut short"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component::StreamIn(room.get(), component::kStreamWhole, StreamOf(c.bytes).get()), kRTFailure) << c.what;
    EXPECT_EQ(StreamedOut(room.get()), before) << c.what;
    // Each refusal is logged with its own reason in this exact form.
    EXPECT_TRUE(Logged(std::string("RTBrellinRoom::StreamIn(): ") + c.message + "; the room is left as it was"))
        << c.what;
  }
}

}  // namespace
