// The game's particle effects over a small hospital whose store holds effect files: pools, the
// current effect, turning, detaching from actors, the per-frame advance and the reset; and the
// effects the start-up loads, over a store that holds each of their files.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "effects.h"
#include "environment_fixture.h"
#include "kivo/particles/part_man_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace gametest {

namespace {

using tesk::game::EffectSlot;

// "pop" is over 0.5 s after its start; "glow" goes on until stopped; "twice" loads twice; the
// second system of "broken" is of a newer version.
std::string EffectInstances() {
  // Instances for the hospital pack: each name becomes an RTStoredData at Root:FX:<name>.peffect
  // built from <name>.json.
  std::string instances;
  for (const char* name : {"pop", "glow", "twice", "broken"})
    instances += std::string(instances.empty() ? "" : ",\n") + R"({"path": "Root:FX:)" + name +
                 R"(.peffect", "class": "RTStoredData", "peffect": ")" + name + R"(.json"})";
  return instances;
}

const std::filesystem::path& EffectPack() {
  // Built once per process and shared by every Effects test. The hospital description carries the
  // four effect instances.
  static const std::filesystem::path pack = BuildPack(
      HospitalDescription(EffectInstances()),
      {{"pop.json", R"({"systems": [{"emitter": "burst 4\nlife 0.5 0.5", "look": "size 0.2 0.2"}]})"},
       {"glow.json", R"({"systems": [{"emitter": "rate 10\nlife 1 1"}]})"},
       {"twice.json", R"({"systems": [{"emitter": "rate 10\nlife 1 1"}]})"},
       {"broken.json", R"({"systems": [{"emitter": "burst 1"}, {"emitter": "burst 1", "version": 1542}]})"}});
  return pack;
}

