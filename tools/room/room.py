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
    "supplements": {"5": ["sup_5_battery.png"], "8": ["sup_5_pinky_work.png", "sup_5_aircon_on.png", "sup_5_screen_on.png"]},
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

# ---------------------------------------------------------------------------------------------
# Close-ups
# ---------------------------------------------------------------------------------------------

# Back 26: Pinky's PC screen. The roulette of "pc" turns about (0.5, 0.4925) of the view.
ROULETTE_CENTRE = (500, VIEW_H * (1 - 0.4925))
ROULETTE_RADIUS = 210
BACKS[26] = {
    "supplements": {"8": ["sup_26_screen.png"], "15": ["sup_26_screen_spin.png"],
                    "16": ["sup_26_screen_2.png"]},
    **back_arrow(5),
}
TOUCHES[26] = [
    touch((90, 110, 820, 700), needFlagIDs=[8, 15], disableFlagID=16, customActionKey="pc", enFlagID=16,
          needReload=True, touchThrough=True),
    touch((90, 110, 820, 700), needFlagIDs=[8], disableFlagID=15, touchThrough=True,
          showMessage=say("Pinky: \u201cI'm ready to code. I'm only waiting for Shiro's plan...\u201d",
                          "ピンキー「準備はできてるんだ。あとはシロの企画待ち…」",
                          "粉粉：\u201c我准备好写代码了，就等小白的企划了…\u201d",
                          "핑키: \u201c코딩할 준비는 됐어. 시로의 기획만 기다리는 중…\u201d")),
    touch((90, 110, 820, 700), needFlagIDs=[16],
          showMessage=say("The roulette has stopped. The needle points at one segment.",
                          "ルーレットが止まった。針がひとつのマスを指している。",
                          "轮盘停下来了。指针指着其中一格。",
                          "룰렛이 멈췄어. 바늘이 한 칸을 가리키고 있어.")),
]

# Back 27: Shiro on the sofa. "cloud" draws his speech cloud at (0.63, 0.71).
BACKS[27] = {"supplements": {"15": ["sup_27_shiro_happy.png"]}, **back_arrow(6)}
TOUCHES[27] = [
    touch((150, 380, 500, 680), needItemIDs=[9], disableFlagID=15, animationID=1, enFlagID=15,
          needReload=True, touchThrough=True),
    touch((150, 380, 500, 680), disableFlagID=15, customActionKey="cloud", touchThrough=True,
          showMessage=say("Shiro: \u201cI'm so hungry I can't think of any plan...\u201d",
                          "シロ「お腹がすいて企画が何も浮かばない…」",
                          "小白：\u201c我饿得什么企划都想不出来…\u201d",
                          "시로: \u201c배가 고파서 기획이 하나도 안 떠올라…\u201d")),
    touch((150, 380, 500, 680), customActionKey="cloud",
          showMessage=say("Shiro: \u201cI'm full! I've got a great idea: a roulette!\u201d",
                          "シロ「お腹いっぱい！いい企画を思いついた、ルーレットだ！」",
                          "小白：\u201c吃饱了！我想到一个好点子：轮盘！\u201d",
                          "시로: \u201c배부르다! 좋은 기획이 떠올랐어, 룰렛이야!\u201d")),
]

# Back 28: the fridge with its keypad.
KEYPAD = [("1", 490, 400), ("2", 570, 400), ("3", 650, 400), ("4", 490, 475), ("5", 570, 475),
          ("6", 650, 475), ("7", 490, 550), ("8", 570, 550), ("9", 650, 550), ("0", 570, 625)]
