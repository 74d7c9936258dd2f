#!/usr/bin/env bash
# The main job: builds Kalvento (Release, build/release), creates the demo database and the
# sample report definitions when they are missing, and renders the sales sample from the demo
# database to a PDF and to a prepared report (.qdx) with the `kalvento` command line, printing
# where the files are.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
out="$build/demo"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kalvento-cli kalvento-make-demo-db kalvento-sample-reports
mkdir -p "$out"
if [[ ! -f "$build/demo.db" ]]; then
    "$build/examples/kalvento-make-demo-db" "$build/demo.db"
fi
if [[ ! -f "$out/sales.klv" ]]; then
    "$build/examples/kalvento-sample-reports" "$out" >/dev/null
fi

kalvento="$build/apps/kalvento/kalvento"
data="Sales=sqlite:$build/demo.db?sql=@$out/sales.sql"
echo "+ kalvento render $out/sales.klv --data '$data' -o $out/sales.pdf"
"$kalvento" render "$out/sales.klv" --data "$data" -o "$out/sales.pdf"
echo "+ kalvento render $out/sales.klv --data '$data' -o $out/sales.qdx"
"$kalvento" render "$out/sales.klv" --data "$data" -o "$out/sales.qdx"
"$kalvento" info "$out/sales.qdx" | grep '^Pages:'

cat <<DONE

The sales report of the demo database:
  PDF:             $out/sales.pdf
  prepared report: $out/sales.qdx   (kalvento convert $out/sales.qdx --to txt -o sales.txt)
More sample reports and how to render them:
  $build/examples/kalvento-sample-reports --database $build/demo.db $out
Put kalvento on PATH: cmake --install $build --prefix ~/.local

Look at the PDF: xdg-open $out/sales.pdf   (or as text: pdftotext -layout $out/sales.pdf - | less)
DONE
