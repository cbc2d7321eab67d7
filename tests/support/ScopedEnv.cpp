/*
 * Changes the process-wide environment through setenv and unsetenv, so overlapping objects for one
 * name must end in reverse order.
 */
#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace testing_support {

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before the change, since setenv may invalidate getenv's pointer; null leaves old_
  // empty, so the destructor removes the variable.
  if (const char* v = std::getenv(name_.c_str())) old_ = v;
  if (value) {
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace testing_support