KEYPAD_CLEAR = (490, 625)
KEY_SIZE = 60
BACKS[28] = {
    "supplements": {"13": ["sup_28_unlocked.png"]},
    "supplements_temporary": [
        {"key": "fridge_open", "values": [1], "needFlagID": 13, "name": "sup_28_open.png"},
        {"key": "fridge_open", "values": [1], "needFlagID": 13, "disableFlagID": 14,
         "name": "sup_28_pudding.png"},
    ],
    "useInput": {
        "disableFlagID": 13,
        "playSE": "button.mp3",
        "maxLength": 4,
        "animateSupplements": {k: "sup_28_key_%s.png" % k for k, _, _ in KEYPAD},
        "answer": {"answer": "4186", "enFlagID": 13, "playSE": "unlock.mp3"},
    },
    "playSE": "fridge_hum.mp3",
    **back_arrow(6, setTemporaryFlags=[{"key": "fridge_open", "value": 0}]),
}
TOUCHES[28] = [
    *[touch((x, y, KEY_SIZE, KEY_SIZE), customActionKey="input_" + k, disableFlagID=13, needReload=True,
            touchThrough=True) for k, x, y in KEYPAD],
    touch((*KEYPAD_CLEAR, KEY_SIZE, KEY_SIZE), disableFlagID=13, needReload=True, playSE="button.mp3",
          touchThrough=True),
    touch((300, 470, 170, 130), needFlagIDs=[13], needTemporaryFlag=temp("fridge_open", 1),
          disableFlagID=14, getItemID=9, enFlagID=14, needReload=True, touchThrough=True),
    touch((150, 60, 700, 1000), needFlagIDs=[13], needTemporaryFlag=temp("fridge_open", 0),
          setTemporaryFlag={"key": "fridge_open", "value": 1}, needReload=True,
          playSE="fridge_open.mp3", touchThrough=True),
    touch((150, 60, 700, 1000), needTemporaryFlag=temp("fridge_open", 1),
          setTemporaryFlag={"key": "fridge_open", "value": 0}, needReload=True,
          playSE="fridge_open.mp3", touchThrough=True),
    touch((150, 60, 700, 1000), disableFlagID=13,
          showMessage=say("Locked. A note says: \u201cDIET! \u2605code\u2605\u201d",
                          "ロックされている。メモに「ダイエット中！★コード★」と書いてある。",
                          "锁住了。便条上写着：\u201c减肥中！\u2605密码\u2605\u201d",
                          "잠겨 있어. 메모에 \u201c다이어트 중! \u2605코드\u2605\u201d라고 적혀 있어.")),
]

# Back 29: the cabinet's three dials (count-up labels in the room).
DIAL_X = [320, 500, 680]
DIAL_Y = 480
BACKS[29] = {
    "supplements": {"1": ["sup_29_open.png", "sup_29_remote.png"]},
    "supplements_remove": {"2": ["sup_29_remote.png"]},
    "labelSupplements": {
        "labels": [{"fontSize": 0.12, "x": r4(x / VIEW_W), "y": r4((VIEW_H - DIAL_Y) / VIEW_W),
                    "memory": True, "removeFlagID": 1} for x in DIAL_X],
        "answer": {"answer": "729", "enFlagID": 1, "playSE": "unlock.mp3", "secure": True},
        "playSE": "click.mp3",
    },
    **back_arrow(4),
}
TOUCHES[29] = [
    *[touch((x - 70, DIAL_Y - 90, 140, 180), customActionKey="label_%d" % i, disableFlagID=1,
            needReload=True, touchThrough=True) for i, x in enumerate(DIAL_X)],
    touch((380, 500, 240, 200), needFlagIDs=[1], disableFlagID=2, getItemID=1, enFlagID=2, needReload=True,
          touchThrough=True),
    touch((120, 150, 760, 800), disableFlagID=1,
          showMessage=say("A cabinet locked with three dials: red, green and blue.",
                          "赤、緑、青の3つのダイヤルで鍵がかかった棚。",
                          "一个用红、绿、蓝三个转盘锁住的柜子。",
                          "빨강, 초록, 파랑 세 개의 다이얼로 잠긴 수납장.")),
]

# Back 32: the air conditioner above Pinky ("aircon").
BACKS[32] = {
    "supplements": {"8": ["sup_32_on.png", "anim_32_1.png"]},
    "playSEWithFlag": {"flag": 8, "name": "weeen.mp3"},
    "particles": [{"name": "particle_cool.plist", "needFlagID": 8, "disableFlagID": 0, "x": 0.5,
                   "y": up(300), "max": 60, "startSize": 0.025, "finishSize": 0.006, "lifeSpan": 1.2,
                   "speed": 0.12, "var_x": 0.3, "var_y": 0.01}],
    **back_arrow(5),
}
AIRCON_RECT = (150, 70, 700, 240)
PINKY_RECT = (300, 420, 400, 680)
TOUCHES[32] = [
    touch(AIRCON_RECT, needItemIDs=[2], removeItemIDs=[4], disableFlagID=8, customActionKey="aircon", enFlagID=8, warpID=26,
          replaceType=0, touchThrough=True),
    touch(AIRCON_RECT, disableFlagID=8, touchThrough=True,
          showMessage=say("The air conditioner is off. Where could its remote be?",
                          "エアコンが止まっている。リモコンはどこだろう？",
                          "空调关着。遥控器在哪儿呢？",
                          "에어컨이 꺼져 있어. 리모컨은 어디 있을까?")),
    touch(AIRCON_RECT, showMessage=say("Cool air is blowing. Lovely!", "涼しい風が出ている。快適！",
                                       "凉风吹出来了。真舒服！", "시원한 바람이 나와. 쾌적해!")),
    touch(PINKY_RECT, disableFlagID=8, touchThrough=True,
          showMessage=say("Pinky: \u201cToo hot... I can't write a single line...\u201d",
                          "ピンキー「暑い…1行もコードが書けない…」",
                          "粉粉：\u201c太热了…一行代码都写不出来…\u201d",
                          "핑키: \u201c너무 더워… 코드를 한 줄도 못 쓰겠어…\u201d")),
    touch(PINKY_RECT, showMessage=say("Pinky: \u201cSo cool! Now I can code!\u201d",
                                      "ピンキー「涼しい！これでコードが書ける！」",
                                      "粉粉：\u201c好凉快！现在可以写代码了！\u201d",
                                      "핑키: \u201c시원해! 이제 코딩할 수 있어!\u201d")),
]

