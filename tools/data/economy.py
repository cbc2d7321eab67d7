"""The balance numbers of the farm economy, shared by the table generator and the pacing simulator.

Everything is a formula of a few knobs so that a change of pace is one edit here, followed by
`python3 tools/data/gen_tables.py` (writes the assets) and `python3 tools/data/simulate.py`
(prints payback times and the first-hour timeline).
"""
import math

# Animal cycle: 2 * FarmAniTime + AniEatingTime + AniWaitTime seconds at speed 1.
FARM_ANI_TIME = 3.0
ANI_EATING_TIME = 2.0
ANI_WAIT_TIME = 1.0
CYCLE = 2 * FARM_ANI_TIME + ANI_EATING_TIME + ANI_WAIT_TIME
ANI_STAR_MUL = 2
STORE_CAR_DELAY = 5.0
FARM_GOLD_TIME = 20.0
FARM_MIN_RED = 15      # money units (10,000 = 1 yuan)
FARM_MAX_RED = 30      # exclusive
# Every farm opened after the first makes a red bubble worth this share of what it was: bubbles come
# one per open farm, so without it the money an hour brings would grow with the farms (about 20x) while
# the withdrawal tiers it pays for are fixed amounts.
FARM_RED_SHARE = 0.95
INIT_MONEY = 1000

ANI_RES = ["chicken", "duck", "rabbit", "sheep", "pig", "goat", "cow", "horse", "goose", "turkey",
           "alpaca", "deer", "donkey", "ostrich", "yak", "camel", "zebra", "panda", "giraffe", "elephant"]
FARM_NAMES = ["小鸡农场", "鸭子农场", "兔子农场", "绵羊农场", "小猪农场", "山羊农场", "奶牛农场", "骏马农场",
              "大鹅农场", "火鸡农场", "羊驼农场", "小鹿农场", "毛驴农场", "鸵鸟农场", "牦牛农场", "骆驼农场",
              "斑马农场", "熊猫农场", "长颈鹿农场", "大象农场"]
KINDS = len(ANI_RES)

# Farm levels within one star tier (the same rows serve every tier; the star factor 2^star scales them).
LEVELS = 6
ANIMAL_NUM = [2, 3, 4, 5, 6, 6]
ANIMAL_STAR_NUM = [0, 0, 0, 1, 2, 3]
SPEED_UP = [1.0, 1.1, 1.2, 1.3, 1.4, 1.5]
EGG_TIME = [6, 10, 14, 18, 24, 30]     # seconds, farm 1; later kinds wait a little longer
KIND_INCOME_MUL = 3.2                   # income of kind k+1 over kind k at the same level
LEVEL_INCOME_MUL = 1.3                  # income step of one farm level
LEVEL_COST_MUL = 2.6                    # cost step of one farm level
KIND_COST_MUL = 4.2                     # cost of kind k+1 over kind k (outgrows income: stars pay the gap)
KIND_COST_BOOST_STEP = 0.6
KIND_COST_BOOST_MAX = 4.0
# Past the kinds of the first hour each kind costs this much more again, so the later farms take days
# to finish and a player who plays all day still has farms to grow at the end of the first week.
KIND_COST_KNEE = 8
KIND_COST_LATE_MUL = 1.15
FARM1_INCOME = 10.0
ACTIVE_COST_SECONDS = 60.0              # opening a farm costs about a minute of typical income
FARM1_COST = 100.0                      # gold of farm 1's first level-up

# Player levels and farm unlocks. Rows reach well past a week of all-day play (the schedule below).
PLAYER_LEVELS = 900
LEVEL_MINUTES_1 = 1.0
LEVEL_MINUTES_MUL = 1.09
# Past the first two hours' levels each level grows by this gentler factor: levels keep coming every
# hour or two through the first week for a player who plays all day, and the rows reach well past it.
LEVEL_KNEE = 22
LEVEL_MINUTES_LATE_MUL = 1.03
LEVEL_NEWEST_SHARE = 0.3
# The first levels come from farm 1 alone, long before any farm is finished.
FIRST_LEVEL_EXP = [400.0, 1200.0, 4000.0, 9000.0, 18000.0]
def unlock_level(kind):
    """Player level at which a farm kind can be opened (kind 1 is open from the start)."""
    return 0 if kind == 1 else 3 * (kind - 1)

