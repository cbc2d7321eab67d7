#include "sim/SimPlayer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/widgets/PointerDispatcher.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "farm/AniObj.h"
#include "farm/CarObj.h"
#include "farm/Farm.h"
#include "farm/FarmScene.h"
#include "farm/FarmUtil.h"
#include "features/WithDrawToggle.h"
#include "features/WithDrawUtil.h"
#include "features/WithDrawView.h"
#include "foundation/Config.h"
#include "foundation/TableManager.h"
#include "foundation/tables/WithDrawTbl.h"
#include "main/MainPage.h"
#include "sim/SimGame.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

constexpr double kDay = 86400;
// Sessions as (start, length) in seconds after 08:00 of each day.
struct Session {
  double start, length;
};
// Time zero counts as 08:00, so a start of 4.5 * 3600 is 12:30 and 14.5 * 3600 is 22:30. The lists
// are static because callers hold a reference to them.
const std::vector<Session>& SessionsOf(SimPlayer::Strategy s) {
  static const std::vector<Session> idle = {{0, 180}, {4.5 * 3600, 180}, {11 * 3600, 180}, {14.5 * 3600, 180}};
  static const std::vector<Session> casual = {{0, 600},         {2 * 3600, 600},  {4.5 * 3600, 600}, {7 * 3600, 600},
                                              {10 * 3600, 600}, {12 * 3600, 600}, {14.5 * 3600, 600}};
  // The session fills the whole day, so one day's end meets the next day's start without a gap.
  static const std::vector<Session> always = {{0, kDay}};
  switch (s) {
    case SimPlayer::Strategy::Idle:
      return idle;
    case SimPlayer::Strategy::Casual:
      return casual;
    default:
      return always;
  }
}

// The usable button under a screen's panel with one of these names.
eng::Button* ButtonOf(UIBase& screen, std::initializer_list<const char*> names) {
  // The order of the names is the order of preference. A button that is missing, hidden or
  // disabled gives way to the next name, so a screen may carry several of them.
  for (const char* name : names) {
    eng::Node* n = screen.node().Find(std::string("Panel/") + name);
    if (!n || !n->ActiveInHierarchy()) continue;
    auto* b = n->GetComponent<eng::Button>();
    if (b && b->interactable) return b;
  }
  return nullptr;
}
const std::initializer_list<const char*> kVideoChoice = {"btnAd", "DoubleGetBtn", "DoubleBtn"};
// The real plain choices come before the close buttons, so a popup that has both is answered, not
// just dismissed.
const std::initializer_list<const char*> kPlainChoice = {"btnNormal", "SureButton", "btnSure", "CloseBtn", "btnClose"};
const std::initializer_list<const char*> kClose = {"btnClose", "CloseBtn"};

bool Usable(const eng::Button* b) { return b && b->interactable && b->node().ActiveInHierarchy(); }

// Whether a finger put down at this height of the column lands on the column (its farms, their
// buttons and animals) and not on something over it, such as the flying red packet passing by.
bool OnColumn(SimGame& game, float y) {
  const eng::ScrollView* column = game.farms().FarmScroll;
  const eng::Node* seen = eng::PointerDispatcher::HitTest(eng::SceneInput::RootsOf(game.scene()), {0, y});
  for (const eng::Node* n = seen; n; n = n->parent())
    if (n == &column->node()) return true;
  return false;
}

}  // namespace

// Matches against Name, so the spelling lives in one place; a new strategy must be added to this
// list and to Name's switch. The match is exact, and an unknown name gives nullopt.
std::optional<SimPlayer::Strategy> SimPlayer::Parse(const std::string& name) {
  for (Strategy s : {Strategy::Idle, Strategy::Casual, Strategy::Greedy, Strategy::Tapper})
    if (name == Name(s)) return s;
  return std::nullopt;
}

const char* SimPlayer::Name(Strategy s) {
  switch (s) {
    case Strategy::Idle:
      return "idle";
    case Strategy::Casual:
      return "casual";
    case Strategy::Greedy:
      return "greedy";
    case Strategy::Tapper:
      return "tapper";
  }
  return "idle";
}

SimPlayer::SimPlayer(Strategy strategy, AdPolicy ads) : strategy_(strategy), ads_(std::move(ads)) {}

