// The quad tree: leaves over the rooms' footprints and their links, the room under a point, and
// scene nodes filed in the cells and found by the neighbourhood queries.
#include "quad_tree.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/matrix.h"
#include "scene_test.h"
#include "tesk/scene/scene_tree_calls.h"
#include "tesk/scene/scene_tree_state.h"

namespace {

using namespace scenetest;
using namespace kivo;
using tesk::scene_tree::QuadItem;
using tesk::scene_tree::QuadTreeNode;
using tesk::scene_tree::SceneTreeState;
namespace tree_calls = tesk::scene_tree;

// Each test gets a fresh scene tree. It is created in SetUp and released in TearDown before the
// base fixture's TearDown runs.
class QuadTree : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tree_ = MakeTree();
  }
  void TearDown() override {
    tree_.Reset();
    SceneTest::TearDown();
  }

  // The tree's state hangs off one word of its component object, at tree_calls::kStateWord.
  // Leaves, items and the root are all read through it.
  SceneTreeState& State() {
    return *static_cast<SceneTreeState*>(Word(ComponentObject(tree_.get()), tree_calls::kStateWord));
  }
  std::vector<QuadTreeNode*> Leaves() {
    std::vector<QuadTreeNode*> leaves;
    for (QuadTreeNode* leaf : ListItems<QuadTreeNode>(State().leaves)) leaves.push_back(leaf);
    return leaves;
  }
  // Matches a leaf by its exact min corner in x and z, or returns nullptr. The tests use corners
  // on the 2.5 grid, which floats hold exactly.
  QuadTreeNode* LeafAt(float minX, float minZ) {
    for (QuadTreeNode* leaf : Leaves())
      if (leaf->min.x == minX && leaf->min.z == minZ) return leaf;
    return nullptr;
  }
  std::vector<std::u16string> RoomsOf(const QuadTreeNode* cell) {
    std::vector<std::u16string> names;
    for (RTInstance room : ListItems<RTInstanceRecord>(cell->rooms)) names.push_back(NameOf(room));
    return names;
  }
  // Returns "" when no room is found, and "<out set>" when the call fails yet still writes a room.
  // For a found room the name is read first, then the reference the call handed back is released.
  std::u16string RoomAt(RTFVector3D point) {
    RTInstance room = nullptr;
    if (!tree_calls::GetRoomByPoint(tree_.get(), &point, &room)) return room ? u"<out set>" : u"";
    const std::u16string name = NameOf(room);
    core().ReleaseInstance(nullptr, room);
    return name;
  }
  // Sorted by pointer, so that comparisons ignore the order of the query's list.
  std::vector<RTInstance> Answer(List* nodes) {
    std::vector<RTInstance> found;
    for (RTInstance node : ListItems<RTInstanceRecord>(nodes)) found.push_back(node);
    std::sort(found.begin(), found.end());
    return found;
  }
  // An empty vector stands for a failing query as well as an empty answer.
  std::vector<RTInstance> Near(RTInstance node, float radius) {
    List* nodes = nullptr;
    return tree_calls::QTQueryRadius(tree_.get(), node, radius, &nodes) ? Answer(nodes) : std::vector<RTInstance>{};
  }
  // The radius is always 1 here.
  std::vector<RTInstance> NearPoint(RTFVector3D point) {
    List* nodes = nullptr;
    return tree_calls::QTQueryRadiusByPoint(tree_.get(), &point, 1.0f, &nodes) ? Answer(nodes)
                                                                               : std::vector<RTInstance>{};
  }
  static std::vector<RTInstance> Sorted(std::vector<RTInstance> nodes) {
    std::sort(nodes.begin(), nodes.end());
    return nodes;
  }
  // GetQuadItem's result is not checked. The item reads as nullptr when the node has none.
  QuadItem* ItemOf(RTInstance node) {
    void* item = nullptr;
    tesk_scene_node::GetQuadItem(node, &item);
    return static_cast<QuadItem*>(item);
  }
  // The links as the linking rule states them: probe each leaf's eight points one side away and
  // test every leaf, in list order, with the winding rule.
  void ExpectLinksAsProbed() {
    // Directions by index: 0 north (+z), 1 north-west, 2 west, 3 south-west, 4 south, 5
    // south-east, 6 east, 7 north-east. d and (d + 4) % 8 are opposite directions.
    const float offsets[8][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    const std::vector<QuadTreeNode*> leaves = Leaves();
    std::map<std::pair<QuadTreeNode*, int>, QuadTreeNode*> links;
    for (QuadTreeNode* leaf : leaves) {
      // The probe uses the x side for both axes.
      const float side = leaf->max.x - leaf->min.x;
      for (int d = 0; d < 8; ++d) {
        // A direction already set as the reverse of an earlier leaf's link is not probed again.
        // This way the first leaf in list order to link a pair decides that pair.
        if (links.count({leaf, d})) continue;
        // Example: a leaf of side 2.5 centred at (16.25, 3.75) probes east at (18.75, 3.75).
        const RTFVector2D probe{leaf->centre.x + offsets[d][0] * side, leaf->centre.z + offsets[d][1] * side};
        for (QuadTreeNode* other : leaves) {
          const RTFVector2D corners[4] = {{other->max.x, other->max.z},
                                          {other->min.x, other->max.z},
                                          {other->min.x, other->min.z},
                                          {other->max.x, other->min.z}};
          // Every leaf whose square holds the probe is linked. There is no break, so a later match
          // overwrites the forward link, while each match also sets its own reverse link back to
          // this leaf.
          if (!PointInPolygon2D(corners, 4, probe)) continue;
          links[{leaf, d}] = other;
          links[{other, (d + 4) % 8}] = leaf;
        }
      }
    }
    for (QuadTreeNode* leaf : leaves)
      for (int d = 0; d < 8; ++d) {
        const auto found = links.find({leaf, d});
        // A direction with no probed link must be nullptr in the tree.
        EXPECT_EQ(leaf->neighbours[d], found == links.end() ? nullptr : found->second)
            << "leaf at " << leaf->min.x << ", " << leaf->min.z << " direction " << d;
      }
  }

  // Holds the tree's reference. Reset drops it, and the item-ownership test relies on this to
  // destroy the tree mid-test.
  InstanceRef tree_;
};

