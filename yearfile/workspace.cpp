#include "yearfile/workspace.h"

#include "core/text_helpers.h"

namespace tallyrix {

void YearEdit::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    Workspace& ws = m_ws;
    switch (m_record) {
        case Record::Step:
            ws.modified = true;
            ++ws.revision;
            ws.changes.record(ws);
            break;
        case Record::IfChanged:
            if (ws.changes.record(ws)) {
                ws.modified = true;
                ++ws.revision;
            }
            break;
        case Record::Amend:
            if (ws.changes.amend(ws)) {
                ws.modified = true;
                ++ws.revision;
            }
            break;
        case Record::None:
            break;
    }
}

void YearEdit::takeListsOf(Workspace& other) {
    m_ws.m_entries = std::move(other.m_entries);
    m_ws.m_pettyBooks = std::move(other.m_pettyBooks);
    m_ws.m_bankBooks = std::move(other.m_bankBooks);
    m_ws.m_bookNameBytes = std::move(other.m_bookNameBytes);
    m_ws.m_periods = other.m_periods;
}

void YearEdit::copyListsOf(const Workspace& other) {
    m_ws.m_entries = other.m_entries;
    m_ws.m_pettyBooks = other.m_pettyBooks;
    m_ws.m_bankBooks = other.m_bankBooks;
    m_ws.m_bookNameBytes = other.m_bookNameBytes;
    m_ws.m_periods = other.m_periods;
}

QString bookLineField(const QString& line, int n) {
    return fieldAt(line, QStringLiteral(","), n);
}

QList<BookRef> booksInPanelOrder(const Workspace& ws) {
    QList<BookRef> books{ws.mainBook()};
    for (const LineStore* list : {&ws.pettyBooks(), &ws.bankBooks()}) {
        const BookKind kind = list == &ws.pettyBooks() ? BookKind::PettyCash : BookKind::Bank;
        for (const QString& line : *list) {
            books.append({kind, bookLineField(line, 3)});
        }
    }
    return books;
}

}  // namespace tallyrix
