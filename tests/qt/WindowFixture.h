#pragma once
// What every Qt window test shares: a fresh program started on a data file, its window shown on
// the offscreen platform (or an X display, for what only a window system decides), beeps
// counted, and a watchdog that fails the test instead of letting it hang when a modal dialog
// opens that the test did not ask for, or when one that it asked for does not open within
// seconds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "ui/OmbrelProgram.h"
#include "ui/qt/main/OmbrelWindow.h"

namespace ombrel::testing {

inline const std::filesystem::path kSampleData = OMBREL_SAMPLE_DATA;

class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() {
        watchdog_.setInterval(50);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { checkModal(); });
        watchdog_.start();
    }

    ~WindowFixture() override {
        window.reset();
        program.reset();
    }

    // Starts the program on `dataFile` and shows its window with the focus where the program
    // puts it.
    void start(const std::filesystem::path& dataFile = kSampleData) {
        program = std::make_unique<OmbrelProgram>(dataFile);
        model().beepSink = [this] { ++beeps; };
        const auto loaded = program->formLoad();
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
        window = std::make_unique<OmbrelWindow>(*program);
        window->show();
        // On an X display without a window manager nothing else gives a new window the focus.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            window->activateWindow();
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The next modal dialog is expected: `handler` sees it and must close it.
    void expectModal(std::function<void(QWidget*)> handler) {
        modalHandler_ = std::move(handler);
        modalExpected_.start();
    }

    WindowModel& model() { return program->fOmbrel; }

    template <typename Widget = QWidget>
    Widget* widget(std::string_view name) {
        auto* found = qobject_cast<Widget*>(window->widget(name));
        EXPECT_NE(found, nullptr) << "no widget " << name;
        return found;
    }

    // The object name of the focused widget, "" when none has the focus.
    static QString focusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? QString() : focus->objectName();
    }

    void focus(std::string_view name) {
        QWidget* target = widget(name);
        target->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focusName(), target->objectName());
    }

    // A key as the user presses it, delivered to the focused widget.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<OmbrelProgram> program;
    std::unique_ptr<OmbrelWindow> window;
    int beeps = 0;

  private:
    void checkModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (modalHandler_ && modalExpected_.hasExpired(kModalWaitMs)) {
                modalHandler_ = nullptr;
                ADD_FAILURE() << "the expected modal dialog did not open within " << kModalWaitMs
                              << " ms";
                giveUpWaiting();
            }
            return;
        }
        if (modalHandler_) {
            std::exchange(modalHandler_, nullptr)(modal);
            return;
        }
        ADD_FAILURE() << "an unexpected modal dialog opened: "
                      << modal->windowTitle().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    // Ends what the test may be blocked in: a dialog shown but not modal, or the program's
    // event loop with its window open instead of the dialog.
    static void giveUpWaiting() {
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(topLevel); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        }
        QCoreApplication::quit();
    }

    static constexpr qint64 kModalWaitMs = 10000;
    QTimer watchdog_;
    std::function<void(QWidget*)> modalHandler_;
    QElapsedTimer modalExpected_;
};

}  // namespace ombrel::testing
