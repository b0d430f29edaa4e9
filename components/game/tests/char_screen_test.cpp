// The character screen over its own form, on a started game whose two doctor bodies are assembled
// skins with three outfits and four self-lit triangles (the hair, eye and scrubs slots and the
// street clothes, each drawing in the colour it is given as a constant colour), a player of a class with every member the screen and the
// mark file write, and a data root in a fresh folder: stars, affinities, swatches, outfits, OK and
// cancel, the doctor file and its character block, and the mark file's methods.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

#include "build_paths.h"
#include "char_screen.h"
#include "color_box.h"
#include "edit_box.h"
#include "form.h"
#include "game_fixture.h"
#include "host/stream_bytes.h"
#include "host/temp_dir.h"
#include "kivo/material/material_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/poly_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "label.h"
#include "menu_screens.h"
#include "panel.h"
#include "platform/clock.h"
#include "platform/utf.h"
#include "progress_bar.h"
#include "recorded_calls.h"
#include "screen_mode.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr uint32_t kMinusKey = 0xBD;  // the hyphen's key

constexpr char kDoctorClass[] = R"(Doc is Thing;

attributes
{
  baseChm is number;
  baseInt is number;
  baseCon is number;
  baseDex is number;
  gender is number;
  bScrubs is bool;
  playerName is string;
  expGeneral is real;
  prestige is number;
  expSpecific is list;
  baseSkills is list;
  bmTechDispos is list;
  bmTechSubDispos is list;
  bmNurseDispos is list;
  bmNurseSubDispos is list;
  bmDoctorDispos is list;
}

method MakeLists()
{
  expSpecific = [0, 0, 0, 0, 0, 0];
  baseSkills = [0, 0, 0, 0, 0, 0];
  bmTechDispos = [0, 0];
  bmTechSubDispos = [0, 0];
  bmNurseDispos = [0, 0];
  bmNurseSubDispos = [0, 0];
  bmDoctorDispos = [7];
}

state Switchboard
{
}
)";
constexpr char kHostClass[] = R"(Host is Thing;

attributes
{
  GamePlayer is Doc;
}

method constructor()
{
}
)";

// While it lives, a file of the process takes no more than `bytes` bytes: a write past them fails
// as on a full disk (without the signal that would end the process).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, signal_);
  }

 private:
  rlimit before_{};
  sighandler_t signal_ = nullptr;
};

// The offsets at which the items of a file end, from the items' sizes; the first is 0, the whole
// file's end is left out.
std::vector<size_t> ItemEnds(std::initializer_list<size_t> sizes) {
  std::vector<size_t> ends = {0};
  std::partial_sum(sizes.begin(), sizes.end() - 1, std::back_inserter(ends));
  return ends;
}

// Little-endian bytes of the values, as the files hold them.
struct Bytes {
  std::string data;
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& F32(float f) { return U32(std::bit_cast<uint32_t>(f)); }
  Bytes& Colour(float r, float g, float b) { return F32(r).F32(g).F32(b); }
  Bytes& Text(std::u16string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    if (text.empty()) return *this;
    for (char16_t c : text) data.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
    data.append(2, '\0');
    return *this;
  }
};

// The character block of a male doctor of the start colours, as the files hold it.
std::string Block(std::array<uint32_t, 4> stars, uint32_t pool, std::u16string_view name = u"Unnamed") {
  Bytes b;
  b.U32(0x500).Colour(215.0f / 255.0f, 219.0f / 255.0f, 140.0f / 255.0f).Colour(0.0f, 122.0f / 255.0f, 224.0f / 255.0f)
      .Colour(54.0f / 255.0f, 178.0f / 255.0f, 175.0f / 255.0f);
  b.data.push_back(1);
  b.U32(0);
  for (uint32_t count : stars) b.U32(count);
  b.U32(0).U32(pool).Text(name).Text(u"Root:MaleDocVezarE");
  return b.data;
}
// Dexterity 5, charisma 2, intelligence 5: what SpendAll gives.
std::string SpentBlock() { return Block({5, 0, 2, 5}, 0); }

