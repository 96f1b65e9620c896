"""The bundled room, "Escape from Tamarku", as Python data.

Everything the content property lists hold is built here; make_content.py writes them and the art
and sound scripts read the picture and sound names from the same data. Geometry is given in the
pixels of the drawings: every back is drawn 1000 x 1100 with y going down from the top, and the
helpers turn it into the fractions of the content formats (y going up from the bottom).
"""

VIEW_W = 1000
VIEW_H = 1100
ITEM_SIZE = 400  # item pictures are square
CLOUD_SIZE = (400, 300)

BAND = "ff7e79"  # the cut-in colour of the game's own stories
NEVER = 9999  # a flag that is never set (see "needRemoveFlagIDs" in the design notes)


def r4(v):
    return round(v, 4)


def area(x, y, w, h):
    """A touch area from a rectangle of the drawing (left, top, width, height)."""
    return {"x": r4(x / VIEW_W), "y": r4((VIEW_H - y - h) / VIEW_H), "width": r4(w / VIEW_W),
            "height": r4(h / VIEW_H)}


def up(y):
    """A drawing y (down from the top) as a fraction of the view height from the bottom."""
    return r4((VIEW_H - y) / VIEW_H)


def msg(*pages, colour=BAND, insert=1):
    """A message record from pages of (english, japanese, chinese, korean)."""
    def seq(i):
        return [{"text": p[i], "backColorCode": colour} for p in pages]
    return {"insertType": insert, "messages": seq(1), "messages_en": seq(0), "messages_ch": seq(2),
            "messages_ko": seq(3)}


def say(en, ja, ch, ko):
    return msg((en, ja, ch, ko), colour="000000")


def touch(rect, **keys):
    record = dict(area(*rect))
    record.update(keys)
    return record


def temp(key, *values):
    return {"key": key, "values": list(values)}


def mystery_touch(mystery_id):
    m = MYSTERIES[mystery_id]
    return touch(m["rect"], mysteryID=mystery_id, touchThrough=True, needReload=True)


def back_arrow(warp, **extra):
    entry = {"warpID": warp}
    entry.update(extra)
    return {"arrow_center": entry}


def walls(left, right):
    return {"arrow_left": {"warpID": left}, "arrow_right": {"warpID": right}}


# Mysteries of the minigame: back, the area of the odd detail, its frame and the corrected one.
MYSTERIES = {
    1: {"back": 4, "rect": (440, 110, 120, 120)},   # the clock's centre is a snout
    2: {"back": 4, "rect": (790, 590, 120, 120)},   # a carrot in the umbrella stand
    3: {"back": 5, "rect": (870, 480, 70, 90)},     # the mug's handle is a pig tail
    4: {"back": 6, "rect": (260, 130, 120, 90)},    # a flying pig outside
    5: {"back": 6, "rect": (70, 630, 120, 110)},    # the cushion has a snout
    6: {"back": 7, "rect": (690, 560, 110, 100)},   # the plant flowers a lollipop
    7: {"back": 47, "rect": (720, 150, 150, 150)},  # the game's sun wears sunglasses
    8: {"back": 50, "rect": (340, 110, 320, 200)},  # 1+1=3 on the whiteboard
}
MINIGAME_START_FLAG = 100

# ---------------------------------------------------------------------------------------------
# The walls
# ---------------------------------------------------------------------------------------------

BACKS = {}
TOUCHES = {}

# Back 4: north wall, the door (the start).
BACKS[4] = {
    "supplements": {"38": ["sup_4_door_open.png"]},
    "mysteryIDs": [1, 2],
    **walls(7, 5),
}
TOUCHES[4] = [
    mystery_touch(1),
    mystery_touch(2),
    touch((625, 510, 60, 100), needItemIDs=[12], enFlagID=38, warpID=50, replaceType=4,
          playSE="unlock.mp3", disableSE="buzzer.mp3", disableSupplement="sup_4_reader_ng.png",
          priorityWarp={"flag": 38, "warp": 50, "replaceType": 4},
          showMessage_disable=say("A card reader. It needs a card key.",
                                  "カードリーダーだ。カードキーが必要みたい。",
                                  "读卡器。需要一张卡钥匙。",
                                  "카드 리더기다. 카드 키가 필요해.")),
    touch((390, 300, 220, 600), priorityWarp={"flag": 38, "warp": 50, "replaceType": 4},
          playSE="gatagata.mp3", customActionKey="cloud",
          showMessage=say("It won't budge. There is a card reader beside the door.",
                          "びくともしない。ドアの横にカードリーダーがある。",
                          "纹丝不动。门旁边有一个读卡器。",
                          "꿈쩍도 안 해. 문 옆에 카드 리더기가 있어.")),
    touch((60, 640, 280, 260), warpID=29),
    touch((70, 200, 200, 260),
          showMessage=say("A poster of a pig shouting \u201cOINK!\u201d",
                          "「OINK!」と叫ぶブタのポスター。",
                          "一张猪大喊\u201cOINK!\u201d的海报。",
                          "\u201cOINK!\u201d라고 외치는 돼지 포스터.")),
    touch((730, 230, 200, 150),
          showMessage=say("A photo of the three. From the left: Shiro, Pinky and Kuro.",
                          "3匹の写真。左からシロ、ピンキー、クロ。",
                          "三只猪的照片。从左到右：小白、粉粉、小黑。",
                          "세 마리의 사진. 왼쪽부터 시로, 핑키, 쿠로.")),
    touch((440, 110, 120, 120),
          showMessage=say("Five past nine. Everyone should be working by now...",
                          "9時5分。もうみんな仕事をしているはずなのに…",
                          "九点零五分。大家早该开始工作了…",
                          "9시 5분. 다들 벌써 일하고 있어야 하는데…")),
]

