// carry-view: what a doctor file or a mark file holds, read as the game reads it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "carry_files.h"
#include "core_session.h"
#include "platform/utf.h"
#include "raised_messages.h"
#include "tool_frame.h"

namespace {

namespace game = tesk::game;

// Usage and help text: StartTool prints both for --help, and RefuseCommandLine prints only the
// usage on a bad command line. The exit statuses it lists are the ones main returns.
constexpr tesk::ToolText kText = {
    "usage: carry-view FILE\n",
    "  FILE  a doctor file (\"NAME.doctor\") or a mark file (\"markN.bm\")\n"
    "A doctor file prints a line of its character; a mark file a line of the player it carries, then\n"
    "its character's line.\n"
    "Exit status: 0 done, 1 the file could not be read or was refused (the message says why), 2 bad\n"
    "arguments.\n",
};

// The four stars are picked by their named indexes, so the line always reads dexterity,
// constitution, charisma, intelligence. The UTF-16 name and model path are converted with ToUtf8
// first, because %s needs narrow text.
void PrintCharacter(const game::CharacterBlock& c) {
  std::printf(
      "doctor %s: tone %u variant %u scrubs %u hair %.3f %.3f %.3f eyes %.3f %.3f %.3f scrubs colour %.3f %.3f %.3f "
      "stars dex %u con %u chm %u int %u pool %u model %s\n",
      platform::ToUtf8(c.name).c_str(), c.tone, c.variant, c.scrubsWorn, c.hair.r, c.hair.g, c.hair.b, c.eyes.r,
      c.eyes.g, c.eyes.b, c.scrubs.r, c.scrubs.g, c.scrubs.b, c.stars[game::kDexterity], c.stars[game::kConstitution],
      c.stars[game::kCharisma], c.stars[game::kIntelligence], c.pool, platform::ToUtf8(c.modelPath).c_str());
}

// Joins the first `count` words with single spaces and no trailing space: {3, 0, 12} gives "3 0
// 12", and a count of 0 gives an empty string.
std::string Words(const uint32_t* words, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(words[i]);
  return text;
}

// Prints 6 words of expSpecific, 6 of baseSkills and 4 of attributes. Each disposition group
// follows in brackets at its own size, all on one line, and the carried character goes on the next
// line.
void PrintMark(const game::MarkRecord& m) {
  std::printf("mark %s: exp %u specific %s skills %s attributes %s prestige %u dispositions",
              platform::ToUtf8(m.playerName).c_str(), m.expGeneral, Words(m.expSpecific.data(), 6).c_str(),
              Words(m.baseSkills.data(), 6).c_str(), Words(m.attributes.data(), 4).c_str(), m.prestige);
  for (const game::DispositionGroup& group : m.groups)
    std::printf(" [%s]", Words(group.values.data(), group.values.size()).c_str());
  std::printf("\n");
  PrintCharacter(m.character);
}

}  // namespace

int main(int argc, char** argv) {
  // StartTool has already removed --help and --verbose, so argc counts only what is left: exactly
  // one FILE is accepted.
  if (const auto done = tesk::StartTool(argc, argv, kText)) return *done;
  if (argc != 2) return tesk::RefuseCommandLine(kText);
  const std::filesystem::path file = argv[1];
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file into memory. A file that cannot be opened leaves `in` failed, and the
  // check below reports that with status 1.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in) {
    tesk::PrintError("carry-view: %s: cannot be read\n", file.string().c_str());
    return 1;
  }
  std::string error;
  // The core starts with no stored instances, and RaisedMessages has printing on before either
  // reader runs. So a refusal raised through the core table reaches standard error before main
  // returns 1.
  auto session = tesk::CoreSession::Start(&error, tesk::StoredInstances::kNone);
  if (!session) {
    tesk::PrintError("carry-view: %s\n", error.c_str());
    return 1;
  }
  tesk::RaisedMessages messages(session->core());
  messages.Print(true);
  // Only the ".doctor" extension picks the doctor reader; every other name, "markN.bm" or not, is
  // read as a mark file.
  if (file.extension() == ".doctor") {
    game::CharacterBlock character;
    if (!game::ReadDoctorFileFromBytes(bytes.data(), bytes.size(), &character)) return 1;
    PrintCharacter(character);
    return 0;
  }
  game::MarkRecord mark;
  if (!game::ReadMarkFileFromBytes(bytes.data(), bytes.size(), &mark)) return 1;
  PrintMark(mark);
  return 0;
}