# Back 40: the bookshelf: game boxes, the glass case with the pedestals, the nose buttons.
PEDESTAL_X = [330, 500, 670]
PEDESTAL_TOP = 620
NOSE_X = [350, 500, 650]
NOSE_Y = 835
GAME_BOX_X = [170, 370, 570]
BACKS[40] = {
    "supplements": {"0": ["sup_40_glass.png"], "23": ["sup_40_drawer.png", "sup_40_cardkey.png"]},
    "supplements_remove": {"21": ["sup_40_glass.png"], "37": ["sup_40_cardkey.png"]},
    "coverNames": ["sup_40_glass.png"],
    "switchSprites": {
        "name": "sw_40_nose",
        "useOrder": True,
        "playSE": "boop.mp3",
        "disableFlagID": 21,
        "answer": {"answer": "2012", "enFlagID": 21, "playSE": "pinpon.mp3"},
        "sprites": [{"count": 2} for _ in NOSE_X],
    },
    "orderSprites": {
        "name": "ord_40",
        "playSE": "click.mp3",
        "selectedZorder": 5,
        "disableFlagID": 23,
        "setItem": [{"needItemID": 8, "enFlagID": 22, "setIndex": 3}],
        "answer": {"answer": "312", "enFlagID": 23, "playSE": "pinpon.mp3", "secure": True},
        "sprites": [{"index": {"default": 2}}, {"index": {"default": 0}}, {"index": {"default": 1}}],
    },
    "particles": [{"name": "particle_sparkle.plist", "needFlagID": 23, "disableFlagID": 37, "x": 0.5,
                   "y": up(650), "max": 12, "startSize": 0.04, "finishSize": 0.01, "var_x": 0.04,
                   "var_y": 0.01}],
    **back_arrow(7),
}
TOUCHES[40] = [
    *[touch((x, 150, 160, 170), customActionKey="house_%d" % i) for i, x in enumerate(GAME_BOX_X)],
    touch((430, 625, 140, 60), needFlagIDs=[23], disableFlagID=37, customActionKey="message", getItemID=12,
          enFlagID=37, needReload=True, touchThrough=True),
    *[touch((x - 75, 470, 150, 220), customActionKey="order_%d" % i, needFlagIDs=[21], disableFlagID=23,
            needReload=True, touchThrough=True) for i, x in enumerate(PEDESTAL_X)],
    touch((400, 382, 200, 44),
          showMessage=say("A plate on the case: \u201cLine us up just like in the photo!\u201d",
                          "ケースのプレート「写真と同じ順に並べてね！」",
                          "柜子上的牌子：\u201c按照照片的顺序排好我们！\u201d",
                          "케이스의 팻말: \u201c사진과 똑같은 순서로 세워 줘!\u201d")),
    touch((200, 380, 600, 310), disableFlagID=21,
          showMessage=say("A glass case. It's locked.", "ガラスケース。鍵がかかっている。",
                          "一个玻璃柜。锁住了。", "유리 케이스. 잠겨 있어.")),
    *[touch((x - 55, NOSE_Y - 55, 110, 110), customActionKey="switch_%d" % i, disableFlagID=21,
            needReload=True, touchThrough=True) for i, x in enumerate(NOSE_X)],
    touch((780, 770, 90, 140), disableFlagID=21, needReload=True, playSE="click.mp3"),
]

# Back 42: the desk drawer with its three sliding blocks.
SLIDER_X = [330, 500, 670]
SLIDER_STOPS = [720, 600, 480, 360]  # drawing y of marks 0 to 3
BACKS[42] = {
    "supplements": {"17": ["sup_42_open.png", "sup_42_notebook.png"]},
    "supplements_remove": {"18": ["sup_42_notebook.png"]},
    "sliderSprites": {
        "playSE": "slide.mp3",
        "duration": 0.25,
        "removeFlagID": 17,
        "answer": {"answer": "213", "enFlagID": 17, "playSE": "unlock.mp3"},
        "sprites": [{"name": "sld_42_%d.png" % i,
                     "positions": [{"x": r4(x / VIEW_W), "y": up(y)} for y in SLIDER_STOPS]}
                    for i, x in enumerate(SLIDER_X)],
    },
    **back_arrow(5),
}
TOUCHES[42] = [
    *[touch((x - 70, 300, 140, 480), customActionKey="slider_%d" % i, disableFlagID=17, needReload=True,
            touchThrough=True) for i, x in enumerate(SLIDER_X)],
    touch((330, 450, 340, 260), needFlagIDs=[17], disableFlagID=18, getItemID=10, enFlagID=18,
          needReload=True, touchThrough=True),
    touch((100, 200, 800, 700), disableFlagID=17,
          showMessage=say("Three blocks in three slots, each marked 0 to 3.",
                          "3本の溝に3つのブロック。目盛りは0から3。",
                          "三条槽里有三个方块，刻度从0到3。",
                          "세 개의 홈에 블록 세 개. 눈금은 0부터 3까지.")),
]