// Two 20 x 10 rooms side by side: the extent (0, -15) to (40, 25), cells split down to side 2.5
// wherever the rooms overlap them or touch their edges.
TEST_F(QuadTree, TwoRoomsSideBySideMakeLinkedLeaves) {
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  InstanceRef b = MakeRoom(u"B", At(20, 0, 0), At(40, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), b.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  EXPECT_TRUE(Logged("************ QuadTree - memory used: delta blocks = "));

  // The extent is a square of side 40 around the rooms. It runs 0 to 40 in x, and in z it is
  // centred on the rooms' 0 to 10, giving -15 to 25.
  EXPECT_EQ(State().extentMin.x, 0.0f);
  EXPECT_EQ(State().extentMin.z, -15.0f);
  EXPECT_EQ(State().extentMax.z, 25.0f);
  // The rows that touch the rooms have min z from -2.5 (top edge at 0) to 10 (bottom edge at 10).
  // That gives six rows of 2.5 across 40 / 2.5 = 16 columns.
  EXPECT_EQ(Leaves().size(), 16u * 6u) << "16 columns, z from -2.5 to 12.5";
  for (QuadTreeNode* leaf : Leaves()) {
    EXPECT_EQ(leaf->max.x - leaf->min.x, 2.5f);
    EXPECT_EQ(leaf->flags & tesk::scene_tree::kLeafFlag, 1u);
  }
  ASSERT_NE(LeafAt(15, 2.5f), nullptr);
  EXPECT_EQ(RoomsOf(LeafAt(15, 2.5f)), (std::vector<std::u16string>{u"A"}));
  // The cell from x 17.5 to 20 ends on B's west edge, so it lists both rooms, in the order they
  // were added.
  EXPECT_EQ(RoomsOf(LeafAt(17.5f, 2.5f)), (std::vector<std::u16string>{u"A", u"B"})) << "touching B's edge";
  EXPECT_EQ(RoomsOf(LeafAt(20, 2.5f)), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(RoomsOf(LeafAt(5, 10)), (std::vector<std::u16string>{u"A"})) << "touching A's far edge from outside";
  EXPECT_EQ(LeafAt(5, 12.5f), nullptr) << "apart from the rooms: no leaf";

  EXPECT_EQ(LeafAt(15, 2.5f)->neighbours[6], LeafAt(17.5f, 2.5f)) << "east";
  EXPECT_EQ(LeafAt(17.5f, 2.5f)->neighbours[2], LeafAt(15, 2.5f)) << "west";
  EXPECT_EQ(LeafAt(15, 2.5f)->neighbours[0], LeafAt(15, 5)) << "north";
  // Row 10 is the top row, so nothing links north of it.
  EXPECT_EQ(LeafAt(15, 10)->neighbours[0], nullptr) << "no leaf beyond the top row";
  ExpectLinksAsProbed();

  EXPECT_EQ(RoomAt(At(5, 1, 5)), u"A");
  EXPECT_EQ(RoomAt(At(20, 1, 5)), u"B") << "on the centre lines: the east-north leaf, where A ends";
  EXPECT_EQ(RoomAt(At(19.9f, 1, 5)), u"A");
  EXPECT_EQ(RoomAt(At(5, 5, 5)), u"") << "above A's box";
  EXPECT_EQ(RoomAt(At(50, 1, 5)), u"") << "outside the tree";

  // Flags act on lookups at once. The leaves change only at the next UpdateQuadTree, after which
  // only B is filed and no leaf lies over A's west part.
  ASSERT_EQ(room::SetFlags(a.get(), room::kDisabled), kRTSuccess);
  EXPECT_EQ(RoomAt(At(5, 1, 5)), u"") << "a disabled room is skipped";
  ASSERT_EQ(room::SetFlags(a.get(), room::kOutOfQuadTree), kRTSuccess);
  EXPECT_EQ(RoomAt(At(5, 1, 5)), u"");
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  EXPECT_EQ(RoomsOf(LeafAt(17.5f, 2.5f)), (std::vector<std::u16string>{u"B"})) << "0x10 leaves the tree";
  EXPECT_EQ(LeafAt(5, 2.5f), nullptr);
}

// Rooms of unequal sizes, with a small closet between hall and porch, give leaves of several
// sides. A probe can then land in a larger leaf or on an edge between smaller ones, and the tree's
// links must still match the probing rule.
TEST_F(QuadTree, LeavesOfDifferentSizesLinkAsTheyAreProbed) {
  InstanceRef hall = MakeRoom(u"Hall", At(0, 0, 0), At(30, 3, 7));
  InstanceRef closet = MakeRoom(u"Closet", At(11, 0, 7), At(13, 3, 9));
  InstanceRef porch = MakeRoom(u"Porch", At(-6, 0, 2), At(0, 3, 30));
  for (RTInstance room : {hall.get(), closet.get(), porch.get()})
    ASSERT_EQ(tree_calls::AddRoom(tree_.get(), room), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  ASSERT_GT(Leaves().size(), 10u);
  ExpectLinksAsProbed();
}

// With no rooms, a rebuild still succeeds but makes no leaves, and no room is found anywhere.
TEST_F(QuadTree, WithoutRoomsThereIsNoLeafAndNoRoom) {
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  EXPECT_TRUE(Leaves().empty());
  EXPECT_EQ(RoomAt(At(0, 0, 0)), u"");
}

// 1e6 / 2^16 is about 15.26, the side that appears as 15 in the message. The message must be
// logged exactly once for this one rebuild.
TEST_F(QuadTree, ADamagedExtentIsCutAtSixteenLevels) {
  InstanceRef strip = MakeRoom(u"Strip", At(0, 0, 0), At(1e6f, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), strip.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  EXPECT_EQ(Occurrences("RTTeskSceneTree::UpdateQuadTree(): the rooms' extent needs more than 16 levels of cells; "
                        "the cells of side 15."),
            1u);
  for (QuadTreeNode* leaf : Leaves())
    EXPECT_NEAR(leaf->max.x - leaf->min.x, 1e6f / 65536, 0.1f) << "cells of 1e6 in floats";
  // Even with coarse cells, the middle of the strip still resolves to its room.
  EXPECT_EQ(RoomAt(At(500000, 1, 5)), u"Strip");
}

// Leaves are 2.5 on a side. N1 and N2 share the leaf from (5, 5), N3 lies in its east neighbour,
// and Far is several leaves away.
TEST_F(QuadTree, QueriesFindTheNodesOfALeafAndItsNeighbours) {
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  InstanceRef n1 = MakeNode(u"N1", At(6, 0, 6));
  InstanceRef n2 = MakeNode(u"N2", At(6.5f, 0, 6.5f));
  InstanceRef n3 = MakeNode(u"N3", At(8, 0, 6));
  InstanceRef far = MakeNode(u"Far", At(18, 0, 2));
  // Registered before the first rebuild: unfiled until then.
  for (RTInstance node : {n1.get(), n2.get(), n3.get(), far.get()})
    ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node), kRTSuccess);
  // Before any rebuild the items have no cell, so the query finds nothing.
  EXPECT_TRUE(Near(n1.get(), 1.0f).empty());
  EXPECT_EQ(ItemOf(n1.get())->cell, nullptr);

  // A second rebuild must file the same items again and give the same answers.
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
    // The answer is everything in the node's own leaf and its neighbours, except the node itself.
    // The radius changes nothing.
    EXPECT_EQ(Near(n1.get(), 0.0f), Sorted({n2.get(), n3.get()})) << "rebuild " << rebuild;
    EXPECT_EQ(Near(n1.get(), 1000.0f), Sorted({n2.get(), n3.get()})) << "the radius is not used";
    // A point query returns every node there, N1 included.
    EXPECT_EQ(NearPoint(At(6, 0, 6)), Sorted({n1.get(), n2.get(), n3.get()}));
    EXPECT_EQ(NearPoint(At(18, 0, 2)), Sorted({far.get()}));
  }
  EXPECT_TRUE(NearPoint(At(99, 0, 2)).empty());
  // A null node makes the call fail and is logged.
  EXPECT_EQ(tree_calls::QTQueryRadius(tree_.get(), nullptr, 1.0f, nullptr), kRTFailure);
  EXPECT_TRUE(Logged("RTTeskSceneTree::QTQueryRadius(): NULL node parameter!"));

  // Filed on the centre lines: west and south; looked up there: east and north.
  InstanceRef onLine = MakeNode(u"OnLine", At(10, 0, 5));
  // Added after the rebuild, so it is filed at once and has a cell.
  ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), onLine.get()), kRTSuccess);
  // A point on both centre lines, x 10 and z 5, goes to the cell west and south of them.
  EXPECT_EQ(ItemOf(onLine.get())->cell->max.x, 10.0f);
  EXPECT_EQ(ItemOf(onLine.get())->cell->max.z, 5.0f);
}

