// actor-blocks: writes the characters and vehicles of a scene of the sample hospital as a saved
// game holds them, and reads such a file back into a fresh hospital, printing what came back. The
// errors the core is told of meanwhile are shown only when the work fails (the reader's reasons
// for a refused file); --verbose shows every report as it comes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "actor_scenes.h"
#include "block_file.h"
#include "kivo/support/stream_calls.h"
#include "raised_messages.h"
#include "tool_frame.h"

namespace {

using namespace actorblocks;

// The usage lines and the longer help text, both handed to the tool frame: StartTool gets them at
// the start, and RefuseCommandLine gets them when the arguments fit neither shape.
constexpr tesk::ToolText kText = {
    "usage: actor-blocks [--verbose] --scene NAME --write FILE\n"
    "       actor-blocks [--verbose] --read FILE\n",
    "Builds a scene of the sample hospital (the staged store, the game's stand-in, the sample's actor\n"
    "classes) and writes its VM snapshot, vehicles block and characters' blocks into FILE, or reads\n"
    "such a file into a fresh hospital (the ambulance made, no character) as a saved game loads and\n"
    "prints a line per pooled vehicle, one for the ambulance and one per character:\n"
    "  vehicle I kind K active A users U seats S0 S1\n"
    "  ambulance active A seats S0 S1\n"
    "  actor I mode M vehicle V ambulance-seat N target T carrying C   (-1 for none)\n"
    "A file that is refused prints the reader's messages and ends with status 1.\n"
    "  --scene NAME   empty, one, three, carry, ambulance or generic\n"};

// Builds the named scene into the world, serializes it into a memory stream, then copies that
// stream's buffer into the file. Returns 0 on success and 1 on any failure; the kept messages are
// printed before the tool's own line, so the core's reasons come first.
int Write(BlockWorld& world, tesk::RaisedMessages& raised, const std::string& scene, const std::string& file) {
  std::string error;
  kivo::InstanceRef stream;
  if (!BuildScene(world, scene, &error)) {
    raised.PrintKept();
    tesk::PrintError("actor-blocks: %s\n", error.c_str());
    return 1;
  }
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  // The steps short-circuit in order: create the stream, write the blocks, take the size, then
  // take the buffer. The first failure stops the rest.
  if (!kivo::memory_stream::Create(stream.out()) || !WriteBlocks(world, stream.get()) ||
      !kivo::stream::GetSize(stream.get(), &size) || !kivo::memory_stream::GetBuffer(stream.get(), &bytes)) {
    raised.PrintKept();
    tesk::PrintError("actor-blocks: the scene \"%s\" could not be written\n", scene.c_str());
    return 1;
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes), size);
  // A file that could not be opened, or a write that failed, leaves the stream failed, so this
  // single check covers both cases.
  if (!out.flush()) {
    tesk::PrintError("actor-blocks: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

// Loads the file into a fresh memory stream and hands it to ReadBlocks. On a refusal it prints the
// kept messages and returns 1; otherwise it prints the report lines and returns 0.
int Read(BlockWorld& world, tesk::RaisedMessages& raised, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    tesk::PrintError("actor-blocks: cannot read %s\n", file.c_str());
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  kivo::InstanceRef stream;
  if (!kivo::memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out()) ||
      !ReadBlocks(world, stream.get())) {
    raised.PrintKept();
    tesk::PrintError("actor-blocks: %s was refused\n", file.c_str());
    return 1;
  }
  // The report is printed only after a read that was accepted, so a refused file prints no partial
  // lines.
  for (const std::string& line : Report(world)) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // When StartTool returns a status, the tool ends with that status before any world is made.
  if (const auto done = tesk::StartTool(argc, argv, kText)) return *done;
  const std::string first = argc > 1 ? argv[1] : "";
  // Only two exact shapes are accepted. For example, "--scene carry --write out.blocks" gives argc
  // 5, with the scene in argv[2] and the file in argv[4]; "--read FILE" gives argc 3.
  const bool writing = argc == 5 && first == "--scene" && std::string(argv[3]) == "--write";
  if (!writing && !(argc == 3 && first == "--read")) return tesk::RefuseCommandLine(kText);
  std::string error;
  const std::unique_ptr<BlockWorld> world = BlockWorld::Start(&error);
  if (!world) {
    tesk::PrintError("actor-blocks: %s\n", error.c_str());
    return 1;
  }
  // The catcher is set up before either branch, so every message raised during the whole write or
  // read is kept for PrintKept.
  tesk::RaisedMessages raised(world->core());
  raised.Print(true);
  raised.Keep(true);
  return writing ? Write(*world, raised, argv[2], argv[4]) : Read(*world, raised, argv[2]);
}
