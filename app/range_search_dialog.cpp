#include "app/range_search_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tallyrix {

namespace {

QLineEdit* rangeEdit(const char* name, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 24);
    return edit;
}

}  // namespace

RangeSearchDialog::RangeSearchDialog(RangeSearchModel& model, QWidget* parent)
    : ModelDialog(parent),
      m_model(model),
      m_dateFrom(rangeEdit("dateFrom", model.dateFromHint(), this)),
      m_dateTo(rangeEdit("dateTo", model.dateToHint(), this)),
      m_incomeFrom(rangeEdit("incomeFrom", QString(), this)),
      m_incomeTo(rangeEdit("incomeTo", QString(), this)),
      m_expenseFrom(rangeEdit("expenseFrom", QString(), this)),
      m_expenseTo(rangeEdit("expenseTo", QString(), this)),
      m_counterparty(rangeEdit("counterparty", QStringLiteral("コードまたは名称"), this)),
      m_wholeYear(new QCheckBox(QStringLiteral("年間（全月）から検索(&Y)"), this)),
      m_allBooks(new QCheckBox(QStringLiteral("全帳簿から検索(&A)"), this)) {
    setObjectName(QStringLiteral("rangeSearch"));
    setWindowTitle(QStringLiteral("範囲を指定して検索"));
    m_wholeYear->setObjectName(QStringLiteral("wholeYear"));
    m_allBooks->setObjectName(QStringLiteral("allBooks"));

    auto* column = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("空の欄は条件になりません。ほかの検索（科目・摘要・金額）とあわせて、"
                       "すべての条件に合う行を表示します。"),
        this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* grid = new QGridLayout;
    const struct {
        const char* caption;
        QLineEdit* from;
        QLineEdit* to;
    } rows[] = {{"日付(&D)", m_dateFrom, m_dateTo},
                {"収入金額(&I)", m_incomeFrom, m_incomeTo},
                {"支出金額(&E)", m_expenseFrom, m_expenseTo}};
    int r = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setBuddy(row.from);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.from, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("～"), this), r, 2);
        grid->addWidget(row.to, r, 3);
        ++r;
    }
    // Counterparties are named in Japanese.
    m_counterparty->setAttribute(Qt::WA_InputMethodEnabled);
    auto* counterpartyLabel = new QLabel(QStringLiteral("取引先(&P)"), this);
    counterpartyLabel->setBuddy(m_counterparty);
    grid->addWidget(counterpartyLabel, r, 0);
    grid->addWidget(m_counterparty, r, 1, 1, 3);
    column->addLayout(grid);
    column->addWidget(m_wholeYear);
    column->addWidget(m_allBooks);
    auto* buttons = new QHBoxLayout;
    QPushButton* run = dialogButton(QStringLiteral("検索実行"), QStringLiteral("runButton"), this);
    QPushButton* cancel =
        dialogButton(QStringLiteral("キャンセル"), QStringLiteral("cancelButton"), this);
    run->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, [this] {
        take();
        act([this] { m_model.apply(); });
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    refresh();
}

void RangeSearchDialog::take() {
    RangeSearchModel::Fields& f = m_model.fields();
    f.dateFrom = m_dateFrom->text();
    f.dateTo = m_dateTo->text();
    f.incomeFrom = m_incomeFrom->text();
    f.incomeTo = m_incomeTo->text();
    f.expenseFrom = m_expenseFrom->text();
    f.expenseTo = m_expenseTo->text();
    f.counterparty = m_counterparty->text();
    f.wholeYear = m_wholeYear->isChecked();
    f.allBooks = m_allBooks->isChecked();
}

void RangeSearchDialog::refresh() {
    const RangeSearchModel::Fields& f = m_model.fields();
    m_dateFrom->setText(f.dateFrom);
    m_dateTo->setText(f.dateTo);
    m_incomeFrom->setText(f.incomeFrom);
    m_incomeTo->setText(f.incomeTo);
    m_expenseFrom->setText(f.expenseFrom);
    m_expenseTo->setText(f.expenseTo);
    m_counterparty->setText(f.counterparty);
    m_wholeYear->setChecked(f.wholeYear);
    m_allBooks->setChecked(f.allBooks);
}

void RangeSearchDialog::reject() {
    m_model.cancel();
    QDialog::reject();
}

}  // namespace tallyrix
