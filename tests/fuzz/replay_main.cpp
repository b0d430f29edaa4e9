// The replay program of a fuzz target, built where libFuzzer is not: runs the target once over
// every file named and every file of the folders named (in name order), printing each file's name
// before its run so that a crash names the input. With "--damaged N" first, each file is followed
// by its damaged copies: the file cut at N offsets spread over it (from its start to its last
// byte), then the file with the byte at each of those offsets flipped. Exit status 0 when every
// input ran, 2 when an argument names nothing readable or no input at all.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// As libFuzzer does, the replay calls a target's set-up once before the first input, when it has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

constexpr char kDamagedOption[] = "--damaged";
constexpr uint8_t kFlip = 0xFF;

bool AddInputs(const fs::path& named, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_regular_file(named, error)) {
    inputs.push_back(named);
    return true;
  }
  if (!fs::is_directory(named, error)) return false;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(named, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return !error;
}

void Run(const std::vector<uint8_t>& bytes) { LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); }

// N offsets spread evenly over the file, each once: all of them when the file has fewer bytes.
std::vector<size_t> SpreadOffsets(size_t size, size_t count) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < count && i < size; ++i) {
    const size_t offset = size <= count ? i : i * size / count;
    if (offsets.empty() || offsets.back() != offset) offsets.push_back(offset);
  }
  return offsets;
}

// The file's cuts, then its flipped bytes, at the offsets; each named before its run.
size_t RunDamaged(const fs::path& input, const std::vector<uint8_t>& bytes, size_t count) {
  const std::vector<size_t> offsets = SpreadOffsets(bytes.size(), count);
  for (size_t offset : offsets) {
    std::fprintf(stderr, "replay: %s cut at %zu\n", input.c_str(), offset);
    Run(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset)));
  }
  std::vector<uint8_t> flipped = bytes;
  for (size_t offset : offsets) {
    std::fprintf(stderr, "replay: %s flipped at %zu\n", input.c_str(), offset);
    flipped[offset] ^= kFlip;
    Run(flipped);
    flipped[offset] ^= kFlip;
  }
  return 2 * offsets.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  size_t damaged = 0;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == kDamagedOption) {
    const std::string_view count = argc > 2 ? argv[2] : "";
    const char* end = count.data() + count.size();
    if (count.empty() || std::from_chars(count.data(), end, damaged).ptr != end) {
      std::fprintf(stderr, "replay: %s needs a number of offsets\n", kDamagedOption);
      return 2;
    }
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    if (!AddInputs(argv[i], inputs)) {
      std::fprintf(stderr, "replay: %s: no such file or folder\n", argv[i]);
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s [%s N] <file or corpus folder>... (no input found)\n", argc > 0 ? argv[0] : "replay",
                 kDamagedOption);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  size_t ran = 0;
  for (const fs::path& input : inputs) {
    std::fprintf(stderr, "replay: %s\n", input.c_str());
    std::ifstream file(input, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) {
      std::fprintf(stderr, "replay: %s: cannot be read\n", input.c_str());
      return 2;
    }
    Run(bytes);
    ran += 1 + RunDamaged(input, bytes, damaged);
  }
  std::fprintf(stderr, "replay: %zu inputs ran\n", ran);
  return 0;
}
