#!/usr/bin/env python3
"""The peer report written with ReportLab (Debian python3-reportlab), the idiomatic way: platypus
flowables, one table per category with the note wrapped by simpleSplit into a multi-line cell (a
Paragraph per note costs twice the time), and "Page N of M" from a canvas that keeps its pages
until the count is known.

    peer_reportlab.py DATA.csv OUT.pdf
"""
import csv
import sys

from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.lib.utils import simpleSplit
from reportlab.pdfgen import canvas
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle

PX = 0.75  # one screen pixel (96 per inch) in points, as the Kalvento design is drawn

NOTE = ParagraphStyle("note", fontName="Helvetica", fontSize=7.5, leading=9)
CELLS = TableStyle([
    ("FONT", (0, 0), (-1, -1), "Helvetica", 7.5, 9),
    ("VALIGN", (0, 0), (-1, -1), "TOP"),
    ("LEFTPADDING", (0, 0), (-1, -1), 0),
    ("TOPPADDING", (0, 0), (-1, -1), 1),
    ("BOTTOMPADDING", (0, 0), (-1, -1), 1),
])
WIDTHS = [w * PX for w in (155, 45, 75, 85, 75, 250)]


def money(value):
    return f"{value:.2f}"


class NumberedCanvas(canvas.Canvas):
    """Holds every page's drawing until the end, then writes them with the page count."""

    def __init__(self, *args, **kwargs):
        canvas.Canvas.__init__(self, *args, **kwargs)
        self._saved = []

    def showPage(self):
        self._saved.append(dict(self.__dict__))
        self._startPage()

    def save(self):
        count = len(self._saved)
        for state in self._saved:
            self.__dict__.update(state)
            self.setFont("Helvetica", 7.5)
            self.drawString(300 * PX + 10 * mm, 10 * mm, f"Page {self._pageNumber} of {count}")
            canvas.Canvas.showPage(self)
        canvas.Canvas.save(self)


def header(canv, doc):
    canv.setFont("Helvetica", 7.5)
    canv.drawString(doc.leftMargin, A4[1] - doc.topMargin + 4 * mm, "Wholesale order lines")


def totals_row(label, values):
    count, total = len(values), sum(values)
    return [label, "", "", str(count), money(total), money(total / count if count else 0)]


def story(rows):
    flow = [Paragraph("Order lines by category", ParagraphStyle("title", fontName="Helvetica", fontSize=10))]
    everything = []
    category, lines, values = None, [], []

    def close_group():
        if category is None:
            return
        table = Table(lines + [totals_row("", values)], colWidths=WIDTHS, style=CELLS, repeatRows=0)
        flow.extend([Paragraph(category, NOTE), table, Spacer(1, 4)])

    for row in rows:
        if row["category"] != category:
            close_group()
            category, lines, values = row["category"], [], []
        value = int(row["quantity"]) * float(row["price"])
        values.append(value)
        everything.append(value)
        year, month, day = (int(part) for part in row["ordered"].split("-"))
        lines.append([row["product"], row["quantity"], money(float(row["price"])), f"{month}/{day}/{year}",
                      "discount" if float(row["discount"]) > 0 else "list price",
                      "\n".join(simpleSplit(row["note"], "Helvetica", 7.5, WIDTHS[5]))])
    close_group()
    flow.append(Table([totals_row("Grand totals", everything)], colWidths=WIDTHS, style=CELLS))
    return flow


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: peer_reportlab.py DATA.csv OUT.pdf")
    with open(sys.argv[1], newline="", encoding="utf-8") as data:
        flow = story(csv.DictReader(data))
    doc = SimpleDocTemplate(sys.argv[2], pagesize=A4, leftMargin=10 * mm, rightMargin=10 * mm,
                            topMargin=15 * mm, bottomMargin=15 * mm)
    doc.build(flow, onFirstPage=header, onLaterPages=header, canvasmaker=NumberedCanvas)


if __name__ == "__main__":
    main()
