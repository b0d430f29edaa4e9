/*
 * Records a rasterizer's calls during one draw into a text log, parses each line into a ReplayCall
 * bound to a replay function picked by name, and replays the list straight through the
 * rasterizer's calls. The constructor works in order: it removes the log, turns recording on, runs
 * the draw, turns recording off and then parses every line. Parse keeps each number both as a
 * float and as a word, builds the primitives the line describes, and regroups the numbers by the
 * call's Shape. Primitives are made once per serial, held in primitives_ and destroyed with the
 * replay. All out arguments go into one shared place, and any line that cannot be mapped aborts.
 */
#include "common/call_replay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tesk::bench {

namespace r = kivo::rasterizer;

// What a call's arguments are made into before the replay.
enum class Shape { kPlain, kPoints, kPairs, kColours, kMatrix };

using Run = void (*)(RTInstance, const ReplayCall&);

// Every number is kept in both f and u at the same index, so each replay reads whichever type its
// call takes.
struct ReplayCall {
  Run run = nullptr;
  void* handle = nullptr;   // a "window" or "context" argument
  std::vector<float> f;     // the numbers as floats
  std::vector<uint32_t> u;  // the numbers as words
  std::vector<RTFVector3D> points;
  std::vector<RTFVector2D> pairs;
  std::vector<RTFColorRGB> colours;
  // Filled only for Shape::kMatrix lines that hold at least 16 numbers; otherwise it stays all
  // zero.
  RTFMatrix4x4 matrix{};
  // Set by the word "null" anywhere in the line, which makes Matrix() hand the call a null
  // pointer.
  bool nullMatrix = false;
  const RTFMatrix4x4* Matrix() const { return nullMatrix ? nullptr : &matrix; }
  // The pointers belong to primitives_ in CallReplay, not to the call, and live until the replay
  // is destroyed.
  std::vector<RTPrimitive*> primitives;
};

