#!/usr/bin/env bash
# Prints a data file of COUNT generated games (about 110 bytes each, CR LF line ends), the file
# the start-up benchmark and the load count read: bench/generated-games.sh COUNT
set -euo pipefail
awk -v games="$1" 'BEGIN {
    for (i = 0; i < games; ++i) {
        printf "\"%02d\" :%d, :%d, \"Continents %d\" \"Standard map\" \"Prince\" \"7 rivals\"\r\n",
               i % 100, 8000 + i % 4000, i % 21 - 10, i
        printf "[%d, %d, %d, %d, %d, %d]\r\n", 1400 + i % 200, 1500 + i % 200,
               1700 + i % 200, 1600 + i % 200, 1450 + i % 200, 1650 + i % 200
    }
}'
