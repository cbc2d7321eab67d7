/*
 * Logs native calls and serves canned answers from one table per return type. The Call methods
 * append to the shared log before the lookup, so calls without a table entry are recorded too, and
 * CallsOf filters that log by name.
 */
#include "tests/support/FakeNative.h"

#include <memory>

namespace testing_support {

FakeNative* FakeNative::Install() {
  auto fake = std::make_unique<FakeNative>();
  // Taken before the move, which leaves fake empty.
  FakeNative* raw = fake.get();
  eng::Native::Install(std::move(fake));
  return raw;
}

int FakeNative::CallInt(const std::string& name, const Args& args) {
  calls.push_back({name, args});
  // find, unlike operator[], adds no entry for an unknown name.
  const auto it = ints.find(name);
  return it == ints.end() ? 0 : it->second;
}

std::string FakeNative::CallString(const std::string& name, const Args& args) {
  calls.push_back({name, args});
  const auto it = strings.find(name);
  return it == strings.end() ? std::string() : it->second;
}

bool FakeNative::CallBool(const std::string& name, const Args& args) {
  calls.push_back({name, args});
  const auto it = bools.find(name);
  return it != bools.end() && it->second;
}

std::vector<NativeCall> FakeNative::CallsOf(const std::string& name) const {
  std::vector<NativeCall> found;
  for (const NativeCall& c : calls)
    if (c.name == name) found.push_back(c);
  return found;
}

}  // namespace testing_support