class CharScreen : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_CHAR_SCREEN", "menu_char_screen.json"},
                               {"MENU_MAIN_ICONS", "menu_main_icons.json"},
                               {"MENU_CONFIRMATION", "menu_confirmation.json"},
                               {"MENU_START_GAME", "menu_start_game.json"},
                               {"MENU_MAIN", "menu_main.json"},
                               {"MENU_LOAD", "menu_load.json"},
                               {"MENU_SAVE", "menu_save.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }
  void InstallMore(tesk::testing::CoreHost& host) override {
    GameTest::InstallMore(host);
    for (std::string_view name : {"RTEditable", "RTRenderable", "RTMaterial", "RTPolyModel", "RTBoneModel", "RTTeskSkin",
                                  "RTSceneNode", "RTTeskSceneNode", "RTSceneTree", "RTCamera", "RTLight",
                                  "RTInfDirLight", "RTRigid", "RTArticulated", "RTAnimTrack"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    return {{"Doc", kDoctorClass}, {"Host", kHostClass}};
  }
  void SetUp() override {
    GameTest::SetUp();
    for (const char16_t* name : {u"MaleDocVezarE", u"FemaleDocVezarE"}) bodies_.push_back(Stored(nullptr, name, kivo::tesk_skin::kClassName));
    for (RTInstance body : {bodies_[0].get(), bodies_[1].get()})
      for (int outfit = 0; outfit < 3; ++outfit)
        EXPECT_TRUE(kivo::tesk_skin::AddPartVariant(body, game::kOutfitGroup, nullptr, 0));
    // The idle motion under its folders.
    RTInstance folder = nullptr;
    for (const char16_t* name : {u"Characters", u"Assets", u"Motions"}) {
      bodies_.push_back(Stored(folder, name, u"RTComponent"));
      folder = bodies_.back().get();
    }
    bodies_.push_back(Stored(folder, u"CharScreenIdle", u"RTAnimTrack"));
    GiveWindow(1024, 1024, 768);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    ASSERT_NE(record().charScreen, nullptr);
    Dress(bodies_[0].get());
    Dress(bodies_[1].get());
    const std::u16string root = platform::FromUtf8(data_.path().string() + "/");
    kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
    ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &record().dataRoot));
    host_object_ = NewObjectOf(u"Host");
    player_ = NewObjectOf(u"Doc");
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), player_, u"Switchboard", 0));
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), player_, u"MakeLists", 1));
    record().vm = vm();
    record().gameObject = host_object_;
    record().playerObject = player_;
    Cell bound = PointerCell(player_);
    bound.type = varno::kFirstClassType;
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), host_object_, u"GamePlayer",
                                                scripting::kWholeAttribute, &bound));
    NewCharacter();
  }

  void TearDown() override {
    bodies_.clear();
    GameTest::TearDown();
  }

  // A new instance of the class under the parent (null: Root), named.
  kivo::InstanceRef Stored(RTInstance parent, const char16_t* name, const char16_t* className) {
    kivo::InstanceRef made;
    EXPECT_TRUE(core().CreateInstanceByString(parent, className, made.out(), 0, 0));
    EXPECT_TRUE(core().SetInstanceName(nullptr, made.get(), name));
    return made;
  }

  // Mesh group g (0 to 3) is a triangle of its own self-lit material: the hair, eye and scrubs
  // slots and the street clothes.
  void Dress(RTInstance body) {
    namespace r = kivo::rasterizer;
    const RTFVector3D corners[] = {{0, 0, 0, 0}, {0.1f, 0, 0, 0}, {0, 0.1f, 0, 0}};
    ASSERT_TRUE(kivo::poly_model::SetVectorListF(body, corners, 3));
    std::vector<RTInstance> materials;
    for (int g = 0; g < 4; ++g) {
      bodies_.push_back(Stored(nullptr, kivo::Format(u"Material%d", static_cast<int32_t>(bodies_.size())).c_str(),
                               kivo::material::kClassName));
      ASSERT_TRUE(kivo::material::SetSelfIllumination(bodies_.back().get(), 1.0f));
      materials.push_back(bodies_.back().get());
    }
    ASSERT_TRUE(kivo::poly_model::SetMaterialList(body, materials.data(), 4));
    for (uint32_t g = 0; g < 4; ++g) {
      RTPrimitive* triangle = nullptr;
      ASSERT_TRUE(r::CreatePrimitive(record().rasterizer, r::kTriangleList, &triangle));
      ASSERT_TRUE(r::ResizePrimitiveList(record().rasterizer, triangle, 1));
      std::copy_n(std::begin({0u, 1u, 2u}), 3, triangle->indices);
      triangle->materialIndex = g;
      ASSERT_TRUE(kivo::poly_model::AddPrimitive(body, r::kTriangleList, triangle));
    }
    for (uint32_t slot = 0; slot < 3; ++slot)
      ASSERT_TRUE(kivo::tesk_skin::SetSlotGroups(body, static_cast<kivo::tesk_skin::ColourSlot>(slot), &slot, 1));
    const uint32_t street = 3;
    ASSERT_TRUE(kivo::tesk_skin::SetStreetGroups(body, &street, 1));
  }
  // The preview drawn into its panel: each mesh group drawn, with the constant colour it drew in.
  std::vector<std::string> PreviewGroups() {
    StartRecording();
    forms().characterScreen->FindWidgetByName(u"CD_DBX_PNL")->Draw(0, 0, record().rasterizer);
    std::vector<std::string> groups;
    std::string colour;
    for (const std::string& line : Recorded()) {
      if (line.starts_with("SetColorRGBA(")) colour = line.substr(13, line.find(')') - 13);
      const size_t material = line.find("material ");
      if (line.starts_with("DrawPrimitive(") && material != std::string::npos)
        groups.push_back(line.substr(material + 9, 1) + ": " + colour);
    }
    return groups;
  }
  static std::string Rgb(const RTFColorRGB& c) {
    std::string text;
    for (float v : {c.r, c.g, c.b, 1.0f}) {
      char digits[32];
      text.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
      text += ", ";
    }
    return text.substr(0, text.size() - 2);
  }

  // The character block of the screen's choices, as a mark file (mark9.bm) holds it.
  std::string BlockOut() {
    EXPECT_EQ(Call(game::kBMStartSave, {NumberCell(9), TextCell(u"")}), 1);
    EXPECT_EQ(Call(game::kBMEndSave), 1);
    return tesk::testing::ReadFile(Data("mark9.bm")).substr(MarkHead(u"").size());
  }
  std::vector<int32_t> Bars() {
    std::vector<int32_t> bars;
    for (const char16_t* bar : {u"CD_PER_PBR_DEX_PBR", u"CD_PER_PBR_CON_PBR", u"CD_PER_PBR_CHM_PBR", u"CD_PER_PBR_INT_PBR",
                                u"CD_PER_PBR_PRS_PBR"})
      bars.push_back(Bar(bar));
    return bars;
  }

  // The main menu's New Game: the screen opens reset.
  void NewCharacter() {
    record().ScreenMode = game::ScreenMainMenu;
    Press(forms().mainIcons, u"MS_NG_BTN");
    ASSERT_EQ(record().ScreenMode, game::ScreenCharCreate);
  }
  game::ScreenForms& forms() { return record().forms; }
  game::RTTeskGameCharScreen& screen() { return *record().charScreen; }
  gui::TeskIWidget* Widget(const char16_t* name) { return forms().characterScreen->FindWidgetByName(name); }
  void Press(gui::TeskForm* form, const char16_t* name, int times = 1) {
    const gui::TeskIWidget* control = form->FindWidgetByName(name);
    ASSERT_NE(control, nullptr) << platform::ToUtf8(name);
    for (int i = 0; i < times; ++i)
      kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, control->AbsoluteX() + control->GetWidth() / 2,
                       control->AbsoluteY() + control->GetHeight() / 2);
  }
  void Click(const char16_t* name, int times = 1) { Press(forms().characterScreen, name, times); }
  int32_t Bar(const char16_t* name) { return static_cast<gui::TeskProgressBar*>(Widget(name))->GetMax(); }
  std::string Rating(const char16_t* label) {
    return platform::ToUtf8(static_cast<gui::TeskLabel*>(Widget(label))->GetText());
  }
  void SetName(const char16_t* name) { static_cast<gui::TeskEditBox*>(Widget(u"CD_CRE_NAM_EBX"))->SetText(name); }
  // Types the text as a player does: a key a unit, shift with the capitals.
  void Type(const std::string& text) {
    for (const char unit : text) {
      const uint32_t key = unit >= 'a' && unit <= 'z' ? static_cast<uint32_t>(unit - 0x20)
                           : unit == '-'               ? kMinusKey
                                                       : static_cast<uint32_t>(unit);
      kivo::CallMethod(game(), game::kLevel, game::kKeyDown, key, unit >= 'A' && unit <= 'Z' ? 1u : 0u);
    }
  }
  // The text the box draws (the last the fonts were asked to draw), with its place.
  std::string Drawn(gui::TeskIWidget* box) {
    box->Draw(0, 0, record().rasterizer);
    std::string text;
    for (const std::string& line : LogLines())
      if (line.starts_with("RTFont.DrawText(")) text = line;
    return text;
  }
  // Intelligence 5, dexterity 5, charisma 2: the pool is empty.
  void SpendAll() {
    Click(u"CD_PER_PBR_INT_PLS_ICN", 5);
    Click(u"CD_PER_PBR_DEX_PLS_ICN", 5);
    Click(u"CD_PER_PBR_CHM_PLS_ICN", 2);
  }
  std::filesystem::path Data(const std::string& file) const { return data_.path() / file; }
  const gui::Colour& Outline(const char16_t* swatch) {
    return static_cast<gui::TeskColorBox*>(Widget(swatch))->GetOutline();
  }

  int32_t Call(varno::NativeMethodSlot slot, std::vector<Cell> arguments = {}) {
    Cell result = NumberCell(-7);
    EXPECT_EQ(CallScript(slot, std::move(arguments), &result), kRTSuccess);
    return result.value.number;
  }
  // Mark `number` as the sample's script writes it: experience 250, prestige 120, two values a
  // group and the third group empty.
  void WriteMark(int32_t number, const char16_t* name = u"Ada") {
    EXPECT_EQ(Call(game::kBMStartSave, {NumberCell(number), TextCell(name)}), 1);
    EXPECT_EQ(Call(game::kBMSetPlayerExp, Numbers({250, 10, 20, 30, 40, 50, 60})), 1);
    EXPECT_EQ(Call(game::kBMSetPlayerSkills, Numbers({1, 2, 3, 4, 5, 6})), 1);
    EXPECT_EQ(Call(game::kBMSetPlayerAttributes, Numbers({120, 70, 120, 90})), 1);
    EXPECT_EQ(Call(game::kBMSetPlayerPrestige, Numbers({120})), 1);
    for (int32_t group = 0; group < 5; ++group) {
      EXPECT_EQ(Call(game::kBMSetDispoCount, Numbers({group, group == 2 ? 0 : 2})), 1);
      if (group == 2) continue;
      EXPECT_EQ(Call(game::kBMSetDispo, Numbers({group * 10 + 1})), 1);
      EXPECT_EQ(Call(game::kBMSetDispo, Numbers({group * 10 + 2})), 1);
    }
    EXPECT_EQ(Call(game::kBMEndSave), 1);
  }
  static std::vector<Cell> Numbers(std::initializer_list<int32_t> numbers) {
    std::vector<Cell> cells;
    for (int32_t n : numbers) cells.push_back(NumberCell(n));
    return cells;
  }
  // A mark file's bytes before the character block.
  static std::string MarkHead(std::u16string_view name) {
    return Bytes{}.U32(0x10000).U32(0xAB00C000).Text(name).data;
  }
  // The file's bytes after the character block, as WriteMark writes them.
  static std::string MarkTail() {
    Bytes b;
    for (uint32_t v : {250, 10, 20, 30, 40, 50, 60, 1, 2, 3, 4, 5, 6, 120, 70, 120, 90, 120}) b.U32(v);
    for (uint32_t group = 0; group < 5; ++group) {
      b.U32(group).U32(group == 2 ? 0 : 2);
      if (group != 2) b.U32(group * 10 + 1).U32(group * 10 + 2);
    }
    return b.data;
  }
  float Real(scripting::Symbol object, const char16_t* name) {
    Cell value{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), object, name, scripting::kWholeAttribute,
                                               varno::kTypeReal, &value));
    return value.value.real;
  }
  int32_t Element(const char16_t* list, uint32_t element) {
    Cell value{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), player_, list, element, varno::kTypeNumber, &value));
    return value.value.number;
  }

  tesk::testing::TempDir data_;
  std::vector<kivo::InstanceRef> bodies_;
  scripting::Symbol host_object_ = nullptr;
  scripting::Symbol player_ = nullptr;
};

