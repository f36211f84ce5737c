#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "yearfile/workspace.h"

namespace tallyrix {

// The files that may hold the year before the one at `path`: its name with one
// of its numbers one lower ("2016.exv" → "2015.exv", "令和8年度.exv" →
// "令和7年度.exv", "shop_08.exv" → "shop_07.exv"), in the same folder.
QStringList previousYearNames(const QString& path);

// The year before the open one, read, when one is at hand: the file this year
// was carried over from in this run, else a file beside it named as above
// whose header starts its year one year earlier. The year file records no
// origin (older versions must go on reading it as it is), so that is all there
// is to go by. Nothing when no such file can be read.
std::unique_ptr<Workspace> readPreviousYear(const Workspace& ws, const QDate& today);

}  // namespace tallyrix
