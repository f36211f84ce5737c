#pragma once

#include <QString>
#include <optional>

namespace tallyrix {

// The choices the print page keeps per report in its settings file.
struct ReportSettings {
    int paper = 0;   // [Paper_Sel]
    int font = 0;    // [Font_Sel]: 0 "ゴシック", 1 "明　朝"
    int column = 0;  // [Kamoku_Sel]: 0 "あり", 1 "なし"
    int colour = 0;  // [Color_Sel]: 0 GRAY, 1 BLUE, 2 PINK, 3 WHITE
    int zoom = 100;  // [TrackBar1]: the preview's zoom in percent
    // [Minus_Sel]: a negative balance on a form, 0 without its sign (in red
    // when negatives are red), 1 with "-", 2 after "△". Files of before lack it: 0.
    int minus = 0;
};

// Reads the file over `settings`: a key the file lacks keeps its value; values
// that are not numbers read 0 (the zoom 50). A missing file changes nothing.
void readReportSettings(const QString& fileName, ReportSettings& settings);
// Rewrites the file whole in its key order.
void writeReportSettings(const QString& fileName, const ReportSettings& settings);

// The printer file of a report and paper: "[PrinterIndex]=" + the printer's
// index in the printer list when it was chosen, and "[PrinterName]=" + its
// name, which is what counts (files written before hold only the index).
struct RememberedPrinter {
    QString name;              // empty: only the index is known
    std::optional<int> index;  // nothing when the file is missing
};
RememberedPrinter readRememberedPrinter(const QString& fileName);
void writeRememberedPrinter(const QString& fileName, const RememberedPrinter& printer);

}  // namespace tallyrix
