// Textures from image streams and from pixels, image sizes, and the texture units.
#include <cstring>
#include <string>
#include <vector>

#include "gl_state.h"
#include "image_decode.h"
#include "kivo/support/raise.h"
#include "mipmap_levels.h"
#include "op_runner.h"
#include "ops.h"

namespace rasterizer {

namespace {

namespace slot = kivo::rasterizer;

// Size in UTF-16 units of the buffer that receives an instance name, terminator included.
constexpr uint32_t kNameUnits = 256;

// The wrap, filter and mipmap arguments exactly as the caller gave them. They are checked by
// ValidSampling before any GL object is made.
struct Sampling {
  uint32_t wrapS;
  uint32_t wrapT;
  uint32_t magnify;
  uint32_t minify;
  uint32_t mipmaps;
};

bool ValidWrap(uint32_t wrap) {
  return wrap == GL_CLAMP || wrap == GL_REPEAT || wrap == GL_CLAMP_TO_EDGE || wrap == GL_CLAMP_TO_BORDER ||
         wrap == GL_MIRRORED_REPEAT;
}

// Relies on the four GL mipmap minification filters being consecutive enum values, from
// NEAREST_MIPMAP_NEAREST to LINEAR_MIPMAP_LINEAR.
bool MipmapFilter(uint32_t filter) { return filter >= GL_NEAREST_MIPMAP_NEAREST && filter <= GL_LINEAR_MIPMAP_LINEAR; }

// Magnification takes only GL_NEAREST or GL_LINEAR. Minification also takes the four mipmap
// filters.
bool ValidSampling(const Sampling& s) {
  return ValidWrap(s.wrapS) && ValidWrap(s.wrapT) && (s.magnify == GL_NEAREST || s.magnify == GL_LINEAR) &&
         (s.minify == GL_NEAREST || s.minify == GL_LINEAR || MipmapFilter(s.minify));
}

// Without mipmaps a mipmap filter would leave the texture unusable: its base filter is taken.
GLint Minify(const Sampling& s) {
  if (s.mipmaps || !MipmapFilter(s.minify)) return static_cast<GLint>(s.minify);
  // For example, mipmaps 0 with GL_LINEAR_MIPMAP_NEAREST gives GL_LINEAR, the filter used within
  // one level.
  return s.minify == GL_NEAREST_MIPMAP_NEAREST || s.minify == GL_NEAREST_MIPMAP_LINEAR ? GL_NEAREST : GL_LINEAR;
}

template <class... Args>
bool Refuse(const char16_t* operation, std::u16string_view format, const Args&... args) {
  kivo::RaiseFormatted(kivo::kLevelError, std::u16string(u"RTRasterizer::") + operation + u"()... " +
                                              std::u16string(format), args...);
  return false;
}

// " NAME" for an image stream: its instance name ("???" for one never named).
std::u16string NamePart(RTInstance image) {
  char16_t name[kNameUnits] = {};
  // For a null image no name is fetched, and the part is a lone space.
  if (image) kivo::ModuleCore()->GetInstanceName(nullptr, image, name, kNameUnits);
  // Forces termination in case the fetched name filled the whole buffer.
  name[kNameUnits - 1] = 0;
  return u" " + std::u16string(name);
}

// The levels below the bound texture's first, made here from `image`. Its filter reads them; a
// later update of the first level has GL make them again.
void UploadMipmaps(const Image& image) {
  Image level = HalvedImage(image);
  // Level 1 is the image halved, and the loop ends only once a 1 x 1 level is uploaded. A 4 x 4
  // image that halves to 2 x 2 and then 1 x 1 gets levels 1 and 2.
  for (GLint index = 1;; ++index) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, static_cast<GLsizei>(level.width),
                 static_cast<GLsizei>(level.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    if (level.width == 1 && level.height == 1) break;
    level = HalvedImage(level);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
}

// The pixels (RGBA rows from the bottom up) as a new texture; the binding of the active unit is
// put back. Mipmaps are made only for a filter that reads them.
bool MakeTexture(const Image& image, const Sampling& sampling, Texture* out) {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  // Sides beyond the GL limit are refused before any texture name is generated, so nothing has to
  // be deleted.
  if (image.width > static_cast<uint32_t>(maxSide) || image.height > static_cast<uint32_t>(maxSide)) return false;
  GLint bound = 0;
  // The binding is saved here and put back below, so making a texture leaves the caller's binding
  // unchanged.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(sampling.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(sampling.wrapT));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(sampling.magnify));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Minify(sampling));
  // Drains errors left by earlier calls, so the checks below see only this upload's errors.
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
               GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  bool made = glGetError() == GL_NO_ERROR;
  if (made && sampling.mipmaps && MipmapFilter(sampling.minify)) {
    UploadMipmaps(image);
    made = glGetError() == GL_NO_ERROR;
  }
  // Restored on both paths, before a failed texture is deleted.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  if (!made) {
    // A texture whose upload failed is deleted, and *out keeps the 0 its caller stored.
    glDeleteTextures(1, &texture);
    return false;
  }
  *out = texture;
  return true;
}

bool FromImage(RTInstance image, Texture* out, const Sampling& sampling) {
  if (!out) return false;
  *out = 0;
  if (!ValidSampling(sampling)) return Refuse(u"CreateTextureFromImage", u"unknown wrap or filter values");
  Image decoded;
  std::string why;
  if (!DecodeImageStream(image, &decoded, &why))
    return Refuse(u"CreateTextureFromImage", u"the image%s %s", NamePart(image), why.c_str());
  if (!MakeTexture(decoded, sampling, out)) return Refuse(u"CreateTextureFromImage", u"GL refused the texture");
  return true;
}

bool KnownLayout(uint32_t layout) { return layout == slot::kPixelsRgb || layout == slot::kPixelsRgba; }

// Rows from the top, three or four bytes a pixel, turned into RGBA rows from the bottom.
bool FromPixels(const uint8_t* pixels, uint32_t layout, uint32_t width, uint32_t height, Texture* out,
                const Sampling& sampling) {
  if (!out) return false;
  *out = 0;
  // Pointer, layout and size are checked before any buffer is sized from them.
  if (!pixels || !KnownLayout(layout) || !ImageSizeAllowed(width, height))
    return Refuse(u"CreateTextureFromPixels", u"no pixels of layout 0x%X and size %u x %u to take", layout, width,
                  height);
  if (!ValidSampling(sampling)) return Refuse(u"CreateTextureFromPixels", u"unknown wrap or filter values");
  // The product is taken in size_t, so width * height * 4 is not computed in 32 bits.
  Image image{width, height, std::vector<uint8_t>(size_t{width} * height * 4)};
  const size_t bytesPerPixel = layout == slot::kPixelsRgba ? 4 : 3;
  for (uint32_t row = 0; row < height; ++row) {
    const uint8_t* from = pixels + size_t{row} * width * bytesPerPixel;
    // Source row 0 is the top and lands in the last RGBA row. With a height of 4, row 0 goes to
    // row 3 and row 3 to row 0.
    uint8_t* to = image.rgba.data() + size_t{height - 1 - row} * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      std::memcpy(to + x * 4, from + x * bytesPerPixel, bytesPerPixel);
      // Three-byte pixels get an opaque alpha of 255.
      if (bytesPerPixel == 3) to[x * 4 + 3] = 0xFF;
    }
  }
  if (!MakeTexture(image, sampling, out)) return Refuse(u"CreateTextureFromPixels", u"GL refused the texture");
  return true;
}

// The rectangle's rows, turned bottom-up as the texture holds them, into the bound texture.
bool Update(Texture texture, uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t rowLength,
            uint32_t layout, const uint8_t* pixels) {
  // glIsTexture rules out names GL does not know, including ones already deleted. rowLength is
  // counted in pixels and must cover the width.
  if (!texture || !glIsTexture(texture) || !pixels || !KnownLayout(layout) || width == 0 || height == 0 ||
      rowLength < width)
    return Refuse(u"UpdateTexture", u"no pixels of layout 0x%X and size %u x %u for texture %u", layout, width,
                  height, texture);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint textureWidth = 0;
  GLint textureHeight = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
  // Sums are taken in 64 bits, so a large x plus width cannot wrap round and pass the test.
  const bool inside = uint64_t{x} + width <= static_cast<uint64_t>(textureWidth) &&
                      uint64_t{y} + height <= static_cast<uint64_t>(textureHeight);
  if (inside) {
    const size_t bytesPerPixel = layout == slot::kPixelsRgba ? 4 : 3;
    const size_t rowBytes = width * bytesPerPixel;
    std::vector<uint8_t> rows(rowBytes * height);
    for (uint32_t row = 0; row < height; ++row)
      std::memcpy(rows.data() + size_t{height - 1 - row} * rowBytes, pixels + size_t{row} * rowLength * bytesPerPixel,
                  rowBytes);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The packed rows are width * bpp bytes, for example 6 for two RGB pixels, which need not be a
    // multiple of 4. The caller's alignment is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Converts y, counted from the top, to GL's bottom-up rows. With height 4, y 2 and a rectangle
    // height of 2, the upload starts at GL row 0.
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), textureHeight - static_cast<GLint>(y + height),
                    static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                    layout == slot::kPixelsRgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  // Refused only after the binding is restored, so an outside rectangle changes neither the
  // texture nor the binding.
  if (!inside)
    return Refuse(u"UpdateTexture", u"%u x %u at (%u, %u) lies outside texture %u", width, height, x, y, texture);
  return true;
}

}  // namespace