class Effects : public EnvironmentTest {
 protected:
  // Each test's environment reads the pack with the effect files instead of the plain hospital
  // one.
  std::filesystem::path Store() const override { return EffectPack(); }
  // Before the store is built: kivopack makes the effect files with the root's components.
  void InstallMore(tesk::testing::CoreHost& host) override {
    // These components are installed before the base's so that kivopack can make the effect files
    // when the store is built.
    for (const char* name : {"RTParticleSystem", "RTPartMan", "RTStoredData", "RTBMPImage"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
    EnvironmentTest::InstallMore(host);
  }
  void SetUp() override {
    EnvironmentTest::SetUp();
    tesk::game::GamePrivateData& game = record();
    // Pools take indices in load order after entry 0: pop 1, glow 2 and 3, the first twice pool 4,
    // the second twice pool 5 and 6. 1 + 1 + 2 + 1 + 2 gives the count of 7; the unknown name adds
    // nothing.
    ASSERT_TRUE(tesk::game::FXStartup(game));
    ASSERT_TRUE(tesk::game::LoadParticleEffect(game, u"pop", 1));
    ASSERT_TRUE(tesk::game::LoadParticleEffect(game, u"glow", 2));
    ASSERT_TRUE(tesk::game::LoadParticleEffect(game, u"twice", 1));
    ASSERT_TRUE(tesk::game::LoadParticleEffect(game, u"twice", 2));
    EXPECT_FALSE(tesk::game::LoadParticleEffect(game, u"missing", 1));
    EXPECT_EQ(Fx().effectCount, 7u) << "entry 0 and six effects";
  }

  tesk::game::EffectState& Fx() { return record().effects; }
  // Slots are indexed as Play returns them, so Slot(n) is the effect that Play gave n.
  EffectSlot* Slot(uint32_t index) { return Fx().effectSlots[index]; }
  // FXPlay's result, or -1 when it failed.
  int32_t Play(const char16_t* name, RTFVector3D at = {1, 1, 1, 0}) {
    Cell result = NumberCell(99);
    return CallScript(tesk::game::kFXPlay, {TextCell(name), VectorCell(&at)}, &result) ? result.value.number
                                                                                       : -1 - 100 * result.value.number;
  }
  // The result cell is preset to 99 in the same way. The test reads back whatever FXSetActive left
  // in it.
  RTSuccess SetActive(int32_t index, int32_t* result = nullptr) {
    Cell cell = NumberCell(99);
    const RTSuccess set = CallScript(tesk::game::kFXSetActive, {NumberCell(index)}, &cell);
    if (result) *result = cell.value.number;
    return set;
  }
  RTSuccess Stop() { return CallScript(tesk::game::kFXStop); }
  // The value goes to UpdateEffects as given. The tests pass rising values (10.0, 10.4, 10.6), and
  // pop, 0.5 s long, ends between the last two.
  void Update(float seconds) { tesk::game::UpdateEffects(record(), seconds); }
  // The walk goes on after a match so that every child reference it took is released.
  bool Hangs(RTInstance parent, RTInstance node) {
    bool found = false;
    RTInstance child = nullptr;
    kivo::scene_node::GetFirstChild(parent, &child);
    while (child) {
      found = found || child == node;
      RTInstance next = nullptr;
      kivo::scene_node::GetNextSibling(child, &next);
      core().ReleaseInstance(nullptr, child);
      child = next;
    }
    return found;
  }
};

TEST_F(Effects, FXPlayBeforeAnyEnvironmentGivesZeroAndLeavesThePool) {
  // No environment has loaded, so FXPlay refuses before FXAllocate runs and the slot and the
  // active list stay untouched.
  EXPECT_EQ(Play(u"pop"), -1) << "failed with result 0";
  EXPECT_EQ(Slot(1)->active, 0u);
  EXPECT_EQ(Fx().activeEffects->count, 0u);
  EXPECT_EQ(Logged("FXAllocate()"), 0u);
  EXPECT_EQ(Logged("FXPlay(): there is no environment to play an effect in"), 1u);
}

TEST_F(Effects, APoolOfOneRefusesASecondPlayUntilItsManagerIsDone) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(Play(u"pop", {2, 1, 3, 0}), 1);
  EXPECT_EQ(Fx().currentEffect, Slot(1));
  const RTFMatrix4x4* world = nullptr;
  ASSERT_TRUE(kivo::scene_node::GetWorldMatrix(Slot(1)->node, &world));
  // Row 3 holds the translation, so z = 3 from {2, 1, 3, 0} is in the world matrix before any
  // advance runs.
  EXPECT_EQ(world->m[3][2], 3.0f) << "placed at once";
  EXPECT_TRUE(Hangs(record().rootNode, Slot(1)->node));
  // pop's pool holds only slot 1, and that slot is still playing. The refusal also clears the
  // current effect.
  EXPECT_EQ(Play(u"pop"), -1) << "failed with result 0";
  EXPECT_EQ(Logged("FXAllocate(): Couldn't allocate an effect of the type specified!"), 1u);
  EXPECT_EQ(Fx().currentEffect, nullptr);

  // The first advance starts the effect, which clears its restart flag.
  Update(10.0f);
  EXPECT_EQ(Slot(1)->restart, 0u) << "started";
  EXPECT_EQ(Slot(1)->active, 1u);
  Update(10.4f);
  EXPECT_EQ(Slot(1)->active, 1u);
  // pop's manager reports it finished between 10.4 and 10.6, so the advance deactivates the slot
  // and takes it off the active list.
  Update(10.6f);
  EXPECT_EQ(Slot(1)->active, 0u) << "its manager gave -1";
  EXPECT_EQ(Fx().activeEffects->count, 0u);
  EXPECT_EQ(Play(u"pop"), 1) << "free again";
}

TEST_F(Effects, AnUnreadableFileLeavesNoPoolAndNoSlots) {
  ASSERT_TRUE(Load());
  const uint32_t blocks = MemoryStats().first;
  // broken's second system is refused by the reader. The pool's indices, slots, instances and
  // stream all go, so the count stays 7 and the memory blocks at the baseline.
  EXPECT_FALSE(tesk::game::LoadParticleEffect(record(), u"broken", 3));
  EXPECT_EQ(Logged("File version is newer than reader!"), 1u);
  EXPECT_EQ(Fx().effectCount, 7u) << "the indices it took are given back";
  EXPECT_EQ(MemoryStats().first, blocks) << "its slots, instances and stream are released";
  EXPECT_EQ(Play(u"broken"), -1);
  EXPECT_EQ(Logged("FXAllocate(): Couldn't retrieve FX class specified!"), 1u);
  EXPECT_TRUE(tesk::game::LoadParticleEffect(record(), u"pop", 1));
  // The count was given back, so the next pool starts at 7, not after the indices broken held.
  EXPECT_EQ(Slot(7)->index, 7u) << "the next pool takes the next index";
}

TEST_F(Effects, UnknownClassesAndClassesLoadedTwice) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(Play(u"nothing"), -1);
  EXPECT_EQ(Logged("FXAllocate(): Couldn't retrieve FX class specified!"), 1u);
  // Two pools are named twice: the later one (indices 5 and 6) is found first. Once it is full
  // FXPlay fails rather than trying the earlier pool at 4.
  EXPECT_EQ(Play(u"twice"), 5) << "the later pool answers";
  EXPECT_EQ(Play(u"twice"), 6);
  EXPECT_EQ(Play(u"twice"), -1) << "the earlier pool is never asked";
}

