#!/usr/bin/env bash
# Rewrites the kept outputs of the demo reports (tests/data/golden) from the current build, after
# a change that is meant to alter them; review them with `git diff --stat tests/data/golden`.
#   scripts/update-goldens.sh [BUILD_DIR]     (default build/debug, which must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/debug}
KLV_UPDATE_GOLDENS=1 QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -R 'CliGolden\.'