TEST_F(CharScreen, StarsGiveTheAffinitiesTheirWords) {
  Click(u"CD_PER_PBR_INT_PLS_ICN", 2);
  EXPECT_EQ(Rating(u"NEU_AFF"), "Below Avg.") << "46";
  SpendAll();
  EXPECT_EQ(Bar(u"CD_PER_PBR_INT_PBR"), 5);
  EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 0);
  EXPECT_EQ(Rating(u"NEU_AFF"), "Very Good") << "116";
  EXPECT_EQ(Rating(u"CAR_AFF"), "Good") << "106";
  EXPECT_EQ(Rating(u"ORT_AFF"), "Average") << "85";
  EXPECT_EQ(game::AffinityScore(200, 200, 200, 200), 200);
}

TEST_F(CharScreen, AStarMovesOnlyWhereThereIsOneAndRoomForIt) {
  Click(u"CD_PER_PBR_CON_MIN_ICN");
  EXPECT_EQ(Bar(u"CD_PER_PBR_CON_PBR"), 0);
  EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 12) << "minus at 0";
  Click(u"CD_PER_PBR_INT_PLS_ICN", 7);
  EXPECT_EQ(Bar(u"CD_PER_PBR_INT_PBR"), 5);
  EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 7) << "a full bar swallows no star";
  Click(u"CD_PER_PBR_DEX_PLS_ICN", 5);
  Click(u"CD_PER_PBR_CON_PLS_ICN", 3);
  EXPECT_EQ(Bar(u"CD_PER_PBR_CON_PBR"), 2) << "plus on an empty pool";
  EXPECT_EQ(screen().stars[game::kConstitution], 2u);
}

