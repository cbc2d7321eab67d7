#pragma once
// Writes a saved record straight to compact JSON text through the record's own JSON_RECORD mapping.
// A save follows every change, and building a JSON document first cost most of it (about 130 us of
// a late-game save against 45 us this way); reading goes through the JSON library as usual.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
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
  // The text goes through a small buffer, one append to the string for every kilobyte: the save
  // writes hundreds of short pieces, and each append of its own cost a length check and a call.
  class Sink {
   public:
    explicit Sink(std::string& out) : out_(out) {}
    ~Sink() { Flush(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    // Room for n more characters (n <= kRoom).
    char* Room(size_t n) {
      if (static_cast<size_t>(buf_ + kSize - cur_) < n) Flush();
      return cur_;
    }
    void Took(char* end) { cur_ = end; }
    void Put(char c) { *Room(1) = c, ++cur_; }
    void Put(const char* s, size_t n) {
      if (n > kRoom) {
        Flush();
        out_.append(s, n);
        return;
      }
      char* p = Room(n);
      std::memcpy(p, s, n);
      cur_ = p + n;
    }
    void Flush() {
      out_.append(buf_, cur_);
      cur_ = buf_;
    }

    static constexpr size_t kRoom = 64;

   private:
    static constexpr size_t kSize = 1024;
    std::string& out_;
    char buf_[kSize];
    char* cur_ = buf_;
  };

 public:
  explicit RecordWriter(std::string& out) : own_(std::in_place, out), sink_(*own_) {}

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
    sink_.Put('{');
    RecordWriter inner(sink_);
    to_json(inner, record);
    sink_.Put('}');
  }

  template <typename T>
  void Value(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      if (v) sink_.Put("true", 4);
      else sink_.Put("false", 5);
    } else if constexpr (std::is_enum_v<T>) {
      Value(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) throw std::domain_error("a number field is not finite");
      }
      // The shortest form of any number is well under the room asked for.
      char* p = sink_.Room(Sink::kRoom);
      sink_.Took(std::to_chars(p, p + Sink::kRoom, v).ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(v);
    } else if constexpr (IsVector<T>::value) {
      sink_.Put('[');
      bool first = true;
      for (const auto& item : v) {
        if (!first) sink_.Put(',');
        first = false;
        Value(item);
      }
      sink_.Put(']');
    } else {
      Record(v);
    }
  }

 private:
  explicit RecordWriter(Sink& sink) : sink_(sink) {}

  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  void String(const std::string& s) {
    sink_.Put('"');
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
      // A run of characters that need no escape goes in one piece.
      size_t plain = i;
      while (plain < n) {
        const auto c = static_cast<unsigned char>(s[plain]);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
        ++plain;
      }
      if (plain > i) {
        sink_.Put(s.data() + i, plain - i);
        i = plain;
        continue;
      }
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80) {
        const size_t len = eng::Utf8::SequenceLength(s, i);
        if (len == 0) throw std::domain_error("a text field is not UTF-8");
        sink_.Put(s.data() + i, len);
        i += len;
        continue;
      }
      switch (c) {
        case '"':
          sink_.Put("\\\"", 2);
          break;
        case '\\':
          sink_.Put("\\\\", 2);
          break;
        case '\b':
          sink_.Put("\\b", 2);
          break;
        case '\f':
          sink_.Put("\\f", 2);
          break;
        case '\n':
          sink_.Put("\\n", 2);
          break;
        case '\r':
          sink_.Put("\\r", 2);
          break;
        case '\t':
          sink_.Put("\\t", 2);
          break;
        default: {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          sink_.Put(buf, 6);
        }
      }
      ++i;
    }
    sink_.Put('"');
  }

  Field Key(const char* key, size_t size) {
    if (size + 4 > Sink::kRoom) {  // a name longer than any record's
      if (!first_) sink_.Put(',');
      sink_.Put('"');
      sink_.Put(key, size);
      sink_.Put("\":", 2);
    } else {
      char* p = sink_.Room(size + 4);
      if (!first_) *p++ = ',';
      *p++ = '"';
      std::memcpy(p, key, size);
      p += size;
      *p++ = '"';
      *p++ = ':';
      sink_.Took(p);
    }
    first_ = false;
    return Field(*this);
  }

  std::optional<Sink> own_;  // the outermost writer's
  Sink& sink_;
  bool first_ = true;
};

}  // namespace record_writer_detail

using RecordWriter = record_writer_detail::RecordWriter;

// The writer takes the place of a JSON document in the records' generated to_json.
template <>
struct nlohmann::detail::is_basic_json<record_writer_detail::RecordWriter> : std::true_type {};
