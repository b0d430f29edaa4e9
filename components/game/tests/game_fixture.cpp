/*
 * Builds the host for the game tests: the components and a resource file beside the game library,
 * the Thing and Probe script classes parsed into one type table and VM, and wrapped resource open
 * and release entries on the core table that record what the game opens and still holds. The
 * resource file is made from one tiny PNG for every image, one compiled fixture form for every
 * form name and a few tuning values, with optional real forms swapped in. Forms are compiled from
 * JSON by running kivopack and splitting the resource file it writes, cached by JSON text for the
 * whole process. SetUp must run before the helpers that use the VM or the game, and TearDown puts
 * the core table's entries back.
 */
#include "game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "build_paths.h"
#include "host/run_command.h"
#include "kivo/audio/audio_service_calls.h"
#include "host/stream_bytes.h"
#include "form_definition.h"
#include "host/temp_dir.h"
#include "platform/clock.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace gametest {

namespace {

// Installed by InstallMore in this order, less any name that LeftOut returns.
constexpr std::string_view kComponents[] = {"RTVarno",           "RTVarnoController", "RTVarnoGame",
                                            "RTTeskTimer",       "RTFMODAudioService", "RTAudioSource",
                                            "RTAudioBufferInfo", "RTRoutePlanner",    "RTPathfinding",
                                            "RTTeskGame",        "RTInspector2"};

// Probe's base class: one string attribute and an empty constructor.
constexpr char kThingSource[] =
    "Thing is nothing;\n\nattributes\n{\n  name is string;\n}\n\nmethod constructor()\n{\n}\n";

// Tests read Probe's counters and its heard string to see which events and calls the game sent,
// and with what arguments; MakeLists fills the lists that tool tips and the between-episodes
// screen read.
constexpr char kProbeSource[] = R"(Probe is Thing;

attributes
{
  lastName is string;
  pauses is number;
  resumes is number;
  attendingDoc is Probe;
  bMouseOver is bool;
  bHandsOff is bool;
  numHeals is number;
  numDeaths is number;
  perkFailures is number;
  shots is number;
  lastShot is number;
  heard is string;
  scenario is number;
  Persistents is Probe;
  firstName is string;
  playerName is string;
  hygiene is number;
  energy is number;
  composure is number;
  staffClass is number;
  problem is number;
  problem_severity is number;
  numKnownProblems is number;
  bDiagnosisFailure is number;
  skills is list;
  problemList is list;
  problemSeverityList is list;
  bDiagnosed is number;
  prestige is number;
  episodeStartPrestige is number;
  episodeStartDisposition is number;
  episodeEndDisposition is number;
  baseSkills is list;
  episodeStartSkills is list;
  EdictsCompleted is list;
  EdictsFailed is list;
  available is number;
  bIsConsultable is number;
  GamePlayer is Probe;
}

event OnPause()
{
  pauses = pauses + 1;
}

event OnUnPause()
{
  resumes = resumes + 1;
}

event PerkUsageFailed()
{
  perkFailures = perkFailures + 1;
}

event DoTakeShot(n is number)
{
  shots = shots + 1;
  lastShot = n;
}

' The events and calls of the screens, as "name argument;" in the order heard.
event StartEpisode(n is number)
{
  heard = heard + "StartEpisode " + n + ";";
}

event GenericDialogInput(n is number)
{
  heard = heard + "GenericDialogInput " + n + ";";
}

event GenericConfirmationInput()
{
  heard = heard + "GenericConfirmationInput;";
}

event DoReturnToMain()
{
  heard = heard + "DoReturnToMain;";
}

event DoNextEpisode()
{
  heard = heard + "DoNextEpisode;";
}

event DoExit()
{
  heard = heard + "DoExit;";
}

event DoPlayCredits()
{
  heard = heard + "DoPlayCredits;";
}

' The pointer's and the in-game menus' events and calls.
event OnSecurityCamera(camera is number, floor is number)
{
  heard = heard + "OnSecurityCamera " + floor + " " + camera + ";";
}

event OnCalledSecurity(who is Probe)
{
  heard = heard + "OnCalledSecurity;";
}

event CallSecurityOnMe()
{
  heard = heard + "CallSecurityOnMe;";
}

event ConsultInput(n is number)
{
  heard = heard + "ConsultInput " + n + ";";
}

event OnBBallSetPosition(at is vector3, location is number)
{
  heard = heard + "OnBBallSetPosition " + location + " " + at + ";";
}

event OnCloseBBall()
{
  heard = heard + "OnCloseBBall;";
}

event OnOrderTreat()
{
  heard = heard + "OnOrderTreat;";
}

event OnCurbsideMenu()
{
  heard = heard + "OnCurbsideMenu;";
}

event DoInviteBBall(who is Probe)
{
  heard = heard + "DoInviteBBall;";
}

method CheckConvoTarget()
{
  heard = heard + "CheckConvoTarget;";
}

' The scenario's keeper, as a game's "Persistents".
method KeepPersistents(other is Probe)
{
  Persistents = other;
}

' The lists of the tool tips and the between-episodes screen.
method MakeLists()
{
  skills = [0, 0, 0, 0, 0, 0];
  problemList = [0, 0, 0, 0, 0];
  problemSeverityList = [0, 0, 0, 0, 0];
  baseSkills = [0, 0, 0, 0, 0, 0];
  episodeStartSkills = [0, 0, 0, 0, 0, 0];
  EdictsCompleted = ["Clean the lobby", "Hire a nurse"];
  EdictsFailed = ["Cut the budget"];
}

method Attend(doctor is Probe)
{
  attendingDoc = doctor;
}

method SetDifficulty(level is number)
{
  heard = heard + "SetDifficulty " + level + ";";
}

state Switchboard
{
}
)";