// QTAddNode takes one reference, 1 to 2. Adding again replaces the item and still holds one
// reference, and removal gives it back.
TEST_F(QuadTree, ItemsHoldOneReferenceWhateverRegistersThem) {
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  InstanceRef node = MakeNode(u"Walker", At(3, 0, 3));
  InstanceRef other = MakeNode(u"Other", At(4, 0, 3));

  ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node.get()), kRTSuccess);
  EXPECT_EQ(RefCount(node.get()), 2u);
  ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node.get()), kRTSuccess) << "registered again: its item is replaced";
  EXPECT_EQ(RefCount(node.get()), 2u);
  EXPECT_EQ(State().quadItems->count, 1u);
  ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
  EXPECT_EQ(RefCount(node.get()), 1u);
  EXPECT_EQ(ItemOf(node.get()), nullptr);
  // Removing a node that has no item fails and logs the message below.
  EXPECT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTFailure);
  EXPECT_TRUE(
      Logged("RTTeskSceneTree::QTRemoveNode(): The scene node was never added to the quad-tree.  Unable to "
             "complete remove request."));

  // AddNodeToRoom also files an item, so the node now carries both the room's and the item's
  // references.
  ASSERT_EQ(tree_calls::AddNodeToRoom(tree_.get(), a.get(), node.get()), kRTSuccess);
  EXPECT_EQ(RefCount(node.get()), 3u) << "the room's and the item's";
  // AddNodeToRoomN picks the room by index among the tree's rooms. A is index 0 and the only room.
  ASSERT_EQ(tree_calls::AddNodeToRoomN(tree_.get(), 0, other.get()), kRTSuccess);
  EXPECT_EQ(tree_calls::AddNodeToRoomN(tree_.get(), 1, other.get()), kRTFailure) << "no room at index 1";
  EXPECT_EQ(tree_calls::AddNodeToRoom(tree_.get(), node.get(), other.get()), kRTFailure) << "a node is no room";
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  EXPECT_EQ(RefCount(node.get()), 3u) << "a rebuild files items again, nothing more";
  ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
  // Both owners let go: the item through QTRemoveNode, the room through RemoveNode.
  ASSERT_EQ(room::RemoveNode(a.get(), node.get()), kRTSuccess);
  EXPECT_EQ(RefCount(node.get()), 1u);

  // Other is still in A and still has its item. Destroying the tree frees that item and its
  // reference, leaving only A's reference until RemoveNode.
  tree_.Reset();
  EXPECT_EQ(ItemOf(other.get()), nullptr) << "the tree's destruction takes its items back";
  ASSERT_EQ(room::RemoveNode(a.get(), other.get()), kRTSuccess);
  EXPECT_EQ(RefCount(other.get()), 1u);
}

