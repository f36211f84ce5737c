#include "yearfile/previous_year.h"

#include <QDir>
#include <QFileInfo>

#include "core/errors.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::unique_ptr<Workspace> tryRead(const QString& path, const QDate& today) {
    if (!QFileInfo(path).isFile()) {
        return nullptr;
    }
    auto year = std::make_unique<Workspace>();
    try {
        parseYearFile(path, *year, today);
    } catch (const TallyError&) {
        // An unreadable file is no year before; the open year goes on without it.
        return nullptr;
    }
    return year;
}

}  // namespace

QStringList previousYearNames(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype stem = dot < 0 ? name.size() : dot;
    QStringList names;
    for (qsizetype i = 0; i < stem;) {
        if (!isAsciiDigit(name[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < stem && isAsciiDigit(name[j])) {
            ++j;
        }
        // Longer runs are no year numbers (a date stamp, an account number).
        const qsizetype width = j - i;
        const int number = width <= 4 ? name.mid(i, width).toInt() : 0;
        if (number > 0) {
            const QString lower = QString::number(number - 1).rightJustified(width, u'0');
            names.append(info.dir().filePath(name.left(i) + lower + name.mid(j)));
        }
        i = j;
    }
    return names;
}

std::unique_ptr<Workspace> readPreviousYear(const Workspace& ws, const QDate& today) {
    if (!ws.carriedFrom.isEmpty()) {
        if (auto year = tryRead(ws.carriedFrom, today)) {
            return year;
        }
    }
    if (ws.currentFilePath.isEmpty()) {
        return nullptr;
    }
    for (const QString& candidate : previousYearNames(ws.currentFilePath)) {
        auto year = tryRead(candidate, today);
        // A name alone proves nothing: the file must begin the year before.
        if (year && year->periods().startYear == ws.periods().startYear - 1) {
            return year;
        }
    }
    return nullptr;
}

}  // namespace tallyrix