# Back 43: under Pinky's desk: the box to push aside.
BOX_START = (300, 760)
BOX_GOAL = (790, 760)
BACKS[43] = {
    "supplements": {"3": ["sup_43_box_moved.png"]},
    "supplements_temporary": [
        {"key": "desk_lamp", "values": [0], "needFlagID": 3, "name": "sup_43_dark.png"},
        {"key": "desk_lamp", "values": [1], "needFlagID": 3, "disableFlagID": 4, "name": "sup_43_pack.png"},
    ],
    "dragableSprite": {
        "name": "drg_43_box.png",
        "posX": r4(BOX_START[0] / VIEW_W), "posY": up(BOX_START[1]),
        "goalX": 0.62, "goalY": up(860), "goalWidth": 0.38, "goalHeight": r4(200 / VIEW_H),
        "borderLeft": r4(BOX_START[0] / VIEW_H), "borderRight": r4(780 / VIEW_H),
        "borderBottom": up(BOX_START[1]), "borderTop": up(BOX_START[1]),
        "playSE": "thud.mp3",
        "goalSupplement": "sup_43_box_moved.png",
        "removeFlagID": 3,
    },
    **back_arrow(5),
}
TOUCHES[43] = [
    touch((150, 650, 300, 220), customActionKey="drag", disableFlagID=3, enFlagID=3, needReload=True,
          touchThrough=True),
    touch((150, 650, 300, 220), needFlagIDs=[3], disableFlagID=4, needTemporaryFlag=temp("desk_lamp", 1),
          getItemID=3, enFlagID=4, needReload=True, touchThrough=True),
    touch((150, 650, 300, 220), needFlagIDs=[3], disableFlagID=4, needTemporaryFlag=temp("desk_lamp", 0),
          showMessage=say("It's too dark back there. Something glints...",
                          "奥は暗くてよく見えない。何かが光った…",
                          "里面太暗了。有什么东西在闪…",
                          "안쪽은 너무 어두워. 뭔가 반짝였어…")),
]

# Back 47: Kuro's big monitor ("pig_run").
BACKS[47] = {"supplements": {"9": ["sup_47_screen_1.png"]}, "mysteryID": 7, **back_arrow(7, animate=4)}
TOUCHES[47] = [
    mystery_touch(7),
    touch((80, 120, 840, 600), disableFlagID=9, touchThrough=True,
          showMessage=say("Kuro's game \u201cPIG RUN\u201d. The controller's battery is dead.",
                          "クロのゲーム「PIG RUN」。コントローラーの電池が切れている。",
                          "小黑的游戏\u201cPIG RUN\u201d。手柄没电了。",
                          "쿠로의 게임 \u201cPIG RUN\u201d. 컨트롤러 배터리가 다 됐어.")),
    touch((80, 120, 840, 600),
          showMessage=say("STAGE CLEAR! Four lights are shown under it.",
                          "ステージクリア！その下に4つのライトが表示されている。",
                          "过关了！下面显示着四盏灯。",
                          "스테이지 클리어! 그 아래에 불빛 네 개가 표시돼 있어.")),
]

# Back 50: the work room: the "clear" back.
BACKS[50] = {
    "supplements": {"38": ["sup_50_pigs.png"]},
    "customActionKey": "clear",
    "mysteryID": 8,
    **back_arrow(4),
}
TOUCHES[50] = [
    mystery_touch(8),
    touch((100, 380, 800, 520),
          showMessage=say("Everyone is working hard together.", "みんなで力を合わせて働いている。",
                          "大家齐心协力地工作着。", "모두 힘을 합쳐 열심히 일하고 있어.")),
]

# ---------------------------------------------------------------------------------------------
# Items, animations, the minigame, the panel ads and the hints
# ---------------------------------------------------------------------------------------------


def item(name, **keys):
    record = {"name": name, "needRemoveFlagIDs": [NEVER]}
    record.update(keys)
    return record


def item_area(x, y, w, h):
    """A close-up tap area from a rectangle of the 400 x 400 item drawing."""
    s = ITEM_SIZE
    return {"x": r4(x / s), "y": r4((s - y - h) / s), "width": r4(w / s), "height": r4(h / s)}