TEST_F(CharScreen, OkWithAStarLeftAsksToSpendItAndStays) {
  Click(u"CD_OK");
  EXPECT_EQ(record().ScreenMode, 21);
  EXPECT_EQ(record().previousScreenMode, game::ScreenCharCreate);
  EXPECT_EQ(Number(player_, u"baseInt"), 0) << "nothing written";
}

TEST_F(CharScreen, OkWritesThePlayerAndTheDoctorFile) {
  SpendAll();
  SetName(u"");
  Click(u"CD_OK");
  EXPECT_EQ(record().ScreenMode, game::ScreenStartGame);
  EXPECT_EQ(Number(player_, u"baseInt"), 120);
  EXPECT_EQ(Number(player_, u"baseDex"), 120);
  EXPECT_EQ(Number(player_, u"baseChm"), 90);
  EXPECT_EQ(Number(player_, u"baseCon"), 70);
  EXPECT_EQ(Number(player_, u"gender"), 0);
  EXPECT_EQ(TextOf(player_, u"playerName"), "Unnamed");
  const std::string file = tesk::testing::ReadFile(Data("Unnamed.doctor"));
  EXPECT_EQ(file.size(), 135u);
  EXPECT_EQ(file, Bytes{}.U32(131).data + SpentBlock());

  NewCharacter();
  SpendAll();
  Click(u"CD_CRE_GEN_FEM_ICN");
  Click(u"CD_DBX_LBL_ICN");
  SetName(u"Ada");
  Click(u"CD_OK");
  EXPECT_EQ(Number(player_, u"gender"), 1);
  EXPECT_EQ(TextOf(player_, u"playerName"), "Ada");
  EXPECT_TRUE(std::filesystem::exists(Data("Ada.doctor")));
}

// A name typed as a player types it: a press on the name box gives it the focus, the keys (shift
// for the capitals) type over the default name, the box draws the text as it grows, and OK names
// the player and the doctor file after it.
TEST_F(CharScreen, ANameTypedIntoTheBoxReplacesTheDefaultShowsEachKeyAndNamesTheDoctorFile) {
  SpendAll();
  gui::TeskIWidget* box = Widget(u"CD_CRE_NAM_EBX");
  // The box (70, 4) 28 high: the text 5 in, in the middle of its height (the font's lines are 15).
  const auto shown = [](const std::string& text) {
    return "RTFont.DrawText(Verdana, \"" + text + "\", 75, 10, rgb(0.2, 0.2, 0.2))";
  };
  EXPECT_EQ(Drawn(box), shown("Unnamed"));
  Click(u"CD_CRE_NAM_EBX");
  const std::string name = "Zed Quinn";
  for (size_t typed = 1; typed <= name.size(); ++typed) {
    Type(name.substr(typed - 1, 1));
    EXPECT_EQ(Drawn(box), shown(name.substr(0, typed))) << typed << " keys";
  }
  Click(u"CD_OK");
  EXPECT_EQ(record().ScreenMode, game::ScreenStartGame);
  EXPECT_EQ(TextOf(player_, u"playerName"), name);
  EXPECT_TRUE(std::filesystem::exists(Data("Zed Quinn.doctor")));
  EXPECT_FALSE(std::filesystem::exists(Data("UnnamedZed Quinn.doctor")));
}

using NameBox = CharScreen;

// A name longer than the box takes, 34 characters with a hyphen, typed as a player types it: the
// box keeps the first 31 (its form's limit) and takes no key after them; it shows the end it keeps
// that fits between its insets (16 units of the font's 10 pixels in 169), the caret after it; OK
// names the player and the doctor file with what the box keeps.
TEST_F(NameBox, ALongNameShowsItsEndStopsAtTheLimitAndNamesTheDoctorFile) {
  SpendAll();
  auto* box = static_cast<gui::TeskEditBox*>(Widget(u"CD_CRE_NAM_EBX"));
  ASSERT_EQ(box->GetMaxLength(), 31u);
  Click(u"CD_CRE_NAM_EBX");
  const std::string name = "Bartholomew-Higginbotham Fairbanks";
  ASSERT_EQ(name.size(), 34u);
  Type(name);
  const std::string kept = name.substr(0, 31);
  EXPECT_EQ(platform::ToUtf8(box->GetText()), kept);
  platform::AdvanceClock(501 * platform::kTicksPerSecond / 1000);  // the caret's blink shows it
  StartRecording();
  EXPECT_EQ(Drawn(box), "RTFont.DrawText(Verdana, \"ginbotham Fairba\", 75, 10, rgb(0.2, 0.2, 0.2))");
  // The caret 6 in, after the 160 pixels shown, from just inside the box's top to its foot.
  EXPECT_TRUE(InOrder(Recorded(), {"SetColor(0, 0, 0)", "BeginPrimitive(0x105)", "Vertex3(236, 5, 0)",
                                   "Vertex3(236, 30, 0)", "EndPrimitive()"}));
  Click(u"CD_OK");
  EXPECT_EQ(TextOf(player_, u"playerName"), kept);
  EXPECT_TRUE(std::filesystem::exists(Data(kept + ".doctor")));
}

