/*
 * Switches a label's text interaction from an event filter, which sees each event before the label
 * does.
 */
#include "ui/qt/shared/MouseSelectableText.h"

#include <QEvent>
#include <QLabel>

namespace ombrel {

namespace {

class SelectsWhenPointedAt final : public QObject {
  public:
    explicit SelectsWhenPointedAt(QLabel& label) : QObject(&label) {
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& label = *static_cast<QLabel*>(watched);
        switch (event->type()) {
            case QEvent::Enter:
            // Set before the label handles the press, so that press can already begin a selection.
            case QEvent::MouseButtonPress:
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
                break;
            case QEvent::Leave:
                // Dropping the control would lose the selection, so it waits for a later Leave.
                if (!label.hasSelectedText()) {
                    label.setTextInteractionFlags(Qt::NoTextInteraction);
                }
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void makeSelectableByMouse(QLabel& label) {
    // Owned by the label.
    new SelectsWhenPointedAt(label);
}

}  // namespace ombrel
