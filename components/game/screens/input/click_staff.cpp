// The staff screens' presses. Pick staff: a doctor and a nurse chosen from drop lists, and OK
// telling the player's script the two ("OnPickedStaff"); OK waits until both names are chosen and
// belong to a doctor and a nurse of the hospital. Staff management: up to three rows, each a drop
// arrow opening a list of names into its label; OK hands the script the rows' names
// ("OnStaffManagement", "none" for a row left empty). Both close to the world, the game resumed.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "list_box.h"
#include "screen_controls.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

constexpr uint32_t kStaffRows = 3;
// The text a pick-staff label starts with: nothing chosen yet.
constexpr char16_t kUnchosen[] = u" ";

void CloseToWorld(RTInstance self, GamePrivateData& game) {
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
}

// The first member of the wrapper list whose script "name" is `name` (and who passes `fits`), or
// null.
template <class Fits>
ScriptObject MemberNamed(GamePrivateData& game, kivo::List* members, const char16_t* name, Fits fits) {
  for (RTTeskActorWrapper* member : kivo::ListItems<RTTeskActorWrapper>(members)) {
    const auto object = static_cast<ScriptObject>(member->ScriptObject);
    if (object && ReadText(game, object, u"name") == name && fits(object)) return object;
  }
  return nullptr;
}

void SendStaffChoice(RTInstance self, GamePrivateData& game, const gui::TeskForm* form) {
  const char16_t* doctorName = LabelText(form, u"CS_DOC_NAME");
  const char16_t* nurseName = LabelText(form, u"CS_NURSE_NAME");
  if (!doctorName || !nurseName || std::u16string_view(doctorName) == kUnchosen ||
      std::u16string_view(nurseName) == kUnchosen)
    return;
  const ScriptObject doctor = MemberNamed(game, game.lists.doctorList, doctorName, [](ScriptObject) { return true; });
  const ScriptObject nurse =
      MemberNamed(game, game.lists.staffList, nurseName, [&](ScriptObject object) { return IsNurse(game, object); });
  if (!doctor || !nurse) return;
  RaisePlayerEvent(game, u"OnPickedStaff", {nurse, doctor});
  CloseToWorld(self, game);
}

void EnableListIcons(const gui::TeskForm* form, bool enabled) {
  EnableControls(form, {u"CS_DOC_LIST_ICON", u"CS_NURSE_LIST_ICON"}, enabled);
}

// Row k's control of the kind ("POP_ARROW_%d", "LIST_PANEL_%d", "STAFF_LIST_%d", "SELECTED_%d").
std::u16string RowControl(const char16_t* kind, uint32_t row) { return kivo::Format(kind, row); }

void EnableArrows(const gui::TeskForm* form, bool enabled) {
  for (uint32_t row = 1; row <= kStaffRows; ++row)
    EnableControls(form, {RowControl(u"POP_ARROW_%d", row).c_str()}, enabled);
}

// A press anywhere but in an open row's list closes that row's list.
void CloseDropLists(const gui::TeskForm* form, const std::u16string& hit) {
  for (uint32_t row = 1; row <= kStaffRows; ++row) {
    const std::u16string panel = RowControl(u"LIST_PANEL_%d", row);
    if (!PanelShown(form, panel.c_str()) || Is(hit, RowControl(u"STAFF_LIST_%d", row).c_str())) continue;
    ShowPanel(form, panel.c_str(), false);
    EnableArrows(form, true);
  }
}

void SendStaffManagement(RTInstance self, GamePrivateData& game, const gui::TeskForm* form) {
  CloseToWorld(self, game);
  scripting::List names = nullptr;
  if (!game.varno || !scripting::ListFactory(game.varno, &names)) return;
  for (uint32_t row = 1; row <= kStaffRows; ++row) {
    const std::u16string label = RowControl(u"SELECTED_%d", row);
    if (!Control<gui::TeskLabel>(form, label.c_str())) continue;
    const char16_t* name = LabelText(form, label.c_str());
    scripting::ListAppendString(game.varno, names, name && *name ? name : u"none", &names);
  }
  PlayInterfaceSound(game, u"INTERFACE_OK");
  RaisePlayerEvent(game, u"OnStaffManagement", {names});
  // The event's argument holds a reference of its own.
  scripting::ListDestructor(game.varno, names);
}

gui::TeskForm* StaffManagementForm(const GamePrivateData& game) {
  switch (game.ScreenMode) {
    case ScreenStaffMgt1:
      return game.forms.staffManagement1;
    case ScreenStaffMgt2:
      return game.forms.staffManagement2;
    default:
      return game.forms.staffManagement3;
  }
}

// The list box's picked row taken into the label: the drop panel hidden, the list deselected and
// the label set to the row's text. False (nothing changed) when no row is picked.
bool TakeListPick(const gui::TeskForm* form, const char16_t* list, const char16_t* panel, const char16_t* label) {
  gui::TeskListBox* box = Control<gui::TeskListBox>(form, list);
  const int32_t row = box ? box->GetSelectedIndex() : -1;
  if (row < 0) return false;
  ShowPanel(form, panel, false);
  box->DeselectAll();
  if (const gui::TeskListBoxItem* item = box->ItemAt(static_cast<uint32_t>(row))) SetLabel(form, label, item->GetText());
  return true;
}

}  // namespace

RTSuccess ClickPickStaff(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.pickStaff;
  const std::u16string hit = HitControl(form, press.x, press.y);
  if (Is(hit, u"CS_DOC_LIST_ICON") || Is(hit, u"CS_NURSE_LIST_ICON")) {
    ShowPanel(form, Is(hit, u"CS_DOC_LIST_ICON") ? u"CS_DOC_LIST_PANEL" : u"CS_NURSE_LIST_PANEL", true);
    EnableListIcons(form, false);
  } else if (Is(hit, u"CS_DOC_LIST")) {
    if (TakeListPick(form, u"CS_DOC_LIST", u"CS_DOC_LIST_PANEL", u"CS_DOC_NAME")) EnableListIcons(form, true);
  } else if (Is(hit, u"CS_NURSE_LIST")) {
    if (TakeListPick(form, u"CS_NURSE_LIST", u"CS_NURSE_LIST_PANEL", u"CS_NURSE_NAME")) EnableListIcons(form, true);
  } else if (Is(hit, u"CS_OK")) {
    SendStaffChoice(self, game, form);
  }
  return kRTSuccess;
}

RTSuccess ClickStaffManagement(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = StaffManagementForm(game);
  const std::u16string hit = HitControl(form, press.x, press.y);
  CloseDropLists(form, hit);
  if (Is(hit, u"OK_BUTTON")) {
    SendStaffManagement(self, game, form);
    return kRTSuccess;
  }
  for (uint32_t row = 1; row <= kStaffRows; ++row) {
    const std::u16string panel = RowControl(u"LIST_PANEL_%d", row);
    const std::u16string list = RowControl(u"STAFF_LIST_%d", row);
    if (Is(hit, RowControl(u"POP_ARROW_%d", row).c_str())) {
      PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
      for (uint32_t other = 1; other <= kStaffRows; ++other)
        ShowPanel(form, RowControl(u"LIST_PANEL_%d", other).c_str(), other == row);
      EnableArrows(form, false);
    } else if (Is(hit, list.c_str()) &&
               TakeListPick(form, list.c_str(), panel.c_str(), RowControl(u"SELECTED_%d", row).c_str())) {
      PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
      EnableArrows(form, true);
    }
  }
  return kRTSuccess;
}

}  // namespace tesk::game
