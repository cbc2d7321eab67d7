"""The two localisation files (key=value, UTF-8 without BOM). The audit file carries the same keys
with texts that speak of gold instead of cash."""
import os

# key: (normal text, audit text or None for the same text)
TEXTS = {
    # Farms
    "gold_notEnough": ("金币不足", None),
    "lv_notEnough": ("等级不足，升级后再来解锁吧", None),
    "farm_activecon": ("{0}级解锁", None),
    "farm_canActive": ("可以解锁啦", None),
    "farm_activing": ("解锁中", None),
    "farm_type": ("{0}号农场", None),
    "farm_up": ("升级 Lv.{0}", None),
    "farm_star": ("升星", None),
    "farm_star_no": ("星级动物还没有孵满，继续孵蛋吧", None),
    "star_profit": ("收益提升至{0}%", None),
    "star_reset": ("升星后农场回到Lv.{0}，只留{1}只动物", None),
    "star_reset_income": ("收益{0}变为{1}，再升级会补回动物", None),
    "aniNum": ("动物数量", None),
    "aniStar": ("星级动物", None),
    # Player level
    "exp_prog": ("还差{0}经验升级", None),
    "exp_clickUp": ("点击升级", None),
    "exp_notEnough": ("经验不足，继续经营农场吧", None),
    "exp_max": ("已达最高等级", None),
    "store_max": ("已满级", None),
    # Ads and network
    "adcdtiming": ("视频冷却中，请{0}秒后再试", None),
    "rewardadfail": ("视频播放失败，请稍后再试", None),
    "net_error": ("网络异常，请检查网络后重试", None),
    "connect_fail": ("连接服务器失败，点击确定重试", None),
    "risk_refused": ("当前账号或设备存在风险，暂时无法进入游戏", None),
    "save_damaged": ("进度无法读取：存档已损坏，损坏的存档已保留在 {0}。点击确定开始新游戏", None),
    "save_unreadable": ("进度无法读取，原有进度已保留为 {0}。点击确定开始新游戏", None),
    "start_updatepackage": ("发现新版本，请更新后继续游戏", None),
    "save_unavailable": ("进度无法保存：{0} 不能写入，退出游戏后本次进度会丢失。点击确定继续游戏", None),
    # Real-name check and WeChat
    "IdAuthentic_age": ("根据国家规定，未满18周岁的用户暂时无法进入游戏", None),
    "IdAuthentic_fail": ("实名认证失败，请核对姓名和身份证号后重试", None),
    "IdAuthentic_failMax": ("实名认证失败次数过多，请稍后再试", None),
    "IdAuthentic_nameEmpty": ("请输入真实姓名", None),
    "IdAuthentic_idEmpty": ("请输入身份证号", None),
    "IdAuthentic_nameBad": ("姓名不能含有 & = 或控制字符", None),
    "IdAuthentic_idBad": ("身份证号应为18位：17位数字加1位数字或X", None),
    "BindedWeChat_Success": ("微信绑定成功", None),
    "BindedWeChat_Fail": ("微信绑定失败，请稍后再试", None),
    # Withdrawal
    "choose_money": ("请选择提现金额", "请选择兑换档位"),
    "not_sufficient_funds": ("红包余额不足", "金币不足"),
    "withDraw_tips3": ("请先完成前面的提现", "请先完成前面的兑换"),
    "withdraw_CountNotEnough": ("该档位的提现次数已用完", "该档位的兑换次数已用完"),
    "withdraw_adCoinNotEnough": ("视频币不足，多看几个视频吧", None),
    "withdraw_levelNotEnough": ("等级不足，继续升级吧", None),
    "withdraw_noWeChat": ("请先绑定微信", None),
    "withdraw_success": ("提现成功", "领取成功"),
    "withdraw_fail": ("提现失败，请稍后再试", "领取失败，请稍后再试"),
    "withdraw_checking": ("提现结果确认中，再次打开提现页面时自动查询", "领取结果确认中，请稍后再看"),
    "withdraw_finishedTimesNotEnough": ("每完成一次提现可转一次转盘", "每完成一次兑换可转一次转盘"),
    "withdraw_needPrior": ("需先完成上一次提现", "需先完成上一次兑换"),
    "withdraw_need_level": ("当前等级{0}级，需达到{1}级", None),
    "withdraw_adCoin": ("视频币{0}/{1}", None),
    "withdraw_level": ("{0}级可提现", "{0}级可兑换"),
    "withdraw_haveDone": ("已经领取过了", None),
    "withdraw_processNotEnough": ("进度不足，继续完成目标吧", None),
    "money_rule": ("{0}元", "{0}金币"),
    "money_rule1": ("约{0}元", "约{0}金币"),
    # Seven-day goals
    "qrmb_1": ("提现进度：{0}/{1}", "活动进度：{0}/{1}"),
    "qrmb_3": ("该天的目标尚未开启", None),
    "qrmb_5": ("{0}天{1}小时", None),
    "qrmb_8": ("进度未满，完成更多目标吧", None),
    "day": ("第{0}天", None),
    "xrhlr_1": ("红包币+{0}", "金币+{0}"),
    "xrhlr_2": ("金币+{0}", None),
    "seven_end": ("七日活动已结束", None),
    "seven_notStarted": ("七日活动尚未开始", None),
    # Tasks and roulettes
    "task_cannotreward": ("任务还未完成", None),
    "task_rewarded": ("奖励已领取", None),
    "roulette_nocount": ("暂时没有转盘次数了", None),
    # Sign-in
    "sign_allSigned": ("本月签到已全部完成，下个月再来吧", None),
    # Boosts and rewards
    "count_not_enough": ("今日次数已用完", None),
    "leave_count": ("今日剩余{0}次", None),
    "double_profit_time": ("收益翻倍{0}秒", None),
    "offline_time": ("离线{0}分钟", None),
    "message_des_gold": ("获得金币", None),
    "message_des_money": ("获得红包币", "获得金币"),
    "message_des_spb": ("获得视频币", None),
    # Daily benefits
    "withdrawvideo_price": ("{0}元", "{0}金币"),
    "withdrawvideo_showProgressText": ("进度满100%即可提现{0}元", "进度满100%即可领取{0}金币"),
    "withdrawvideo_showtip": ("进度增加啦", None),
    "withdrawvideo_cannot": ("进度未满，继续看视频吧", None),
    "withdrawvideo_cd": ("{0}秒后可再次领取", None),
    "withdrawvideo_rewardenergy": ("获得{0}金币", None),
    # A line starting with "//" is written as a comment line of the files.
    "// 弹窗": None,
    "pop_crazy_title": ("疯狂模式", None),
    "pop_crazy_des": ("动物和车辆一起狂奔，产量飞涨！", None),
    "pop_crazy_ad": ("超级加速", None),
    "pop_crazy_normal": ("普通加速", None),
    "pop_flyred_title": ("飞来红包", "飞来宝箱"),
    "pop_flyred_des": ("红包里装满了金币", "宝箱里装满了金币"),
    "pop_choice_video": ("看视频多倍领取", None),
    "pop_choice_plain": ("直接领取", None),
    "pop_double_title": ("双倍收益", None),
    "pop_double_des": ("车辆运送的金币翻倍", None),
    "pop_double_btn": ("看视频翻倍", None),
    "pop_offline_title": ("离线收益", None),
    "pop_offline_double": ("双倍领取", None),
    "pop_offline_get": ("直接领取", None),
    "pop_levelup_title": ("升级啦", None),
    "pop_levelup_des": ("恭喜升级，送你一份金币", None),
    "pop_reward_title": ("恭喜获得", None),
    "pop_reward_sure": ("确定", None),
    "sign_title": ("每日签到", None),
    "sign_des": ("每天看视频签到一次，领取红包币", "每天看视频签到一次，领取金币"),
    "sign_btn": ("看视频签到", None),
    "sign_rule": ("每月1日签到重新开始", None),
    "// 每日福利": None,
    "dben_goldLeft": ("今日还可领取{0}次", None),
}


def _write(path, audit):
    lines = ["// 简体中文文本：key=value，{0} {1} 为参数。" + ("提审版本。" if audit else "")]
    for key, texts in TEXTS.items():
        if key.startswith("//"):
            lines.append(key)
            continue
        text, audit_text = texts
        lines.append("%s=%s" % (key, audit_text if audit and audit_text is not None else text))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write(folder):
    _write(os.path.join(folder, "zhhans.txt"), False)
    _write(os.path.join(folder, "zhhans_audit.txt"), True)
