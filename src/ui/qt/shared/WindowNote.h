#pragma once
// Shows the window model's note beside the control it names: a small label in the style of a
// tooltip, just below the control (above it where the screen ends), wrapped so that it lies
// wholly inside the screen's available area. It holds no note of its own: the window shows and
// hides it as the model's note comes and goes, and it changes nothing in the window's layout.
// It takes no click: the window system passes the mouse through it to what lies beneath.
//
// While the window is moved the note follows its control; while the window is hidden or
// inactive the note is hidden too, and it comes back with the window.

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace ombrel {

class WindowNote : public QObject {
  public:
    // The note belongs to `window`, whose moves, hiding and deactivation it follows.
    explicit WindowNote(QWidget& window);
    WindowNote(const WindowNote&) = delete;
    WindowNote& operator=(const WindowNote&) = delete;

    void show(QWidget& anchor, const QString& text);
    void hide();

    // The note while it shows, else nullptr; and the control it stands beside.
    const QLabel* shown() const;
    const QWidget* anchor() const { return anchor_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Wraps the text to the screen and puts the note below or above its control.
    void place();

    QWidget& window_;
    QLabel* note_;
    QPointer<QWidget> anchor_;  // while the note is to be shown
};

}  // namespace ombrel
