#pragma once

#include <QDate>

#include "core/format_settings.h"
#include "ledger/periods.h"
#include "yearfile/workspace.h"

namespace tallyrix::bench {

// A year of `entries` entries spread over the main cash book, 14 petty-cash and
// 15 bank books (30 books), one in five a transfer from the cash book. With
// `titles` above 1 the entries cycle through that many account titles, each
// with five descriptions.
// With `facts`, every entry carries counterparty and tax facts after its
// twelve fields.
inline Workspace makeYear(int entries, int titles = 1, bool facts = false) {
    static const char* const kDeductions[] = {"invoice", "transitional", "small", "bookonly",
                                              "none"};
    Workspace ws;
    YearEdit year(ws, YearEdit::Record::None);
    autoSetMonthEnd(year.periods(), 4, 2015);
    year.periods().startMonth = 4;
    year.periods().startYear = 2015;
    QList<BookRef> books{ws.mainBook()};
    for (int i = 0; i < 14; ++i) {
        year.pettyBooks().add(QStringLiteral("z,小口,小口%1,1000,").arg(i));
        books.append({BookKind::PettyCash, QStringLiteral("小口%1").arg(i)});
    }
    for (int i = 0; i < 15; ++i) {
        year.bankBooks().add(QStringLiteral("z,預金,銀行%1,500000,").arg(i));
        books.append({BookKind::Bank, QStringLiteral("銀行%1").arg(i)});
    }
    const QDate first(2015, 4, 1);
    for (int i = 0; i < entries; ++i) {
        const QDate date = first.addDays(i * 365 / entries);
        const BookRef& own = books[i % books.size()];
        const BookRef& counter = (i % 5 == 0 && i % books.size() != 0) ? books[0] : own;
        const QString title =
            titles > 1 ? QStringLiteral("科目%1").arg(i % titles) : QStringLiteral("旅費交通費");
        const QString description =
            titles > 1 ? QStringLiteral("摘要%1").arg(i % (titles * 5)) : QStringLiteral("電車代");
        year.entries().append(
            QStringLiteral("d%1=,%2,%3,%4,%5,%6,%7,,%8,%9,%10,%11,")
                .arg(date.month(), 2, 10, QChar(u'0'))
                .arg(formatDate(date))
                .arg(i)
                .arg(title, description)
                .arg(i % 3 == 0 ? 1000 + i % 7 : 0)
                .arg(i % 3 == 0 ? 0 : 500 + i % 11)
                .arg(kindWord(own.kind), own.name, kindWord(counter.kind), counter.name) +
            (facts ? QStringLiteral("x:cp=C%1;tax=%2;ded=%3,")
                         .arg(i % 300)
                         .arg(i % 5 == 0 ? 8 : 10)
                         .arg(kDeductions[(i / 5) % 5])
                   : QString()));
    }
    return ws;
}

}  // namespace tallyrix::bench