// Filing again an item whose node moved (the transform update's step).
TEST_F(QuadTree, AMovedItemClimbsToTheCellThatHoldsItAndLeavesTheTreeWithAMessage) {
  // Leaves are 2.5 on a side and the extent is 20, so the root's children are 10 on a side.
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  InstanceRef node = MakeNode(u"Walker", At(1, 0, 1));
  ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node.get()), kRTSuccess);
  QuadItem* item = ItemOf(node.get());
  const QuadTreeNode* start = item->cell;

  // A move inside the same leaf keeps the cell.
  item->position = At(1.5f, 0, 1.5f);
  EXPECT_TRUE(tesk::scene_tree::quad::Update(item));
  EXPECT_EQ(item->cell, start) << "still in its cell";
  // A move across the room refiles the item in the leaf at (17.5, 7.5).
  item->position = At(18, 0, 9);
  EXPECT_TRUE(tesk::scene_tree::quad::Update(item));
  EXPECT_EQ(item->cell, LeafAt(17.5f, 7.5f));
  // No other node is filed, so the neighbourhood is empty.
  EXPECT_EQ(Near(node.get(), 1.0f).size(), 0u);
  // Of the cells above the old leaf, only the root (side 20) also holds the new position. The item
  // must stay listed there and leave every smaller one.
  for (const QuadTreeNode* cell = start; cell; cell = cell->parent) {
    ListLink* link = nullptr;
    EXPECT_EQ(ListFind(cell->items, item, &link, nullptr) != 0,
              cell->parent == nullptr || cell->max.x - cell->min.x > 10)
        << "taken out of the cells it left, kept in those it is still under";
  }

  // Outside the extent the update fails, the cell is cleared and the position is logged. The item
  // can still be removed afterwards.
  item->position = At(99, 0, 9);
  EXPECT_FALSE(tesk::scene_tree::quad::Update(item));
  EXPECT_EQ(item->cell, nullptr);
  EXPECT_TRUE(
      Logged("RTTeskSceneTree::RTQuadNodeUpdate(): Reached the top of the quad-tree and still cannot "
             "re-classify the item. The item is outside the quad-tree extents. (<99.00, 0.00, 9.00>)"));
  ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
}