// Ends the run when the scheduler comes back to the first context the second time: one whole pass.
int gCallbacks = 0;
// gCallbacks counts calls; RunOnePass resets it to zero, so the first call of a run answers 1, the
// second 0, the third 1 again.
int32_t EndAfterOnePass(RTInstance) { return ++gCallbacks % 2 == 1 ? 1 : 0; }

// The images of Startup's texture table, both start-up variants included.
constexpr const char* kImages[] = {
    "AOI_OUTER",      "AOI_INNER",      "AOI_POWERS",     "INTERFACE_PLATE_A", "NUMBERS",         "INTERFACE_PLATE_B",
    "RED_NUMBERS",    "GREEN_NUMBERS",  "BIG_NUMBERS",    "BIG_GREEN_NUMBERS", "BIG_RED_NUMBERS", "MAIN_A",
    "MAIN_B",         "MAIN_C",         "MAIN_D",         "STARTUP_TL",        "STARTUP_TR",      "STARTUP_BL",
    "STARTUP_BR",     "STARTUP_800_TL", "STARTUP_800_TR", "STARTUP_800_BL",    "STARTUP_800_BR",  "GENERAL_ICONS",
    "STARTUP_BUTTONS", "PERK_ICONS",    "1024_elements",  "LEFT_BUTTONS",      "RIGHT_BUTTONS",   "CONV_TOPICS",
    "PORTAL_BALLS_A", "PORTAL_BALLS_B", "LOADING_A",      "LOADING_B"};

// Controls of the fixture's form by kind: every control that start-up's steps and the frame name.
constexpr const char* kFixtureLabels[] = {
    "NEU_AFF",          "CAR_AFF",          "TOX_AFF",          "PED_AFF",         "ORT_AFF",
    "GEN_AFF",          "LG_FILE_DOC_NAME", "LG_FILE_EPI_NUM",  "LG_FILE_EPI_NAME", "LG_FILE_SHIFT_TIME",
    "SG_FILE_DOC_NAME", "SG_FILE_EPI_NUM",  "SG_FILE_EPI_NAME", "SG_FILE_SHIFT_TIME", "SP_PRES_LEVEL",
    "EXP_TOX_AFF_LBL",  "EXP_CAR_AFF_LBL",  "EXP_PED_AFF_LBL",  "EXP_GEN_AFF_LBL", "EXP_ORT_AFF_LBL",
    "EXP_NEU_AFF_LBL",  "STD_CARDIO",       "STD_PEDIA",        "STD_ORTH",        "STD_NEURO",
    "STD_TOX",          "STD_GENSURG",      "1_LBL",            "2_LBL",           "A_LBL",
    "GOSSIP_PER1_TYPE", "GOSSIP_PER2_TYPE", "GOSSIP_PER1_LASTNAME", "GOSSIP_PER2_LASTNAME", "GOSSIP_TEXT"};
// Each becomes a 50 by 40 panel of the fixture form.
constexpr const char* kFixturePanels[] = {"MAIN_PANEL",    "CONFIRM_PANEL", "TQ_DROP",        "PS_HINT_PNL",
                                          "PS_HINT_PNL2",  "TI_HINT_PNL",   "SCENARIO_PANEL", "CURB_ACK_PNL"};
