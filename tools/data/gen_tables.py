#!/usr/bin/env python3
"""Writes the fifteen table assets of assets/Config and assets/Config_Audit and the two localisation
files from the formulas in economy.py. The output is committed; run again after changing a knob."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import economy as E  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MONEY, GOLD, ADCOIN = 1, 2, 3


def num(x):
    """Whole floats are written without a fraction so the files stay readable."""
    x = float(x)
    if abs(x) >= 1e15:  # beyond whole-number range of a JSON reader's integers: keep float notation
        return float("%.3g" % x)
    return int(x) if x.is_integer() else round(x, 4)


# ---------------------------------------------------------------- settings
def config_rows(audit):
    rows = [
        ("InitMoney", E.INIT_MONEY, "新玩家初始金币"),
        ("DailyGoldCount", 20, "每日免费金币次数"),
        ("ADCD", 3, "激励视频冷却秒数"),
        ("ADViewType", 3, "弹窗普通领取后可能出现的广告：0无 1插屏 2全屏 3随机"),
        ("ADClickType", 1, "点击奖励后可能出现的广告：0无 1插屏 2全屏 3随机"),
        ("ExcitedSpeedMul", "1.5", "动物兴奋时的速度倍数"),
        ("ExcitedTime", "3", "动物兴奋持续秒数"),
        ("AniStarMul", E.ANI_STAR_MUL, "星级动物产出倍数"),
        ("FarmMinRed", E.FARM_MIN_RED, "红包气泡最小值（1万=1元）"),
        ("FarmMaxRed", E.FARM_MAX_RED, "红包气泡上限（不含）"),
        ("FarmRedShare", E.FARM_RED_SHARE, "每多开一个农场，红包气泡乘以此值"),
        ("FarmAniTime", num(E.FARM_ANI_TIME), "动物穿过农场的秒数"),
        ("AniEatingTime", num(E.ANI_EATING_TIME), "动物进食秒数"),
        ("AniWaitTime", num(E.ANI_WAIT_TIME), "动物等待秒数"),
        ("FarmGoldTime", num(E.FARM_GOLD_TIME), "金币气泡和红包气泡的间隔秒数"),
        ("CarDoubleTime", "5", "点击车辆后加速秒数"),
        ("StoreCarDelay", num(E.STORE_CAR_DELAY), "车辆发车间隔秒数"),
        ("StoreCarTime", "4", "车辆行驶一趟的秒数"),
        ("GoodsSpeed", "300", "传送带货物上升速度"),
        ("CrazyTime", "60", "狂暴模式持续秒数"),
        ("CrazyCDTime", "180", "狂暴模式冷却秒数"),
        ("CrazyNorMul", 2, "普通狂暴倍数"),
        ("CrazyAdMul", 3, "看视频狂暴倍数"),
        ("DoubleProfitTime", 600, "每次双倍收益秒数"),
        ("DoubleProfitCount", 10, "每日双倍收益次数"),
        ("FlyRedGenerate", "90", "飞行红包出现间隔秒数"),
        ("FlyRedMul", 3, "飞行红包看视频倍数（整数）"),
        ("LevelRewardMul", "3", "升级奖励看视频倍数"),
        ("MinOfflineTime", 1, "弹出离线收益的最少分钟"),
        ("MaxOfflineTime", 60, "离线收益最多计算分钟"),
        ("OfflineIncomeDoubleCount", 10, "每日离线收益翻倍次数"),
        ("RewardViewFullAdPro", "0.3", "奖励弹窗出现全屏广告的概率"),
        ("FeedAdDelaySeconds", "2.5", "信息流广告出现后按钮恢复的秒数"),
        ("DailyGoldBtnCD", 30, "免费金币冷却秒数"),
        ("DailyGoldFSADPro", "0.5", "免费金币后出现广告的概率"),
        ("RouletteCount", 5, "每个时段转盘次数"),
        ("RouletteAdCountList", "2,4", "需要看视频的转盘次数"),
    ]
    if audit:
        rows = [(k, 5000 if k == "InitMoney" else v, d) for k, v, d in rows]
    return [{"key": k, "value": str(v), "desc": d} for k, v, d in rows]


# ---------------------------------------------------------------- farms
def farm_active_rows():
    return [{"farmType": k, "farmCost": num(E.active_cost(k)), "ActiveTime": E.active_time(k),
             "farmName": E.FARM_NAMES[k - 1], "aniRes": E.ANI_RES[k - 1]} for k in range(1, E.KINDS + 1)]


def farm_rows():
    rows = []
    for k in range(1, E.KINDS + 1):
        for lv in range(1, E.LEVELS + 1):
            rows.append({"farmType": k, "farmLevel": lv, "animalNum": E.ANIMAL_NUM[lv - 1],
                         "animalStarNum": E.ANIMAL_STAR_NUM[lv - 1], "inCome": num(E.income(k, lv)),
                         "aniSpeedUp": E.SPEED_UP[lv - 1], "farmCost": num(E.level_cost(k, lv)),
                         "EggTime": E.egg_time(k, lv)})
    return rows


def level_rows():
    rows = []
    unlocks = {E.unlock_level(k): k for k in range(2, E.KINDS + 1)}
    for lv in range(1, E.PLAYER_LEVELS + 1):
        exp = E.level_up_exp(lv)
        kind = max(1, min(E.KINDS, lv // 3 + 1))
        rate = E.full_rate(kind, 3)
        # The top level keeps a target out of reach: there is no level above it to go to.
        if lv == E.PLAYER_LEVELS:
            exp = 1e30
        rows.append({"Level": lv, "LevelUpExp": num(exp), "FarmType": unlocks.get(lv, 0),
                     "RewardNum": num(E.round_nice(rate * 40)), "EggReward": num(E.round_nice(rate * 25)),
                     "AdProp1": 0 if lv < 3 else 30, "AdProp2": 0 if lv < 3 else 10})
    return rows


def store_rows():
    rows = []
    for lv in range(1, E.STORE_LEVELS + 1):
        per = E.store_per_income(lv)
        rows.append({"ID": lv, "storageLimit": num(per * 8), "speed": round(1.0 + 0.05 * (lv - 1), 2),
                     "perIncome": num(per), "cost": num(E.store_cost(lv)),
                     "planeRes": E.STORE_VEHICLES[(lv - 1) * len(E.STORE_VEHICLES) // E.STORE_LEVELS]})
    return rows


# ---------------------------------------------------------------- rewards
def money_or_gold(audit, units, gold):
    """A red-packet reward, or its gold stand-in in the audit tables."""
    return (GOLD, gold) if audit else (MONEY, units)


def reward_name(kind, count):
    return {MONEY: "红包币+{0}", GOLD: "金币+{0}", ADCOIN: "视频币+{0}"}[kind].format(count)


def reward_icon(kind):
    return {MONEY: "ui_icon_hb_1", GOLD: "ui_icon_jb", ADCOIN: "ui_icon_spb_2"}[kind]


def roulette_rows(audit):
    slots = [  # (money units, gold stand-in, gold prize or None, weight, ad)
        (None, None, 500, 25, 0), (50, 800, None, 20, 0), (None, None, 2000, 15, 0), (100, 1500, None, 15, 0),
        (None, None, 5000, 10, 1), (300, 4000, None, 8, 1), (None, None, 20000, 5, 1), (1000, 10000, None, 2, 1)]
    rows = []
    for i, (units, stand, gold, weight, ad) in enumerate(slots):
        kind, count = (GOLD, gold) if gold is not None else money_or_gold(audit, units, stand)
        rows.append({"index": i, "rewardType": kind, "count": count, "rewardName": reward_name(kind, count),
                     "icon": reward_icon(kind), "weight": weight, "ad": ad})
    return rows


def roulette_adcoin_rows():
    prizes = [(ADCOIN, 5), (GOLD, 5000), (ADCOIN, 8), (GOLD, 20000), (ADCOIN, 10), (GOLD, 50000),
              (ADCOIN, 15), (ADCOIN, 5)]
    return [{"index": i, "rewardType": k, "count": c, "rewardName": reward_name(k, c), "icon": reward_icon(k),
             "weight": 1} for i, (k, c) in enumerate(prizes)]


AD, MAX_LEVEL, FARM_LOCK, SIGN = 1, 2, 3, 5


def seven_goal_rows(audit):
    rows = []
    level_targets = [3, 5, 8, 11, 14, 17, 20]
    for day in range(1, 8):
        money = 200 + 100 * day
        goals = [
            (AD, "观看x次视频", "ui_icon_goal_ad", 2 + day, 0),
            (MAX_LEVEL, "玩家等级达到x级", "ui_icon_goal_level", level_targets[day - 1], 0),
            (FARM_LOCK, "解锁X号农场", "ui_icon_goal_farm", 1, day + 1),
            (SIGN, "累计签到x天", "ui_icon_goal_sign", day, 0),
        ]
        for gtype, desc, icon, need, index in goals:
            kind, count = money_or_gold(audit, money, money * 10)
            rows.append({"day": day, "type": gtype, "desc": desc, "icon": icon, "maxProgress": need,
                         "score": 5, "rewardType": kind, "count": count, "index": index})
    return rows


def seven_withdraw_rows():
    return [{"id": 1, "maxProgress": 100, "amount": 1, "actualAmount": 1}]


def sign_rows(audit):
    rows = []
    # 31 rows: a player who signs every day of a 31-day month makes 31 sign-ins before the reset.
    for day in range(1, 32):
        units = 1200 + 50 * (day - 1) + (1000 if day % 7 == 0 else 0)
        kind, count = money_or_gold(audit, units, units * 10)
        rows.append({"day": day, "rewardType": kind, "rewardCount": count, "rewardIcon": reward_icon(kind), "ad": 1})
    return rows


def sign_online_rows(audit):
    rows = []
    for minutes, units in [(5, 200), (10, 300), (20, 400), (30, 500), (60, 800)]:
        kind, count = money_or_gold(audit, units, units * 10)
        rows.append({"min": minutes, "rewardType": kind, "rewardCount": count, "rewardIcon": reward_icon(kind)})
    return rows


DAILY_TASK, FARM_UP, DOUBLE_PROFIT, ROULETTE, TSIGN, TOTAL_SIGN = 1, 2, 3, 5, 6, 7
TAB_DAILY, TAB_ACHIEVE, TAB_BONUS = 1, 2, 3


def task_rows(audit):
    rows = []

    def add(task_id, pre, ttype, tab, need, desc, units, gold, window, sort, force_gold=False):
        kind, count = (GOLD, gold) if force_gold else money_or_gold(audit, units, gold)
        rows.append({"taskId": task_id, "preTaskId": pre, "taskType": ttype, "tabType": tab, "needCount": need,
                     "desc": desc, "rewardType": kind, "rewardCount": count, "rewardIcon": reward_icon(kind),
                     "rewardName": reward_name(kind, count), "window": window, "sort": sort})

    # Daily tab: reset every day. A row's window is the screen its "前往" opens (a popup too); the
    # farm-up rows have none: the farms' own up buttons are on the main screen they go back to.
    add("daily_sign", "", TSIGN, TAB_DAILY, 1, "完成1次签到", 100, 1000, "ui_sign", 101)
    add("daily_farmup", "", FARM_UP, TAB_DAILY, 5, "升级农场5次", 100, 1000, "", 102)
    add("daily_roulette", "", ROULETTE, TAB_DAILY, 3, "转动转盘3次", 100, 1000, "ui_roulette", 103)
    add("daily_double", "", DOUBLE_PROFIT, TAB_DAILY, 2, "开启双倍收益2次", 150, 1500, "ui_doubleprofit", 104)
    add("daily_all", "", DAILY_TASK, TAB_DAILY, 4, "领取4个每日任务奖励", 300, 3000, "ui_task", 105)

    # Achievements: chains per kind, each step listed once its predecessor is collected.
    def chain(prefix, ttype, needs, desc, base_units, base_gold, window, sort0, tab=TAB_ACHIEVE, force_gold=False):
        pre = ""
        for i, need in enumerate(needs, start=1):
            tid = "%s_%d" % (prefix, i)
            add(tid, pre, ttype, tab, need, desc.format(need), base_units * i, base_gold * i * i, window,
                sort0 + i, force_gold)
            pre = tid

    chain("ach_farmup", FARM_UP, [10, 30, 60, 100, 200, 400], "累计升级农场{0}次", 200, 2000, "", 200, force_gold=True)
    chain("ach_sign", TOTAL_SIGN, [3, 7, 15, 30, 60], "累计签到{0}天", 300, 3000, "ui_sign", 300)
    chain("ach_roulette", ROULETTE, [10, 30, 80, 150], "累计转动转盘{0}次", 200, 2000, "ui_roulette", 400, force_gold=True)
    chain("ach_double", DOUBLE_PROFIT, [5, 20, 50, 100], "累计开启双倍收益{0}次", 200, 2000, "ui_doubleprofit", 500, force_gold=True)
    # Bonus tab (hidden in audit): red packets for steady daily play.
    chain("bonus_daily", DAILY_TASK, [10, 30, 60, 100], "累计领取{0}个每日任务奖励", 500, 5000, "ui_task", 600,
          tab=TAB_BONUS)
    return rows


def withdraw_rows():
    # Ad coins come at most 50 a day, so the ad-coin thresholds pace the tiers by days of videos: the
    # first two in the first session, 5 yuan on the second or third day, 10 yuan within the week; the
    # tiers above are for players of more than a week.
    tiers = [  # (amount yuan, maxCount, costAdCoin, songCount)
        (0.3, -1, "2", "3"),
        (1, 2, "10,25", "8,12"),
        (5, 1, "100", "25"),
        (10, 1, "200", "35"),
        (20, 1, "500", "50"),
        (50, 1, "900", "56"),
        (100, 1, "1500", "60"),
    ]
    return [{"id": i, "amount": num(a), "maxCount": m, "costAdCoin": c, "songCount": s}
            for i, (a, m, c, s) in enumerate(tiers, start=1)]


def withdraw_new_player_rows():
    return [{"id": 1, "unlockLevel": 1, "amount": 0.3, "randomRatioMin": 0.2, "randomRatioMax": 0.4, "withDrawCoin": 0},
            {"id": 2, "unlockLevel": 3, "amount": 0.5, "randomRatioMin": 0.1, "randomRatioMax": 0.2, "withDrawCoin": 5},
            {"id": 3, "unlockLevel": 6, "amount": 1, "randomRatioMin": 0.05, "randomRatioMax": 0.1, "withDrawCoin": 10}]


def withdraw_video_rows():
    # Ids 11.. keep the request ids (id * 100 + n) apart from the cash tiers' (1..9 * 100 + n).
    return [{"id": 11, "amount": 0.3, "randomRatioMin": 0.08, "randomRatioMax": 0.15, "number": 1},
            {"id": 12, "amount": 0.5, "randomRatioMin": 0.04, "randomRatioMax": 0.08, "number": 2},
            {"id": 13, "amount": 1, "randomRatioMin": 0.02, "randomRatioMax": 0.04, "number": 3}]


def tables(audit):
    return {
        "Config": config_rows(audit), "FarmActive": farm_active_rows(), "Farm": farm_rows(),
        "LevelUp": level_rows(), "Store": store_rows(), "Roulette": roulette_rows(audit),
        "RouletteAdCoins": roulette_adcoin_rows(), "SevenGoal": seven_goal_rows(audit),
        "SevenGoalWithDrawItem": seven_withdraw_rows(), "Sign": sign_rows(audit),
        "SignOnlineReward": sign_online_rows(audit), "Task": task_rows(audit), "WithDraw": withdraw_rows(),
        "WithDrawNewPlayer": withdraw_new_player_rows(), "WithDrawVideo": withdraw_video_rows(),
    }


def write_json(path, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]\n")


def main():
    for folder, audit in (("Config", False), ("Config_Audit", True)):
        out = os.path.join(ROOT, "assets", folder)
        os.makedirs(out, exist_ok=True)
        for name, rows in tables(audit).items():
            write_json(os.path.join(out, name + ".json"), rows)
    import localization
    localization.write(os.path.join(ROOT, "assets", "Config"))


if __name__ == "__main__":
    main()