# Store. Its top level carries more than every farm at its top level and star can make, so the store
# never caps a player for good; past level 20 every level's price pays back in the same time.
STORE_LEVELS = 28
STORE_VEHICLES = ["car_cart", "car_tractor", "car_pickup", "car_van", "car_truck", "car_plane"]
STORE_PER_INCOME_1 = 40.0
STORE_PER_INCOME_MUL = 3.0
STORE_PAYBACK_1 = 10.0
STORE_PAYBACK_MUL = 1.3
STORE_PAYBACK_KNEE = 20
# From the fourth level on the store pays back faster, so a player who buys the cheapest upgrade
# (farm levels first) does not leave the vehicles behind in the first session.
STORE_PAYBACK_FROM_4 = 0.3
STORE_PAYBACK_LATE_MUL = 1.0


def round_nice(x):
    """Rounds to two or three significant digits so prices read well."""
    if x <= 0:
        return 0
    digits = int(math.floor(math.log10(x)))
    step = 10 ** max(digits - 1, 0) if x < 1000 else 10 ** (digits - 2)
    return float(round(x / step) * step)


def income(kind, level):
    return round_nice(FARM1_INCOME * KIND_INCOME_MUL ** (kind - 1) * LEVEL_INCOME_MUL ** (level - 1))


def level_cost(kind, level):
    if level >= LEVELS:
        return 0.0
    return round_nice(FARM1_COST * KIND_COST_MUL ** (kind - 1) * kind_cost_boost(kind)
                      * LEVEL_COST_MUL ** (level - 1))


def kind_cost_boost(kind):
    """Later kinds are finished against the income of every older farm at full stars, so their levels
    cost more than the first kinds' (which a new player levels with farm 1 alone)."""
    late = KIND_COST_LATE_MUL ** max(kind - KIND_COST_KNEE, 0)
    return min(KIND_COST_BOOST_MAX, 1 + KIND_COST_BOOST_STEP * (kind - 1)) * late


def egg_time(kind, level):
    return int(EGG_TIME[level - 1] + 2 * (kind - 1))


def farm_rate(kind, level, ani_num, ani_star, star):
    """Gold per second of one farm's goods (the displayed rate: a star animal counts as 2)."""
    return income(kind, level) * (ani_num + 2 * ani_star) * 2 ** star / (CYCLE / SPEED_UP[level - 1])


def full_rate(kind, level=1, star=0):
    """Rate of a star-0 farm filled to the capacity of its level (normal animals only)."""
    return farm_rate(kind, level, ANIMAL_NUM[level - 1], 0, star)


def active_cost(kind):
    """Gold to start opening a farm: a few minutes of what the previous kind makes when filled."""
    if kind == 1:
        return 0.0
    if kind == 2:  # the first new farm comes within the first minutes, from farm 1's income
        return round_nice(full_rate(1, 4) * 120)
    return round_nice(typical_rate(unlock_level(kind) - 1) * ACTIVE_COST_SECONDS)


def active_time(kind):
    return 0 if kind == 1 else int(min(30 * (kind - 1), 600))


def store_per_income(lv):
    return round_nice(STORE_PER_INCOME_1 * STORE_PER_INCOME_MUL ** (lv - 1))


def store_cost(lv):
    """Priced by payback: the extra throughput of the next level pays the price back in STORE_PAYBACK_1
    seconds at level 1, each level a little slower."""
    if lv >= STORE_LEVELS:
        return 0.0
    extra = (store_per_income(lv + 1) - store_per_income(lv)) / STORE_CAR_DELAY
    payback = STORE_PAYBACK_1 * STORE_PAYBACK_MUL ** (min(lv, STORE_PAYBACK_KNEE) - 1)
    payback *= STORE_PAYBACK_LATE_MUL ** max(lv - STORE_PAYBACK_KNEE, 0)
    if lv >= 4:
        payback *= STORE_PAYBACK_FROM_4
    return round_nice(extra * payback)


def max_rate(kind):
    """Delivered gold per second of one farm at its top level and top star, star slots filled."""
    top = LEVELS
    return income(kind, top) * (ANIMAL_NUM[top - 1] - ANIMAL_STAR_NUM[top - 1]
                                + ANI_STAR_MUL * ANIMAL_STAR_NUM[top - 1]) * 8 / (CYCLE / SPEED_UP[top - 1])