// Each becomes a 20 by 20 icon of the fixture form.
constexpr const char* kFixtureIcons[] = {
    "SP_PERK_01",     "SP_PERK_02",   "SP_PERK_03",      "SP_PERK_04",     "BOLT_ICON",     "CONV_LAUGH",
    "CONV_GOSSIP",    "CONV_SOCIAL",  "CONV_WEATHER",    "CONV_CONFIDE",   "CONV_SYMPATHY", "CONV_FLIRT",
    "CONV_LOVE",      "CONV_ANGRY",   "CONV_CRY",        "CONV_PERKS",     "CONV_TALK",     "CONV_DISLIKE",
    "TOPICS_TV",      "TOPICS_SPORTS", "TOPICS_OPERA",   "TOPICS_TRAVEL",  "TOPICS_POLITICS", "TOPICS_DISLIKES",
    "DISLIKE_HEAD_BG", "BOOST_FITNESS", "BOOST_FITNESS_PENALTY", "BOOST_GAMERS", "PROX_ALERT", "FLOOR_TOGGLE",
    "1_ICON",         "2_ICON",       "A_ICON",          "GEN_SKILL",      "TOX_SKILL",     "NEU_SKILL",
    "CAR_SKILL",      "PED_SKILL",    "ORT_SKILL",       "BG_BAR_1",       "BG_BAR_2",      "CONV_BG_BAR_R1",
    "CONV_BG_BAR_R2", "CONV_BG_BAR_L1", "CONV_BG_BAR_L2", "GOSSIP_3ICN",   "GOSSIP_PER1",   "GOSSIP_PER2",
    "SPECIALS_BUTTON", "DEFAULT_PORTAL", "HEAD_SHOT_FRAME", "HEAD_SHOT_ICON", "GAMBIT_HIGHLIGHT"};

// The tap on the core table: the game's resource opens and the releases of what they handed out.
struct ResourceTap {
  // The core table whose entries were replaced; null when no tap is installed, which is how
  // TearDown knows whether to restore.
  CoreTable* table = nullptr;
  // The core's own open and release, which the tapped versions forward to.
  decltype(CoreTable::OpenResourceStream) open = nullptr;
  decltype(CoreTable::ReleaseInstance) release = nullptr;
  // Names of the game-class opens in call order, failed opens included.
  std::vector<std::u16string> opened;
  // Instances handed out by successful game-class opens and not yet released; a multiset so an
  // instance handed out twice needs two releases to leave.
  std::multiset<RTInstance> live;
};
ResourceTap gTap;

// Always forwards first; only opens for the game's class are noted, with a null name noted as
// empty and the instance counted live only when the open succeeded and produced one.
RTSuccess TappedOpen(RTInstance ctx, const char16_t* className, const char16_t* name, RTInstance* out) {
  const RTSuccess result = gTap.open(ctx, className, name, out);
  if (className && std::u16string_view(className) == tesk::game::kClassName) {
    gTap.opened.push_back(name ? name : u"");
    if (result && out && *out) gTap.live.insert(*out);
  }
  return result;
}

// Removes at most one entry for the instance, so releases of instances the tap never saw just pass
// through to the core.
RTSuccess TappedRelease(RTInstance ctx, RTInstance instance) {
  const auto found = gTap.live.find(instance);
  if (found != gTap.live.end()) gTap.live.erase(found);
  return gTap.release(ctx, instance);
}

int32_t gWidthOption = 0;
int32_t gDebugKeysOption = 0;
// Answers option 1 with gWidthOption, 9 with 12, 10 with gDebugKeysOption and any other id with 0,
// and reports success for every id.
int32_t AnswerOption(int32_t id, int32_t* value) {
  *value = id == 1 ? gWidthOption : id == 9 ? 12 : id == 10 ? gDebugKeysOption : 0;
  return 1;
}
// Accepts every option write and keeps nothing.
int32_t TakeOption(int32_t, int32_t) { return 1; }

}  // namespace

// Writes each UTF-16 unit low byte first with no terminator: u"1.5" becomes the six bytes '1' 0
// '.' 0 '5' 0.
std::string Utf16(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// One 640 by 480 form named FIXTURE holding a control for every name in the tables above; each
// child ends with a comma because the tab panel entry always comes last and closes the children
// and the form.
std::string FixtureFormJson() {
  std::string json = R"({"type": "form", "name": "FIXTURE", "width": 640, "height": 480, "children": [)";
  json += R"({"type": "panel", "name": "SS_SSG_PNL", "x": 5, "y": 6, "width": 301, "height": 201},)";
  json += R"({"type": "icon", "name": "CAM_ROT_ICON", "x": 7, "y": 8, "width": 40, "height": 30},)";
  json += R"({"type": "editbox", "name": "SS_SSG_EDIT_BOX", "width": 200, "height": 20, "text": ""},)";
  for (const char* name : kFixturePanels)
    json += std::string(R"({"type": "panel", "name": ")") + name + R"(", "width": 50, "height": 40},)";
  for (const char* name : kFixtureLabels)
    json += std::string(R"({"type": "label", "name": ")") + name + R"(", "text": "text"},)";
  json += R"({"type": "button", "name": "SG_DIF_NORM_BTN", "width": 60, "height": 30},)";
  for (const char* name : kFixtureIcons)
    json += std::string(R"({"type": "icon", "name": ")") + name + R"(", "width": 20, "height": 20},)";
  // Three progress bars, suffixed _1 to _3.
  for (int bar = 1; bar <= 3; ++bar)
    json += R"({"type": "progressbar", "name": "IN_TAB_EXP_REQ_PB_)" + std::to_string(bar) + R"("},)";
  // The second tab page carries a panel with a two-item list box; the first page has none.
  json += R"({"type": "tabpanel", "name": "IN_TAB", "pages": [{"name": "Experience"}, {"name": "Log", "panel":
    {"children": [{"type": "listbox", "name": "IN_TAB_LOG_LOG_LIST", "items": [{"text": "a"}, {"text": "b"}]}]}}]}]})";
  return json;
}

