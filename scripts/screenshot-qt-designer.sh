#!/usr/bin/env bash
# Starts Qt Designer on a virtual X server (Xvfb) with our Qt Designer plugin and captures the
# screen: the widget box shows the groups "Kalvento Designer" and "KvComponents" (Qt's own groups
# closed) beside a form holding some of our widgets.
#   scripts/screenshot-qt-designer.sh PLUGIN_ROOT OUT.png
# PLUGIN_ROOT holds designer/libkalvento_designer_plugin.so (BUILD/plugins/qt). Exits with 77
# (skipped) when Qt Designer, xvfb-run or imagemagick's import is missing.
set -euo pipefail
plugin_root=$(realpath "$1")
out=$2

designer=$(command -v designer || true)
[ -z "$designer" ] && [ -x /usr/lib/qt6/bin/designer ] && designer=/usr/lib/qt6/bin/designer
for need in "$designer" "$(command -v xvfb-run || true)" "$(command -v import || true)"; do
  if [ -z "$need" ]; then
    echo "skipped: Qt Designer (designer-qt6), xvfb-run (xvfb) and import (imagemagick) are needed"
    exit 77
  fi
done
if [ ! -f "$plugin_root/designer/libkalvento_designer_plugin.so" ]; then
  echo "no plugin in $plugin_root/designer" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt Designer's own settings: one main window with docked tools, no new-form dialog, and Qt's
# widget groups closed so that ours show.
mkdir -p "$work/config/QtProject"
cat > "$work/config/QtProject/Designer.conf" <<'CONF'
[General]
UI\currentMode=2
newFormDialog\ShowOnStartup=false

[WidgetBox]
Closed%20categories=Layouts, Spacers, Buttons, Item Views (Model-Based), Item Widgets (Item-Based), Containers, Input Widgets, Display Widgets
CONF
cat > "$work/report-form.ui" <<'UI'
<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>ReportForm</class>
 <widget class="QWidget" name="ReportForm">
  <property name="geometry"><rect><x>0</x><y>0</y><width>560</width><height>420</height></rect></property>
  <property name="windowTitle"><string>Report form</string></property>
  <widget class="klv::TKvRuler" name="kvRuler">
   <property name="geometry"><rect><x>10</x><y>10</y><width>540</width><height>24</height></rect></property>
  </widget>
  <widget class="klv::TKvFontNamesCombo" name="kvFontNamesCombo">
   <property name="geometry"><rect><x>10</x><y>44</y><width>180</width><height>26</height></rect></property>
  </widget>
  <widget class="klv::TKvFontSizesCombo" name="kvFontSizesCombo">
   <property name="geometry"><rect><x>200</x><y>44</y><width>60</width><height>26</height></rect></property>
  </widget>
  <widget class="klv::TColorButton" name="colorButton">
   <property name="geometry"><rect><x>270</x><y>44</y><width>60</width><height>26</height></rect></property>
  </widget>
  <widget class="klv::TKvNumberEdit" name="kvNumberEdit">
   <property name="geometry"><rect><x>340</x><y>44</y><width>100</width><height>26</height></rect></property>
  </widget>
  <widget class="klv::TKlvPreview" name="klvPreview">
   <property name="geometry"><rect><x>10</x><y>80</y><width>540</width><height>330</height></rect></property>
  </widget>
 </widget>
</ui>
UI

mkdir -p "$(dirname "$out")"
rm -f "$out"
export XDG_CONFIG_HOME="$work/config" QT_PLUGIN_PATH="$plugin_root" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
  "$1" "$2" > "$3/designer.log" 2>&1 &
  pid=$!
  sleep 8
  import -window root "$3/screen.png"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' capture "$designer" "$work/report-form.ui" "$work" "$out"
cat "$work/designer.log"
# The screen without the empty (black) root window around Qt Designer.
[ -f "$work/screen.png" ] && convert "$work/screen.png" -bordercolor black -border 1 -trim +repage "$out"
if grep -qi "kalvento.*\(cannot\|could not\|failed\)" "$work/designer.log"; then
  echo "Qt Designer did not load the plugin" >&2
  exit 1
fi
[ -s "$out" ] || { echo "no screenshot written" >&2; exit 1; }
echo "wrote $out"