// Zero can stand for "playing now" because UntilNextSession returns a positive gap whenever t is
// outside a session.
bool SimPlayer::Plays(double t) const { return UntilNextSession(t) == 0; }

// Returns 0 inside a session, whose end is exclusive, else the gap to the nearest later start. For
// the idle player t = 700 lies past the first session (0 to 180), and the next start at 16200
// gives 15500.
double SimPlayer::UntilNextSession(double t) const {
  const double day = std::floor(t / kDay) * kDay;
  double best = kDay * 2;
  // The next day is searched as well, since after the last session of a day the nearest start is
  // tomorrow's: idle at t = 60000 waits 26400 seconds, until 86400.
  for (double base : {day, day + kDay}) {
    for (const Session& s : SessionsOf(strategy_)) {
      const double from = base + s.start, to = from + s.length;
      if (t >= from && t < to) return 0;
      if (from > t) best = std::min(best, from - t);
    }
  }
  return best;
}

// The offer's name has no influence on the answer. The policy is asked anew on every call, so
// AnswerPopup keeps the result in decision_ instead of asking on each look.
bool SimPlayer::Decide(const std::string&) { return ads_.Watch(); }

double SimPlayer::VideoPartOf(const std::string& popup) {
  // The video choice pays this many times the plain one.
  double times = 1;
  if (popup == "ui_offlineincome") times = 2;
  else if (popup == "ui_levelupreward") times = Config::Get<float>("LevelRewardMul", 1);
  else if (popup == "ui_flyred") times = Config::Get<float>("FlyRedMul", 1);
  // With a multiple of 2 the plain choice would have paid half, so the video's part is 0.5; with 5
  // it is 0.8. Without a multiple above 1 the whole reward counts as the video's.
  return times > 1 ? 1 - 1 / times : 1.0;
}

// ---- the look at the screen ----------------------------------------------------------------------

const std::vector<SimPlayer::Move>& SimPlayer::Moves() {
  // The order is the priority: Act stops at the first move that taps, so an upgrade is bought on a
  // look where nothing above it had anything to do.
  static const std::vector<Move> moves = {
      {"raise the level", &SimPlayer::RaiseLevel},
      {"open a farm", &SimPlayer::OpenFarm},
      {"hatch an egg", &SimPlayer::HatchEgg},
      {"tap bubbles, vehicles, the flying red packet", &SimPlayer::TapBonuses},
      {"ask for double profit", &SimPlayer::AskDoubleProfit},
      {"withdraw", &SimPlayer::Withdraw},
      {"sign in", &SimPlayer::SignIn},
      {"collect tasks", &SimPlayer::CollectTasks},
      {"spin the roulette", &SimPlayer::SpinRoulette},
      {"collect seven-day goals", &SimPlayer::CollectSevenDayGoals},
      {"take the daily benefits", &SimPlayer::TakeDailyBenefits},
      {"buy an upgrade", &SimPlayer::Buy},
  };
  return moves;
}

bool SimPlayer::Act(SimGame& game) {
  // The screen is only there once the game has drawn its first frame.
  if (game.framesOpen() == 0) return false;
  const bool playing = game.VideoPlaying();
  if (videoWasPlaying_ && !playing) {
    videoRewardUntil_ = game.Now() + 4.0;
    videoShare_ = nextVideoShare_;
  }
  videoWasPlaying_ = playing;
  if (playing) return false;  // the video covers the screen
  UIManager& ui = game.ui();
  if (UIBase* popup = ui.CurrentTopUI()) return AnswerPopup(game, *popup);
  // A video's reward lands while its popup closes; what the player taps for after that is not the
  // video's.
  const auto tapped = [&] {
    videoRewardUntil_ = std::min(videoRewardUntil_, game.Now());
    return true;
  };
  decidedFor_ = nullptr;
  if (UIBase* screen = ui.CurrentUI()) {
    ++screenFrames_;
    return UseScreen(game, *screen) && tapped();
  }
  screenFrames_ = 0;
  // The tap the column was just dragged for comes first, in the frame after the drag. Where the drag
  // could not bring the button into the clear middle (the column's end), it is tapped where it is.
  if (eng::Button* b = std::exchange(draggedFor_, nullptr); b && game.frames() == draggedAt_ + 1) {
    if (game.Tap(b)) return tapped();
    notDraggable_ = b;
    notDraggableY_ = eng::Affine::World(b->node()).Apply({0, 0}).y;
  }
  for (const Move& m : Moves())
    if (m.tap(*this, game)) return tapped();
  return false;
}

