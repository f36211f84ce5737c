#pragma once

#include <QStandardPaths>
#include <QString>
#include <optional>

namespace tallyrix {

// The two folders the program works from: the install folder with the shipped
// master copies, and the data folder with settings, lists, styles and backups.
struct Folders {
    QString install;
    QString data;

    // A file of the data folder, e.g. dataFile("cldata/kamoku1.dat").
    QString dataFile(const QString& relative) const { return data + u'/' + relative; }
    QString installFile(const QString& relative) const { return install + u'/' + relative; }
};

// The operating system's folder for the location followed by the sub-path.
QString specialFolderPath(QStandardPaths::StandardLocation location, const QString& subPath);

// The program's folder when it holds cldata/ (a build tree), else
// ../share/tallyrix6 beside it (an installed program).
QString installFolderFor(const QString& programFolder);
// The same for the running program (needs the application object).
QString installFolder();

// $TALLYRIX6_DATA_DIR when set, else the per-user data location + "/orbelle/tallyrix6".
QString dataFolder();

// First run: creates the four subfolders, copies the master lists (the titles,
// the description lists of every title position and of the two book pages)
// through the line store (code page 932, CR LF) and the style and config
// folders file by file.
// Missing sources are skipped.
void provisionDataFolder(const Folders& folders);

// The list of the account titles whose entries are incomes unless the years say
// otherwise; one title a line, as the user may edit it.
inline QString incomeTitlesFile() {
    return QStringLiteral("cldata/income_titles.dat");
}

// The lists of the journal export: the account of each book ("kind,name,
// account,sub") and the tax category of each title ("title,category").
inline QString journalAccountsFile() {
    return QStringLiteral("cldata/journal_accounts.dat");
}
inline QString journalTaxFile() {
    return QStringLiteral("cldata/journal_tax.dat");
}
// The line of the white-return statement each title goes to ("title,line").
inline QString taxLinesFile() {
    return QStringLiteral("cldata/tax_lines.dat");
}

// The share of a purchase's tax that may be deducted, by deduction class and
// purchase date ("class,from,until,percent").
inline QString taxCreditFile() {
    return QStringLiteral("cldata/tax_credit.dat");
}

// The counterparties the entries name by code, with their registration
// numbers and the tax facts an entry of theirs starts with.
inline QString counterpartiesFile() {
    return QStringLiteral("cldata/counterparties.dat");
}

// The last count of the till of each book and day.
inline QString cashCountFile() {
    return QStringLiteral("ini/cash_count.dat");
}

// The lists a version shipped after the first, in cldata/: the income titles,
// the two lists of the journal export and the lines of the tax summary.
QStringList listsShippedLater();

// A data folder provisioned by an older version lacks the lists shipped since:
// a missing one is copied in from the install folder; the user's stay as they are.
void addMissingLists(const Folders& folders);

// Creates the data folder with its parents and provisions it when it does not
// exist yet; its existence marks a provisioned folder, which only gets the
// lists it lacks. Returns true when it provisioned. A folder that cannot be
// created raises a FileError.
// The data folder is the program's private folder from then on (see
// private_files.h).
bool ensureDataFolder(const Folders& folders);

// A data folder that others may read or write is made the user's alone (700
// and 600); the notice to tell once, or nothing when it already was.
std::optional<QString> makeDataFolderPrivate(const Folders& folders);

// A data folder that exists but has no style/ gets the install folder's styles;
// nothing else of the folder is touched. Returns true when it copied them.
bool ensureStyleFolder(const Folders& folders);

}  // namespace tallyrix
