#pragma once
// Tells the window when the font it chose may no longer fit its fixed boxes: the window moved
// to another screen, the logical DPI of its screen changed, or the application font changed.
// The window then chooses its font again and fits every text as it did at start.
//
// Qt re-resolves each widget's font when the window moves to another screen, one widget after
// the other, so the window hears of the change once Qt has dealt with all of them. A DPI change
// on the same screen Qt 6.4 only signals: the widgets keep fonts measured at the old DPI while
// they are painted at the new one, and with high-DPI scaling off the text grows in boxes that
// keep their pixel size. So the watch then re-resolves the fonts as a screen change does.

#include <QMetaObject>
#include <QObject>
#include <functional>

class QWidget;

namespace ombrel {

class FontChangeWatch : public QObject {
  public:
    // Calls `changed` after each such change, once the events that carry it are delivered.
    FontChangeWatch(QWidget& window, std::function<void()> changed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Hears the DPI changes of the screen the window is on now.
    void followScreen();
    // Sends the window and every widget in it the event of a screen change.
    void resolveFontsAtNewDpi();
    // One call of `changed` for all the changes that arrive together.
    void scheduleChanged();

    QWidget& window_;
    std::function<void()> changed_;
    QMetaObject::Connection dpiChanges_;
    bool scheduled_ = false;
};

}  // namespace ombrel