def typical_rate(level):
    """What a player at this level typically makes: the older farms finished, the newest one young."""
    newest = max(k for k in range(1, KINDS + 1) if unlock_level(k) <= level)
    return sum(max_rate(k) for k in range(1, newest)) + LEVEL_NEWEST_SHARE * max_rate(newest)


def level_minutes(level):
    early = LEVEL_MINUTES_1 * LEVEL_MINUTES_MUL ** (min(level, LEVEL_KNEE) - 1)
    return early * LEVEL_MINUTES_LATE_MUL ** max(level - LEVEL_KNEE, 0)


# From this level on, levels follow a schedule in hours of play instead of the typical income: past the
# first hours a player who plays all day has every farm but finishes them slowly, so the typical income
# overstates what it earns and levels would come hours apart. The schedule gives a level every
# SCHEDULE_MINUTES_1 minutes of play for the first three days, then ever longer ones (about 1.5 h at the
# end of the week), so something always comes within half an hour early on and within two hours later.
SCHEDULE_LEVEL = 34
SCHEDULE_MINUTES_1 = 12.0
SCHEDULE_STRETCH_FROM_HOURS = 96.0
SCHEDULE_MINUTES_PER_DAY = 8.0         # added to a level's minutes per day of play after the stretch
SCHEDULE_MINUTES_MAX = 60.0
SCHEDULE_EXP_SHARE = 0.85               # a little under the measured income: slower players keep the pace
# Experience an all-day player (greedy, every video) has earned after so many hours of play, measured
# with farm-sim on these tables; between the points it grows geometrically, past the last one as before.
PLAYED_EXP = [(4.0, 9.18e+10), (6.0, 4.54e+11), (12.0, 3.41e+13), (24.0, 5.63e+14), (36.0, 2.14e+15), (48.0, 6.01e+15), (72.0, 2.24e+16), (96.0, 4.8e+16), (120.0, 9.44e+16), (144.0, 1.87e+17), (168.0, 3.09e+17)]


def played_exp(hours):
    """The experience earned in so many hours of all-day play (interpolated on a log scale)."""
    pts = PLAYED_EXP
    i = 1
    while i < len(pts) - 1 and hours > pts[i][0]:
        i += 1
    (h0, e0), (h1, e1) = pts[i - 1], pts[i]
    return math.exp(math.log(e0) + (math.log(e1) - math.log(e0)) * (hours - h0) / (h1 - h0))


def played_hours(exp):
    """The hours of all-day play that earn this experience (played_exp's inverse)."""
    lo, hi = 0.0, 1e4
    for _ in range(100):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if played_exp(mid) < exp else (lo, mid)
    return lo


def schedule_minutes(hours):
    late = max(hours - SCHEDULE_STRETCH_FROM_HOURS, 0.0) / 24.0
    return min(SCHEDULE_MINUTES_1 + SCHEDULE_MINUTES_PER_DAY * late, SCHEDULE_MINUTES_MAX)


def typical_level_exp(level):
    if level <= len(FIRST_LEVEL_EXP):
        return FIRST_LEVEL_EXP[level - 1]
    return round_nice(typical_rate(level) * 60 * level_minutes(level))


_SCHEDULE = []


def scheduled_level_exp(level):
    """Levels from SCHEDULE_LEVEL on: the experience of the level's scheduled minutes of play."""
    if not _SCHEDULE:
        hours = played_hours(sum(typical_level_exp(lv) for lv in range(1, SCHEDULE_LEVEL)))
        for _lv in range(SCHEDULE_LEVEL, PLAYER_LEVELS + 1):
            after = hours + schedule_minutes(hours) / 60.0
            _SCHEDULE.append(round_nice(SCHEDULE_EXP_SHARE * (played_exp(after) - played_exp(hours))))
            hours = after
    return _SCHEDULE[level - SCHEDULE_LEVEL]


def level_up_exp(level):
    """Experience (= delivered gold) to leave a player level: the typical income of that level times
    the minutes the level should take (a minute or two early on), then the played-hours schedule."""
    if level < SCHEDULE_LEVEL:
        return typical_level_exp(level)
    return scheduled_level_exp(level)