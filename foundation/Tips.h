#pragma once
// Short player-facing messages ("tips"). Game code shows them here; where they appear is decided by
// the sink that is installed: the screen framework installs the on-screen toast, tests install a
// capturing sink. Without a sink a tip is only written to the log.
#include <functional>
#include <string>
#include <vector>

class Tips {
 public:
  using Sink = std::function<void(const std::string& text)>;

  // Shows a text as it is.
  static void Show(const std::string& text);
  // Shows the localised text of key, with {0}, {1}, ... replaced by pars.
  static void ShowByKey(const std::string& key, const std::vector<std::string>& pars = {});

  // Installs where tips go; an empty sink removes it. Returns the sink that was installed before.
  static Sink SetSink(Sink sink);

 private:
  static Sink& sink();
};
