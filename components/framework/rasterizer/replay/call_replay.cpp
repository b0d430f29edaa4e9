/*
 * Turns a recorded call log into replayable calls and runs them again on a rasterizer. The
 * constructor records whatever the draw callback does into the log file, then parses each line:
 * Parse looks up the operation's name in kEntries, reads its arguments as floats, words, vectors,
 * a matrix, text or primitives, and stores the entry's function. Run calls those functions in log
 * order. Out arguments are written into the shared gOuts. Primitives are made once per serial by
 * PrimitiveOf, reused on every pass and destroyed with the replay. Any line that cannot be
 * replayed aborts the process.
 */
#include "call_replay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/utf.h"

namespace kivo::rasterizer {

// What a call's arguments are made into before the replay.
enum class Shape { kPlain, kPoints, kPairs, kColours, kMatrix };

using ReplayFunction = void (*)(RTInstance, const ReplayCall&);

// One parsed log line: the function that replays it, plus the same arguments held in every form
// that some operation's function reads.
struct ReplayCall {
  ReplayFunction run = nullptr;
  void* handle = nullptr;   // a "window" or "context" argument
  // Each number of the line in order, except those inside a primitive's braces; indexes match
  // those of u.
  std::vector<float> f;     // the numbers as floats
  // The same numbers as words, truncated toward zero through int64, so -5 becomes 4294967291 and
  // 0.5 becomes 0.
  std::vector<uint32_t> u;  // the numbers as words
  std::vector<RTFVector3D> points;
  std::vector<RTFVector2D> pairs;
  std::vector<RTFColorRGB> colours;
  RTFMatrix4x4 matrix{};
  bool nullMatrix = false;
  // Null when the line held the word "null", so a call can pass no matrix.
  const RTFMatrix4x4* Matrix() const { return nullMatrix ? nullptr : &matrix; }
  std::vector<RTPrimitive*> primitives;
  // The first primitive of the line, or null when the line named none.
  RTPrimitive* Primitive() const { return primitives.empty() ? nullptr : primitives[0]; }
  std::u16string text;  // a quoted argument
  bool hasText = false;
  // Null unless TakeText found a quoted argument.
  const char16_t* Text() const { return hasText ? text.c_str() : nullptr; }
};

namespace {

// Out arguments are given places of their own: their values are the rasterizer's to write.
struct Outs {
  // Sized for the six floats that GetProjection and GetViewVolume write, and the three that
  // ProjectPoint writes.
  float f[6];
  uint32_t u[kWindowRectWords];
  void* p;
};
// Shared by every call and every pass; whatever the rasterizer writes here is never read back.
Outs gOuts;

// An operation's entry: how its calls are replayed, or why they cannot be (run null).
struct Entry {
  // Compared with the text before '(' of each log line.
  const char* name;
  // Null marks an operation that is never replayed; Parse then aborts with refusal as the reason.
  ReplayFunction run;
  // Tells Parse which typed vectors or matrix to build from the numbers.
  Shape shape;
  const char* refusal;
};

// Builds an entry with no refusal; the shape defaults to plain numbers only.
constexpr Entry Replayed(const char* name, ReplayFunction run, Shape shape = Shape::kPlain) {
  return {name, run, shape, nullptr};
}
// Builds an entry whose null function makes Parse abort with the reason given.
constexpr Entry Refused(const char* name, const char* why) { return {name, nullptr, Shape::kPlain, why}; }

// The primitives a log draws are made once from the content it gives them (PrimitiveOf), so the
// calls that make, fill and destroy primitives replay as nothing.
constexpr ReplayFunction kMadeFromContent = [](RTInstance, const ReplayCall&) {};

// The refusal reasons below are printed by NoReplay after the line that needs them.
constexpr char kTextures[] =
    "textures are made, changed and destroyed while loading, and the log keeps an image by its stream's name and "
    "pixels by their CRC alone";
constexpr char kPrograms[] = "programs are loaded while loading: each pass would load a new one";
constexpr char kStreams[] = "the log names a stream only as \"stream\"";
constexpr char kCameras[] = "the log names a camera only as \"instance\"";

// One entry per operation of rasterizer_calls.h, in its order.
constexpr Entry kEntries[] = {
    // Window and transforms.
    Replayed("GetWindowRect", [](RTInstance x, const ReplayCall& c) { GetWindowRect(x, c.handle, gOuts.u); }),
    Replayed("GetCurrentWindow", [](RTInstance x, const ReplayCall&) { GetCurrentWindow(x, &gOuts.p); }),
    Replayed("PushViewMatrix", [](RTInstance x, const ReplayCall& c) { PushViewMatrix(x, c.Matrix()); },
             Shape::kMatrix),
    Replayed("PopViewMatrix", [](RTInstance x, const ReplayCall&) { PopViewMatrix(x); }),
    Replayed("PushWorldMatrix", [](RTInstance x, const ReplayCall& c) { PushWorldMatrix(x, c.Matrix()); },
             Shape::kMatrix),
    Replayed("PopWorldMatrix", [](RTInstance x, const ReplayCall&) { PopWorldMatrix(x); }),
    // Arrays and primitives.
    Replayed("SetVertexArray",
             [](RTInstance x, const ReplayCall& c) {
               // The points stay inside the call that calls_ holds for the replay's life, so the
               // array bound here stays valid for the draws that follow it in the same pass.
               SetVertexArray(x, c.points.data(), static_cast<uint32_t>(c.points.size()));
             },
             Shape::kPoints),
    Replayed("SetTexCoordArray",
             [](RTInstance x, const ReplayCall& c) {
               // Pairs are built from every two floats of the line, as Groups does for
               // Shape::kPairs.
               SetTexCoordArray(x, c.pairs.data(), static_cast<uint32_t>(c.pairs.size()));
             },
             Shape::kPairs),
    Replayed("SetColorArray",
             [](RTInstance x, const ReplayCall& c) {
               // Colours are taken four floats at a time.
               SetColorArray(x, c.colours.data(), static_cast<uint32_t>(c.colours.size()));
             },
             Shape::kColours),
    Replayed("CreatePrimitive", kMadeFromContent),
    Replayed("DestroyPrimitive", kMadeFromContent),
    Replayed("RegisterPrimitive", kMadeFromContent),
    Replayed("ReadPrimitive", kMadeFromContent),
    Refused("WritePrimitive", kStreams),
    // Immediate batches.
    Replayed("BeginPrimitive", [](RTInstance x, const ReplayCall& c) { BeginPrimitive(x, c.u[0]); }),
    Replayed("EndPrimitive", [](RTInstance x, const ReplayCall&) { EndPrimitive(x); }),
    Replayed("Vertex3", [](RTInstance x, const ReplayCall& c) { Vertex3(x, c.f[0], c.f[1], c.f[2]); }),
    Replayed("TexCoord", [](RTInstance x, const ReplayCall& c) { TexCoord(x, c.u[0], c.f[1], c.f[2]); }),
    // Projection.
    Replayed("SetProjectionMode", [](RTInstance x, const ReplayCall& c) { SetProjectionMode(x, c.u[0]); }),
    Replayed("RestoreProjectionMode", [](RTInstance x, const ReplayCall&) { RestoreProjectionMode(x); }),
    Replayed("SetProjection",
             [](RTInstance x, const ReplayCall& c) { SetProjection(x, c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]); }),
    Replayed("GetProjection",
             [](RTInstance x, const ReplayCall&) {
               // The projection values come back into gOuts only to give the call somewhere to
               // write.
               GetProjection(x, &gOuts.f[0], &gOuts.f[1], &gOuts.f[2], &gOuts.f[3], &gOuts.f[4], &gOuts.f[5]);
             }),
    Replayed("EnableCulling", [](RTInstance x, const ReplayCall& c) { EnableCulling(x, c.u[0]); }),
    Replayed("SetCullMode", [](RTInstance x, const ReplayCall& c) { SetCullMode(x, c.u[0]); }),
    Replayed("DrawStrips",
             [](RTInstance x, const ReplayCall& c) {
               // Every primitive that the line describes is passed in the order it appeared.
               DrawStrips(x, c.primitives.data(), static_cast<uint32_t>(c.primitives.size()));
             }),
    Replayed("DrawPrimitive", [](RTInstance x, const ReplayCall& c) { DrawPrimitive(x, c.Primitive()); }),
    // Textures.
    Refused("CreateTextureFromImage", kTextures),
    Replayed("SelectTextureUnit", [](RTInstance x, const ReplayCall& c) { SelectTextureUnit(x, c.u[0]); }),
    Replayed("BindTexture", [](RTInstance x, const ReplayCall& c) { BindTexture(x, c.u[0]); }),
    Replayed("EnableTexturing", [](RTInstance x, const ReplayCall& c) { EnableTexturing(x, c.u[0]); }),
    Replayed("ResizePrimitiveList", kMadeFromContent),
    // Colours.
    Replayed("SetColor", [](RTInstance x, const ReplayCall& c) { SetColor(x, c.f[0], c.f[1], c.f[2]); }),
    Replayed("SetColorFromArray", [](RTInstance x, const ReplayCall& c) { SetColorFromArray(x, c.f.data()); }),
    Replayed("EnableColorArray", [](RTInstance x, const ReplayCall& c) { EnableColorArray(x, c.u[0]); }),
    Replayed("EnableTexCoordArray", [](RTInstance x, const ReplayCall& c) { EnableTexCoordArray(x, c.u[0]); }),
    // Vertex and fragment programs.
    Refused("LoadArbVertexProgram", kPrograms),
    Refused("LoadNvVertexProgram", kPrograms),
    Replayed("EnableArbVertexProgram", [](RTInstance x, const ReplayCall& c) { EnableArbVertexProgram(x, c.u[0]); }),
    Replayed("EnableNvVertexProgram", [](RTInstance x, const ReplayCall& c) { EnableNvVertexProgram(x, c.u[0]); }),
    Replayed("Clear", [](RTInstance x, const ReplayCall& c) { Clear(x, c.u[0]); }),
    Replayed("SetNormalArray",
             [](RTInstance x, const ReplayCall& c) {
               // Bound the same way as the vertex array, from the points of this call.
               SetNormalArray(x, c.points.data(), static_cast<uint32_t>(c.points.size()));
             },
             Shape::kPoints),
    // Depth, stencil, colour writes and blending.
    Replayed("EnableDepthWrite", [](RTInstance x, const ReplayCall& c) { EnableDepthWrite(x, c.u[0]); }),
    Replayed("SetColorMask", [](RTInstance x, const ReplayCall& c) { SetColorMask(x, c.u[0], c.u[1], c.u[2], c.u[3]); }),
    Replayed("SetStencilMask", [](RTInstance x, const ReplayCall& c) { SetStencilMask(x, c.u[0]); }),
    Replayed("EnableBlending", [](RTInstance x, const ReplayCall& c) { EnableBlending(x, c.u[0]); }),
    Replayed("SetBlendFunc", [](RTInstance x, const ReplayCall& c) { SetBlendFunc(x, c.u[0], c.u[1]); }),
    Replayed("SetDepthFunc", [](RTInstance x, const ReplayCall& c) { SetDepthFunc(x, c.u[0]); }),
    Replayed("SetStencilFunc", [](RTInstance x, const ReplayCall& c) { SetStencilFunc(x, c.u[0], c.u[1], c.u[2]); }),
    Replayed("SetStencilOp", [](RTInstance x, const ReplayCall& c) { SetStencilOp(x, c.u[0], c.u[1], c.u[2]); }),
    Replayed("EnableDepthTest", [](RTInstance x, const ReplayCall& c) { EnableDepthTest(x, c.u[0]); }),
    Replayed("SetTangentArray",
             [](RTInstance x, const ReplayCall& c) {
               // Tangents are grouped three floats at a time, as vertices and normals are.
               SetTangentArray(x, c.points.data(), static_cast<uint32_t>(c.points.size()));
             },
             Shape::kPoints),
    Refused("LoadNvFragmentProgram", kPrograms),
    Replayed("EnableNvFragmentProgram",
             [](RTInstance x, const ReplayCall& c) { EnableNvFragmentProgram(x, c.u[0]); }),
    Replayed("SetVertexColor", [](RTInstance x, const ReplayCall& c) { SetVertexColor(x, c.f[0], c.f[1], c.f[2]); }),
    Replayed("VertexVector", [](RTInstance x, const ReplayCall& c) { VertexVector(x, c.points.data()); },
             Shape::kPoints),
    Replayed("SetLineWidth", [](RTInstance x, const ReplayCall& c) { SetLineWidth(x, c.f[0]); }),
    Replayed("EnableStencilTest", [](RTInstance x, const ReplayCall& c) { EnableStencilTest(x, c.u[0]); }),
    Replayed("SetColorRGBA",
             [](RTInstance x, const ReplayCall& c) { SetColorRGBA(x, c.f[0], c.f[1], c.f[2], c.f[3]); }),
    Replayed("SetColorRGBAArray", [](RTInstance x, const ReplayCall& c) { SetColorRGBAArray(x, c.f.data()); }),
    Refused("LoadArbFragmentProgram", kPrograms),
    Replayed("EnableArbFragmentProgram",
             [](RTInstance x, const ReplayCall& c) { EnableArbFragmentProgram(x, c.u[0]); }),
    Replayed("GetProjectionMode", [](RTInstance x, const ReplayCall&) { GetProjectionMode(x, gOuts.u); }),
    Replayed("SetOverlayMode", [](RTInstance x, const ReplayCall& c) { SetOverlayMode(x, c.u[0]); }),
    // The framework's own operations.
    Refused("CreateWindowContext", "the replay draws on the context the calls were recorded on"),
    Replayed("BeginFrame", [](RTInstance x, const ReplayCall& c) { BeginFrame(x, c.handle); }),
    Replayed("BeginScene", [](RTInstance x, const ReplayCall&) { BeginScene(x); }),
    Replayed("EndScene", [](RTInstance x, const ReplayCall&) { EndScene(x); }),
    Replayed("PresentFrame", [](RTInstance x, const ReplayCall&) { PresentFrame(x); }),
    Refused("Screenshot", "it writes a file, which is no drawing"),
    Refused("Record", "the recording switch is never recorded"),
    Replayed("SetClearColor",
             [](RTInstance x, const ReplayCall& c) { SetClearColor(x, c.f[0], c.f[1], c.f[2], c.f[3]); }),
    Replayed("SetClearMask", [](RTInstance x, const ReplayCall& c) { SetClearMask(x, c.u[0]); }),
    Replayed("SetClearStencil", [](RTInstance x, const ReplayCall& c) { SetClearStencil(x, c.u[0]); }),
    Replayed("ResizeViewport", [](RTInstance x, const ReplayCall& c) { ResizeViewport(x, c.u[0], c.u[1]); }),
    Replayed("SetViewport",
             [](RTInstance x, const ReplayCall& c) {
               // The words are cast back to int32, so a logged -5 passes through 4294967291 and
               // comes out as -5 again.
               SetViewport(x, static_cast<int32_t>(c.u[0]), static_cast<int32_t>(c.u[1]), static_cast<int32_t>(c.u[2]),
                           static_cast<int32_t>(c.u[3]));
             }),
    Replayed("EnableScissor", [](RTInstance x, const ReplayCall& c) { EnableScissor(x, c.u[0]); }),
    Replayed("SetScissor",
             [](RTInstance x, const ReplayCall& c) {
               SetScissor(x, static_cast<int32_t>(c.u[0]), static_cast<int32_t>(c.u[1]), static_cast<int32_t>(c.u[2]),
                          static_cast<int32_t>(c.u[3]));
             }),
    // The placement's 16 numbers, then the point's 3 (the out values that follow are not read).
    Replayed("ProjectPoint",
             [](RTInstance x, const ReplayCall& c) {
               // The first 16 numbers fill the matrix, so the point is taken from f[16] to f[18],
               // with its fourth component set to zero.
               const RTFVector3D point{c.f[16], c.f[17], c.f[18], 0};
               ProjectPoint(x, c.Matrix(), &point, &gOuts.f[0], &gOuts.f[1], &gOuts.f[2]);
             },
             Shape::kMatrix),
    Replayed("TexCoordVector",
             [](RTInstance x, const ReplayCall& c) {
               // The first number is read as the unit word and the next two as floats, from the
               // same list of numbers.
               const RTFVector2D st{c.f[1], c.f[2]};
               TexCoordVector(x, c.u[0], &st);
             }),
    Replayed("DrawIndexedQuad", [](RTInstance x, const ReplayCall& c) { DrawIndexedQuad(x, c.u[0], c.u[1], c.u[2], c.u[3]); }),
    // (kind, count, [n: indices]) and (count, [n: indices]): the indices follow among the words.
    Replayed("DrawIndexedPrimitive",
             [](RTInstance x, const ReplayCall& c) { DrawIndexedPrimitive(x, c.u[0], c.u[1], c.u.data() + 2); }),
    Replayed("DrawIndexedTriangles",
             [](RTInstance x, const ReplayCall& c) { DrawIndexedTriangles(x, c.u[0], c.u.data() + 1); }),
    Refused("CreateTextureFromPixels", kTextures),
    Refused("DestroyTexture", kTextures),
    Refused("GetImageSize", kStreams),
    Replayed("EnableLighting", [](RTInstance x, const ReplayCall& c) { EnableLighting(x, c.u[0]); }),
    Replayed("EnableFog", [](RTInstance x, const ReplayCall& c) { EnableFog(x, c.u[0]); }),
    Replayed("SetFogColor", [](RTInstance x, const ReplayCall& c) { SetFogColor(x, c.f[0], c.f[1], c.f[2], c.f[3]); }),
    Replayed("EnableSmoothing", [](RTInstance x, const ReplayCall& c) { EnableSmoothing(x, c.u[0]); }),
    Replayed("EnableEffectState", [](RTInstance x, const ReplayCall& c) { EnableEffectState(x, c.u[0]); }),
    Replayed("SetRenderSwitchA", [](RTInstance x, const ReplayCall& c) { SetRenderSwitchA(x, c.u[0]); }),
    Replayed("SetRenderSwitchB", [](RTInstance x, const ReplayCall& c) { SetRenderSwitchB(x, c.u[0]); }),
    Replayed("SetRenderSwitchC", [](RTInstance x, const ReplayCall& c) { SetRenderSwitchC(x, c.u[0]); }),
    Replayed("SetRenderSwitchD", [](RTInstance x, const ReplayCall& c) { SetRenderSwitchD(x, c.u[0]); }),
    Refused("GetCurrentCamera", kCameras),
    Refused("SetCurrentCamera", kCameras),
    Replayed("GetViewVolume",
             [](RTInstance x, const ReplayCall&) {
               // Like GetProjection, the six results land in gOuts and are never read.
               GetViewVolume(x, &gOuts.f[0], &gOuts.f[1], &gOuts.f[2], &gOuts.f[3], &gOuts.f[4], &gOuts.f[5]);
             }),
    Replayed("SetViewVolume",
             [](RTInstance x, const ReplayCall& c) { SetViewVolume(x, c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]); }),
    Refused("UpdateTexture", kTextures),
    Replayed("PushDrawingState", [](RTInstance x, const ReplayCall&) { PushDrawingState(x); }),
    Replayed("PopDrawingState", [](RTInstance x, const ReplayCall&) { PopDrawingState(x); }),
    // Draws nothing; replayed, as the recording side makes it too.
    Replayed("Note", [](RTInstance x, const ReplayCall& c) { Note(x, c.Text()); }),
};

