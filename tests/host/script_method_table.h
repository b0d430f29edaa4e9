// The table of a component's script methods called with arguments of a wrong kind: the methods as
// the library's definition record registers them, a Varno class that calls each of them with every
// argument a number or every argument a text, the calls' outcomes read back from the printed
// results and the error log, and a child process to make a call in, so that a call the method
// takes as valid changes nothing in the test's own process. A script cannot hand a null object
// (the VM pushes none); native code can, and the null-object calls are made as native code makes
// them, with the cells the VM makes for a class-typed parameter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kivo/core_table.h"

namespace tesk::testing {

// The kinds of value a class may hand a method where it takes another: a number, a text, a null
// object.
enum class WrongKind { kNumber, kText, kNullObject };
inline constexpr WrongKind kWrongKinds[] = {WrongKind::kNumber, WrongKind::kText, WrongKind::kNullObject};
// The kind as the refusal message names it ("a number", "a string", "a null object").
std::string KindName(WrongKind kind);

// The names of the records that take a script's call, in record order, of the staged component
// library `library` (loaded apart from the core, read, and closed again).
std::vector<std::string> ScriptMethodNames(CoreTable& core, std::string_view library);

// The names of the methods that the sample's classes declare implemented by `component` with at
// least one parameter.
std::vector<std::string> SampleMethodsWithParameters(const std::string& classFolder, const std::string& component);

// The source of a class (its first lines are `header`) that declares, for method i of `methods` and
// the number and the text kinds, "method number W<i>_<k>(16 parameters of the kind) implemented
// "<component>.<name>";" and a caller method C<i>_<k> without parameters that prints "R<i>_<k>="
// and what the call answered.
std::string WrongKindCaller(const std::string& header, const std::string& component,
                            const std::vector<std::string>& methods);
std::u16string CallerName(size_t method, WrongKind kind);
// The answer the caller printed in the debug log from byte `from` on; empty when it printed none.
std::string PrintedAnswer(const std::string& debugLog, size_t from, size_t method, WrongKind kind);

// The refusal lines of the error log from byte `from` on: "<class>::<method>(): argument ...".
std::vector<std::string> RefusalLines(const std::string& errorLog, size_t from, std::string_view className);

// Runs `work` in a child process and returns the text it made; `ended` is false when the child
// crashed, ended with an error (a sanitizer's report) or did not end within `seconds`.
struct ChildRun {
  bool ended = false;
  std::string text;
};
ChildRun RunInChild(const std::function<std::string()>& work, unsigned seconds);

// One call of the table: the method's index, the kind, the refusal lines it raised and the answer
// the caller printed.
struct WrongKindCall {
  size_t method = 0;
  WrongKind kind = WrongKind::kNumber;
  std::vector<std::string> refusals;
  std::string answer;
};
// Where a component's calls are made and seen: the class name its messages begin with, a runner of
// a caller method by name, and the two logs.
struct CallerSite {
  std::string className;
  std::function<void(const std::u16string& caller)> run;
  // Calls the method with 16 null-object cells and answers what its number result became.
  std::function<std::string(const std::string& method)> callWithNullObjects;
  std::function<std::string()> debugLog;
  std::function<std::string()> errorLog;
};
// The null-object call of a script method of the instance, for `object`, as CallerSite wants it.
std::string CallWithNullObjects(CoreTable& core, RTInstance instance, void* object, void* vm,
                                const std::string& method);
// Makes the call of method `method` with arguments of the kind (in the calling process).
WrongKindCall CallOnce(const CallerSite& site, const std::vector<std::string>& methods, size_t method, WrongKind kind);
// Makes the three calls of method `method` (in the calling process).
std::vector<WrongKindCall> CallWithWrongKinds(const CallerSite& site, const std::vector<std::string>& methods,
                                              size_t method);
// Makes every method's calls in a child process of its own. Each method whose child crashed or
// hung is reported as a test failure; its calls are missing from the answer.
std::vector<WrongKindCall> CallEveryMethodInChildren(const CallerSite& site, const std::vector<std::string>& methods);
// Checks the table: every caller printed an answer; every refusal names the kind handed over and
// its call answered 0; every method the sample declares with parameters refused at least one kind.
void ExpectRefusals(const std::vector<WrongKindCall>& calls, const std::vector<std::string>& methods,
                    const std::vector<std::string>& declaredWithParameters);

}  // namespace tesk::testing
