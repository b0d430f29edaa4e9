/*
 * Builds a skinned character from its description: reads a skeleton file, turns the rest pose into
 * joint positions, grows capsule and box limbs into one flesh mesh, and records how strongly each
 * bone moves each vertex. An assembled body adds a mesh group for each clothing piece, then fills
 * colour slots from the materials those groups draw with. FillSkin runs these steps in a fixed
 * order: it first reads and checks everything, then builds the mesh, and only then adds bones,
 * limits, IK settings, chains and body data to the skin instance. Vertex indices and mesh group
 * indices are counted as shapes and materials are appended, so those appends must not be
 * reordered.
 */
#include "skin_description.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "kivo/scene/bone_model_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "mesh_description.h"
#include "mesh_shapes.h"
#include "skeleton_description.h"
#include "tool_support.h"

namespace kivopack {

namespace {

using nlohmann::json;
namespace bm = kivo::bone_model;

// ReadSegments uses these: 8 when "segments" is left out, and any given value must lie from 3 to
// 256.
constexpr uint32_t kDefaultSegments = 8;
constexpr uint32_t kMinSegments = 3;
constexpr uint32_t kMaxSegments = 256;
// Along a capsule limb, where the child's share of a vertex starts, and the most it reaches.
constexpr float kShareFrom = 0.7f;
constexpr float kMostShare = 0.5f;

// Two parallel lists, so vertices[i] takes weights[i]; AddBones hands both straight to the skin as
// one bone's influences.
struct Influences {
  std::vector<uint32_t> vertices;
  std::vector<float> weights;

