#pragma once
// Test double of the native SDK: records every call with its arguments and answers from tables the
// test fills (unknown calls answer 0, "" and false). Install() makes it the current implementation
// and returns a pointer the test keeps; eng::Native::Reset() (or the next Install) removes it.
#include <map>
#include <string>
#include <vector>

#include "engine/io/Native.h"

namespace testing_support {

struct NativeCall {
  std::string name;
  eng::Native::Args args;
};

class FakeNative : public eng::Native {
 public:
  static FakeNative* Install();

  int CallInt(const std::string& name, const Args& args = {}) override;
  std::string CallString(const std::string& name, const Args& args = {}) override;
  bool CallBool(const std::string& name, const Args& args = {}) override;

  // Calls of that name, in order.
  std::vector<NativeCall> CallsOf(const std::string& name) const;
  size_t CountOf(const std::string& name) const { return CallsOf(name).size(); }

  std::vector<NativeCall> calls;
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::map<std::string, bool> bools;
};

}  // namespace testing_support
