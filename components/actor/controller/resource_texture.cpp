#include "resource_texture.h"

#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_calls.h"
#include "repeat_texture.h"

namespace tesk::actor {

bool TextureFromResource(RTInstance rasterizer, const char16_t* component, const char16_t* resource,
                         const char16_t* missing, uint32_t* texture) {
  kivo::InstanceRef stream;
  if (!kivo::ModuleCore()->OpenResourceStream(nullptr, component, resource, stream.out()) || !stream.get()) {
    kivo::RaiseText(missing);
    return false;
  }
  // The resource's stream is one instance for every opening: read it from its start.
  kivo::stream::Seek(stream.get(), 0);
  return MakeRepeatTexture(rasterizer, stream.get(), texture);
}

}  // namespace tesk::actor
