#include "sim/SimRun.h"

#include <algorithm>
#include <chrono>

#include "sim/SimGame.h"

SimRunResult RunSim(const SimRunOptions& o) {
  const auto began = std::chrono::steady_clock::now();
  SimSetup setup;
  setup.seed = o.seed;
  setup.tables = o.tables;
  setup.services = o.services;
  if (o.lateGame) setup.startState = SimGame::LateGame;
  SimGame game(setup);
  SimPlayer player(o.strategy, AdPolicy(o.ads, o.adShare, o.seed));
  SimRunResult r;
  r.strategy = SimPlayer::Name(o.strategy);
  r.ads = AdPolicy::Name(o.ads);
  r.seed = o.seed;
  r.seconds = o.seconds;
  r.step = o.step;
  Journal& journal = r.journal;
  auto lastReport = began;
  while (game.Now() < o.seconds) {
    const double t = game.Now();
    if (!player.Plays(t)) {
      if (game.open()) {
        game.Close();
        journal.Sample(game);
      }
      game.Away(std::min(player.UntilNextSession(t), o.seconds - t));
      journal.Sample(game);
      continue;
    }
    if (!game.open()) {
      game.Open();
      journal.Opened(game);
    }
    // After a tap a frame of a 60th of a second, so a hand's run of taps goes at the game's own
    // pace; otherwise long frames, cut short where the player will find something to tap.
    float step = o.step;
    if (player.Act(game)) step = std::min(step, 1.f / 60);
    else step = static_cast<float>(std::clamp(player.UntilNextChance(game) + 1e-3, 1.0 / 60, double{o.step}));
    game.Step(step);
    journal.AfterFrame(game, player.VideoShare(game.Now()));
    if (o.progress && (game.frames() & 1023) == 0) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastReport > std::chrono::milliseconds(200)) {
        lastReport = now;
        o.progress(game.Now());
      }
    }
  }
  journal.Sample(game);
  if (o.progress) o.progress(game.Now());
  r.frames = game.frames();
  r.errors = game.errors();
  r.lastError = game.lastError();
  r.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return r;
}
