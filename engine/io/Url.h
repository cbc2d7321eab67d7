#pragma once
// Addresses that may be given relative to the document that named them, as a page's links are: a
// package address in the version document may be "tables/update" or "/svc/tables/update" when the
// services share the page's origin.
#include <string>

namespace eng {

// The reference resolved against base (RFC 3986, section 5.2): an address with a scheme is kept as it
// is, "//host/x" takes base's scheme, "/x" base's origin, "x" and "../x" base's folder, "?q" and "#f"
// base's path. An empty reference stays empty (no address given).
std::string ResolveUrl(const std::string& base, const std::string& reference);

}  // namespace eng
