#pragma once
// Links the player's record to a WeChat account and asks the game server to pay a withdrawal to it.
// A scene singleton made by the main scene. What the withdrawal screen relies on: CheckWeChat answers
// whether the player is bound (starting the binding when not), and WithDraw runs at most one of its
// two actions, once, after the server answered.
#include <cstdint>
#include <functional>

#include "foundation/SingletonBehaviour.h"

class WeChatUtil : public SingletonBehaviour<WeChatUtil> {
 public:
  // True when the player record says WeChat is bound; otherwise starts the binding and answers false.
  virtual bool CheckWeChat() = 0;
  // Asks the server to pay withdrawal drawID (tier id x 100 + withdrawal number).
  virtual void WithDraw(int32_t drawID, std::function<void()> sAct, std::function<void()> fAct) = 0;
};