namespace {

// Out arguments are given places of their own: their values are the rasterizer's to write.
struct Outs {
  // Six floats for GetProjection's six outs; u is sized for GetWindowRect, and GetProjectionMode
  // writes into it too.
  float f[6];
  uint32_t u[r::kWindowRectWords];
  void* p;
};
Outs gOuts;

// Parse pads f to at least 6 entries and u to at least 4, which covers the fixed indices that the
// plain calls read.
constexpr struct {
  const char* name;
  Shape shape;
  Run run;
} kReplays[] = {
    {"BeginFrame", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::BeginFrame(x, c.handle); }},
    {"BeginScene", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::BeginScene(x); }},
    {"EndScene", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::EndScene(x); }},
    {"PresentFrame", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::PresentFrame(x); }},
    {"SetClearStencil", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetClearStencil(x, c.u[0]); }},
    {"SetClearMask", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetClearMask(x, c.u[0]); }},
    {"GetProjectionMode", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::GetProjectionMode(x, gOuts.u); }},
    {"GetCurrentWindow", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::GetCurrentWindow(x, &gOuts.p); }},
    {"GetWindowRect", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::GetWindowRect(x, c.handle, gOuts.u); }},
    {"GetProjection", Shape::kPlain,
     [](RTInstance x, const ReplayCall&) {
       r::GetProjection(x, &gOuts.f[0], &gOuts.f[1], &gOuts.f[2], &gOuts.f[3], &gOuts.f[4], &gOuts.f[5]);
     }},
    {"SetProjection", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetProjection(x, c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5]); }},
    {"SetProjectionMode", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetProjectionMode(x, c.u[0]); }},
    {"RestoreProjectionMode", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::RestoreProjectionMode(x); }},
    {"PushViewMatrix", Shape::kMatrix, [](RTInstance x, const ReplayCall& c) { r::PushViewMatrix(x, c.Matrix()); }},
    {"PopViewMatrix", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::PopViewMatrix(x); }},
    {"PushWorldMatrix", Shape::kMatrix, [](RTInstance x, const ReplayCall& c) { r::PushWorldMatrix(x, c.Matrix()); }},
    {"PopWorldMatrix", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::PopWorldMatrix(x); }},
    // The placement's 16 numbers, then the point's 3 (the out values that follow are not read).
    {"ProjectPoint", Shape::kMatrix,
     [](RTInstance x, const ReplayCall& c) {
       // The matrix took f[0] to f[15], so the point is f[16] to f[18].
       const RTFVector3D point{c.f[16], c.f[17], c.f[18], 0};
       r::ProjectPoint(x, c.Matrix(), &point, &gOuts.f[0], &gOuts.f[1], &gOuts.f[2]);
     }},
    {"SetVertexArray", Shape::kPoints,
     [](RTInstance x, const ReplayCall& c) {
       // One point per three numbers, so "[6: 1, 2, 3, 4, 5, 6]" gives two points.
       r::SetVertexArray(x, c.points.data(), static_cast<uint32_t>(c.points.size()));
     }},
    {"SetTexCoordArray", Shape::kPairs,
     [](RTInstance x, const ReplayCall& c) {
       r::SetTexCoordArray(x, c.pairs.data(), static_cast<uint32_t>(c.pairs.size()));
     }},
    {"SetColorArray", Shape::kColours,
     [](RTInstance x, const ReplayCall& c) {
       r::SetColorArray(x, c.colours.data(), static_cast<uint32_t>(c.colours.size()));
     }},
    {"EnableColorArray", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableColorArray(x, c.u[0]); }},
    {"EnableTexCoordArray", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::EnableTexCoordArray(x, c.u[0]); }},
    {"DrawPrimitive", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::DrawPrimitive(x, c.primitives[0]); }},
    {"DrawStrips", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) {
       // Every primitive described in the line is passed, in the order the line gives them.
       r::DrawStrips(x, c.primitives.data(), static_cast<uint32_t>(c.primitives.size()));
     }},
    // (count, [3 count: indices]): the indices follow the count among the words.
    {"DrawIndexedTriangles", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::DrawIndexedTriangles(x, c.u[0], c.u.data() + 1); }},
    {"DrawIndexedQuad", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::DrawIndexedQuad(x, c.u[0], c.u[1], c.u[2], c.u[3]); }},
    // A primitive read from a stream is made once from the content the log gives it; the replay
    // keeps it to its end, so reading and destroying it replay as nothing.
    {"ReadPrimitive", Shape::kPlain, [](RTInstance, const ReplayCall&) {}},
    {"DestroyPrimitive", Shape::kPlain, [](RTInstance, const ReplayCall&) {}},
    {"BeginPrimitive", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::BeginPrimitive(x, c.u[0]); }},
    {"EndPrimitive", Shape::kPlain, [](RTInstance x, const ReplayCall&) { r::EndPrimitive(x); }},
    {"TexCoord", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::TexCoord(x, c.u[0], c.f[1], c.f[2]); }},
    {"Vertex3", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::Vertex3(x, c.f[0], c.f[1], c.f[2]); }},
    {"VertexVector", Shape::kPoints,
     [](RTInstance x, const ReplayCall& c) { r::VertexVector(x, c.points.data()); }},
    {"SetColor", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetColor(x, c.f[0], c.f[1], c.f[2]); }},
    {"SetColorRGBA", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetColorRGBA(x, c.f[0], c.f[1], c.f[2], c.f[3]); }},
    {"SetColorFromArray", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetColorFromArray(x, c.f.data()); }},
    {"SetColorRGBAArray", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetColorRGBAArray(x, c.f.data()); }},
    {"SelectTextureUnit", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SelectTextureUnit(x, c.u[0]); }},
    {"BindTexture", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::BindTexture(x, c.u[0]); }},
    {"EnableTexturing", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableTexturing(x, c.u[0]); }},
    {"EnableCulling", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableCulling(x, c.u[0]); }},
    {"EnableDepthTest", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableDepthTest(x, c.u[0]); }},
    {"EnableDepthWrite", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableDepthWrite(x, c.u[0]); }},
    {"EnableBlending", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableBlending(x, c.u[0]); }},
    {"SetBlendFunc", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetBlendFunc(x, c.u[0], c.u[1]); }},
    {"EnableStencilTest", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableStencilTest(x, c.u[0]); }},
    {"SetStencilFunc", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetStencilFunc(x, c.u[0], c.u[1], c.u[2]); }},
    {"SetStencilOp", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetStencilOp(x, c.u[0], c.u[1], c.u[2]); }},
    {"SetDepthFunc", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetDepthFunc(x, c.u[0]); }},
    {"EnableLighting", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableLighting(x, c.u[0]); }},
    {"EnableSmoothing", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableSmoothing(x, c.u[0]); }},
    {"EnableFog", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::EnableFog(x, c.u[0]); }},
    {"SetFogColor", Shape::kPlain,
     [](RTInstance x, const ReplayCall& c) { r::SetFogColor(x, c.f[0], c.f[1], c.f[2], c.f[3]); }},
    {"SetOverlayMode", Shape::kPlain, [](RTInstance x, const ReplayCall& c) { r::SetOverlayMode(x, c.u[0]); }},
};

