// The game clock: its conversions, its script methods and its glyphs' layout, tints and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clock_time.h"
#include "hud_pieces_fixture.h"
#include "form.h"
#include "icon.h"
#include "label.h"
#include "notice_forms.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Texture ids that ClockIcons gives the clock's master icons, so each drawn sprite can be matched
// to its glyph.
constexpr double kDigit0 = 100;  // CLOCK_n: texture 100 + n
constexpr double kColon = 110;
constexpr double kAm = 111;
constexpr double kPm = 112;
constexpr double kM = 113;
// Height of the A, P and M icons; the 12-hour form's AM/PM row adds this to the clock's bottom (10
// + 30 + 14).
constexpr int32_t kMHeight = 14;

// One expected reading of a game minute counted from 6:00, in both the 12-hour and 24-hour forms.
struct Conversion {
  float minute;
  uint32_t hour12, isAm, hour24, minuteShown;
};

// Worked rows: minute 360 is noon (12, not AM); 1080 is midnight (12 AM, 0 in the 24-hour form);
// 10000 is 166 h 40 min, and 6 + 166 mod 24 = 28, so 4:40 AM.
TEST(ClockTime, BothFormsFollowTheDayFromSixInTheMorning) {
  const Conversion table[] = {
      {0, 6, 1, 6, 0},       {359, 11, 1, 11, 59}, {360, 12, 0, 12, 0},   {1079, 11, 0, 23, 59},
      {1080, 12, 1, 0, 0},   {1800, 12, 0, 12, 0}, {2520, 12, 1, 0, 0},   {3239, 11, 1, 11, 59},
      {3240, 12, 0, 12, 0},  {3960, 12, 1, 0, 0},  {3961, 12, 1, 0, 1},   {10000, 4, 1, 4, 40},
  };
  for (const Conversion& row : table) {
    // The clock runs two units per game minute, so each row's minute count is doubled.
    const game::ClockTime twelve = game::GameTimeTo12Hour(row.minute * 2.0f);
    const game::ClockTime day = game::GameTimeTo24Hour(row.minute * 2.0f);
    EXPECT_EQ(twelve.hour, row.hour12) << row.minute;
    EXPECT_EQ(twelve.isAm, row.isAm) << row.minute;
    EXPECT_EQ(twelve.minute, row.minuteShown) << row.minute;
    EXPECT_EQ(day.hour, row.hour24) << row.minute;
    EXPECT_EQ(day.minute, row.minuteShown) << row.minute;
    // In these rows the 24-hour form always sets isAm to 1.
    EXPECT_EQ(day.isAm, 1u);
  }
  // Clocks no minute count can hold read as the nearest minute there is.
  for (float clock : {-10.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(game::GameTimeTo24Hour(clock).hour, 6u) << clock;
  // 1e30 is past any minute count, so ClockMinutes saturates at the largest uint32_t; the shown
  // minute is that value mod 60, and the hour still falls in 1..12.
  const game::ClockTime far = game::GameTimeTo12Hour(1e30f);
  EXPECT_EQ(game::ClockMinutes(1e30f), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(far.minute, std::numeric_limits<uint32_t>::max() % 60);
  EXPECT_GE(far.hour, 1u);
  EXPECT_LE(far.hour, 12u);
}

class Clock : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    // If the base setup failed, stop here rather than load icons into a half-built game.
    if (HasFatalFailure()) return;
    ClockIcons();
  }
  // Digits are 18 x 26 and the colon 8 x 18; the layout offsets the tests expect depend on these
  // sizes.
  void ClockIcons() {
    std::vector<TestIcon> icons;
    for (char16_t n = 0; n < 10; ++n)
      icons.push_back({u"CLOCK_" + std::u16string(1, u'0' + n), 18, 26, static_cast<uint32_t>(kDigit0) + n});
    icons.push_back({u"CLOCK_COLON", 8, 18, static_cast<uint32_t>(kColon)});
    icons.push_back({u"CLOCK_A", 18, kMHeight, static_cast<uint32_t>(kAm)});
    icons.push_back({u"CLOCK_P", 18, kMHeight, static_cast<uint32_t>(kPm)});
    icons.push_back({u"CLOCK_M", 18, kMHeight, static_cast<uint32_t>(kM)});
    MasterIcons(icons);
  }
  // The clock at hour:minute of the day (from 6:00 on), in the form.
  std::vector<Call> At(uint32_t hour, uint32_t minute, uint32_t form24) {
    record().clockStyle = form24;
    // 6:00 is clock 0, so the hour is shifted by 18 mod 24 before doubling; 10:15 gives (4 * 60 +
    // 15) * 2 = 510, and 23:05 gives (17 * 60 + 5) * 2 = 2050.
    record().gameClock = 2.0 * (((hour + 18) % 24) * 60 + minute);
    return Calls([&] { record().hudHooks.DrawClock(game()); });
  }
  // The x of each glyph drawn, in order, as (texture, x, y).
  static std::vector<std::vector<double>> Glyphs(const std::vector<Call>& calls) {
    std::vector<std::vector<double>> glyphs;
    for (const Sprite& s : Sprites(calls)) glyphs.push_back({s.texture, s.x, s.y});
    return glyphs;
  }
  // Runs the script's time formatter and narrows its UTF-16 text to ASCII, freeing the returned
  // array; a null text reads as empty.
  std::string Format() {
    Cell result{};
    EXPECT_EQ(CallScript(game::kFormatGameTime, {}, &result), kRTSuccess);
    std::u16string text = result.value.text ? result.value.text : u"";
    core().ArrayFree(nullptr, result.value.text);
    return std::string(text.begin(), text.end());
  }
};

// Clock 720 is 360 minutes after six, which is noon; 2160 is 1080 minutes after six, which is
// midnight, shown as 0:00 or 12:00am.
TEST_F(Clock, FormatGameTimeAndSet24HourClock) {
  record().gameClock = 0.0;
  EXPECT_EQ(Format(), "6:00am");
  record().gameClock = 720.0;
  EXPECT_EQ(Format(), "12:00pm");
  record().gameClock = 2160.0;
  ASSERT_EQ(CallScript(game::kSet24HourClock, {NumberCell(1)}), kRTSuccess);
  EXPECT_EQ(Format(), "0:00");
  ASSERT_EQ(CallScript(game::kSet24HourClock, {NumberCell(0)}), kRTSuccess);
  EXPECT_EQ(Format(), "12:00am");
  // Any number is stored as the style unchanged; only a call with no argument fails and leaves the
  // style as it was.
  EXPECT_EQ(CallScript(game::kSet24HourClock, {NumberCell(7)}), kRTSuccess);
  EXPECT_EQ(record().clockStyle, 7u);
  EXPECT_EQ(CallScript(game::kSet24HourClock), kRTFailure) << "no argument changes nothing";
  EXPECT_EQ(record().clockStyle, 7u);
}

TEST_F(Clock, GlyphsAreLaidOutRightOfTheReferencePoint) {
  // The reference point is 80 pixels left of the right edge and 10 down; the hour's last digit
  // starts here.
  const double x0 = 1024 - 80, y0 = 10;
  // 6:05 in the 24-hour form: one hour digit, no AM/PM row.
  EXPECT_EQ(Glyphs(At(6, 5, 1)), (std::vector<std::vector<double>>{{kDigit0 + 6, x0, y0},
                                                                    {kColon, x0 + 18, y0 + 4},
                                                                    {kDigit0, x0 + 27, y0},
                                                                    {kDigit0 + 5, x0 + 48, y0}}));
  // The clock's rectangle covers only the 30-pixel digit row when no AM/PM row is drawn.
  EXPECT_EQ(record().clock.left, 1024 - 80);
  EXPECT_EQ(record().clock.bottom, 10 + 30);
  // 10:15 in the 12-hour form: the tens 10 left, the minute's 1 at F, then M and A below.
  EXPECT_EQ(Glyphs(At(10, 15, 0)), (std::vector<std::vector<double>>{{kDigit0 + 1, x0 - 10, y0},
                                                                     {kDigit0, x0, y0},
                                                                     {kColon, x0 + 18, y0 + 4},
                                                                     {kDigit0 + 1, x0 + 30, y0},
                                                                     {kDigit0 + 5, x0 + 48, y0},
                                                                     {kM, x0 + 40, y0 + 30},
                                                                     {kAm, x0 + 20, y0 + 30}}));
  EXPECT_EQ(record().clock.bottom, 10 + 30 + kMHeight);
  // 23:05: the tens 20 left; 11 PM in the 12-hour form.
  EXPECT_EQ(Glyphs(At(23, 5, 1)).at(0), (std::vector<double>{kDigit0 + 2, x0 - 20, y0}));
  EXPECT_EQ(Glyphs(At(23, 5, 1)).at(1), (std::vector<double>{kDigit0 + 3, x0, y0}));
  EXPECT_EQ(Glyphs(At(23, 5, 0)).back(), (std::vector<double>{kPm, x0 + 20, y0 + 30}));
}

TEST_F(Clock, TheEightHundredSkinUsesItsOwnOffsets) {
  StartGame(800);
  ClockIcons();  // again: the start-up loaded its own
  record().screenWidth = 800;
  const double x0 = 800 - 80, y0 = 10;
  EXPECT_EQ(Glyphs(At(12, 15, 0)), (std::vector<std::vector<double>>{{kDigit0 + 1, x0 - 10, y0},
                                                                     {kDigit0 + 2, x0, y0},
                                                                     {kColon, x0 + 16, y0 + 4},
                                                                     {kDigit0 + 1, x0 + 30, y0},
                                                                     {kDigit0 + 5, x0 + 40, y0},
                                                                     {kM, x0 + 30, y0 + 20},
                                                                     {kPm, x0 + 15, y0 + 20}}));
  // The 800 skin sets the 24-hour form's first minute digit at x0 + 25, where the 1024 layout uses
  // x0 + 27.
  EXPECT_EQ(Glyphs(At(9, 5, 1)).at(2), (std::vector<double>{kDigit0, x0 + 25, y0}));
  // The last draw was the 24-hour form, so there is no AM/PM row and the bottom is 10 + 20.
  EXPECT_EQ(record().clock.bottom, 10 + 20);
}

TEST_F(Clock, DigitsAndColonTurnRedDuringSixAndEighteenHundred) {
  const gui::TeskIcon* colon = Icon(record().forms.icons, u"CLOCK_COLON");
  struct Row {
    double clock;
    uint32_t form24;
    bool red;
  } rows[] = {{0.0, 0, true}, {1.99, 1, true}, {2.0, 0, false}, {1440.0, 0, true}, {1440.0, 1, true},
              {1442.0, 1, false}, {720.0, 0, false}};
  for (const Row& row : rows) {
    record().clockStyle = row.form24;
    record().gameClock = row.clock;
    const std::vector<Call> calls = Calls([&] { record().hudHooks.DrawClock(game()); });
    EXPECT_EQ(record().clock.alert, row.red ? 1u : 0u) << row.clock;
    for (const Sprite& s : Sprites(calls)) {
      const bool amPm = s.texture == kAm || s.texture == kPm || s.texture == kM;
      // Red means a green tint of 0; the A, P and M glyphs are never tinted.
      EXPECT_EQ(s.tint[1], row.red && !amPm ? 0.0 : 1.0) << row.clock << " texture " << s.texture;
    }
    // Drawing tints the sprites, not the colon's icon, whose own colour stays at 1, 1, 1, 0.
    const gui::Colour& after = gui::TeskIconGetColor(colon);
    EXPECT_EQ((std::vector<float>{after.r, after.g, after.b, after.a}), (std::vector<float>{1, 1, 1, 0}));
  }
}

TEST_F(Clock, MissingGlyphsAreSkipped) {
  // Only the glyph for 6 exists, so 6:00am draws one sprite and the colon, zeros and AM/PM letters
  // are left out.
  MasterIcons({{u"CLOCK_6", 18, 26, 106}});
  const std::vector<Sprite> drawn = Sprites(At(6, 0, 0));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].texture, 106);
  // With no M icon the bottom stays at the digit row, 10 + 30.
  EXPECT_EQ(record().clock.bottom, 40) << "no M: the row's top";
}