NOTEBOOK_DIAL_X = [110, 170, 230, 290]
NOTEBOOK_DIAL_Y = 245  # drawing y of the dials' centres
NOTEBOOK_LETTERS = ["A", "G", "I", "K", "N", "O", "P", "S"]

ITEMS = {
    1: item("item_remote.png",
            angles={"images": ["item_remote_back.png", "item_remote_open.png"],
                    "ses": ["click.mp3", "click.mp3"]},
            touches=[{**item_area(0, 0, 400, 400), "changeAngle": True,
                      "change": {"needItemIDs": [4], "needAngles": [2], "getItemIDs": [2], "enFlagID": 7}}]),
    2: item("item_remote_on.png"),
    3: item("item_pack.png"),
    # The blue battery stays when it goes into the remote (a close-up tap would use up whatever is
    # selected), and goes when the remote switches the air conditioner on.
    4: item("item_battery_blue.png"),
    5: item("item_battery_red.png"),
    6: item("item_coin.png"),
    7: item("item_capsule.png",
            touches=[{**item_area(60, 60, 280, 280), "animationID": 3,
                      "change": {"getItemIDs": [8], "enFlagID": 20}}]),
    8: item("item_figure_white.png"),
    9: item("item_pudding.png"),
    10: item("item_notebook.png",
             labelSupplements={
                 "labels": [{"fontSize": 0.12, "x": r4(x / ITEM_SIZE),
                             "y": r4((ITEM_SIZE - NOTEBOOK_DIAL_Y) / ITEM_SIZE), "memory": True,
                             "strings": NOTEBOOK_LETTERS} for x in NOTEBOOK_DIAL_X],
                 "answer": {"answer": "OINK", "enFlagID": 19, "playSE": "unlock.mp3"},
                 "playSE": "click.mp3"},
             touches=[{**item_area(x - 28, NOTEBOOK_DIAL_Y - 40, 56, 80), "customActionKey": "label_%d" % i,
                       "change": {"getItemIDs": [11]}} for i, x in enumerate(NOTEBOOK_DIAL_X)]),
    11: item("item_notebook_open.png"),
    12: item("item_cardkey.png"),
}

ANIMATIONS = {
    1: {"images": [["anim_27_eat_0.png"], ["anim_27_eat_1.png"], ["anim_27_eat_2.png"]],
        "ses": ["eat.mp3", "eat.mp3", "pig.mp3", "pinpon.mp3"], "duration": 0.3},
    2: {"images": [["anim_5_cut_0.png"], ["anim_5_cut_1.png"]], "ses": ["scissors.mp3", "scissors.mp3"],
        "duration": 0.3, "whiteBack": True},
    3: {"images": [["anim_capsule_0.png"], ["anim_capsule_1.png"]], "ses": ["capsule.mp3", "pinpon.mp3"],
        "duration": 0.25, "whiteBack": True, "onPopUp": True},
}


def minigame():
    mysteries = {}
    for mid, m in MYSTERIES.items():
        back = str(m["back"])
        odd, fixed = "mys_%d.png" % mid, "mys_%d_ok.png" % mid
        mysteries[str(mid)] = {"enFlagID": MINIGAME_START_FLAG + mid, "supName_correct": {back: fixed},
                               "supplements": {back: {"name": odd, "zOrder": 3, "correctName": fixed}}}
    return {"startFlagID": MINIGAME_START_FLAG, "mysteryCount": len(MYSTERIES), "mystery": mysteries}


def hint(en, ja, ch, ko):
    return {"hint_en": en, "hint_ja": ja, "hint_ch": ch, "hint_ko": ko}


