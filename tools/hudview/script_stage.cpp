/*
 * Compiles one script class into a type table and a VM of its own, then makes objects of that
 * class, writes their attributes and runs their methods or the game's script methods with them.
 * Start writes the source to a temporary file, parses it into the table and the class's type,
 * generates code and binds a new VM to the table. It then puts the VM in the game's record, so
 * Start has to come before the other calls. The destructor clears the record's VM and player
 * object before it destroys the VM and then the table.
 */
#include "script_stage.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace hudview {

namespace scripting = varno::scripting;

ScriptStage::ScriptStage(HudGame& hud) : hud_(hud), varno_(hud.record().varno) {}

ScriptStage::~ScriptStage() {
  hud_.record().playerObject = nullptr;
  hud_.record().vm = nullptr;
  // The VM goes before the type table it was set to use.
  if (vm_) scripting::VarnoVMDestructor(varno_, vm_);
  if (table_) scripting::TypeTableDestructor(varno_, table_);
}

bool ScriptStage::Start(const char* source, std::string* error) {
  // The process id in the name keeps two hudview runs from writing the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hudview-stage-" + std::to_string(::getpid()) + ".varno");
  std::ofstream(file) << source;
  const std::u16string path = platform::FromUtf8(file.string());
  // Each step runs only when the one before it succeeded, and a null instance fails at once; on
  // success type_ holds the parsed class's type.
  const bool made = varno_ && scripting::VarnoParseBrellinAnsiFile(varno_, path.c_str(), &type_, &table_, nullptr) &&
                    scripting::TypeTableGenerateCode(varno_, table_) && scripting::VarnoVMFactory(varno_, &vm_) &&
                    scripting::VarnoVMSetTypeTable(varno_, vm_, table_);
  // The file is removed whether or not the class compiled.
  std::filesystem::remove(file);
  if (!made) *error = "the picture's script class does not compile";
  hud_.record().vm = vm_;
  return made;
}

scripting::Symbol ScriptStage::New() {
  scripting::Symbol object = nullptr;
  scripting::VarnoVMConstructObject(varno_, vm_, type_, &object);
  return object;
}

void ScriptStage::Flag(scripting::Symbol object, const char16_t* name, bool flag) {
  Cell cell{};
  cell.type = varno::kTypeBool;
  // Booleans are carried as the numbers 1 and 0.
  cell.value.number = flag ? 1 : 0;
  scripting::SymbolWriteAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, &cell);
}

void ScriptStage::Number(scripting::Symbol object, const char16_t* name, int32_t number) {
  Cell cell{};
  cell.type = varno::kTypeNumber;
  cell.value.number = number;
  scripting::SymbolWriteAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, &cell);
}

void ScriptStage::Write(scripting::Symbol object, const char16_t* name, uint32_t type, void* pointer) {
  Cell cell{};
  cell.type = type;
  cell.value.pointer = pointer;
  scripting::SymbolWriteAttribute(varno_, vm_, object, name, scripting::kWholeAttribute, &cell);
}

void ScriptStage::Run(scripting::Symbol object, const char16_t* method, scripting::Symbol argument) {
  // The context runs in the state Switchboard, which the class source has to declare.
  scripting::VarnoVMSetNewContext(varno_, vm_, object, u"Switchboard", 0);
  scripting::ArgPushObject(varno_, vm_, argument);
  scripting::RunMethodByName(varno_, vm_, object, method, 1);
  // Popping the one argument leaves the stack as it was for the next Run.
  scripting::ArgPopStack(varno_, vm_);
}

void ScriptStage::Call(varno::NativeMethodSlot slot, std::vector<Cell> arguments) {
  Cell result{};
  // The slot is called on the game's level with this stage's VM; its result is dropped.
  kivo::CallMethod(hud_.instance(), tesk::game::kLevel, slot, nullptr, static_cast<uint32_t>(arguments.size()),
                   arguments.data(), &result, vm_);
}

ScriptStage::Cell ScriptStage::ObjectCell(scripting::Symbol object) {
  Cell cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = object;
  return cell;
}

}  // namespace hudview
