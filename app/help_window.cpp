/*
 * Builds the manual window: a text browser for local HTML pages with back, forward and contents
 * buttons, a search field, and window-wide shortcuts for searching and moving through the history.
 * showPage loads a page only when it differs from the one shown. On a first showing it centres the
 * window over the program's window and fits it to the screen twice: at once with a guessed frame,
 * and 300 ms later with the frame the window manager drew. findNext searches from the browser's
 * cursor and, failing that, once more from the other end of the page.
 */
#include "app/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tallyrix {
namespace {

QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    // Auto-raise buttons are drawn flat until the pointer is over them.
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Shrinks first so the clamp bounds stay ordered: a 900-wide frame at x 1500 in an area from 0 to
// 1919 moves to 1919-900+1 = 1020, and a 2000-wide frame becomes 1920 wide at x 0.
QRect fitFrameWithin(QRect frame, const QRect& area) {
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

// Qt::Window makes it a top-level window of its own even with a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Tallyrix6 マニュアル"));
    resize(900, 720);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("manual"));
    // Links leaving the manual open in the desktop's handler; links between its pages open in the
    // browser itself.
    m_browser->setOpenExternalLinks(true);
    m_back = toolButton(QStringLiteral("◀ 戻る"), QStringLiteral("backButton"), this);
    m_forward = toolButton(QStringLiteral("進む ▶"), QStringLiteral("forwardButton"), this);
    auto* home = toolButton(QStringLiteral("目次"), QStringLiteral("homeButton"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("ページ内を検索 (Ctrl+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(240);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(home);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("検索:"), this));
    bar->addWidget(m_search);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    // Disabled until the browser reports history; backwardAvailable and forwardAvailable then keep
    // them in step.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findNext(); });

    // Each shortcut belongs to this window, so it works from the page and from the search field
    // alike.
    const auto shortcut = [this](const QKeySequence& keys, const std::function<void()>& action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Find, [this] { openSearch(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { findNext(); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findNext(true); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_browser->backward(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_browser->forward(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] {
        // Esc leaves the search for the page, then closes the window.
        if (m_search->hasFocus()) {
            m_browser->setFocus();
        } else {
            close();
        }
    });
}

void HelpWindow::showPage(const QString& path) {
    const QUrl page = QUrl::fromLocalFile(path);
    // The same page asked again is not reloaded, which keeps the reading position and the history.
    if (m_browser->source() != page) {
        m_browser->setSource(page);
    }
    const bool opening = !isVisible();
    if (opening) {
        // Opened over the program's window, and whole on its screen.
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        if (over != nullptr && over->isVisible()) {
            // Only the size is known before showing; a rectangle of that size is centred on the
            // owner's frame and the window moved to its corner.
            QRect wanted(QPoint(), size());
            wanted.moveCenter(over->frameGeometry().center());
            move(wanted.topLeft());
        }
        // The margins stand for a title bar and borders until the real frame exists.
        keepOnScreen(QMargins(8, 40, 8, 8));
    }
    show();
    if (opening) {
        // Once the window manager has framed it, the frame as it is.
        QTimer::singleShot(300, this, [this] { keepOnScreen(QMargins()); });
    }
    raise();
    // Activating brings the keyboard to this window, and the page gets it so it can be scrolled at
    // once.
    activateWindow();
    m_browser->setFocus();
}

void HelpWindow::keepOnScreen(const QMargins& guessedFrame) {
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return;
    }
    // The window manager's frame is known once the window is on the screen.
    const QMargins frame = testAttribute(Qt::WA_WState_Created) && frameGeometry() != geometry()
                               ? QMargins(geometry().left() - frameGeometry().left(),
                                          geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom())
                               : guessedFrame;
    // The framed rectangle is fitted, then the frame taken off again, because setGeometry takes
    // the client area.
    const QRect fitted = fitFrameWithin(geometry().marginsAdded(frame), shown->availableGeometry())
                             .marginsRemoved(frame);
    // A window that already fits is not set again.
    if (fitted != geometry()) {
        setGeometry(fitted);
    }
}

void HelpWindow::openSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

bool HelpWindow::findNext(bool backward) {
    const QString text = m_search->text();
    // With nothing to look for, the caret goes to the search field instead.
    if (text.isEmpty()) {
        openSearch();
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags)) {
        return true;
    }
    // Past the end (or the start): once more from the other end of the page.
    QTextCursor cursor = m_browser->textCursor();
    // Starting again from the end for a backward search, or from the start for a forward one,
    // covers the part of the page the first find did not.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    if (m_browser->find(text, flags)) {
        return true;
    }
    QApplication::beep();
    return false;
}

}  // namespace tallyrix