// A name that would leave the data root, or make a path past the longest, saves no file.
TEST_F(CharScreen, ANameThatLeavesTheFolderOrIsTooLongSavesNoFile) {
  for (const std::u16string& name : {std::u16string(u"a/b"), std::u16string(u"a\\b"), std::u16string(4096, u'n')}) {
    NewCharacter();
    SpendAll();
    SetName(name.c_str());
    const size_t refused = Logged("Cannot save out character");
    Click(u"CD_OK");
    EXPECT_EQ(Logged("Cannot save out character"), refused + 1) << name.size();
    EXPECT_EQ(record().ScreenMode, game::ScreenStartGame) << "the screen still closes";
    EXPECT_TRUE(std::filesystem::is_empty(data_.path())) << name.size();
  }
}

TEST_F(CharScreen, WithoutAGamePlayerOkStays) {
  record().gameObject = NewThing();
  SpendAll();
  Click(u"CD_OK");
  EXPECT_EQ(Logged("Couldn't retrieve player Varno object!! [character creation]"), 1u);
  EXPECT_EQ(record().ScreenMode, game::ScreenCharCreate);
}

TEST_F(CharScreen, OutfitsWrapAndASwatchOutlinesOnlyItsKind) {
  Click(u"CD_DBX_UBL_ICN");
  EXPECT_EQ(screen().variant, 2);
  Click(u"CD_DBX_UBR_ICN");
  EXPECT_EQ(screen().variant, 0);
  Click(u"CD_CRE_COLR_EYE_02");
  Click(u"CD_CRE_COLR_HAIR_03");
  EXPECT_EQ(Outline(u"CD_CRE_COLR_EYE_02").r, 1.0f) << "another kind keeps its outline";
  EXPECT_EQ(Outline(u"CD_CRE_COLR_HAIR_03").r, 1.0f);
  EXPECT_EQ(Outline(u"CD_CRE_COLR_HAIR_01").r, 0.65f);
  EXPECT_EQ(screen().hairColour.r, static_cast<gui::TeskColorBox*>(Widget(u"CD_CRE_COLR_HAIR_03"))->GetColor().r);
}

