/*
 * Builds the change history dialog over a ChangeHistoryModel: a label with the history file, a
 * kind list and two date fields as filters, a five-column read-only grid, and CSV, print and close
 * buttons. Each handler hands its model call to act, and refresh redraws the file label and the
 * grid wholly from the model's rows. The constructor calls refresh once, so the dialog opens
 * filled.
 */
#include "app/history_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/grid_look.h"

namespace tallyrix {

HistoryDialog::HistoryDialog(ChangeHistoryModel& model, QWidget* parent)
    : ModelDialog(parent),
      m_model(model),
      m_file(new QLabel(this)),
      m_kind(new QComboBox(this)),
      m_from(new QLineEdit(this)),
      m_to(new QLineEdit(this)),
      m_grid(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("changeHistory"));
    setWindowTitle(QStringLiteral("変更履歴"));
    resize(980, 560);
    auto* column = new QVBoxLayout(this);
    m_file->setObjectName(QStringLiteral("historyFile"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_file);

    auto* filters = new QHBoxLayout;
    auto* kindLabel = new QLabel(QStringLiteral("種別(&K)"), this);
    // The label's mnemonic gives the keyboard to its buddy: Alt+K to the kind list, Alt+D to the
    // first date field.
    kindLabel->setBuddy(m_kind);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems(ChangeHistoryModel::kindChoices());
    auto* dateLabel = new QLabel(QStringLiteral("変更日(&D)"), this);
    dateLabel->setBuddy(m_from);
    for (QLineEdit* edit : {m_from, m_to}) {
        // Each date field is as wide as that sample text plus 24 pixels.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/000")) +
                              24);
        // editingFinished fires on Enter or on leaving the field; either field sends both texts,
        // so the model always gets the pair.
        connect(edit, &QLineEdit::editingFinished, this, [this] { act([this] { takeDates(); }); });
    }
    // The hints come from the model and show only while a field is empty.
    m_from->setPlaceholderText(m_model.fromHint());
    m_to->setPlaceholderText(m_model.toHint());
    m_from->setObjectName(QStringLiteral("fromDate"));
    m_to->setObjectName(QStringLiteral("toDate"));
    filters->addWidget(kindLabel);
    filters->addWidget(m_kind);
    filters->addSpacing(16);
    filters->addWidget(dateLabel);
    filters->addWidget(m_from);
    filters->addWidget(new QLabel(QStringLiteral("～"), this));
    filters->addWidget(m_to);
    filters->addStretch(1);
    column->addLayout(filters);
    // activated fires only for a pick by the user; the index is the position in kindChoices.
    connect(m_kind, &QComboBox::activated, this,
            [this](int index) { act([this, index] { m_model.setKind(index); }); });

    m_grid->setObjectName(QStringLiteral("historyGrid"));
    applyGridLook(*m_grid, 22);
    // Read-only: cells cannot be edited in place.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("変更日時"), QStringLiteral("種別"),
                                       QStringLiteral("帳簿"), QStringLiteral("内容"),
                                       QStringLiteral("変更箇所")});
    // The last column, 変更箇所, takes whatever width the others leave.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 150);
    m_grid->setColumnWidth(1, 56);
    m_grid->setColumnWidth(2, 130);
    m_grid->setColumnWidth(3, 330);
    column->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* csv = dialogButton(QStringLiteral("CSV出力"), QStringLiteral("csvButton"), this);
    QPushButton* print = dialogButton(QStringLiteral("印刷"), QStringLiteral("printButton"), this);
    QPushButton* close =
        dialogButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);
    buttons->addStretch(1);
    buttons->addWidget(csv);
    buttons->addWidget(print);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(csv, &QPushButton::clicked, this, [this] { act([this] { m_model.exportCsv(); }); });
    connect(print, &QPushButton::clicked, this,
            [this] { act([this] { m_model.requestPrint(); }); });
    connect(close, &QPushButton::clicked, this, [this] { act([this] { m_model.close(); }); });
    // Fills the grid before the dialog is first shown.
    refresh();
}

void HistoryDialog::takeDates() {
    m_model.setDateTexts(m_from->text(), m_to->text());
}

void HistoryDialog::refresh() {
    const QString path = m_model.historyPath();
    // An empty history path gets a sentence in place of a path.
    m_file->setText(path.isEmpty()
                        ? QStringLiteral("保存されていない年度には変更履歴がありません。")
                        : QDir::toNativeSeparators(path));
    const std::vector<HistoryRow>& rows = m_model.rows();
    // setRowCount drops rows beyond the new count and setItem replaces each cell's item, so a
    // shorter result leaves no old rows behind.
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const HistoryRow& row = rows[r];
        const QString cells[] = {row.when, row.kind, row.book, row.what, row.changes};
        for (int c = 0; c < 5; ++c) {
            m_grid->setItem(static_cast<int>(r), c, new QTableWidgetItem(cells[c]));
        }
    }
}

}  // namespace tallyrix
