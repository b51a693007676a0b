#!/bin/sh
# Remakes the BMP files of the reader's tests from the three pictures here,
# each in a kind of BMP that ImageMagick writes as paint programs do. The
# 16-bit ones lose colour, so what ImageMagick reads back from them is kept
# beside them as the expected picture.
set -eu
cd "$(dirname "$0")"
convert two.png -colors 2 -type palette BMP3:1bit.bmp
convert eight.png -type palette BMP3:4bit.bmp
convert many.png -type palette -compress none BMP3:8bit.bmp
convert many.png -type palette -compress RLE BMP3:rle8.bmp
convert many.png -type palette BMP2:os2-8bit.bmp
convert many.png -type truecolor BMP2:os2-24bit.bmp
convert many.png -type truecolor BMP3:24bit.bmp
convert many.png -alpha on BMP:32bit-alpha.bmp
for masks in RGB565 RGB555; do
  convert many.png -type truecolor -define bmp:subtype=$masks BMP:16bit-$masks.bmp
  convert 16bit-$masks.bmp 16bit-$masks.png
done