TEST_F(CharScreen, ThePreviewDrawsInsideItsPanelAndGivesTheScreenBack) {
  gui::TeskPanel* panel = static_cast<gui::TeskPanel*>(Widget(u"CD_DBX_PNL"));
  panel->SetX(100 - panel->GetParent()->AbsoluteX());
  panel->SetY(200 - panel->GetParent()->AbsoluteY());
  panel->SetWidth(300);
  panel->SetHeight(300);
  float before[6] = {}, after[6] = {};
  const RTInstance r = record().rasterizer;
  kivo::rasterizer::GetProjection(r, &before[0], &before[1], &before[2], &before[3], &before[4], &before[5]);
  StartRecording();
  panel->Draw(0, 0, r);
  const std::vector<std::string> calls = Recorded();
  EXPECT_TRUE(InOrder(calls, {"SetViewport(108, 276, 284, 284)", "SetScissor(108, 276, 284, 284)", "EnableScissor(1)",
                              "Clear(2)", "SetProjectionMode(0)", "SetViewport(0, 0, 1024, 768)", "EnableScissor(0)"}));
  kivo::rasterizer::GetProjection(r, &after[0], &after[1], &after[2], &after[3], &after[4], &after[5]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

// The preview's pass is noted as a camera's picture round its viewport, so that the screens' check
// sees where the figure lands on the panel that holds it.
class PreviewNotes : public CharScreen {};

TEST_F(PreviewNotes, ThePreviewIsAPictureNotedRoundItsPass) {
  StartRecording();
  Widget(u"CD_DBX_PNL")->Draw(0, 0, record().rasterizer);
  const std::vector<std::string> calls = Recorded();
  EXPECT_TRUE(InOrder(calls, {"Note(\"+doctor-preview view\")", "SetViewport(", "SetScissor(", "EnableScissor(1)",
                              "Clear(2)", "SetViewport(0, 0, 1024, 768)", "EnableScissor(0)", "Note(\"-\")"}));
}

// On the load and save screens the saved doctor stands in its pane beside the description: its
// picture lies inside the pane and meets none of the description's labels.
using SavedDoctor = CharScreen;

TEST_F(SavedDoctor, StandsBesideTheDescriptionInsideItsPane) {
  const struct {
    gui::TeskForm* form;
    const char16_t* pane;
    std::vector<const char16_t*> labels;
  } screens[] = {
      {forms().load,
       u"LS_DBX_PNL",
       {u"LG_FILE_EPI_NUM", u"LG_FILE_SHIFT_TIME", u"LG_FILE_DOC_NAME", u"LG_FILE_EPI_NAME"}},
      {forms().save,
       u"SS_DBX_PNL",
       {u"SG_FILE_EPI_NUM", u"SG_FILE_SHIFT_TIME", u"SG_FILE_DOC_NAME", u"SG_FILE_EPI_NAME"}},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(platform::ToUtf8(screen.pane));
    ASSERT_NE(screen.form, nullptr);
    screen.form->SetX(162);
    screen.form->SetY(134);
    auto* pane = static_cast<gui::TeskPanel*>(screen.form->FindWidgetByName(screen.pane));
    ASSERT_NE(pane, nullptr);
    // The preview's hook draws into the panel the screens name, whichever panel runs it.
    record().menus.characterScreen.previewPanel = pane;
    StartRecording();
    forms().characterScreen->FindWidgetByName(u"CD_DBX_PNL")->Draw(0, 0, record().rasterizer);
    const std::vector<std::string> calls = Recorded();
    record().menus.characterScreen.previewPanel = nullptr;
    const auto view = std::find_if(calls.begin(), calls.end(),
                                   [](const std::string& call) { return call.starts_with("SetViewport("); });
    ASSERT_NE(view, calls.end());
    int32_t x = 0, bottom = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(view->c_str(), "SetViewport(%d, %d, %d, %d)", &x, &bottom, &w, &h), 4);
    const int32_t y = static_cast<int32_t>(record().screenHeight) - bottom - h;
    EXPECT_GE(x, pane->AbsoluteX());
    EXPECT_GE(y, pane->AbsoluteY());
    EXPECT_LE(x + w, pane->AbsoluteX() + pane->GetWidth());
    EXPECT_LE(y + h, pane->AbsoluteY() + pane->GetHeight());
    EXPECT_GE(h, pane->GetHeight() * 3 / 4) << "the doctor stands as tall as the pane allows";
    for (const char16_t* name : screen.labels) {
      const gui::TeskIWidget* label = screen.form->FindWidgetByName(name);
      ASSERT_NE(label, nullptr);
      const bool apart = x >= label->AbsoluteX() + label->GetWidth() || label->AbsoluteX() >= x + w ||
                         y >= label->AbsoluteY() + label->GetHeight() || label->AbsoluteY() >= y + h;
      EXPECT_TRUE(apart) << platform::ToUtf8(name);
    }
  }
}

// The body shows the choices as its own settings: the preview draws each slot in its colour and,
// with the scrubs off, the street clothes in their place.
TEST_F(CharScreen, ThePreviewShowsTheChoicesOnTheModel) {
  const std::string hair = Rgb({215.0f / 255.0f, 219.0f / 255.0f, 140.0f / 255.0f, 0.0f});
  const std::string eyes = Rgb({0.0f, 122.0f / 255.0f, 224.0f / 255.0f, 0.0f});
  const std::string scrubs = Rgb({54.0f / 255.0f, 178.0f / 255.0f, 175.0f / 255.0f, 0.0f});
  const std::vector<std::string> start = {"0: " + hair, "1: " + eyes, "2: " + scrubs};
  EXPECT_EQ(PreviewGroups(), start);
  Click(u"CD_CRE_COLR_HAIR_03");
  const std::string picked = Rgb(static_cast<gui::TeskColorBox*>(Widget(u"CD_CRE_COLR_HAIR_03"))->GetColor());
  ASSERT_NE(picked, hair);
  Click(u"CD_DBX_LBR_ICN");
  const std::vector<std::string> street = {"0: " + picked, "1: " + eyes, "3: 1, 1, 1, 1"};
  EXPECT_EQ(PreviewGroups(), street) << "the street clothes in place of the scrubs";
  Click(u"CD_CRE_GEN_FEM_ICN");
  EXPECT_EQ(PreviewGroups(), street) << "the other body takes the choices";
  ASSERT_TRUE(kivo::tesk_skin::SetDisplay(bodies_[0].get(), 0));
  NewCharacter();
  EXPECT_EQ(PreviewGroups(), start) << "a new character: displayed, in the start colours and scrubs";
}

TEST_F(CharScreen, CloseUpTwiceMovesTheCameraOnce) {
  const auto cameraAt = [&] {
    const RTFMatrix4x4* local = nullptr;
    EXPECT_TRUE(kivo::scene_node::GetLocalMatrix(screen().cameraNode.get(), &local));
    return std::array<float, 3>{local->m[3][0], local->m[3][1], local->m[3][2]};
  };
  const std::array<float, 3> start = cameraAt();
  Click(u"CD_DBX_CUS_ICN");
  const std::array<float, 3> closer = cameraAt();
  EXPECT_NE(closer, start);
  Click(u"CD_DBX_CUS_ICN");
  EXPECT_EQ(cameraAt(), closer);
  Click(u"CD_CANCEL");
  EXPECT_EQ(cameraAt(), start) << "leaving the screen leaves the close-up";
}

// The in-game menu's load and save screens keep the player's character while their rows show
// others; their cancel brings back its block and its bars.
TEST_F(CharScreen, CancellingTheLoadOrSaveScreenBringsBackThePlayersCharacter) {
  SpendAll();
  Click(u"CD_CRE_GEN_FEM_ICN");
  Click(u"CD_CRE_COLR_SCRB_04");
  Click(u"CD_DBX_LBL_ICN");
  const std::string kept = BlockOut();
  const std::vector<int32_t> bars = {5, 0, 2, 5, 0};
  ASSERT_EQ(Bars(), bars);
  tesk::testing::WriteFile(Data("mark2.bm"), MarkHead(u"Other") + Block({1, 1, 1, 1}, 8, u"Other") + MarkTail());
  const struct {
    const char16_t* open;
    gui::TeskForm* game::ScreenForms::*form;
    const char16_t* cancel;
  } screens[] = {
      {u"SL_SEL_LDG_ICN", &game::ScreenForms::load, u"LS_CANCEL"},
      {u"SL_SEL_SVG_ICN", &game::ScreenForms::save, u"SS_CANCEL"},
  };
  for (const auto& opened : screens) {
    const std::string cancel = platform::ToUtf8(opened.cancel);
    record().ScreenMode = game::ScreenGameMenu;
    Press(forms().mainMenu, opened.open);
    ASSERT_EQ(Call(game::kBMLoad, Numbers({2})), 1);  // another character shown, as a row shows one
    ASSERT_NE(BlockOut(), kept) << cancel;
    Press(forms().*opened.form, opened.cancel);
    EXPECT_EQ(BlockOut(), kept) << cancel;
    EXPECT_EQ(Bars(), bars) << cancel;
  }
}

TEST_F(CharScreen, RoundsOfTheScreenKeepTheCoresMemoryFlat) {
  const auto round = [&] {
    NewCharacter();
    SpendAll();
    Click(u"CD_CRE_GEN_FEM_ICN");
    Click(u"CD_OK");
    NewCharacter();
    Click(u"CD_CANCEL");
  };
  round();
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0;
  core().GetMemoryStats(nullptr, &blocks, &bytes);
  for (int i = 0; i < 100; ++i) round();
  core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(bytesAfter, bytes);
}

TEST_F(CharScreen, TheMarkFileIsTheValuesInTheOrderWritten) {
  WriteMark(1);
  EXPECT_EQ(tesk::testing::ReadFile(Data("mark1.bm")),
            MarkHead(u"Ada") + Block({0, 0, 0, 0}, 12) + MarkTail());
  EXPECT_EQ(record().markStream, nullptr);
  EXPECT_EQ(Call(game::kBMSetDispo, Numbers({1})), 0) << "no mark file is open";
}

TEST_F(CharScreen, AMarkFileReadsBackIntoThePlayerAndTheScreen) {
  SpendAll();
  WriteMark(1);
  NewCharacter();
  SetElement(player_, u"bmNurseDispos", 0, 9);
  EXPECT_EQ(Call(game::kBMLoad, Numbers({1})), 1);
  EXPECT_EQ(record().markStream, nullptr) << "the reader closes its file";
  EXPECT_EQ(TextOf(player_, u"playerName"), "Ada");
  EXPECT_EQ(Real(player_, u"expGeneral"), 250.0f);
  EXPECT_EQ(Number(player_, u"prestige"), 120);
  EXPECT_EQ(Number(player_, u"baseChm"), 90);
  EXPECT_EQ(Element(u"expSpecific", 5), 60);
  EXPECT_EQ(Element(u"baseSkills", 0), 1);
  EXPECT_EQ(Element(u"bmTechDispos", 1), 2);
  EXPECT_EQ(Element(u"bmDoctorDispos", 0), 7) << "a list too short is skipped";
  EXPECT_EQ(Logged("BMLoad: the player has no member bmDoctorDispos"), 1u);
  EXPECT_EQ(Element(u"bmNurseDispos", 0), 9) << "an empty group leaves its list";
  EXPECT_EQ(Bar(u"CD_PER_PBR_INT_PBR"), 5) << "the bars come from the block";
  EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 0);
}