HINTS = {
    1: hint("The calendar on Pinky's wall circles three dates in red, green and blue. Set the cabinet's dials "
            "by the colours of their rims: 7 2 9.",
            "ピンキーの壁のカレンダーに赤・緑・青で日付に丸がある。棚のダイヤルを枠の色に合わせて 7 2 9 にしよう。",
            "粉粉墙上的日历用红、绿、蓝圈出了三个日期。按转盘边框的颜色把柜子的转盘调成 7 2 9。",
            "핑키 벽의 달력에 빨강·초록·파랑으로 동그라미 친 날짜가 있어. 수납장 다이얼을 테두리 색에 맞춰 7 2 9로."),
    2: hint("The cabinet is open: take the remote control inside.",
            "棚が開いた。中のリモコンを取ろう。",
            "柜子打开了。拿走里面的遥控器。",
            "수납장이 열렸어. 안에 있는 리모컨을 챙기자."),
    3: hint("Look under Pinky's desk and drag the cardboard box to the right.",
            "ピンキーの机の下を見て、段ボール箱を右へドラッグしよう。",
            "看看粉粉的桌子下面，把纸箱拖到右边。",
            "핑키 책상 밑을 보고 골판지 상자를 오른쪽으로 끌어 보자."),
    4: hint("It is dark where the box stood. Switch on the desk lamp on Pinky's desk, then take what glints.",
            "箱のあった所は暗い。ピンキーの机のデスクライトをつけてから、光る物を取ろう。",
            "箱子原来的地方很暗。先打开粉粉桌上的台灯，再拿起闪光的东西。",
            "상자가 있던 곳은 어두워. 핑키 책상의 스탠드를 켠 다음 반짝이는 걸 줍자."),
    5: hint("Select the battery pack and tap the scissors in the pen stand.",
            "電池パックを選んで、ペン立てのハサミをタップしよう。",
            "选中电池包，点击笔筒里的剪刀。",
            "배터리 팩을 선택하고 펜꽂이의 가위를 탭하자."),
    6: hint("The red battery fell on the desk. Pick it up.",
            "赤い電池が机の上に落ちた。拾おう。",
            "红色电池掉在桌子上了。捡起来。",
            "빨간 배터리가 책상 위에 떨어졌어. 줍자."),
    7: hint("Open the remote's close-up and tap it to turn it until the battery cover is open. Then select "
            "the blue battery and tap the remote.",
            "リモコンを拡大して、タップで裏返し電池のふたを開けよう。青い電池を選んでリモコンをタップ。",
            "放大遥控器，点击翻转直到电池盖打开。然后选中蓝色电池并点击遥控器。",
            "리모컨을 확대해서 탭으로 돌려 배터리 덮개를 열자. 파란 배터리를 선택하고 리모컨을 탭."),
    8: hint("Go to the air conditioner above Pinky, select the remote and tap the air conditioner.",
            "ピンキーの上のエアコンへ行き、リモコンを選んでエアコンをタップしよう。",
            "去粉粉头上的空调那里，选中遥控器，点击空调。",
            "핑키 위의 에어컨으로 가서 리모컨을 선택하고 에어컨을 탭하자."),
    9: hint("Kuro's controller is dead. Select the red battery and tap his controller.",
            "クロのコントローラーは電池切れ。赤い電池を選んでコントローラーをタップしよう。",
            "小黑的手柄没电了。选中红色电池，点击他的手柄。",
            "쿠로의 컨트롤러는 배터리가 다 됐어. 빨간 배터리를 선택하고 컨트롤러를 탭하자."),
    10: hint("Kuro's STAGE CLEAR screen shows four lights: red, off, blue, yellow. Set the four lamps above "
             "the hatch the same way.",
             "クロのステージクリア画面に4つのライト：赤、消灯、青、黄。扉の上の4つのランプを同じにしよう。",
             "小黑的过关画面显示四盏灯：红、灭、蓝、黄。把小门上方的四盏灯调成一样。",
             "쿠로의 스테이지 클리어 화면에 불빛 네 개: 빨강, 꺼짐, 파랑, 노랑. 작은 문 위 램프 네 개를 똑같이."),
    11: hint("The hatch under the lamps is open. Take the coin.",
             "ランプの下の扉が開いた。コインを取ろう。",
             "灯下面的小门开了。拿走硬币。",
             "램프 아래 작은 문이 열렸어. 동전을 챙기자."),
    12: hint("Select the coin and tap the capsule-toy machine.",
             "コインを選んでカプセルトイの機械をタップしよう。",
             "选中硬币，点击扭蛋机。",
             "동전을 선택하고 캡슐 뽑기 기계를 탭하자."),
    13: hint("The fridge note shows stars. Pull the blind down by the sofa: the star stickers glow 4 1 8 6. "
             "Enter 4186 on the fridge keypad.",
             "冷蔵庫のメモには星。ソファの横のブラインドを下ろすと星のシールが 4 1 8 6 と光る。冷蔵庫に 4186 を入力。",
             "冰箱便条上画着星星。拉下沙发旁的百叶窗，星星贴纸会亮出 4 1 8 6。在冰箱键盘输入 4186。",
             "냉장고 메모에 별이 있어. 소파 옆 블라인드를 내리면 별 스티커가 4 1 8 6으로 빛나. 냉장고에 4186 입력."),
    14: hint("Pull the fridge handle to open it and take the pudding.",
             "冷蔵庫の取っ手で扉を開けて、プリンを取ろう。",
             "拉冰箱把手打开门，拿走布丁。",
             "냉장고 손잡이로 문을 열고 푸딩을 챙기자."),
    15: hint("Shiro is hungry. Select the pudding and tap Shiro on the sofa.",
             "シロはお腹がすいている。プリンを選んでソファのシロをタップしよう。",
             "小白饿了。选中布丁，点击沙发上的小白。",
             "시로는 배가 고파. 푸딩을 선택하고 소파의 시로를 탭하자."),
    16: hint("Shiro's plan has reached Pinky's PC. Open the PC screen and tap SPIN.",
             "シロの企画がピンキーのPCに届いた。PC画面を開いて SPIN をタップしよう。",
             "小白的企划已经发到粉粉的电脑上了。打开电脑屏幕，点击 SPIN。",
             "시로의 기획이 핑키의 PC에 도착했어. PC 화면을 열고 SPIN을 탭하자."),
    17: hint("The roulette stopped on 2 1 3. Slide the drawer's blocks to 2, 1 and 3.",
             "ルーレットは 2 1 3 で止まった。引き出しのブロックを 2、1、3 に合わせよう。",
             "轮盘停在了 2 1 3。把抽屉上的方块移到 2、1、3。",
             "룰렛이 2 1 3에서 멈췄어. 서랍의 블록을 2, 1, 3에 맞추자."),
    18: hint("The drawer is open. Take the notebook.",
             "引き出しが開いた。ノートを取ろう。",
             "抽屉开了。拿走笔记本。",
             "서랍이 열렸어. 노트를 챙기자."),
    19: hint("The notebook has four letter dials. The poster by the door says it: OINK.",
             "ノートには4つの文字ダイヤル。ドアの横のポスターが答え：OINK。",
             "笔记本上有四个字母转盘。门边的海报就是答案：OINK。",
             "노트에 글자 다이얼이 네 개. 문 옆 포스터가 답이야: OINK."),
    20: hint("Open the capsule's close-up and tap the capsule to open it.",
             "カプセルを拡大して、タップで開けよう。",
             "放大扭蛋，点击把它打开。",
             "캡슐을 확대해서 탭으로 열자."),
    21: hint("The open notebook shows an order of pigs: white, pink, grey, white. Press the noses on the "
             "bookshelf in that order (the lever resets them).",
             "開いたノートにブタの順番：白、ピンク、グレー、白。本棚の鼻をその順に押そう（レバーでリセット）。",
             "打开的笔记本上有小猪的顺序：白、粉、灰、白。按这个顺序按书架上的鼻子（拉杆可以重置）。",
             "펼친 노트에 돼지 순서: 하양, 분홍, 회색, 하양. 책장의 코를 그 순서로 누르자 (레버로 초기화)."),
    22: hint("Select the white figurine and tap the empty pedestal in the glass case.",
             "白いフィギュアを選んで、ガラスケースの空いている台をタップしよう。",
             "选中白色手办，点击玻璃柜里空着的底座。",
             "하얀 피규어를 선택하고 유리 케이스의 빈 받침대를 탭하자."),
    23: hint("Line the figurines up as in the photo by the door: Shiro, Pinky, Kuro. Tap one to lift it, "
             "then tap another to swap them.",
             "ドアの横の写真と同じ順に並べよう：シロ、ピンキー、クロ。タップで持ち上げ、別の台をタップで入れ替え。",
             "按门边照片的顺序摆好手办：小白、粉粉、小黑。点击一个抬起，再点击另一个交换。",
             "문 옆 사진처럼 피규어를 세우자: 시로, 핑키, 쿠로. 탭해서 들고 다른 걸 탭하면 바뀌어."),
    37: hint("A drawer opened under the middle pedestal. Tap it.",
             "真ん中の台の下に引き出しが開いた。タップしよう。",
             "中间底座下面的抽屉开了。点击它。",
             "가운데 받침대 아래 서랍이 열렸어. 탭하자."),
    38: hint("Select the card key and tap the card reader beside the door.",
             "カードキーを選んで、ドアの横のカードリーダーをタップしよう。",
             "选中卡钥匙，点击门旁边的读卡器。",
             "카드 키를 선택하고 문 옆의 카드 리더기를 탭하자."),
    101: hint("Something is odd about the wall clock by the door.", "ドアの上の時計がどこか変だ。",
              "门上方的挂钟有点奇怪。", "문 위의 시계가 어딘가 이상해."),
    102: hint("Look at what stands in the umbrella stand.", "傘立てに立っている物を見てみよう。",
              "看看伞架里插着什么。", "우산꽂이에 꽂힌 걸 봐."),
    103: hint("Look closely at Pinky's mug.", "ピンキーのマグカップをよく見て。", "仔细看看粉粉的马克杯。",
              "핑키의 머그컵을 자세히 봐."),
    104: hint("Something is flying outside the window.", "窓の外を何かが飛んでいる。", "窗外有什么东西在飞。",
              "창밖에 뭔가 날고 있어."),
    105: hint("The cushion on the sofa looks back at you.", "ソファのクッションがこっちを見ている。",
              "沙发上的靠垫在看着你。", "소파의 쿠션이 이쪽을 보고 있어."),
    106: hint("What flower is the potted plant in the game corner growing?", "ゲームコーナーの鉢植えに咲いているのは？",
              "游戏角的盆栽开的是什么花？", "게임 코너 화분에 핀 꽃은?"),
    107: hint("The sun in Kuro's game looks very cool.", "クロのゲームの太陽がやけにかっこいい。",
              "小黑游戏里的太阳看起来太酷了。", "쿠로 게임 속 태양이 너무 멋져."),
    108: hint("Check the sum on the whiteboard of the work room.", "作業部屋のホワイトボードの計算を確かめて。",
              "检查一下工作室白板上的算式。", "작업실 화이트보드의 계산을 확인해 봐."),
}

