// The script's questions and switches on rooms and single props: room centres, the glue truck, the
// ceiling chunk's switch, the ambience of the player's room, the elevator mats and the prop outlines; and the
// HUD's mirrored textured quad.
#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/wide_string.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

namespace node_calls = kivo::scene_node;
namespace r = kivo::rasterizer;

constexpr uint32_t kNameUnits = 512;
// The glue truck's mode lives in the low four bits of its state word; the other bits are kept when
// it is switched.
constexpr uint32_t kModeBits = 0xF;
constexpr uint32_t kGlueTruckOn = 1;
constexpr uint32_t kGlueTruckOff = 8;

// Reads argument 0 as the mat index; a negative index is cast to a large unsigned value, e.g. -1
// becomes 4294967295, and is left to ListDataAt to reject.
const ElevatorMat* MatAt(GamePrivateData& game, ScriptArguments read) {
  void* mat = nullptr;
  const std::optional<int32_t> index = read.Integer(0);
  if (!index || !game.environment.lists.elevatorMats ||
      !kivo::ListDataAt(game.environment.lists.elevatorMats, static_cast<uint32_t>(*index), &mat))
    return nullptr;
  return static_cast<const ElevatorMat*>(mat);
}

// The ambience name of the room the player stands in; null when there is none to find.
const char16_t* PlayerRoomAmbience(GamePrivateData& game) {
  // Every step must succeed (actor, its root node, the ambience table, the node's room); any
  // failure gives null, which the caller turns into "default".
  kivo::InstanceRef room;
  if (!game.firstActor || !game.firstActor->RootNode || !game.roomAmbience ||
      !kivo::tesk_scene_node::GetNodeRoom(game.firstActor->RootNode, room.out()) || !room.get())
    return nullptr;
  char16_t name[kNameUnits] = {};
  if (!Core().GetInstanceName(nullptr, room.get(), name, kNameUnits)) return nullptr;
  name[kNameUnits - 1] = 0;
  void* ambience = nullptr;
  // A failed lookup gives null, while a found row always gives a non-null text, so the caller
  // substitutes "default" only for rooms the table lacks.
  if (!kivo::StrHashTableLookup(game.roomAmbience, name, &ambience)) return nullptr;
  // A row without a sound names none.
  return ambience ? static_cast<const char16_t*>(ambience) : u"";
}

}  // namespace

// The enabled flag is stored even if writing the state word then fails. Example: flags 0x35 become
// 0x31 when on and 0x38 when off; if GetStateWord fails, flags stay 0.
RTSuccess EnableGlueTruckC(RTInstance self, uint32_t on) {
  GamePrivateData* game = RecordOf(self);
  RTInstance truck = game ? game->environment.nodes.glueTruck : nullptr;
  if (!truck) return kRTFailure;
  game->environment.glueTruckEnabled = on;
  uint32_t flags = 0;
  kivo::tesk_scene_node::GetStateWord(truck, &flags);
  return kivo::tesk_scene_node::SetStateWord(truck, (flags & ~kModeBits) | (on ? kGlueTruckOn : kGlueTruckOff));
}

// Stores the flag and applies it to every yoga mat and bench node; it reports success regardless
// of how many nodes were touched.
RTSuccess SetGymOutlines(RTInstance self, uint32_t on) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->environment.gymOutlinesOn = on;
  for (kivo::List* list : {game->environment.lists.yogaMats, game->environment.lists.benches})
    for (RTInstanceRecord* node : kivo::ListItems<RTInstanceRecord>(list)) SetNodeOutline(self, node, on != 0);
  return kRTSuccess;
}

