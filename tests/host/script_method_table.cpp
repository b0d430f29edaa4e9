/*
 * Checks that a component's script methods refuse arguments of a wrong kind. It lists the methods
 * the library registers with a script entry and those the sample declares with parameters. It then
 * generates script source with one wrapper and one caller per method and kind, and runs each
 * method's calls in a forked child, so that a crash or hang fails only that method. Results come
 * back through a pipe as tab-separated lines, and ExpectRefusals checks each refusal's wording,
 * its answer of 0, and that every declared method refused some kind.
 */
#include "host/script_method_table.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/core_host.h"
#include "platform/dynamic_library.h"
#include "platform/utf.h"
#include "varno/call_cells.h"

namespace tesk::testing {

namespace {

// Every generated wrapper and every null-object call passes this many arguments, all of one kind.
constexpr int kParameters = 16;

// Only the number and string kinds are generated as script, so the null-object kind gets an empty
// type name.
const char* TypeOf(WrongKind kind) {
  switch (kind) {
    case WrongKind::kNumber:
      return "number";
    case WrongKind::kText:
      return "string";
    case WrongKind::kNullObject:
      break;
  }
  return "";
}

// The value of each argument.
const char* ValueOf(WrongKind kind) {
  switch (kind) {
    case WrongKind::kNumber:
      return "1";
    case WrongKind::kText:
      return "\"x\"";
    case WrongKind::kNullObject:
      break;
  }
  return "";
}

// A method index and a kind give the suffix shared by its wrapper, caller and printed marker:
// method 3 with a kind whose value is 1 gives "3_1", so W3_1, C3_1 and "R3_1=" belong together.
std::string Suffix(size_t method, WrongKind kind) {
  return std::to_string(method) + "_" + std::to_string(static_cast<int>(kind));
}

}  // namespace

std::string KindName(WrongKind kind) {
  switch (kind) {
    case WrongKind::kNumber:
      return "a number";
    case WrongKind::kText:
      return "a string";
    case WrongKind::kNullObject:
      return "a null object";
  }
  return "";
}

std::vector<std::string> ScriptMethodNames(CoreTable& core, std::string_view library) {
  std::vector<std::string> names;
  // Each failed step (no library, no _ComponentIdentify entry, no definition) leaves the list
  // empty instead of stopping the test.
  void* handle = platform::OpenLibrary(CoreHost::StagedComponent(library));
  const auto identify = reinterpret_cast<const RTComponentDef* (*)(CoreTable*)>(
      handle ? platform::FindSymbol(handle, "_ComponentIdentify") : nullptr);
  const RTComponentDef* definition = identify ? identify(&core) : nullptr;
  // The records end at the first one with a null name; only records with a script entry are
  // listed.
  for (const RTMethodRecord* record = definition ? definition->methods : nullptr; record && record->name; ++record)
    if (record->scriptEntry) names.push_back(platform::ToUtf8(record->name));
  if (handle) platform::CloseLibrary(handle);
  return names;
}

std::vector<std::string> SampleMethodsWithParameters(const std::string& classFolder, const std::string& component) {
  std::vector<std::string> names;
  // Captures a declaration's parameter list and the name implemented in `component`; a list of
  // only whitespace means no parameters, so such methods are left out.
  const std::regex declared("method[^;(]*\\(([^)]*)\\)\\s*implemented\\s*\"" + component + "\\.(\\w+)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(classFolder)) {
    if (entry.path().extension() != ".varno") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (auto match = std::sregex_iterator(source.begin(), source.end(), declared); match != std::sregex_iterator();
         ++match)
      if ((*match)[1].str().find_first_not_of(" \t\r\n") != std::string::npos) names.push_back((*match)[2].str());
  }
  return names;
}

std::string WrongKindCaller(const std::string& header, const std::string& component,
                            const std::vector<std::string>& methods) {
  std::string source = header;
  for (size_t i = 0; i < methods.size(); ++i)
    for (WrongKind kind : {WrongKind::kNumber, WrongKind::kText}) {
      const std::string suffix = Suffix(i, kind);
      std::string parameters;
      std::string values;
      for (int p = 0; p < kParameters; ++p) {
        parameters += (p ? ", a" : "a") + std::to_string(p) + " is " + TypeOf(kind);
        values += (p ? ", " : "") + std::string(ValueOf(kind));
      }
      // For method 0 of component X, the number kind yields "method number W0_k(a0 is number, ...,
      // a15 is number) implemented "X.name";", plus a caller C0_k that prints "R0_k=" followed by
      // the wrapper's result.
      source +=
          "method number W" + suffix + "(" + parameters + ") implemented \"" + component + "." + methods[i] + "\";\n";
      source += "method C" + suffix + "()\n{\n  print(\"R" + suffix + "=\" + W" + suffix + "(" + values + "));\n}\n";
    }
  return source;
}

std::u16string CallerName(size_t method, WrongKind kind) { return platform::FromUtf8("C" + Suffix(method, kind)); }

std::string PrintedAnswer(const std::string& debugLog, size_t from, size_t method, WrongKind kind) {
  const std::string marker = "R" + Suffix(method, kind) + "=";
  // Searching from `from`, the log's length before the call, skips earlier calls' answers; a
  // `from` past the end is clamped. The answer is the rest of the marker's line.
  const size_t at = debugLog.find(marker, std::min(from, debugLog.size()));
  if (at == std::string::npos) return "";
  const size_t end = debugLog.find('\n', at);
  return debugLog.substr(at + marker.size(), end == std::string::npos ? std::string::npos : end - at - marker.size());
}

std::vector<std::string> RefusalLines(const std::string& errorLog, size_t from, std::string_view className) {
  std::vector<std::string> lines;
  // Only the log written since `from` is read; a refusal line names "Class::" and contains "():
  // argument ".
  std::istringstream log(errorLog.substr(std::min(from, errorLog.size())));
  const std::string prefix = std::string(className) + "::";
  for (std::string line; std::getline(log, line);)
    if (const size_t at = line.find(prefix); at != std::string::npos && line.find("(): argument ") != std::string::npos)
      lines.push_back(line.substr(at));  // without the log's counter before it
  return lines;
}

ChildRun RunInChild(const std::function<std::string()>& work, unsigned seconds) {
  int pipeEnds[2];
  // When no pipe can be made, no child starts and a default-built run is returned.
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // A hanging work is ended by SIGALRM after `seconds`, which by default kills the child, so the
    // parent sees no normal exit.
    alarm(seconds);
    const std::string text = work();
    for (size_t written = 0; written < text.size();) {
      const ssize_t n = write(pipeEnds[1], text.data() + written, text.size() - written);
      // A failed write exits with 3, which the parent counts as not ended.
      if (n <= 0) _exit(3);
      written += static_cast<size_t>(n);
    }
    _exit(0);  // no exit handlers: the child's leaks and files are the parent's to judge
  }
  // The parent must close its write end, or read would never see end of file and would block after
  // the child exits.
  close(pipeEnds[1]);
  ChildRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  // Ended only when fork succeeded and the child exited normally with status 0; a crash, an alarm
  // or a failed write make it false, while text keeps whatever arrived.
  run.ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string CallWithNullObjects(CoreTable& core, RTInstance instance, void* object, void* vm,
                                const std::string& method) {
  RTMethodRecord* record = nullptr;
  const std::u16string name = platform::FromUtf8(method);
  // An empty answer, from a missing method or one without a script entry, fails ExpectRefusals'
  // check that every call answers.
  if (!core.FindMethod(nullptr, instance, name.c_str(), &record) || !record || !record->scriptEntry) return "";
  // All sixteen cells hold null objects; the result starts as number 0, so a method that never
  // sets it reads "0".
  std::vector<varno::RTVarnoCallArg> cells(kParameters, varno::ObjectCell(nullptr));
  varno::RTVarnoCallArg result = varno::NumberCell(0);
  reinterpret_cast<varno::RPVarnoNativeMethod>(record->scriptEntry)(
      instance, static_cast<varno::RTVarnoSymbol*>(object), kParameters, cells.data(), &result,
      static_cast<varno::RTVarnoVM*>(vm));
  return std::to_string(result.value.number);
}

WrongKindCall CallOnce(const CallerSite& site, const std::vector<std::string>& methods, size_t method, WrongKind kind) {
  // The logs' lengths before the call mark where this call's output begins.
  const size_t debugFrom = site.debugLog().size();
  const size_t errorFrom = site.errorLog().size();
  std::string answer;
  // Null objects cannot be written as script literals, so that kind calls the native entry
  // directly; the other kinds run the generated caller and read its printed answer.
  if (kind == WrongKind::kNullObject) {
    answer = site.callWithNullObjects(methods[method]);
  } else {
    site.run(CallerName(method, kind));
    answer = PrintedAnswer(site.debugLog(), debugFrom, method, kind);
  }
  return {method, kind, RefusalLines(site.errorLog(), errorFrom, site.className), answer};
}

std::vector<WrongKindCall> CallWithWrongKinds(const CallerSite& site, const std::vector<std::string>& methods,
                                              size_t method) {
  std::vector<WrongKindCall> calls;
  for (WrongKind kind : kWrongKinds) calls.push_back(CallOnce(site, methods, method, kind));
  return calls;
}

namespace {

// A call as a line: kind, answer and the refusals, separated by tabs.
std::string Serialized(const std::vector<WrongKindCall>& calls) {
  std::string text;
  for (const WrongKindCall& call : calls) {
    // One line per call: the kind's integer value, a tab, the answer, then a tab before each
    // refusal, which Parsed reads back in the same order.
    text += std::to_string(static_cast<int>(call.kind)) + "\t" + call.answer;
    for (const std::string& refusal : call.refusals) text += "\t" + refusal;
    text += "\n";
  }
  return text;
}

std::vector<WrongKindCall> Parsed(size_t method, const std::string& text) {
  std::vector<WrongKindCall> calls;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    WrongKindCall call;
    call.method = method;
    std::getline(fields, kind, '\t');
    std::getline(fields, call.answer, '\t');
    // The kind's integer goes back through the enum, and every remaining tab-separated field is a
    // refusal.
    call.kind = static_cast<WrongKind>(std::stoi(kind));
    for (std::string refusal; std::getline(fields, refusal, '\t');) call.refusals.push_back(refusal);
    calls.push_back(call);
  }
  return calls;
}

}  // namespace

