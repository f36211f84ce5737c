#include "cli/data_folder_command.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "core/errors.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "entry/description_lists.h"
#include "entry/title_master_model.h"
#include "entry/title_sides.h"
#include "ledger/holidays.h"
#include "settings/layout.h"
#include "yearfile/book.h"

namespace tallyrix {
namespace {

QString joined(const auto& numbers) {
    QStringList texts;
    for (int n : numbers) {
        texts.append(QString::number(n));
    }
    return texts.join(u' ');
}

// What one check found: lines of facts and the problems, files named within
// the data folder.
struct Findings {
    QString folder;
    QString text;
    int problems = 0;

    void fact(const QString& line) { text += line + u'\n'; }
    void problem(const QString& message) {
        fact(QStringLiteral("problem: ") + oneLine(message).replace(folder + u'/', QString()));
        ++problems;
    }
    // Runs the reader; a file it cannot read is a problem line.
    void read(const std::function<void()>& reader) {
        try {
            reader();
        } catch (const TallyError& error) {
            problem(error.message());
        }
    }
};

void checkSettings(const Folders& folders, Findings& f) {
    f.read([&] {
        const ProgramSettings s =
            readProgramSettings(folders.dataFile(programSettingsFileName()));
        f.fact(QStringLiteral("settings: company \"%1\", start file \"%2\", start option %3")
                   .arg(s.company(), s.startFile())
                   .arg(s.startOption));
    });
}

void checkLayout(const Folders& folders, int screenWidth, Findings& f) {
    f.read([&] {
        Layout layout;
        loadLayout(folders, layout);
        if (screenWidth > 0) {
            clampToScreen(layout, screenWidth);
        }
        f.fact(QStringLiteral("layout: side pane %1, ledger columns %2, book list %3, side pages %4")
                   .arg(layout.leftPanelWidth)
                   .arg(joined(layout.ledgerColumnWidths), joined(layout.bookGridWidths))
                   .arg(layout.sidePagesWidth));
    });
}

void checkTitles(const Folders& folders, Findings& f) {
    for (int usageType : {kBusinessUsage, kPocketMoneyUsage}) {
        f.read([&] {
            const QStringList titles = loadAccountTitles(folders, usageType);
            const qsizetype named = titles.size() - titles.count(QString());
            f.fact(QStringLiteral("titles of usage type %1: %2").arg(usageType).arg(named));
        });
    }
    f.read([&] {
        f.fact(QStringLiteral("income titles: %1")
                   .arg(readIncomeTitles(folders.dataFile(incomeTitlesFile())).size()));
    });
}

void checkDescriptions(const Folders& folders, Findings& f) {
    QStringList files{descriptionListFile(ListPage::PettyCashBooks, kBusinessUsage),
                      descriptionListFile(ListPage::BankBooks, kBusinessUsage)};
    for (int usageType : {kBusinessUsage, kPocketMoneyUsage}) {
        for (int position = 1; position <= kTitleCells; ++position) {
            files.append(descriptionListFile(ListPage::AccountTitles, usageType, position));
        }
    }
    int lists = 0;
    int descriptions = 0;
    for (const QString& file : files) {
        const QString path = folders.dataFile(file);
        if (!QFileInfo::exists(path)) {
            continue;
        }
        f.read([&] {
            DescriptionGrid grid;
            grid.load(path);
            ++lists;
            descriptions += static_cast<int>(grid.cells().size() - grid.cells().count(QString()));
        });
    }
    f.fact(QStringLiteral("description lists: %1, descriptions %2").arg(lists).arg(descriptions));
}

void checkHolidays(const Folders& folders, Findings& f) {
    ScriptedPrompter prompter;
    Holidays holidays(prompter, folders);
    holidays.load();
    for (const ScriptedPrompter::Record& record : prompter.records()) {
        f.problem(record.text);
    }
    QStringList days;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            if (holidays.isHoliday(month, day)) {
                days.append(QStringLiteral("%1/%2").arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10,
                                                                                      QChar(u'0')));
            }
        }
    }
    f.fact(QStringLiteral("holidays: %1").arg(days.isEmpty() ? QStringLiteral("none")
                                                              : days.join(u' ')));
}

}  // namespace

int runCheckDataFolder(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString folder = line.value(u"--data-folder");
    const int screenWidth = line.number(u"--screen-width", 0);
    if (!QFileInfo(folder).isDir()) {
        return io.fail(QStringLiteral("no data folder %1").arg(folder));
    }
    const Folders folders{QString(), QDir(folder).absolutePath()};
    Findings f;
    f.folder = folders.data;
    checkSettings(folders, f);
    checkLayout(folders, screenWidth, f);
    checkTitles(folders, f);
    checkDescriptions(folders, f);
    checkHolidays(folders, f);
    io.print(f.text);
    return f.problems == 0 ? 0 : 1;
}

}  // namespace tallyrix