// A linear search for an exact match of the name; null for any name the table does not hold.
const Entry* EntryOf(std::string_view name) {
  for (const Entry& entry : kEntries)
    if (name == entry.name) return &entry;
  return nullptr;
}

// Prints the whole line with the reason and ends the process, so a log holding any call that
// cannot be replayed gives no replay at all.
[[noreturn]] void NoReplay(const std::string& line, const char* why) {
  std::fprintf(stderr, "call_replay: no replay for \"%s\": %s\n", line.c_str(), why);
  std::abort();
}

// Only the first character is checked: "0x302", "-1" and ".5" count as numbers, while "window" or
// "kind" do not.
bool IsNumber(const std::string& word) {
  return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.');
}

// Words starting with "0x" are read as hexadecimal, so "0x302" gives 770; all others go through
// strtod.
double NumberOf(const std::string& word) {
  if (word.rfind("0x", 0) == 0) return static_cast<double>(std::strtoul(word.c_str(), nullptr, 16));
  return std::strtod(word.c_str(), nullptr);
}

// Fixed-size groups of the numbers, one element each.
template <class T, size_t N>
std::vector<T> Groups(const std::vector<float>& numbers) {
  // Any leftover numbers short of a full group are dropped: seven numbers make two groups of
  // three.
  std::vector<T> groups(numbers.size() / N);
  for (size_t i = 0; i < groups.size(); ++i) {
    // Each element is filled as if it began with N floats; any further members keep the zero they
    // got when the vector was value-initialized.
    float* out = reinterpret_cast<float*>(&groups[i]);
    for (size_t k = 0; k < N; ++k) out[k] = numbers[i * N + k];
  }
  return groups;
}

