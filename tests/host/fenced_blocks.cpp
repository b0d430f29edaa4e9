/*
 * Reads a Markdown document's fenced blocks and turns the "sh" ones into commands. FencedBlocks
 * records each block's opening line number, info string and body. ShellCommands then joins
 * backslash-continued lines and files each resulting command as either a variable setting or a
 * command.
 */
#include "host/fenced_blocks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tesk::testing {

namespace {

bool SetsAVariable(const std::string& line) {
  const size_t equals = line.find('=');
  // A command is a setting when it starts with "export ", or when its first '=' is not at the
  // start and comes before any space. "a=1" is a setting, while "echo a=1" has its space at 4
  // before '=' at 6, so it is a command.
  return line.rfind("export ", 0) == 0 || (equals != std::string::npos && equals > 0 && line.find(' ') > equals);
}

}  // namespace

std::vector<Block> FencedBlocks(const std::filesystem::path& document) {
  std::vector<Block> blocks;
  std::ifstream in(document);
  std::string line;
  bool inside = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.rfind("```", 0) == 0) {
      // A line starting with three backticks opens a block when outside one and closes it when
      // inside; only an opening line records an info string.
      if (!inside) blocks.push_back({number, line.substr(3), ""});
      inside = !inside;
    } else if (inside) {
      blocks.back().text += line + "\n";
    }
  }
  EXPECT_FALSE(inside) << document << " ends inside a fenced block";
  return blocks;
}

ShellLines ShellCommands(const std::vector<Block>& blocks) {
  ShellLines lines;
  for (const Block& block : blocks) {
    if (block.info != "sh") continue;
    std::istringstream text(block.text);
    std::string line;
    std::string command;
    while (std::getline(text, line)) {
      if (!line.empty() && line.back() == '\\') {
        command += line.substr(0, line.size() - 1);
        continue;
      }
      command += line;
      if (SetsAVariable(command))
        lines.settings += command + "; ";
      else if (!command.empty())
        lines.commands.push_back(command);
      command.clear();
    }
  }
  return lines;
}

}  // namespace tesk::testing