RTSuccess CreateTextureFromImage(RTInstance self, RTInstance image, Texture* out, uint32_t wrapS, uint32_t wrapT,
                                 uint32_t magnify, uint32_t minify, uint32_t mipmaps) {
  const Sampling sampling{wrapS, wrapT, magnify, minify, mipmaps};
  // The stream goes to Drawing as the label "stream" or "null", not as its handle.
  return Drawing(
      self, "CreateTextureFromImage", [&](State&) { return FromImage(image, out, sampling); },
      Named{image ? "stream" : "null"}, Out<uint32_t>{out}, Hex{wrapS}, Hex{wrapT}, Hex{magnify}, Hex{minify},
      mipmaps);
}

RTSuccess CreateTextureFromPixels(RTInstance self, const uint8_t* pixels, uint32_t layout, uint32_t width,
                                  uint32_t height, Texture* out, uint32_t wrapS, uint32_t wrapT, uint32_t magnify,
                                  uint32_t minify, uint32_t mipmaps) {
  const Sampling sampling{wrapS, wrapT, magnify, minify, mipmaps};
  // A byte count is derived only for input FromPixels will accept, otherwise 0. For example, 4 x 4
  // RGB gives 48 bytes.
  const bool sized = pixels && KnownLayout(layout) && ImageSizeAllowed(width, height);
  return Drawing(
      self, "CreateTextureFromPixels",
      [&](State&) { return FromPixels(pixels, layout, width, height, out, sampling); },
      Bytes{pixels, sized ? size_t{width} * height * (layout == slot::kPixelsRgba ? 4 : 3) : 0}, Hex{layout}, width,
      height, Out<uint32_t>{out}, Hex{wrapS}, Hex{wrapT}, Hex{magnify}, Hex{minify}, mipmaps);
}

