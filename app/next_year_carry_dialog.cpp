#include "app/next_year_carry_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/grid_look.h"

namespace tallyrix {
namespace {

constexpr int kRowHeight = 22;
constexpr int kKindWidth = 72;
constexpr int kNameWidth = 180;
constexpr int kAmountWidth = 120;
constexpr int kOutcomeWidth = 170;
constexpr int kVisibleRows = 10;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

NextYearCarryDialog::NextYearCarryDialog(NextYearCarryModel& model, QWidget* parent)
    : ModelDialog(parent),
      m_model(model),
      m_heading(new QLabel(this)),
      m_explanation(new QLabel(this)),
      m_grid(new QTableWidget(0, 5, this)),
      m_yes(dialogButton(QStringLiteral("はい"), QStringLiteral("yesButton"), this)),
      m_cancel(dialogButton(QStringLiteral("キャンセル"), QStringLiteral("cancelButton"), this)) {
    setObjectName(QStringLiteral("nextYearCarry"));
    setWindowTitle(m_model.title());

    m_heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_heading->setText(m_model.heading());
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setWordWrap(true);
    m_explanation->setText(m_model.explanation());

    m_grid->setObjectName(QStringLiteral("carryGrid"));
    applyGridLook(*m_grid, kRowHeight);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table to read: only its check boxes take the focus and a click.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalHeaderLabels(NextYearCarryModel::columnHeaders());
    const int widths[] = {kKindWidth, kNameWidth, kAmountWidth, kAmountWidth, kOutcomeWidth};
    int total = 0;
    for (int column = 0; column < 5; ++column) {
        m_grid->setColumnWidth(column, widths[column]);
        total += widths[column];
    }
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setFixedWidth(total + m_grid->verticalScrollBar()->sizeHint().width() + frame);
    m_grid->setFixedHeight(kRowHeight + 2 + kVisibleRows * kRowHeight + frame);
    m_explanation->setFixedWidth(m_grid->width());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_explanation);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter presses the button that has the keyboard, as Space does, and はい,
    // the answer the question names, before any has it.
    for (QPushButton* button : {m_yes, m_cancel}) {
        button->setAutoDefault(true);
    }
    m_yes->setDefault(true);
    m_yes->setFocus();

    connect(m_yes, &QPushButton::clicked, this, [this] { act([this] { m_model.accept(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &NextYearCarryDialog::reject);

    fillGrid();
    refresh();
}

void NextYearCarryDialog::fillGrid() {
    // The rows never change while the dialog is open; only the check boxes do.
    const std::vector<CarryRow>& rows = m_model.rows();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const CarryRow& carry = rows[static_cast<size_t>(row)];
        m_grid->setItem(row, 0, cell(kindWord(carry.book.kind), Qt::AlignLeft));
        m_grid->setItem(row, 1, cell(carry.book.name, Qt::AlignLeft));
        m_grid->setItem(row, 2, cell(carry.nextOpeningText(), Qt::AlignRight));
        m_grid->setItem(row, 3, cell(carry.closingText(), Qt::AlignRight));
        QCheckBox* box = nullptr;
        if (carry.outcome() == CarryRow::Outcome::Add) {
            box = new QCheckBox(carry.outcomeText());
            box->setObjectName(QStringLiteral("add%1").arg(row));
            connect(box, &QCheckBox::toggled, this,
                    [this, row](bool on) { act([&] { m_model.setAdd(row, on); }); });
            m_grid->setCellWidget(row, 4, box);
        } else {
            m_grid->setItem(row, 4, cell(carry.outcomeText(), Qt::AlignLeft));
        }
        m_addBoxes.append(box);
    }
}

void NextYearCarryDialog::reject() {
    act([this] { m_model.cancel(); });
}

void NextYearCarryDialog::refresh() {
    const std::vector<CarryRow>& rows = m_model.rows();
    for (int row = 0; row < m_addBoxes.size() && row < static_cast<int>(rows.size()); ++row) {
        if (QCheckBox* box = m_addBoxes[row]) {
            const QSignalBlocker quiet(box);
            box->setChecked(rows[static_cast<size_t>(row)].add);
        }
    }
}

}  // namespace tallyrix
