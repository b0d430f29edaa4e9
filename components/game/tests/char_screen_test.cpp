// The character screen over its own form, on a started game whose two doctor bodies are bare
// assembled skins with three outfits, a player of a class with every member the screen and the
// mark file write, and a data root in a fresh folder: stars, affinities, swatches, outfits, OK and
// cancel, the doctor file and its character block, and the mark file's methods.
#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "char_screen.h"
#include "color_box.h"
#include "edit_box.h"
#include "form.h"
#include "game_fixture.h"
#include "host/temp_dir.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/wide_string.h"
#include "label.h"
#include "menu_screens.h"
#include "panel.h"
#include "platform/utf.h"
#include "progress_bar.h"
#include "screen_mode.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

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

method constructor()
{
  expSpecific = [0, 0, 0, 0, 0, 0];
  baseSkills = [0, 0, 0, 0, 0, 0];
  bmTechDispos = [0, 0];
  bmTechSubDispos = [0, 0];
  bmNurseDispos = [0, 0];
  bmNurseSubDispos = [0, 0];
  bmDoctorDispos = [7];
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

// The block of a doctor made from the defaults with intelligence 5, dexterity 5 and charisma 2.
std::string SpentBlock(std::u16string_view name = u"Unnamed") {
  Bytes b;
  b.U32(0x500).Colour(215.0f / 255.0f, 219.0f / 255.0f, 140.0f / 255.0f).Colour(0.0f, 122.0f / 255.0f, 224.0f / 255.0f)
      .Colour(54.0f / 255.0f, 178.0f / 255.0f, 175.0f / 255.0f);
  b.data.push_back(1);
  b.U32(0).U32(5).U32(0).U32(2).U32(5).U32(0).U32(0).Text(name).Text(u"Root:MaleDocVezarE");
  return b.data;
}

class CharScreen : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_CHAR_SCREEN", "menu_char_screen.json"}, {"MENU_MAIN_ICONS", "menu_main_icons.json"},
                               {"MENU_CONFIRMATION", "menu_confirmation.json"}, {"MENU_START_GAME", "menu_start_game.json"}},
                              GAME_FORMS_DIR);
  }
  void InstallMore(tesk::testing::CoreHost& host) override {
    GameTest::InstallMore(host);
    for (std::string_view name : {"RTEditable", "RTRenderable", "RTMaterial", "RTPolyModel", "RTBoneModel", "RTTeskSkin"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    return {{"Doc", kDoctorClass}, {"Host", kHostClass}};
  }
  void SetUp() override {
    GameTest::SetUp();
    for (const char16_t* name : {u"MaleDocVezarE", u"FemaleDocVezarE"}) bodies_.push_back(DoctorBody(name));
    GiveWindow(1024, 1024, 768);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
    ASSERT_NE(record().charScreen, nullptr);
    const std::u16string root = platform::FromUtf8(data_.path().string() + "/");
    kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
    ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &record().dataRoot));
    host_object_ = NewObjectOf(u"Host");
    player_ = NewObjectOf(u"Doc");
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

  // An assembled body of three outfits, stored under Root by the name.
  kivo::InstanceRef DoctorBody(const char16_t* name) {
    kivo::InstanceRef body;
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_skin::kClassName, body.out(), 0, 0));
    EXPECT_TRUE(core().SetInstanceName(nullptr, body.get(), name));
    for (int outfit = 0; outfit < 3; ++outfit)
      EXPECT_TRUE(kivo::tesk_skin::AddPartVariant(body.get(), game::kOutfitGroup, nullptr, 0));
    return body;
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

TEST_F(CharScreen, ANameThatLeavesTheFolderSavesNoFile) {
  SpendAll();
  SetName(u"a/b");
  Click(u"CD_OK");
  EXPECT_EQ(Logged("Cannot save out character"), 1u);
  EXPECT_EQ(record().ScreenMode, game::ScreenStartGame) << "the screen still closes";
  EXPECT_FALSE(std::filesystem::exists(Data("a")));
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

}  // namespace