TEST_F(CharScreen, ADamagedMarkFileChangesNothing) {
  WriteMark(1);
  const std::string whole = tesk::testing::ReadFile(Data("mark1.bm"));
  const size_t blockAt = 8 + 4 + 8;
  std::string newer = whole;
  newer[blockAt + 1] = 0x05;  // version 0x501
  newer[blockAt] = 0x01;
  std::string otherMagic = whole;
  otherMagic[7] = 0;
  std::string pastTheEnd = whole;
  pastTheEnd[pastTheEnd.size() - 8 - 4] = '\x7f';  // the last group's count
  const std::string oversized = whole + std::string(1u << 20, '\0');
  std::vector<std::string> damaged = {newer, otherMagic, pastTheEnd, oversized};
  for (size_t cut = 0; cut < whole.size(); ++cut) damaged.push_back(whole.substr(0, cut));
  SetText(player_, u"playerName", u"Kept");
  for (const std::string& bytes : damaged) {
    tesk::testing::WriteFile(Data("mark2.bm"), bytes);
    const size_t messages = LogLines().size();
    EXPECT_EQ(Call(game::kBMLoad, Numbers({2})), 1);
    EXPECT_GT(LogLines().size(), messages) << bytes.size() << " bytes: refused with a message";
    EXPECT_EQ(TextOf(player_, u"playerName"), "Kept") << bytes.size();
    EXPECT_EQ(Number(player_, u"prestige"), 0) << bytes.size();
    EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 12) << bytes.size();
  }
  EXPECT_EQ(Logged("RTTeskGameCharScreen::StreamIn() -- version is newer than reader!"), 1u);
  EXPECT_EQ(Logged("is larger than 1048576 bytes; it is not read"), 1u);
  const size_t messages = LogLines().size();
  EXPECT_EQ(Call(game::kBMLoad, Numbers({3})), 1) << "no such file";
  EXPECT_EQ(LogLines().size(), messages) << "a missing file is no fault";
  EXPECT_EQ(TextOf(player_, u"playerName"), "Kept");
}

TEST_F(CharScreen, ABlockWithMoreStarsThanThePoolHoldsIsCutDownToIt) {
  const std::string header = MarkHead(u"Ada");
  tesk::testing::WriteFile(Data("mark2.bm"), header + Block({0xFFFFFFFF, 5, 9, 5}, 0xFFFFFFFF) + MarkTail());
  EXPECT_EQ(Call(game::kBMLoad, Numbers({2})), 1);
  const char16_t* bars[] = {u"CD_PER_PBR_DEX_PBR", u"CD_PER_PBR_CON_PBR", u"CD_PER_PBR_CHM_PBR", u"CD_PER_PBR_INT_PBR"};
  const std::vector<int32_t> expected = {5, 5, 2, 0};  // each bar holds 5; the pool holds 12 in all
  for (size_t a = 0; a < expected.size(); ++a) {
    EXPECT_EQ(Bar(bars[a]), expected[a]) << a;
    EXPECT_EQ(screen().stars[a], static_cast<uint32_t>(expected[a])) << a;
  }
  EXPECT_EQ(Bar(u"CD_PER_PBR_PRS_PBR"), 0);
}

TEST_F(CharScreen, AModelPathThatNamesNoDoctorBodyShowsTheMaleDoctor) {
  WriteMark(1);
  std::string bytes = tesk::testing::ReadFile(Data("mark1.bm"));
  const std::string male = Bytes{}.Text(u"Root:MaleDocVezarE").data;
  const size_t at = bytes.find(male);
  ASSERT_NE(at, std::string::npos);
  bytes[at + male.size() - 4] = 'X';  // "Root:MaleDocVezarX"
  tesk::testing::WriteFile(Data("mark2.bm"), bytes);
  Click(u"CD_CRE_GEN_FEM_ICN");
  ASSERT_EQ(screen().modelPath, game::kFemaleDoctor);
  EXPECT_EQ(Call(game::kBMLoad, Numbers({2})), 1);
  EXPECT_EQ(screen().modelPath, game::kMaleDoctor);
  EXPECT_EQ(screen().model.get(), bodies_[0].get());
}

