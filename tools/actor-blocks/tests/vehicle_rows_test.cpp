// The vehicles block: every scene written and read back stands as it was, its seats taken again by
// the characters' blocks; the versions and kinds a reader refuses.
#include <cstring>

#include "blocks_fixture.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/scene_node_calls.h"
#include "vehicle_models.h"
#include "wrapper_block.h"

namespace blockstest {
namespace {

namespace calls = kivo::actor;
using tesk::testing::StreamBytes;

// What a vehicle shows of itself.
struct VehicleState {
  // Copied straight from the record; seats holds the state of each of the kVehiclePositions
  // positions, so a seat still marked kPositionInUse after a read shows that a character took it.
  uint32_t kind = 0, active = 0, users = 0;
  uint32_t seats[calls::kVehiclePositions] = {};
  // The world matrix's translation row; it stays all zero when GetWorldMatrix fails or gives no
  // matrix.
  RTFVector3D at{};
  std::vector<float> model;  // the model block's saved values
  // Compared by address only, so a read must give the vehicle back the same script object it had.
  void* object = nullptr;
};

// Flattens the kind's model block into floats so any two vehicles compare with one ==. The
// accessors are tried in order (wheelchair, gurney, ambulance), the first non-null wins, and a
// vehicle matching none gives an empty vector.
std::vector<float> ModelValues(const VehicleRecord& v) {
  const auto floats = [](const void* data, size_t bytes) {
    std::vector<float> values(bytes / sizeof(float));
    std::memcpy(values.data(), data, bytes);
    return values;
  };
  if (const auto* chair = tesk::actor::WheelchairOf(v)) return floats(chair->values, sizeof chair->values);
  if (const auto* gurney = tesk::actor::GurneyOf(v)) {
    // The gurney's own matrix, then the left and right grips' 16 floats each, then the first two
    // of its values.
    std::vector<float> values = floats(&gurney->matrix, sizeof gurney->matrix);
    for (const RTFMatrix4x4* m : {&gurney->leftGrip, &gurney->rightGrip})
      values.insert(values.end(), &m->m[0][0], &m->m[0][0] + 16);
    values.insert(values.end(), gurney->values, gurney->values + 2);
    return values;
  }
  // The ambulance has no floats to compare, so its state is the single entry.
  if (const auto* ambulance = tesk::actor::AmbulanceOf(v)) return {static_cast<float>(ambulance->state)};
  return {};
}

VehicleState StateOf(const VehicleRecord& v) {
  VehicleState state;
  state.kind = v.kind;
  state.active = v.active;
  state.users = v.users;
  for (uint32_t i = 0; i < calls::kVehiclePositions; ++i) state.seats[i] = v.positions[i].state;
  const RTFMatrix4x4* world = nullptr;
  // Both the call's success and a non-null matrix are required before row 3 is read.
  if (kivo::scene_node::GetWorldMatrix(v.root, &world) && world)
    state.at = RTFVector3D{world->m[3][0], world->m[3][1], world->m[3][2], 0.0f};
  state.model = ModelValues(v);
  state.object = v.scriptObject;
  return state;
}

class VehicleRows : public BlocksTest {
 protected:
  // The ambulance first, then the pool in order.
  std::vector<VehicleState> Vehicles() {
    std::vector<VehicleState> states;
    VehicleRecord* v = nullptr;
    if (calls::GetAmbulanceRecord(controller(), &v)) states.push_back(StateOf(*v));
    // Counts upward until the first index the pool refuses, so the states list is the ambulance
    // (if any) followed by the pool in index order.
    for (uint32_t i = 0; calls::GetPooledVehicle(controller(), i, &v); ++i) states.push_back(StateOf(*v));
    return states;
  }
  // The number in the object's "fVehicle".
  int32_t PointedHandle(void* object) {
    varno::RTVarnoConstantValue value{};
    // A failed read is reported as a test failure and leaves the returned number at zero.
    EXPECT_TRUE(varno::scripting::SymbolReadAttribute(world().script(), world().vm(), static_cast<Symbol>(object),
                                                      u"fVehicle", varno::scripting::kWholeAttribute,
                                                      varno::kTypeNumber, &value));
    return value.value.number;
  }
  // Builds the 64 bytes of an identity 4x4 float matrix, then overwrites float 3 with x and float
  // 11 with z. For example, Matrix(9, 3) puts 9 at byte 12 and 3 at byte 44.
  static std::string Matrix(float x, float z) {
    StreamBytes bytes;
    for (int i = 0; i < 16; ++i) bytes.F32(i == 0 || i == 5 || i == 10 || i == 15 ? 1.0f : 0.0f);
    std::string raw = bytes.bytes();
    std::memcpy(&raw[3 * 4], &x, 4);   // m30, column by column
    std::memcpy(&raw[11 * 4], &z, 4);  // m32
    return raw;
  }
  // An entry of the version for a record of the kind, with its model block (and nothing more).
  static std::string Entry(uint32_t version, uint32_t kind, const std::string& model) {
    StreamBytes entry;
    // Version, kind, a byte of 1, a root matrix and a zero word, then each position as state 2
    // with a matrix, then the model bytes as given.
    entry.U32(version).U32(kind).U8(1).Raw(Matrix(0, 0)).U32(0);
    for (uint32_t seat = 0; seat < calls::kVehiclePositions; ++seat) entry.U32(2).Raw(Matrix(0, 0));
    return entry.Raw(model).bytes();
  }
  static std::string AmbulanceModel() { return StreamBytes().U32(1).U8(1).bytes(); }
  static std::string ChairModel() {
    StreamBytes model;
    model.U32(1);
    // Six floats 0, 0.5, 1, 1.5, 2, 2.5 after the leading word, the values the version-one test
    // expects back.
    for (int i = 0; i < 6; ++i) model.F32(0.5f * i);
    return model.bytes();
  }
};

class EveryScene : public VehicleRows, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScene, ComesBackAsItStoodWithItsSeatsTakenAgainByTheCharacters) {
  Build(GetParam());
  const std::vector<VehicleState> before = Vehicles();
  const WrittenScene written = Write(tesk::actor::kWrapperBlockVersion);