TEST_F(Effects, FXSetActiveOutsideThePoolLeavesNoCurrentEffect) {
  ASSERT_TRUE(Load());
  int32_t result = 0;
  // Index 2 is glow's first slot, within the pool range 1 to 6.
  ASSERT_TRUE(SetActive(2, &result));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Fx().currentEffect, Slot(2));
  // Entry 0 holds no effect, so setting it fails with result 0.
  EXPECT_FALSE(SetActive(0, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Logged("FXSetActive() -- attempting to use a NULL effect!"), 1u);
  // With no current effect, FXStop has nothing to act on and fails.
  EXPECT_FALSE(Stop());
  ASSERT_TRUE(SetActive(2));
  // 7 equals the count, so it is out of bounds. The failure also clears the current effect that
  // SetActive(2) had set.
  EXPECT_FALSE(SetActive(7, &result));
  EXPECT_EQ(Logged("FXSetActive() -- aiEffect is out of bounds!"), 1u);
  EXPECT_EQ(Fx().currentEffect, nullptr);
  EXPECT_FALSE(Stop());
}

TEST_F(Effects, TurningAndClearingTheRotation) {
  ASSERT_TRUE(Load());
  ASSERT_EQ(Play(u"glow", {4, 1, 2, 0}), 2);
  ASSERT_TRUE(CallScript(tesk::game::kFXRoll, {RealCell(90.0f)}));
  const RTFMatrix4x4* local = nullptr;
  ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(Slot(2)->node, &local));
  // A 90-degree roll puts the angle of row 0 at pi/2, while the translation from the play point
  // stays in row 3.
  EXPECT_NEAR(std::atan2(local->m[0][1], local->m[0][0]), 1.5707963, 1e-6);
  EXPECT_EQ(local->m[3][0], 4.0f);
  ASSERT_TRUE(CallScript(tesk::game::kFXYaw, {RealCell(30.0f)}));
  RTFMatrix4x4 marked = *local;
  // The clearing rewrites only the upper 3x3. This mark in row 1's fourth column and the
  // translation row must both survive it.
  marked.m[1][3] = 0.25f;  // a fourth float the clearing keeps
  ASSERT_TRUE(kivo::scene_node::SetLocalMatrix(Slot(2)->node, &marked));
  ASSERT_TRUE(CallScript(tesk::game::kFXClearRotation));
  ASSERT_TRUE(kivo::scene_node::GetLocalMatrix(Slot(2)->node, &local));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) EXPECT_EQ(local->m[row][column], row == column ? 1.0f : 0.0f);
  EXPECT_EQ(local->m[1][3], 0.25f);
  EXPECT_EQ(local->m[3][0], 4.0f);
  EXPECT_EQ(local->m[3][2], 2.0f);
}

TEST_F(Effects, AfterFXActorRemoveTheEffectPlaysOnUnattached) {
  ASSERT_TRUE(Load());
  ASSERT_EQ(Play(u"glow"), 2);
  // The pointer is never dereferenced, only matched against the slot's attachedActor.
  RTTeskActorWrapper* actor = reinterpret_cast<RTTeskActorWrapper*>(&record());  // only compared
  Slot(2)->attachedActor = actor;
  ASSERT_TRUE(kivo::CallMethod(game(), tesk::game::kLevel, tesk::game::kFXActorRemove, actor));
  EXPECT_EQ(Slot(2)->attachedActor, nullptr);
  EXPECT_EQ(Slot(2)->active, 1u);
  // Once detached from the actor, the effect keeps playing but its node no longer hangs under the
  // root node.
  EXPECT_FALSE(Hangs(record().rootNode, Slot(2)->node));
}

TEST_F(Effects, FXActorRemoveOfNoActorLeavesTheEffectsOnTheirNodes) {
  ASSERT_TRUE(Load());
  const int32_t sink = static_cast<int32_t>(record().sceneHandles->Issue(Node(u"sink01")));
  ASSERT_EQ(Play(u"glow"), 2);
  ASSERT_TRUE(CallScript(tesk::game::kFXAttachNode, {NumberCell(sink)}));
  ASSERT_TRUE(kivo::CallMethod(game(), tesk::game::kLevel, tesk::game::kFXActorRemove,
                               static_cast<RTTeskActorWrapper*>(nullptr)));
  EXPECT_TRUE(Hangs(Node(u"sink01"), Slot(2)->node));
}

