// The basketball shot editor ("MENU_BBALL_SETUP"): a designer steps through the 64 shot positions,
// tunes the three shot values, records the shooter's shot by its outcome, deletes recorded shots
// and saves the table to "c:/usr/brellin/shotdata.dat".
#include <optional>

#include "basketball.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

constexpr float kValueStep = 0.05f;
constexpr float kReleaseHeight = 1.5f;  // the ball leaves the shooter's hands this far above its feet
constexpr const char16_t kShotFile[] = u"c:/usr/brellin/shotdata.dat";
constexpr const char16_t* kRowFormats[kShotOutcomeCount] = {
    u"(((BAD))) P: %f, X: %f, Y: %f", u"(((MISS))) P: %f, X: %f, Y: %f", u"(((MADE))) P: %f, X: %f, Y: %f",
    u"(((GREAT))) P: %f, X: %f, Y: %f"};

// The buttons that step a value, and what they add.
struct ValueButton {
  const char16_t* name;
  float ShotEditor::*value;
  float step;
};
constexpr ValueButton kValueButtons[] = {
    {u"X_PLUS", &ShotEditor::x, kValueStep},  {u"X_MINUS", &ShotEditor::x, -kValueStep},
    {u"Y_PLUS", &ShotEditor::y, kValueStep},  {u"Y_MINUS", &ShotEditor::y, -kValueStep},
    {u"P_PLUS", &ShotEditor::p, kValueStep},  {u"P_MINUS", &ShotEditor::p, -kValueStep},
};

// The record buttons and the outcome list each fills ("BUTTON_GOOD" records a made shot).
struct RecordButton {
  const char16_t* name;
  RTSuccess (*append)(ShotLocation* location, RecordedShot* shot);
};
constexpr RecordButton kRecordButtons[] = {{u"BUTTON_GREAT", AppendShotList4},
                                           {u"BUTTON_GOOD", AppendShotList3},
                                           {u"BUTTON_MISS", AppendShotList2},
                                           {u"BUTTON_BAD", AppendShotList1}};

gui::TeskListBox* ShotBox(const GamePrivateData& game) {
  return Control<gui::TeskListBox>(game.forms.bballSetup, u"SHOT_BOX");
}

ShotLocation* CurrentLocation(const GamePrivateData& game) {
  return ShotLocationAt(game.shotEditor.locations, game.shotEditor.location);
}

// The shot of the selected row of "SHOT_BOX", or null.
RecordedShot* SelectedShot(const GamePrivateData& game) {
  const gui::TeskListBox* box = ShotBox(game);
  const int32_t row = box ? box->GetSelectedIndex() : -1;
  const gui::TeskListBoxItem* item = row >= 0 ? box->ItemAt(static_cast<uint32_t>(row)) : nullptr;
  return item ? reinterpret_cast<RecordedShot*>(item->GetData()) : nullptr;
}

}  // namespace

void ListBBallShots(const GamePrivateData& game) {
  gui::TeskListBox* box = ShotBox(game);
  const ShotLocation* location = CurrentLocation(game);
  if (!box) return;
  box->Clear();
  if (!location) return;
  for (uint32_t outcome = 0; outcome < kShotOutcomeCount; ++outcome)
    for (RecordedShot* shot : kivo::ListItems<RecordedShot>(location->shots[outcome]))
      if (gui::TeskListBoxItem* row = box->AddItem(kivo::Format(kRowFormats[outcome], shot->p, shot->x, shot->y).c_str()))
        row->SetData(reinterpret_cast<uintptr_t>(shot));
}

