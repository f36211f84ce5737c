#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace tallyrix {

// A window's frame shrunk to the area where it is larger, and moved into it.
QRect fitFrameWithin(QRect frame, const QRect& area);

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
    // Shrinks and moves the window so that it stands whole, frame and all, in
    // its screen's available area; `guessedFrame` until the frame is known.
    void keepOnScreen(const QMargins& guessedFrame);

    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

}  // namespace tallyrix
