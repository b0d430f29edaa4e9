// The switches and render states. Values that are no GL enumerant of their kind are refused, so a
// wrong value never leaves GL in an error state.
#include <utility>

#include "gl_state.h"
#include "op_runner.h"
#include "ops.h"

namespace rasterizer {

namespace {

namespace slot = kivo::rasterizer;

// GL's eight comparison functions, GL_NEVER through GL_ALWAYS, are consecutive enumerants, so one
// range test accepts exactly these eight. SetDepthFunc and SetStencilFunc both refuse anything
// else, for example GL_ALWAYS + 1.
bool Comparison(uint32_t function) { return function >= GL_NEVER && function <= GL_ALWAYS; }

// The eight stencil actions are scattered over the enumerant space (GL_ZERO is 0, while GL_KEEP
// lies far above it), so they are listed one by one instead of range-tested.
bool StencilAction(uint32_t op) {
  switch (op) {
    case GL_KEEP: case GL_ZERO: case GL_REPLACE: case GL_INCR: case GL_DECR: case GL_INVERT: case GL_INCR_WRAP:
    case GL_DECR_WRAP:
      return true;
    default:
      return false;
  }
}

// Accepts GL_ZERO, GL_ONE, the consecutive run from GL_SRC_COLOR to GL_SRC_ALPHA_SATURATE, and the
// four constant-colour factors. SetBlendFunc applies this same test to both the source and the
// destination.
bool BlendFactor(uint32_t factor) {
  return factor == GL_ZERO || factor == GL_ONE || (factor >= GL_SRC_COLOR && factor <= GL_SRC_ALPHA_SATURATE) ||
         (factor >= GL_CONSTANT_COLOR && factor <= GL_ONE_MINUS_CONSTANT_ALPHA);
}

// A plain GL switch.
RTSuccess Switch(RTInstance self, const char* name, GLenum capability, uint32_t flag) {
  // Any nonzero flag enables the capability and zero disables it; this step never refuses.
  return Drawing(
      self, name,
      [&](State&) {
        SetCapability(capability, flag != 0);
        return true;
      },
      flag);
}

}  // namespace

// The snapshot copies the view and world matrices together with their whole saved stacks, so a Pop
// restores them however many pushes and pops of matrices happened in between. glPushAttrib
// separately saves GL's enable and polygon state. Every Push needs a matching Pop.
RTSuccess PushDrawingState(RTInstance self) {
  return Drawing(self, "PushDrawingState", [](State& s) {
    s.savedDrawing.push_back(SavedDrawing{s.viewport, s.projection, s.projectionMode, s.rememberedMode, s.view,
                                          s.savedViews, s.world, s.savedWorlds, s.lighting, s.fog, s.overlayMode});
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    return true;
  });
}

RTSuccess PopDrawingState(RTInstance self) {
  return Drawing(self, "PopDrawingState", [](State& s) {
    // An unmatched Pop is refused before it touches GL, so glPopAttrib never runs without a
    // matching glPushAttrib.
    if (s.savedDrawing.empty()) return false;
    SavedDrawing& saved = s.savedDrawing.back();
    s.viewport = saved.viewport;
    s.projection = saved.projection;
    s.projectionMode = saved.projectionMode;
    s.rememberedMode = saved.rememberedMode;
    s.view = saved.view;
    // The stacks are moved rather than copied, because the entry is dropped right after.
    s.savedViews = std::move(saved.savedViews);
    s.world = saved.world;
    s.savedWorlds = std::move(saved.savedWorlds);
    s.lighting = saved.lighting;
    s.fog = saved.fog;
    s.overlayMode = saved.overlayMode;
    // The entry is dropped only now because saved refers into savedDrawing, and every field above
    // is read through it first.
    s.savedDrawing.pop_back();
    // glPopAttrib puts back the enables and polygon state. The viewport, matrices and fog come
    // from the restored fields instead, so they are sent to GL here, after those fields are set.
    glPopAttrib();
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    ApplyModelview(s);
    ApplyProjection(s);
    ApplyFog(s);
    return true;
  });
}

RTSuccess EnableCulling(RTInstance self, uint32_t flag) { return Switch(self, "EnableCulling", GL_CULL_FACE, flag); }

RTSuccess SetCullMode(RTInstance self, uint32_t mode) {
  return Drawing(
      self, "SetCullMode",
      [&](State&) {
        // Only the rasterizer's two cull modes are accepted, mapping to GL_BACK and GL_FRONT; any
        // other value is refused before GL is touched.
        if (mode != slot::kCullBack && mode != slot::kCullFront) return false;
        glCullFace(mode == slot::kCullBack ? GL_BACK : GL_FRONT);
        return true;
      },
      mode);
}

RTSuccess EnableDepthTest(RTInstance self, uint32_t flag) { return Switch(self, "EnableDepthTest", GL_DEPTH_TEST, flag); }

RTSuccess EnableDepthWrite(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableDepthWrite",
      [&](State& s) {
        // The flag is kept in the State as well as sent to GL.
        s.depthWrite = flag != 0;
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        return true;
      },
      flag);
}

RTSuccess SetDepthFunc(RTInstance self, uint32_t function) {
  return Drawing(
      self, "SetDepthFunc",
      [&](State&) {
        if (!Comparison(function)) return false;
        glDepthFunc(function);
        return true;
      },
      Hex{function});
}