TEST_F(Effects, AFaucetStartsAndStopsTheEffectAttachedToItsNode) {
  ASSERT_TRUE(Load());
  const int32_t sink = static_cast<int32_t>(record().sceneHandles->Issue(Node(u"sink01")));
  const int32_t cot = static_cast<int32_t>(record().sceneHandles->Issue(Node(u"cot01")));
  // Issuing a handle for a node gives the number the script calls take.
  EXPECT_FALSE(CallScript(tesk::game::kStartFaucet, {NumberCell(sink)})) << "no effect hangs there yet";
  ASSERT_EQ(Play(u"glow"), 2);
  ASSERT_TRUE(CallScript(tesk::game::kFXAttachNode, {NumberCell(sink)}));
  EXPECT_TRUE(Hangs(Node(u"sink01"), Slot(2)->node));
  ASSERT_TRUE(Stop());
  // Slot 3 is made current so the test can show that the faucet does not switch the current effect
  // to the one it restarts.
  ASSERT_TRUE(SetActive(3));
  ASSERT_TRUE(CallScript(tesk::game::kStartFaucet, {NumberCell(sink)}));
  EXPECT_EQ(Slot(2)->active, 1u);
  // Starting a faucet reactivates the effect attached to the node and marks it to restart on the
  // next advance.
  EXPECT_EQ(Slot(2)->restart, 1u);
  EXPECT_EQ(Fx().currentEffect, Slot(3)) << "the current effect stays";
  ASSERT_TRUE(CallScript(tesk::game::kStopFaucet, {NumberCell(sink)}));
  EXPECT_EQ(Slot(2)->active, 0u);
  // No effect hangs on cot01, so stopping its faucet fails.
  EXPECT_FALSE(CallScript(tesk::game::kStopFaucet, {NumberCell(cot)}));
}

TEST_F(Effects, TheAdvanceStartsRemovesAndResetsInOrder) {
  ASSERT_TRUE(Load());
  ASSERT_EQ(Play(u"pop"), 1);
  ASSERT_EQ(Play(u"glow"), 2);
  ASSERT_EQ(Play(u"glow"), 3);
  Update(1.0f);
  Update(1.6f);  // "pop" ends: its link goes while the walk goes on
  EXPECT_EQ(Slot(1)->active, 0u);
  ASSERT_EQ(Fx().activeEffects->count, 2u);
  EXPECT_EQ(Fx().activeEffects->first->data, Slot(2));
  // The reset empties the active list and deactivates every slot, but leaves the current effect as
  // it was.
  ASSERT_TRUE(tesk::game::FXResetAll(record()));
  EXPECT_EQ(Fx().activeEffects->count, 0u);
  EXPECT_EQ(Slot(3)->active, 0u);
  EXPECT_EQ(Fx().currentEffect, Slot(3)) << "the last effect stopped stays current";
  ASSERT_TRUE(SetActive(2));
  Slot(2)->restart = 0;
  // FXActivate acts on the current effect (slot 2 here) and sets its restart flag again.
  ASSERT_TRUE(tesk::game::FXActivate(record()));
  EXPECT_EQ(Slot(2)->restart, 1u) << "the next advance starts it again";
}