TEST_F(CharScreen, AMarkFileIsReplacedOnlyByAFinishedSave) {
  WriteMark(1);
  const std::string kept = tesk::testing::ReadFile(Data("mark1.bm"));
  EXPECT_EQ(Call(game::kBMStartSave, {NumberCell(1), TextCell(u"Bo")}), 1);
  EXPECT_EQ(Call(game::kBMSetPlayerPrestige, Numbers({5})), 1);
  EXPECT_EQ(Call(game::kBMLoad, Numbers({1})), 1) << "gives up the save in progress";
  EXPECT_EQ(record().markStream, nullptr);
  EXPECT_EQ(tesk::testing::ReadFile(Data("mark1.bm")), kept);
  EXPECT_FALSE(std::filesystem::exists(Data("mark1.bm.partial")));
}

// A mark method called without a result cell writes none; a value of another kind gives the save
// up with the failure result, and the old file stays.
TEST_F(CharScreen, AMarkWriteOfAnotherKindGivesTheSaveUpAndNoResultCellIsWritten) {
  WriteMark(1);
  const std::string kept = tesk::testing::ReadFile(Data("mark1.bm"));
  const auto noResult = [this](varno::NativeMethodSlot slot, std::vector<Cell> cells) {
    return kivo::CallMethod(game(), game::kLevel, slot, nullptr, static_cast<uint32_t>(cells.size()), cells.data(),
                            nullptr, vm());
  };
  noResult(game::kBMStartSave, {NumberCell(1), TextCell(u"Bo")});
  noResult(game::kBMSetPlayerPrestige, Numbers({5}));
  noResult(game::kBMEndSave, {});
  noResult(game::kBMLoad, Numbers({1}));
  EXPECT_EQ(tesk::testing::ReadFile(Data("mark1.bm")), kept);

  EXPECT_EQ(Call(game::kBMStartSave, {NumberCell(1), TextCell(u"Bo")}), 1);
  Cell result = NumberCell(-7);
  EXPECT_EQ(CallScript(game::kBMSetPlayerPrestige, {TextCell(u"lots")}, &result), kRTFailure);
  EXPECT_EQ(result.value.number, 0);
  EXPECT_EQ(record().markStream, nullptr) << "the save is given up";
  EXPECT_EQ(Call(game::kBMEndSave), 1);
  EXPECT_EQ(tesk::testing::ReadFile(Data("mark1.bm")), kept);
}

// Bob's mark file, written where the file takes only the bytes up to an item's end, leaves Ada's.
TEST_F(CharScreen, AMarkFileThatCannotBeWrittenWholeKeepsTheOldOne) {
  WriteMark(1, u"Ada");
  const std::string kept = tesk::testing::ReadFile(Data("mark1.bm"));
  const size_t group = 8 + 2 * 4;
  for (size_t end : ItemEnds({8, MarkHead(u"Bob").size() - 8, Block({0, 0, 0, 0}, 12).size(), 7 * 4, 6 * 4, 4 * 4, 4,
                              group, group, 8, group, group})) {
    {
      FileSizeLimit limit(end);
      WriteMark(1, u"Bob");
    }
    EXPECT_EQ(tesk::testing::ReadFile(Data("mark1.bm")), kept) << end << " bytes";
    EXPECT_FALSE(std::filesystem::exists(Data("mark1.bm.partial"))) << end << " bytes";
  }
  WriteMark(1, u"Bob");
  EXPECT_NE(tesk::testing::ReadFile(Data("mark1.bm")), kept) << "written whole, Bob's replaces it";
}

// Likewise a doctor file: Unnamed's second character, saved where the file takes only the bytes up
// to an item's end, leaves the first.
TEST_F(CharScreen, ADoctorFileThatCannotBeWrittenWholeKeepsTheOldOne) {
  SpendAll();
  Click(u"CD_OK");
  const std::string kept = tesk::testing::ReadFile(Data("Unnamed.doctor"));
  ASSERT_FALSE(kept.empty());
  const auto secondCharacter = [&] {
    NewCharacter();
    SpendAll();
    Click(u"CD_CRE_GEN_FEM_ICN");
    Click(u"CD_OK");
  };
  const size_t name = Bytes{}.Text(u"Unnamed").data.size();
  for (size_t end : ItemEnds({4, 4, 12, 12, 12, 1, 4, 4, 4, 4, 4, 4, 4, name, Bytes{}.Text(game::kFemaleDoctor).data.size()})) {
    {
      FileSizeLimit limit(end);
      secondCharacter();
    }
    EXPECT_EQ(tesk::testing::ReadFile(Data("Unnamed.doctor")), kept) << end << " bytes";
    EXPECT_FALSE(std::filesystem::exists(Data("Unnamed.doctor.partial"))) << end << " bytes";
  }
  secondCharacter();
  EXPECT_NE(tesk::testing::ReadFile(Data("Unnamed.doctor")), kept) << "written whole, the second replaces it";
}

TEST_F(CharScreen, WithoutADataRootTheFilesGoToTheDrivesUsrFolder) {
  tesk::testing::TempDir drive;
  std::filesystem::create_directories(drive.path() / "usr");
  setenv("TESK_DRIVE_C", drive.path().c_str(), 1);
  kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
  record().dataRoot = nullptr;
  WriteMark(1);
  SpendAll();
  Click(u"CD_OK");
  unsetenv("TESK_DRIVE_C");
  EXPECT_TRUE(std::filesystem::exists(drive.path() / "usr/mark1.bm"));
  EXPECT_TRUE(std::filesystem::exists(drive.path() / "usr/Unnamed.doctor"));
}

}  // namespace
