#include "foundation/Tips.h"

#include "engine/io/Log.h"

namespace {

// The localised text of a tip key. Until the localisation table is wired in, a key is shown as
// itself, which is also what the localisation lookup answers for a key it does not know.
std::string Localize(const std::string& key, const std::vector<std::string>& /*pars*/) { return key; }

}  // namespace

Tips::Sink& Tips::sink() {
  static Sink s;
  return s;
}

Tips::Sink Tips::SetSink(Sink s) {
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

void Tips::Show(const std::string& text) {
  if (sink())
    sink()(text);
  else
    eng::Log::Info("tip: " + text);
}

void Tips::ShowByKey(const std::string& key, const std::vector<std::string>& pars) { Show(Localize(key, pars)); }
