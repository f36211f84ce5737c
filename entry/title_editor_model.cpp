#include "entry/title_editor_model.h"

#include "core/cp932.h"
#include "core/prompter.h"
#include "core/text_checks.h"
#include "entry/title_lookup.h"
#include "entry/title_readings.h"

namespace tallyrix {

TitleEditorModel::TitleEditorModel(Prompter& prompter, const QString& text, const QString& reading)
    : m_prompter(prompter), m_reading(reading.isEmpty() ? shippedReading(text) : reading) {
    // A longer title from an edited file gets the same cut as typed text.
    editChange(text, static_cast<int>(text.size()));
    m_caret = static_cast<int>(m_text.size());
}

void TitleEditorModel::readingChange(const QString& text) {
    m_reading = text;
    m_readingTyped = true;
}

void TitleEditorModel::editChange(const QString& text, int caret) {
    const QString cut = cutToCp932Bytes(text, kTitleMaxBytes);
    // A renamed title is asked its reading anew, unless the program knows it.
    if (!m_readingTyped && !m_original) {
        m_original = std::pair{cut, m_reading};
    } else if (!m_readingTyped) {
        m_reading = cut == m_original->first ? m_original->second : shippedReading(cut.trimmed());
    }
    if (cut.size() != text.size()) {
        m_text = cut;
        m_caret = static_cast<int>(cut.size());
        return;
    }
    m_text = text;
    m_caret = qBound(0, caret, static_cast<int>(text.size()));
}

void TitleEditorModel::execute() {
    if (m_closed) {
        return;
    }
    // The master file is code page 932; such a character would come back as "?".
    if (const auto message = unsavableCharacterMessage(m_text)) {
        m_prompter.showNotice(checkHeading(), *message);
        return;
    }
    if (m_text.trimmed().isEmpty()) {
        m_reading.clear();
    } else if (m_reading.trimmed().isEmpty()) {
        // Titles are found by their reading in the entry dialog.
        m_prompter.showNotice(checkHeading(), QStringLiteral("ヨミを入力してください"));
        return;
    } else {
        // Kana, or romaji typed with the input method off.
        QString kana = normalizedReading(m_reading);
        if (kana.isEmpty()) {
            kana = normalizedReading(romajiToKatakana(m_reading));
        }
        if (kana.isEmpty()) {
            m_prompter.showNotice(checkHeading(),
                                  QStringLiteral("ヨミはカタカナかひらがなで入力してください"));
            return;
        }
        m_reading = kana;
    }
    m_stored = true;
    m_closed = true;
}

void TitleEditorModel::cancel() {
    m_closed = true;
}

}  // namespace tallyrix
