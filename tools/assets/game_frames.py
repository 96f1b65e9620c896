#!/usr/bin/env python3
"""The frames the game itself shows, packed into its own atlases in Resources/game/.

    tools/assets/game_frames.py FRAMES_DIR GAME_DIR     (moves those frames of FRAMES_DIR into GAME_DIR)

The list is the room kit's (tools/roomkit/GameFrames.cpp, printed by `tamarku-room frames`); the
test GameFrames.the_game_atlases_hold_exactly_the_game_frames keeps the two equal.
"""
import os
import sys

INTERFACE = ["left_arrow", "center_arrow", "right_arrow", "close", "room_image", "room_image_1",
             "particle_dot", "particle_confetti",
             "ending_0", "ending_1", "ending_2", "ending_3"]
STAGED_SCENES = ["sup_32_on", "anim_32_0", "anim_32_1", "anim_32_sweat", "anim_32_left", "anim_32_right",
                 "anim_32_cover", "back_26", "sup_26_screen", "sup_26_screen_1", "sup_26_roulette",
                 "sup_26_needle", "back_47", "anim_47_run_0", "anim_47_run_1", "sup_47_screen_1",
                 "cloud_0", "cloud_1", "cloud_2"]
GAME_FRAMES = [n + ".png" for n in INTERFACE + STAGED_SCENES]


def main(frames, game):
    os.makedirs(game, exist_ok=True)
    missing = [n for n in GAME_FRAMES if not os.path.exists(os.path.join(frames, n))]
    if missing:
        sys.exit("game_frames.py: not drawn: " + ", ".join(missing))
    for n in GAME_FRAMES:
        os.replace(os.path.join(frames, n), os.path.join(game, n))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