namespace {

void ShowValues(const GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.bballSetup;
  gui::TeskLabel* x = Control<gui::TeskLabel>(form, u"X_VARIANT");
  gui::TeskLabel* y = Control<gui::TeskLabel>(form, u"Y_VARIANT");
  gui::TeskLabel* p = Control<gui::TeskLabel>(form, u"Z_VARIANT");
  if (!x || !y || !p) return;
  x->SetText(kivo::Format(u"%f", game.shotEditor.x).c_str());
  y->SetText(kivo::Format(u"%f", game.shotEditor.y).c_str());
  p->SetText(kivo::Format(u"%f", game.shotEditor.p).c_str());
}

// The shooter's wrapper; null, with an error raised, when the shooter has none.
const RTTeskActorWrapper* CheckedShooter(GamePrivateData& game) {
  const RTTeskActorWrapper* shooter = WrapperOfObject(game.lists.actorList, game.shotEditor.shooter);
  if (!shooter)
    Core().RaiseError(nullptr, u"Cannot retrieve Actor wrapper for basketball shooter", kivo::kLevelError);
  return shooter;
}

// Where the shooter releases the ball: 1.5 above its position; none without its wrapper.
std::optional<RTFVector3D> ReleasePosition(GamePrivateData& game) {
  const RTTeskActorWrapper* shooter = CheckedShooter(game);
  if (!shooter) return std::nullopt;
  const auto& at = shooter->Frame.m[3];
  return RTFVector3D{at[0], at[1] + kReleaseHeight, at[2], 0.0f};
}

void RecordShot(GamePrivateData& game, const RecordButton& button) {
  const std::optional<RTFVector3D> release = ReleasePosition(game);
  if (!release) return;
  RecordedShot* shot = nullptr;
  if (!Core().MemAlloc(nullptr, sizeof(RecordedShot), reinterpret_cast<void**>(&shot), 1) || !shot) return;
  *shot = RecordedShot{*release, game.shotEditor.p, game.shotEditor.x, game.shotEditor.y};
  if (!button.append(CurrentLocation(game), shot)) Core().MemFree(nullptr, shot);
  ListBBallShots(game);
}

void DeleteSelectedShot(GamePrivateData& game) {
  gui::TeskListBox* box = ShotBox(game);
  const RecordedShot* shot = SelectedShot(game);
  if (!shot) return;
  DeleteShot(CurrentLocation(game), shot);
  box->RemoveItem(static_cast<uint32_t>(box->GetSelectedIndex()));
}

// The script hears of the new location: its index and its place in the world.
void MoveToLocation(GamePrivateData& game, uint32_t location) {
  ShotEditor& editor = game.shotEditor;
  editor.location = location;
  const RTFVector3D at = ShotWorldPosition(game, location);
  Core().DebugPrint(nullptr, kivo::Format(u"From C: <%f, %f, %f>, %d", at.x, at.y, at.z, location).c_str());
  RaisePlayerEvent(game, u"OnBBallSetPosition", {static_cast<int32_t>(location), at});
  ListBBallShots(game);
}

// Writes the table to the shot file; a stream that cannot be made or opened, or a failed write,
// is reported with the file's path and leaves the file as it was.
void SaveShots(const GamePrivateData& game) {
  kivo::InstanceRef stream;
  const bool written = Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", stream.out(), 0, 1) &&
                       stream.get() && kivo::file_stream::Open(stream.get(), kShotFile, kivo::file_stream::kWriteNew) &&
                       BBallShotTableStreamOut(game.shotEditor.locations, stream.get()) &&
                       kivo::stream::Close(stream.get());
  if (!written) Core().RaiseError(nullptr, kivo::Format(u"Couldn't write %s", kShotFile).c_str(), kivo::kLevelError);
}

}  // namespace

RTFVector3D ShotWorldPosition(const GamePrivateData& game, uint32_t location) {
  RTFVector3D at = BBallShotPositions[location < kShotPositionCount ? location : 0];
  if (game.basketball) GetBBallShotPosition(&at, *game.basketball, location);
  return at;
}

RTSuccess ClickBBallSetup(RTInstance, GamePrivateData& game, const ClickPress& press) {
  ShotEditor& editor = game.shotEditor;
  const std::u16string hit = HitControl(game.forms.bballSetup, press.x, press.y);
  for (const ValueButton& button : kValueButtons)
    if (Is(hit, button.name)) editor.*button.value += button.step;
  for (const RecordButton& button : kRecordButtons)
    if (Is(hit, button.name)) RecordShot(game, button);
  if (Is(hit, u"BUTTON_CLOSE")) {
    game.ScreenMode = ScreenWorld;
    varno::scripting::RaiseEvent(game.varno, game.vm, editor.shooter, u"OnCloseBBall");
  } else if (Is(hit, u"BUTTON_SHOOT")) {
    const std::optional<RTFVector3D> release = ReleasePosition(game);
    if (release && game.basketball)
      LaunchBBallShot(*game.basketball, *release, editor.p, editor.x, editor.y, game.gameClock * 0.5);
  } else if (Is(hit, u"BUTTON_DELETE")) {
    DeleteSelectedShot(game);
  } else if (Is(hit, u"BUTTON_NEXT") && editor.location + 1 < kShotPositionCount) {
    MoveToLocation(game, editor.location + 1);
  } else if (Is(hit, u"BUTTON_PREV") && editor.location > 0) {
    MoveToLocation(game, editor.location - 1);
  } else if (Is(hit, u"BUTTON_SAVE")) {
    SaveShots(game);
  } else if (Is(hit, u"SHOT_BOX")) {
    if (const RecordedShot* shot = SelectedShot(game)) {
      editor.p = shot->p;
      editor.x = shot->x;
      editor.y = shot->y;
    }
  }
  ShowValues(game);
  return kRTSuccess;
}

}  // namespace tesk::game
