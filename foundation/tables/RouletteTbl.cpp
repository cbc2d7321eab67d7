#include "foundation/tables/RouletteTbl.h"

#include <vector>

#include "common/Log.h"

const RouletteConfig* RouletteTbl::Random() const {
  if (list.empty()) {
    // The wheel has nothing to land on: report it like a broken weight set instead of failing.
    eng::Log::Error("权重随机配置有问题，请检查:RouletteConfig");
    return nullptr;
  }
  if (!_picker) {
    // The records never move after loading, so the picker can hold pointers to them.
    std::vector<const RouletteConfig*> items;
    items.reserve(list.size());
    for (const RouletteConfig& r : list) items.push_back(&r);
    _picker = std::make_unique<RandomByWeight<const RouletteConfig*>>(items);
  }
  return _picker->Random();
}
