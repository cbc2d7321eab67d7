#!/usr/bin/env python3
"""Plays the generated tables with a simple greedy player, one-second steps, following the farm rules:
eggs hatch animals up to a level's capacity (then turn normal animals into star animals), goods fill
the store up to its limit, a vehicle leaves every StoreCarDelay seconds with at most perIncome, the
delivery pays gold and the same experience, bubbles are tapped as soon as they show. The player buys
the purchase that pays back fastest (cost / extra gold per second), opens a farm as soon as its level
and gold allow, stars a farm as soon as it may. Prints the first-hour timeline and the figures.

  python3 tools/data/simulate.py [minutes]      (default 60)
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load(name, folder="Config"):
    with open(os.path.join(ROOT, "assets", folder, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


CFG = {r["key"]: r["value"] for r in load("Config")}
FARM = {(r["farmType"], r["farmLevel"]): r for r in load("Farm")}
ACTIVE = {r["farmType"]: r for r in load("FarmActive")}
LEVELS = {r["Level"]: r for r in load("LevelUp")}
STORE = {r["ID"]: r for r in load("Store")}
WITHDRAW = load("WithDraw")
UNLOCK = {r["FarmType"]: r["Level"] for r in LEVELS.values() if r["FarmType"]}

A, E, W = float(CFG["FarmAniTime"]), float(CFG["AniEatingTime"]), float(CFG["AniWaitTime"])
CYCLE = 2 * A + E + W
STAR_MUL = int(CFG["AniStarMul"])
DELAY = float(CFG["StoreCarDelay"])
CAR_TIME = float(CFG["StoreCarTime"])
GOLD_TIME = float(CFG["FarmGoldTime"])
RED_AVG = (int(CFG["FarmMinRed"]) + int(CFG["FarmMaxRed"]) - 1) / 2.0


class Farm:
    def __init__(self, kind):
        self.kind, self.lv, self.star, self.n, self.s = kind, 1, 0, 0, 0
        self.active = kind == 1
        self.act_end = None
        self.egg = 0.0 if kind == 1 else None
        self.bubble = GOLD_TIME

    def row(self, lv=None):
        return FARM[(self.kind, lv or self.lv)]

    def value_rate(self, lv=None, n=None, s=None, star=None):
        """Gold per second of the goods this farm makes (star animals at AniStarMul)."""
        r = self.row(lv)
        n = self.n if n is None else n
        s = self.s if s is None else s
        star = self.star if star is None else star
        return r["inCome"] * 2 ** star * (n + STAR_MUL * s) / (CYCLE / r["aniSpeedUp"])

    def egg_possible(self):
        r = self.row()
        return self.active and self.star == 0 and (self.n + self.s < r["animalNum"] or self.s < r["animalStarNum"])


class Game:
    def __init__(self):
        self.t = 0
        self.gold = float(CFG["InitMoney"])
        self.exp, self.level, self.money, self.store_lv, self.stock = 0.0, 1, 0.0, 1, 0.0
        self.farms = [Farm(k) for k in sorted(ACTIVE)]
        self.cars = []
        self.car_clock = DELAY
        self.log = []
        self.last_buy = 0
        self.gaps = []
        self.buys = []

    def event(self, text):
        self.log.append((self.t, text))

    def add_per(self):
        return sum(f.star for f in self.farms) * 0.02

    def production(self):
        return sum(f.value_rate() for f in self.farms if f.active)

    def cap(self, lv=None):
        return STORE[lv or self.store_lv]["perIncome"] / DELAY

    def gold_rate(self, prod=None, cap=None):
        prod = self.production() if prod is None else prod
        cap = self.cap() if cap is None else cap
        return min(prod, cap) * (1 + self.add_per())

    def bought(self, text, cost, gain):
        gap = self.t - self.last_buy
        self.gaps.append((gap, self.t))
        self.last_buy = self.t
        payback = cost / gain if gain > 0 else float("inf")
        self.buys.append((self.t, text, cost, payback))
        self.event("%s (cost %s, payback %s)" % (text, fmt(cost), "-" if gain <= 0 else "%.0fs" % payback))

    # ------------------------------------------------------------ the player's choices
    def candidates(self):
        out = []
        prod, cap = self.production(), self.cap()
        for f in self.farms:
            if not f.active:
                continue
            r = f.row()
            if r["farmCost"] > 0:
                nxt = f.row(f.lv + 1)
                if f.star > 0:
                    n2, s2 = nxt["animalNum"] - nxt["animalStarNum"], nxt["animalStarNum"]
                else:
                    n2, s2 = f.n, f.s
                delta = f.value_rate(f.lv + 1, n2, s2) - f.value_rate()
                gain = self.gold_rate(prod + delta, cap) - self.gold_rate(prod, cap)
                # A star-0 level-up mostly buys room for more eggs: count the filled level's gain.
                if f.star == 0:
                    gain = max(gain, self.gold_rate(prod + f.value_rate(f.lv + 1, nxt["animalNum"], 0)
                                                    - f.value_rate(), cap) - self.gold_rate(prod, cap)) * 0.5
                out.append((r["farmCost"], gain, "farm %d Lv.%d -> %d" % (f.kind, f.lv, f.lv + 1), ("up", f)))
        s = STORE[self.store_lv]
        if s["cost"] > 0:
            gain = self.gold_rate(prod, self.cap(self.store_lv + 1)) - self.gold_rate(prod, cap)
            out.append((s["cost"], gain, "store Lv.%d -> %d" % (self.store_lv, self.store_lv + 1), ("store", None)))
        return out

    def act(self):
        for f in self.farms:  # open the next farm as soon as allowed
            if not f.active and f.act_end is None and self.level >= UNLOCK.get(f.kind, 0):
                cost = ACTIVE[f.kind]["farmCost"]
                if cost <= self.gold:
                    self.gold -= cost
                    f.act_end = self.t + ACTIVE[f.kind]["ActiveTime"]
                    self.bought("start opening farm %d" % f.kind, cost, 0)
                break
        for f in self.farms:  # star-ups are free
            r = f.row()
            if f.active and r["farmCost"] == 0 and f.star < 3 and f.s >= r["animalStarNum"]:
                f.lv, f.n, f.s, f.star = 1, 1, 0, f.star + 1
                f.egg = None
                self.event("farm %d star-up -> star %d" % (f.kind, f.star))
        cands = [c for c in self.candidates() if c[1] > 0]
        if not cands:
            return
        cost, gain, text, (what, f) = min(cands, key=lambda c: c[0] / c[1])
        if cost > self.gold:
            return
        self.gold -= cost
        if what == "up":
            f.lv += 1
            if f.star > 0:
                r = f.row()
                f.n, f.s = r["animalNum"] - r["animalStarNum"], r["animalStarNum"]
        else:
            self.store_lv += 1
        self.bought(text, cost, gain)

    # ------------------------------------------------------------ one second of play
    def step(self):
        self.t += 1
        for f in self.farms:
            if not f.active and f.act_end is not None and self.t >= f.act_end:
                f.active = True
                f.egg = float(f.row()["EggTime"])
                self.event("farm %d open" % f.kind)
            if f.egg_possible():
                if f.egg is None:
                    f.egg = float(f.row()["EggTime"])
                f.egg -= 1
                if f.egg <= 0:  # tapped as soon as it is ready
                    r = f.row()
                    if f.n + f.s < r["animalNum"]:
                        f.n += 1
                    else:
                        f.s += 1
                        f.n -= 1
                    f.egg = float(r["EggTime"])
            else:
                f.egg = None
            if f.active and f.n + f.s > 0:
                f.bubble -= 1
                if f.bubble <= 0:
                    f.bubble = GOLD_TIME
                    self.gold += f.row()["inCome"] * 2 ** f.star / 5
                    self.money += RED_AVG
        store = STORE[self.store_lv]
        self.stock = min(self.stock + self.production(), store["storageLimit"])
        self.car_clock -= 1
        if self.car_clock <= 0:
            self.car_clock += DELAY
            take = min(self.stock, store["perIncome"])
            self.stock -= take
            self.cars.append((self.t + CAR_TIME, take))
        for car in [c for c in self.cars if c[0] <= self.t]:
            self.cars.remove(car)
            pay = car[1] * (1 + self.add_per())
            self.gold += pay
            need = LEVELS[self.level]["LevelUpExp"]
            if self.exp < need:
                self.exp += pay
        need = LEVELS[self.level]["LevelUpExp"]
        if self.exp >= need and self.level + 1 in LEVELS:
            self.gold += LEVELS[self.level + 1]["RewardNum"]
            self.level += 1
            self.exp = 0
            self.event("player level %d" % self.level)
        self.act()


def fmt(x):
    for unit, div in (("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if abs(x) >= div:
            return "%.1f%s" % (x / div, unit)
    return "%.0f" % x


def tutorial(g):
    f1 = g.farms[0]
    f1.n = 1                         # step 1: first animal at once
    g.gold -= f1.row()["farmCost"]   # step 4: farm 1 Lv.1 -> 2 without a check
    f1.lv = 2
    g.gold -= STORE[1]["cost"]       # step 7: store Lv.1 -> 2 without a check
    g.store_lv = 2
    g.event("tutorial: first animal, farm 1 Lv.2, store Lv.2; gold left %s" % fmt(g.gold))


def main():
    minutes = int(sys.argv[1]) if len(sys.argv) > 1 else 60
    g = Game()
    tutorial(g)
    marks = {}
    first_tier = WITHDRAW[0]
    for _ in range(minutes * 60):
        g.step()
        if "tier1" not in marks and g.money >= first_tier["amount"] * 10000 and \
                g.level >= int(first_tier["songCount"].split(",")[0]):
            marks["tier1"] = g.t
            g.event("first withdrawal tier (%.1f yuan) in reach, ad coins aside" % first_tier["amount"])
        if g.t % 600 == 0:
            g.event("== %d min: level %d, store Lv.%d, gold %s, %s gold/s, money %.0f units, farms %s" % (
                g.t // 60, g.level, g.store_lv, fmt(g.gold), fmt(g.gold_rate()), g.money,
                " ".join("%d:L%d*%d(%d+%d)" % (f.kind, f.lv, f.star, f.n, f.s) for f in g.farms if f.active)))
    for t, text in g.log:
        print("%5d:%02d  %s" % (t // 60, t % 60, text))
    gaps = sorted(g.gaps, reverse=True)[:5]
    print("\nlongest waits between purchases (s, ending at):", ", ".join("%d @%d:%02d" % (gp, t // 60, t % 60)
                                                                     for gp, t in gaps))
    paybacks = [p for _, _, _, p in g.buys if p != float("inf")]
    if paybacks:
        print("purchases: %d, payback median %.0fs, max %.0fs" % (len(paybacks), sorted(paybacks)[len(paybacks) // 2],
                                                                  max(paybacks)))


if __name__ == "__main__":
    main()