// The start-up's effect classes in load order with their pools; two load twice.
struct StartupEffect {
  const char16_t* name;
  uint32_t pool;
};
// explosion2 and heiress_butler_new appear twice. Their second entries take fresh indices, and
// FXPlay then uses only the later pool.
constexpr StartupEffect kStartupEffects[] = {{u"explosion", 1},
                                             {u"explosion2", 1},
                                             {u"generic_perk_effect", 1},
                                             {u"puddle_water_effect", 1},
                                             {u"shockwave2", 1},
                                             {u"spiral_swirlies3", 1},
                                             {u"glow_effect", 1},
                                             {u"senators_watch_bullet_time_effervesce", 1},
                                             {u"single_symbol_firework", 1},
                                             {u"spitter", 1},
                                             {u"tesk_verts_heroic_measures", 1},
                                             {u"gift_shop_flowers", 1},
                                             {u"interns_luck1", 1},
                                             {u"nurses_towelettes", 1},
                                             {u"gypsy_rose", 1},
                                             {u"attending_honors", 1},
                                             {u"clowns_party_favour", 1},
                                             {u"doctors_intuition", 1},
                                             {u"chocolate_lovers_choc", 1},
                                             {u"grandmas_cookies", 1},
                                             {u"gurus_green_drink", 1},
                                             {u"executives_order_stars_floating", 1},
                                             {u"gamer_boost", 1},
                                             {u"samurais_scalpel", 1},
                                             {u"celebs_silver_tongue", 1},
                                             {u"superior_laxative", 1},
                                             {u"fantastic_beacon3", 1},
                                             {u"millionaires_money_clip2", 1},
                                             {u"level_up", 1},
                                             {u"karate_belt", 1},
                                             {u"hallucination", 1},
                                             {u"heiress_butler_new", 1},
                                             {u"heiress_butler_new", 1},
                                             {u"boxers_edge", 1},
                                             {u"pharmacist_dose", 1},
                                             {u"lion_whip", 1},
                                             {u"patients_gratitude", 1},
                                             {u"toxic_effervesence", 15},
                                             {u"smoke_directional", 15},
                                             {u"dark_billowing_smoke", 15},
                                             {u"dust", 15},
                                             {u"explosion2", 15},
                                             {u"sink", 5},
                                             {u"electricution8", 3},
                                             {u"security", 7},
                                             {u"shower_decon2", 4}};

const std::filesystem::path& StartupEffectPack() {
  static const std::filesystem::path pack = [] {
    std::string instances;
    std::vector<PackFile> files;
    for (const StartupEffect& effect : kStartupEffects) {
      const std::string name = platform::ToUtf8(effect.name);
      // The trailing dot keeps names apart: "FX:explosion." does not match the
      // "FX:explosion2.peffect" entry. Each file is written only once, however often its name
      // loads.
      if (instances.find("FX:" + name + ".") != std::string::npos) continue;
      instances += std::string(instances.empty() ? "" : ",\n") + R"({"path": "Root:FX:)" + name +
                   R"(.peffect", "class": "RTStoredData", "peffect": ")" + name + R"(.json"})";
      files.push_back({name + ".json", R"({"systems": [{"emitter": "rate 10\nlife 1 1"}]})"});
    }
    return BuildPack(HospitalDescription(instances), files);
  }();
  return pack;
}

class StartupEffects : public EnvironmentTest {
 protected:
  std::filesystem::path Store() const override { return StartupEffectPack(); }
  void InstallMore(tesk::testing::CoreHost& host) override {
    for (const char* name : {"RTParticleSystem", "RTPartMan", "RTStoredData", "RTBMPImage"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
    EnvironmentTest::InstallMore(host);
  }
  // The effect FXPlay gives, or 0 when it refuses.
  int32_t Play(const char16_t* name) {
    RTFVector3D at{1, 1, 1, 0};
    Cell result = NumberCell(0);
    return CallScript(tesk::game::kFXPlay, {TextCell(name), VectorCell(&at)}, &result) ? result.value.number : 0;
  }
};

// Each class plays as many effects at once as its pool holds, from the index its place in the
// order gives; a class loaded twice plays from its later pool.
TEST_F(StartupEffects, EveryClassLoadsInOrderWithItsPool) {
  // The effects load before the environment does, so the indices come only from LoadEffects.
  tesk::game::LoadEffects(record());
  ASSERT_TRUE(Load());
  uint32_t next = 1;
  // A repeated name overwrites its entry, so the map keeps the later pool.
  std::map<std::u16string, std::pair<uint32_t, uint32_t>> pools;  // the later pool of a name: first, size
  for (const StartupEffect& effect : kStartupEffects) {
    pools[effect.name] = {next, effect.pool};
    next += effect.pool;
  }
  EXPECT_EQ(record().effects.effectCount, next);
  // 37 pools of 1, five of 15 and the 5, 3, 7 and 4 pools give 131 slots after entry 0. For
  // example, explosion2's later pool covers 98 to 112.
  EXPECT_EQ(next, 132u);
  for (const auto& [name, pool] : pools) {
    const std::string what = platform::ToUtf8(name);
    // Each index of the pool comes back in order, and one more play past its size is refused.
    for (uint32_t k = 0; k < pool.second; ++k)
      EXPECT_EQ(Play(name.c_str()), static_cast<int32_t>(pool.first + k)) << what;
    EXPECT_EQ(Play(name.c_str()), 0) << what << ": its pool is full";
  }
  EXPECT_EQ(Logged("Startup()... Loaded FX objects"), 1u);
}

}  // namespace

}  // namespace gametest
