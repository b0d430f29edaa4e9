/*
 * Holds the start-up form table: 41 rows, each naming the ScreenForms handle that receives a form,
 * the resource to read on a wide screen, on the narrow screen and, for the main icons alone, with
 * debug keys on, the messages to log when reading fails, and the steps applied once the form
 * loads. LoadForms walks FormTable in order, asks FormResource and FormMessage which name and
 * message fit the screen width, and runs each row's steps in array order. The last row, the
 * conversation HUD, is loaded apart, after the HUD widgets are kept, so it must stay last. The
 * main menu and front-end menu rows read the same resource into two separate forms.
 */
#include "form_table.h"

namespace tesk::game {

namespace {

using F = ScreenForms;
using S = FormStep;

// This list only disables the form once it has loaded; 22 of the 41 rows use it.
constexpr AfterLoading kInactive[] = {{S::kDisableForm, nullptr}};
// There is no kDisableForm here, so the character screen stays enabled after loading; a
// kCentreLabel step is skipped when the named widget is missing or is not a label.
constexpr AfterLoading kCharacterScreen[] = {{S::kCentreLabel, u"NEU_AFF"}, {S::kCentreLabel, u"CAR_AFF"},
                                             {S::kCentreLabel, u"TOX_AFF"}, {S::kCentreLabel, u"PED_AFF"},
                                             {S::kCentreLabel, u"ORT_AFF"}, {S::kCentreLabel, u"GEN_AFF"}};
// The form is disabled, with its confirmation panel and TQ_DROP hidden; a kHidePanel step only
// touches a widget of panel type.
constexpr AfterLoading kMainForm[] = {
    {S::kDisableForm, nullptr}, {S::kHidePanel, u"CONFIRM_PANEL"}, {S::kHidePanel, u"TQ_DROP"}};
// The four file-detail labels of the load list are centred.
constexpr AfterLoading kLoadScreen[] = {{S::kHidePanel, u"CONFIRM_PANEL"},     {S::kDisableForm, nullptr},
                                        {S::kCentreLabel, u"LG_FILE_DOC_NAME"}, {S::kCentreLabel, u"LG_FILE_EPI_NUM"},
                                        {S::kCentreLabel, u"LG_FILE_EPI_NAME"}, {S::kCentreLabel, u"LG_FILE_SHIFT_TIME"}};
// These are the load screen's steps for the save list, plus the save-name edit box limited to 32
// characters.
constexpr AfterLoading kSaveScreen[] = {{S::kHidePanel, u"CONFIRM_PANEL"},     {S::kDisableForm, nullptr},
                                        {S::kCentreLabel, u"SG_FILE_DOC_NAME"}, {S::kCentreLabel, u"SG_FILE_EPI_NUM"},
                                        {S::kCentreLabel, u"SG_FILE_EPI_NAME"}, {S::kCentreLabel, u"SG_FILE_SHIFT_TIME"},
                                        {S::kLimitEditBox, u"SS_SSG_EDIT_BOX"}};
// The script starts on the normal difficulty: the start screen shows it chosen.
constexpr AfterLoading kStartGame[] = {{S::kDisableForm, nullptr}, {S::kHighlightButton, u"SG_DIF_NORM_BTN"}};
// Both hint panels start hidden.
constexpr AfterLoading kPerkSwap[] = {
    {S::kDisableForm, nullptr}, {S::kHidePanel, u"PS_HINT_PNL"}, {S::kHidePanel, u"PS_HINT_PNL2"}};
// kDisable finds its widget by name with no type check; kGreyIcon tints each of the four perk
// icons with the locked colour, its three colour channels at 0.65.
constexpr AfterLoading kInfoScreen[] = {{S::kDisableForm, nullptr},
                                        {S::kDisable, u"IN_TAB_EXP_REQ_PB_1"},
                                        {S::kDisable, u"IN_TAB_EXP_REQ_PB_2"},
                                        {S::kDisable, u"IN_TAB_EXP_REQ_PB_3"},
                                        {S::kCentreLabel, u"SP_PRES_LEVEL"},
                                        {S::kCentreLabel, u"EXP_TOX_AFF_LBL"},
                                        {S::kCentreLabel, u"EXP_CAR_AFF_LBL"},
                                        {S::kCentreLabel, u"EXP_PED_AFF_LBL"},
                                        {S::kCentreLabel, u"EXP_GEN_AFF_LBL"},
                                        {S::kCentreLabel, u"EXP_ORT_AFF_LBL"},
                                        {S::kCentreLabel, u"EXP_NEU_AFF_LBL"},
                                        {S::kGreyIcon, u"SP_PERK_01"},
                                        {S::kGreyIcon, u"SP_PERK_02"},
                                        {S::kGreyIcon, u"SP_PERK_03"},
                                        {S::kGreyIcon, u"SP_PERK_04"},
                                        {S::kHidePanel, u"TI_HINT_PNL"},
                                        {S::kHidePanel, u"CONFIRM_PANEL"}};
// The basketball scoreboard shows only while the script asks for it.
constexpr AfterLoading kHudPanel[] = {{S::kHidePanel, u"BBALL_PANEL"}};
// The form is disabled with its confirmation panel hidden; the main menu row reads the same
// resource but keeps its own steps.
constexpr AfterLoading kFrontEndMenu[] = {{S::kDisableForm, nullptr}, {S::kHidePanel, u"CONFIRM_PANEL"}};
// The main icons form is disabled and its confirmation and scenario panels hidden, whichever of
// its three resources was read.
constexpr AfterLoading kMainIcons[] = {
    {S::kDisableForm, nullptr}, {S::kHidePanel, u"CONFIRM_PANEL"}, {S::kHidePanel, u"SCENARIO_PANEL"}};
// The six specialty labels are centred.
constexpr AfterLoading kPatientData[] = {{S::kDisableForm, nullptr},       {S::kCentreLabel, u"STD_CARDIO"},
                                         {S::kCentreLabel, u"STD_PEDIA"},  {S::kCentreLabel, u"STD_ORTH"},
                                         {S::kCentreLabel, u"STD_NEURO"},  {S::kCentreLabel, u"STD_TOX"},
                                         {S::kCentreLabel, u"STD_GENSURG"}};
// BOLT_ICON is looked up as an icon of the specials form and set glowing.
constexpr AfterLoading kSpecials[] = {{S::kDisableForm, nullptr}, {S::kGlowIcon, u"BOLT_ICON"}};
// kCameraRotation ignores this form: it clones CAM_ROT_ICON from the master icons form, whose row
// comes three rows earlier, so that row must stay above this one.
constexpr AfterLoading kTutorialContinue[] = {{S::kDisableForm, nullptr}, {S::kCameraRotation, nullptr}};
// The four conversation background bars are disabled; the HUD panel's BG_BAR_1 and BG_BAR_2 are
// disabled by LoadForms after this row, the last one, has loaded.
constexpr AfterLoading kConversationHud[] = {{S::kDisableForm, nullptr},
                                             {S::kDisable, u"CONV_BG_BAR_R1"},
                                             {S::kDisable, u"CONV_BG_BAR_R2"},
                                             {S::kDisable, u"CONV_BG_BAR_L1"},
                                             {S::kDisable, u"CONV_BG_BAR_L2"}};
// An empty step list: the form is loaded and left as read.
constexpr std::span<const AfterLoading> kNothing;

// The HUD panel's and the gossip screen's own steps come after the last menu, in start-up's order.
constexpr FormRow kRows[] = {
    {&F::security, u"MENU_SECURITY", u"MENU_SECURITY_800", nullptr, u"Cannot load security menu from resource!",
     nullptr, kInactive},
    {&F::characterScreen, u"MENU_CHAR_SCREEN", u"MENU_CHAR_SCREEN_800", nullptr,
     u"Cannot load character generation menu from resource!", nullptr, kCharacterScreen},
    {&F::bballSetup, u"MENU_BBALL_SETUP", nullptr, nullptr, u"Cannot load basketball setup form from resource!",
     nullptr, kNothing},
    {&F::mainMenu, u"MENU_MAIN", u"MENU_MAIN_800", nullptr, u"Cannot load main form from resource!", nullptr,
     kMainForm},
    {&F::load, u"MENU_LOAD", u"MENU_LOAD_800", nullptr, u"Cannot load load form from resource!", nullptr, kLoadScreen},
    {&F::save, u"MENU_SAVE", u"MENU_SAVE_800", nullptr, u"Cannot load save form from resource!", nullptr, kSaveScreen},
    {&F::perkSwap, u"PERK_SWAP", u"PERK_SWAP_800", nullptr, u"Cannot load perk swap form from resource!", nullptr,
     kPerkSwap},
    {&F::doctorMenu, u"MM_DOCTOR", u"MM_DOCTOR_800", nullptr, u"Cannot load doctor menu form from resource!", nullptr,
     kInactive},
    {&F::patientMenu, u"MM_PATIENT", u"MM_PATIENT_800", nullptr, u"Cannot load patient menu form from resource!",
     nullptr, kInactive},
    {&F::info, u"MENU_INFO_SCREEN", u"MENU_INFO_SCREEN_800", nullptr, u"Cannot load exp spender screenfrom resource!",
     nullptr, kInfoScreen},
    {&F::topics, u"MENU_TOPICS_SCREEN", u"MENU_TOPICS_SCREEN_800", nullptr, u"Cannot load topics screen from resource!",
     nullptr, kInactive},
    {&F::gameOptions, u"MENU_GAME_OPTIONS_SCREEN", u"MENU_GAME_OPTIONS_SCREEN_800", nullptr,
     u"Cannot load game options screen from resource!", nullptr, kInactive},
    {&F::frontEndMenu, u"MENU_MAIN", u"MENU_MAIN_800", nullptr, u"Cannot load main menu screen from resource!", nullptr,
     kFrontEndMenu},
    {&F::quickSave, u"MENU_QUICK_SAVE", u"MENU_QUICK_SAVE_800", nullptr, u"Cannot load quick save menu from resource!",
     nullptr, kInactive},
    {&F::startGame, u"MENU_START_GAME", u"MENU_START_GAME_800", nullptr, u"Cannot load main menu screen from resource!",
     nullptr, kStartGame},
    {&F::mainIcons, u"MENU_MAIN_ICONS", u"MENU_MAIN_ICONS_800", u"MENU_MAIN_ICONS_DEBUG",
     u"Cannot load main icons from resource!", nullptr, kMainIcons},
    {&F::curbside, u"MENU_CURBSIDE_SCREEN", u"MENU_CURBSIDE_SCREEN_800", nullptr,
     u"Cannot load curbside screen from resource!", nullptr, kInactive},
    {&F::curbsidePopup, u"MENU_CURBSIDE_POPUP", u"MENU_CURBSIDE_POPUP_800", nullptr,
     u"Cannot load curbside screen from resource!", nullptr, kInactive},
    {&F::pickStaff, u"MENU_PICK_STAFF_SCREEN", u"MENU_PICK_STAFF_SCREEN_800", nullptr,
     u"Cannot load pick staff screen from resource!", nullptr, kInactive},
    {&F::patientData, u"MENU_PATIENT_DATA", u"MENU_PATIENT_DATA_800", nullptr,
     u"Cannot load patient data item from resource!", nullptr, kPatientData},
    {&F::specials, u"MENU_SPECIALS", u"MENU_SPECIALS_800", nullptr, u"Cannot load specials menu from resource!",
     nullptr, kSpecials},
    {&F::gameOver, u"MENU_GAME_OVER", u"MENU_GAME_OVER_800", nullptr, u"Cannot load game over menu from resource!",
     nullptr, kInactive},
    {&F::betweenEpisodes, u"MENU_BETWEEN_EP", u"MENU_BETWEEN_EP_800", nullptr,
     u"Cannot load between episode screen from resource!", nullptr, kInactive},
    {&F::generic, u"MENU_GENERIC", u"MENU_GENERIC_800", nullptr, u"Cannot load generic form from resource!", nullptr,
     kInactive},
    {&F::confirmation, u"MENU_CONFIRMATION", u"MENU_CONFIRMATION_800", nullptr,
     u"Cannot load confirmation form from resource!", nullptr, kInactive},
    {&F::staffManagement1, u"MENU_STAFF_MGT_1", u"MENU_STAFF_MGT_1_800", nullptr,
     u"Cannot load staff management form 1 resource!", nullptr, kInactive},
    {&F::staffManagement2, u"MENU_STAFF_MGT_2", u"MENU_STAFF_MGT_2_800", nullptr,
     u"Cannot load staff management form 2 resource!", nullptr, kInactive},
    {&F::staffManagement3, u"MENU_STAFF_MGT_3", u"MENU_STAFF_MGT_3_800", nullptr,
     u"Cannot load staff management form 3 resource!", nullptr, kInactive},
    {&F::cheat, u"MENU_CHEAT", nullptr, nullptr, u"Cannot load cheat menu from resource!", nullptr, kInactive},
    {&F::patientToolTip, u"MENU_PAT_TOOLTIP", u"MENU_PAT_TOOLTIP_800", nullptr,
     u"Cannot load patient tool tip from resource!", nullptr, kInactive},
    {&F::doctorToolTip, u"MENU_DOC_TOOLTIP", u"MENU_DOC_TOOLTIP_800", nullptr,
     u"Cannot load doctor tool tip from resource!", nullptr, kInactive},
    {&F::icons, u"MENU_ICONS_1", u"MENU_ICONS_800", nullptr, u"Cannot load master icons 1 from resource!", nullptr,
     kNothing},
    {&F::edict, u"MENU_EDICT_BOX", u"MENU_EDICT_BOX_800", nullptr, u"Cannot load edict form from resource!", nullptr,
     kNothing},
    {&F::warning, u"MENU_WARNING", u"MENU_WARNING_800", nullptr, u"Cannot load warning form from resource!", nullptr,
     kInactive},
    {&F::tutorialContinue, u"MENU_TUT_CONT", u"MENU_TUT_CONT_800", nullptr, u"Cannot load warning form from resource!",
     nullptr, kTutorialContinue},
    {&F::hud, u"HUD_PANEL_1024", u"HUD_PANEL_800", nullptr, u"Cannot load hud panel 1024 from resource!", nullptr,
     kHudPanel},
    {&F::gossip, u"MENU_GOSSIP", u"MENU_GOSSIP_800", nullptr, u"Cannot load gossip screen from resource!",
     u"Cannot load gossip screen (800) from resource!", kNothing},
    {&F::epilogue, u"MENU_EPILOGUE", u"MENU_EPILOGUE_800", nullptr, u"Cannot load epilogue form from resource!",
     nullptr, kInactive},
    {&F::hestlowFire, u"MENU_HESTLOW_FIRE", u"MENU_HESTLOW_FIRE_800", nullptr,
     u"Cannot load Hestlow Fire form from resource!", nullptr, kInactive},
    {&F::antidote, u"MENU_ANTIDOTE", u"MENU_ANTIDOTE_800", nullptr, u"Cannot load antidote screen from resource!",
     nullptr, kNothing},
    {&F::conversationHud, u"HUD_CONVO_1024", u"HUD_CONVO_800", nullptr, u"Cannot load conversation form from resource!",
     nullptr, kConversationHud},
};
// LoadForms loads every row but the last, keeps the HUD widgets, then loads the last; adding or
// removing a row changes this count and may change which row is last.
static_assert(std::size(kRows) == 41);

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const FormRow> FormTable() { return kRows; }

// At the narrow width the 800 resource is used, or the main one when a row has none (basketball
// setup and cheat menu), and the debug name is never read. Otherwise the debug name wins only with
// debug keys on: the main icons read MENU_MAIN_ICONS_DEBUG on a wide screen with debug keys, and
// MENU_MAIN_ICONS_800 on a narrow one.
const char16_t* FormResource(const FormRow& row, int32_t width, bool debugIcons) {
  if (width == kNarrowScreenWidth) return row.name800 ? row.name800 : row.name;
  return debugIcons && row.debugName ? row.debugName : row.name;
}

// Only the gossip row has a narrow-screen message; every other row logs its main message at either
// width.
const char16_t* FormMessage(const FormRow& row, int32_t width) {
  return width == kNarrowScreenWidth && row.message800 ? row.message800 : row.message;
}

}  // namespace tesk::game