// Texture s runs from 1 at the left edge to 0 at the right: the image shows mirrored.
RTSuccess DrawTexturedQuad(RTInstance self, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t texture) {
  // Width and height are negated through int64_t so INT32_MIN does not overflow; a width of -40
  // draws 40 wide, so the quad always extends right and down from (x, y).
  GamePrivateData* game = RecordOf(self);
  RTInstance rasterizer = game ? game->rasterizer : nullptr;
  if (!rasterizer) return kRTFailure;
  const float left = static_cast<float>(x);
  const float top = static_cast<float>(y);
  const float w = static_cast<float>(width < 0 ? -static_cast<int64_t>(width) : width);
  const float h = static_cast<float>(height < 0 ? -static_cast<int64_t>(height) : height);
  // Depth test and write are switched off for the overlay and switched back on afterwards,
  // whatever they were before the call.
  r::EnableDepthTest(rasterizer, 0);
  r::EnableDepthWrite(rasterizer, 0);
  r::SetColorRGBA(rasterizer, 1.0f, 1.0f, 1.0f, 1.0f);
  r::SelectTextureUnit(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
  r::BindTexture(rasterizer, texture);
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::BeginPrimitive(rasterizer, r::kBatchQuads);
  // Corners run top-left, bottom-left, bottom-right, top-right; s is 1 on the left pair and 0 on
  // the right pair, t is 0 at the top and 1 at the bottom.
  r::TexCoord(rasterizer, 0, 1.0f, 0.0f);
  r::Vertex3(rasterizer, left, top, 0.0f);
  r::TexCoord(rasterizer, 0, 1.0f, 1.0f);
  r::Vertex3(rasterizer, left, top + h, 0.0f);
  r::TexCoord(rasterizer, 0, 0.0f, 1.0f);
  r::Vertex3(rasterizer, left + w, top + h, 0.0f);
  r::TexCoord(rasterizer, 0, 0.0f, 0.0f);
  r::Vertex3(rasterizer, left + w, top, 0.0f);
  r::EndPrimitive(rasterizer);
  r::EnableBlending(rasterizer, 0);
  r::EnableTexturing(rasterizer, 0);
  r::EnableDepthTest(rasterizer, 1);
  r::EnableDepthWrite(rasterizer, 1);
  return kRTSuccess;
}

namespace method {

// The middle of the room's box on the ground; (0, 0, 0) for a room the tree does not have.
TESK_GAME_SCRIPT_METHOD(GetRoomCenter) {
  // Any failure here returns before the result is written; otherwise the vector's w is kept and
  // only x, y, z are set.
  GamePrivateData* game = RecordOf(self);
  const char16_t* name = Arguments(__func__, count, arguments).Text(0);
  if (!game || !result || !result->value.vector || !name) return kRTFailure;
  RTFVector3D& center = *result->value.vector;
  center = RTFVector3D{0.0f, 0.0f, 0.0f, center.w};
  kivo::InstanceRef room;
  RTFVector3D min{}, max{};
  if (game->sceneTree && tesk::scene_tree::GetRoomByName(game->sceneTree, name, room.out()) && room.get() &&
      kivo::room::GetBoundingBox(room.get(), &min, &max)) {
    // The centre is the minimum plus half the extent, e.g. min.x 2 and max.x 10 give 6; y stays 0.
    // A missing tree, room or box still returns success with the zeroed vector.
    center.x = (max.x - min.x) * 0.5f + min.x;
    center.z = (max.z - min.z) * 0.5f + min.z;
  }
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(EnableGlueTruck) {
  const std::optional<int32_t> enabled = Arguments(__func__, count, arguments).Integer(0);
  if (!enabled) return kRTFailure;
  // Any nonzero integer switches the truck on.
  return EnableGlueTruckC(self, *enabled != 0 ? 1 : 0);
}

// No ceiling-chunk node is ever bound (every load clears it), so it fails.
TESK_GAME_SCRIPT_METHOD(EnableCeilingChunk) {
  GamePrivateData* game = RecordOf(self);
  return game && game->environment.nodes.ceilingChunk ? kRTSuccess : kRTFailure;
}

// A new text: the ambience name of the player's room, or "default".
TESK_GAME_SCRIPT_METHOD(GetPlayerRoomAmbientString) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  const char16_t* ambience = PlayerRoomAmbience(*game);
  // The method's result is whatever WideStrDup returns, so a failed copy fails the call.
  return kivo::WideStrDup(ambience ? ambience : u"default", &result->value.text);
}

TESK_GAME_SCRIPT_METHOD(GetElevatorMatCount) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  kivo::List* mats = game->environment.lists.elevatorMats;
  // With no mat list the count is 0 rather than a failure.
  result->value.word = mats ? mats->count : 0;
  return kRTSuccess;
}

// An index outside the list fails with the result untouched.
TESK_GAME_SCRIPT_METHOD(GetElevatorMatNodeN) {
  GamePrivateData* game = RecordOf(self);
  const ElevatorMat* mat = game && result ? MatAt(*game, Arguments(__func__, count, arguments)) : nullptr;
  if (!mat) return kRTFailure;
  result->type = varno::kTypeNumber;
  // The result type is set only after the index has been found; without a handle table the value
  // is kNoHandle.
  result->value.word = game->sceneHandles ? game->sceneHandles->Issue(mat->node) : kivo::kNoHandle;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetElevatorMatFloorN) {
  GamePrivateData* game = RecordOf(self);
  const ElevatorMat* mat = game && result ? MatAt(*game, Arguments(__func__, count, arguments)) : nullptr;
  if (!mat) return kRTFailure;
  result->type = varno::kTypeNumber;
  // The floor is the value the sorter stored: 0 for an up mat, 1 for a down mat.
  result->value.word = mat->floor;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(TurnOnGymOutlines) { return SetGymOutlines(self, 1); }
TESK_GAME_SCRIPT_METHOD(TurnOffGymOutlines) { return SetGymOutlines(self, 0); }

TESK_GAME_SCRIPT_METHOD(TurnOnPropOutline) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  // NodeArgument reads argument 0; when that read is refused the call fails and no outline is
  // changed.
  RTInstance node = NodeArgument(*game, read, 0);
  if (read.refused()) return kRTFailure;
  SetNodeOutline(self, node, true);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(TurnOffPropOutline) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ScriptArguments read = Arguments(__func__, count, arguments);
  RTInstance node = NodeArgument(*game, read, 0);
  if (read.refused()) return kRTFailure;
  SetNodeOutline(self, node, false);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
