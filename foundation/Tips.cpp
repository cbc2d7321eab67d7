#include "foundation/Tips.h"

#include "common/Log.h"
#include "foundation/LocalizationManager.h"

Tips::Sink& Tips::sink() {
  static Sink s;
  return s;
}

Tips::Sink Tips::SetSink(Sink s) {
  // The old sink is moved out first, because the assignment below overwrites it.
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

void Tips::Show(const std::string& text) {
  if (sink()) sink()(text);
  else eng::Log::Info("tip: " + text);
}

void Tips::ShowByKey(const std::string& key, const std::vector<FormatValue>& pars) {
  Show(LocalizationManager::LookupFormat(key, pars));
}
