#pragma once
// Maps a plain record to and from JSON by field name, in declaration order:
//   struct FarmConfig { int32_t farmType = 0; ... };
//   JSON_RECORD(FarmConfig, farmType, farmLevel, ...)
// Reading:
//   - an absent key keeps the field's declared default, so records that are saved declare zero
//     defaults (a level may start at 1 where level 0 has no table row); keys that match no field are
//     ignored;
//   - a present key of the wrong type (or a present null) throws nlohmann::json::type_error, so a
//     damaged record is never half-read silently;
//   - every number goes through one range-checked reader (lists element by element), never through a
//     bare conversion:
//       integer field: a number inside the field type's range is read exactly, a fraction cut toward
//       zero; one outside it throws nlohmann::json::out_of_range and the record is unreadable (a
//       count that large was never written by the game, and clamping it to the type's maximum would
//       leave the next +1 overflowing);
//       floating field: the nearest value of the field's type; beyond the type's largest finite value
//       it is clamped to that value and logged, so an absurd amount costs nothing else of the record
//       and what was read can always be saved again.
// Writing emits every field in the listed order, which is why saved records use nlohmann::ordered_json.
// The functions are templates over the JSON type, so both json and ordered_json work (the library's own
// NLOHMANN_DEFINE_TYPE_* macros of 3.11.2 reject ordered_json).
// Use the macro at namespace scope, right after the record's definition, in the record's namespace.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Log.h"

namespace json_record_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename J>
[[noreturn]] void OutOfRange(const J& j, const char* key) {
  throw nlohmann::detail::out_of_range::create(
      406, std::string("number out of range for field ") + key + ": " + j.dump(), &j);
}

// An integer type's range as exact doubles: [lo, hiExcl), both powers of two (or 0). The largest
// value + 1 is exact below 2^53 and rounds to that same power of two above.
template <typename T>
constexpr double kIntLow = static_cast<double>(std::numeric_limits<T>::min());
template <typename T>
constexpr double kIntHighExcl = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;

template <typename T, typename J>
T ReadInteger(const J& j, const char* key) {
  using Lim = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    const auto v = j.template get<typename J::number_unsigned_t>();
    if (v > static_cast<std::make_unsigned_t<T>>(Lim::max())) OutOfRange(j, key);
    return static_cast<T>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.template get<typename J::number_integer_t>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<typename J::number_integer_t>(Lim::min()) ||
          v > static_cast<typename J::number_integer_t>(Lim::max()))
        OutOfRange(j, key);
    } else {
      if (v < 0 || static_cast<typename J::number_unsigned_t>(v) > Lim::max()) OutOfRange(j, key);
    }
    return static_cast<T>(v);
  }
  const double v = std::trunc(j.template get<double>());
  if (!(v >= kIntLow<T> && v < kIntHighExcl<T>)) OutOfRange(j, key);  // NaN fails too
  return static_cast<T>(v);
}

template <typename T, typename J>
T ReadFloating(const J& j, const char* key) {
  const double v = j.template get<double>();
  if (std::isnan(v)) OutOfRange(j, key);
  constexpr double max = static_cast<double>(std::numeric_limits<T>::max());
  if (std::fabs(v) <= max) return static_cast<T>(v);
  const T clamped = v < 0 ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
  // Just above the largest float, rounding itself gives the largest float: that is how its own
  // shortest text ("3.4028235e+38") reads back. Only what lies beyond is out of range.
  const bool rounds = std::is_same_v<T, float> && std::fabs(v) < 0x1.ffffffp+127;
  if (!rounds)
    eng::Log::Error(std::string("number out of range for field ") + key + ": " + j.dump() + ", read as " +
                    nlohmann::json(clamped).dump());
  return clamped;
}

template <typename J, typename T>
void ReadValue(const J& j, const char* key, T& out) {
  if constexpr (std::is_same_v<T, bool> || !(std::is_arithmetic_v<T> || std::is_enum_v<T> || IsVector<T>::value)) {
    j.get_to(out);  // text, flags and nested records (which read their numbers through here again)
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array())
      throw nlohmann::detail::type_error::create(302, std::string("type must be array, but is ") + j.type_name(), &j);
    T list;
    list.reserve(j.size());
    for (const J& item : j) ReadValue(item, key, list.emplace_back());
    out = std::move(list);
  } else if (!j.is_number()) {
    j.get_to(out);  // the library's own rule for non-numbers (a null or text throws type_error)
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, key));
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(j, key);
  } else {
    out = ReadFloating<T>(j, key);
  }
}

template <typename J, typename T>
void ReadField(const J& j, const char* key, T& field, const T& absent) {
  if (!j.is_object())
    throw nlohmann::detail::type_error::create(306, std::string("cannot read a record from ") + j.type_name(), &j);
  const auto it = j.find(key);
  if (it == j.end()) {
    field = absent;
    return;
  }
  ReadValue(*it, key, field);
}

}  // namespace json_record_detail

#define JSON_RECORD_TMPL            \
  template <typename BasicJsonType, \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>

#define JSON_RECORD_FROM(field) \
  json_record_detail::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field, nlohmann_json_default_obj.field);

#define JSON_RECORD(Type, ...)                                                                        \
  JSON_RECORD_TMPL void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t){         \
      NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))} JSON_RECORD_TMPL void \
  from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                            \
    const Type nlohmann_json_default_obj{};                                                           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_FROM, __VA_ARGS__))                          \
  }