TEST_F(Clock, EachNewMinuteDigitTicksTheEdictsCountDowns) {
  gui::DestroyWidgetTree(record().forms.edict);
  record().forms.edict = Form({Panel(u"EDICT_NOFIRE_PNL", {Control<gui::TeskLabel>(u"EDICT_NOFIRE_EXP")})});
  ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(u"Edict"), TextCell(u"edict"), RealCell(600.0f), NumberCell(0),
                                         NumberCell(0)}),
            kRTSuccess);
  // The label to watch is the one in the panel of the entry AddEdict made, reached through the
  // first node of the edict list.
  auto* label = static_cast<gui::TeskLabel*>(
      static_cast<game::EdictEntry*>(record().lists.edictList->first->data)
          ->panel->FindWidgetByName(u"EDICT_NOFIRE_EXP"));
  ASSERT_NE(label, nullptr);
  std::vector<std::string> ticks;
  // Eight frames a game minute (two seconds of clock) for three minutes.
  for (int frame = 0; frame < 24; ++frame) {
    // The label is cleared each frame so that only frames which write text are recorded.
    label->SetText(u"");
    record().gameClock = frame * 0.25;
    record().hudHooks.DrawClock(game());
    const std::u16string text = label->GetText() ? label->GetText() : u"";
    if (!text.empty()) ticks.push_back(std::to_string(frame) + " " + std::string(text.begin(), text.end()));
  }
  // Clock 2.0 (frame 8) and 4.0 (frame 16) start new minutes; each tick takes one second off the
  // 600 shown as minutes and seconds, and frame 0 does not tick.
  EXPECT_EQ(ticks, (std::vector<std::string>{"8 Remaining: 9:59", "16 Remaining: 9:58"}));
}

}  // namespace
}  // namespace gametest
