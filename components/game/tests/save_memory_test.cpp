// Memory across loads: loading one save again and again keeps the core's live blocks and bytes and
// the VM's symbols where the first load left them.
#include "game_record.h"
#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

class SaveMemory : public SaveWorld {};

TEST_F(SaveMemory, TenLoadsOfOneSaveKeepTheLiveBlocksFlatAfterTheFirst) {
  const std::string file = Written(game::kSaveVersion);
  struct Live {
    uint32_t blocks = 0;
    uint32_t bytes = 0;
    uint32_t symbols = 0;
  };
  std::vector<Live> after;
  for (int load = 0; load < 10; ++load) {
    ASSERT_EQ(LoadBytes(file), kRTSuccess);
    Heard();  // the load's events run, as the next frame runs them
    Live live;
    core().GetMemoryStats(nullptr, &live.blocks, &live.bytes);
    scripting::VMCollectorGetSymbolCount(varno(), vm(), &live.symbols);
    after.push_back(live);
  }
  for (size_t i = 1; i < after.size(); ++i) {
    EXPECT_EQ(after[i].blocks, after[0].blocks) << "load " << i;
    EXPECT_EQ(after[i].bytes, after[0].bytes) << "load " << i;
    EXPECT_EQ(after[i].symbols, after[0].symbols) << "load " << i;
  }
}

}  // namespace
