#!/usr/bin/env bash
# A seeded run repeats: saloon-demo run twice with the same arguments prints the same lines (who
# came in, the cash, the floor left clear), and ends with 0 both times.
#
#     repeat_test.sh DEMO ARGUMENTS...
set -u
DEMO="$1"
shift
first="$("$DEMO" "$@")" || { echo "FAIL: the first run ended with $?: $first"; exit 1; }
second="$("$DEMO" "$@")" || { echo "FAIL: the second run ended with $?: $second"; exit 1; }
echo "$first"
if [ "$first" != "$second" ]; then
  echo "FAIL: the second run differs:"
  echo "$second"
  exit 1
fi
echo "the run repeats"
