#pragma once
// Writes a saved record straight to compact JSON text through the record's own JSON_RECORD mapping.
// A save follows every change, and building a JSON document first cost most of it (about 130 us of
// a late-game save against 45 us this way); reading goes through the JSON library as usual.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Utf8.h"

namespace record_writer_detail {

// Writes a saved record straight to compact JSON text: the keys of its JSON_RECORD list in that
// order, nested records as objects, lists as arrays, no whitespace. A save follows every change, and
// building a JSON document first cost most of it. The record's own JSON_RECORD mapping drives the
// writer (it poses as a JSON type), so the saved fields are always exactly the mapped ones.
//   - floats are written in their shortest form that reads back to the same float;
//   - a value that JSON cannot hold (NaN, infinity, text that is not UTF-8) fails the save instead of
//     storing a record that could not be read again.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out) {}

  class Field {
   public:
    explicit Field(RecordWriter& w) : w_(w) {}
    template <typename T>
    void operator=(const T& value) {
      w_.Value(value);
    }

   private:
    RecordWriter& w_;
  };

  // Record field names are identifiers: nothing to escape. They come as literals, whose length is
  // known without a look for the end.
  template <size_t N>
  Field operator[](const char (&key)[N]) {
    return Key(key, N - 1);
  }
  Field operator[](const char* key) { return Key(key, std::char_traits<char>::length(key)); }

  template <typename T>
  void Record(const T& record) {
    out_ += '{';
    RecordWriter inner(out_);
    to_json(inner, record);
    out_ += '}';
  }

  template <typename T>
  void Value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      out_ += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      Value(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) throw std::domain_error("a number field is not finite");
      }
      char buf[40];
      const auto res = std::to_chars(buf, buf + sizeof buf, v);
      out_.append(buf, res.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(v);
    } else if constexpr (IsVector<T>::value) {
      out_ += '[';
      bool first = true;
      for (const auto& item : v) {
        if (!first) out_ += ',';
        first = false;
        Value(item);
      }
      out_ += ']';
    } else {
      Record(v);
    }
  }

 private:
  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  void String(const std::string& s) {
    out_ += '"';
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80) {
        const size_t len = eng::Utf8::SequenceLength(s, i);
        if (len == 0) throw std::domain_error("a text field is not UTF-8");
        out_.append(s, i, len);
        i += len;
        continue;
      }
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\b':
          out_ += "\\b";
          break;
        case '\f':
          out_ += "\\f";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
          } else {
            out_ += static_cast<char>(c);
          }
      }
      ++i;
    }
    out_ += '"';
  }

  Field Key(const char* key, size_t size) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_.append(key, size);
    out_.append("\":", 2);
    return Field(*this);
  }

  std::string& out_;
  bool first_ = true;
};

}  // namespace record_writer_detail

using RecordWriter = record_writer_detail::RecordWriter;

// The writer takes the place of a JSON document in the records' generated to_json.
template <>
struct nlohmann::detail::is_basic_json<record_writer_detail::RecordWriter> : std::true_type {};
