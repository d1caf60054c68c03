/*
 * Places the plan's button by its layout entry and leads a click to the plan's window. open() gets
 * that window from window(), which builds it at the first call and returns the same one
 * afterwards, while refresh() never builds it. The button and this object are both children of the
 * main window and go with it.
 */
#include "ui/qt/main/PlanButton.h"

#include <QPushButton>
#include <QWidget>

#include "ui/Layout.h"
#include "ui/qt/plan/PlanWindow.h"
#include "ui/qt/shared/QtText.h"

namespace ombrel {

PlanButton::PlanButton(QWidget& window, QWidget& lastTabStop, const OmbrelProgram& program,
                       std::function<void()> showHelp)
    : QObject(&window),
      owner_(window),
      program_(program),
      showHelp_(std::move(showHelp)),
      button_(new QPushButton(&window)) {
    const ControlSpec& design = planButtonSpec();
    button_->setObjectName(toQString(design.name));
    button_->setText(toQString(design.caption));
    button_->setGeometry(toPixels(design.rect.left), toPixels(design.rect.top),
                         toPixels(design.rect.width), toPixels(design.rect.height));
    // An auto-default QPushButton clicks itself on Enter while it has the focus; switched off, it
    // leaves the key to the window.
    button_->setAutoDefault(false);
    button_->setAccessibleName(QStringLiteral("Finish plan"));
    button_->setToolTip(
        QStringLiteral("Finish plan: the estimates of the last calculation for every finish\n"
                       "date, and the best finish of each condition (F2)"));
    button_->setAccessibleDescription(QStringLiteral(
        "Opens the estimates of the last calculation for every finish date, and the best "
        "finish of each condition, in a window of their own (F2)"));
    QWidget::setTabOrder(&lastTabStop, button_);
    connect(button_, &QPushButton::clicked, this, &PlanButton::open);
}

void PlanButton::open() {
    PlanWindow& plan = window();
    plan.show();
    // show() changes nothing for a plan already open behind another window, so it is raised and
    // activated too.
    plan.raise();
    plan.activateWindow();
}

PlanWindow& PlanButton::window() {
    if (plan_ == nullptr) {
        plan_ = new PlanWindow(owner_, program_, showHelp_);
    }
    return *plan_;
}

void PlanButton::refresh() {
    if (plan_ != nullptr) {
        plan_->refresh();
    }
}

}  // namespace ombrel
