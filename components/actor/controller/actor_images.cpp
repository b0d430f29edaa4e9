/*
 * Loads the overlay textures from the resources of two classes, makes the glow rings and floaties,
 * and maps a fixed table of pixel cells onto sprite texture coordinates. ImageRow ties a resource
 * name to the OverlayImages field that receives its texture, and SpriteRow ties a sprite slot to
 * one of those fields and to a top-left pixel. The steps run in a fixed order: actor images, then
 * effects, then game images, then sprites, which read textures loaded in the earlier steps. A
 * nonzero glow texture marks the load as done.
 */
#include "actor_images.h"

#include "actor_state.h"
#include "effects/floaties.h"
#include "effects/glow_rings.h"
#include "kivo/support/core_arrays.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/pixel_uv.h"
#include "resource_texture.h"
#include "tesk/game_slots.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr char16_t kActorClass[] = u"RTTeskActor";
constexpr char16_t kGameClass[] = u"RTTeskGame";

struct ImageRow {
  const char16_t* className;
  const char16_t* name;
  // This is a pointer to member naming which OverlayImages field the loaded texture is written to.
  uint32_t OverlayImages::*field;
};

constexpr ImageRow kActorImages[] = {
    {kActorClass, u"GLOWJINGLE", &OverlayImages::glow},
    {kActorClass, u"PLUSIMAGE", &OverlayImages::plus},
};
constexpr ImageRow kGameImages[] = {
    {kGameClass, u"CONV_TOPICS", &OverlayImages::conversationTopics},
    {kGameClass, u"LEFT_BUTTONS", &OverlayImages::leftButtons},
    {kGameClass, u"RIGHT_BUTTONS", &OverlayImages::rightButtons},
    {kGameClass, u"ICONS_B", &OverlayImages::icons},
    {kGameClass, u"PORTAL_BALLS_A", &OverlayImages::portalBalls},
};

// A sprite is a 68 x 53 pixel cell of a 256 x 256 image.
constexpr uint32_t kImageSide = 256;
constexpr float kCellWidth = 68.0f;
// A sprite's corners are (x,y), (x,y+53), (x+68,y+53) and (x+68,y). For example, slot 6 at 185,179
// reaches 253,232.
constexpr float kCellHeight = 53.0f;

struct SpriteRow {
  uint32_t slot;
  uint32_t OverlayImages::*image;
  float x;
  float y;
};

// In the order the block is filled; slot 7 stays empty.
constexpr SpriteRow kSprites[] = {
    {1, &OverlayImages::rightButtons, 0, 0},   {8, &OverlayImages::rightButtons, 69, 0},
    {2, &OverlayImages::icons, 1, 2},          {4, &OverlayImages::icons, 62, 2},
    {9, &OverlayImages::rightButtons, 1, 112}, {0, &OverlayImages::rightButtons, 130, 59},
    {6, &OverlayImages::portalBalls, 185, 179}, {11, &OverlayImages::rightButtons, 0, 56},
    {10, &OverlayImages::icons, 198, 2},       {3, &OverlayImages::icons, 124, 2},
    {5, &OverlayImages::icons, 1, 61},
};

// The texture of the named resource; its message and false when there is no such resource, false
// alone when the image makes no texture.
bool LoadImage(RTInstance rasterizer, OverlayImages& images, const ImageRow& row) {
  // The message is built for each row before the call, and TextureFromResource raises it when the
  // resource is missing.
  const std::u16string missing = Format(u"RTTeskActor... Couldn't load %s from resource!", row.name);
  return TextureFromResource(rasterizer, row.className, row.name, missing.c_str(), &(images.*row.field));
}

template <size_t N>
bool LoadImages(RTInstance rasterizer, OverlayImages& images, const ImageRow (&rows)[N]) {
  for (const ImageRow& row : rows)
    if (!LoadImage(rasterizer, images, row)) return false;
  return true;
}

bool MakeEffects(RTInstance self, ActorControllerData& actor) {
  if (!NewArray(kGlowRingCount, &actor.rings)) return false;
  for (uint32_t i = 0; i < kGlowRingCount; ++i) {
    if (!CreateGlowRing(self, kGlowRingSegments, &actor.rings[i])) {
      // No half set of rings is kept: the ones made so far go, and the array with them.
      actor.ringCount = i;
      FreeGlowRings(actor);
      return false;
    }
  }
  actor.ringCount = kGlowRingCount;
  for (Floatie*& floatie : actor.floaties)
    if (!CreateFloatie(&floatie)) return false;
  actor.nextFloatie = 0;
  ResetGlowRings(self);
  // The ring clock starts from the game's current time.
  game::call::GetCurrentTimeC(actor.game, &actor.ringStartTime);
  return true;
}

void FillSprites(ActorControllerData& actor) {
  for (const SpriteRow& row : kSprites) {
    Sprite& sprite = actor.sprites[row.slot];
    sprite.texture = actor.images.*row.image;
    // The corners run down, across and back up from the top-left pixel, each converted against the
    // 256-square image.
    PixelRectToUV(&sprite.corners[0], row.x, row.y, kImageSide, kImageSide);
    PixelRectToUV(&sprite.corners[1], row.x, row.y + kCellHeight, kImageSide, kImageSide);
    PixelRectToUV(&sprite.corners[2], row.x + kCellWidth, row.y + kCellHeight, kImageSide, kImageSide);
    PixelRectToUV(&sprite.corners[3], row.x + kCellWidth, row.y, kImageSide, kImageSide);
  }
}

}  // namespace

RTSuccess LoadActorImages(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor) return kRTFailure;
  // A nonzero glow texture means an earlier call got at least as far as the first image, so the
  // load is not repeated.
  if (actor->images.glow) return kRTSuccess;
  InstanceRef rasterizer;
  // A fresh reference to the rasterizer is taken for this call and held by the InstanceRef. The
  // record's own rasterizer field is not used.
  if (!ModuleCore()->GetFirstInstanceByString(nullptr, u"RTRasterizer", rasterizer.out(), 1, nullptr))
    return kRTFailure;
  // The game images are loaded after the effects, and FillSprites runs only once every texture it
  // reads is in place.
  if (!LoadImages(rasterizer.get(), actor->images, kActorImages) || !MakeEffects(self, *actor) ||
      !LoadImages(rasterizer.get(), actor->images, kGameImages))
    return kRTFailure;
  FillSprites(*actor);
  return kRTSuccess;
}

}  // namespace tesk::actor
