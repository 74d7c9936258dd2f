#!/usr/bin/python3
# Prints the bars ReportLab draws for a barcode, one "left width full|half" line per bar, in
# narrow-module units from the first bar, touching bars merged: an independent encoder for the
# cross-check test. Usage: reportlab_bars.py code39|i2of5|postnet|upca VALUE
import sys
from reportlab.graphics.barcode import code39, common, usps, eanbc
from reportlab.graphics.shapes import Rect
from reportlab.lib import colors


def flowable_rects(cls, value, **options):
    rects = []
    code = cls(value, **options)
    code.rect = lambda x, y, w, h: rects.append((x, w, h))
    code.drawHumanReadable = lambda: None
    code.draw()
    return rects


def widget_rects(widget):
    rects = []

    def walk(node):
        if isinstance(node, Rect):
            if node.fillColor is not None and node.fillColor != colors.white:
                rects.append((node.x, node.width, node.height))
            return
        for child in getattr(node, 'contents', None) or []:
            walk(child)

    walk(widget.draw())
    return rects


def bars(kind, value):
    if kind == 'code39':
        return flowable_rects(code39.Standard39, value, checksum=0, stop=1, ratio=3.0, quiet=0, barWidth=1)
    if kind == 'i2of5':
        return flowable_rects(common.I2of5, value, checksum=0, ratio=3.0, quiet=0, barWidth=1, bearers=0)
    if kind == 'postnet':
        return flowable_rects(usps.POSTNET, value, barWidth=1, spaceWidth=1)
    if kind == 'upca':
        return widget_rects(eanbc.UPCA(value=value, barWidth=1, quiet=0, humanReadable=0))
    raise SystemExit('unknown symbology ' + kind)


def main():
    rects = sorted(bars(sys.argv[1], sys.argv[2]))
    full = max(h for _, _, h in rects)
    merged = []
    for x, w, h in rects:
        if merged and abs(merged[-1][0] + merged[-1][1] - x) < 1e-6 and merged[-1][2] == h:
            merged[-1][1] += w
        else:
            merged.append([x, w, h])
    start = merged[0][0]
    for x, w, h in merged:
        print('%g %g %s' % (x - start, w, 'full' if h == full else 'half'))


main()
