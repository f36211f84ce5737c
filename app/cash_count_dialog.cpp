#include "app/cash_count_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tallyrix {
namespace {

QLabel* rightAligned(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

CashCountDialog::CashCountDialog(CashCountModel& model, QWidget* parent)
    : ModelDialog(parent),
      m_model(model),
      m_book(new QComboBox(this)),
      m_day(new QLineEdit(this)),
      m_total(rightAligned(QString(), this)),
      m_balance(rightAligned(QString(), this)),
      m_difference(rightAligned(QString(), this)),
      m_excessTitle(new QComboBox(this)),
      m_shortageTitle(new QComboBox(this)) {
    setObjectName(QStringLiteral("cashCount"));
    setWindowTitle(QStringLiteral("金種計算"));
    auto* column = new QVBoxLayout(this);

    // The book and the day the till is held against.
    auto* head = new QHBoxLayout;
    auto* bookLabel = new QLabel(QStringLiteral("帳簿(&B)"), this);
    bookLabel->setBuddy(m_book);
    m_book->setObjectName(QStringLiteral("book"));
    m_book->addItems(m_model.bookCaptions());
    auto* dayLabel = new QLabel(QStringLiteral("日付(&D)"), this);
    dayLabel->setBuddy(m_day);
    m_day->setObjectName(QStringLiteral("day"));
    m_day->setPlaceholderText(QStringLiteral("2015/04/10"));
    m_day->setMaximumWidth(m_day->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/000")) +
                           24);
    head->addWidget(bookLabel);
    head->addWidget(m_book, 1);
    head->addSpacing(12);
    head->addWidget(dayLabel);
    head->addWidget(m_day);
    column->addLayout(head);
    connect(m_book, &QComboBox::activated, this,
            [this](int index) { act([this, index] { m_model.chooseBook(index); }); });
    // The day is taken once typed (Enter, Tab), not at each keystroke of it.
    connect(m_day, &QLineEdit::editingFinished, this,
            [this] { act([this] { m_model.setDayText(m_day->text()); }); });

    // A row a denomination: its count and amount.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("金種"), this), 0, 0);
    grid->addWidget(rightAligned(QStringLiteral("枚数"), this), 0, 1);
    grid->addWidget(rightAligned(QStringLiteral("金額"), this), 0, 2);
    const QString digits = QStringLiteral("[0-9]{0,%1}").arg(kCountDigits);
    for (size_t row = 0; row < kDenominations.size(); ++row) {
        const int r = static_cast<int>(row) + 1;
        grid->addWidget(new QLabel(Amount::fromYen(kDenominations[row]).toDisplayString() +
                                       QStringLiteral("円"),
                                   this),
                        r, 0);
        auto* pieces = new QLineEdit(this);
        pieces->setObjectName(QStringLiteral("pieces%1").arg(kDenominations[row]));
        pieces->setAlignment(Qt::AlignRight);
        pieces->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), pieces));
        pieces->setInputMethodHints(Qt::ImhDigitsOnly);
        pieces->setMaximumWidth(
            pieces->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        pieces->installEventFilter(this);
        connect(pieces, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            act([this, row, text] { m_model.setPiecesText(row, text); });
        });
        m_pieces[row] = pieces;
        m_amounts[row] = rightAligned(QString(), this);
        m_amounts[row]->setMinimumWidth(
            m_amounts[row]->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000")));
        grid->addWidget(pieces, r, 1);
        grid->addWidget(m_amounts[row], r, 2);
    }
    const int below = static_cast<int>(kDenominations.size()) + 1;
    const struct {
        const char* caption;
        QLabel* value;
        const char* name;
    } totals[] = {{"実際有高", m_total, "total"},
                  {"帳簿残高", m_balance, "balance"},
                  {"差額", m_difference, "difference"}};
    for (int k = 0; k < 3; ++k) {
        auto* caption = new QLabel(QString::fromUtf8(totals[k].caption), this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        totals[k].value->setFont(bold);
        totals[k].value->setObjectName(QString::fromUtf8(totals[k].name));
        grid->addWidget(caption, below + k, 0);
        grid->addWidget(totals[k].value, below + k, 1, 1, 2);
    }
    column->addLayout(grid);

    // The titles a difference is booked under.
    auto* titles = new QHBoxLayout;
    auto* excessLabel = new QLabel(QStringLiteral("過剰の科目(&K)"), this);
    excessLabel->setBuddy(m_excessTitle);
    auto* shortageLabel = new QLabel(QStringLiteral("不足の科目(&F)"), this);
    shortageLabel->setBuddy(m_shortageTitle);
    for (QComboBox* box : {m_excessTitle, m_shortageTitle}) {
        box->addItems(m_model.titleChoices());
    }
    m_excessTitle->setObjectName(QStringLiteral("excessTitle"));
    m_shortageTitle->setObjectName(QStringLiteral("shortageTitle"));
    titles->addWidget(excessLabel);
    titles->addWidget(m_excessTitle, 1);
    titles->addSpacing(12);
    titles->addWidget(shortageLabel);
    titles->addWidget(m_shortageTitle, 1);
    column->addLayout(titles);
    connect(m_excessTitle, &QComboBox::activated, this, [this](int index) {
        act([this, index] { m_model.setExcessTitle(m_model.titleChoices().value(index)); });
    });
    connect(m_shortageTitle, &QComboBox::activated, this, [this](int index) {
        act([this, index] { m_model.setShortageTitle(m_model.titleChoices().value(index)); });
    });

    auto* buttons = new QHBoxLayout;
    QPushButton* book =
        dialogButton(QStringLiteral("差額を登録(&R)"), QStringLiteral("bookButton"), this, 120);
    QPushButton* print =
        dialogButton(QStringLiteral("印刷(&P)"), QStringLiteral("printButton"), this);
    QPushButton* close =
        dialogButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), this);
    buttons->addStretch(1);
    buttons->addWidget(book);
    buttons->addWidget(print);
    buttons->addWidget(close);
    column->addLayout(buttons);
    m_bookButton = book;
    connect(book, &QPushButton::clicked, this,
            [this] { act([this] { m_model.bookDifference(); }); });
    connect(print, &QPushButton::clicked, this,
            [this] { act([this] { m_model.requestPrint(); }); });
    connect(close, &QPushButton::clicked, this, [this] { act([this] { m_model.close(); }); });

    // Down the rows by Tab, then the titles and the buttons.
    QWidget* previous = m_day;
    setTabOrder(m_book, m_day);
    for (QLineEdit* pieces : m_pieces) {
        setTabOrder(previous, pieces);
        previous = pieces;
    }
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_excessTitle, m_shortageTitle, book, print, close}) {
        setTabOrder(previous, next);
        previous = next;
    }
    keepTitleWhole(*column, *this, windowTitle());
    refresh();
    m_pieces[0]->setFocus();
    m_pieces[0]->selectAll();
}

