#pragma once
// Opens an address with the desktop's own opener (xdg-open): the opener is started with the address
// as its one argument, never through a shell, and reaped once it exits. What may be opened is the
// caller's decision; this only starts it.
#include <string>

class SystemOpener {
 public:
  // False (logged) when the opener cannot be started.
  static bool Open(const std::string& url);
};
