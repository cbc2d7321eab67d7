#pragma once
// The device-wide record. It has no fields yet and is stored as {}.
#include <nlohmann/json.hpp>

class PublicData {
 public:
  void UpdateTime(float /*deltaTime*/) {}
};

template <typename BasicJsonType,
          nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& j, const PublicData& /*record*/) {
  j = BasicJsonType::object();
}
template <typename BasicJsonType,
          nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& /*j*/, PublicData& /*record*/) {}
