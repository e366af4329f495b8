#!/usr/bin/env bash
# Draws the window's pictograms and synthesises its cuckoo call into
# app/Resources/. The generated files are committed; run this only to change
# them. Needs the Debian packages imagemagick (convert) and sox.
#
# Every picture is a PNG with 8-bit RGBA pixels (PNG32), drawn at 256 x 256
# with flat shapes and thick strokes so that it still reads at 32 x 32 on the
# tool bar; the two credit badges are also scaled down to 48 x 48. The sound is
# 16-bit mono PCM at 44 100 Hz, 15 424 samples long (30 848 bytes).
set -euo pipefail
cd "$(dirname "$0")/../app/Resources"

command -v convert >/dev/null || { echo "make-resources: needs convert (imagemagick)" >&2; exit 1; }
command -v sox >/dev/null || { echo "make-resources: needs sox" >&2; exit 1; }

# Drops time stamps and other text chunks so the files only change when the
# drawing does.
png_out=(-define png:exclude-chunks=date,time,tEXt,zTXt,iTXt -strip)

# draw FILE OPTIONS...: one 256 x 256 picture on a transparent ground. Every
# -draw primitive gets round line joins and caps.
draw() {
    local file=$1 arg round=
    local options=()
    shift
    for arg in "$@"; do
        options+=("$round$arg")
        round=
        if [ "$arg" = -draw ]; then round="stroke-linejoin round stroke-linecap round "; fi
    done
    convert -size 256x256 xc:none "${options[@]}" "${png_out[@]}" "PNG32:$file"
}

# The round badge every blue picture shares: a white rim, a body in the given
# blue and a soft light at the top; then the rest of the drawing.
draw_badge() {
    local file=$1 body=$2
    shift 2
    draw "$file" \
        -fill white -stroke none -draw "circle 128,128 128,6" \
        -fill "$body" -draw "circle 128,128 128,16" \
        -fill '#ffffff2a' -draw "ellipse 128,78 84,50 0,360" \
        "$@"
}

# Difficulty bars: N of four rising bars filled white, the rest faint; the
# drawing options go into the array bars.
level_bars() {
    local filled=$1 i x top
    bars=(-stroke none)
    for i in 0 1 2 3; do
        x=$((62 + i * 36))
        top=$((170 - (i + 1) * 24))
        if [ "$i" -lt "$filled" ]; then
            bars+=(-fill white)
        else
            bars+=(-fill '#ffffff38')
        fi
        bars+=(-draw "roundrectangle $x,$top $((x + 24)),190 5,5")
    done
}

# --- level badges: one blue family, darker and fuller as the level rises ---
level_bars 1
draw_badge blue_very_easy.png '#4fa8f5' "${bars[@]}"
level_bars 2
draw_badge blue-easy.png '#3590e6' "${bars[@]}"
level_bars 3
draw_badge blue_normal.png '#2474cf' "${bars[@]}"
level_bars 4
draw_badge blue_hard.png '#1856a8' "${bars[@]}"

# A completed game: a bold tick.
draw_badge blue_resolved.png '#2474cf' \
    -fill none -stroke white -strokewidth 30 \
    -draw "polyline 72,132 112,172 186,90"

# An empty board: a 3 x 3 grid of empty boxes.
draw_badge blue_empty.png '#2474cf' \
    -fill none -stroke white -strokewidth 10 \
    -draw "rectangle 74,74 182,182" \
    -strokewidth 8 \
    -draw "line 110,74 110,182" -draw "line 146,74 146,182" \
    -draw "line 74,110 182,110" -draw "line 74,146 182,146"

# Information: a white "i".
draw_badge about.png '#2474cf' \
    -fill white -stroke none \
    -draw "circle 128,76 128,58" \
    -draw "roundrectangle 110,106 146,200 10,10"

# Forward and back arrows on the blue badge, for the tooltips.
arrow_right="polygon 62,108 140,108 140,70 200,128 140,186 140,148 62,148"
arrow_left="polygon 194,108 116,108 116,70 56,128 116,186 116,148 194,148"
draw_badge blue_make_move.png '#2474cf' -fill white -stroke none -draw "$arrow_right"
draw_badge blue_retract_move.png '#2474cf' -fill white -stroke none -draw "$arrow_left"

# The tool bar's own arrows: green forward, amber back, dark outline.
draw make_move.png -fill '#34a853' -stroke '#1d6b31' -strokewidth 10 \
    -draw "polygon 20,98 138,98 138,36 236,128 138,220 138,158 20,158"
draw retract_move.png -fill '#f5a623' -stroke '#a86a0c' -strokewidth 10 \
    -draw "polygon 236,98 118,98 118,36 20,128 118,220 118,158 236,158"

# An open folder: the back with its tab, a sheet inside, the front flap tilted open.
draw open_game.png -stroke '#8a5a00' -strokewidth 8 \
    -fill '#e0a526' -draw "polygon 20,52 92,52 112,74 222,74 222,214 20,214" \
    -fill white -stroke '#9a9a9a' -strokewidth 6 -draw "polygon 52,92 200,92 200,180 52,180" \
    -fill '#ffd24d' -stroke '#8a5a00' -strokewidth 8 -draw "polygon 20,214 222,214 246,112 56,112"