namespace {

// The named streams of a resource file: u32 version, u32 count, then per stream its name (u32
// length, the UTF-16 units and a terminator) and its bytes (u32 size and the bytes). Empty when
// the file is cut short.
std::map<std::string, std::string> ResourceStreams(const std::string& file) {
  std::map<std::string, std::string> streams;
  // Starts past the u32 version, which is never read.
  size_t at = 4;
  const auto word = [&](uint32_t* value) {
    // Refuses a word when fewer than four bytes remain; at never passes file.size(), so the
    // unsigned subtraction cannot wrap.
    if (file.size() - at < 4) return false;
    std::memcpy(value, file.data() + at, 4);
    at += 4;
    return true;
  };
  uint32_t count = 0;
  // A file shorter than four bytes is caught here before word runs, so at starts within the file.
  if (file.size() < at || !word(&count)) return {};
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    // Needs room for the name's units plus the two-byte terminator.
    if (!word(&length) || (file.size() - at) / 2 < length + 1) return {};
    std::string name;
    // Keeps only the low byte of each unit: a name stored as 'F' 0 '0' 0 0 0 with length 2 reads
    // "F0" and moves at on by 6.
    for (uint32_t unit = 0; unit < length; ++unit) name += file[at + 2 * unit];
    at += 2 * (length + 1);
    uint32_t size = 0;
    if (!word(&size) || file.size() - at < size) return {};
    // A later stream with the same name replaces the earlier one.
    streams[name] = file.substr(at, size);
    at += size;
  }
  return streams;
}

}  // namespace

// The cache is static, so a JSON text compiled by one test is reused by every later test in the
// process; only texts not yet cached are compiled, each once, in a single kivopack run. The result
// has one entry per input in input order, duplicates included.
std::vector<std::string> CompiledForms(const std::vector<std::string>& jsons) {
  static std::map<std::string, std::string> compiled;
  std::vector<std::string> missing;
  for (const std::string& json : jsons)
    if (!compiled.contains(json) && std::find(missing.begin(), missing.end(), json) == missing.end())
      missing.push_back(json);
  if (!missing.empty()) {
    tesk::testing::TempDir dir;
    std::string streams = R"({"streams": [)";
    for (size_t i = 0; i < missing.size(); ++i) {
      // Stream names F0, F1, ... tie each stream in the output back to its index in missing.
      const std::string name = "F" + std::to_string(i);
      tesk::testing::WriteFile(dir.path() / (name + ".json"), missing[i]);
      streams += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "form": ")" + name + R"(.json"})";
    }
    tesk::testing::WriteFile(dir.path() / "streams.json", streams + "]}");
    const auto run = tesk::testing::RunCommand(tesk::BuildPath(KIVOPACK).string() + " resource " +
                                                   tesk::testing::Quoted((dir.path() / "streams.json").string()) + " " +
                                                   tesk::testing::Quoted((dir.path() / "F.resource").string()),
                                               dir.path());
    // A failing run is reported here, and every form the output lacks is then stored as empty
    // bytes.
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> made = ResourceStreams(tesk::testing::ReadFile(dir.path() / "F.resource"));
    for (size_t i = 0; i < missing.size(); ++i) compiled[missing[i]] = made["F" + std::to_string(i)];
  }
  std::vector<std::string> forms;
  for (const std::string& json : jsons) forms.push_back(compiled[json]);
  return forms;
}

std::string CompiledForm(const std::string& json) { return CompiledForms({json}).front(); }

// Compiles every description in one run and reads each into a newly allocated form that the caller
// owns; a form that fails to read is still returned, with the failure reported against its path.
std::vector<tesk::game::gui::TeskForm*> FormsFromFiles(const std::vector<std::filesystem::path>& descriptions) {
  std::vector<std::string> jsons;
  for (const std::filesystem::path& description : descriptions) jsons.push_back(tesk::testing::ReadFile(description));
  const std::vector<std::string> compiled = CompiledForms(jsons);
  std::vector<tesk::game::gui::TeskForm*> forms;
  for (size_t i = 0; i < descriptions.size(); ++i) {
    forms.push_back(new tesk::game::gui::TeskForm());
    const kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(compiled[i]);
    EXPECT_EQ(tesk::game::gui::ReadFormDefinition(stream.get(), forms.back()), kRTSuccess) << descriptions[i];
  }
  return forms;
}

