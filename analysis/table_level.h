#pragma once

namespace tallyrix {

// The two levels of the table: totals by account title, or by description
// under one chosen title.
enum class TableLevel { Accounts = 0, Descriptions = 1 };

}  // namespace tallyrix
