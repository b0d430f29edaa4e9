// Drawing the forms the frame chose, and looking up the widgets the HUD stage places.
#pragma once

#include "game_record.h"
#include "screen_forms.h"

namespace tesk::game {

namespace gui {
class TeskIcon;
class TeskIWidget;
}  // namespace gui

// The form of the row (nothing when its handle is null), placed as the row says and drawn at
// (0, 0) with the game's rasterizer. A centred form whose panel is missing is drawn where it
// stands.
void DrawChosenForm(GamePrivateData& game, const ScreenFormRow& row);
// The form drawn where it stands as a screen that takes the player's input: the recording notes
// it inside a piece "screen" of that kind.
inline constexpr char16_t kScreenPiece[] = u"screen";
void DrawScreenForm(const GamePrivateData& game, gui::TeskForm* form);
// Centres the form on its named panel (with the shift, in the 1024 layout's pixels, scaled to the
// current layout), or leaves it where it stands without that panel.
void CentreForm(const GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, int32_t shift);
// The form centred as CentreForm places it, then drawn as a screen.
void DrawCentredForm(GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, int32_t shift);
// The HUD form (or the conversation's) where the HUD stage puts it, along the bottom of the screen.
void PlaceBottomForm(const GamePrivateData& game, gui::TeskForm* form);
// The skin variants of the two screen layouts (gui::GetSkinVariant).
inline constexpr int8_t kSkinVariant1024 = 0;
inline constexpr int8_t kSkinVariant800 = 1;
// Whether the HUD is laid out for an 800-pixel screen (the skin was loaded for one).
bool SkinIs800();
// The minimap's level icons on the HUD form.
inline constexpr const char16_t* kMiniMapLevelIcons[] = {u"1_ICON", u"2_ICON", u"A_ICON"};
// The named widget of the form, or null (also for a null form).
gui::TeskIWidget* FormWidget(const gui::TeskForm* form, const char16_t* name);
// The named widget of the form when it is an icon, or null.
gui::TeskIcon* FormIcon(const gui::TeskForm* form, const char16_t* name);
// The hidden flag of the kinds that have one (icons and labels); a panel's is its visibility.
// Nothing for a null widget or another kind.
void SetWidgetHidden(gui::TeskIWidget* widget, uint32_t hidden);
// Takes the widget out of its parent (a panel or a form) and adds it again, last, so that it draws
// over its siblings; a widget the parent refuses back is destroyed rather than lost.
void MoveToTop(gui::TeskIWidget* widget);

}  // namespace tesk::game
