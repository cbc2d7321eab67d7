#pragma once
// Maps a plain record to and from JSON by field name, in declaration order:
//   struct FarmConfig { int32_t farmType = 0; ... };
//   JSON_RECORD(FarmConfig, farmType, farmLevel, ...)
// Reading: an absent key keeps the field's default, keys that match no field are ignored, and a present
// key of the wrong type (or a present null) throws nlohmann::json::type_error, so a damaged record is
// never half-read silently. Writing emits every field in the listed order, which is why saved records
// use nlohmann::ordered_json. The functions are templates over the JSON type, so both json and
// ordered_json work (the library's own NLOHMANN_DEFINE_TYPE_* macros of 3.11.2 reject ordered_json).
// Use the macro at namespace scope, right after the record's definition, in the record's namespace.
#include <nlohmann/json.hpp>

#define JSON_RECORD_TMPL                                                                             \
  template <typename BasicJsonType,                                                                  \
            nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>

#define JSON_RECORD(Type, ...)                                                                       \
  JSON_RECORD_TMPL void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                          \
  }                                                                                                  \
  JSON_RECORD_TMPL void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {     \
    const Type nlohmann_json_default_obj{};                                                          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))           \
  }