  // Only the vehicles block is read first, so no character can have sat down yet: users must be
  // zero and no seat in use.
  world().Clear();
  ASSERT_TRUE(ReadVehicles(written.vehicles)) << ::testing::PrintToString(Messages());
  for (const VehicleState& v : Vehicles()) {
    EXPECT_EQ(v.users, 0u) << "no user before the characters";
    for (uint32_t seat : v.seats) EXPECT_NE(seat, static_cast<uint32_t>(calls::kPositionInUse));
  }

  // The whole scene is read this time, and the characters' blocks must restore the users and seats
  // recorded before the write.
  ASSERT_TRUE(Read(written)) << ::testing::PrintToString(Messages());
  const std::vector<VehicleState> after = Vehicles();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i));
    EXPECT_EQ(after[i].kind, before[i].kind);
    EXPECT_EQ(after[i].active, before[i].active);
    EXPECT_EQ(after[i].users, before[i].users);
    for (uint32_t seat = 0; seat < calls::kVehiclePositions; ++seat)
      EXPECT_EQ(after[i].seats[seat], before[i].seats[seat]) << "seat " << seat;
    // Only x and z are compared, each within 0.01.
    EXPECT_NEAR(after[i].at.x, before[i].at.x, 0.01f);
    EXPECT_NEAR(after[i].at.z, before[i].at.z, 0.01f);
    EXPECT_EQ(after[i].model, before[i].model);
    EXPECT_EQ(after[i].object, before[i].object);
    VehicleRecord* pooled = nullptr;
    VehicleRecord* pointed = nullptr;
    // Assumes the ambulance is element 0, so element i is pool entry i-1; the number in the script
    // object's fVehicle, used as a GetVehicleN handle, must reach that same record.
    if (i > 0 && after[i].object) {
      ASSERT_TRUE(calls::GetPooledVehicle(controller(), static_cast<uint32_t>(i - 1), &pooled));
      calls::GetVehicleN(controller(), static_cast<uint32_t>(PointedHandle(after[i].object)), &pointed);
      EXPECT_EQ(pointed, pooled) << "fVehicle holds the new handle";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(actorblocks::SceneNames()));

TEST_F(VehicleRows, AnEntryOfVersionOneHasNoObjectFields) {
  // Block version 1, the ambulance entry, a pool count of 1, then the wheelchair's kind, a matrix
  // with x 9 and z 3, and its entry. A version-one entry has no object fields, so the wheelchair's
  // object must stay null.
  const std::string block = StreamBytes()
                                .U32(1)
                                .Raw(Entry(1, calls::kAmbulanceKind, AmbulanceModel()))
                                .U32(1)
                                .U32(calls::kWheelchairKind)
                                .Raw(Matrix(9, 3))
                                .Raw(Entry(1, calls::kWheelchairKind, ChairModel()))
                                .bytes();
  ASSERT_TRUE(ReadVehicles(block)) << ::testing::PrintToString(Messages());
  const std::vector<VehicleState> read = Vehicles();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].model, (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f}));
  EXPECT_EQ(read[1].object, nullptr);
}

TEST_F(VehicleRows, NewerVersionsASecondAmbulanceAndAMismatchedKindAreRefused) {
  // A version-2 ambulance entry: one zero byte follows the model, which version 1 entries lack.
  const std::string ambulance = Entry(2, calls::kAmbulanceKind, AmbulanceModel() + StreamBytes().U8(0).bytes());
  const struct {
    std::string block;
    const char* message;
  } cases[] = {
      {StreamBytes().U32(2).Raw(ambulance).U32(0).bytes(),
       "RTTeskActor::StreamVehiclesIn(): Stream version is newer then the reader."},
      {StreamBytes().U32(1).Raw(Entry(3, calls::kAmbulanceKind, AmbulanceModel())).U32(0).bytes(),
       "RTTeskActor::StreamVehicleIn(): Stream version is newer then the reader."},
      {StreamBytes()
           .U32(1)
           .Raw(ambulance)
           .U32(1)
           .U32(calls::kAmbulanceKind)
           .Raw(Matrix(0, 0))
           .Raw(ambulance)
           .Raw(std::string(64, '\0'))  // as long as the smallest wheelchair's
           .bytes(),
       "RTTeskActor::StreamVehiclesIn(): There should only be one ambulance instance."},
      {StreamBytes().U32(1).Raw(Entry(2, calls::kGurneyKind, AmbulanceModel())).U32(0).bytes(),
       "RTTeskActor::StreamVehicleIn(): An entry of kind 1 for a vehicle of kind 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Messages();
    EXPECT_FALSE(ReadVehicles(c.block));
    EXPECT_TRUE(Raised(c.message)) << ::testing::PrintToString(Messages());
    VehicleRecord* pooled = nullptr;
    // Whatever the refusal, pool entry 0 must not exist afterwards, so a refused block leaves no
    // partly made vehicle behind.
    EXPECT_FALSE(calls::GetPooledVehicle(controller(), 0, &pooled)) << "nothing made stays";
  }
}

}  // namespace
}  // namespace blockstest
