// A second episode after the world's teardown (the in-game menu's Quit, a load): the notices the
// first episode posted are gone with their entries, and the second posts as many as the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>

#include "hud_fixture.h"
#include "notice_forms.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// How many edicts, active perks, hints, curbside requests and conversation entries the HUD holds.
using NoticeCounts = std::array<uint32_t, 5>;

class SecondGame : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    if (HasFatalFailure()) return;
    record().vm = vm();
    record().forms.edict = EdictBoxForm();
    requester_ = NewProbe();
  }

  // What an episode of the sample posts once the shift has begun: two edicts, two active perks, two
  // hints, a curbside request and a conversation entry (which only a load brings).
  void PostEpisodeNotices() {
    // The edict that runs out first asks for the timer dial's mark.
    for (auto [title, expiry, dial] : {std::tuple{u"Clean Hands", 125.0f, 0}, std::tuple{u"No Firing", 100.0f, 1}})
      ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(title), TextCell(title), RealCell(expiry), NumberCell(0),
                                             NumberCell(dial)}),
                kRTSuccess);
    for (const char16_t* perk : {u"Gypsy Rose", u"Intern's Luck"})
      ASSERT_EQ(CallScript(game::kAddActivePerk, {TextCell(perk), NumberCell(0)}), kRTSuccess);
    for (const char16_t* hint : {u"Click a patient.", u"Heal them."})
      ASSERT_EQ(CallScript(game::kAddGameHint, {TextCell(hint)}), kRTSuccess);
    ASSERT_EQ(CallScript(game::kAddIncomingCurbside, {ObjectCell(requester_), NumberCell(0)}), kRTSuccess);
    AddConversationEntry();
  }

  // A conversation entry as the load makes one: a core block with its own text and icon.
  void AddConversationEntry() {
    kivo::List*& list = record().lists.conversationList;
    if (!list) ASSERT_TRUE(kivo::ListCreate(&list));
    game::ConversationEntry* entry = nullptr;
    ASSERT_TRUE(core().MemAlloc(nullptr, sizeof(*entry), reinterpret_cast<void**>(&entry), 1));
    constexpr char16_t kText[] = u"talked";
    ASSERT_TRUE(
        core().ArrayAlloc(nullptr, sizeof(char16_t), std::size(kText), reinterpret_cast<void**>(&entry->text), 1));
    std::copy(std::begin(kText), std::end(kText), entry->text);
    entry->icon = new gui::TeskIcon();
    ASSERT_TRUE(kivo::ListAppend(list, entry));
  }

  NoticeCounts Counts() {
    const game::WorldLists& lists = record().lists;
    NoticeCounts counts{};
    const kivo::List* notices[] = {lists.edictList, lists.activePerkList, lists.hintList, lists.curbsideList,
                                   lists.conversationList};
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = notices[i] ? notices[i]->count : 0;
    return counts;
  }

  uint32_t CoreBlocks() {
    uint32_t blocks = 0, bytes = 0;
    EXPECT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
    return blocks;
  }

  void LeaveTheWorld() { ASSERT_EQ(CallScript(game::kResetWorld, {NumberCell(1)}), kRTSuccess); }

 private:
  scripting::Symbol requester_ = nullptr;
};

TEST_F(SecondGame, TheWorldsTeardownReleasesTheEpisodesNoticesAndTheNextEpisodeHoldsAsManyAsTheFirst) {
  PostEpisodeNotices();
  const NoticeCounts first = Counts();
  EXPECT_EQ(first, (NoticeCounts{2, 2, 2, 1, 1}));
  LeaveTheWorld();
  EXPECT_EQ(Counts(), NoticeCounts{}) << "edicts, active perks, hints, requests and conversation entries";
  // From the second episode on, what an episode makes goes with it: each entry with its texts and
  // its panel or icon.
  const uint32_t between = CoreBlocks();
  PostEpisodeNotices();
  EXPECT_EQ(Counts(), first);
  LeaveTheWorld();
  EXPECT_EQ(CoreBlocks(), between);
}

// What the HUD keeps of the first episode's people and edicts goes too: the actor menus' tool tips
// name wrappers that the teardown frees, and the timer dial's mark is the expiry of an edict.
TEST_F(SecondGame, TheWorldsTeardownForgetsTheActorToolTipsAndTheDialsMark) {
  alignas(8) static unsigned char wrapper[64];
  record().patientTipWrapper = reinterpret_cast<RTTeskActorWrapper*>(wrapper);
  record().doctorTipWrapper = reinterpret_cast<RTTeskActorWrapper*>(wrapper);
  PostEpisodeNotices();
  record().hudHooks.DrawTimerDial(game());
  ASSERT_EQ(record().timerDial.markTime, 100u) << "the dial marks the edict that asks for it";
  LeaveTheWorld();
  EXPECT_EQ(record().patientTipWrapper, nullptr);
  EXPECT_EQ(record().doctorTipWrapper, nullptr);
  EXPECT_EQ(record().timerDial.markTime, game::kNoDialMark);
}

}  // namespace
}  // namespace gametest