// Takes the quoted text out of the arguments (the log escapes '"', '\\' and new lines) into the
// call, so that no word of it is read as a number.
void TakeText(std::string& args, ReplayCall& call) {
  // Only the first quoted argument of a line is taken.
  const size_t open = args.find('"');
  if (open == std::string::npos) return;
  std::string text;
  size_t at = open + 1;
  for (; at < args.size() && args[at] != '"'; ++at) {
    // A backslash takes the next character as it is, except that "n" gives a new line; a backslash
    // that ends the text is kept.
    if (args[at] == '\\' && at + 1 < args.size()) {
      ++at;
      text += args[at] == 'n' ? '\n' : args[at];
    } else {
      text += args[at];
    }
  }
  // Removes the quotes and everything between them, so none of the text's words can be read as a
  // number or a marker.
  args.erase(open, at + 1 - open);
  // The log holds UTF-8 and Note takes UTF-16.
  call.text = platform::FromUtf8(text);
  call.hasText = true;
}

}  // namespace

// Also true for refused operations, because they still have an entry; a line naming one of them
// still aborts in Parse.
bool CallReplay::Knows(std::string_view operation) { return EntryOf(operation) != nullptr; }

CallReplay::CallReplay(RTInstance rasterizer, const std::filesystem::path& log, const std::function<void()>& draw,
                       ReplayHandles handles)
    : rasterizer_(rasterizer), handles_(handles) {
  // Removes any old log first, so a file left from an earlier run is never parsed in place of the
  // new one.
  std::filesystem::remove(log);
  // Recording covers exactly the draw callback, between this call and the one with a null path.
  Record(rasterizer, log.u16string().c_str());
  draw();
  Record(rasterizer, nullptr);
  std::ifstream text(log);
  // Every line must parse into a call: the first line that does not aborts the process.
  for (std::string line; std::getline(text, line);) calls_.push_back(Parse(line));
}

