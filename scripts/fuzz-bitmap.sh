#!/bin/sh
# Runs the PDF writer's bitmap reader under libFuzzer and the sanitizers: fuzz-bitmap.sh [seconds]
# Needs clang and libclang-rt-dev, which the build does not.
set -eu
cd "$(dirname "$0")/.."
work=build-fuzz
mkdir -p $work/corpus

for kind in "-monochrome" "-colors 16" "-type Palette" "-type TrueColor"; do
    convert rose: -resize 21x19 $kind -compress none "BMP3:$work/corpus/seed$(echo "$kind" | tr -d ' ').bmp"
done
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc \
    tests/pdf/bitmap_fuzzer.cpp src/pdf/bitmap.cpp src/platform/values/number.cpp \
    $(pkg-config --cflags --libs Qt6Core) -o $work/bitmap_fuzzer
$work/bitmap_fuzzer -max_total_time="${1:-60}" -artifact_prefix=$work/ $work/corpus
