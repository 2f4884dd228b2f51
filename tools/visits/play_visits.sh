#!/usr/bin/env bash
# Plays whole visits of the four salons headless and takes a shot after every stage, so the
# look of each tool, style and colour on each animal can be checked by eye:
#   tools/visits/play_visits.sh [GAME_BINARY] [OUT_DIR] [SHEETS_DIR]
# Defaults: build/tuftalon, build/visits and OUT_DIR/contact-sheets. Per animal OUT_DIR/<animal>/
# gets the stage shots of one visit (00-start .. 15-photoframe), style-<item>.png for the
# twelve styles, final-s<style>-c<colour>.png (style 0 in all twelve colours, and each style
# in its own colour), the challenge popup, each run's trace and log; SHEETS_DIR/<animal>.png
# is a labelled contact sheet of every stage, style and colour (made with assetgen_sheet,
# built beside the game). A run that fails is named on standard error and the script ends
# with status 1.
set -uo pipefail
game="${1:-build/tuftalon}"
out="${2:-build/visits}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
sheets="${3:-$out/contact-sheets}"
mkdir -p "$sheets"
sheet_tool="$(dirname "$game")/tools/assetgen/assetgen_sheet"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One tool from its button to the head: down, N moves over the head, up; then a wait.
use_tool() {  # file tool moves wait
    echo "carry $1.csb:btn$2 $1.csb:dummy $3"
    echo "wait $4"
}

# Tools 0 to 9, a shot after each when full is 1; then the style grid comes in.
tools_to_style_grid() {  # file full dir
    local f=$1 full=$2 dir=$3
    shot() { if [ "$full" = 1 ]; then echo "shot $dir/$1.png"; fi; }
    echo "wait 6"; shot 00-start
    use_tool "$f" 0 245 3; shot 01-foam
    use_tool "$f" 1 245 3; shot 02-rinsed
    use_tool "$f" 2 245 3; shot 03-towelled
    use_tool "$f" 3 1010 3; shot 04-dried
    use_tool "$f" 4 245 7.5; shot 05-combed
    use_tool "$f" 5 3 2; shot 06a-handshower-mid; echo "wait 5.5"; shot 06-handshower
    use_tool "$f" 6 3 2; shot 07a-cut-mid; echo "wait 4.5"; shot 07-cut
    use_tool "$f" 7 1010 3; shot 08-grown
    use_tool "$f" 8 245 3; shot 09-curled
    use_tool "$f" 9 3 3; shot 10a-straight-mid; echo "wait 9"; shot 10-straightened
    echo "tap $f.csb:btn10"; echo "wait 1.5"; shot 11-stylegrid
}

# Style item s, colour item c, the colour bottle, the big banner closed; shot names start
# with the prefix.
style_and_colour() {  # file s c dir full prefix
    local f=$1 s=$2 c=$3 dir=$4 full=$5 pre=$6
    if ((s >= 6)); then echo "tap $f.csb:Stylegrid/girdbtn0"; echo "wait 0.5"; fi
    echo "tap $f.csb:Stylegrid/item$s"; echo "wait 1"
    echo "shot $dir/${pre}style-$s.png"; echo "wait 2.6"
    if [ "$full" = 1 ]; then echo "shot $dir/12-colourgrid.png"; fi
    if ((c >= 6)); then echo "tap $f.csb:Colourgrid/girdbtn0"; echo "wait 0.5"; fi
    echo "tap $f.csb:Colourgrid/item$c"; echo "wait 3.6"
    use_tool "$f" 11 245 3
    echo "wait 10"                 # the ad-loading overlay runs its course
    if [ "$full" = 1 ]; then echo "shot $dir/13-banner.png"; fi
    echo "tap promotion/BigBannerland.csb:cross"; echo "wait 2.5"
    echo "shot $dir/${pre}final-s$s-c$c.png"
}

# Every stage, every style in its own colour and style 0 in every colour, cut round the
# animal and labelled, in the order of a visit.
styles=(puff mohawk pigtails bob "top knot" spikes "long waves" "side swoop" "curly halo" ponytail
        heart braids)
