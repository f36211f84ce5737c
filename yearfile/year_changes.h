#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/line_store.h"
#include "yearfile/entry.h"
#include "yearfile/entry_list.h"
#include "yearfile/period_table.h"

namespace tallyrix {

struct Workspace;

// What the year holds besides its entries: the book lists and the settings
// lines of the file.
struct YearSettings {
    LineStore pettyBooks;
    LineStore bankBooks;
    PeriodTable periods;
};

// One change of the year: the entry lines from `from` as they were and as they
// became (the lines around them did not change), and the settings when they
// changed. Balances are not part of it: they follow from the entries.
struct YearChange {
    QDateTime when;
    int from = 0;
    std::vector<Entry> before;
    std::vector<Entry> after;
    std::optional<YearSettings> settingsBefore;
    std::optional<YearSettings> settingsAfter;
};

// Where an undo or redo leaves the year: the entry line to select (none when
// the change left no line there) and the fiscal month it belongs to.
struct ChangeShown {
    std::optional<int> line;
    int period = 0;
};

// The changes of the open year, one step each, to undo and redo without limit
// while the year is open, and the record of them for the history file beside
// the year file. Every change of the year reaches it when its YearEdit ends:
// the step is what differs from the year as it last knew it.
class YearChanges {
public:
    using Clock = std::function<QDateTime()>;

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The year as it stands starts afresh: no steps (a year opened, new or carried).
    void restart(Workspace& ws);
    // As restart, from a year that differs from the one shown: the next change
    // recorded is everything between them (the changes of a recovery copy).
    void restartFrom(const Workspace& base);
    // Records what changed since the year was last known; false when nothing did.
    bool record(Workspace& ws);
    // What changed since is part of the last step (a command that changes more
    // after it marked the year changed); a step of its own when the last one
    // was undone or saved.
    bool amend(Workspace& ws);

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }
    // The fiscal month of an entry the step to undo (redo) changes that is locked; 0 when none.
    int lockedPeriodOfUndo(const Workspace& ws) const;
    int lockedPeriodOfRedo(const Workspace& ws) const;
    // Puts the year back as before the last step (as after the next one).
    ChangeShown undo(Workspace& ws);
    ChangeShown redo(Workspace& ws);

    // The year is as its file holds it: undoing or redoing back here is no change.
    void markSaved() { m_saved = m_position; }
    bool atSavedState() const { return m_saved && *m_saved == m_position; }

    // The history lines of the changes since the history was last written: the
    // steps made, and the undoing of steps already written. Undone before they
    // were written, steps leave no line.
    QStringList pendingHistory() const;
    void historyWritten() { m_pending.clear(); }

private:
    struct Pending {
        std::shared_ptr<const YearChange> step;
        bool undone = false;
        QDateTime when;
    };

    ChangeShown apply(Workspace& ws, const YearChange& step, bool forward);
    // The step from `base` to the year; `ends` are lines known to be alike at
    // the start and the end of both, which are not compared again.
    std::shared_ptr<YearChange> diff(const std::vector<Entry>& base,
                                     const YearSettings& baseSettings, const Workspace& ws,
                                     EntryList::UntouchedEnds ends) const;
    // The lines of the year untouched since the last step, as far as the
    // known year still is the one of the last step.
    EntryList::UntouchedEnds untouchedEnds(Workspace& ws);
    void know(const Workspace& ws);
    // A step recorded: the known year follows it.
    void keep(const std::shared_ptr<YearChange>& step);
    int lockedPeriodOf(const Workspace& ws, const YearChange& step) const;
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    Clock m_clock;
    // The year as the last step left it; shares its lines with the year until
    // either changes.
    std::shared_ptr<const std::vector<Entry>> m_known = std::make_shared<std::vector<Entry>>();
    YearSettings m_knownSettings;
    std::vector<std::shared_ptr<const YearChange>> m_steps;
    size_t m_position = 0;
    std::optional<size_t> m_saved;
    std::vector<Pending> m_pending;
    // The known year is not the one shown (a recovery): compare all of it once.
    bool m_compareAll = false;
};

// The settings lines of a year as its file holds them: the book lines, the
// twelve month lines and the header values.
QStringList yearSettingLines(const LineStore& pettyBooks, const LineStore& bankBooks,
                             const PeriodTable& periods);

// The history file beside a year file: "shop.exv" -> "shop.history.csv".
QString historyFileOf(const QString& yearFile);

// The first line of a history file, and the kinds of its lines.
QString historyHeading();
namespace history {
inline const char16_t kRegister[] = u"登録";
inline const char16_t kCorrect[] = u"訂正";
inline const char16_t kDelete[] = u"削除";
inline const char16_t kMove[] = u"移動";
inline const char16_t kBook[] = u"帳簿";
inline const char16_t kSetting[] = u"設定";
inline const char16_t kSaved[] = u"保存";
inline const char16_t kStarted[] = u"開始";
inline const char16_t kMismatch[] = u"不一致";
}  // namespace history

// The opening balances of a year's books in words, the main cash book first,
// each name then its amount as the ledger shows it: "現金出納帳 100,000 営業部 5,000".
QString openingBalancesText(const Workspace& ws);

// A line of the history for the opening balances of a year changed from outside
// the year (the carry from the year before): a setting, whose note says what changed it.
QString historyOpeningChange(const QDateTime& when, const QString& before, const QString& after,
                             const QString& note);

// A line of the history file of a kind that is no change: a save with the
// year file's fingerprint, the start of a history for a file, a mismatch found.
QString historyMarker(const QDateTime& when, const char16_t* kind, const QString& note,
                      const QString& fingerprint);

}  // namespace tallyrix
