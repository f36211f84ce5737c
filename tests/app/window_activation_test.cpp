// The window tests type as a user does, into whatever has the keyboard. These
// cases pin the helpers they rely on: keys typed for a dialog reach the dialog
// even when the machine is too busy for its activation to come first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>

#include "tests/support/gui_events.h"

using namespace tallyrix::test;

namespace {

// A dialog that is slow to show, as any dialog is on a loaded machine: by the
// time its event loop runs, the helper's timer is long due.
class SlowDialog : public QDialog {
public:
    explicit SlowDialog(QWidget* parent) : QDialog(parent) {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
    }
    QLineEdit* box;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        QThread::msleep(60);
    }
};

TEST(WindowActivationTest, KeysTypedIntoTheModalGoToItEvenWhenItIsSlowToShow) {
    QWidget window;
    auto* behind = new QLineEdit(&window);
    ASSERT_TRUE(showActive(&window));
    behind->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), behind);

    for (int round = 0; round < 3; ++round) {
        SlowDialog dialog(&window);
        whenModalShows([&](QWidget* modal) {
            EXPECT_EQ(modal, &dialog);
            typeText(QApplication::focusWidget(), QStringLiteral("12"));
            key(modal, Qt::Key_Escape);
        });
        dialog.exec();
        EXPECT_EQ(dialog.box->text(), QStringLiteral("12")) << "round " << round;
        EXPECT_EQ(behind->text(), QString()) << "round " << round;
    }
}

TEST(WindowActivationTest, AShownWindowHasTheKeyboardAtOnce) {
    QWidget first;
    auto* firstBox = new QLineEdit(&first);
    QWidget second;
    auto* secondBox = new QLineEdit(&second);
    ASSERT_TRUE(showActive(&first));
    ASSERT_TRUE(showActive(&second));
    typeText(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(secondBox->text(), QStringLiteral("ab"));
    EXPECT_EQ(firstBox->text(), QString());
}

}  // namespace
