#pragma once
// A weighted draw over a fixed list (the roulettes' prizes): each item's chance is its Weight() over
// the total. Every draw seeds a fresh generator from the system's cryptographic random source, so
// draws cannot be predicted from earlier ones (a simulation makes that source repeatable through
// eng::Random). T is an IRandomWeight or a pointer to one.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "common/Log.h"
#include "engine/io/Random.h"
#include "foundation/IRandomWeight.h"
#include "foundation/TypeName.h"

template <typename T>
class RandomByWeight {
 public:
  // Copies the items: later changes to the source list do not change the draw.
  explicit RandomByWeight(const std::vector<T>& items) {
    for (const T& item : items) {
      _totalWeight += WeightOf(item);
      _items.push_back(item);
    }
  }

  // One item, drawn by weight. When the weights do not add up to a draw (all 0) the error is logged
  // and the first item returned. Throws std::out_of_range for an empty list and
  // std::invalid_argument for a negative total weight.
  T Random() const {
    if (_totalWeight < 0) throw std::invalid_argument("RandomByWeight: negative total weight");
    if (_items.empty()) throw std::out_of_range("RandomByWeight: no items to draw from");
    int r = 0;
    if (_totalWeight > 0) {
      std::mt19937 generator(Seed());
      r = std::uniform_int_distribution<int>(0, _totalWeight - 1)(generator);
    }
    for (const T& item : _items) {
      const int w = WeightOf(item);
      if (r < w) return item;
      r -= w;
    }
    eng::Log::Error("权重随机配置有问题，请检查:" + ItemTypeName());
    return _items.front();
  }

  int totalWeight() const { return _totalWeight; }
  const std::vector<T>& items() const { return _items; }

 private:
  static int WeightOf(const T& item) {
    if constexpr (std::is_pointer_v<T>) return item->Weight();
    else return item.Weight();
  }

  // The item type's own name ("RouletteConfig"), without namespaces.
  static std::string ItemTypeName() { return TypeName::Short(typeid(std::remove_cvref_t<std::remove_pointer_t<T>>)); }

  // Four bytes of the cryptographic source, little-endian.
  static uint32_t Seed() {
    unsigned char b[4];
    if (!eng::Random::SecureBytes(b, sizeof b)) return std::random_device{}();
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }

  int _totalWeight = 0;
  std::vector<T> _items;
};
