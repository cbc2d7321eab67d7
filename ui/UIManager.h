#pragma once
// The screen manager of the main scene. Two independent layers of screens, all of which exist from
// the start (hidden) and are shown and hidden by object name:
//   stacked layer  at most one visible full screen, with a history: closing a screen brings back the
//                  one it covered, with the arguments it was first opened with;
//   top layer      at most one visible popup, without history.
// At its creation it calls every screen's Init, registers the screens by name, and makes every button
// under its own object play the click sound. Every button under a screen or list item reports its
// clicks to the platform (UIEvent) with the window's and the button's names, "(Clone)" removed.
//
// Add the component after the screens exist (it is given them at construction, as the scene's
// set-up). Screen names must be unique within each layer. Showing a name that is not registered in
// the layer only hides that layer's visible screen, and logs the name (once per name).
// Game code opens a screen through its view's typed Show (RewardView::Show), which holds the name
// and checks the arguments when compiled; names come here directly only from those openers, from a
// task row's window (a name in the task table) and from the manager's own tests.
//
// A screen's own close code may open another screen (a popup that hands over to the next one); the
// layers stay consistent: a close acts only if the closed screen is still the visible one, and the
// history holds one entry per shown stacked screen, the top one the visible screen's.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Node.h"
#include "foundation/SingletonBehaviour.h"
#include "ui/UIArgs.h"
#include "ui/UIBase.h"

class UIManager : public SingletonBehaviour<UIManager> {
 public:
  // One history entry: the screen name and the arguments it was opened with.
  struct UICache {
    std::string _uiName;
    UIArgs _objs;
  };

  UIManager(std::vector<UIBase*> allUI, std::vector<UIBase*> topUI)
      : AllUI(std::move(allUI)), TopUI(std::move(topUI)) {}

  std::vector<UIBase*> AllUI;  // stacked-layer screens
  std::vector<UIBase*> TopUI;  // top-layer screens

  void Awake() override;

  // Stacked layer. A screen shown from the visible screen's OnClose replaces it (the closing screen
  // leaves the history instead of staying covered). With nothing visible, showing the screen whose
  // entry is on top of the history (the one a close has just uncovered) takes that entry's place
  // instead of stacking it twice.
  void ShowUI(const std::string& uiName, UIArgs parms = {});
  // The uncovered screen comes back only when neither OnClose nor onFinished opened a screen.
  void CloseUI(std::function<void()> onFinished = {});
  void ReturnHome();
  // Top layer. A visible popup is closed first, as CloseTopUI closes it (its OnClose runs, so what it
  // grants on closing is not lost), and so is any popup that its close opens. A popup that opens the
  // next one therefore needs no CloseTopUI of its own: one after the show would close the new popup.
  // A popup asked for while it is on show waits its turn: it opens again, with this request's
  // arguments (a reward popup's closing action among them), once the showing one has closed.
  void ShowTopUi(const std::string& uiName, UIArgs parms = {});
  // A popup that the closing one's OnClose opens is the visible one afterwards; with none, the next
  // waiting request opens.
  void CloseTopUI();

  // Registers the click report for every button under root (root included), with window viewName.
  static void AddEventButton(eng::Node* root, const std::string& viewName);
  // Visits root and its descendants, a node before its children, children in order.
  static void Traverse(eng::Node* root, const std::function<void(eng::Node*)>& action);
  // name with every "(Clone)" removed.
  static std::string StripClone(std::string name);

  UIBase* CurrentUI() const { return _currentUI; }
  UIBase* CurrentTopUI() const { return _currTopUI; }
  bool ShowingUI() const { return !_showingUI.empty(); }
  bool ShowingTopUi() const { return _currTopUI != nullptr; }
  bool Inited() const { return _inited; }
  const std::vector<UICache>& History() const { return _showingUI; }
  UIBase* FindUI(const std::string& uiName) const;
  UIBase* FindTopUI(const std::string& uiName) const;

 private:
  static void CloseFeedAd();
  void LogUnregistered(const char* layer, const std::string& uiName);

  bool _inited = false;
  UIBase* _currentUI = nullptr;
  UIBase* _currTopUI = nullptr;
  std::unordered_map<std::string, UIBase*> _uiDictionary;
  std::unordered_map<std::string, UIBase*> _topUiDic;
  std::vector<UICache> _showingUI;  // back() is the top of the history
  std::deque<UICache> _waitingTop;  // popups asked for while on show
  int _replacingTop = 0;            // ShowTopUi is closing the visible popup to replace it
  UIBase* _closingUI = nullptr;     // the stacked screen whose OnClose is running
  std::unordered_set<std::string> _unregisteredLogged;
};