// Items moving at random over the cells, out of the tree and back: after every move each cell lists
// the items filed in it or below it, each once, and nothing else.
TEST_F(QuadTree, MovingItemsStayListedInTheCellsAboveThemOnly) {
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  // A fixed seed, so every run makes the same moves.
  std::mt19937 random(46);
  // x from -2 to 22 reaches past the extent's 0 to 20, so some moves leave the tree. z, at across
  // * 0.5 + 2.5, stays within 1.5 to 13.5.
  std::uniform_real_distribution<float> across(-2.0f, 22.0f);
  std::vector<InstanceRef> nodes;
  std::vector<QuadItem*> items;
  for (int i = 0; i < 24; ++i) {
    // Names the 24 nodes WalkerA to WalkerX.
    const std::u16string name = u"Walker" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    nodes.push_back(MakeNode(name.c_str(), At(across(random) * 0.5f + 5, 0, 5)));
    ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), nodes.back().get()), kRTSuccess);
    items.push_back(ItemOf(nodes.back().get()));
  }
  // Every leaf and each cell above it, each listed once.
  std::vector<const QuadTreeNode*> cells;
  for (QuadTreeNode* leaf : Leaves())
    for (const QuadTreeNode* cell = leaf; cell; cell = cell->parent)
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  // True when above lies on the chain from cell up to the root. An item out of the tree has a null
  // cell and is under nothing.
  const auto under = [](const QuadTreeNode* cell, const QuadTreeNode* above) {
    for (; cell; cell = cell->parent)
      if (cell == above) return true;
    return false;
  };
  for (int move = 0; move < 600; ++move) {
    QuadItem* item = items[random() % items.size()];
    item->position = At(across(random), 0, across(random) * 0.5f + 2.5f);
    tesk::scene_tree::quad::Update(item);
    // Every cell is checked after every move, not only those on the moved item's path.
    for (const QuadTreeNode* cell : cells) {
      std::vector<QuadItem*> listed;
      for (QuadItem* filed : ListItems<QuadItem>(cell->items)) listed.push_back(filed);
      std::vector<QuadItem*> expected;
      for (QuadItem* filed : items)
        if (under(filed->cell, cell)) expected.push_back(filed);
      ASSERT_EQ(listed.size(), expected.size()) << "move " << move;
      std::sort(listed.begin(), listed.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(listed, expected) << "move " << move;
    }
  }
  // Once all the nodes are removed, no cell may still list an item.
  for (InstanceRef& node : nodes) ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
  for (const QuadTreeNode* cell : cells) EXPECT_EQ(cell->items->count, 0u);
}

