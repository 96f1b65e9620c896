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
    touch(AIRCON_RECT, needItemIDs=[2], disableFlagID=8, customActionKey="aircon", enFlagID=8, warpID=26,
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
