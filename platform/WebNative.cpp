#include "platform/WebNative.h"

#include "common/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's settings as JSON: their length in UTF-8 bytes (0 without web/native.js), then a copy.
EM_JS(int, farm_sdk_settings_length, (),
      { return self.farmNative ? lengthBytesUTF8(JSON.stringify(self.farmNative.settings())) : 0; });
EM_JS(void, farm_sdk_settings_copy, (char* buf, int size),
      { stringToUTF8(JSON.stringify(self.farmNative.settings()), buf, size); });
#endif

WebNative::WebNative() : DesktopNative(Profile(PageSettings())) {}

std::string WebNative::PageSettings() {
#ifdef __EMSCRIPTEN__
  const int length = farm_sdk_settings_length();
  if (length <= 0) return {};
  // One byte longer than the text, because stringToUTF8 also writes a terminating zero within the
  // size it is given; the resize below cuts it off again.
  std::string out(static_cast<size_t>(length) + 1, '\0');
  farm_sdk_settings_copy(out.data(), length + 1);
  out.resize(static_cast<size_t>(length));
  return out;
#else
  return {};
#endif
}

nlohmann::json WebNative::Profile(const std::string& pageSettings) {
  nlohmann::json profile = {{"subPackId", "web"}, {"packageName", "com.web.farm"}, {"gameId", "farm-web"}};
  if (pageSettings.empty()) return profile;
  const nlohmann::json page = nlohmann::json::parse(pageSettings, nullptr, false);
  if (page.is_discarded() || !page.is_object()) {
    eng::Log::Error("page sdk settings are not a JSON object: left out");
    return profile;
  }
  // Page keys replace the defaults one at a time: a page that sets just gameId keeps subPackId
  // "web".
  for (const auto& [key, value] : page.items()) profile[key] = value;
  return profile;
}
