#pragma once
// Serves the browser page's files (index.html, the game's .js/.wasm/.data) from one folder on the
// services' own port, so the page and every service it calls share one origin and no request
// crosses origins. The service paths keep their handlers: a path is a page file only when the
// folder holds that file. A file with a fresh FILE.gz beside it goes out as that when the browser
// accepts gzip (the game's code and data, which the server would not compress itself).
#include <string>

namespace httplib {
class Server;
}

namespace standins {

class PageFiles {
 public:
  // The file a request path names inside root ("/" is index.html), or "" when it names none (a
  // path outside the folder, a folder, a missing file).
  static std::string Resolve(const std::string& root, const std::string& path);
  static std::string ContentType(const std::string& file);

  // Answers GET and HEAD requests for the folder's files before the routes see them.
  static void Serve(httplib::Server& server, const std::string& root);
};

}  // namespace standins