// Farms whose leftTime is already negative are left out, because HatchEgg treats those eggs as
// ready. With nothing to wait for the result is 1e9, which sets no practical limit on the frame.
double SimPlayer::UntilNextChance(SimGame& game) const {
  double soonest = 1e9;
  for (const Farm* f : game.farms().farms)
    if (f->data() && f->data()->isActive && f->leftTime >= 0) soonest = std::min<double>(soonest, f->leftTime);
  return soonest;
}

bool SimPlayer::AnswerPopup(SimGame& game, UIBase& popup) {
  if (decidedFor_ != &popup) {
    decidedFor_ = &popup;
    tapsHere_ = 0;
    // A popup the player asked for to watch its video is answered with the video.
    decision_ = intent_ == "video" || Decide(popup.name());
    intent_.clear();
  }
  // Right after a video the next one waits out the advert cool-down.
  if (decision_ && tapsHere_ < kTapsBeforeGivingUp && game.data().ADCDTimes() > 0) return false;
  // A choice that keeps the popup up (nothing left to give today) is given up after a few taps:
  // the plain choice, then the close button.
  if (decision_ && tapsHere_ < kTapsBeforeGivingUp)
    if (eng::Button* b = ButtonOf(popup, kVideoChoice)) {
      // Noted at the tap, because by the time the video ends the popup may be gone; Act moves it
      // to videoShare_ then.
      nextVideoShare_ = VideoPartOf(popup.name());
      // A tap that does not reach the button is not counted, so it is tried again on the next
      // look. The increment is non-zero and so also yields true.
      return game.Tap(b) && ++tapsHere_;
    }
  // With a limit of 3, a player who wants the video spends taps 0 to 2 on it, 3 to 5 on the plain
  // choice and later ones on closing. Without a usable video button the plain choice comes at
  // once.
  eng::Button* b = tapsHere_ < 2 * kTapsBeforeGivingUp ? ButtonOf(popup, kPlainChoice) : ButtonOf(popup, kClose);
  return b && game.Tap(b) && ++tapsHere_;
}

