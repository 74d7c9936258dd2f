#!/usr/bin/env bash
# Starts the CUPS scheduler on this machine when it is not running and adds the cups-pdf queue
# "KalventoPDF" that the printing tests print to. Idempotent. Prints the folder where cups-pdf
# writes the jobs of the calling user on its last line; exits 1 (with a message) when CUPS
# cannot be started here, so that callers can skip their printing tests.
set -uo pipefail
queue=${KLV_CUPS_QUEUE:-KalventoPDF}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { echo "start-cups: cups is not installed" >&2; exit 1; }
[ -e /usr/lib/cups/backend/cups-pdf ] || { echo "start-cups: the cups-pdf backend is not installed" >&2; exit 1; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo -n"

running() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! running; then
  $sudo mkdir -p /run/cups 2>/dev/null
  $sudo cupsd || { echo "start-cups: cupsd did not start" >&2; exit 1; }
  for _ in $(seq 50); do running && break; sleep 0.1; done
fi
running || { echo "start-cups: the scheduler does not answer" >&2; exit 1; }

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  $sudo lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || { echo "start-cups: cannot add $queue" >&2; exit 1; }
fi
# Poppler's cairo renderer keeps the text of our PDF jobs searchable through the PostScript step.
$sudo lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo 2>/dev/null || true
$sudo cupsenable "$queue" >/dev/null 2>&1 || true
$sudo cupsaccept "$queue" >/dev/null 2>&1 || true

# cups-pdf writes into "Out" of its configuration, ${HOME} being the home of the job's owner.
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
[ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
echo "$out" | sed -e "s|\${HOME}|$HOME|g" -e "s|\${USER}|$(id -un)|g"
