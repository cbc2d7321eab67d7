// The browser page's files served beside the services on their port: what a path may reach, the
// gzip copy only to a browser that takes it and only while it is fresh, and the services' own paths
// left to them.
#include "standins/PageFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/standins/ServicesFixture.h"

namespace {
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class PageFilesTest : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    page = fs::path(dir.path()) / "page";
    Write(page / "index.html", "<title>farm</title>");
    Write(page / "farm.wasm", "wasm bytes");
    Write(page / "farm.wasm.gz", "gzip of the wasm");
    Write(page / "farm.data", "data bytes");
    Write(page / "farm.data.gz", "stale gzip");
    // A gzip copy older than its file is from an earlier build: never sent.
    fs::last_write_time(page / "farm.data.gz", fs::last_write_time(page / "farm.data") - std::chrono::hours(1));
    Write(page / ".secret", "hidden");
    Write(page / "icons" / "icon.png", "png");
    Write(fs::path(dir.path()) / "outside.txt", "outside");
    options.pageDir = page.string();
    Start();
  }
  eng::Http::RequestPtr Get(const std::string& path, const eng::Http::Headers& headers = {}) {
    return Wait(eng::Http::Get(services().BaseUrl() + path, headers));
  }
  fs::path page;
};

TEST_F(PageFilesTest, ServesTheFolderAndNothingBeyondIt) {
  const eng::Http::Headers gzip{{"Accept-Encoding", "gzip, deflate, br"}};
  struct Case {
    const char* path;
    eng::Http::Headers headers;
    long status;
    const char* body;  // nullptr: anything but a page file
  } cases[] = {
      {"/", {}, 200, "<title>farm</title>"},
      {"/index.html", {}, 200, "<title>farm</title>"},
      {"/farm.wasm", {}, 200, "wasm bytes"},
      {"/farm.wasm", gzip, 200, "gzip of the wasm"},
      {"/farm.data", gzip, 200, "data bytes"},
      {"/icons/icon.png", {}, 200, "png"},
      {"/icons", {}, 404, nullptr},
      {"/.secret", {}, 404, nullptr},
      {"/../outside.txt", {}, 404, nullptr},
      {"/icons/../../outside.txt", {}, 404, nullptr},
      {"/%2e%2e/outside.txt", {}, 404, nullptr},
      {"/missing.js", {}, 404, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = Get(c.path, c.headers);
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->status(), c.status);
    if (c.body) {
      EXPECT_EQ(r->text(), c.body);
    }
    EXPECT_EQ(r->text().find("outside"), std::string::npos);
    EXPECT_EQ(r->text().find("hidden"), std::string::npos);
  }
}

TEST_F(PageFilesTest, TheServicesKeepTheirPaths) {
  auto version = Get("/version.json");
  EXPECT_EQ(version->status(), 200);
  EXPECT_NE(version->text().find("\"Version\""), std::string::npos) << version->text();
  auto ip = Get("/ip");
  EXPECT_EQ(ip->status(), 200);
  EXPECT_NE(ip->text().find("regionName"), std::string::npos) << ip->text();
}

TEST(PageFilesTypes, NamesTheTypesABrowserChecks) {
  // A browser compiles wasm as it streams only when it is served as application/wasm, and takes a
  // manifest by its own type.
  const std::pair<const char*, const char*> cases[] = {
      {"farm.wasm", "application/wasm"},          {"farm.js", "text/javascript; charset=utf-8"},
      {"index.html", "text/html; charset=utf-8"}, {"manifest.webmanifest", "application/manifest+json"},
      {"farm.data", "application/octet-stream"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(standins::PageFiles::ContentType(file), type) << file;
}

}  // namespace
