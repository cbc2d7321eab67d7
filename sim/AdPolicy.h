#pragma once
// How a simulated player answers the offer of a rewarded video: never, a given share of the offers
// (drawn from the player's own seeded generator, so the game's random stream is left alone), or always.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

class AdPolicy {
 public:
  enum class Kind { Never, Sometimes, Always };

  AdPolicy(Kind kind = Kind::Never, double share = 0.5, uint64_t seed = 1);
  // "never", "sometimes", "always"; nullopt for another name.
  static std::optional<Kind> Parse(const std::string& name);
  static const char* Name(Kind kind);

  // Whether the player watches the video of this offer.
  bool Watch();
  Kind kind() const { return kind_; }
  double share() const { return share_; }

 private:
  Kind kind_;
  double share_;
  std::mt19937_64 draws_;
};