bool SimPlayer::UseScreen(SimGame& game, UIBase& screen) {
  const std::string& name = screen.name();
  // The intent is cleared even when the close button is still hidden; the screen then stays up and
  // later looks try again.
  const auto close = [&] {
    intent_.clear();
    eng::Button* b = ButtonOf(screen, kClose);
    return b && game.Tap(b);
  };
  if (screenFrames_ == 1) {
    tapsHere_ = 0;
    videosHere_ = 0;
  }
  // A feature screen answers for itself, including its own tap limit. The withdrawal screen comes
  // back as nullopt when no ad-coin spin is to be tapped, and is handled further down.
  if (const std::optional<bool> used = UseFeatureScreen(game, screen)) return *used;
  // A screen whose button does nothing any more for this player is left.
  if (tapsHere_ > 20 * kTapsBeforeGivingUp) return close();
  if (name == "ui_farmlevelup" || name == "ui_store") {
    // The choice is made again on each look, so the player keeps buying here while this screen
    // still holds the best pick and the gold lasts, and closes it once the pick lies elsewhere.
    const std::optional<Purchase> c = Choice(game);
    const bool wanted = c && c->cost <= game.player().Gold &&
                        (name == "ui_store" ? c->kind == Purchase::Kind::Store
                                            : c->kind == Purchase::Kind::FarmLevel && c->farm == intentFarm_);
    if (!wanted) return close();
    eng::Button* up = ButtonOf(screen, {"btnUp"});
    return up && game.Tap(up) && ++tapsHere_;
  }
  // This screen goes by the farm that Buy noted in intentFarm_, and is closed as soon as that farm
  // cannot take another star.
  if (name == "ui_farmstarup") {
    const FarmData* f = game.player().GetFarmData(intentFarm_);
    if (!f || !FarmUtil::CanStarUp(*f)) return close();
    eng::Button* up = ButtonOf(screen, {"btnUp"});
    return up && game.Tap(up) && ++tapsHere_;
  }
  if (name == "ui_flyred") {
    if (decidedFor_ != &screen) {
      decidedFor_ = &screen;
      decision_ = Decide(name);
    }
    if (decision_ && tapsHere_ < kTapsBeforeGivingUp && game.data().ADCDTimes() > 0) return false;
    if (decision_ && tapsHere_ < kTapsBeforeGivingUp)
      if (eng::Button* b = ButtonOf(screen, kVideoChoice)) {
        nextVideoShare_ = VideoPartOf(name);
        return game.Tap(b) && ++tapsHere_;
      }
    eng::Button* b = ButtonOf(screen, {"btnNormal"});
    return b && game.Tap(b) && ++tapsHere_;
  }
  if (name == "ui_withdraw") {
    auto* view = dynamic_cast<WithDrawView*>(&screen);
    // First frames: the list lays itself out and takes no taps yet.
    if (!view || screenFrames_ < 40) return false;
    // The intent steps through "withdraw", "bind" while WeChat is being bound, "withdraw" again,
    // and "sent" after the request. Any other intent with nothing left to wait for closes the
    // screen.
    if (intent_ != "withdraw" || game.player().BindWeChat == false) {
      // Unbound: the withdraw button starts the WeChat binding; once bound, try again.
      if (!game.player().BindWeChat && intent_ == "withdraw") {
        intent_ = "bind";
        eng::Button* b = ButtonOf(screen, {"GetMoneyBtn"});
        return b && game.Tap(b);
      }
      if (intent_ == "bind" && game.player().BindWeChat) {
        intent_ = "withdraw";
        return false;
      }
      if (intent_ == "bind" && screenFrames_ < 600) return false;  // the binding is on its way
      return close();
    }
    const PlayerData& p = game.player();
    const int tier = WithdrawableTier(p);
    WithDrawToggle* best = nullptr;
    // A toggle's id holds the tier times 100 plus the option within it: 302 is tier 3, option 2.
    // If several options can be withdrawn, the last one in the list wins.
    for (WithDrawToggle* t : view->Toggles())
      if (t->GetId() / 100 == tier && p.WithDrawData.isCanWithDraw(tier, t->GetId() % 100, p)) best = t;
    if (!best) return close();
    // A look has one tap, so choosing the toggle and pressing the button take two looks; the
    // intent stays "withdraw" until the right toggle is selected.
    if (view->GetCurSelect() != best->GetId()) return game.Tap(best->node()) && ++tapsHere_;
    intent_ = "sent";
    eng::Button* b = ButtonOf(screen, {"GetMoneyBtn"});
    return b && game.Tap(b) && ++tapsHere_;
  }
  // A screen that none of the branches knows is closed, so it cannot hold up the moves on the main
  // screen.
  return close();
}

// ---- moves on the main screen --------------------------------------------------------------------

bool SimPlayer::RaiseLevel(SimGame& game) {
  const PlayerData& p = game.player();
  if (MainPage::IsTopLevel(p.PlayerLevel) || p.Exp < game.data().needExp) return false;
  return game.Tap(game.page().btnLv);
}

bool SimPlayer::OpenFarm(SimGame& game) {
  if (strategy_ == Strategy::Idle) return false;
  const PlayerData& p = game.player();
  for (Farm* f : game.farms().farms) {
    const FarmData* d = f->data();
    if (!d || d->isActive) continue;
    if (d->isActiving()) {
      // Waiting for it to open: a video makes it open now.
      if (Usable(f->btnAdActive) && intent_ != "waited" + std::to_string(d->type) && game.data().ADCDTimes() <= 0) {
        // A refusal is remembered as "waited" plus the farm's type, so the policy is not asked
        // again on every look while that farm opens. The note lasts until something else writes
        // intent_.
        const bool watch = Decide("activation");
        intent_ = watch ? "" : "waited" + std::to_string(d->type);
        if (watch) return TapInColumn(game, f->btnAdActive);
      }
      // A farm that is still opening does not hold back the ones after it in the list.
      continue;
    }
    if (Usable(f->btnActive) && FarmUtil::CanActivate(d->type, p.PlayerLevel) &&
        FarmUtil::FarmActiveCost(d->type) <= p.Gold)
      return TapInColumn(game, f->btnActive);
  }
  return false;
}

