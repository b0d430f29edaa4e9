/*
 * Turns an input file's text into a list of commands, one for each line that is neither blank nor
 * a comment. ParseInputScript splits the text at line feeds, trims each line, takes its first word
 * as the command name and hands the rest to a LineReader, which ParseCommand and its helpers
 * consume word by word to fill one InputCommand. The first line that fails stops the whole parse,
 * and its message, which LineReader::Fail prefixes with the line number, becomes the error.
 * LoadInputScript reads a file whole and puts the file's path before that message.
 */
#include "input_script.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace tesk {

namespace {

// Points are checked against 0 to 32767 before being narrowed to int, so the casts in Point keep
// the value.
constexpr int kLargestCoordinate = 32767;
// Spaces, tabs and carriage returns separate words; the carriage return also takes the end off
// CRLF lines.
constexpr char kSpaces[] = " \t\r";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot fail here, since a non-space was found at `first`: for "  ab " first
  // is 2, last is 3 and the length is 3 - 2 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The words of a line after its command, read one at a time; errors name the line and the command.
class LineReader {
 public:
  LineReader(uint32_t line, std::string_view command, std::string_view rest)
      : line_(line), command_(command), rest_(rest) {}

  // The rest of the line, spaces at its ends removed.
  std::string_view Rest() const { return Trim(rest_); }
  // Consumes one word and leaves rest_ starting at the separator after it (or empty), so the next
  // call trims that separator off; it gives nothing once only spaces remain.
  std::optional<std::string_view> Word() {
    const std::string_view rest = Trim(rest_);
    if (rest.empty()) return std::nullopt;
    const size_t end = rest.find_first_of(kSpaces);
    const std::string_view word = rest.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
  }
  // A word passes only when from_chars reads all of it without error and it lies in [low, high];
  // "12x", "+5" and a number beyond int64_t all fail with a message quoting the word.
  bool Number(const char* what, int64_t low, int64_t high, int64_t* value) {
    const std::optional<std::string_view> word = Word();
    if (!word) return Fail(command_ + " needs " + what);
    const auto [end, result] = std::from_chars(word->data(), word->data() + word->size(), *value);
    if (result != std::errc() || end != word->data() + word->size() || *value < low || *value > high)
      return Fail(command_ + " needs " + what + " from " + std::to_string(low) + " to " + std::to_string(high) +
                  ", not \"" + std::string(*word) + "\"");
    return true;
  }
  // Both numbers are read before either output is written, so a bad Y leaves *x and *y untouched.
  bool Point(int* x, int* y) {
    int64_t px = 0;
    int64_t py = 0;
    if (!Number("a number for X", 0, kLargestCoordinate, &px) || !Number("a number for Y", 0, kLargestCoordinate, &py))
      return false;
    *x = static_cast<int>(px);
    *y = static_cast<int>(py);
    return true;
  }
  bool Button(platform::MouseButton* button) {
    const std::optional<std::string_view> word = Word();
    // An empty optional compares unequal to both strings, so a missing word reaches Fail, whose
    // message then leaves out the quoted word.
    if (word == "left" || word == "right") {
      *button = word == "left" ? platform::MouseButton::kLeft : platform::MouseButton::kRight;
      return true;
    }
    return Fail(command_ + " needs left or right" + (word ? ", not \"" + std::string(*word) + "\"" : ""));
  }
  // Either nothing but spaces is left, or the error is recorded and false returned, so a parser
  // can end with this call.
  bool End() { return Rest().empty() || Fail("too many arguments for " + command_); }
  // Always false, so callers can return it directly; a later call replaces the earlier error.
  bool Fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  uint32_t line_;
  std::string command_;
  std::string_view rest_;
  std::string error_;
};

// The whole rest of the line is the key name, so a name may hold spaces; a trailing " shift" is
// split off only when something stands before it (size above 6), so "a shift" gives name "a" with
// shift, while "shift" alone stays a name.
bool ParseKey(LineReader& reader, InputCommand* command) {
  std::string_view name = reader.Rest();
  bool shift = false;
  if (name.size() > 6 && name.substr(name.size() - 6) == " shift") {
    shift = true;
    name = Trim(name.substr(0, name.size() - 6));
  }
  if (name.empty()) return reader.Fail("key needs a key name");
  const int32_t key = platform::SdlKeyFromName(name);
  // SdlKeyFromName returning 0 marks a name it does not know.
  if (key == 0) return reader.Fail("unknown key name \"" + std::string(name) + "\"");
  command->keys.push_back({key, shift});
  return true;
}

// Each char of the text, inner spaces included, becomes one TypedKey in order; the first char for
// which no key is found fails the line and is named in the message.
bool ParseType(LineReader& reader, InputCommand* command) {
  const std::string_view text = reader.Rest();
  if (text.empty()) return reader.Fail("type needs a text");
  for (const char character : text) {
    const platform::TypedKey key = platform::SdlKeyForCharacter(character);
    if (key.sdlKey == 0) return reader.Fail(std::string("no key types \"") + character + "\"");
    command->keys.push_back(key);
  }
  return true;
}

// A shot's or a recording's file name, without a folder, its extension added when missing.
bool ParseFileName(std::string_view command, std::string_view extension, LineReader& reader, InputCommand* out) {
  const std::string what(command);
  const std::optional<std::string_view> name = reader.Word();
  if (!name) return reader.Fail(what + " needs a file name");
  // A '/' and the names "." and ".." are refused, so the name stays a single entry with no folder
  // part.
  if (name->find('/') != std::string_view::npos || *name == "." || *name == "..")
    return reader.Fail(what + " needs a file name without a folder, not \"" + std::string(*name) + "\"");
  out->text = *name;
  // "frame" becomes "frame.png" for a shot; "frame.png" stays as it is.
  if (!out->text.ends_with(extension)) out->text += extension;
  return reader.End();
}

// A save needs a description: it is what the slot lists show.
bool ParseSaveOrLoad(std::string_view name, LineReader& reader, InputCommand* command) {
  command->kind = name == "save" ? InputCommandKind::kSave : InputCommandKind::kLoad;
  int64_t slot = 0;
  // The range 0 to INT32_MAX makes the narrowing to int32_t exact.
  if (!reader.Number("a slot number", 0, INT32_MAX, &slot)) return false;
  command->slot = static_cast<int32_t>(slot);
  if (command->kind == InputCommandKind::kLoad) return reader.End();
  // The description is everything after the slot, inner spaces kept.
  command->text = reader.Rest();
  return !command->text.empty() || reader.Fail("save needs a description after the slot number");
}

// One command line into `command`; false with the reader's error.
bool ParseCommand(std::string_view name, LineReader& reader, InputCommand* command) {
  using Kind = InputCommandKind;
  int64_t number = 0;
  if (name == "wait-line") {
    command->kind = Kind::kWaitLine;
    // Everything after the command name, inner spaces kept, is the text to wait for.
    command->text = reader.Rest();
    return !command->text.empty() || reader.Fail("wait-line needs a text");
  }
  if (name == "wait" || name == "sleep") {
    command->kind = name == "wait" ? Kind::kWait : Kind::kSleep;
    // A wait needs at least one pass while a sleep may be 0 milliseconds; both stop at UINT32_MAX
    // so the cast to count keeps the value.
    if (!reader.Number(name == "wait" ? "a number of passes" : "a number of milliseconds", name == "wait" ? 1 : 0,
                       UINT32_MAX, &number))
      return false;
    command->count = static_cast<uint32_t>(number);
    return reader.End();
  }
  if (name == "move") {
    command->kind = Kind::kMove;
    return reader.Point(&command->x, &command->y) && reader.End();
  }
  if (name == "press" || name == "release") {
    command->kind = name == "press" ? Kind::kPress : Kind::kRelease;
    return reader.Button(&command->button) && reader.Point(&command->x, &command->y) && reader.End();
  }
  if (name == "click") {
    command->kind = Kind::kClick;
    // A copy peeks at the first word: when it is left or right the real reader consumes it as the
    // button, otherwise the button keeps its default and the word is read as X, so "click 10 20"
    // works.
    LineReader ahead = reader;
    const std::optional<std::string_view> first = ahead.Word();
    if ((first == "left" || first == "right") && !reader.Button(&command->button)) return false;
    return reader.Point(&command->x, &command->y) && reader.End();
  }
  if (name == "drag") {
    command->kind = Kind::kDrag;
    if (!reader.Button(&command->button) || !reader.Point(&command->x, &command->y) ||
        !reader.Point(&command->x1, &command->y1) || !reader.Number("a number of steps", 1, 10000, &number))
      return false;
    command->count = static_cast<uint32_t>(number);
    return reader.End();
  }
  if (name == "key") {
    command->kind = Kind::kKey;
    return ParseKey(reader, command);
  }
  if (name == "type") {
    command->kind = Kind::kType;
    return ParseType(reader, command);
  }
  if (name == "wheel") {
    command->kind = Kind::kWheel;
    if (!reader.Number("a number of notches", -1000, 1000, &number)) return false;
    // 0 passes the range check, so it is refused here.
    if (number == 0) return reader.Fail("wheel needs a number of notches other than 0");
    command->notches = static_cast<int>(number);
    return reader.End();
  }
  if (name == "shot" || name == "record") {
    command->kind = name == "shot" ? Kind::kShot : Kind::kRecord;
    return ParseFileName(name, name == "shot" ? ".png" : ".calls", reader, command);
  }
  if (name == "save" || name == "load") return ParseSaveOrLoad(name, reader, command);
  if (name == "quit") {
    command->kind = Kind::kQuit;
    return reader.End();
  }
  return reader.Fail("unknown command \"" + std::string(name) + "\"");
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, std::string* error) {
  InputScript script;
  uint32_t lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // '#' starts a comment only as the first non-space character of a line.
    if (line.empty() || line.front() == '#') continue;
    const size_t nameEnd = line.find_first_of(kSpaces);
    const std::string_view name = line.substr(0, nameEnd);
    // The reader's rest begins at the separator after the name; Word and Rest trim it.
    LineReader reader(lineNumber, name, nameEnd == std::string_view::npos ? std::string_view() : line.substr(nameEnd));
    InputCommand command;
    // lineNumber counts blank and comment lines as well, so the numbers in reports match the file.
    command.line = lineNumber;
    command.source = line;
    if (!ParseCommand(name, reader, &command)) {
      *error = reader.error();
      return std::nullopt;
    }
    script.push_back(std::move(command));
  }
  return script;
}

// is_regular_file with an error_code does not throw; a missing path, a folder or one that cannot
// be checked all give "no such file".
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    *error = file.string() + ": no such file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  // Binary mode keeps each '\r', which Trim then removes; a stream that failed to open reads as
  // empty text, so its state is checked only after reading.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) {
    *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::optional<InputScript> script = ParseInputScript(text, error);
  // The parse error already names the line; the path goes in front of it.
  if (!script) *error = file.string() + ": " + *error;
  return script;
}

}  // namespace tesk
