// Addresses resolved against the document that named them, as a browser resolves a page's links.
#include "engine/io/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolveUrlTest, FollowsTheBrowsersRules) {
  struct Case {
    const char* base;
    const char* reference;
    const char* resolved;
  };
  const Case cases[] = {
      // Absolute addresses are kept, whatever the base.
      {"http://127.0.0.1:18081/version.json", "https://cdn.example/t?v=1", "https://cdn.example/t?v=1"},
      {"", "http://a/b", "http://a/b"},
      // Beside the document, and behind a path prefix.
      {"http://127.0.0.1:18081/version.json", "tables/update", "http://127.0.0.1:18081/tables/update"},
      {"http://h:1/svc/version.json", "tables/update", "http://h:1/svc/tables/update"},
      {"http://h/svc/", "tables/update", "http://h/svc/tables/update"},
      {"http://h/svc/version.json?x=1#top", "tables/update", "http://h/svc/tables/update"},
      // Up, root and scheme-relative.
      {"http://h/a/b/version.json", "../tables/update", "http://h/a/tables/update"},
      {"http://h/a/version.json", "../../../t", "http://h/t"},
      {"http://h/a/b/c", "./d/./e/../f", "http://h/a/b/d/f"},
      {"http://h/a/b/c", "..", "http://h/a/"},
      {"http://h/svc/version.json", "/tables/update", "http://h/tables/update"},
      {"https://h/svc/version.json", "//cdn.example/t", "https://cdn.example/t"},
      // A host without a path, a query or fragment alone.
      {"http://h:8080", "t", "http://h:8080/t"},
      {"http://h/a/v.json?old=1", "?v=2", "http://h/a/v.json?v=2"},
      {"http://h/a/v.json?q=1#x", "#y", "http://h/a/v.json?q=1#y"},
      // A relative base (a page's own relative setting) stays relative.
      {"/svc/version.json", "tables/update", "/svc/tables/update"},
      {"svc/version.json", "tables/update", "svc/tables/update"},
      // No address given stays none.
      {"http://h/version.json", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::ResolveUrl(c.base, c.reference), c.resolved) << c.base << " + " << c.reference;
  }
}

}  // namespace