colours=(chocolate bubblegum sky violet mint cherry tangerine teal golden lilac lime midnight)
contact_sheet() {  # animal
    local d="$out/$1" k pics=()
    local stages=("00-start=start" "01-foam=shampoo" "02-rinsed=shower" "03-towelled=towel"
                  "04-dried=dryer" "05-combed=comb" "06-handshower=hand shower" "07-cut=scissors"
                  "08-grown=growth spray" "09-curled=rollers" "10-straightened=straightener")
    for k in "${stages[@]}"; do pics+=("$d/${k%%=*}.png=${k#*=}"); done
    for k in 0 1 2 3 4 5 6 7 8 9 10 11; do pics+=("$d/final-s$k-c$k.png=${styles[$k]}"); done
    for k in 1 2 3 4 5 6 7 8 9 10 11; do pics+=("$d/final-s0-c$k.png=puff, ${colours[$k]}"); done
    "$sheet_tool" "$sheets/$1.png" 8 240 --crop 190 40 580 540 "${pics[@]}"
}

failed=0
run() {  # dir name start script
    "$game" --headless --no-ads --data-dir "$work/data-$2" --gallery-dir "$work/gallery-$2" \
        --start "$3" --script "$4" --trace "$1/trace-$2.jsonl" >"$1/log-$2.txt" 2>&1 ||
        { echo "play_visits: $2 failed, see $1/log-$2.txt" >&2; return 1; }
}

visit() {  # file class animal s c full
    local f=$1 cls=$2 dir="$out/$3" s=$4 c=$5 full=$6 name="$3-s$4c$5"
    {
        tools_to_style_grid "$f" "$full" "$dir"
        style_and_colour "$f" "$s" "$c" "$dir" "$full" ""
        if [ "$full" = 1 ]; then echo "tap 200 40"; echo "wait 2"; echo "shot $dir/15-photoframe.png"; fi
    } >"$work/$name.script"
    run "$dir" "$name" "$cls" "$work/$name.script"
}

# The challenge: choose look BTN (after PAGES page turns), finish it with s and c, press done.
challenge() {  # file animal btn pages s c
    local f=$1 dir="$out/$2" name="$2-challenge"
    {
        echo "wait 10"; echo "tap promotion/BigBannerland.csb:cross"; echo "wait 2.5"
        echo "tap selection1.csb:btnback0"; echo "wait 2"
        for ((p = 0; p < $4; p++)); do echo "tap selectionHairStyle.csb:nextbtn0"; echo "wait 1"; done
        echo "shot $dir/r-looks.png"
        echo "tap selectionHairStyle.csb:btn$3"; echo "wait 7"
        echo "shot $dir/r-target.png"
        tools_to_style_grid "$f" 0 "$dir"
        style_and_colour "$f" "$5" "$6" "$dir" 0 r-
        echo "tap 280 40"; echo "wait 2.5"
        echo "shot $dir/r-reward.png"
    } >"$work/$name.script"
    run "$dir" "$name" GamePlaySceneSelection "$work/$name.script"
}

animals=("SpaCat GamePlaySceneCatSpa cat 0 0 0 6"
         "Spagiraff GamePlaySceneGiraffSpa giraffe 2 0 2 0"
         "SpaLion GamePlaySceneLionSpa lion 5 1 5 6"
         "SpaTiger GamePlaySceneTigerSpa tiger 1 0 1 3")
for a in "${animals[@]}"; do
    read -r f cls animal btn pages s c <<<"$a"
    mkdir -p "$out/$animal"
    pids=()
    visit "$f" "$cls" "$animal" 0 0 1 & pids+=($!)
    for k in 1 2 3 4 5 6 7 8 9 10 11; do
        visit "$f" "$cls" "$animal" "$k" "$k" 0 & pids+=($!)
        visit "$f" "$cls" "$animal" 0 "$k" 0 & pids+=($!)
    done
    challenge "$f" "$animal" "$btn" "$pages" "$s" "$c" & pids+=($!)
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    contact_sheet "$animal" || failed=1
done
echo "play_visits: written to $out"
exit "$failed"
