#pragma once
// Short player-facing messages ("tips"). Game code shows them here; where they appear is decided by
// the sink that is installed: the screen framework installs the on-screen toast, tests install a
// capturing sink. Without a sink a tip is only written to the log.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Format.h"

class Tips {
 public:
  using Sink = std::function<void(const std::string& text)>;

  // Shows a text as it is.
  static void Show(const std::string& text);
  // Shows the localised text of key with {0}, {1}, ... replaced by pars (LocalizationManager's
  // GetStringFormat: a missing key shows the key itself; too few pars throw FormatError). Before the
  // localisation manager exists the key itself is shown.
  static void ShowByKey(const std::string& key, const std::vector<FormatValue>& pars = {});
  template <typename... A>
  requires(sizeof...(A) > 0) static void ShowByKey(const std::string& key, const A&... pars) {
    ShowByKey(key, std::vector<FormatValue>{FormatValue(pars)...});
  }

  // Installs where tips go; an empty sink removes it. Returns the sink that was installed before.
  static Sink SetSink(Sink sink);

 private:
  static Sink& sink();
};