tesk::game::gui::TeskForm* FormFromFile(const std::filesystem::path& description) {
  return FormsFromFiles({description}).front();
}

// MENU_MAIN is listed twice; the set in CompleteResources keeps one copy.
std::vector<std::string> FormNames1024() {
  return {"MENU_SECURITY",     "MENU_CHAR_SCREEN",  "MENU_BBALL_SETUP",   "MENU_MAIN",
          "MENU_LOAD",         "MENU_SAVE",         "PERK_SWAP",          "MM_DOCTOR",
          "MM_PATIENT",        "MENU_INFO_SCREEN",  "MENU_TOPICS_SCREEN", "MENU_GAME_OPTIONS_SCREEN",
          "MENU_MAIN",         "MENU_QUICK_SAVE",   "MENU_START_GAME",    "MENU_MAIN_ICONS",
          "MENU_CURBSIDE_SCREEN", "MENU_CURBSIDE_POPUP", "MENU_PICK_STAFF_SCREEN", "MENU_PATIENT_DATA",
          "MENU_SPECIALS",     "MENU_GAME_OVER",    "MENU_BETWEEN_EP",    "MENU_GENERIC",
          "MENU_CONFIRMATION", "MENU_STAFF_MGT_1",  "MENU_STAFF_MGT_2",   "MENU_STAFF_MGT_3",
          "MENU_CHEAT",        "MENU_PAT_TOOLTIP",  "MENU_DOC_TOOLTIP",   "MENU_ICONS_1",
          "MENU_EDICT_BOX",    "MENU_WARNING",      "MENU_TUT_CONT",      "HUD_PANEL_1024",
          "MENU_GOSSIP",       "MENU_EPILOGUE",     "MENU_HESTLOW_FIRE",  "MENU_ANTIDOTE",
          "HUD_CONVO_1024"};
}

// MENU_BBALL_SETUP and MENU_CHEAT keep their names, MENU_ICONS_1 becomes MENU_ICONS_800, a _1024
// suffix becomes _800 (HUD_PANEL_1024 gives HUD_PANEL_800), and any other name gets _800 added.
std::vector<std::string> FormNames800() {
  std::vector<std::string> names;
  for (const std::string& name : FormNames1024()) {
    if (name == "MENU_BBALL_SETUP" || name == "MENU_CHEAT")
      names.push_back(name);
    else if (name == "MENU_ICONS_1")
      names.push_back("MENU_ICONS_800");
    else if (name.ends_with("_1024"))
      names.push_back(name.substr(0, name.size() - 4) + "800");
    else
      names.push_back(name + "_800");
  }
  return names;
}

// Every image gets the same tiny PNG and every distinct form name, from both lists plus
// MENU_MAIN_ICONS_DEBUG, gets the same compiled fixture form; the five tuning values are stored as
// UTF-16 text.
std::vector<ResourceItem> CompleteResources() {
  const std::vector<uint8_t> png = tesk::testing::TinyPng();
  std::vector<ResourceItem> items;
  for (const char* image : kImages) items.push_back({image, std::string(png.begin(), png.end())});
  std::set<std::string> forms;
  for (const auto& names : {FormNames1024(), FormNames800(), std::vector<std::string>{"MENU_MAIN_ICONS_DEBUG"}})
    forms.insert(names.begin(), names.end());
  const std::string form = CompiledForm(FixtureFormJson());
  for (const std::string& name : forms) items.push_back({name, form});
  for (const auto& [name, text] : {std::pair{"AOI_RADIUS", u"1.5"}, {"BEAN_DISTANCE", u"0.6"}, {"BEAN_SIZE", u"0.25"},
                                   {"BEAN_SPEED", u"2"}, {"AOI_ADDITIVE", u"3.75"}})
    items.push_back({name, Utf16(text)});
  return items;
}

// Each pair is a resource name and a JSON file under folder; compiled[i] lines up with forms[i]
// because the fixture's JSON goes last. A name that CompleteResources does not hold is not added.
std::vector<ResourceItem> ResourcesWithForms(const std::vector<std::pair<const char*, const char*>>& forms,
                                             const std::filesystem::path& folder) {
  std::vector<std::string> jsons;
  for (const auto& form : forms) jsons.push_back(tesk::testing::ReadFile(folder / form.second));
  // The fixture's form and these in one run of kivopack.
  jsons.push_back(FixtureFormJson());
  const std::vector<std::string> compiled = CompiledForms(jsons);
  std::vector<ResourceItem> items = CompleteResources();
  for (size_t i = 0; i < forms.size(); ++i)
    for (ResourceItem& item : items)
      if (item.name == forms[i].first) item.bytes = compiled[i];
  return items;
}