bool SimPlayer::HatchEgg(SimGame& game) {
  for (Farm* f : game.farms().farms)
    if (Usable(f->btnEgg) && f->leftTime < 0 && !f->bringing()) return TapInColumn(game, f->btnEgg);
  return false;
}

bool SimPlayer::TapBonuses(SimGame& game) {
  if (strategy_ != Strategy::Tapper || game.Now() - lastBonusTap_ < 1.0) return false;
  const auto tap = [&](eng::Button* b) {
    if (!Usable(b)) return false;
    // The time is noted before the tap, so an attempt that fails also uses up this second's bonus
    // tap.
    lastBonusTap_ = game.Now();
    return TapInColumn(game, b);
  };
  if (Usable(game.page().btnFlyRed)) {
    lastBonusTap_ = game.Now();
    return game.Tap(game.page().btnFlyRed);
  }
  for (CarObj* c : game.farms().cars.Made())
    if (c->node().ActiveInHierarchy() && game.farms().doubleSpeed <= 0 && Usable(c->btnCar)) {
      lastBonusTap_ = game.Now();
      return game.Tap(c->btnCar);
    }
  for (Farm* f : game.farms().farms)
    for (AniObj* a : f->anis)
      if (tap(a->btnGold) || tap(a->btnRed)) return true;
  return false;
}

bool SimPlayer::AskDoubleProfit(SimGame& game) {
  if (strategy_ == Strategy::Idle || ads_.kind() == AdPolicy::Kind::Never) return false;
  const PlayerData& p = game.player();
  if (p.hasDoubleProfit() || game.Now() - lastDoubleAsk_ < 600) return false;
  // The popup shows how many grants are left today; none left, no need to ask.
  if (p.DoubleProfitCount >= Config::Get<int32_t>("DoubleProfitCount", 10)) return false;
  if (!Usable(game.page().btnDouble) || game.data().ADCDTimes() > 0) return false;
  // Set before the decision, so a refusal also waits ten minutes. A hidden button or a running
  // cool-down returned earlier and does not start that wait.
  lastDoubleAsk_ = game.Now();
  if (!Decide("double profit")) return false;
  // Tells AnswerPopup that the video is already agreed.
  intent_ = "video";
  return game.Tap(game.page().btnDouble);
}

bool SimPlayer::Withdraw(SimGame& game) {
  // A look at the balance every two minutes; a tap that does not reach the button is tried again.
  if (strategy_ == Strategy::Idle || game.Now() - lastWithdrawLook_ < 120) return false;
  if (WithdrawableTier(game.player()) == 0) {
    lastWithdrawLook_ = game.Now();
    return false;
  }
  if (!game.Tap(game.page().btnDraw)) return false;
  lastWithdrawLook_ = game.Now();
  intent_ = "withdraw";
  return true;
}

int SimPlayer::WithdrawableTier(const PlayerData& p) {
  // What the withdrawal screen shows for each tier: its amount, its next withdrawal's ad coins and
  // level, whether lower tiers are used up and how many withdrawals it allows.
  const auto* table = TableManager::GetTable<WithDrawTbl>();
  if (!table) return 0;
  int best = 0;
  float bestAmount = -1;
  for (const WithDrawConfig& tier : table->list) {
    const WithDrawLimitItem* line = p.WithDrawData.Find(tier.id);
    const int taken = line ? line->count : 0;
    // A maxCount of 0 shuts the tier, a positive one limits the withdrawals, and a negative one
    // sets no limit.
    if (tier.maxCount == 0 || (tier.maxCount > 0 && taken >= tier.maxCount)) continue;
    const std::vector<int32_t> levels = WithDrawUtil::GetSongArray(tier.id);
    // The level needed depends on how many withdrawals were taken, and the last entry holds for
    // all later ones: with levels 5, 10, 20 and four taken, the index is held at 2 and level 20 is
    // needed. A tier without levels is refused.
    const bool levelOk = !levels.empty() && p.PlayerLevel >= levels[std::min<size_t>(taken, levels.size() - 1)];
    // Money is held in units of 1/10000 of the tier's amount, so an amount of 0.5 needs 5000. The
    // largest amount wins, not the highest id, and on a tie the earlier row stays.
    if (p.Money >= tier.amount * 10000 && p.AdCoin >= WithDrawUtil::GetCostAdCoin(tier.id, p.WithDrawData) && levelOk &&
        p.WithDrawData.PassesLowerTiers(tier.id, taken + 1) && tier.amount > bestAmount) {
      best = tier.id;
      bestAmount = tier.amount;
    }
  }
  return best;
}

