#include "resource_texture.h"

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"

namespace tesk::actor {

namespace r = kivo::rasterizer;

namespace {

constexpr uint32_t kRepeat = 0x2901;
constexpr uint32_t kLinearMipmapLinear = 0x2703;
constexpr uint32_t kMipmaps = 1;

}  // namespace

bool TextureFromResource(RTInstance rasterizer, const char16_t* component, const char16_t* resource,
                         const char16_t* missing, uint32_t* texture) {
  kivo::InstanceRef stream;
  if (!kivo::ModuleCore()->OpenResourceStream(nullptr, component, resource, stream.out()) || !stream.get()) {
    kivo::ModuleCore()->RaiseError(nullptr, missing, kivo::kLevelError);
    return false;
  }
  r::Texture made = 0;
  if (!r::CreateTextureFromImage(rasterizer, stream.get(), &made, kRepeat, kRepeat, r::kLinear, kLinearMipmapLinear,
                                 kMipmaps) ||
      !made)
    return false;
  *texture = made;
  return true;
}

}  // namespace tesk::actor