# ---------------------------------------------------------------------------------------------
# Names that the game's code uses itself (checked like the content's own names)
# ---------------------------------------------------------------------------------------------

CODE_FRAMES = [
    "left_arrow.png", "center_arrow.png", "right_arrow.png", "close.png",
    "room_image.png", "room_image_1.png",
    "sup_32_on.png", "anim_32_0.png", "anim_32_sweat.png", "anim_32_left.png", "anim_32_right.png",
    "anim_32_cover.png", "anim_32_1.png", "back_26.png", "sup_26_screen.png",
    "sup_26_screen_1.png", "sup_26_roulette.png", "sup_26_needle.png",
    "back_47.png", "anim_47_run_0.png", "anim_47_run_1.png", "sup_47_screen_1.png",
    "cloud_0.png", "cloud_1.png", "cloud_2.png",
    "ending_0.png", "ending_1.png", "ending_2.png", "ending_3.png",
]
# Pictures loaded as image files, not as frames.
CODE_FILES = ["info.png", "logo.png", "switchBack.png", "thumb.png", "twitter.png", "facebook.png",
              "line.png"]
# Pictures of the desktop stand-ins of the ad services and the house-ad dialog.
AD_FILES = ["test_banner.png", "test_interstitial.png", "test_panel.png", "test_video.png",
            "houseAd0.png", "houseAd1.png"]