std::vector<WrongKindCall> CallEveryMethodInChildren(const CallerSite& site, const std::vector<std::string>& methods) {
  // Each method gets its own child and its own alarm, so one hang costs at most this long and
  // spares the other methods.
  constexpr unsigned kSecondsPerMethod = 60;
  std::vector<WrongKindCall> calls;
  for (size_t i = 0; i < methods.size(); ++i) {
    const ChildRun run =
        RunInChild([&] { return Serialized(CallWithWrongKinds(site, methods, i)); }, kSecondsPerMethod);
    // The child writes only after all its calls have finished, so a crashed or hung method
    // contributes no calls to the list.
    EXPECT_TRUE(run.ended) << methods[i] << " crashed or hung when called with arguments of a wrong kind";
    for (WrongKindCall& call : Parsed(i, run.text)) calls.push_back(std::move(call));
  }
  return calls;
}

void ExpectRefusals(const std::vector<WrongKindCall>& calls, const std::vector<std::string>& methods,
                    const std::vector<std::string>& declaredWithParameters) {
  // Marks each method that refused at least one kind.
  std::vector<bool> refusing(methods.size(), false);
  for (const WrongKindCall& call : calls) {
    const std::string& name = methods[call.method];
    EXPECT_FALSE(call.answer.empty()) << name << " called with each argument " << KindName(call.kind);
    // A call without refusals need only answer; one that refused must answer "0", and each refusal
    // must name the kind passed, as in " is a number, not ".
    if (call.refusals.empty()) continue;
    refusing[call.method] = true;
    EXPECT_EQ(call.answer, "0") << name << ": the failure result";
    for (const std::string& refusal : call.refusals)
      EXPECT_NE(refusal.find(" is " + KindName(call.kind) + ", not "), std::string::npos) << refusal;
  }
  // Every method declared with parameters must be registered and must have refused some kind;
  // ASSERT_NE returns from the function at the first unregistered name.
  for (const std::string& declared : declaredWithParameters) {
    const auto at = std::find(methods.begin(), methods.end(), declared);
    ASSERT_NE(at, methods.end()) << declared << " is not a registered script method";
    EXPECT_TRUE(refusing[static_cast<size_t>(at - methods.begin())]) << declared << " refused no kind";
  }
}

}  // namespace tesk::testing
