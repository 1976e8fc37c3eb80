#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests' build is
# scripts/test.sh's), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh geometry
exec build/app/geometry "$@"