std::optional<Purchase> SimPlayer::Choice(SimGame& game) {
  if (strategy_ == Strategy::Idle) return std::nullopt;
  const double gold = game.player().Gold;
  const std::vector<Purchase>& offered = Offered(game);
  std::optional<Purchase> pick;
  for (const Purchase& c : offered) {
    if (c.kind == Purchase::Kind::OpenFarm) continue;  // a move of its own
    // A star goes before any other upgrade and is returned whatever it costs; Buy checks the gold.
    if (c.kind == Purchase::Kind::FarmStar) return c;
    // Casual looks at what the gold covers now. The others may pick something they cannot pay for
    // yet, and Buy then refuses until the gold is there, which is how they save: with 100 gold and
    // a better payback at 500, the upgrade at 80 is passed over.
    if (strategy_ == Strategy::Casual) {
      if (c.cost <= gold && (!pick || c.cost < pick->cost)) pick = c;
    } else if (c.gain > 0 && (!pick || c.Payback() < pick->Payback())) {
      pick = c;
    }
  }
  if (!pick && strategy_ != Strategy::Casual) {  // nothing adds income: the cheapest affordable one
    for (const Purchase& c : offered)
      if (c.kind != Purchase::Kind::OpenFarm && c.cost <= gold && (!pick || c.cost < pick->cost)) pick = c;
  }
  return pick;
}

const std::vector<Purchase>& SimPlayer::Offered(SimGame& game) {
  std::vector<double> key = Purchases::OfferedKey(game);
  // The key must cover everything Purchases::Offered reads, or a stale list would be served. An
  // empty key does not count as a stored result, so the first call fills the list.
  if (key != offeredKey_ || offeredKey_.empty()) {
    offered_ = Purchases::Offered(game);
    offeredKey_ = std::move(key);
  }
  return offered_;
}

// Opens the screen of the chosen upgrade without paying; UseScreen presses the buying button on
// later looks, with intentFarm_ telling it which farm was meant.
bool SimPlayer::Buy(SimGame& game) {
  const std::optional<Purchase> c = Choice(game);
  if (!c || c->cost > game.player().Gold) return false;
  intentFarm_ = c->farm;
  if (c->kind == Purchase::Kind::Store) return game.Tap(game.farms().btnStore);
  Farm* f = game.farms().FarmOfType(c->farm);
  return f && Usable(f->btnUp) && TapInColumn(game, f->btnUp);
}

bool SimPlayer::TapInColumn(SimGame& game, eng::Button* button) {
  if (!Usable(button)) return false;
  const float y = eng::Affine::World(button->node()).Apply({0, 0}).y;
  // The column shows world heights -640 .. 380, the page's buttons cover its lower part: out of the
  // clear middle the player first drags it there, as a hand does (a recording replays only input),
  // in one frame so that it does not coast on, and taps in a later frame.
  const bool stuck = notDraggable_ == button && std::fabs(y - notDraggableY_) < 1;
  if (game.farms().FarmScroll && (y < -420 || y > 250) && !stuck) {
    // A drag that starts on something passing over the column moves nothing, and the tap after it
    // would take the button for one at the column's end: wait until the column is clear.
    if (!OnColumn(game, kColumnMiddle)) return false;
    draggedFor_ = button;
    draggedAt_ = game.frames();
    game.Drag(kColumnMiddle, kColumnMiddle + (kColumnMiddle - y));
    return true;
  }
  return game.Tap(button);
}