  void Add(uint32_t vertex, float weight) {
    vertices.push_back(vertex);
    weights.push_back(weight);
  }
};

// The mesh groups of an assembled body: each variant's by part group, each colour slot's, the street
// clothes'.
struct BodyGroups {
  // One list per part group, with one mesh group index per variant, in the order the description
  // lists them.
  std::vector<std::vector<uint32_t>> variants;
  // Indexed by colour slot, in the order of ReadColourSlots' names: hair, eyes, scrubs.
  std::array<std::vector<uint32_t>, kivo::tesk_skin::kColourSlotCount> slots;
  std::vector<uint32_t> street;
};

// The skeleton at rest in the skin's space, and what the limbs give each bone.
struct Character {
  std::vector<Bone> bones;
  std::vector<RTFVector3D> joints;  // each bone's rest position: the offsets from the root down
  MeshSource flesh;
  std::vector<Influences> influences;  // per bone
};


// Matches the first bone with that name, so a duplicated name always resolves to the earlier bone;
// a name that is not a string finds nothing.
std::optional<int> BoneNamed(const Character& character, const json& name) {
  if (!name.is_string()) return std::nullopt;
  for (size_t b = 0; b < character.bones.size(); ++b)
    if (character.bones[b].name == name.get<std::string>()) return static_cast<int>(b);
  return std::nullopt;
}

// The child with the lowest index, so a bone with several children points its capsule at the first
// one listed.
std::optional<int> FirstChild(const Character& character, int bone) {
  for (size_t b = 0; b < character.bones.size(); ++b)
    if (character.bones[b].parent == bone) return static_cast<int>(b);
  return std::nullopt;
}

// A placement that stands a shape's y axis along the unit direction, its origin at `at`.
RTFMatrix4x4 Along(const RTFVector3D& direction, const RTFVector3D& at) {
  // The reference axis must not lie along the direction, or the cross product would be near zero
  // and could not be normalized; z is swapped for x once |z| reaches 0.9.
  const RTFVector3D reference = std::fabs(direction.z) < 0.9f ? RTFVector3D{0, 0, 1, 0} : RTFVector3D{1, 0, 0, 0};
  RTFVector3D side{}, back{};
  kivo::Vec3Cross(direction, reference, &side);
  kivo::Vec3Normalize(&side);
  // Since direction is a unit vector and side is a normalized vector perpendicular to it, back is
  // also a unit vector, and the three rows form a rotation.
  kivo::Vec3Cross(side, direction, &back);
  RTFMatrix4x4 m;
  kivo::Mat4Identity(&m);
  const RTFVector3D rows[] = {side, direction, back};
  for (int row = 0; row < 3; ++row) {
    m.m[row][0] = rows[row].x;
    m.m[row][1] = rows[row].y;
    m.m[row][2] = rows[row].z;
  }
  kivo::Mat4SetTranslation(&m, at);
  return m;
}

// A capsule from the bone's joint to its first child's; vertices near the child's end are shared.
bool AddCapsule(Character* character, int bone, const json& radius, uint32_t segments, size_t group,
                std::string* error) {
  float r = 0;
  const auto child = FirstChild(*character, bone);
  if (!FiniteFloat(radius, &r) || r <= 0) return Fail(error, "a \"capsule\" is a radius above 0");
  if (!child) return Fail(error, "a capsule runs to the bone's first child: this bone has none");
  const RTFVector3D from = character->joints[bone];
  RTFVector3D direction = kivo::Vec3Subtract(character->joints[*child], from);
  const float length = kivo::Vec3Normalize(&direction);
  // The bone's length must exceed the radius; for example, a 0.3 joint gap with radius 0.3 is
  // refused.
  if (length <= r) return Fail(error, "a capsule's radius must stay below its bone's length");
  // The capsule is made length + r long and its origin is moved r / 2 back from the joint along
  // the bone.
  MeshSource shape = GenerateCapsule(r, length + r, segments);
  PlaceShape(Along(direction, kivo::Vec3Subtract(from, kivo::Vec3Scale(direction, r / 2))), &shape);
  // The shape is appended after the vertices already in the flesh, so its vertex i becomes flesh
  // vertex first + i; influences are recorded before AppendShape using that numbering.
  const auto first = static_cast<uint32_t>(character->flesh.vertices.size());
  for (size_t i = 0; i < shape.vertices.size(); ++i) {
    // The vertex's projection onto the bone axis, as a fraction of the bone's length: 0 at this
    // joint, 1 at the child's joint.
    const float along = kivo::Vec3Dot(kivo::Vec3Subtract(shape.vertices[i], from), direction) / length;
    // Worked example: along 0.85 gives (0.85 - 0.7) / 0.3 = 0.5, times 0.5, which is a share of
    // 0.25. At along 1 or beyond, the share stays at 0.5, and below 0.7 it is 0.
    const float share = std::clamp((along - kShareFrom) / (1 - kShareFrom), 0.0f, 1.0f) * kMostShare;
    const auto vertex = static_cast<uint32_t>(first + i);
    // The bone's weight and the child's weight always add up to 1 for each vertex.
    character->influences[bone].Add(vertex, 1 - share);
    if (share > 0) character->influences[*child].Add(vertex, share);
  }
  AppendShape(shape, group, &character->flesh);
  return true;
}

bool AddBox(Character* character, int bone, const json& limb, size_t group, std::string* error) {
  RTFVector3D size{}, at{};
  if (!ReadVector(limb["box"], &size) || size.x <= 0 || size.y <= 0 || size.z <= 0 ||
      (limb.contains("at") && !ReadVector(limb["at"], &at)))
    return Fail(error, "a \"box\" is three sizes above 0, \"at\" an offset [x, y, z] from the joint");
  MeshSource shape = GenerateBox(size);
  RTFMatrix4x4 placement;
  kivo::Mat4Identity(&placement);
  kivo::Mat4SetTranslation(&placement,
                           kivo::Vec3Add(character->joints[bone], RTFVector3D{at.x, at.y - size.y / 2, at.z, 0}));
  PlaceShape(placement, &shape);
  const auto first = static_cast<uint32_t>(character->flesh.vertices.size());
  for (size_t i = 0; i < shape.vertices.size(); ++i)
    character->influences[bone].Add(static_cast<uint32_t>(first + i), 1);
  AppendShape(shape, group, &character->flesh);
  return true;
}

bool ReadSegments(const json& description, uint32_t* segments, std::string* error) {
  *segments = kDefaultSegments;
  if (!description.contains("segments")) return true;
  const json& value = description["segments"];
  // Negative numbers and fractions fail the unsigned test, so only whole numbers from 3 to 256 get
  // through.
  if (!value.is_number_unsigned() || value.get<uint64_t>() < kMinSegments || value.get<uint64_t>() > kMaxSegments)
    return Fail(error, "\"segments\" is a number from 3 to 256");
  *segments = value.get<uint32_t>();
  return true;
}

// The limbs of the list, each in the mesh group its "material" indexes or, when `group` is given,
// all in that one.
bool AddLimbList(const json& limbs, uint32_t segments, size_t materialCount, std::optional<size_t> group,
                 Character* character, std::string* error) {
  for (const json& limb : limbs) {
    // A limb that is not an object, lacks "bone" or names an unknown bone is refused in the same
    // way.
    const auto bone = limb.is_object() && limb.contains("bone") ? BoneNamed(*character, limb["bone"]) : std::nullopt;
    if (!bone) return Fail(error, "every limb names a \"bone\" of the skeleton");
    const std::string where = "the limb of " + character->bones[*bone].name + ": ";
    // A skin's stream makes the root's inverse bind the identity, which fits no flesh made in the
    // skin's space.
    if (*bone == 0) return Fail(error, where + "the root bone carries no limb");
    const bool capsule = limb.contains("capsule");
    // This refuses a limb with both "capsule" and "box", and also one with neither.
    if (capsule == limb.contains("box")) return Fail(error, where + "a limb is a \"capsule\" or a \"box\"");
    // Material index 0 is used when left out; when a group is forced, the field is not read at
    // all.
    const json material = limb.contains("material") ? limb["material"] : json(size_t{0});
    if (!group && (!material.is_number_unsigned() || material.get<uint64_t>() >= materialCount))
      return Fail(error, where + "a limb's \"material\" is the index of one of the skin's materials");
    // The mesh group a limb draws with is the same as the index of its material in the list passed
    // to BuildMesh.
    const size_t drawnWith = group ? *group : material.get<size_t>();
    if (!(capsule ? AddCapsule(character, *bone, limb["capsule"], segments, drawnWith, error)
                  : AddBox(character, *bone, limb, drawnWith, error)))
      return Fail(error, where + *error);
  }
  return true;
}

bool AddLimbs(const json& description, uint32_t segments, size_t materialCount, Character* character,
              std::string* error) {
  // A missing, non-list or empty "limbs" is refused, so every skin has at least one limb.
  if (!description.contains("limbs") || !description["limbs"].is_array() || description["limbs"].empty())
    return Fail(error, "a \"skin\" has a list of \"limbs\"");
  return AddLimbList(description["limbs"], segments, materialCount, std::nullopt, character, error);
}

// A piece of clothing of a body: a "material" of the pack and the "limbs" drawn with it, which become
// a mesh group of their own; `group` gets its index.
bool AddClothing(const json& piece, uint32_t segments, std::vector<kivo::InstanceRef>* materials, Character* character,
                 uint32_t* group, std::string* error) {
  kivo::InstanceRef material;
  const bool valid = piece.is_object() && piece.contains("material") && piece["material"].is_string() &&
                     piece.contains("limbs") && piece["limbs"].is_array();
  if (!valid || !FindMaterial(piece["material"].get<std::string>(), &material))
    return Fail(error, "a variant or a piece of street clothes is a \"material\" of the pack and its \"limbs\"");
  *group = static_cast<uint32_t>(materials->size());
  materials->push_back(std::move(material));
  // The count passed here goes unchecked, because a group is given and AddLimbList skips the
  // material test.
  return AddLimbList(piece["limbs"], segments, materials->size(), *group, character, error);
}

// An assembled body's "body": per part group its variants, and its "street" clothes, each a piece
// of clothing; `made` gets each variant's group index, by part group, and the street clothes'.
bool AddBodyClothes(const json& body, uint32_t segments, std::vector<kivo::InstanceRef>* materials,
                    Character* character, BodyGroups* made, std::string* error) {
  // The count must equal kPartGroupCount exactly; a variant's part group is its position in this
  // list.
  const bool groups = body.contains("groups") && body["groups"].is_array() &&
                      body["groups"].size() == kivo::tesk_skin::kPartGroupCount;
  if (!groups)
    return Fail(error, "a \"body\" has four part \"groups\"");
  for (const json& group : body["groups"]) {
    if (!group.is_array()) return Fail(error, "a part group is a list of variants");
    // Each part group gets an entry, even when its variant list is empty, so variants[g] always
    // lines up with part group g.
    auto& variants = made->variants.emplace_back();
    for (const json& variant : group)
      if (!AddClothing(variant, segments, materials, character, &variants.emplace_back(), error)) return false;
  }
  if (!body.contains("street")) return true;
  if (!body["street"].is_array()) return Fail(error, "\"street\" is a list of street clothes");
  for (const json& piece : body["street"])
    if (!AddClothing(piece, segments, materials, character, &made->street.emplace_back(), error)) return false;
  return true;
}

// The "colourSlots" of a body: for "hair", "eyes" and "scrubs", the materials of the pack whose mesh
// groups take the slot's colour; each is one that some group of the skin draws with.
bool ReadColourSlots(const json& body, const std::vector<kivo::InstanceRef>& materials, BodyGroups* made,
                     std::string* error) {
  if (!body.contains("colourSlots")) return true;
  const json& slots = body["colourSlots"];
  constexpr const char* kSlotNames[] = {"hair", "eyes", "scrubs"};
  static_assert(std::size(kSlotNames) == kivo::tesk_skin::kColourSlotCount);
  if (!slots.is_object()) return Fail(error, "\"colourSlots\" maps \"hair\", \"eyes\" and \"scrubs\" to materials");
  for (const auto& [name, list] : slots.items()) {
    // Turns the key into its position in kSlotNames; an unknown key gives the end position and is
    // refused.
    const auto slot = std::find(std::begin(kSlotNames), std::end(kSlotNames), name) - std::begin(kSlotNames);
    if (slot == std::ssize(kSlotNames) || !list.is_array())
      return Fail(error, "\"colourSlots\" maps \"hair\", \"eyes\" and \"scrubs\" to lists of materials");
    for (const json& path : list) {
      kivo::InstanceRef material;
      if (!path.is_string() || !FindMaterial(path.get<std::string>(), &material))
        return Fail(error, "the colour slot " + name + " names no material of the pack");
      const size_t before = made->slots[slot].size();
      // Groups are matched by instance identity. A material that several groups draw with, such as
      // a limb material reused by a clothing piece, adds all of them. Naming it twice adds them
      // twice.
      for (size_t group = 0; group < materials.size(); ++group)
        if (materials[group].get() == material.get()) made->slots[slot].push_back(static_cast<uint32_t>(group));
      // A material that no group uses is refused, rather than being ignored without notice.
      if (made->slots[slot].size() == before)
        return Fail(error, "the colour slot " + name + " names " + path.get<std::string>() +
                               ", which no group of the skin draws with");
    }
  }
  return true;
}

// The body's variants, colour slots and street clothes, its four "tones" ([r, g, b] each) and its two "parts" (instance paths).
bool SetBody(RTInstance skin, const json& body, const BodyGroups& made, std::string* error) {
  namespace ts = kivo::tesk_skin;
  // Checked first, because the tesk_skin calls below expect this class.
  if (!kivo::ModuleCore()->IsKindOfByName(nullptr, skin, ts::kClassName))
    return Fail(error, "only an RTTeskSkin is an assembled body");
  for (uint32_t g = 0; g < made.variants.size(); ++g)
    for (uint32_t index : made.variants[g])
      if (!ts::AddPartVariant(skin, g, &index, 1)) return Fail(error, "the skin refused a variant");
  for (uint32_t slot = 0; slot < ts::kColourSlotCount; ++slot)
    if (!made.slots[slot].empty() && !ts::SetSlotGroups(skin, static_cast<ts::ColourSlot>(slot), made.slots[slot].data(),
                                                        static_cast<uint32_t>(made.slots[slot].size())))
      return Fail(error, "the skin refused a colour slot");
  if (!made.street.empty() &&
      !ts::SetStreetGroups(skin, made.street.data(), static_cast<uint32_t>(made.street.size())))
    return Fail(error, "the skin refused its street clothes");
  const bool tones = body.contains("tones") && body["tones"].is_array() && body["tones"].size() == ts::kToneCount;
  const bool parts = body.contains("parts") && body["parts"].is_array() && body["parts"].size() == 2 &&
                     body["parts"][0].is_string() && body["parts"][1].is_string();
  // Tones and parts are checked only after the variants, slots and street groups are already set
  // on the skin.
  if (!tones || !parts) return Fail(error, "a \"body\" has four \"tones\" and two \"parts\"");
  for (uint32_t tone = 0; tone < ts::kToneCount; ++tone) {
    RTFVector3D colour{};
    if (!ReadVector(body["tones"][tone], &colour)) return Fail(error, "a tone is [r, g, b]");
    // Only r, g and b come from the description; alpha is always 1.
    const RTFColorRGB rgb{colour.x, colour.y, colour.z, 1.0f};
    ts::SetToneColor(skin, tone, &rgb);
  }
  // The two part paths are handed over as wide strings, in the order listed.
  ts::SetBodyParts(skin, Wide(body["parts"][0].get<std::string>()).c_str(),
                   Wide(body["parts"][1].get<std::string>()).c_str());
  return true;
}

// A pure translation. AddBones builds both of a bone's matrices with it, so no bone has a rest
// rotation.
RTFMatrix4x4 Moved(const RTFVector3D& by) {
  RTFMatrix4x4 m;
  kivo::Mat4Identity(&m);
  kivo::Mat4SetTranslation(&m, by);
  return m;
}

// The cone lengths of the "limits", by bone.
bool ReadConeLengths(const json& description, const Character& character, std::map<int, float>* lengths,
                     std::string* error) {
  if (!description.contains("limits")) return true;
  if (!description["limits"].is_array()) return Fail(error, "\"limits\" is a list");
  for (const json& limit : description["limits"]) {
    const auto bone = limit.is_object() && limit.contains("bone") ? BoneNamed(character, limit["bone"]) : std::nullopt;
    if (!bone) return Fail(error, "every limit names a \"bone\" of the skeleton");
    float length = 0;
    // A limit without "coneLength" records 0. A later limit for the same bone replaces an earlier
    // one's length.
    if (limit.contains("coneLength") && !FiniteFloat(limit["coneLength"], &length))
      return Fail(error, "a \"coneLength\" is a number");
    (*lengths)[*bone] = length;
  }
  return true;
}

bool AddBones(RTInstance skin, const Character& character, const std::map<int, float>& coneLengths,
              std::vector<RTBoneNode*>* made, std::string* error) {
  for (size_t b = 0; b < character.bones.size(); ++b) {
    const Bone& bone = character.bones[b];
    // The inverse bind undoes the joint's position in skin space; for a joint at (0, 1.5, 0) it
    // moves by (0, -1.5, 0). Bone 0 gets the identity, which matches the skin stream's root.
    const RTFMatrix4x4 inverseBind = Moved(b ? kivo::Vec3Scale(character.joints[b], -1) : RTFVector3D{});
    // The rest pose relative to the parent is the bone's own offset, and zero for bone 0.
    const RTFMatrix4x4 restLocal = Moved(b ? bone.offset : RTFVector3D{});
    const Influences& influences = character.influences[b];
    const RTFVector3D pivot{};
    const auto cone = coneLengths.find(static_cast<int>(b));
    RTBoneNode* node = nullptr;
    if (!bm::AddNode(skin, Wide(bone.name).c_str(), &inverseBind, &restLocal,
                     static_cast<uint32_t>(influences.vertices.size()), influences.vertices.data(),
                     influences.weights.data(), &pivot, cone == coneLengths.end() ? 0.0f : cone->second,
                     bone.parent < 0 ? nullptr : (*made)[bone.parent], &node))
      return Fail(error, "the skin refused the bone " + bone.name);
    made->push_back(node);
  }
  return true;
}

// Reads an optional pair of numbers into the two values.
bool ReadPair(const json& limit, const char* field, float* first, float* second) {
  if (!limit.contains(field)) return true;
  const json& pair = limit[field];
  return pair.is_array() && pair.size() == 2 && FiniteFloat(pair[0], first) && FiniteFloat(pair[1], second);
}

// The constraints of each limit over the bone's own values.
bool SetLimits(RTInstance skin, const json& description, const Character& character,
               const std::vector<RTBoneNode*>& made, std::string* error) {
  if (!description.contains("limits")) return true;
  for (const json& limit : description["limits"]) {
    // The lookup result is used without a check; ReadConeLengths, run earlier in FillSkin, has
    // already refused any limit without a known bone.
    RTBoneNode* bone = made[*BoneNamed(character, limit["bone"])];
    RTFVector3D sweep{};
    float radiusA = 0, radiusB = 0, arcMin = 0, arcMax = 0, twistMin = 0, twistMax = 0;
    uint32_t dof = 0;
    // Reads the bone's current constraints first, so any field a limit leaves out keeps the skin's
    // value.
    bm::GetIKTSConstraints(skin, bone, &sweep, &radiusA, &radiusB, &arcMin, &arcMax, &twistMin, &twistMax, &dof);
    const bool read =
        (!limit.contains("sweep") || ReadVector(limit["sweep"], &sweep)) &&
        ReadPair(limit, "radius", &radiusA, &radiusB) && ReadPair(limit, "arc", &arcMin, &arcMax) &&
        ReadPair(limit, "twist", &twistMin, &twistMax) &&
        (!limit.contains("dof") ||
         (limit["dof"].is_number_unsigned() && limit["dof"].get<uint64_t>() >= 1 && limit["dof"].get<uint64_t>() <= 3));
    if (!read)
      return Fail(error, "the limit of " + limit["bone"].get<std::string>() +
                             ": \"sweep\" is [x, y, z], \"radius\", \"arc\" and \"twist\" pairs of numbers, \"dof\" 1 "
                             "to 3");
    // Only a "dof" of 1, 2 or 3 gets this far.
    if (limit.contains("dof")) dof = limit["dof"].get<uint32_t>();
    bm::SetIKTSConstraints(skin, bone, &sweep, radiusA, radiusB, arcMin, arcMax, twistMin, twistMax, dof);
  }
  return true;
}

bool SetSettings(RTInstance skin, const json& description, std::string* error) {
  if (!description.contains("ik")) return true;
  const json& ik = description["ik"];
  float damper = 0, distance = 0;
  const bool valid = ik.is_object() && (!ik.contains("damper") || FiniteFloat(ik["damper"], &damper)) &&
                     (!ik.contains("goalDistance") || FiniteFloat(ik["goalDistance"], &distance)) &&
                     (!ik.contains("iterations") ||
                      (ik["iterations"].is_number_unsigned() && ik["iterations"].get<uint64_t>() <= INT32_MAX));
  if (!valid)
    return Fail(error,
                "\"ik\" has a \"damper\" and a \"goalDistance\" that are numbers and a number of "
                "\"iterations\"");
  if (ik.contains("damper")) bm::SetIKDamper(skin, damper);
  if (ik.contains("goalDistance")) bm::SetIKGoalDistance(skin, distance);
  if (ik.contains("iterations")) bm::SetIKIterations(skin, ik["iterations"].get<int32_t>());
  return true;
}

bool AddChains(RTInstance skin, const json& description, std::string* error) {
  if (!description.contains("chains")) return true;
  if (!description["chains"].is_array()) return Fail(error, "\"chains\" is a list");
  for (const json& chain : description["chains"]) {
    const auto text = [&](const char* field) {
      return chain.is_object() && chain.contains(field) && chain[field].is_string();
    };
    if (!text("name") || !text("root") || !text("endEffector"))
      return Fail(error, "a chain has a \"name\", a \"root\" and an \"endEffector\"");
    int32_t index = 0;
    // The chain's index comes back but is not used; a chain whose end effector does not lead up to
    // its root is refused.
    if (!bm::CreateIKChain(skin, Wide(chain["root"].get<std::string>()).c_str(),
                           Wide(chain["endEffector"].get<std::string>()).c_str(),
                           Wide(chain["name"].get<std::string>()).c_str(), &index))
      return Fail(error, "the chain " + chain["name"].get<std::string>() +
                             " does not run from its end effector up to its root");
  }
  return true;
}

}  // namespace

bool FillSkin(RTInstance skin, const json& description, const std::filesystem::path& folder, std::string* error) {
  if (!description.is_object() || !description.contains("skeleton") || !description["skeleton"].is_string())
    return Fail(error, "a \"skin\" names its \"skeleton\" file");
  Character character;
  // The skeleton path is resolved relative to the folder of the description.
  auto bones = ReadSkeleton(folder / description["skeleton"].get<std::string>(), error);
  if (!bones) return false;
  character.bones = std::move(*bones);
  // Each joint adds the bone's offset to its parent's joint, which is already computed, so bones
  // must come after their parents; the root's joint is just its offset.
  for (const Bone& bone : character.bones)
    character.joints.push_back(bone.parent < 0 ? bone.offset
                                               : kivo::Vec3Add(character.joints[bone.parent], bone.offset));
  character.influences.resize(character.bones.size());
  std::vector<kivo::InstanceRef> held;
  std::map<int, float> coneLengths;
  BodyGroups bodyGroups;
  uint32_t segments = 0;
  // The body's clothes are added after the plain limbs, so the skin's own materials keep the low
  // group indices and each clothing group follows them.
  const bool body = description.contains("body");
  // Everything that can fail on the description is read here, before the skin is changed. AddLimbs
  // sees only the skin's own materials, since the clothes add theirs afterwards.
  if (!ReadSegments(description, &segments, error) || !ReadMaterialList(description, "skin", &held, error) ||
      !AddLimbs(description, segments, held.size(), &character, error) ||
      (body && (!AddBodyClothes(description["body"], segments, &held, &character, &bodyGroups, error) ||
                !ReadColourSlots(description["body"], held, &bodyGroups, error))) ||
      !ReadConeLengths(description, character, &coneLengths, error))
    return false;
  std::vector<RTInstance> materials;
  // The raw instances stay valid because held keeps its references until FillSkin returns.
  for (const kivo::InstanceRef& material : held) materials.push_back(material.get());
  // Group i of the flesh draws with materials[i]; the influences recorded above refer to this
  // mesh's vertices in the order they were appended.
  if (!BuildMesh(skin, character.flesh, materials))
    return Fail(error, "the skin refused its flesh (is the rasterizer installed?)");
  std::vector<RTBoneNode*> made;
  // Bones come before limits and chains, which address them by node or by name. The body data is
  // set last.
  return AddBones(skin, character, coneLengths, &made, error) && SetLimits(skin, description, character, made, error) &&
         SetSettings(skin, description, error) && AddChains(skin, description, error) &&
         (!body || SetBody(skin, description["body"], bodyGroups, error));
}

}  // namespace kivopack
