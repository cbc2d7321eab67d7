/*
 * Resolves a reference against a base address by text work alone, with no decoding and no check
 * that the result is usable. Split cuts both into parts, ResolveUrl picks which side supplies each
 * one, RemoveDots tidies a path that came from the reference, and Join glues the parts together.
 * The helpers keep no state, so calls are independent.
 */
#include "engine/io/Url.h"

#include <cctype>
#include <vector>

namespace eng {
namespace {

// The parts of an address: scheme (without ':'), authority (without "//"), path, and the rest
// (query and fragment, with their '?' or '#').
struct Parts {
  std::string scheme, authority, path, rest;
  bool hasScheme = false, hasAuthority = false;
};

size_t SchemeEnd(const std::string& s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return std::string::npos;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ':') return i;
    // A '/', '?' or '#' ends the search, so the colon in "a/b:c" does not make a scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') break;
  }
  return std::string::npos;
}

Parts Split(const std::string& s) {
  Parts p;
  size_t at = 0;
  if (const size_t colon = SchemeEnd(s); colon != std::string::npos) {
    p.hasScheme = true;
    p.scheme = s.substr(0, colon);
    at = colon + 1;
  }
  // at is at most s.size(), even when the colon is the last character, so compare does not throw.
  if (s.compare(at, 2, "//") == 0) {
    p.hasAuthority = true;
    const size_t end = s.find_first_of("/?#", at + 2);
    p.authority = s.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
    at = end == std::string::npos ? s.size() : end;
  }
  const size_t restAt = s.find_first_of("?#", at);
  p.path = s.substr(at, restAt == std::string::npos ? std::string::npos : restAt - at);
  if (restAt != std::string::npos) p.rest = s.substr(restAt);
  return p;
}

// "a/./b/../c" -> "a/c"; a leading '/' and a trailing segment's '/' are kept.
std::string RemoveDots(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> out;
  size_t at = absolute ? 1 : 0;
  bool endsInFolder = false;
  while (at <= path.size()) {
    const size_t slash = path.find('/', at);
    const std::string seg = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    const bool last = slash == std::string::npos;
    if (seg == ".") {
      endsInFolder = last;
    } else if (seg == "..") {
      // A ".." with nothing left to remove is dropped: "/../x" gives "/x".
      if (!out.empty()) out.pop_back();
      endsInFolder = last;
    } else {
      // Empty segments are pushed too; the one after a final '/' is what keeps that slash in
      // "a/b/".
      out.push_back(seg);
      endsInFolder = false;
    }
    if (last) break;
    at = slash + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < out.size(); ++i) result += (i ? "/" : "") + out[i];
  if (endsInFolder && !out.empty()) result += '/';
  return result;
}

std::string Join(const Parts& p) {
  std::string s;
  if (p.hasScheme) s += p.scheme + ":";
  if (p.hasAuthority) s += "//" + p.authority;
  return s + p.path + p.rest;
}

}  // namespace

std::string ResolveUrl(const std::string& base, const std::string& reference) {
  if (reference.empty()) return reference;
  const Parts r = Split(reference);
  if (r.hasScheme) return reference;
  const Parts b = Split(base);
  Parts t;
  t.hasScheme = b.hasScheme;
  t.scheme = b.scheme;
  t.rest = r.rest;
  if (r.hasAuthority) {
    t.hasAuthority = true;
    t.authority = r.authority;
    t.path = RemoveDots(r.path);
    return Join(t);
  }
  t.hasAuthority = b.hasAuthority;
  t.authority = b.authority;
  if (r.path.empty()) {
    t.path = b.path;
    // A fragment alone keeps the base's query.
    if (!r.rest.empty() && r.rest[0] == '#') {
      const size_t hash = b.rest.find('#');
      t.rest = b.rest.substr(0, hash) + r.rest;
    }
  } else if (r.path[0] == '/') {
    t.path = RemoveDots(r.path);
  } else if (b.hasAuthority && b.path.empty()) {
    t.path = RemoveDots("/" + r.path);
  } else {
    // Drops the base's last segment: "/a/b.json" with "../x" becomes "/a/../x", then "/x". A base
    // path without a slash contributes nothing.
    const size_t slash = b.path.rfind('/');
    t.path = RemoveDots((slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + r.path);
  }
  return Join(t);
}

}  // namespace eng