// Takes the named forms' bytes straight from an already built game resource; a name the file lacks
// is reported and keeps the fixture form.
std::vector<ResourceItem> ResourcesWithGameForms(const std::vector<std::string>& forms,
                                                 const std::filesystem::path& gameResource) {
  const std::map<std::string, std::string> built = ResourceStreams(tesk::testing::ReadFile(gameResource));
  std::vector<ResourceItem> items = CompleteResources();
  for (const std::string& form : forms) {
    const auto found = built.find(form);
    EXPECT_NE(found, built.end()) << gameResource << " holds no " << form;
    for (ResourceItem& item : items)
      if (found != built.end() && item.name == form) item.bytes = found->second;
  }
  return items;
}

std::vector<std::u16string> AllFonts() { return {u"Verdana", u"Verdana14o", u"Verdana18o", u"Monospaced32"}; }

// The resource file has to be on disk before the game's library is registered, so it is written
// last here.
void GameTest::InstallMore(tesk::testing::CoreHost& host) {
  const std::vector<std::string> leftOut = LeftOut();
  for (std::string_view name : kComponents)
    if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  host.InstallComponent(tesk::BuildPath(RECORDING_ACTOR));
  host.InstallComponent(tesk::BuildPath(RECORDING_FONT));
  // Beside the game's library, where the core looks for it when the library is registered.
  tesk::testing::WriteFile(host.root() / "components/RTTeskGame.resource", tesk::testing::ResourceFile(Resources()));
}

void GameTest::SetUp() {
  // The last argument 0 keeps a value already in the environment; otherwise OpenAL Soft is given
  // its null backend.
  setenv("ALSOFT_DRIVERS", "null", 0);
  // The manual clock is set before the base SetUp, so the host starts on it.
  platform::SetManualClock(1'000'000'000);
  SoftwareRasterizer::SetUp();
  ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, scripting::kClassName, &varno_, 1, nullptr));
  const std::filesystem::path file = host_.root() / "classes/Probe.varno";
  tesk::testing::WriteFile(host_.root() / "classes/Thing.varno", kThingSource);
  tesk::testing::WriteFile(file, kProbeSource);
  const std::u16string folder = platform::FromUtf8((host_.root() / "classes/").string());
  // Adds the folder holding both class files to the search path before Probe, which is declared on
  // Thing, is parsed.
  ASSERT_TRUE(scripting::AddSearchPath(varno_, folder.c_str()));
  const std::u16string wide = platform::FromUtf8(file.string());
  uint32_t parsedType = 0;
  // Parsing Probe creates table_; each extra class from MoreClasses is parsed into that same table
  // before its code is generated.
  ASSERT_TRUE(scripting::VarnoParseBrellinAnsiFile(varno_, wide.c_str(), &parsedType, &table_, nullptr))
      << host_.DebugLog();
  for (const auto& [name, source] : MoreClasses()) {
    const std::filesystem::path more = host_.root() / ("classes/" + name + ".varno");
    tesk::testing::WriteFile(more, source);
    const std::u16string path = platform::FromUtf8(more.string());
    scripting::TypeTable made = nullptr;
    ASSERT_TRUE(scripting::VarnoParseBrellinAnsiFile(varno_, path.c_str(), &parsedType, &made, table_))
        << host_.DebugLog();
  }
  ASSERT_TRUE(scripting::TypeTableGenerateCode(varno_, table_));
  ASSERT_TRUE(scripting::TypeTableRetrieveTypeIdxByName(varno_, table_, u"Probe", &probeType_));
  ASSERT_TRUE(scripting::TypeTableRetrieveTypeIdxByName(varno_, table_, u"Thing", &thingType_));
  ASSERT_TRUE(scripting::VarnoVMFactory(varno_, &vm_));
  ASSERT_TRUE(scripting::VarnoVMSetTypeTable(varno_, vm_, table_));
  // The host callback is what lets RunOnePass end a run after one pass.
  ASSERT_TRUE(scripting::VarnoVMSetHostCallback(varno_, vm_, EndAfterOnePass, nullptr));
  core().GetFirstInstanceByString(nullptr, tesk::game::kClassName, game_.out(), 1, nullptr);
  ASSERT_NE(game_.get(), nullptr);
  // A library that stayed loaded from an earlier test starts as a freshly loaded one.
  *record().library = tesk::game::GameLibrary{};
  // The original entries are saved before being replaced, so TappedOpen and TappedRelease can
  // forward and TearDown can restore them.
  gTap = ResourceTap{};
  gTap.table = &core();
  gTap.open = core().OpenResourceStream;
  gTap.release = core().ReleaseInstance;
  core().OpenResourceStream = TappedOpen;
  core().ReleaseInstance = TappedRelease;

  const std::vector<std::u16string> fonts = Fonts();
  // Without fonts SetUp ends here, with the tap already installed.
  if (fonts.empty()) return;
  RTInstance root = nullptr;
  ASSERT_TRUE(core().GetRoot(nullptr, &root));
  kivo::InstanceRef fontFolder;
  ASSERT_TRUE(core().CreateInstanceByString(root, u"RTComponent", fontFolder.out(), 0, 0));
  // Only the root reference taken by GetRoot is released; the new folder stays held by fontFolder.
  core().ReleaseInstance(nullptr, root);
  ASSERT_TRUE(core().SetInstanceName(nullptr, fontFolder.get(), u"Fonts"));
  for (const std::u16string& name : fonts) {
    kivo::InstanceRef font;
    ASSERT_TRUE(core().CreateInstanceByString(fontFolder.get(), u"RTFont", font.out(), 0, 0));
    ASSERT_TRUE(core().SetInstanceName(nullptr, font.get(), name.c_str()));
    fonts_.push_back(std::move(font));
  }
  // The folder goes in last, so TearDown, erasing from the front, releases every font before the
  // folder.
  fonts_.push_back(std::move(fontFolder));
}

