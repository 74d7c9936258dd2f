#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests, the benchmarks, the demo and the
# interop checks need. Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
  # Qt 6 and its plugins
  qt6-base-dev libgl-dev libqt6sql6-sqlite libqt6sql6-psql qt6-image-formats-plugins
  # the Qt Designer plugin (headers, Qt6::Designer needs Qt6::OpenGL) and Qt Designer itself with
  # imagemagick's import for its screenshot
  qt6-tools-dev libqt6opengl6-dev designer-qt6 imagemagick
  # libraries used directly
  libsqlite3-dev zlib1g-dev libfontconfig-dev sqlite3
  # fonts with the metrics of the common Windows faces
  fontconfig fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # external readers of our output (interop tests)
  qpdf poppler-utils libtiff-tools python3 python3-xlrd emf2svg libwmf-bin gsfonts
  # printing onto a real queue (scripts/start-cups.sh) and window screenshots under X
  cups cups-pdf cups-filters xvfb xauth
  # LibreOffice headless reads the worksheet exports back (interop tests)
  libreoffice-calc-nogui
  # bitmap readers of the picture exports (interop tests)
  netpbm file
  # an independent barcode encoder for the barcode cross-check
  python3-reportlab
  # readers of the HTML, XML and RTF exports
  chromium libxml2-utils python3-html5lib libreoffice-writer-nogui
  # a fixed clock for the runs compared with kept outputs
  faketime
  # a face with CJK glyphs for the PDF font fallback
  fonts-wqy-zenhei
  # a private PostgreSQL server for the Qt SQL interop test (scripts/with-postgres.sh)
  postgresql
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