PARTICLE_FILES = ["particle_texture.plist", "particle_tap.plist"]
FONT_FILES = ["fonts/DiruruVoded.ttf", "fonts/NotoSansCJKkr-DemiLight.otf"]
CODE_SOUNDS = ["cha.mp3", "p.mp3", "pinpon.mp3", "pig.mp3", "pig_1.mp3", "clap.mp3", "bgm.mp3",
               "ending.mp3", "gatagata.mp3", "weeen.mp3", "keyboard.mp3", "keyboard_1.mp3",
               "drumroll.mp3", "manager_sigh.mp3"]

# Particle definitions (the engine's particle format, version 1). The clear scene and the tap
# marker set their own sizes, speeds and colours on top of these.
def _colour(r, g, b, a):
    return {"red": r, "green": g, "blue": b, "alpha": a}


PARTICLES = {
    "particle_texture.plist": {  # confetti of the clear scene
        "formatVersion": 1, "maxParticles": 40, "duration": -1.0, "emissionRate": 8.0, "life": 6.0,
        "lifeVariance": 1.0, "startSize": 20.0, "speed": 200.0, "speedVariance": 60.0, "angle": 270.0,
        "angleVariance": 15.0, "gravity": {"x": 0.0, "y": -20.0}, "startColor": _colour(1, 1, 1, 1),
        "endColor": _colour(1, 1, 1, 1), "texture": "particle_confetti.png"},
    "particle_tap.plist": {  # tap marker of the room view
        "formatVersion": 1, "maxParticles": 16, "duration": 0.1, "emissionRate": 160.0, "life": 0.35,
        "lifeVariance": 0.1, "startSize": 40.0, "endSize": 8.0, "speed": 160.0, "speedVariance": 40.0,
        "angle": 90.0, "angleVariance": 180.0, "startColor": _colour(1, 0.95, 0.7, 1),
        "endColor": _colour(1, 1, 1, 0), "texture": "particle_dot.png", "additiveBlending": True},
    "particle_cool.plist": {  # cool air of the air conditioner
        "formatVersion": 1, "maxParticles": 60, "duration": -1.0, "emissionRate": 40.0, "life": 1.2,
        "lifeVariance": 0.3, "startSize": 20.0, "endSize": 5.0, "speed": 100.0, "speedVariance": 20.0,
        "angle": 270.0, "angleVariance": 10.0, "gravity": {"x": 0.0, "y": -30.0},
        "startColor": _colour(0.7, 0.9, 1, 0.9), "endColor": _colour(0.8, 0.95, 1, 0),
        "texture": "particle_snow.png"},
    "particle_sparkle.plist": {  # glint on the card key
        "formatVersion": 1, "maxParticles": 12, "duration": -1.0, "emissionRate": 6.0, "life": 0.8,
        "lifeVariance": 0.2, "startSize": 30.0, "endSize": 6.0, "speed": 20.0, "speedVariance": 10.0,
        "angle": 90.0, "angleVariance": 180.0, "startColor": _colour(1, 1, 0.8, 1),
        "endColor": _colour(1, 1, 1, 0), "texture": "particle_star.png", "additiveBlending": True},
}
