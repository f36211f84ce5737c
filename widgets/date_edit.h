#pragma once

#include <QLineEdit>
#include <QVariant>

namespace tallyrix {

// A date typed whole, "2015/04/01", in one stop of the keyboard order. Dates
// are digits: they go straight in, with no input method to commit them, and
// an input method that reads the hints offers digits.
class DateEdit : public QLineEdit {
public:
    DateEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
        setObjectName(name);
        setAlignment(Qt::AlignCenter);
        setMaxLength(10);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setInputMethodHints(Qt::ImhDate | Qt::ImhPreferNumbers | Qt::ImhPreferLatin |
                            Qt::ImhNoPredictiveText);
    }

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        return query == Qt::ImEnabled ? QVariant(false) : QLineEdit::inputMethodQuery(query);
    }
};

}  // namespace tallyrix
