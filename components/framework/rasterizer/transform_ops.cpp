// The view and world transforms, the projection and its mode, the current camera, and projecting
// points to pixels.
#include "gl_state.h"
#include "kivo/camera/camera_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/module_core.h"
#include "kivo/support/raise.h"
#include "op_runner.h"
#include "ops.h"

namespace rasterizer {

namespace {

namespace slot = kivo::rasterizer;

// Logs an instance handle by what it is.
Named Instance(RTInstance instance) { return {instance ? "instance" : "null"}; }

template <class T>
bool Pop(std::vector<T>& saved, T* current) {
  if (saved.empty()) return false;
  *current = saved.back();
  saved.pop_back();
  return true;
}

}  // namespace

// Inverts `placement` to get the view matrix. A null or non-invertible placement fails before
// anything is pushed, so the saved stack and the current view stay as they were. The previous view
// is saved, and PopViewMatrix puts it back.
RTSuccess PushViewMatrix(RTInstance self, const RTFMatrix4x4* placement) {
  return Drawing(
      self, "PushViewMatrix",
      [&](State& s) {
        RTFMatrix4x4 view;
        if (!placement || !kivo::Mat4Inverse(*placement, &view)) return false;
        s.savedViews.push_back(s.view);
        s.view = view;
        // ApplyModelview runs after every change to `s.view` or `s.world` in this file, so
        // whatever it derives from them stays in step.
        ApplyModelview(s);
        return true;
      },
      Matrix{placement});
}

RTSuccess PopViewMatrix(RTInstance self) {
  return Drawing(self, "PopViewMatrix", [](State& s) {
    // With no saved view, Pop returns false and leaves `s.view` untouched, so nothing is
    // reapplied.
    if (!Pop(s.savedViews, &s.view)) return false;
    ApplyModelview(s);
    return true;
  });
}

RTSuccess PushWorldMatrix(RTInstance self, const RTFMatrix4x4* matrix) {
  return Drawing(
      self, "PushWorldMatrix",
      [&](State& s) {
        if (!matrix) return false;
        s.savedWorlds.push_back(s.world);
        // The pushed matrix is composed onto the current world rather than replacing it.
        // ProjectPoint multiplies a row vector by the matrix (translation in row 3), so in
        // `*matrix × world` the pushed matrix acts first. PopWorldMatrix restores the saved copy
        // rather than undoing the product.
        kivo::Mat4Multiply(*matrix, s.world, &s.world);
        ApplyModelview(s);
        return true;
      },
      Matrix{matrix});
}

RTSuccess PopWorldMatrix(RTInstance self) {
  return Drawing(self, "PopWorldMatrix", [](State& s) {
    if (!Pop(s.savedWorlds, &s.world)) return false;
    ApplyModelview(s);
    return true;
  });
}

RTSuccess SetProjectionMode(RTInstance self, uint32_t mode) {
  return Drawing(
      self, "SetProjectionMode",
      [&](State& s) {
        // Only the two known modes are accepted; any other value fails with the mode and the
        // remembered mode unchanged.
        if (mode != slot::kPerspective && mode != slot::kOrthographic) return false;
        // Only one level is remembered. Perspective, then orthographic, then perspective leaves
        // orthographic remembered, so a restore then gives orthographic, not the first mode.
        s.rememberedMode = s.projectionMode;
        s.projectionMode = mode;
        ApplyProjection(s);
        return true;
      },
      mode);
}

RTSuccess RestoreProjectionMode(RTInstance self) {
  return Drawing(self, "RestoreProjectionMode", [](State& s) {
    // `rememberedMode` is not updated here, so calling restore twice in a row gives the same mode
    // both times.
    s.projectionMode = s.rememberedMode;
    ApplyProjection(s);
    return true;
  });
}

RTSuccess GetProjectionMode(RTInstance self, uint32_t* mode) {
  return Drawing(
      self, "GetProjectionMode",
      [&](State& s) {
        if (!mode) return false;
        *mode = s.projectionMode;
        return true;
      },
      Out<uint32_t>{mode});
}

namespace {

// The six values handed out and taken in, named as SetProjection names them.
bool HandOut(const ProjectionValues& p, float* left, float* top, float* nearZ, float* right, float* bottom,
             float* farZ) {
  // Every pointer must be non-null. If any is null, none of the six is written.
  if (!left || !top || !nearZ || !right || !bottom || !farZ) return false;
  *left = p.left;
  *top = p.top;
  *nearZ = p.nearZ;
  *right = p.right;
  *bottom = p.bottom;
  *farZ = p.farZ;
  return true;
}

// The values are stored as given, with no check such as left differing from right, and the
// projection is reapplied.
bool TakeIn(State& s, const ProjectionValues& values) {
  s.projection = values;
  ApplyProjection(s);
  return true;
}

}  // namespace

RTSuccess SetProjection(RTInstance self, float left, float top, float nearZ, float right, float bottom, float farZ) {
  return Drawing(
      self, "SetProjection", [&](State& s) { return TakeIn(s, {left, top, nearZ, right, bottom, farZ}); }, left, top,
      nearZ, right, bottom, farZ);
}

RTSuccess GetProjection(RTInstance self, float* left, float* top, float* nearZ, float* right, float* bottom,
                        float* farZ) {
  return Drawing(
      self, "GetProjection", [&](State& s) { return HandOut(s.projection, left, top, nearZ, right, bottom, farZ); },
      Out<float>{left}, Out<float>{top}, Out<float>{nearZ}, Out<float>{right}, Out<float>{bottom}, Out<float>{farZ});
}

// The view volume as corners, (left, bottom, near) and (right, top, far): while a camera is
// current its frustum in view space, y up, square (whoever draws widens it by the aspect); with
// none, the projection's values. A current instance that is no camera gives none.
RTSuccess GetViewVolume(RTInstance self, float* left, float* bottom, float* nearZ, float* right, float* top,
                        float* farZ) {
  return Drawing(
      self, "GetViewVolume",
      [&](State& s) {
        // With no camera the stored projection values are handed out. HandOut writes each value
        // through its named parameter, so this function's own order (left, bottom, near, right,
        // top, far) still receives the right values.
        if (!s.camera) return HandOut(s.projection, left, top, nearZ, right, bottom, farZ);
        float f[kivo::camera::kFrustumValues] = {};
        // A current instance that is not of the camera class fails here, with nothing written.
        if (!kivo::ModuleCore()->IsKindOfByName(nullptr, s.camera, kivo::camera::kClassName) ||
            !kivo::camera::GetFrustum(s.camera, f))
          return false;
        // The frustum array is laid out as (left, bottom, near, right, top, far). For example,
        // {-1, -1, 0.1, 1, 1, 100} hands out left -1, top 1, near 0.1, right 1, bottom -1, far
        // 100.
        return HandOut({f[0], f[4], f[2], f[3], f[1], f[5]}, left, top, nearZ, right, bottom, farZ);
      },
      Out<float>{left}, Out<float>{bottom}, Out<float>{nearZ}, Out<float>{right}, Out<float>{top}, Out<float>{farZ});
}

// Takes the values in volume order and stores them in the same projection values as SetProjection.
// No camera is involved here.
RTSuccess SetViewVolume(RTInstance self, float left, float right, float bottom, float top, float nearZ, float farZ) {
  return Drawing(
      self, "SetViewVolume", [&](State& s) { return TakeIn(s, {left, top, nearZ, right, bottom, farZ}); }, left, right,
      bottom, top, nearZ, farZ);
}

RTSuccess GetCurrentCamera(RTInstance self, RTInstance* camera) {
  return Drawing(
      self, "GetCurrentCamera",
      [&](State& s) {
        if (!camera) return false;
        *camera = s.camera;
        // A null camera succeeds. A set handle that no longer resolves is still written out, but
        // the call reports failure.
        return !s.camera || kivo::ModuleCore()->ResolveHandle(nullptr, s.camera);
      },
      Later{[&](std::string& line) {
        line += "out ";
        Append(line, Instance(camera ? *camera : nullptr));
      }});
}

RTSuccess SetCurrentCamera(RTInstance self, RTInstance camera) {
  return Drawing(
      self, "SetCurrentCamera",
      [&](State& s) {
        // The new handle must resolve before the old reference is released, so a failing call
        // keeps the current camera.
        if (camera && !kivo::ModuleCore()->ResolveHandle(nullptr, camera)) return false;
        if (s.camera) kivo::ModuleCore()->ReleaseInstance(nullptr, s.camera);
        s.camera = camera;
        return true;
      },
      Instance(camera));
}

RTSuccess ProjectPoint(RTInstance self, const RTFMatrix4x4* placement, const RTFVector3D* point, float* x, float* y,
                       float* z) {
  return Drawing(
      self, "ProjectPoint",
      [&](State& s) {
        RTFMatrix4x4 view;
        // All pointers are required, and the placement must be invertible, just as for
        // PushViewMatrix.
        if (!placement || !point || !x || !y || !z || !kivo::Mat4Inverse(*placement, &view)) return false;
        RTFMatrix4x4 clip;
        // The clip matrix is view × projection, applied to the point as a row vector with w = 1.
        kivo::Mat4Multiply(view, ProjectionMatrix(s), &clip);
        double c[4];
        for (int j = 0; j < 4; ++j)
          c[j] = double{point->x} * clip.m[0][j] + double{point->y} * clip.m[1][j] + double{point->z} * clip.m[2][j] +
                 clip.m[3][j];
        // A w of zero cannot be divided into normalized coordinates, so the call fails.
        if (c[3] == 0) return false;
        const auto& v = s.viewport;
        // Each normalized coordinate in [-1, 1] is mapped across the viewport (x, y, width,
        // height). With viewport {0, 0, 640, 480} and area height 480, a normalized y of 0.5 gives
        // 360 from the bottom, so the top-down pixel y is 120. Depth is mapped to [0, 1].
        const double fromBottom = v[1] + (c[1] / c[3] + 1) / 2 * v[3];
        *x = static_cast<float>(v[0] + (c[0] / c[3] + 1) / 2 * v[2]);
        *y = static_cast<float>(double{1} * s.areaHeight - fromBottom);
        *z = static_cast<float>((c[2] / c[3] + 1) / 2);
        return true;
      },
      Matrix{placement}, point, Out<float>{x}, Out<float>{y}, Out<float>{z});
}

// The camera reference goes with the instance.
void ReleaseCamera(State& state) {
  // Clearing the handle after the release keeps a second call from releasing the reference again.
  if (state.camera) kivo::ModuleCore()->ReleaseInstance(nullptr, state.camera);
  state.camera = nullptr;
}

}  // namespace rasterizer