void GameTest::TearDown() {
  // The game reference is dropped first, before the fonts, the tap and the VM.
  game_.Reset();
  while (!fonts_.empty()) fonts_.erase(fonts_.begin());
  // Restores the core table only when SetUp got as far as installing the tap.
  if (gTap.table) {
    gTap.table->OpenResourceStream = gTap.open;
    gTap.table->ReleaseInstance = gTap.release;
    gTap = ResourceTap{};
  }
  if (varno_) {
    // The VM is destroyed before its type table, and the scripting instance is released last.
    scripting::VarnoVMDestructor(varno_, vm_);
    scripting::TypeTableDestructor(varno_, table_);
    core().ReleaseInstance(nullptr, varno_);
  }
  SoftwareRasterizer::TearDown();
  platform::UseRealClock();
}

// AnswerOption reads the stored width and debug-keys values when the game asks; the option
// callbacks are registered before the window is given, with a null handle and the given size.
void GameTest::GiveWindow(int32_t width, uint32_t windowWidth, uint32_t windowHeight, int32_t debugKeys) {
  gWidthOption = width;
  gDebugKeysOption = debugKeys;
  ASSERT_TRUE(kivo::CallMethod(game(), tesk::game::kLevel, tesk::game::kSetOptionCallbacks, TakeOption, AnswerOption));
  ASSERT_TRUE(kivo::CallMethod(game(), tesk::game::kLevel, tesk::game::kSetMainWindowHandle, static_cast<void*>(nullptr),
                               windowWidth, windowHeight));
}

// Game-class opens since SetUp, failed ones included.
const std::vector<std::u16string>& GameTest::OpenedResources() const { return gTap.opened; }

scripting::Symbol GameTest::NewThing() {
  scripting::Symbol object = nullptr;
  EXPECT_TRUE(scripting::VarnoVMConstructObject(varno_, vm_, thingType_, &object));
  return object;
}

scripting::Symbol GameTest::NewObjectOf(const char16_t* className) {
  uint32_t type = 0;
  scripting::Symbol object = nullptr;
  EXPECT_TRUE(scripting::TypeTableRetrieveTypeIdxByName(varno_, table_, className, &type));
  EXPECT_TRUE(scripting::VarnoVMConstructObject(varno_, vm_, type, &object));
  return object;
}

// Game-class instances opened successfully and not yet released through the core table.
int GameTest::LiveResourceStreams() const { return static_cast<int>(gTap.live.size()); }

scripting::Symbol GameTest::NewProbe() {
  scripting::Symbol object = nullptr;
  EXPECT_TRUE(scripting::VarnoVMConstructObject(varno_, vm_, probeType_, &object));
  return object;
}

// MakeLists runs in the Switchboard context so every list attribute is filled before the probe is
// handed out.
scripting::Symbol GameTest::NewProbeWithLists() {
  const scripting::Symbol object = NewProbe();
  EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno_, vm_, object, u"Switchboard", 0));
  EXPECT_TRUE(scripting::RunMethodByName(varno_, vm_, object, u"MakeLists", 1));
  return object;
}

// An empty argument list is passed as a null pointer, and a null result is replaced with a local
// cell; arguments is taken by value, so its data lasts for the whole call.
RTSuccess GameTest::CallScript(varno::NativeMethodSlot slot, std::vector<Cell> arguments, Cell* result, scripting::Symbol object) {
  Cell ignored{};
  return kivo::CallMethod(game(), tesk::game::kLevel, slot, object, static_cast<uint32_t>(arguments.size()),
                          arguments.empty() ? nullptr : arguments.data(), result ? result : &ignored, vm_);
}

