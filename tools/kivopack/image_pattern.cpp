/*
 * Turns a JSON description into PNG bytes. DrawPattern checks the two sides, fills an RGBA buffer
 * of width × height × 4 bytes with a disc, a face or a checkerboard, and may swap its rows end for
 * end. It then passes the buffer to stb_image_write, whose callback AppendBytes collects the
 * encoded file in a vector. Put writes each pixel through Byte, which maps a 0-1 channel to 0-255.
 */
#include "image_pattern.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "tool_support.h"

namespace kivopack {

namespace {

using nlohmann::json;

// The field is stored even when it is out of range, but only a value from 1 to kMaxPatternSide
// succeeds; a missing, negative, fractional or non-number field fails at once.
bool Side(const json& description, const char* field, uint32_t* side) {
  if (!description.contains(field) || !description[field].is_number_unsigned()) return false;
  const uint64_t value = description[field].get<uint64_t>();
  *side = static_cast<uint32_t>(value);
  return value >= 1 && value <= kMaxPatternSide;
}

// Clamps, scales and rounds half up: 0.5 gives 127.5 + 0.5, stored as 128, while -0.2 and 1.3 give
// 0 and 255.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

bool TwoColours(const json& pattern, RTFColorRGB (&colours)[2]) {
  return pattern.contains("colours") && pattern["colours"].is_array() && pattern["colours"].size() == 2 &&
         ReadColour(pattern["colours"][0], &colours[0]) && ReadColour(pattern["colours"][1], &colours[1]);
}

void Put(std::vector<uint8_t>& pixels, size_t at, const RTFColorRGB& c) {
  pixels[at * 4] = Byte(c.r);
  pixels[at * 4 + 1] = Byte(c.g);
  pixels[at * 4 + 2] = Byte(c.b);
  pixels[at * 4 + 3] = Byte(c.a);
}

RTFColorRGB Mix(const RTFColorRGB& a, const RTFColorRGB& b, float t) {
  return RTFColorRGB{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A face filling the image: a disc of the first colour (the skin) under a cap of the second (the
// hair) over its top, with two eyes and a smile, transparent black outside.
void DrawFace(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, const RTFColorRGB (&colours)[2]) {
  const RTFColorRGB ink{0.1f, 0.08f, 0.08f, 1.0f};
  const float cx = width * 0.5f, cy = height * 0.5f, radius = std::min(cx, cy);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Coordinates are scaled to the radius, so the inscribed circle's edge is at distance 1. The
      // eyes are circles of 0.13 around (±0.35, -0.05). The mouth is a band 0.08 either side of a
      // curve that lies at 0.396 in the middle and 0.3 at |nx| = 0.4, so its ends are higher
      // because y grows downward.
      const float nx = (x + 0.5f - cx) / radius, ny = (y + 0.5f - cy) / radius;
      const float d = std::sqrt(nx * nx + ny * ny);
      const bool eye = std::hypot(std::abs(nx) - 0.35f, ny + 0.05f) < 0.13f;
      const bool mouth = std::abs(nx) < 0.4f && std::abs(ny - (0.3f + 0.6f * (0.16f - nx * nx))) < 0.08f;
      const bool hair = ny < -0.4f + 0.2f * nx * nx;
      const RTFColorRGB skin = Mix(colours[0], Mix(colours[0], ink, 0.25f), d);
      // Outside the disc is decided first, then hair over eyes and mouth, so the cap hides any
      // feature under it; the skin reaches a quarter of the way to the ink at the rim.
      Put(pixels, size_t{y} * width + x, d > 1.0f ? RTFColorRGB{} : hair ? colours[1] : eye || mouth ? ink : skin);
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> DrawPattern(const json& description, std::string* error) {
  uint32_t width = 0, height = 0, cell = 0;
  RTFColorRGB colours[2] = {};
  const bool object = description.is_object();
  const json* checker = object && description.contains("checker") ? &description["checker"] : nullptr;
  const json* disc = object && description.contains("disc") ? &description["disc"] : nullptr;
  const json* face = object && description.contains("face") ? &description["face"] : nullptr;
  if (!Side(description, "width", &width) || !Side(description, "height", &height)) {
    *error = "an image's \"width\" and \"height\" are whole numbers from 1 to " + std::to_string(kMaxPatternSide);
    return std::nullopt;
  }
  std::vector<uint8_t> pixels(size_t{width} * height * 4);
  // When several patterns are given, the disc wins over the face and the face over the checker.
  if (disc && disc->is_object() && TwoColours(*disc, colours)) {
    const float cx = width * 0.5f, cy = height * 0.5f, radius = std::min(cx, cy);
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float t = std::sqrt(dx * dx + dy * dy) / radius;
        Put(pixels, size_t{y} * width + x, t <= 1.0f ? Mix(colours[0], colours[1], t) : RTFColorRGB{});
      }
  } else if (face && face->is_object() && TwoColours(*face, colours)) {
    DrawFace(pixels, width, height, colours);
  } else if (checker && checker->is_object() && Side(*checker, "cell", &cell) && TwoColours(*checker, colours)) {
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x) Put(pixels, size_t{y} * width + x, colours[(x / cell + y / cell) % 2]);
  } else {
    *error =
        "an image's \"checker\" has a \"cell\" size in pixels and two \"colours\"; a \"disc\" or a "
        "\"face\" has two \"colours\"";
    return std::nullopt;
  }
  if (object && description.contains("flipped") && description["flipped"] == true) {
    const size_t row = size_t{width} * 4;
    // Row y swaps with row height - 1 - y; an odd height leaves its middle row in place.
    for (uint32_t y = 0; y < height / 2; ++y)
      std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, pixels.end() - (y + 1) * row);
  }
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(width), static_cast<int>(height), 4, pixels.data(),
                              static_cast<int>(width * 4))) {
    *error = "cannot encode the image";
    return std::nullopt;
  }
  return png;
}

}  // namespace kivopack