# A floppy disk: dark body with a cut corner, metal shutter, white label.
draw save_game.png -stroke '#1b2a3a' -strokewidth 8 \
    -fill '#2f4f75' -draw "polygon 24,24 200,24 232,56 232,232 24,232" \
    -fill '#d5dbe2' -stroke none -draw "rectangle 68,28 184,96" \
    -fill '#2f4f75' -draw "rectangle 148,38 170,86" \
    -fill white -stroke '#1b2a3a' -strokewidth 4 -draw "roundrectangle 52,136 204,226 8,8" \
    -stroke '#9aa7b4' -strokewidth 6 -draw "line 70,164 186,164" -draw "line 70,194 186,194"

# A printer: paper going in at the back, grey body, printed sheet in front.
draw printer.png \
    -fill white -stroke '#6b6b6b' -strokewidth 6 -draw "rectangle 66,20 190,110" \
    -fill '#5d6670' -stroke '#2e3338' -strokewidth 8 -draw "roundrectangle 18,92 238,190 18,18" \
    -fill '#3d434a' -stroke none -draw "rectangle 48,150 208,170" \
    -fill '#4cd964' -draw "circle 206,118 206,108" \
    -fill white -stroke '#6b6b6b' -strokewidth 6 -draw "polygon 62,160 194,160 206,240 50,240" \
    -stroke '#1f5fbf' -strokewidth 8 -draw "line 78,188 178,188" -draw "line 76,214 180,214"

# A new game (in the collection only): a blank sheet with a green plus.
draw new_game.png \
    -fill white -stroke '#7a7a7a' -strokewidth 8 -draw "polygon 40,16 160,16 208,64 208,240 40,240" \
    -fill '#dcdcdc' -draw "polygon 160,16 160,64 208,64" \
    -fill '#34a853' -stroke white -strokewidth 8 -draw "circle 178,196 178,140" \
    -fill white -stroke none -draw "rectangle 170,164 186,228" -draw "rectangle 146,188 210,204"

# The credit badges: a smiling face in sunglasses and a rose.
cool=(-stroke none -fill '#ffd84a' -draw "circle 128,134 128,62"
      -fill '#202020' -draw "roundrectangle 74,104 124,136 12,12" -draw "roundrectangle 132,104 182,136 12,12"
      -stroke '#202020' -strokewidth 8 -draw "line 118,112 138,112"
      -fill none -strokewidth 10 -draw "arc 90,130 166,182 20,160")
draw_badge blue-about-cool.png '#2474cf' "${cool[@]}"
rose=(-stroke '#8e1040' -strokewidth 5
      -fill '#3a9a3a' -stroke '#22662a' -draw "ellipse 92,176 26,12 210,360" -draw "ellipse 164,176 26,12 180,330"
      -stroke '#8e1040'
      -fill '#e83e72' -draw "circle 128,82 128,50" -draw "circle 164,110 164,78" -draw "circle 150,154 150,122"
      -draw "circle 106,154 106,122" -draw "circle 92,110 92,78"
      -fill '#c21d55' -draw "circle 128,122 128,90"
      -fill '#ff86aa' -stroke none -draw "circle 128,122 128,106")
draw_badge blue-about-rose.png '#2474cf' "${rose[@]}"
for name in blue-about-cool blue-about-rose; do
    convert "$name.png" -filter Lanczos -resize 48x48 "${png_out[@]}" "PNG32:$name-48.png"
done

# --- the cuckoo: two soft, flute-like notes falling a major third ---
# Each note is a sine with a little octave for colour, swelling in and dying
# away; a short rest keeps the notes apart. The result is cut or padded to
# exactly 15 424 samples.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
note() {
    local out=$1 freq=$2 len=$3
    sox -D -n -r 44100 -b 16 -c 1 "$tmp/a.wav" synth "$len" sine "$freq" vol 0.85
    sox -D -n -r 44100 -b 16 -c 1 "$tmp/b.wav" synth "$len" sine "$((freq * 2))" vol 0.12
    sox -D -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav"
    sox -D "$tmp/c.wav" "$out" fade q 0.02 "$len" 0.09
}
note "$tmp/hi.wav" 740 0.13
note "$tmp/lo.wav" 587 0.19
sox -D -n -r 44100 -b 16 -c 1 "$tmp/rest.wav" trim 0 0.025
sox -D "$tmp/hi.wav" "$tmp/rest.wav" "$tmp/lo.wav" "$tmp/call.wav" gain -n -3
sox -D "$tmp/call.wav" "$tmp/long.wav" pad 0 0.05
sox -D "$tmp/long.wav" -r 44100 -b 16 -c 1 -e signed-integer -t wavpcm cuckoo.wav trim 0 15424s

echo "make-resources: wrote $(ls | wc -l) files to app/Resources"