// Used both for an unknown call name and for a line without "(" or ") -> "; it prints the whole
// line before aborting.
[[noreturn]] void NoReplay(const std::string& line) {
  std::fprintf(stderr, "call_replay: no replay for \"%s\"\n", line.c_str());
  std::abort();
}

// Only the first character is checked, so "0x302", "-1" and an array length such as "3:" all pass;
// callers skip the last by its trailing colon.
bool IsNumber(const std::string& word) {
  return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '.');
}

double NumberOf(const std::string& word) {
  // A "0x" prefix is read as unsigned hexadecimal, so "0x302" gives 770; anything else goes
  // through strtod, which reads "-1" as -1.0.
  if (word.rfind("0x", 0) == 0) return static_cast<double>(std::strtoul(word.c_str(), nullptr, 16));
  return std::strtod(word.c_str(), nullptr);
}

// Fixed-size groups of the numbers, one element each.
template <class T, size_t N>
std::vector<T> Groups(const std::vector<float>& numbers) {
  // The group count is rounded down, so seven numbers with N of 3 give two groups and the seventh
  // is dropped.
  std::vector<T> groups(numbers.size() / N);
  for (size_t i = 0; i < groups.size(); ++i) {
    // The first N floats of each element are written in order.
    float* out = reinterpret_cast<float*>(&groups[i]);
    for (size_t k = 0; k < N; ++k) out[k] = numbers[i * N + k];
  }
  return groups;
}

}  // namespace

CallReplay::CallReplay(RTInstance rasterizer, const std::filesystem::path& log, const std::function<void()>& draw,
                       ReplayHandles handles)
    : rasterizer_(rasterizer), handles_(handles) {
  std::filesystem::remove(log);
  // Recording is on only around draw(), and it is turned off before the log is read back.
  r::Record(rasterizer, log.u16string().c_str());
  draw();
  r::Record(rasterizer, nullptr);
  std::ifstream text(log);
  // One call per line, kept in log order; Parse aborts on any line whose name is not in kReplays.
  for (std::string line; std::getline(text, line);) calls_.push_back(Parse(line));
}

CallReplay::~CallReplay() {
  // Each serial's primitive is destroyed once; the parsed calls still point at these, so Run is
  // not to be used afterwards.
  for (const auto& [serial, primitive] : primitives_) r::DestroyPrimitive(rasterizer_, primitive);
}

size_t CallReplay::size() const { return calls_.size(); }

void CallReplay::Run() const {
  // Calls replay in recorded order, each with the arguments parsed from its own line.
  for (const ReplayCall& call : calls_) call.run(rasterizer_, call);
}