# Back 5: east wall, Pinky's desk.
BACKS[5] = {
    "supplements": {"5": ["sup_5_battery.png"], "8": ["sup_5_pinky_work.png", "sup_5_aircon_on.png"]},
    "supplements_remove": {"6": ["sup_5_battery.png"]},
    "supplements_temporary": [{"key": "desk_lamp", "values": [1], "name": "sup_5_lamp_on.png"}],
    "mysteryID": 3,
    **walls(4, 6),
}
TOUCHES[5] = [
    mystery_touch(3),
    touch((390, 300, 260, 220), priorityWarp={"flag": 8, "warp": 26, "replaceType": 1},
          showMessage=say("The screen is dark. Pinky is too hot to work.",
                          "画面は真っ暗。ピンキーは暑すぎて仕事にならないみたい。",
                          "屏幕是黑的。粉粉热得没法工作。",
                          "화면이 꺼져 있어. 핑키는 너무 더워서 일을 못 하나 봐.")),
    touch((560, 70, 380, 140), warpID=32),
    touch((670, 280, 200, 280), warpID=32),
    touch((100, 360, 140, 200), needTemporaryFlag=temp("desk_lamp", 0),
          setTemporaryFlag={"key": "desk_lamp", "value": 1}, needReload=True, playSE="lamp.mp3",
          touchThrough=True),
    touch((100, 360, 140, 200), needTemporaryFlag=temp("desk_lamp", 1),
          setTemporaryFlag={"key": "desk_lamp", "value": 0}, needReload=True, playSE="lamp.mp3"),
    touch((250, 460, 70, 100), needItemIDs=[3], animationID=2, getItemID=4, enFlagID=5,
          needReload=True, touchThrough=True),
    touch((250, 460, 70, 100),
          showMessage=say("A pen stand. There are scissors in it.",
                          "ペン立て。ハサミが入っている。",
                          "笔筒。里面有一把剪刀。",
                          "펜꽂이. 가위가 꽂혀 있어.")),
    touch((320, 520, 90, 40), needFlagIDs=[5], disableFlagID=6, getItemID=5, enFlagID=6,
          needReload=True, touchThrough=True),
    touch((60, 90, 260, 300),
          showMessage=say("A calendar. Three dates are circled: in red, in green and in blue.",
                          "カレンダー。赤、緑、青で3つの日付に丸がついている。",
                          "日历。有三个日期被圈了起来：红色、绿色和蓝色。",
                          "달력. 빨강, 초록, 파랑으로 세 날짜에 동그라미가 쳐져 있어.")),
    touch((640, 600, 260, 90), warpID=42),
    touch((160, 610, 420, 280), warpID=43),
]

# Back 6: south wall, the sofa, the window and the fridge.
BACKS[6] = {
    "supplements": {"15": ["sup_6_shiro_work.png"]},
    "supplements_other": [
        {"key": "blind", "value": 1, "name": "sup_6_blind_down.png"},
        {"key": "blind", "value": 1, "name": "sup_6_dark.png"},
        {"key": "blind", "value": 1, "name": "sup_6_glow.png"},
    ],
    "mysteryIDs": [4, 5],
    **walls(5, 7),
}
TOUCHES[6] = [
    mystery_touch(4),
    mystery_touch(5),
    touch((70, 110, 320, 280), needOtherFlag=temp("blind", 0), setOtherFlag={"key": "blind", "value": 1},
          needReload=True, playSE="blind.mp3", touchThrough=True),
    touch((70, 110, 320, 280), needOtherFlag=temp("blind", 1), setOtherFlag={"key": "blind", "value": 0},
          needReload=True, playSE="blind.mp3"),
    touch((410, 100, 210, 170), needOtherFlag=temp("blind", 1),
          showMessage=say("Star stickers glowing in the dark.",
                          "暗闇で光る星のシールだ。",
                          "在黑暗中发光的星星贴纸。",
                          "어둠 속에서 빛나는 별 스티커야.")),
    touch((170, 400, 300, 420), warpID=27),
    touch((650, 180, 260, 720), warpID=28),
]