bool CashCountDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a count box goes down to the next one, from the last to 差額を登録.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (size_t row = 0; row < m_pieces.size(); ++row) {
                if (watched == m_pieces[row]) {
                    QWidget* next = row + 1 < m_pieces.size()
                                        ? static_cast<QWidget*>(m_pieces[row + 1])
                                        : static_cast<QWidget*>(m_bookButton);
                    next->setFocus(Qt::TabFocusReason);
                    if (auto* edit = qobject_cast<QLineEdit*>(next)) {
                        edit->selectAll();
                    }
                    return true;
                }
            }
        }
    }
    return ModelDialog::eventFilter(watched, event);
}

void CashCountDialog::reject() {
    act([this] { m_model.close(); });
}

void CashCountDialog::refresh() {
    m_book->setCurrentIndex(m_model.bookIndex());
    m_day->setText(m_model.day().toString(QStringLiteral("yyyy/MM/dd")));
    const CashCount& count = m_model.count();
    for (size_t row = 0; row < m_pieces.size(); ++row) {
        // The box keeps what is typed while it names the same number.
        QLineEdit* pieces = m_pieces[row];
        if (pieces->text().toLongLong() != count.pieces[row]) {
            pieces->setText(count.pieces[row] == 0 ? QString()
                                                   : QString::number(count.pieces[row]));
        }
        m_amounts[row]->setText(m_model.amountText(row));
    }
    m_total->setText(m_model.totalText());
    m_balance->setText(m_model.balanceText());
    m_difference->setText(m_model.differenceText());
    const Amount difference = m_model.difference();
    m_difference->setStyleSheet(difference < Amount()   ? QStringLiteral("color: #c00000;")
                                : difference > Amount() ? QStringLiteral("color: #0040c0;")
                                                        : QString());
    m_excessTitle->setCurrentIndex(
        static_cast<int>(m_model.titleChoices().indexOf(m_model.excessTitle())));
    m_shortageTitle->setCurrentIndex(
        static_cast<int>(m_model.titleChoices().indexOf(m_model.shortageTitle())));
}

}  // namespace tallyrix
