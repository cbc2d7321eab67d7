/*
 * Decides for each video offer whether the simulated player watches it, by a fixed answer or a
 * draw from the policy's own seeded generator.
 */
#include "sim/AdPolicy.h"

AdPolicy::AdPolicy(Kind kind, double share, uint64_t seed) : kind_(kind), share_(share), draws_(seed * 7919 + 17) {}

std::optional<AdPolicy::Kind> AdPolicy::Parse(const std::string& name) {
  if (name == "never") return Kind::Never;
  if (name == "sometimes") return Kind::Sometimes;
  if (name == "always") return Kind::Always;
  return std::nullopt;
}

const char* AdPolicy::Name(Kind kind) {
  switch (kind) {
    case Kind::Never:
      return "never";
    case Kind::Sometimes:
      return "sometimes";
    case Kind::Always:
      return "always";
  }
  return "never";
}

bool AdPolicy::Watch() {
  switch (kind_) {
    case Kind::Never:
      return false;
    case Kind::Always:
      return true;
    case Kind::Sometimes:
      // The draw starts at 0 and the test is strict, so a share of 0 never watches; 0.25 accepts
      // about one offer in four.
      return std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < share_;
  }
  return false;
}
