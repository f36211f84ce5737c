#include "app/counterparty_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallyrix {
namespace {

using Field = CounterpartyListModel::Field;

// The caption of each field with its Alt key, in the order of the fields.
const char* const kFieldCaptions[] = {"コード(&C)",   "名称(&N)",     "よみ(&Y)",
                                      "登録番号(&T)", "登録日(&F)",   "登録取消日(&U)",
                                      "税区分(&X)",   "控除区分(&D)", "備考(&M)"};
const char* const kFieldNames[] = {"code",  "name", "reading",   "registration", "from",
                                   "until", "tax",  "deduction", "note"};

// Widths of the table's columns in characters of the font.
constexpr int kColumnChars[] = {6, 16, 12, 12, 8, 8, 7, 9, 14};

}  // namespace

CounterpartyDialog::CounterpartyDialog(CounterpartyListModel& model, QWidget* parent)
    : ModelDialog(parent),
      m_model(model),
      m_table(new QTableWidget(0, CounterpartyListModel::kFieldCount, this)) {
    setObjectName(QStringLiteral("counterparties"));
    setWindowTitle(CounterpartyListModel::heading());
    auto* column = new QVBoxLayout(this);

    auto* listLabel = new QLabel(QStringLiteral("一覧(&L)"), this);
    listLabel->setBuddy(m_table);
    column->addWidget(listLabel);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setHorizontalHeaderLabels(CounterpartyListModel::columnCaptions());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int charWidth = fontMetrics().horizontalAdvance(QChar(0x3042));
    int tableWidth = 0;
    for (int c = 0; c < CounterpartyListModel::kFieldCount; ++c) {
        m_table->setColumnWidth(c, kColumnChars[c] * charWidth);
        tableWidth += kColumnChars[c] * charWidth;
    }
    m_table->setMinimumSize(tableWidth + 24, 14 * fontMetrics().height());
    m_table->installEventFilter(this);
    column->addWidget(m_table, 1);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_refreshing) {
            act([this, row] { m_model.selectRow(row); });
        }
    });

    // The fields of the selected counterparty, three to a row.
    auto* fields = new QGridLayout;
    for (int f = 0; f < CounterpartyListModel::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        QWidget* control = field == Field::Tax         ? static_cast<QWidget*>(choiceBox(field))
                           : field == Field::Deduction ? static_cast<QWidget*>(choiceBox(field))
                                                       : static_cast<QWidget*>(lineEdit(field));
        control->setObjectName(QString::fromLatin1(kFieldNames[f]));
        if (f % 3 == 0) {
            // The first column holds the registration number whole: T and 13 digits.
            control->setMinimumWidth(
                control->fontMetrics().horizontalAdvance(QStringLiteral("T0000000000000")) + 24);
        }
        auto* label = new QLabel(QString::fromUtf8(kFieldCaptions[f]), this);
        label->setBuddy(control);
        fields->addWidget(label, f / 3, (f % 3) * 2);
        fields->addWidget(control, f / 3, (f % 3) * 2 + 1);
    }
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);
    column->addLayout(fields);

    const struct {
        const char* caption;
        const char* name;
        std::function<void(CounterpartyListModel&)> run;
    } actions[] = {
        {"新規(&W)", "newButton", [](CounterpartyListModel& m) { m.selectRow(-1); }},
        {"追加(&A)", "addButton", [](CounterpartyListModel& m) { m.add(); }},
        {"変更(&E)", "changeButton", [](CounterpartyListModel& m) { m.change(); }},
        {"削除(&R)", "deleteButton", [](CounterpartyListModel& m) { m.remove(); }},
        {"CSV書出し(&P)", "exportButton", [](CounterpartyListModel& m) { m.exportCsv(); }},
        {"CSV読込(&I)", "importButton", [](CounterpartyListModel& m) { m.importCsv(); }},
        {"OK(&O)", "okButton", [](CounterpartyListModel& m) { m.ok(); }},
    };
    auto* buttons = new QHBoxLayout;
    for (const auto& a : actions) {
        QPushButton* button =
            dialogButton(QString::fromUtf8(a.caption), QString::fromLatin1(a.name), this, 88);
        connect(button, &QPushButton::clicked, this,
                [this, run = a.run] { act([this, &run] { run(m_model); }); });
        buttons->addWidget(button);
        if (QLatin1String(a.name) == QLatin1String("importButton")) {
            buttons->addStretch(1);
        }
    }
    QPushButton* cancel =
        dialogButton(QStringLiteral("キャンセル"), QStringLiteral("cancelButton"), this, 88);
    connect(cancel, &QPushButton::clicked, this, &CounterpartyDialog::reject);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    keepTitleWhole(*column, *this, windowTitle());
    refresh();
    m_table->setFocus();
}

QLineEdit* CounterpartyDialog::lineEdit(Field field) {
    auto* edit = new QLineEdit(this);
    edit->setAttribute(Qt::WA_InputMethodEnabled);
    m_edits[static_cast<size_t>(field)] = edit;
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        act([this, field, &text] { m_model.setFieldText(field, text); });
    });
    return edit;
}

QComboBox* CounterpartyDialog::choiceBox(Field field) {
    auto* box = new QComboBox(this);
    for (const QString& value : CounterpartyListModel::choices(field)) {
        box->addItem(CounterpartyListModel::choiceCaption(field, value), value);
    }
    (field == Field::Tax ? m_tax : m_deduction) = box;
    connect(box, &QComboBox::activated, this, [this, field, box](int index) {
        act([this, field, box, index] {
            m_model.setFieldText(field, box->itemData(index).toString());
        });
    });
    return box;
}

bool CounterpartyDialog::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the table is 削除, as in the other lists of the program.
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        act([this] { m_model.remove(); });
        return true;
    }
    return ModelDialog::eventFilter(watched, event);
}

void CounterpartyDialog::reject() {
    act([this] { m_model.cancel(); });
}

void CounterpartyDialog::refresh() {
    m_refreshing = true;
    refreshTable();
    refreshFields();
    m_refreshing = false;
}

void CounterpartyDialog::refreshTable() {
    const int rows = m_model.rowCount();
    if (m_table->rowCount() != rows) {
        m_table->setRowCount(rows);
    }
    for (int row = 0; row < rows; ++row) {
        const QStringList texts = m_model.rowTexts(row);
        for (int c = 0; c < texts.size(); ++c) {
            QTableWidgetItem* item = m_table->item(row, c);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_table->setItem(row, c, item);
            }
            if (item->text() != texts[c]) {
                item->setText(texts[c]);
            }
        }
    }
    const int selected = m_model.selectedRow();
    if (selected < 0) {
        m_table->clearSelection();
        m_table->setCurrentIndex(QModelIndex());
    } else if (m_table->currentRow() != selected || m_table->selectedItems().isEmpty()) {
        m_table->selectRow(selected);
    }
}

void CounterpartyDialog::refreshFields() {
    for (int f = 0; f < CounterpartyListModel::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        const QString& text = m_model.fieldText(field);
        if (QLineEdit* edit = m_edits[static_cast<size_t>(f)]) {
            // A field keeps its caret while it shows what the model holds.
            if (edit->text() != text) {
                edit->setText(text);
            }
        }
    }
    m_tax->setCurrentIndex(m_tax->findData(m_model.fieldText(Field::Tax)));
    m_deduction->setCurrentIndex(m_deduction->findData(m_model.fieldText(Field::Deduction)));
}

}  // namespace tallyrix
