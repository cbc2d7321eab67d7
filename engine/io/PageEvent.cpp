/*
 * Hands both strings to the page's farmEvent hook if the page has defined one; otherwise the event
 * is dropped.
 */
#include "engine/io/PageEvent.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void PageEvent([[maybe_unused]] const std::string& kind, [[maybe_unused]] const std::string& name) {
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        if (Module.farmEvent) Module.farmEvent(UTF8ToString($0), UTF8ToString($1));
      },
      kind.c_str(), name.c_str());
#endif
}

}  // namespace eng