CallReplay::~CallReplay() {
  // Each primitive is destroyed once, since PrimitiveOf makes at most one per serial.
  for (const auto& [serial, primitive] : primitives_) DestroyPrimitive(rasterizer_, primitive);
}

size_t CallReplay::size() const { return calls_.size(); }

// Const and free of side effects on the stored calls, so it can run any number of passes;
// primitives and bound arrays are reused each time.
void CallReplay::Run() const {
  for (const ReplayCall& call : calls_) call.run(rasterizer_, call);
}

// "Name(1, 0x302, [3: 0.5, 1, 1], primitive 7 {kind 0x102, material 0, count 4, indices [4: ...]})
// -> 1" as a call.
ReplayCall CallReplay::Parse(const std::string& line) {
  // The name runs up to the first '(' and the arguments end at the last ") -> ", so parentheses
  // inside the arguments do not cut them short.
  const size_t open = line.find('(');
  const size_t close = line.rfind(") -> ");
  if (open == std::string::npos || close == std::string::npos) NoReplay(line, "no call");
  const Entry* entry = EntryOf(std::string_view(line).substr(0, open));
  if (!entry) NoReplay(line, "an operation the replay does not know");
  if (!entry->run) NoReplay(line, entry->refusal);
  ReplayCall call;
  call.run = entry->run;
  std::string args = line.substr(open + 1, close - open - 1);
  // Taken before the punctuation is blanked, so quoted text keeps its commas and brackets.
  TakeText(args, call);
  for (char& c : args)
    if (c == '[' || c == ']' || c == ',' || c == '(' || c == ')' || c == '{' || c == '}') c = ' ';
  std::istringstream in(args);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Marker words set a field and add no number; the handle comes from the handles given to the
    // constructor.
    if (word == "window") call.handle = handles_.window;
    if (word == "context") call.handle = handles_.context;
    if (word == "null") call.nullMatrix = true;
    // Needs at least the words through "indices" to follow. For "primitive 7 kind 0x102 material 0
    // count 4 indices 4: ..." the serial sits at i+1, kind at i+3, material at i+5, count at i+7,
    // and the first index at i+10.
    if (word == "primitive" && i + 8 < words.size()) {
      // primitive <serial> kind <k> material <m> count <n> indices <length:> <indices...>
      const uint32_t serial = static_cast<uint32_t>(NumberOf(words[i + 1]));
      const uint32_t kind = static_cast<uint32_t>(NumberOf(words[i + 3]));
      const uint32_t material = static_cast<uint32_t>(NumberOf(words[i + 5]));
      const uint32_t count = static_cast<uint32_t>(NumberOf(words[i + 7]));
      i += 10;  // past "indices" and the array's length
      std::vector<uint32_t> indices;
      // Indices run until the first word that is not a number or is another array's length.
      for (; i < words.size() && IsNumber(words[i]) && words[i].back() != ':'; ++i)
        indices.push_back(static_cast<uint32_t>(NumberOf(words[i])));
      // Steps back one word, because the loop's own increment would otherwise skip the word that
      // ended the indices.
      --i;
      call.primitives.push_back(PrimitiveOf(serial, kind, material, count, indices));
      continue;
    }
    // Any word other than a number, such as an operation's own argument names, is skipped.
    if (!IsNumber(word) || word.back() == ':') continue;  // a name, or an array's length
    const double number = NumberOf(word);
    call.f.push_back(static_cast<float>(number));
    // Going through int64 keeps negative numbers as their two's complement words instead of an
    // out-of-range unsigned conversion.
    call.u.push_back(static_cast<uint32_t>(static_cast<int64_t>(number)));
  }
  switch (entry->shape) {
    case Shape::kPlain:
      break;
    case Shape::kPoints:
      call.points = Groups<RTFVector3D, 3>(call.f);
      break;
    case Shape::kPairs:
      call.pairs = Groups<RTFVector2D, 2>(call.f);
      break;
    case Shape::kColours:
      call.colours = Groups<RTFColorRGB, 4>(call.f);
      break;
    case Shape::kMatrix:
      // With fewer than 16 numbers the matrix stays all zeros; the numbers fill it row by row, so
      // the fifth number goes to m[1][0].
      if (call.f.size() >= 16)
        for (int k = 0; k < 16; ++k) call.matrix.m[k / 4][k % 4] = call.f[k];
      break;
  }
  // Room for the fixed arguments a call reads, whatever the line held.
  call.f.resize(std::max<size_t>(call.f.size(), 6));
  call.u.resize(std::max<size_t>(call.u.size(), 4));
  return call;
}