// Resets the counter so EndAfterOnePass ends this run after one pass, whatever earlier runs did.
void GameTest::RunOnePass(scripting::Symbol object) {
  gCallbacks = 0;
  ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno_, vm_, object, u"Switchboard", 0));
  scripting::VarnoVMRun(varno_, vm_);
}

void GameTest::SetText(scripting::Symbol object, const char16_t* name, const char16_t* text) {
  Cell value{};
  value.type = varno::kTypeString;
  value.value.text = const_cast<char16_t*>(text);
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, &value));
}

void GameTest::SetNumber(scripting::Symbol object, const char16_t* name, int32_t number) {
  const Cell value = NumberCell(number);
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, &value));
}

// A failed read is reported and gives 0, the zeroed cell's number.
int32_t GameTest::Number(scripting::Symbol object, const char16_t* name) {
  Cell value{};
  EXPECT_TRUE(scripting::SymbolReadAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, varno::kTypeNumber,
                                             &value));
  return value.value.number;
}

// Empty when the read fails or gives no text; otherwise the returned text is converted and then
// freed with the core's ArrayFree.
std::string GameTest::TextOf(scripting::Symbol object, const char16_t* name) {
  Cell value{};
  if (!scripting::SymbolReadAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, varno::kTypeString,
                                      &value) ||
      !value.value.text)
    return "";
  const std::string text = platform::ToUtf8(value.value.text);
  core().ArrayFree(nullptr, value.value.text);
  return text;
}

// from is a byte offset into the log, clamped to its size, so an offset past the end gives no
// lines.
std::vector<std::string> GameTest::LogLines(size_t from) const {
  const std::string text = host_.DebugLog();
  std::vector<std::string> lines;
  std::istringstream log(text.substr(std::min(from, text.size())));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// Counts lines, so a line holding the text twice counts once.
size_t GameTest::Logged(const std::string& text, size_t from) const {
  size_t count = 0;
  for (const std::string& line : LogLines(from)) count += line.find(text) != std::string::npos;
  return count;
}

// Opens the audio device and creates the speech source and the first effect voice's source, then
// marks the log's current line count so Sounds reports only later lines.
void GameTest::HearSounds() {
  tesk::game::GamePrivateData& game = record();
  ASSERT_TRUE(kivo::audio_service::InitDevice(game.audioService));
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &game.speechSource, 0, 1));
  ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::audio_source::kClassName, &game.sfxVoices[0].source, 0, 1));
  soundsSeen_ = LogLines().size();
}

// Takes the text between the marker and the next ')' on each new line, or the rest of the line
// when no ')' follows; "Unable to find the buffer (hello)" gives "hello".
std::vector<std::string> GameTest::Sounds() {
  const std::vector<std::string> lines = LogLines();
  std::vector<std::string> sounds;
  const std::string marker = "Unable to find the buffer (";
  for (size_t i = soundsSeen_; i < lines.size(); ++i)
    if (const size_t at = lines[i].find(marker); at != std::string::npos)
      sounds.push_back(lines[i].substr(at + marker.size(), lines[i].find(')', at) - at - marker.size()));
  // Moves the mark, so each line is reported at most once.
  soundsSeen_ = lines.size();
  return sounds;
}

Cell GameTest::NumberCell(int32_t n) {
  Cell cell{};
  cell.type = varno::kTypeNumber;
  cell.value.number = n;
  return cell;
}

Cell GameTest::TextCell(const char16_t* text) {
  Cell cell{};
  cell.type = varno::kTypeString;
  cell.value.text = const_cast<char16_t*>(text);
  return cell;
}

// Writes one element of a list attribute; a failure names the attribute.
void GameTest::SetElement(scripting::Symbol object, const char16_t* name, uint32_t element, int32_t number) {
  const Cell value = NumberCell(number);
  ASSERT_TRUE(scripting::SymbolWriteAttribute(varno_, vm_, object, name, element, &value)) << platform::ToUtf8(name);
}

Cell GameTest::RealCell(float r) {
  Cell cell{};
  cell.type = varno::kTypeReal;
  cell.value.real = r;
  return cell;
}

// The type stays the zeroed default; only the pointer is set.
Cell GameTest::PointerCell(void* p) {
  Cell cell{};
  cell.value.pointer = p;
  return cell;
}

Cell GameTest::ObjectCell(void* object) { return varno::ObjectCell(static_cast<varno::RTVarnoSymbol*>(object)); }

Cell GameTest::VectorCell(RTFVector3D* vector) { return varno::VectorCell(vector); }

}  // namespace gametest
