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
    3: {"back": 5, "rect": (852, 474, 104, 104)},     # the mug's handle is a pig tail
    4: {"back": 6, "rect": (260, 120, 120, 104)},    # a flying pig outside
    5: {"back": 6, "rect": (70, 630, 120, 110)},    # the cushion has a snout
    6: {"back": 7, "rect": (690, 556, 110, 104)},   # the plant flowers a lollipop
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
    # The escape raises the blind too, so that back 6 is light again for the minigame.
    touch((605, 505, 104, 110), needItemIDs=[12], enFlagID=38, warpID=50, replaceType=4,
          setOtherFlag={"key": "blind", "value": 0},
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
    touch((60, 640, 280, 260), warpID=29, enFlagID=1),
    touch((70, 200, 200, 260), enFlagID=25,
          showMessage=say("A poster of a pig shouting \u201cOINK!\u201d",
                          "「OINK!」と叫ぶブタのポスター。",
                          "一张猪大喊\u201cOINK!\u201d的海报。",
                          "\u201cOINK!\u201d라고 외치는 돼지 포스터.")),
    touch((730, 230, 200, 150), enFlagID=32,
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
    "supplements": {"7": ["sup_5_battery.png"], "10": ["sup_5_pinky_work.png", "sup_5_aircon_on.png", "sup_5_screen_on.png"]},
    "supplements_remove": {"8": ["sup_5_battery.png"]},
    "supplements_temporary": [{"key": "desk_lamp", "values": [1], "name": "sup_5_lamp_on.png"}],
    "mysteryID": 3,
    **walls(4, 6),
}
TOUCHES[5] = [
    mystery_touch(3),
    touch((390, 300, 260, 220), priorityWarp={"flag": 10, "warp": 26, "replaceType": 1},
          showMessage=say("The screen is dark. Pinky is too hot to work.",
                          "画面は真っ暗。ピンキーは暑すぎて仕事にならないみたい。",
                          "屏幕是黑的。粉粉热得没法工作。",
                          "화면이 꺼져 있어. 핑키는 너무 더워서 일을 못 하나 봐.")),
    touch((560, 70, 380, 140), warpID=32),
    touch((670, 280, 200, 280), warpID=32),
    touch((100, 360, 125, 200), needTemporaryFlag=temp("desk_lamp", 0),
          setTemporaryFlag={"key": "desk_lamp", "value": 1}, needReload=True, playSE="lamp.mp3",
          touchThrough=True),
    touch((100, 360, 125, 200), needTemporaryFlag=temp("desk_lamp", 1),
          setTemporaryFlag={"key": "desk_lamp", "value": 0}, needReload=True, playSE="lamp.mp3"),
    touch((225, 450, 104, 110), needItemIDs=[3], animationID=2, getItemID=4, enFlagID=7,
          needReload=True, touchThrough=True),
    touch((225, 450, 104, 110),
          showMessage=say("A pen stand with scissors stuck fast in it. Bring something here to cut.",
                          "ハサミがしっかり刺さったペン立て。切りたい物をここへ持ってこよう。",
                          "笔筒里牢牢插着一把剪刀。把要剪的东西拿到这里来吧。",
                          "가위가 단단히 꽂힌 펜꽂이. 자를 물건을 여기로 가져오자.")),
    touch((330, 522, 104, 104), needFlagIDs=[7], disableFlagID=8, getItemID=5, enFlagID=8,
          needReload=True, touchThrough=True),
    touch((60, 90, 260, 300), enFlagID=2,
          showMessage=say("A calendar. Three dates are marked: 7 with a red circle, 2 with a green triangle "
                          "and 9 with a blue square.",
                          "カレンダー。3つの日付に印がある。7に赤い丸、2に緑の三角、9に青い四角。",
                          "日历。有三个日期做了记号：7是红色圆圈，2是绿色三角，9是蓝色方块。",
                          "달력. 세 날짜에 표시가 있어. 7에 빨간 동그라미, 2에 초록 세모, 9에 파란 네모.")),
    touch((640, 593, 260, 104), warpID=42, enFlagID=22),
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
    touch((410, 100, 210, 170), needOtherFlag=temp("blind", 1), enFlagID=12,
          showMessage=say("Star stickers glowing in the dark.",
                          "暗闇で光る星のシールだ。",
                          "在黑暗中发光的星星贴纸。",
                          "어둠 속에서 빛나는 별 스티커야.")),
    touch((170, 400, 300, 420), warpID=27),
    touch((650, 180, 260, 720), warpID=28, enFlagID=11),
]

# Back 7: west wall, the game corner.
LAMPS = [(150, 110), (260, 110), (150, 218), (260, 218)]  # left to right, then the lower row
LAMP_SIZE = 104
LAMP_SHAPES = ["triangle", "square", "diamond"]  # red, yellow, blue: states 1, 2, 3
LAMP_ANSWER = [1, 0, 3, 2]
HATCH_RECT = (100, 295, 200, 105)
BACKS[7] = {
    "supplements": {"16": ["sup_7_kuro_play.png"], "19": ["sup_7_hatch_open.png", "sup_7_coin.png"]},
    "supplements_remove": {"20": ["sup_7_coin.png"]},
    "switchSprites": {
        "name": "sw_7_lamp",
        "playSE": "lamp.mp3",
        "disableFlagID": 19,
        "answer": {"answer": "".join(map(str, LAMP_ANSWER)), "enFlagID": 19, "needFlagIDs": [18],
                   "playSE": "pinpon.mp3", "secure": True},
        "sprites": [{"count": 4, "defaultEmpty": True, "memory": True} for _ in LAMPS],
    },
    "rotateSprites": {"sprites": [{"name": "rot_7_handle.png", "anchor_x": 0.89, "anchor_y": up(650),
                                   "angle": 180, "duration": 0.5, "playSE": "gacha.mp3",
                                   "autoReverse": {"delay": 0.2}}]},
    "mysteryID": 6,
    **walls(6, 4),
}
TOUCHES[7] = [
    mystery_touch(6),
    *[touch((x - LAMP_SIZE / 2, y - LAMP_SIZE / 2, LAMP_SIZE, LAMP_SIZE), customActionKey="switch_%d" % i,
            disableFlagID=19, needReload=True) for i, (x, y) in enumerate(LAMPS)],
    touch(HATCH_RECT, needFlagIDs=[19], disableFlagID=20, getItemID=6, enFlagID=20,
          needReload=True, touchThrough=True),
    touch(HATCH_RECT, disableFlagID=19,
          showMessage=say("A small hatch under the lamps. It won't open.",
                          "ランプの下の小さな扉。開かない。",
                          "灯下面的小门。打不开。",
                          "램프 아래의 작은 문. 열리지 않아.")),
    touch((40, 420, 320, 480), warpID=40, enFlagID=29),
    touch((400, 150, 400, 250), warpID=47),
    # The red battery goes to Kuro wherever he is tapped, not only on the small controller.
    touch((450, 500, 220, 350), needItemIDs=[5], disableFlagID=16, customActionKey="pig_run", enFlagID=16,
          warpID=47, replaceType=0, touchThrough=True),
    touch((450, 500, 220, 350), disableFlagID=16, touchThrough=True,
          showMessage=say("Kuro: \u201cMy controller's battery is dead! I can't test my game!\u201d",
                          "クロ「コントローラーの電池が切れた！ゲームのテストができないよ！」",
                          "小黑：\u201c手柄没电了！没法测试我的游戏！\u201d",
                          "쿠로: \u201c컨트롤러 배터리가 다 됐어! 게임 테스트를 못 해!\u201d")),
    touch((450, 500, 220, 350),
          showMessage=say("Kuro: \u201cMy running-pig game works! I hid a bonus in the lights.\u201d",
                          "クロ「走るブタのゲーム、動いた！ライトにおまけを隠しておいたよ」",
                          "小黑：\u201c跑步小猪游戏能玩了！我在灯里藏了个彩蛋。\u201d",
                          "쿠로: \u201c달리는 돼지 게임이 된다! 불빛에 보너스를 숨겨 뒀어.\u201d")),
    touch((810, 420, 160, 360), needItemIDs=[6], disableFlagID=21, customActionKey="rotate_0",
          getItemID=7, enFlagID=21, needReload=True, touchThrough=True),
    touch((810, 420, 160, 360), disableFlagID=21, customActionKey="rotate_0", touchThrough=True,
          showMessage=say("A capsule-toy machine. It needs a coin.",
                          "カプセルトイの機械。コインが必要みたい。",
                          "扭蛋机。需要一枚硬币。",
                          "캡슐 뽑기 기계. 동전이 필요해.")),
    touch((810, 420, 160, 360), customActionKey="rotate_0",
          showMessage=say("Nothing more comes out.", "もう何も出てこない。", "再也没有东西出来了。",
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
    "supplements": {"10": ["sup_26_screen.png"], "15": ["sup_26_screen_spin.png"],
                    "23": ["sup_26_screen_2.png"]},
    **back_arrow(5),
}
TOUCHES[26] = [
    touch((90, 110, 820, 700), needFlagIDs=[10, 15], disableFlagID=23, customActionKey="pc", enFlagID=23,
          needReload=True, touchThrough=True),
    touch((90, 110, 820, 700), needFlagIDs=[10], disableFlagID=15, touchThrough=True,
          showMessage=say("Pinky: \u201cI'm ready to code. I'm only waiting for Shiro's plan...\u201d",
                          "ピンキー「準備はできてるんだ。あとはシロの企画待ち…」",
                          "粉粉：\u201c我准备好写代码了，就等小白的企划了…\u201d",
                          "핑키: \u201c코딩할 준비는 됐어. 시로의 기획만 기다리는 중…\u201d")),
    touch((90, 110, 820, 700), needFlagIDs=[23],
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
KEY_SIZE = 104
KEY_STEP = 112
KEYPAD_X, KEYPAD_Y = 404, 342  # the top-left key
KEYPAD = [(str(n), KEYPAD_X + KEY_STEP * ((n - 1) % 3), KEYPAD_Y + KEY_STEP * ((n - 1) // 3)) for n in range(1, 10)]
KEYPAD += [("0", KEYPAD_X + KEY_STEP, KEYPAD_Y + 3 * KEY_STEP)]
KEYPAD_CLEAR = (KEYPAD_X, KEYPAD_Y + 3 * KEY_STEP)
KEYPAD_PANEL = (KEYPAD_X - 20, KEYPAD_Y - 36, 3 * KEY_STEP + 32, 4 * KEY_STEP + 48)
KEYPAD_LIGHT = (KEYPAD_X + KEY_STEP + KEY_SIZE / 2, KEYPAD_Y - 18)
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
        "answer": {"answer": "4186", "enFlagID": 13, "needFlagIDs": [12], "playSE": "unlock.mp3"},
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
DIAL_SHAPES = ["circle", "triangle", "square"]  # under the red, green and blue dial
DIAL_ANSWER = [7, 2, 9]
BACKS[29] = {
    "supplements": {"3": ["sup_29_open.png", "sup_29_remote.png"]},
    "supplements_remove": {"4": ["sup_29_remote.png"]},
    "labelSupplements": {
        "labels": [{"fontSize": 0.12, "x": r4(x / VIEW_W), "y": r4((VIEW_H - DIAL_Y) / VIEW_W),
                    "memory": True, "removeFlagID": 3} for x in DIAL_X],
        "answer": {"answer": "".join(map(str, DIAL_ANSWER)), "enFlagID": 3, "needFlagIDs": [2],
                   "playSE": "unlock.mp3", "secure": True},
        "playSE": "click.mp3",
    },
    **back_arrow(4),
}
TOUCHES[29] = [
    *[touch((x - 70, DIAL_Y - 90, 140, 180), customActionKey="label_%d" % i, disableFlagID=3,
            needReload=True, touchThrough=True) for i, x in enumerate(DIAL_X)],
    touch((380, 500, 240, 200), needFlagIDs=[3], disableFlagID=4, getItemID=1, enFlagID=4, needReload=True,
          touchThrough=True),
    touch((120, 150, 760, 800), disableFlagID=3,
          showMessage=say("A cabinet locked with three dials, marked with a red circle, a green triangle and a "
                          "blue square.",
                          "3つのダイヤルで鍵がかかった棚。赤い丸、緑の三角、青い四角の印がある。",
                          "一个用三个转盘锁住的柜子，分别标着红色圆圈、绿色三角和蓝色方块。",
                          "다이얼 세 개로 잠긴 수납장. 빨간 동그라미, 초록 세모, 파란 네모 표시가 있어.")),
]

# Back 32: the air conditioner above Pinky ("aircon").
BACKS[32] = {
    "supplements": {"10": ["sup_32_on.png", "anim_32_1.png"]},
    "playSEWithFlag": {"flag": 10, "name": "weeen.mp3"},
    "particles": [{"name": "particle_cool.plist", "needFlagID": 10, "disableFlagID": 0, "x": 0.5,
                   "y": up(300), "max": 60, "startSize": 0.025, "finishSize": 0.006, "lifeSpan": 1.2,
                   "speed": 0.12, "var_x": 0.3, "var_y": 0.01}],
    **back_arrow(5),
}
AIRCON_RECT = (150, 70, 700, 240)
PINKY_RECT = (300, 420, 400, 680)
TOUCHES[32] = [
    touch(AIRCON_RECT, needItemIDs=[2], disableFlagID=10, customActionKey="aircon", enFlagID=10, warpID=26,
          replaceType=0, touchThrough=True),
    touch(AIRCON_RECT, disableFlagID=10, touchThrough=True,
          showMessage=say("The air conditioner is off. Where could its remote be?",
                          "エアコンが止まっている。リモコンはどこだろう？",
                          "空调关着。遥控器在哪儿呢？",
                          "에어컨이 꺼져 있어. 리모컨은 어디 있을까?")),
    touch(AIRCON_RECT, showMessage=say("Cool air is blowing. Lovely!", "涼しい風が出ている。快適！",
                                       "凉风吹出来了。真舒服！", "시원한 바람이 나와. 쾌적해!")),
    touch(PINKY_RECT, disableFlagID=10, touchThrough=True,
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
NOSE_INITIALS = ["P", "K", "S"]  # Pinky, Kuro and Shiro, as their snouts are drawn
NOSE_Y = 835
GAME_BOX_X = [170, 370, 570]
BACKS[40] = {
    "supplements": {"0": ["sup_40_glass.png"], "33": ["sup_40_drawer.png", "sup_40_cardkey.png"]},
    "supplements_remove": {"30": ["sup_40_glass.png"], "37": ["sup_40_cardkey.png"]},
    "coverNames": ["sup_40_glass.png"],
    "switchSprites": {
        "name": "sw_40_nose",
        "useOrder": True,
        "playSE": "boop.mp3",
        "disableFlagID": 30,
        "answer": {"answer": "2012", "enFlagID": 30, "needFlagIDs": [27], "playSE": "pinpon.mp3"},
        "sprites": [{"count": 2} for _ in NOSE_X],
    },
    "orderSprites": {
        "name": "ord_40",
        "playSE": "click.mp3",
        "selectedZorder": 5,
        "disableFlagID": 33,
        "setItem": [{"needItemID": 8, "enFlagID": 31, "setIndex": 3}],
        "answer": {"answer": "312", "enFlagID": 33, "needFlagIDs": [32], "playSE": "pinpon.mp3", "secure": True},
        "sprites": [{"index": {"default": 2}}, {"index": {"default": 0}}, {"index": {"default": 1}}],
    },
    "particles": [{"name": "particle_sparkle.plist", "needFlagID": 33, "disableFlagID": 37, "x": 0.5,
                   "y": up(650), "max": 12, "startSize": 0.04, "finishSize": 0.01, "var_x": 0.04,
                   "var_y": 0.01}],
    **back_arrow(7),
}
TOUCHES[40] = [
    *[touch((x, 150, 160, 170), customActionKey="house_%d" % i) for i, x in enumerate(GAME_BOX_X)],
    touch((430, 600, 140, 104), needFlagIDs=[33], disableFlagID=37, customActionKey="message", getItemID=12,
          enFlagID=37, needReload=True, touchThrough=True),
    *[touch((x - 75, 470, 150, 220), customActionKey="order_%d" % i, needFlagIDs=[30], disableFlagID=33,
            needReload=True, touchThrough=True) for i, x in enumerate(PEDESTAL_X)],
    touch((400, 362, 200, 104),
          showMessage=say("A plate on the case: \u201cLine us up just like in the photo!\u201d",
                          "ケースのプレート「写真と同じ順に並べてね！」",
                          "柜子上的牌子：\u201c按照照片的顺序排好我们！\u201d",
                          "케이스의 팻말: \u201c사진과 똑같은 순서로 세워 줘!\u201d")),
    touch((200, 380, 600, 310), disableFlagID=30,
          showMessage=say("A glass case. It's locked.", "ガラスケース。鍵がかかっている。",
                          "一个玻璃柜。锁住了。", "유리 케이스. 잠겨 있어.")),
    *[touch((x - 55, NOSE_Y - 55, 110, 110), customActionKey="switch_%d" % i, disableFlagID=30,
            needReload=True, touchThrough=True) for i, x in enumerate(NOSE_X)],
    touch((773, 770, 104, 140), disableFlagID=30, needReload=True, playSE="click.mp3"),
]

# Back 42: the desk drawer with its three sliding blocks.
SLIDER_X = [330, 500, 670]
SLIDER_STOPS = [720, 600, 480, 360]  # drawing y of marks 0 to 3
BACKS[42] = {
    "supplements": {"24": ["sup_42_open.png", "sup_42_notebook.png"]},
    "supplements_remove": {"26": ["sup_42_notebook.png"]},
    "sliderSprites": {
        "playSE": "slide.mp3",
        "duration": 0.25,
        "removeFlagID": 24,
        "answer": {"answer": "213", "enFlagID": 24, "playSE": "unlock.mp3"},
        "sprites": [{"name": "sld_42_%d.png" % i,
                     "positions": [{"x": r4(x / VIEW_W), "y": up(y)} for y in SLIDER_STOPS]}
                    for i, x in enumerate(SLIDER_X)],
    },
    **back_arrow(5),
}
TOUCHES[42] = [
    *[touch((x - 70, 300, 140, 480), customActionKey="slider_%d" % i, needFlagIDs=[23], disableFlagID=24,
            needReload=True,
            touchThrough=True) for i, x in enumerate(SLIDER_X)],
    touch((330, 450, 340, 260), needFlagIDs=[24], disableFlagID=26, getItemID=10, enFlagID=26,
          needReload=True, touchThrough=True),
    touch((100, 200, 800, 700), disableFlagID=23, touchThrough=True,
          showMessage=say("Three blocks in three slots, marked 0 to 3. They are locked. A sticker says: "
                          "\u201cThe roulette knows.\u201d",
                          "3本の溝に3つのブロック。目盛りは0から3。固定されている。シールに「ルーレットが知っている」。",
                          "三条槽里有三个方块，刻度从0到3。方块被锁住了。贴纸上写着：\u201c轮盘知道答案。\u201d",
                          "세 개의 홈에 블록 세 개. 눈금은 0부터 3까지. 고정돼 있어. 스티커에 \u201c룰렛이 알고 있어.\u201d")),
    touch((100, 200, 800, 700), disableFlagID=24,
          showMessage=say("Three blocks in three slots, each marked 0 to 3.",
                          "3本の溝に3つのブロック。目盛りは0から3。",
                          "三条槽里有三个方块，刻度从0到3。",
                          "세 개의 홈에 블록 세 개. 눈금은 0부터 3까지.")),
]

# Back 43: under Pinky's desk: the box to push aside.
BOX_START = (300, 760)
BOX_GOAL = (790, 760)
BACKS[43] = {
    "supplements": {"5": ["sup_43_box_moved.png"]},
    "supplements_temporary": [
        {"key": "desk_lamp", "values": [0], "needFlagID": 5, "name": "sup_43_dark.png"},
        {"key": "desk_lamp", "values": [1], "needFlagID": 5, "disableFlagID": 6, "name": "sup_43_pack.png"},
    ],
    "dragableSprite": {
        "name": "drg_43_box.png",
        "posX": r4(BOX_START[0] / VIEW_W), "posY": up(BOX_START[1]),
        "goalX": 0.62, "goalY": up(860), "goalWidth": 0.38, "goalHeight": r4(200 / VIEW_H),
        "borderLeft": r4(BOX_START[0] / VIEW_H), "borderRight": r4(780 / VIEW_H),
        "borderBottom": up(BOX_START[1]), "borderTop": up(BOX_START[1]),
        "playSE": "thud.mp3",
        "goalSupplement": "sup_43_box_moved.png",
        "removeFlagID": 5,
    },
    **back_arrow(5),
}
TOUCHES[43] = [
    touch((150, 650, 300, 220), customActionKey="drag", disableFlagID=5, enFlagID=5, needReload=True,
          touchThrough=True,
          showMessage=say("The box slides aside. Behind it, it's dark: the desk lamp above is off.",
                          "箱が横にずれた。その奥は暗い。上のデスクライトが消えているからだ。",
                          "箱子被推开了。后面很暗，因为上面的台灯关着。",
                          "상자가 옆으로 밀렸어. 그 뒤는 어두워. 위의 스탠드가 꺼져 있어서야.")),
    touch((150, 650, 300, 220), needFlagIDs=[5], disableFlagID=6, needTemporaryFlag=temp("desk_lamp", 1),
          getItemID=3, enFlagID=6, needReload=True, touchThrough=True),
    touch((150, 650, 300, 220), needFlagIDs=[5], disableFlagID=6, needTemporaryFlag=temp("desk_lamp", 0),
          showMessage=say("It's too dark back there. Something glints...",
                          "奥は暗くてよく見えない。何かが光った…",
                          "里面太暗了。有什么东西在闪…",
                          "안쪽은 너무 어두워. 뭔가 반짝였어…")),
]

# Back 47: Kuro's big monitor ("pig_run").
BACKS[47] = {"supplements": {"16": ["sup_47_screen_1.png"]}, "mysteryID": 7, **back_arrow(7, animate=4)}
TOUCHES[47] = [
    mystery_touch(7),
    touch((80, 120, 840, 600), disableFlagID=16, touchThrough=True,
          showMessage=say("Kuro's game \u201cPIG RUN\u201d. The controller's battery is dead.",
                          "クロのゲーム「PIG RUN」。コントローラーの電池が切れている。",
                          "小黑的游戏\u201cPIG RUN\u201d。手柄没电了。",
                          "쿠로의 게임 \u201cPIG RUN\u201d. 컨트롤러 배터리가 다 됐어.")),
    touch((80, 120, 840, 600), enFlagID=18,
          showMessage=say("STAGE CLEAR! Under it, four lights in two rows: a red triangle, an unlit one, a blue "
                          "diamond and a yellow square.",
                          "ステージクリア！その下に2段で4つのライト：赤い三角、消えたもの、青いひし形、黄色い四角。",
                          "过关了！下面有两排四盏灯：红色三角、一盏灭着的、蓝色菱形、黄色方块。",
                          "스테이지 클리어! 그 아래 두 줄로 불빛 네 개: 빨간 세모, 꺼진 것, 파란 마름모, 노란 네모.")),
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
                      "change": {"needItemIDs": [4], "needAngles": [2], "getItemIDs": [2], "enFlagID": 9}}]),
    2: item("item_remote_on.png"),
    3: item("item_pack.png"),
    # The blue battery is used up when it goes into the remote: its record lacks "needRemoveFlagIDs".
    # Every other item keeps [NEVER], and the other close-up changes take no other selected item, so a
    # tap in a close-up never uses up an item by mistake.
    4: {"name": "item_battery_blue.png"},
    5: item("item_battery_red.png"),
    6: item("item_coin.png"),
    7: item("item_capsule.png",
            touches=[{**item_area(60, 60, 280, 280), "animationID": 3,
                      "change": {"needItemIDs": [0, 7], "getItemIDs": [8], "enFlagID": 28}}]),
    8: item("item_figure_white.png"),
    9: item("item_pudding.png"),
    10: item("item_notebook.png",
             labelSupplements={
                 "labels": [{"fontSize": 0.12, "x": r4(x / ITEM_SIZE),
                             "y": r4((ITEM_SIZE - NOTEBOOK_DIAL_Y) / ITEM_SIZE), "memory": True,
                             # The letters show once the poster by the door was read.
                             "strings": ["?"], "stringsWithFlag": {"flag": 25, "values": NOTEBOOK_LETTERS}}
                            for x in NOTEBOOK_DIAL_X],
                 "answer": {"answer": "OINK", "enFlagID": 27, "playSE": "unlock.mp3"},
                 "playSE": "click.mp3"},
             touches=[{**item_area(x - 28, NOTEBOOK_DIAL_Y - 40, 56, 80), "customActionKey": "label_%d" % i,
                       "change": {"needItemIDs": [0, 10], "getItemIDs": [11]}} for i, x in enumerate(NOTEBOOK_DIAL_X)]),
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


def hint(en, ja, ch, ko, clue=None):
    record = {"hint_en": en, "hint_ja": ja, "hint_ch": ch, "hint_ko": ko}
    if clue:
        record["clueFlagIDs"] = clue
    return record


# The hints follow the first flag that is not set, so the flags are numbered in the order of play.
# Each puzzle comes in two steps: the flag of its clue carries a nudge towards the clue, and the
# puzzle's own flag, shown once the clue was seen, the answer. The flag set on first meeting a
# puzzle (entering its close view) carries where to find it. Each puzzle's flag record names its
# clue with "clueFlagIDs" (read by tamarku-solve, ignored by the game).
HINTS = {
    1: hint("Something by the door is locked. Tap the cabinet on the left of the door for a closer look.",
            "ドアの横に鍵のかかった物がある。ドアの左の棚をタップして近くで見よう。",
            "门边有上了锁的东西。点击门左边的柜子，凑近看看。",
            "문 옆에 잠긴 게 있어. 문 왼쪽의 수납장을 탭해서 가까이 보자."),
    2: hint("Each dial of the cabinet has a colour and a shape under it. Look for the same marks somewhere "
            "on Pinky's wall.",
            "棚のダイヤルにはそれぞれ色と、下に形の印がある。ピンキーの壁で同じ印を探そう。",
            "柜子的每个转盘都有颜色，下面还有形状记号。在粉粉那面墙上找找同样的记号。",
            "수납장 다이얼마다 색과 아래에 모양 표시가 있어. 핑키 쪽 벽에서 같은 표시를 찾아보자."),
    3: hint("The calendar marks 7 with a red circle, 2 with a green triangle and 9 with a blue square. "
            "Set the dials to 7 2 9.",
            "カレンダーでは7に赤い丸、2に緑の三角、9に青い四角。ダイヤルを 7 2 9 にしよう。",
            "日历上7是红色圆圈，2是绿色三角，9是蓝色方块。把转盘调成 7 2 9。",
            "달력에서 7은 빨간 동그라미, 2는 초록 세모, 9는 파란 네모. 다이얼을 7 2 9로 맞추자.",
            clue=[2]),
    4: hint("The cabinet is open: take the remote control inside.",
            "棚が開いた。中のリモコンを取ろう。",
            "柜子打开了。拿走里面的遥控器。",
            "수납장이 열렸어. 안에 있는 리모컨을 챙기자."),
    5: hint("Look under Pinky's desk and drag the cardboard box to the right.",
            "ピンキーの机の下を見て、段ボール箱を右へドラッグしよう。",
            "看看粉粉的桌子下面，把纸箱拖到右边。",
            "핑키 책상 밑을 보고 골판지 상자를 오른쪽으로 끌어 보자."),
    6: hint("It is dark where the box stood. Switch on the desk lamp on Pinky's desk, then take what glints.",
            "箱のあった所は暗い。ピンキーの机のデスクライトをつけてから、光る物を取ろう。",
            "箱子原来的地方很暗。先打开粉粉桌上的台灯，再拿起闪光的东西。",
            "상자가 있던 곳은 어두워. 핑키 책상의 스탠드를 켠 다음 반짝이는 걸 줍자."),
    7: hint("The battery pack is taped shut. The pen stand on Pinky's desk holds scissors: select the pack "
            "and tap the pen stand.",
            "電池パックはテープで閉じてある。ピンキーの机のペン立てにハサミがある。パックを選んでペン立てをタップ。",
            "电池包用胶带封着。粉粉桌上的笔筒里有剪刀：选中电池包，点击笔筒。",
            "배터리 팩은 테이프로 막혀 있어. 핑키 책상의 펜꽂이에 가위가 있어. 팩을 선택하고 펜꽂이를 탭."),
    8: hint("The red battery fell on the desk. Pick it up.",
            "赤い電池が机の上に落ちた。拾おう。",
            "红色电池掉在桌子上了。捡起来。",
            "빨간 배터리가 책상 위에 떨어졌어. 줍자."),
    9: hint("Open the remote's close-up and tap it to turn it until the battery cover is open. Then select "
            "the blue battery and tap the remote.",
            "リモコンを拡大して、タップで裏返し電池のふたを開けよう。青い電池を選んでリモコンをタップ。",
            "放大遥控器，点击翻转直到电池盖打开。然后选中蓝色电池并点击遥控器。",
            "리모컨을 확대해서 탭으로 돌려 배터리 덮개를 열자. 파란 배터리를 선택하고 리모컨을 탭."),
    10: hint("Go to the air conditioner above Pinky, select the remote and tap the air conditioner.",
             "ピンキーの上のエアコンへ行き、リモコンを選んでエアコンをタップしよう。",
             "去粉粉头上的空调那里，选中遥控器，点击空调。",
             "핑키 위의 에어컨으로 가서 리모컨을 선택하고 에어컨을 탭하자."),
    11: hint("Shiro is hungry. Have a look at the fridge by the sofa.",
             "シロはお腹がすいている。ソファの横の冷蔵庫を見てみよう。",
             "小白饿了。去看看沙发旁边的冰箱。",
             "시로는 배가 고파. 소파 옆 냉장고를 살펴보자."),
    12: hint("The fridge's note shows stars around \u201ccode\u201d. Stars shine in the dark: is there a way "
             "to darken the room by the sofa?",
             "冷蔵庫のメモには「コード」のまわりに星。星は暗い所で光る。ソファのあたりを暗くできないかな？",
             "冰箱的便条上\u201c密码\u201d两边画着星星。星星在黑暗中发光：沙发那边能不能变暗？",
             "냉장고 메모에 \u201c코드\u201d 주위로 별이 있어. 별은 어둠 속에서 빛나. 소파 쪽을 어둡게 할 수 없을까?"),
    13: hint("With the blind down, the star stickers glow 4 1 8 6. Enter 4186 on the fridge keypad.",
             "ブラインドを下ろすと星のシールが 4 1 8 6 と光る。冷蔵庫のキーパッドに 4186 を入力。",
             "拉下百叶窗后，星星贴纸亮出 4 1 8 6。在冰箱键盘上输入 4186。",
             "블라인드를 내리면 별 스티커가 4 1 8 6으로 빛나. 냉장고 키패드에 4186 입력.",
             clue=[12]),
    14: hint("Pull the fridge handle to open it and take the pudding.",
             "冷蔵庫の取っ手で扉を開けて、プリンを取ろう。",
             "拉冰箱把手打开门，拿走布丁。",
             "냉장고 손잡이로 문을 열고 푸딩을 챙기자."),
    15: hint("Shiro is hungry. Select the pudding and tap Shiro on the sofa.",
             "シロはお腹がすいている。プリンを選んでソファのシロをタップしよう。",
             "小白饿了。选中布丁，点击沙发上的小白。",
             "시로는 배가 고파. 푸딩을 선택하고 소파의 시로를 탭하자."),
    16: hint("Kuro's controller is dead. Select the red battery and tap Kuro.",
             "クロのコントローラーは電池切れ。赤い電池を選んでクロをタップしよう。",
             "小黑的手柄没电了。选中红色电池，点击小黑。",
             "쿠로의 컨트롤러는 배터리가 다 됐어. 빨간 배터리를 선택하고 쿠로를 탭하자."),
    18: hint("The four lamps above the hatch want a pattern. Kuro said he hid a bonus in the lights: look at "
             "his big screen now that the game runs.",
             "扉の上の4つのランプには決まった並びがある。クロはライトにおまけを隠したと言っていた。ゲームが動いた今、大きな画面を見よう。",
             "小门上方的四盏灯需要一种排列。小黑说他在灯里藏了彩蛋：游戏能玩了，去看看他的大屏幕。",
             "작은 문 위 램프 네 개에는 정해진 배열이 있어. 쿠로가 불빛에 보너스를 숨겼대. 게임이 돌아가니 큰 화면을 보자."),
    19: hint("The STAGE CLEAR screen shows the lamps in two rows: top a red triangle and an unlit lamp, "
             "bottom a blue diamond and a yellow square. Set the lamps the same way.",
             "ステージクリア画面のライトは2段。上は赤い三角と消灯、下は青いひし形と黄色い四角。ランプを同じにしよう。",
             "过关画面的灯分两排：上排红色三角和一盏灭灯，下排蓝色菱形和黄色方块。把灯调成一样。",
             "스테이지 클리어 화면의 불빛은 두 줄. 위는 빨간 세모와 꺼진 것, 아래는 파란 마름모와 노란 네모. 램프를 똑같이.",
             clue=[18]),
    20: hint("The hatch under the lamps is open. Take the coin.",
             "ランプの下の扉が開いた。コインを取ろう。",
             "灯下面的小门开了。拿走硬币。",
             "램프 아래 작은 문이 열렸어. 동전을 챙기자."),
    21: hint("Select the coin and tap the capsule-toy machine.",
             "コインを選んでカプセルトイの機械をタップしよう。",
             "选中硬币，点击扭蛋机。",
             "동전을 선택하고 캡슐 뽑기 기계를 탭하자."),
    22: hint("Under Pinky's desk there is a drawer with three sliding blocks. Tap the drawer for a closer look.",
             "ピンキーの机に3つのブロックがついた引き出しがある。引き出しをタップして近くで見よう。",
             "粉粉的桌子上有个带三个滑块的抽屉。点击抽屉凑近看看。",
             "핑키 책상에 블록 세 개가 달린 서랍이 있어. 서랍을 탭해서 가까이 보자."),
    23: hint("The drawer's sticker says the roulette knows. Pinky is cool and Shiro has his plan: open "
             "Pinky's PC screen and tap SPIN.",
             "引き出しのシールは「ルーレットが知っている」。ピンキーは涼しく、シロの企画もできた。ピンキーのPC画面を開いて SPIN をタップ。",
             "抽屉的贴纸说轮盘知道答案。粉粉凉快了，小白也有了企划：打开粉粉的电脑屏幕，点击 SPIN。",
             "서랍 스티커에 룰렛이 알고 있대. 핑키는 시원하고 시로의 기획도 나왔어. 핑키의 PC 화면을 열고 SPIN을 탭."),
    24: hint("The roulette stopped on 2 1 3. Slide the drawer's blocks to 2, 1 and 3.",
             "ルーレットは 2 1 3 で止まった。引き出しのブロックを 2、1、3 に合わせよう。",
             "轮盘停在了 2 1 3。把抽屉上的方块移到 2、1、3。",
             "룰렛이 2 1 3에서 멈췄어. 서랍의 블록을 2, 1, 3에 맞추자.",
             clue=[23]),
    25: hint("The notebook in the drawer is locked with four letter dials. A poster in this room shouts a "
             "four-letter word: read it.",
             "引き出しのノートは4つの文字ダイヤルで閉じている。この部屋のポスターが4文字の言葉を叫んでいる。読んでみよう。",
             "抽屉里的笔记本用四个字母转盘锁着。房间里的一张海报喊着一个四个字母的词：去读一读。",
             "서랍의 노트는 글자 다이얼 네 개로 잠겨 있어. 이 방 포스터가 네 글자 단어를 외치고 있어. 읽어 보자."),
    26: hint("The drawer is open. Take the notebook.",
             "引き出しが開いた。ノートを取ろう。",
             "抽屉开了。拿走笔记本。",
             "서랍이 열렸어. 노트를 챙기자."),
    27: hint("Open the notebook's close-up and set its letter dials to the poster's word: OINK.",
             "ノートを拡大して、文字ダイヤルをポスターの言葉 OINK にしよう。",
             "放大笔记本，把字母转盘调成海报上的词：OINK。",
             "노트를 확대해서 글자 다이얼을 포스터의 단어 OINK로 맞추자.",
             clue=[25]),
    28: hint("Open the capsule's close-up and tap the capsule to open it.",
             "カプセルを拡大して、タップで開けよう。",
             "放大扭蛋，点击把它打开。",
             "캡슐을 확대해서 탭으로 열자."),
    29: hint("The bookshelf in the game corner has a glass case with three nose buttons. Go and look at it.",
             "ゲームコーナーの本棚に鼻のボタンが3つあるガラスケースがある。見に行こう。",
             "游戏角的书架上有一个带三个鼻子按钮的玻璃柜。去看看吧。",
             "게임 코너 책장에 코 버튼이 세 개 달린 유리 케이스가 있어. 보러 가자."),
    30: hint("The open notebook shows the pigs in order, each with its initial: Shiro, Pinky, Kuro, Shiro. "
             "The noses on the case carry the same names: press right (Shiro), left (Pinky), middle (Kuro), "
             "right (Shiro). The lever resets them.",
             "開いたノートに頭文字つきでブタの順番：シロ、ピンキー、クロ、シロ。ケースの鼻にも名前がある。右（シロ）、左（ピンキー）、真ん中（クロ）、右（シロ）の順に押そう。レバーでリセット。",
             "打开的笔记本上按顺序画着小猪和首字母：小白、粉粉、小黑、小白。柜子上的鼻子也写着名字：依次按右（小白）、左（粉粉）、中（小黑）、右（小白）。拉杆可以重置。",
             "펼친 노트에 이니셜과 함께 돼지 순서: 시로, 핑키, 쿠로, 시로. 케이스의 코에도 이름이 있어. 오른쪽(시로), 왼쪽(핑키), 가운데(쿠로), 오른쪽(시로) 순으로 누르자. 레버로 초기화.",
             clue=[27]),
    31: hint("Select the white figurine and tap the empty pedestal in the glass case.",
             "白いフィギュアを選んで、ガラスケースの空いている台をタップしよう。",
             "选中白色手办，点击玻璃柜里空着的底座。",
             "하얀 피규어를 선택하고 유리 케이스의 빈 받침대를 탭하자."),
    32: hint("The plate on the case says to line the figurines up as in the photo. There is a photo of the "
             "three by the door.",
             "ケースのプレートには写真と同じ順に並べてとある。ドアの横に3匹の写真がある。",
             "柜子的牌子上写着按照片的顺序摆好手办。门边有一张三只猪的照片。",
             "케이스 팻말에 사진과 똑같은 순서로 세우래. 문 옆에 세 마리의 사진이 있어."),
    33: hint("Line the figurines up as in the photo: Shiro, Pinky, Kuro from the left. Tap one to lift it, "
             "then tap another to swap them.",
             "写真と同じ順に並べよう：左からシロ、ピンキー、クロ。タップで持ち上げ、別の台をタップで入れ替え。",
             "按照片的顺序摆好手办：从左到右小白、粉粉、小黑。点击一个抬起，再点击另一个交换。",
             "사진처럼 피규어를 세우자: 왼쪽부터 시로, 핑키, 쿠로. 탭해서 들고 다른 걸 탭하면 바뀌어.",
             clue=[32]),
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
