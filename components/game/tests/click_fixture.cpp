/*
 * Drives the game's mouse-click entry against the real form files listed below, with script probes
 * of class Clicker that append each event or method they get to their "heard" text. SetUp starts
 * the game, makes the game and player probes, sets the world screen and places the HUD form at the
 * bottom. Every probe made through Person joins the listeners, so Heard reads and clears them all
 * in creation order (game, player, then characters) and then gives each a fresh "Switchboard"
 * context. Footprint snapshots memory and script symbols so a test can compare two snapshots taken
 * around repeated actions.
 */
#include "click_fixture.h"

#include <gtest/gtest.h>

#include "build_paths.h"
#include "form_drawing.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace gametest {

namespace {

namespace game = tesk::game;

// Each pair is a form name and its JSON file, which Resources loads from the build's forms
// directory.
const std::vector<std::pair<const char*, const char*>> kRealForms = {
    {"HUD_PANEL_1024", "hud_panel_1024.json"},   {"MENU_ICONS_1", "menu_icons_1.json"},
    {"MENU_SPECIALS", "menu_specials.json"},     {"MENU_CONFIRMATION", "menu_confirmation.json"},
    {"MENU_WARNING", "menu_warning.json"},       {"MENU_TUT_CONT", "menu_tut_cont.json"},
    {"MENU_EPILOGUE", "menu_epilogue.json"},     {"MENU_HESTLOW_FIRE", "menu_hestlow_fire.json"},
    {"MM_PATIENT", "mm_patient.json"},           {"MM_DOCTOR", "mm_doctor.json"},
    {"MENU_INFO_SCREEN", "menu_info_screen.json"}, {"MENU_EDICT_BOX", "menu_edict_box.json"},
};

// The probe's events and methods of the later screens, written down as "name arguments;".
constexpr char kClickerSource[] = R"(Clicker is Probe;

attributes
{
  bIsInTesting is number;
  bGame2ndFloorMMDisabled is number;
  bGameMinimapDisabled is number;
  superPower1 is number;
  superPower2 is number;
  superPower3 is number;
}

method DoReturnToStartGame()
{
  heard = heard + "DoReturnToStartGame;";
}

method StopWaitingForCurbsideResponse()
{
  heard = heard + "StopWaitingForCurbsideResponse " + lastName + ";";
}

event DoUsePerk(slot is number)
{
  heard = heard + "DoUsePerk " + slot + ";";
}

event UpdatePowers(first is number, second is number, third is number, mode is number)
{
  heard = heard + "UpdatePowers " + mode + " " + third + " " + second + " " + first + ";";
}

event OnBLI()
{
  heard = heard + "OnBLI;";
}

event OnHestlowFireScreen(fire is number)
{
  heard = heard + "OnHestlowFireScreen " + fire + ";";
}

event GoPatient(patient is Probe)
{
  heard = heard + "GoPatient " + patient.lastName + ";";
}

event OnNewbieIcon(doctor is Probe, patient is Probe)
{
  heard = heard + "OnNewbieIcon " + patient.lastName + " " + doctor.lastName + ";";
}

event OnSelectedActor(actor is Probe)
{
  heard = heard + "OnSelectedActor " + actor.lastName + ";";
}
)";

}  // namespace

std::vector<ResourceItem> ClickTest::Resources() const {
  return ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
}

std::vector<std::pair<std::string, std::string>> ClickTest::MoreClasses() const {
  return {{"Clicker", kClickerSource}};
}

void ClickTest::SetUp() {
  GameTest::SetUp();
  if (HasFatalFailure()) return;
  GiveWindow(1024, 1024, 768);
  // The startup script must succeed before the record is filled in; a failed assert ends SetUp
  // here.
  ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
  record().vm = vm();
  // The game probe is made first, so its text comes first in Heard.
  gameObject_ = Person(u"Game");
  player_ = Person(u"Player");
  record().gameObject = gameObject_;
  record().playerObject = player_;
  record().ScreenMode = game::ScreenWorld;
  game::PlaceBottomForm(record(), forms().hud);
}

RTSuccess ClickTest::Click(int32_t x, int32_t y, bool left, bool right) {
  // Each flag becomes 1 or 0; for example Click(10, 20, true, false) sends left 1, right 0 at (10,
  // 20).
  return kivo::CallMethod(game(), game::kLevel, game::kMouseClick, left ? 1u : 0u, right ? 1u : 0u, x, y);
}

game::gui::TeskIWidget* ClickTest::Widget(game::gui::TeskForm* form, const char16_t* name) {
  game::gui::TeskIWidget* widget = form ? form->FindWidgetByName(name) : nullptr;
  EXPECT_NE(widget, nullptr) << platform::ToUtf8(name);
  return widget;
}

RTSuccess ClickTest::PressOn(game::gui::TeskForm* form, const char16_t* name, int32_t dx, int32_t dy) {
  const game::gui::TeskIWidget* widget = Widget(form, name);
  // A missing widget has already failed the test in Widget; 99 only keeps the press from
  // happening.
  if (!widget) return 99;
  // A negative offset means the middle: a widget 40 wide at absolute x 100 with dx -1 is pressed
  // at x 120; otherwise dx and dy count from its absolute top-left corner.
  return Click(widget->AbsoluteX() + (dx < 0 ? widget->GetWidth() / 2 : dx),
               widget->AbsoluteY() + (dy < 0 ? widget->GetHeight() / 2 : dy));
}

void ClickTest::Listen() {
  // A new context for each listener, so calls made after Heard land in a fresh one.
  for (scripting::Symbol object : listeners_)
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
}

std::string ClickTest::Heard() {
  std::string heard;
  for (scripting::Symbol object : listeners_) {
    // One pass per listener runs its queued events before its text is read.
    RunOnePass(object);
    heard += TextOf(object, u"heard");
    SetText(object, u"heard", u"");
  }
  Listen();
  return heard;
}

scripting::Symbol ClickTest::Person(const char16_t* name) {
  const scripting::Symbol object = NewObjectOf(u"Clicker");
  // The events print this last name, so it is how a test tells the probes apart in Heard.
  SetText(object, u"lastName", name);
  SetText(object, u"heard", u"");
  listeners_.push_back(object);
  EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
  return object;
}

RTTeskActorWrapper& ClickTest::Character(const char16_t* name) {
  RTTeskActorWrapper& wrapper = wrappers_.emplace_back();
  wrapper.ScriptObject = Person(name);
  // The wrapper is registered with the game as an actor, while its script object also listens like
  // any other probe.
  EXPECT_TRUE(game::call::AddActor(game(), &wrapper));
  return wrapper;
}

void ClickTest::Bind(scripting::Symbol object, const char16_t* name, scripting::Symbol value) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  // The value goes in as an object reference, so script code reads it as a Probe, as GoPatient
  // does with its patient.
  cell.value.pointer = value;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
}

void ClickTest::SetFlag(scripting::Symbol object, const char16_t* name, bool flag) {
  Cell cell{};
  cell.type = varno::kTypeBool;
  // A bool cell holds 1 or 0 in its number.
  cell.value.number = flag ? 1 : 0;
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
}

std::array<uint32_t, 3> ClickTest::Footprint() {
  std::array<uint32_t, 3> footprint{};
  // Slot 0 receives the live block count, slot 1 the byte count and slot 2 the script symbol
  // count.
  core().GetMemoryStats(nullptr, &footprint[0], &footprint[1]);
  scripting::VMCollectorGetSymbolCount(varno(), vm(), &footprint[2]);
  return footprint;
}

}  // namespace gametest
