#!/usr/bin/env bash
# Screenshots of the game for the README, made with the headless runner so they can be made
# again: the main menu, a salon mid-treatment, the style grid, the photo frame and the
# reward popup.
#   tools/visits/make_screenshots.sh [GAME_BINARY] [OUT_DIR]
# Defaults: build/tuftalon and build/screenshots. Each run uses a fresh data folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-build/tuftalon}"
out="${2:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# N move events jittering round a point: a finger rubbing there.
rub_moves() {  # x y n
    local x=$1 y=$2 n=$3 i
    for ((i = 0; i < n; i++)); do
        echo "move $((x + (i % 5) * 3 - 6)) $((y + (i % 3) * 3 - 3))"
    done
}

# One tool from its button to the head: down, N moves over the head, up.
use_tool() {  # tool moves wait
    echo "carry SpaCat.csb:btn$1 SpaCat.csb:dummy $2"
    echo "wait $3"
}

# Every tool of the cat salon up to the style grid.
all_tools_to_style_grid() {
    echo "wait 6"                  # the tool bar comes in
    use_tool 0 245 3               # shampoo
    use_tool 1 245 3               # shower
    use_tool 2 245 3               # towel
    use_tool 3 1010 3              # dryer
    use_tool 4 245 7.5             # comb, then the second set of buttons comes in
    use_tool 5 3 7.5               # hand shower (a show)
    use_tool 6 3 6.5               # scissors (a show)
    use_tool 7 1010 3              # growth spray
    use_tool 8 245 3               # rollers
    use_tool 9 3 12                # straightener (a show), then the last two buttons
    echo "tap SpaCat.csb:btn10"    # the style grid comes in
    echo "wait 1.5"
}

colour_and_finish() {  # style_item colour_item
    echo "tap SpaCat.csb:Stylegrid/item$1"
    echo "wait 3.6"
    if (($2 >= 6)); then           # items 6 to 11 are on the grid's second page
        echo "tap SpaCat.csb:Colourgrid/girdbtn0"
        echo "wait 0.5"
    fi
    echo "tap SpaCat.csb:Colourgrid/item$2"
    echo "wait 3.6"
    use_tool 11 245 3              # the colour bottle
    echo "wait 10"                 # the ad-loading overlay runs its course and the banner is ready
    echo "tap promotion/BigBannerland.csb:cross"
    echo "wait 2.5"                # the salon sees the banner closed
}

run() {  # name start script
    local name=$1 start=$2 script=$3
    local data="$work/data-$name"
    mkdir -p "$data"
    "$game" --headless --no-ads --data-dir "$data" --gallery-dir "$work/gallery" \
        ${start:+--start "$start"} --script "$script" >"$work/$name.log" 2>&1 || {
        echo "screenshots: $name failed, see its log:" >&2
        tail -20 "$work/$name.log" >&2
        return 1
    }
}

# 1. The main menu, as it comes up on a fresh install (with the cookies notice).
{
    echo "wait 7"
    echo "shot $out/main-menu.png"
} >"$work/menu.script"
run menu "" "$work/menu.script"

# 2. A salon mid-treatment: the shampoo half done, the finger still on the head.
{
    echo "wait 6"
    echo "down 400 122"            # the shampoo
    rub_moves 470 445 200          # over the crown: the lather builds up
    echo "wait 0.1"                # one frame, so the shot shows the last moves
    echo "shot $out/salon.png"
    echo "up 470 445"
} >"$work/salon.script"
run salon GamePlaySceneCatSpa "$work/salon.script"

# 3 and 4. The style grid, then after styling, colouring and the camera, the photo frame.
{
    all_tools_to_style_grid
    echo "shot $out/style-grid.png"
    colour_and_finish 6 1
    echo "tap 200 40"              # the camera
    echo "wait 2"
    echo "shot $out/photo-frame.png"
} >"$work/photo.script"
run photo GamePlaySceneCatSpa "$work/photo.script"

# 5. The challenge: the first look (the cat, style 1, colour 7) done right, and the reward.
{
    echo "wait 10"                 # the play-mode selection's ad overlay and big banner
    echo "tap promotion/BigBannerland.csb:cross"
    echo "wait 2.5"
    echo "tap selection1.csb:btnback0"   # the challenge mode
    echo "wait 2"
    echo "tap selectionHairStyle.csb:btn0"
    echo "wait 1"
    all_tools_to_style_grid
    colour_and_finish 0 6
    echo "tap 280 40"              # done: judged, the popup celebrates
    echo "wait 2.5"
    echo "shot $out/reward.png"
} >"$work/reward.script"
run reward GamePlaySceneSelection "$work/reward.script"

echo "screenshots: written to $out"
