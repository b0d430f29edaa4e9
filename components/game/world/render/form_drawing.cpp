/*
 * Places the game's GUI forms and draws them, and looks up their widgets. DrawChosenForm reads a
 * row's form handle from the forms table through a member pointer, places the form (centred on a
 * named panel, at the origin, or at the HUD's specials button) and draws it through
 * DrawScreenForm. On the 800 skin, centring shifts are scaled and the specials menu's offset
 * changes. Widget lookups and the hidden setter return or do nothing for null.
 */
#include "form_drawing.h"

#include "form.h"
#include "gui_skin.h"
#include "icon.h"
#include "kivo/rasterizer/noted_piece.h"
#include "label.h"
#include "panel.h"
#include "widget_kind.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

// The specials menu opens at the HUD's specials button (a little further in on the 800 layout).
void PlaceAtSpecialsButton(const GamePrivateData& game, gui::TeskForm* form) {
  const gui::TeskForm* hud = game.forms.hud;
  const gui::TeskIWidget* panel = FormWidget(hud, u"MAIN_PANEL");
  const gui::TeskIWidget* button = FormWidget(hud, u"SPECIALS_BUTTON");
  if (!panel || !button) return;
  // The form's, panel's and button's offsets are summed to give the button's screen position.
  int32_t x = hud->GetX() + panel->GetX() + button->GetX();
  int32_t y = hud->GetY() + panel->GetY() + button->GetY();
  if (SkinIs800()) {
    x += 4;
    y += 6;
  } else {
    x += 1;
  }
  form->SetX(x);
  form->SetY(y);
}

template <class Parent>
void Readd(Parent* parent, gui::TeskIWidget* widget) {
  // The widget is removed first so that AddChild puts it back last; if it is refused, its whole
  // tree is destroyed so it is not left unowned.
  parent->RemoveChild(widget);
  if (!parent->AddChild(widget)) gui::DestroyWidgetTree(widget);
}

// A screen's shift is counted in the 1024 layout's pixels; the 800 layout's forms and screen are
// smaller by 800 / 1024, and so is the shift: the topics screen, lifted by 100 pixels, would
// otherwise rise onto the patient bar's row.
int32_t LayoutShift(int32_t shift) { return SkinIs800() ? shift * 800 / 1024 : shift; }

}  // namespace

bool SkinIs800() { return gui::GetSkinVariant() == kSkinVariant800; }

gui::TeskIWidget* FormWidget(const gui::TeskForm* form, const char16_t* name) {
  return form ? form->FindWidgetByName(name) : nullptr;
}

gui::TeskIcon* FormIcon(const gui::TeskForm* form, const char16_t* name) {
  return gui::OfKind<gui::TeskIcon>(FormWidget(form, name));
}

void SetWidgetHidden(gui::TeskIWidget* widget, uint32_t hidden) {
  if (!widget) return;
  switch (widget->GetType()) {
    case gui::kWidgetIcon:
      static_cast<gui::TeskIcon*>(widget)->SetHidden(hidden);
      break;
    case gui::kWidgetLabel:
      static_cast<gui::TeskLabel*>(widget)->SetHidden(hidden);
      break;
    case gui::kWidgetPanel:
      // Panels have no hidden flag, so hidden maps to visible = 0.
      static_cast<gui::TeskPanel*>(widget)->SetVisible(hidden ? 0 : 1);
      break;
    default:
      break;
  }
}

void PlaceBottomForm(const GamePrivateData& game, gui::TeskForm* form) {
  // On a 1024x768 screen this puts the form at (509, 677).
  form->SetX(static_cast<int32_t>(game.screenWidth / 2) - 3);
  form->SetY(static_cast<int32_t>(game.screenHeight) - 91);
}

void MoveToTop(gui::TeskIWidget* widget) {
  gui::TeskIWidget* parent = widget->GetParent();
  // Only a panel or form parent is handled; with any other parent the widget stays where it is.
  if (gui::TeskPanel* panel = gui::OfKind<gui::TeskPanel>(parent)) Readd(panel, widget);
  if (gui::TeskForm* form = gui::OfKind<gui::TeskForm>(parent)) Readd(form, widget);
}

void DrawScreenForm(const GamePrivateData& game, gui::TeskForm* form) {
  // The piece stays open until the function returns, so the form's Draw falls inside it.
  const kivo::rasterizer::NotedPiece piece(game.rasterizer, kScreenPiece, kivo::rasterizer::kModalScreen);
  form->Draw(0, 0, game.rasterizer);
}

void CentreForm(const GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, int32_t shift) {
  if (const gui::TeskIWidget* centre = FormWidget(form, panel)) {
    form->SetX(CentredX(game.screenWidth, centre->GetWidth()));
    // The shift is scaled to the layout, so 100 becomes 100 * 800 / 1024 = 78 on the 800 skin.
    form->SetY(CentredY(game.screenHeight, centre->GetHeight(), LayoutShift(shift)));
  }
}

void DrawCentredForm(GamePrivateData& game, gui::TeskForm* form, const char16_t* panel, int32_t shift) {
  if (!form) return;
  CentreForm(game, form, panel, shift);
  DrawScreenForm(game, form);
}

void DrawChosenForm(GamePrivateData& game, const ScreenFormRow& row) {
  gui::TeskForm* form = game.forms.*row.form;
  if (!form) return;
  switch (row.placement) {
    case FormPlacement::kCentred:
      DrawCentredForm(game, form, row.panel, row.shift);
      // Returns here because DrawCentredForm already draws; the other placements fall through to
      // DrawScreenForm.
      return;
    case FormPlacement::kOrigin:
      form->SetX(0);
      form->SetY(0);
      break;
    case FormPlacement::kSpecialsButton:
      PlaceAtSpecialsButton(game, form);
      break;
  }
  DrawScreenForm(game, form);
}

}  // namespace tesk::game