RTSuccess SetColorMask(RTInstance self, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  return Drawing(
      self, "SetColorMask",
      [&](State& s) {
        auto on = [](uint32_t flag) -> GLboolean { return flag ? GL_TRUE : GL_FALSE; };
        s.colourMask = {on(red), on(green), on(blue), on(alpha)};
        glColorMask(s.colourMask[0], s.colourMask[1], s.colourMask[2], s.colourMask[3]);
        return true;
      },
      red, green, blue, alpha);
}

RTSuccess EnableBlending(RTInstance self, uint32_t flag) { return Switch(self, "EnableBlending", GL_BLEND, flag); }

RTSuccess SetBlendFunc(RTInstance self, uint32_t source, uint32_t destination) {
  return Drawing(
      self, "SetBlendFunc",
      [&](State&) {
        if (!BlendFactor(source) || !BlendFactor(destination)) return false;
        glBlendFunc(source, destination);
        return true;
      },
      Hex{source}, Hex{destination});
}

RTSuccess EnableStencilTest(RTInstance self, uint32_t flag) {
  return Switch(self, "EnableStencilTest", GL_STENCIL_TEST, flag);
}

RTSuccess SetStencilMask(RTInstance self, uint32_t mask) {
  return Drawing(
      self, "SetStencilMask",
      [&](State& s) {
        s.stencilWriteMask = mask;
        // The write mask is kept in the State and passed to GL unchecked, since every bit pattern
        // is a valid mask.
        glStencilMask(mask);
        return true;
      },
      Hex{mask});
}

RTSuccess SetStencilFunc(RTInstance self, uint32_t function, uint32_t reference, uint32_t mask) {
  return Drawing(
      self, "SetStencilFunc",
      [&](State&) {
        if (!Comparison(function)) return false;
        // GL clamps the reference to the stencil range, so with an 8-bit stencil a reference of
        // 300 compares as 255.
        glStencilFunc(function, static_cast<GLint>(reference), mask);
        return true;
      },
      Hex{function}, reference, Hex{mask});
}

RTSuccess SetStencilOp(RTInstance self, uint32_t stencilFail, uint32_t depthFail, uint32_t pass) {
  return Drawing(
      self, "SetStencilOp",
      [&](State&) {
        // One bad value among the three refuses the whole call, and none of the three reaches GL.
        if (!StencilAction(stencilFail) || !StencilAction(depthFail) || !StencilAction(pass)) return false;
        glStencilOp(stencilFail, depthFail, pass);
        return true;
      },
      Hex{stencilFail}, Hex{depthFail}, Hex{pass});
}

RTSuccess SetLineWidth(RTInstance self, float width) {
  return Drawing(
      self, "SetLineWidth",
      [&](State&) {
        // The test is written as a negation so that NaN, for which every comparison is false, is
        // refused along with zero and negative widths.
        if (!(width > 0.0f)) return false;
        glLineWidth(width);
        return true;
      },
      width);
}

RTSuccess EnableLighting(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableLighting",
      [&](State& s) {
        // The flag lives in the State, which PushDrawingState saves, and ApplyLighting carries it
        // to GL.
        s.lighting = flag != 0;
        ApplyLighting(s);
        return true;
      },
      flag);
}

RTSuccess EnableFog(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableFog",
      [&](State& s) {
        // The flag is stored first because ApplyFog works from the State, the same way
        // PopDrawingState reapplies it.
        s.fog = flag != 0;
        ApplyFog(s);
        return true;
      },
      flag);
}

RTSuccess SetFogColor(RTInstance self, float red, float green, float blue, float alpha) {
  return Drawing(
      self, "SetFogColor",
      [&](State&) {
        const float colour[] = {red, green, blue, alpha};
        glFogfv(GL_FOG_COLOR, colour);
        return true;
      },
      red, green, blue, alpha);
}

RTSuccess EnableSmoothing(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableSmoothing",
      [&](State&) {
        // One flag drives both line and polygon smoothing.
        SetCapability(GL_LINE_SMOOTH, flag != 0);
        SetCapability(GL_POLYGON_SMOOTH, flag != 0);
        return true;
      },
      flag);
}

RTSuccess EnableEffectState(RTInstance self, uint32_t flag) {
  return Switch(self, "EnableEffectState", GL_POLYGON_OFFSET_FILL, flag);
}

// Switches A to C each toggle one GL capability: alpha test, dither and normalizing normals to
// unit length.
RTSuccess SetRenderSwitchA(RTInstance self, uint32_t flag) { return Switch(self, "SetRenderSwitchA", GL_ALPHA_TEST, flag); }
RTSuccess SetRenderSwitchB(RTInstance self, uint32_t flag) { return Switch(self, "SetRenderSwitchB", GL_DITHER, flag); }
RTSuccess SetRenderSwitchC(RTInstance self, uint32_t flag) { return Switch(self, "SetRenderSwitchC", GL_NORMALIZE, flag); }

RTSuccess SetRenderSwitchD(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "SetRenderSwitchD",
      [&](State&) {
        // The two-sided light model is a light-model parameter, not a capability, so it is set
        // with glLightModeli rather than through Switch.
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, flag ? GL_TRUE : GL_FALSE);
        return true;
      },
      flag);
}

}  // namespace rasterizer
