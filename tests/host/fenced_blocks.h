// The fenced blocks of a Markdown document, and the commands of its "sh" blocks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tesk::testing {

struct Block {
  int line;          // of the opening fence
  std::string info;  // after the fence
  std::string text;
};

// Every fenced block of the document, in order; a document that ends inside one fails the test.
std::vector<Block> FencedBlocks(const std::filesystem::path& document);

// The commands of the "sh" blocks, a line each (a "\" ending a line goes on on the next); a
// variable set there (`store=...`, `export PATH=...`) is set for every command after it.
struct ShellLines {
  std::string settings;
  std::vector<std::string> commands;
};
ShellLines ShellCommands(const std::vector<Block>& blocks);

}  // namespace tesk::testing
