// The script's mark file methods. BMStartSave opens "mark<N>.bm" for writing into the record's
// markStream and writes the header, the player's name and the character block; the writing methods
// add their numbers as u32 in the order the script calls them; BMEndSave closes the stream, which
// only then replaces the old file. BMLoad reads a whole file, checks it, and only then stores it
// into the player's members and the character screen (carry_files.cpp has the layout).
#include <vector>

#include "char_screen.h"
#include "carry_files.h"
#include "doctor_files.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "whole_file.h"

namespace tesk::game::method {

namespace {

namespace scripting = varno::scripting;

// The largest mark file BMLoad reads.
constexpr uint32_t kMaxMarkBytes = 1u << 20;
constexpr const char16_t* kGroupMembers[kDispositionGroups] = {u"bmTechDispos", u"bmTechSubDispos", u"bmNurseDispos",
                                                               u"bmNurseSubDispos", u"bmDoctorDispos"};
constexpr const char16_t* kAttributeMembers[] = {u"baseDex", u"baseCon", u"baseInt", u"baseChm"};

bool MarkPath(const GamePrivateData& game, int32_t number, std::u16string* path) {
  return CarryFilePath(game, kivo::Format(u"mark%d.bm", number), path);
}

// A number argument as the u32 the file keeps (0 when missing); a real is truncated. None when the
// cell is of another type.
std::optional<uint32_t> Word(ScriptArguments& read, const Cell* arguments, uint32_t index) {
  if (!read.Has(index)) return 0;
  if (arguments[index].type == varno::kTypeReal) {
    const std::optional<float> real = read.Real(index);
    return real ? std::optional<uint32_t>(static_cast<uint32_t>(kivo::FloatToInt<int32_t>(*real))) : std::nullopt;
  }
  const std::optional<int32_t> number = read.Integer(index);
  return number ? std::optional<uint32_t>(static_cast<uint32_t>(*number)) : std::nullopt;
}

// Gives up an open mark stream without closing it: its file stays as it was.
void DropMarkStream(GamePrivateData& game) { Release(game.markStream); }

// Writes the first `n` arguments; 0 without an open mark file, for an argument of another type or
// when a write fails. The last two give up the open file, so that BMEndSave keeps the old one.
int32_t WriteWords(GamePrivateData& game, ScriptArguments& read, const Cell* arguments, uint32_t n) {
  std::vector<uint32_t> words;
  for (uint32_t i = 0; i < n; ++i)
    if (const std::optional<uint32_t> word = Word(read, arguments, i)) words.push_back(*word);
  if (!game.markStream) return 0;
  if (read.refused()) {
    DropMarkStream(game);
    return 0;
  }
  for (uint32_t word : words)
    if (!kivo::StreamWriteUInt(game.markStream, word)) {
      DropMarkStream(game);
      return 0;
    }
  return 1;
}

bool OpenForWrite(GamePrivateData& game, int32_t number, const char16_t* playerName) {
  std::u16string path;
  if (!game.charScreen || !MarkPath(game, number, &path)) return false;
  if (!Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", &game.markStream, 0, 1)) return false;
  RTInstance s = game.markStream;
  return kivo::file_stream::Open(s, path.c_str(), kivo::file_stream::kWriteNew) &&
         kivo::StreamWriteUInt(s, kMarkVersion) && kivo::StreamWriteUInt(s, kMarkMagic) &&
         kivo::StreamWriteWString(s, playerName) && CharScreenStreamOut(*game.charScreen, s);
}

void Skipped(const char16_t* member) {
  Report(kivo::Format(u"BMLoad: the player has no member %s of the right type and room; it is skipped", member));
}

void StoreNumber(GamePrivateData& game, ScriptObject player, const char16_t* member, uint32_t number,
                 uint32_t element = scripting::kWholeAttribute) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeNumber;
  value.value.word = number;
  if (scripting::SymbolWriteAttribute(game.varno, game.vm, player, member, element, &value)) return;
  // A real member takes the number as a real.
  value.type = varno::kTypeReal;
  value.value.real = static_cast<float>(static_cast<int32_t>(number));
  if (!scripting::SymbolWriteAttribute(game.varno, game.vm, player, member, element, &value)) Skipped(member);
}

void StoreList(GamePrivateData& game, ScriptObject player, const char16_t* member, const uint32_t* values,
               size_t count) {
  if (count == 0) return;
  if (ListLength(game, player, member) < count) {
    Skipped(member);
    return;
  }
  for (size_t i = 0; i < count; ++i) StoreNumber(game, player, member, values[i], static_cast<uint32_t>(i));
}

void Store(GamePrivateData& game, MarkRecord&& mark) {
  const ScriptObject player = game.playerObject;
  varno::RTVarnoConstantValue name{};
  name.type = varno::kTypeString;
  name.value.text = mark.playerName.data();
  if (!scripting::SymbolWriteAttribute(game.varno, game.vm, player, u"playerName", scripting::kWholeAttribute, &name))
    Skipped(u"playerName");
  if (game.charScreen) CharScreenAdopt(*game.charScreen, std::move(mark.character));
  StoreNumber(game, player, u"expGeneral", mark.expGeneral);
  StoreList(game, player, u"expSpecific", mark.expSpecific.data(), mark.expSpecific.size());
  StoreList(game, player, u"baseSkills", mark.baseSkills.data(), mark.baseSkills.size());
  for (size_t i = 0; i < mark.attributes.size(); ++i)
    StoreNumber(game, player, kAttributeMembers[i], mark.attributes[i]);
  StoreNumber(game, player, u"prestige", mark.prestige);
  for (uint32_t g = 0; g < kDispositionGroups; ++g)
    StoreList(game, player, kGroupMembers[g], mark.groups[g].values.data(), mark.groups[g].values.size());
}

void ReadAll(GamePrivateData& game, int32_t number) {
  DropMarkStream(game);
  std::u16string path;
  std::vector<uint8_t> bytes;
  MarkRecord mark;
  if (!game.varno || !game.playerObject || !MarkPath(game, number, &path) ||
      !ReadWholeFile(path, kMaxMarkBytes, u"BMLoad", &bytes) ||
      !ReadMarkFileFromBytes(bytes.data(), bytes.size(), &mark))
    return;
  Store(game, std::move(mark));
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(BMStartSave) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> number = read.Integer(0);
  const char16_t* playerName = read.Text(1);
  if (read.refused()) return kRTFailure;
  if (!game || !result) return kRTSuccess;
  DropMarkStream(*game);
  if (!OpenForWrite(*game, number.value_or(0), OrEmpty(playerName))) DropMarkStream(*game);
  result->value.number = 1;
  return kRTSuccess;
}

#define TESK_MARK_WRITER(name, words)                                             \
  TESK_GAME_SCRIPT_METHOD(name) {                                                 \
    GamePrivateData* game = RecordOf(self);                                       \
    ScriptArguments read = Arguments(__func__, count, arguments);                 \
    const int32_t written = game ? WriteWords(*game, read, arguments, words) : 0; \
    if (result) result->value.number = written;                                   \
    return read.refused() ? kRTFailure : kRTSuccess;                              \
  }
TESK_MARK_WRITER(BMSetPlayerExp, 1 + kMarkSkills)
TESK_MARK_WRITER(BMSetPlayerSkills, kMarkSkills)
TESK_MARK_WRITER(BMSetPlayerAttributes, 4)
TESK_MARK_WRITER(BMSetPlayerPrestige, 1)
TESK_MARK_WRITER(BMSetDispoCount, 2)
TESK_MARK_WRITER(BMSetDispo, 1)
#undef TESK_MARK_WRITER

TESK_GAME_SCRIPT_METHOD(BMEndSave) {
  GamePrivateData* game = RecordOf(self);
  if (game && game->markStream) {
    if (!kivo::stream::Close(game->markStream))
      Report(u"BMEndSave: the mark file could not be written; the old one stays");
    Release(game->markStream);
  }
  if (result) result->value.number = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(BMLoad) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> number = read.Integer(0);
  if (read.refused()) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) ReadAll(*game, number.value_or(0));
  if (result) result->value.number = 1;
  return kRTSuccess;
}

}  // namespace tesk::game::method
