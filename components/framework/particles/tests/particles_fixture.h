// A started core with the particle components, and the systems and managers the tests make.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core_host.h"
#include "kivo/particles/part_man_calls.h"
#include "kivo/particles/particle_system_calls.h"
#include "kivo/support/instance_ref.h"

namespace tesk::testing {

class Particles : public tesk::testing::StartedCore {
 protected:
  // Installs the five staged components that these tests use: the particle system and manager, and
  // the image classes for the BMP test.
  void InstallComponents(tesk::testing::CoreHost& host) override {
    for (const char* name : {"RTRenderable", "RTParticleSystem", "RTPartMan", "RTImage", "RTBMPImage"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }
  // A failed creation is recorded with EXPECT and the reference is still returned, so the test
  // carries on.
  kivo::InstanceRef Make(const char16_t* className) {
    kivo::InstanceRef instance;
    EXPECT_EQ(core().CreateInstanceByString(nullptr, className, instance.out(), 0, 1), kRTSuccess);
    return instance;
  }
  // A system defined by the emitter and look texts.
  kivo::InstanceRef System(const char* emitter, const char* look = "") {
    // Each text is parsed into a handle, and that handle is then set as the primary or secondary
    // text; an empty look is parsed and set like any other.
    kivo::InstanceRef system = Make(kivo::particle_system::kClassName);
    uint32_t primary = 0, secondary = 0;
    EXPECT_EQ(kivo::particle_system::ParseText(system.get(), emitter, &primary), kRTSuccess);
    EXPECT_EQ(kivo::particle_system::SetPrimaryText(system.get(), primary), kRTSuccess);
    EXPECT_EQ(kivo::particle_system::ParseText(system.get(), look, &secondary), kRTSuccess);
    EXPECT_EQ(kivo::particle_system::SetSecondaryText(system.get(), secondary), kRTSuccess);
    return system;
  }
  static std::vector<RTLiveParticle> LiveParticles(RTInstance system) {
    const RTLiveParticle* particles = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(kivo::particle_system::GetLiveParticles(system, &particles, &count), kRTSuccess);
    // Copies the particles, so the vector keeps these values after later Advance calls change the
    // pool.
    return std::vector<RTLiveParticle>(particles, particles + count);
  }
  // Matches anywhere in the host's debug log, so a message only needs to have been logged at some
  // point during the test.
  bool Logged(const std::string& text) const { return host_.DebugLog().find(text) != std::string::npos; }
};

}  // namespace tesk::testing
