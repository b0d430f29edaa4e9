// The topics screen's presses: like or dislike, one of five topics or a member of the staff chosen
// from the drop-down list, and OK, which tells the player's script the choice ("OnTopicsMenu" with
// the person's name or "NULL", the topic code or -1, and the kind) and returns to the conversation.
#include <string>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/list.h"
#include "list_box.h"
#include "screen_controls.h"
#include "talk_staff_clicks.h"
#include "topic_choices.h"

namespace tesk::game {

namespace {

constexpr int32_t kNoTopic = -1;
constexpr const char16_t* kNoPerson = u"NULL";
// The kinds of a choice: a topic liked or disliked, a person liked or disliked.
constexpr int32_t kLikedTopic = 0;
constexpr int32_t kDislikedTopic = 1;
constexpr int32_t kLikedPerson = 2;
constexpr int32_t kDislikedPerson = 3;

void EnableChoices(const gui::TeskForm* form, bool enabled) {
  EnableControls(form, {u"TM_HOT_TOPICS_PANEL", u"TM_PERSON", u"TM_DROPDOWN"}, enabled);
}

// The drop-down button is asked on its own, at its parent's place on the screen.
bool DropDownHit(const gui::TeskForm* form, const ClickPress& press) {
  gui::TeskIWidget* drop = AnyControl(form, u"TM_DROPDOWN");
  return drop && drop->Mouse(drop->LocalToAbsoluteX(0), drop->LocalToAbsoluteY(0), press.x, press.y, kPressButtons);
}

// The staff list's picked row names the person; a row past the staff names picks no one. 0 when
// no one was picked.
RTSuccess PickPerson(GamePrivateData& game, const gui::TeskForm* form) {
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"TM_STAFFLIST");
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  game.menus.talk.topicsStaffIndex = row;
  void* name = nullptr;
  if (row < 0 || !kivo::ListDataAt(game.lists.rosterList, static_cast<uint32_t>(row), &name) || !name) return 0;
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  list->DeselectAll();
  SetHighlighted(form, u"TM_PERSON", true);
  SetLabel(form, u"TM_PERSON_NAME", static_cast<const char16_t*>(name));
  LightTopic(form, nullptr);
  ShowPanel(form, u"TM_LISTBOX_PANEL", false);
  EnableChoices(form, true);
  return kRTSuccess;
}

// OK: like or dislike with a topic or the person goes to the script; without either, or with
// neither topic nor person, the screen closes and the press returns 0.
RTSuccess SendTopicChoice(GamePrivateData& game, const gui::TeskForm* form) {
  const bool liked = Highlighted(form, u"TM_LIKE_BUTTON");
  if (!liked && !Highlighted(form, u"TM_DISLIKE_BUTTON")) {
    game.ScreenMode = ScreenConversation;
    return 0;
  }
  int32_t topic = kNoTopic;
  std::u16string person = kNoPerson;
  int32_t kind = kNoTopic;
  for (const Topic& candidate : kTopics)
    if (topic == kNoTopic && Highlighted(form, candidate.button)) topic = candidate.code;
  if (topic == kNoTopic && Highlighted(form, u"TM_PERSON")) {
    person = OrEmpty(LabelText(form, u"TM_PERSON_NAME"));
    kind = liked ? kLikedPerson : kDislikedPerson;
  }
  if (topic == kNoTopic && person == kNoPerson) {
    game.ScreenMode = ScreenConversation;
    return 0;
  }
  if (topic != kNoTopic) kind = liked ? kLikedTopic : kDislikedTopic;
  PlayInterfaceSound(game, u"INTERFACE_PERKS");
  RaisePlayerEvent(game, u"OnTopicsMenu", {person.c_str(), topic, kind});
  game.ScreenMode = ScreenConversation;
  LightTopic(form, nullptr);
  return kRTSuccess;
}

}  // namespace

RTSuccess ClickTopics(RTInstance, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.topics;
  std::u16string hit = HitControl(form, press.x, press.y);
  if (DropDownHit(form, press)) hit = u"TM_DROPDOWN";
  if (hit.empty()) return kRTSuccess;
  if (Is(hit, u"TM_OK")) return SendTopicChoice(game, form);
  if (Is(hit, u"TM_STAFFLIST")) return PickPerson(game, form);
  if (Is(hit, u"TM_CANCEL")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    game.ScreenMode = ScreenConversation;
    return kRTSuccess;
  }
  const Topic* topic = nullptr;
  for (const Topic& candidate : kTopics)
    if (Is(hit, candidate.button)) topic = &candidate;
  if (!topic && !IsAny(hit, {u"TM_LIKE_BUTTON", u"TM_DISLIKE_BUTTON", u"TM_DROPDOWN", u"TM_PERSON"}))
    return kRTSuccess;
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  if (topic) {
    LightTopic(form, topic);
    SetHighlighted(form, u"TM_PERSON", false);
  } else if (Is(hit, u"TM_LIKE_BUTTON")) {
    SelectOfPair(form, u"TM_LIKE_BUTTON", u"TM_DISLIKE_BUTTON");
  } else if (Is(hit, u"TM_DISLIKE_BUTTON")) {
    SelectOfPair(form, u"TM_DISLIKE_BUTTON", u"TM_LIKE_BUTTON");
  } else if (Is(hit, u"TM_DROPDOWN")) {
    ShowPanel(form, u"TM_LISTBOX_PANEL", true);
    EnableChoices(form, false);
    FillStaffTopicList(game);
  } else {
    SetHighlighted(form, u"TM_PERSON", true);
    LightTopic(form, nullptr);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