RTSuccess UpdateTexture(RTInstance self, Texture texture, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                        uint32_t rowLength, uint32_t layout, const uint8_t* pixels) {
  const bool sized = pixels && KnownLayout(layout) && width && height && rowLength >= width;
  // The last row needs only width pixels, not rowLength. Height 2, rowLength 3 and width 2 in RGB
  // give (1 * 3 + 2) * 3 = 15 bytes.
  const size_t bytes = sized ? (size_t{height - 1} * rowLength + width) * (layout == slot::kPixelsRgba ? 4 : 3) : 0;
  return Drawing(
      self, "UpdateTexture", [&](State&) { return Update(texture, x, y, width, height, rowLength, layout, pixels); },
      texture, x, y, width, height, rowLength, Hex{layout}, Bytes{pixels, bytes});
}

RTSuccess DestroyTexture(RTInstance self, Texture texture) {
  return Drawing(
      self, "DestroyTexture",
      [&](State&) {
        // A zero name or one GL does not know fails, so destroying the same texture twice fails
        // the second time.
        if (!texture || !glIsTexture(texture)) return false;
        glDeleteTextures(1, &texture);
        return true;
      },
      texture);
}

RTSuccess GetImageSize(RTInstance self, RTInstance image, uint32_t* width, uint32_t* height) {
  return Anytime(
      self, "GetImageSize",
      [&](State&) {
        std::string why;
        // Null outputs fail without raising a message.
        if (!width || !height) return false;
        if (ReadImageSize(image, width, height, &why)) return true;
        return Refuse(u"GetImageSize", u"the image%s %s", NamePart(image), why.c_str());
      },
      Named{image ? "stream" : "null"}, Out<uint32_t>{width}, Out<uint32_t>{height});
}

RTSuccess SelectTextureUnit(RTInstance self, uint32_t unit) {
  return Drawing(
      self, "SelectTextureUnit",
      [&](State& s) {
        // Units at or beyond kTextureUnits are refused, and State keeps the unit last selected.
        if (unit >= kTextureUnits) return false;
        s.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
        // The client-side unit is switched too, so texture coordinate arrays follow the same unit.
        glClientActiveTexture(GL_TEXTURE0 + unit);
        return true;
      },
      unit);
}

RTSuccess BindTexture(RTInstance self, Texture texture) {
  return Drawing(
      self, "BindTexture",
      [&](State&) {
        // Binds on the unit SelectTextureUnit last made active. Any name is handed to GL, and the
        // callback reports success.
        glBindTexture(GL_TEXTURE_2D, texture);
        return true;
      },
      texture);
}

RTSuccess EnableTexturing(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableTexturing",
      [&](State&) {
        // Any nonzero flag enables 2D texturing.
        SetCapability(GL_TEXTURE_2D, flag != 0);
        return true;
      },
      flag);
}

}  // namespace rasterizer
