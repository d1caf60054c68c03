#pragma once
// A window of the main window's own, such as the help or the finish plan: it closes with the
// main window, and Esc closes it alone, where the main window's Esc ends the program.

#include <QKeyEvent>
#include <QWidget>

namespace ombrel {

class SecondaryWindow : public QWidget {
  public:
    explicit SecondaryWindow(QWidget& owner) : QWidget(&owner, Qt::Window) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace ombrel
