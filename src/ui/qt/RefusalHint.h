#pragma once
// Says why an action was refused, in words, beside the control at fault: a small note in the
// style of a tooltip, just below the control, that goes at the next key or mouse press, or after
// a few seconds. The beep and the focus move of a refusal are the program's; this only shows
// the reason the program gives. It changes nothing in the window's layout.
//
// A screen reader does not read a note that pops up, so while the note shows the reason is also
// the accessible description of the control at fault, read out as the focus reaches it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QWidget;

namespace ombrel {

class RefusalHint : public QObject {
  public:
    static constexpr int kShownMilliseconds = 6000;

    // The note belongs to `window`, whose moves and deactivation also take it away.
    explicit RefusalHint(QWidget& window);
    ~RefusalHint() override;
    RefusalHint(const RefusalHint&) = delete;
    RefusalHint& operator=(const RefusalHint&) = delete;

    void show(QWidget& anchor, const QString& reason);
    void hide();

    // The note while it shows, else nullptr.
    const QLabel* shown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    QLabel* note_;
    QTimer timer_;
    QPointer<QWidget> anchor_;   // the control at fault while the note shows
    QString anchorDescription_;  // its own accessible description, given back at hide()
};

}  // namespace ombrel
