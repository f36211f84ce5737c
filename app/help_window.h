#pragma once

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace tallyrix {

// The manual, shown by the program itself so that it reads the same on every
// desktop, with or without a browser: its pages and links, the pictures
// beside them, back and forward, and a search of the page shown (Ctrl+F,
// then Enter or F3 for the next place, Shift+F3 for the one before).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the manual's page at `path` (an HTML file) and comes to the front.
    void showPage(const QString& path);
    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* searchField() const { return m_search; }
    // Finds the search text from the cursor on; false, with a beep, when it is not there.
    bool findNext(bool backward = false);

private:
    void openSearch();

    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

}  // namespace tallyrix
