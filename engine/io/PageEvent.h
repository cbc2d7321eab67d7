#pragma once
// Tells the page what the game did (a screen or popup shown, an animal hatched), so a browser test
// can wait for it instead of guessing from pixels. The page writes one console line per event
// ("farm event: KIND NAME"). Does nothing outside a browser.
#include <string>

namespace eng {

void PageEvent(const std::string& kind, const std::string& name);

}  // namespace eng