// Items moved from the east or north onto a centre line of a cell above theirs (which files them west
// or south of it): each is filed where filing from the root puts it, and once removed no cell lists
// it (a cell that kept it would list freed memory).
TEST_F(QuadTree, AnItemMovedOntoACentreLineIsFiledAsFromTheRootAndRemovedFromEveryCell) {
  InstanceRef a = MakeRoom(u"A", At(0, 0, 0), At(20, 3, 10));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), a.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  // Files p the way a fresh descent does: from the root into the quadrant QuadrantIndex picks. It
  // stops at a leaf, at a negative index or at a missing child.
  const auto filedFromTheRoot = [&](const RTFVector3D& p) {
    QuadTreeNode* cell = State().quadRoot;
    for (int q = tesk::scene_tree::quad::QuadrantIndex(*cell, p); cell->leaf != 1 && q >= 0 && cell->children[q];
         q = tesk::scene_tree::quad::QuadrantIndex(*cell, p))
      cell = cell->children[q];
    return cell;
  };
  std::vector<const QuadTreeNode*> cells;
  for (QuadTreeNode* leaf : Leaves())
    for (const QuadTreeNode* cell = leaf; cell; cell = cell->parent)
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  // The centre lines over the room (the extent runs from -5 to 15 in z): x = 2.5 to 17.5, z = 2.5 to 7.5.
  for (const bool east : {true, false}) {
    // Lines every 2.5, strictly inside the room: x 2.5 to 17.5 and z 2.5 to 7.5.
    for (float line = 2.5f; line < (east ? 20.0f : 10.0f); line += 2.5f) {
      const RTFVector3D onLine = east ? At(line, 0, 4) : At(4, 0, line);
      SCOPED_TRACE(::testing::Message() << (east ? "x = " : "z = ") << line);
      // The node starts half a unit east or north of the line and is then moved onto it.
      InstanceRef node = MakeNode(u"Walker", east ? At(line + 0.5f, 0, 4) : At(4, 0, line + 0.5f));
      ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node.get()), kRTSuccess);
      QuadItem* item = ItemOf(node.get());
      item->position = onLine;
      EXPECT_TRUE(tesk::scene_tree::quad::Update(item));
      EXPECT_EQ(item->cell, filedFromTheRoot(onLine));
      ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
      // Every cell must be empty after the removal, or a cell would still list the freed item.
      for (const QuadTreeNode* cell : cells) EXPECT_EQ(cell->items->count, 0u);
    }
  }
}

TEST_F(QuadTree, AnItemOfATreeOfOneCellIsFiledAgainFromTheRoot) {
  InstanceRef closet = MakeRoom(u"Closet", At(0, 0, 0), At(4, 3, 4));
  ASSERT_EQ(tree_calls::AddRoom(tree_.get(), closet.get()), kRTSuccess);
  ASSERT_EQ(tree_calls::UpdateQuadTree(tree_.get()), kRTSuccess);
  // The 4 by 4 room gives a tree of one cell, the root, which is also the only leaf.
  ASSERT_EQ(Leaves(), (std::vector<QuadTreeNode*>{State().quadRoot})) << "side 4: the root is the one leaf";
  InstanceRef node = MakeNode(u"Mop", At(1, 0, 1));
  ASSERT_EQ(tree_calls::QTAddNode(tree_.get(), node.get()), kRTSuccess);
  QuadItem* item = ItemOf(node.get());
  item->position = At(3, 0, 3);
  // Refiled from the root, the item stays listed there exactly once.
  EXPECT_TRUE(tesk::scene_tree::quad::Update(item));
  EXPECT_EQ(item->cell, State().quadRoot);
  EXPECT_EQ(State().quadRoot->items->count, 1u);
  ASSERT_EQ(tree_calls::QTRemoveNode(tree_.get(), node.get()), kRTSuccess);
}

}  // namespace
