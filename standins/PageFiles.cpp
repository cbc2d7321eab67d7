/*
 * Answers page requests from a folder through httplib's pre-routing hook, which runs ahead of the
 * registered routes. A GET or HEAD path that Resolve turns into a file is read whole and sent,
 * gzipped where possible; a miss falls through to the routes. No contents are kept between
 * requests.
 */
#include "standins/PageFiles.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace standins {
namespace fs = std::filesystem;

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  // The size test comes first because the subtraction is unsigned: "a" against ".html" would wrap
  // and make compare throw.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

std::string PageFiles::Resolve(const std::string& root, const std::string& path) {
  if (path.empty() || path[0] != '/') return "";
  std::string relative = path.substr(1);
  if (relative.empty()) relative = "index.html";
  // No way out of the folder: no parent steps, no absolute or hidden parts.
  for (const auto& part : fs::path(relative)) {
    const std::string p = part.string();
    if (p == ".." || p == "." || p.empty() || p[0] == '.' || p.find('\\') != std::string::npos) return "";
  }
  std::error_code ec;
  const fs::path file = fs::path(root) / relative;
  if (!fs::is_regular_file(file, ec)) return "";
  return file.string();
}

std::string PageFiles::ContentType(const std::string& file) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
  };
  // Matching is at the end of the name, so "a.json" does not match ".js" and the table's order
  // does not matter.
  for (const auto& [ext, type] : types)
    if (EndsWith(file, ext)) return type;
  return "application/octet-stream";
}

void PageFiles::Serve(httplib::Server& server, const std::string& root) {
  // root is captured by copy because the handler outlives this call.
  server.set_pre_routing_handler([root](const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" && req.method != "HEAD") return httplib::Server::HandlerResponse::Unhandled;
    const std::string file = Resolve(root, req.path);
    if (file.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const std::string type = ContentType(file);
    std::error_code ec;
    const std::string gz = file + ".gz";
    // A .gz older than its file may hold earlier contents, so the plain file goes out instead;
    // equal times count as fresh.
    const bool fresh = fs::is_regular_file(gz, ec) && fs::last_write_time(gz, ec) >= fs::last_write_time(file, ec);
    const std::string accepts = req.get_header_value("Accept-Encoding");
    if (fresh && !ec && accepts.find("gzip") != std::string::npos) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(ReadAll(gz), type);
    } else {
      res.set_content(ReadAll(file), type);
    }
    // Always asked again (a new build must show); the page's service worker keeps it for offline.
    res.set_header("Cache-Control", "no-cache");
    // Set for both forms, so a cache does not hand the gzip body to a client that cannot unpack
    // it.
    res.set_header("Vary", "Accept-Encoding");
    return httplib::Server::HandlerResponse::Handled;
  });
}

}  // namespace standins