RTPrimitive* CallReplay::PrimitiveOf(uint32_t serial, uint32_t kind, uint32_t material, uint32_t count,
                                     const std::vector<uint32_t>& indices) {
  // A reference into the map, so CreatePrimitive stores the new primitive under its serial. When a
  // serial appears again, the primitive made first is returned and the new line's content is
  // ignored.
  RTPrimitive*& made = primitives_[serial];
  if (made) return made;
  // A triangle list needs three indices per count and any other kind needs one: a count of 2 takes
  // 6 indices as a triangle list and 2 otherwise.
  if (indices.size() != (kind == kTriangleList ? count * 3 : count)) {
    std::fprintf(stderr, "call_replay: primitive %u holds %zu indices for a count of %u\n", serial, indices.size(),
                 count);
    std::abort();
  }
  // A primitive that cannot be made or sized by count aborts the replay, like a malformed line
  // does.
  if (!CreatePrimitive(rasterizer_, kind, &made) || !ResizePrimitiveList(rasterizer_, made, count)) {
    std::fprintf(stderr, "call_replay: cannot make primitive %u\n", serial);
    std::abort();
  }
  made->materialIndex = material;
  made->count = count;
  // Copies the logged indices into the list that ResizePrimitiveList sized.
  std::copy(indices.begin(), indices.end(), made->indices);
  return made;
}

}  // namespace kivo::rasterizer