# Back 7: west wall, the game corner.
LAMP_X = [95, 165, 235, 305]
LAMP_Y = 200
BACKS[7] = {
    "supplements": {"9": ["sup_7_kuro_play.png"], "10": ["sup_7_hatch_open.png", "sup_7_coin.png"]},
    "supplements_remove": {"11": ["sup_7_coin.png"]},
    "switchSprites": {
        "name": "sw_7_lamp",
        "playSE": "lamp.mp3",
        "disableFlagID": 10,
        "answer": {"answer": "1032", "enFlagID": 10, "playSE": "pinpon.mp3", "secure": True},
        "sprites": [{"count": 4, "defaultEmpty": True, "memory": True} for _ in LAMP_X],
    },
    "rotateSprites": {"sprites": [{"name": "rot_7_handle.png", "anchor_x": 0.89, "anchor_y": up(650),
                                   "angle": 180, "duration": 0.5, "playSE": "gacha.mp3",
                                   "autoReverse": {"delay": 0.2}}]},
    "mysteryID": 6,
    **walls(6, 4),
}
TOUCHES[7] = [
    mystery_touch(6),
    *[touch((x - 32, LAMP_Y - 32, 64, 64), customActionKey="switch_%d" % i, disableFlagID=10,
            needReload=True) for i, x in enumerate(LAMP_X)],
    touch((100, 260, 200, 110), needFlagIDs=[10], disableFlagID=11, getItemID=6, enFlagID=11,
          needReload=True, touchThrough=True),
    touch((100, 260, 200, 110), disableFlagID=10,
          showMessage=say("A small hatch under the lamps. It won't open.",
                          "ランプの下の小さな扉。開かない。",
                          "灯下面的小门。打不开。",
                          "램프 아래의 작은 문. 열리지 않아.")),
    touch((40, 420, 320, 480), warpID=40),
    touch((400, 150, 400, 250), warpID=47),
    touch((510, 710, 110, 70), needItemIDs=[5], disableFlagID=9, customActionKey="pig_run", enFlagID=9,
          warpID=47, replaceType=0, touchThrough=True),
    touch((450, 500, 220, 350), disableFlagID=9, touchThrough=True,
          showMessage=say("Kuro: \u201cMy controller's battery is dead! I can't test my game!\u201d",
                          "クロ「コントローラーの電池が切れた！ゲームのテストができないよ！」",
                          "小黑：\u201c手柄没电了！没法测试我的游戏！\u201d",
                          "쿠로: \u201c컨트롤러 배터리가 다 됐어! 게임 테스트를 못 해!\u201d")),
    touch((450, 500, 220, 350),
          showMessage=say("Kuro: \u201cMy running-pig game works! I hid a bonus in the lights.\u201d",
                          "クロ「走るブタのゲーム、動いた！ライトにおまけを隠しておいたよ」",
                          "小黑：\u201c跑步小猪游戏能玩了！我在灯里藏了个彩蛋。\u201d",
                          "쿠로: \u201c달리는 돼지 게임이 된다! 불빛에 보너스를 숨겨 뒀어.\u201d")),
    touch((810, 420, 160, 360), needItemIDs=[6], disableFlagID=12, customActionKey="rotate_0",
          getItemID=7, enFlagID=12, needReload=True, touchThrough=True),
    touch((810, 420, 160, 360), disableFlagID=12, customActionKey="rotate_0", touchThrough=True,
          showMessage=say("A capsule-toy machine. It needs a coin.",
                          "カプセルトイの機械。コインが必要みたい。",
                          "扭蛋机。需要一枚硬币。",
                          "캡슐 뽑기 기계. 동전이 필요해.")),
    touch((810, 420, 160, 360), customActionKey="rotate_0",
          showMessage=say("Nothing more comes out.", "もう何も出てこない。", "什么也没有再出来。",
                          "더 이상 아무것도 안 나와.")),
    touch((780, 90, 200, 120),
          showMessage=say("A poster frame.", "ポスターの額縁。", "一个海报框。", "포스터 액자.")),
]
PANEL_ADS = {7: {"x": 0.78, "y": up(90), "width": 0.2}}