// "Name(1, 0x302, [3: 0.5, 1, 1], primitive 7 {kind 0x102, material 0, count 4, indices [4: ...]})
// -> 1" as a call.
ReplayCall CallReplay::Parse(const std::string& line) {
  // The arguments end at the last ") -> ", so parentheses inside them and the result after the
  // arrow are left out: "SetClearMask(0x302) -> 1" gives the name SetClearMask and the arguments
  // "0x302".
  const size_t open = line.find('(');
  const size_t close = line.rfind(") -> ");
  if (open == std::string::npos || close == std::string::npos) NoReplay(line);
  const std::string name = line.substr(0, open);
  ReplayCall call;
  Shape shape = Shape::kPlain;
  // The scan does not stop at a match, so with a duplicated name the later entry would win.
  for (const auto& replay : kReplays)
    if (name == replay.name) {
      call.run = replay.run;
      shape = replay.shape;
    }
  if (!call.run) NoReplay(line);
  std::string args = line.substr(open + 1, close - open - 1);
  // Brackets, braces, parentheses and commas become spaces, so the stream splits "[3: 0.5, 1, 1]"
  // into "3:", "0.5", "1" and "1".
  for (char& c : args)
    if (c == '[' || c == ']' || c == ',' || c == '(' || c == ')' || c == '{' || c == '}') c = ' ';
  std::istringstream in(args);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // These keywords act wherever they stand; a later "window" or "context" overwrites an earlier
    // handle.
    if (word == "window") call.handle = handles_.window;
    if (word == "context") call.handle = handles_.context;
    if (word == "null") call.nullMatrix = true;
    // At least eight words must follow for the serial, kind, material and count; with fewer,
    // "primitive" is skipped as a name and the numbers after it are read as plain arguments.
    if (word == "primitive" && i + 8 < words.size()) {
      // primitive <serial> kind <k> material <m> count <n> indices <length:> <indices...>
      const uint32_t serial = static_cast<uint32_t>(NumberOf(words[i + 1]));
      const uint32_t kind = static_cast<uint32_t>(NumberOf(words[i + 3]));
      const uint32_t material = static_cast<uint32_t>(NumberOf(words[i + 5]));
      const uint32_t count = static_cast<uint32_t>(NumberOf(words[i + 7]));
      // "indices" sits at i + 8 and "4:" at i + 9, so the first index is at i + 10.
      i += 10;  // past "indices" and the array's length
      std::vector<uint32_t> indices;
      // Indices run until a word that is not a number or that ends in ':', so any numbers that
      // follow the primitive in the line are taken as indices too.
      for (; i < words.size() && IsNumber(words[i]) && words[i].back() != ':'; ++i)
        indices.push_back(static_cast<uint32_t>(NumberOf(words[i])));
      // Steps back one so that the outer loop's ++i lands on the first word not taken as an index.
      --i;
      // A serial that appears in many lines is made once, from the content of its first
      // appearance.
      call.primitives.push_back(PrimitiveOf(serial, kind, material, count, indices));
      // A primitive's numbers are not added to f or u.
      continue;
    }
    // Array lengths are skipped so they do not shift the fixed indices of the numbers that follow.
    if (!IsNumber(word) || word.back() == ':') continue;  // a name, or an array's length
    const double number = NumberOf(word);
    call.f.push_back(static_cast<float>(number));
    // Going through int64 lets negative numbers wrap, so -1 becomes 0xFFFFFFFF, while 0.5 becomes
    // 0.
    call.u.push_back(static_cast<uint32_t>(static_cast<int64_t>(number)));
  }
  switch (shape) {
    case Shape::kPlain:
      break;
    case Shape::kPoints:
      call.points = Groups<RTFVector3D, 3>(call.f);
      break;
    case Shape::kPairs:
      call.pairs = Groups<RTFVector2D, 2>(call.f);
      break;
    case Shape::kColours:
      // Four numbers per colour.
      call.colours = Groups<RTFColorRGB, 4>(call.f);
      break;
    case Shape::kMatrix:
      // With fewer than 16 numbers the matrix stays all zero; only the word "null" gives a null
      // pointer.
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
  // operator[] inserts a null entry on the first lookup of a serial, and CreatePrimitive writes
  // the new primitive through this reference into the map.
  RTPrimitive*& made = primitives_[serial];
  if (made) return made;
  // A triangle list's count is in triangles, so a count of 4 needs 12 indices; any other kind
  // needs one index per count.
  if (indices.size() != (kind == r::kTriangleList ? count * 3 : count)) {
    std::fprintf(stderr, "call_replay: primitive %u holds %zu indices for a count of %u\n", serial, indices.size(),
                 count);
    std::abort();
  }
  if (!r::CreatePrimitive(rasterizer_, kind, &made) || !r::ResizePrimitiveList(rasterizer_, made, count)) {
    std::fprintf(stderr, "call_replay: cannot make primitive %u\n", serial);
    std::abort();
  }
  made->materialIndex = material;
  made->count = count;
  std::copy(indices.begin(), indices.end(), made->indices);
  return made;
}

}  // namespace tesk::bench
