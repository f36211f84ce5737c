#pragma once

#include "entry/entry_commands.h"
#include "entry/entry_dialog_model.h"
#include "ledger/holidays.h"
#include "ledger/ledger_search.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/temp_dir.h"

namespace tallyrix::test {

// The entry dialog and the entry commands over the business year (today
// 2015/05/10), with a data folder of their own. The window that shows the
// dialog is the fixture's subclass (showEntryDialog).
class EntryCommandsFixture : public LedgerFixture, public EntryDialogView {
protected:
    EntryCommandsFixture()
        : holidays(prompter, Folders{data.path(), data.path()}),
          dialog(view, prompter, Folders{data.path(), data.path()}, holidays, beeper),
          search(view, prompter),
          commands(view, search, prompter, dialog, *this) {
        dialog.setAccountTitles({"売上", "仕入", "旅費交通費", "", "消耗品費"});
    }

    TempDir data;
    CountingBeeper beeper;
    Holidays holidays;
    EntryDialogModel dialog;
    LedgerSearch search;
    EntryCommands commands;
};

}  // namespace tallyrix::test
