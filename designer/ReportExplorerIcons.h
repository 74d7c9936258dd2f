#pragma once
// The image list of the report explorer, in its fixed order: 0 table dataset, 1 query dataset,
// 2 client (in-memory) dataset, 3 other dataset, 4 field, 5 folder, 6 variable or item,
// 7 + band type (7 to 17), and from 18 one glyph per registered control class in palette order.

#include <QIcon>
#include <QList>

namespace klv {

class TDataSet;

enum TExplorerImage {
    eiTableDataset,
    eiQueryDataset,
    eiClientDataset,
    eiOtherDataset,
    eiField,
    eiFolder,
    eiVariable,
    eiFirstBand,
    eiFirstControl = eiFirstBand + 11,
};

// The image of a dataset: SQL datasets are queries, memory datasets client datasets; a table
// image has no dataset class of its own here (a table is read through a query).
int DatasetImage(const TDataSet& dataset);

// The images, glyphs of the controls included, for the classes registered now.
QList<QIcon> ExplorerImages();

}  // namespace klv
