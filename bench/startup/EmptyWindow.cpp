// The start-up benchmark's references, all of Ombrel's size (496 x 469): the cheapest Qt Widgets
// window, empty; with "--label", holding one label, which adds the cost of starting the fonts
// that any window with text pays; with "--controls", holding the same 82 controls as Ombrel's
// window (the same kinds, places, captions, font and style, the date lists with their 541
// dates), plain Qt widgets with no program behind them: what Qt itself takes to start and draw
// such a window.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyleFactory>
#include <QWidget>

#include "calendar/TurnCalendar.h"
#include "ui/Layout.h"

namespace {

// The view's length is passed along because a string_view need not end in a null character; the
// QString holds its own decoded copy.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// Adding half a pixel before the integer division rounds a non-negative length to the nearest
// pixel: at 15 twips to a pixel, 112 twips would give 119 / 15 = 7 and 113 would give 120 / 15 =
// 8. Position and size are rounded separately.
QRect pixels(const ombrel::TwipRect& rect) {
    const auto toPixels = [](int twips) {
        return (twips + ombrel::kTwipsPerPixel / 2) / ombrel::kTwipsPerPixel;
    };
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

void addControls(QWidget& window) {
    using ombrel::ControlKind;
    const ombrel::WindowSpec& design = ombrel::windowSpec();
    QFont font(text(design.fontFamily));
    font.setPointSizeF(design.fontPointSize);
    window.setFont(font);
    QStringList dates;
    for (const std::string& date : ombrel::buildTurnDates()) {
        dates.append(QString::fromStdString(date));
    }
    // One model serves every combo box, so the dates are stored once. The window owns it, since
    // setModel leaves ownership with the model's parent.
    auto* dateModel = new QStringListModel(dates, &window);
    QMap<QString, QWidget*> frames;
    // Frames are built in the first pass and everything else in the second, so a control finds its
    // frame wherever the layout lists it. A frame inside another frame still has to come after its
    // container.
    for (const bool framePass : {true, false}) {
        for (const ombrel::ControlSpec& control : ombrel::windowLayout()) {
            if ((control.kind == ControlKind::Frame) != framePass) {
                continue;
            }
            // An unknown container name yields a null parent, which would make the control a
            // separate top-level widget that the window neither shows nor deletes.
            QWidget* parent =
                control.container.empty() ? &window : frames.value(text(control.container));
            QWidget* widget = nullptr;
            switch (control.kind) {
                case ControlKind::Label: {
                    auto* label = new QLabel(text(control.caption), parent);
                    if (control.style.border) {
                        label->setFrameStyle(QFrame::Box | QFrame::Plain);
                    }
                    widget = label;
                    break;
                }
                case ControlKind::TextBox:
                    widget = new QLineEdit(text(control.caption), parent);
                    break;
                case ControlKind::DropDownList:
                case ControlKind::EditableDropDownList: {
                    auto* combo = new QComboBox(parent);
                    combo->setEditable(control.kind == ControlKind::EditableDropDownList);
                    combo->setModel(dateModel);
                    widget = combo;
                    break;
                }
                case ControlKind::Frame:
                    widget = new QGroupBox(text(control.caption), parent);
                    // Keyed by name rather than caption, because that is what a control's
                    // container field is looked up by.
                    frames.insert(text(control.name), widget);
                    break;
                case ControlKind::OptionButton:
                    widget = new QRadioButton(text(control.caption), parent);
                    break;
                case ControlKind::CommandButton:
                    widget = new QPushButton(text(control.caption), parent);
                    break;
            }
            // Starting from the widget's current font keeps the family and size inherited from the
            // window.
            if (control.style.bold) {
                QFont bold = widget->font();
                bold.setBold(true);
                widget->setFont(bold);
            }
            // Coordinates are relative to the parent, so a control within a frame is placed from
            // that frame's corner.
            widget->setGeometry(pixels(control.rect));
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Declared after the application so that it is destroyed first; its child widgets go with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(496, 469);
    // With both options given, "--label" wins.
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QStringLiteral("Turn:"), &window);
        label->setGeometry(0, 20, 33, 17);
    } else if (QApplication::arguments().contains(QStringLiteral("--controls"))) {
        // Set before the controls exist, so they are created in this style instead of being
        // restyled afterwards.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        addControls(window);
    }
    // Children added before this call appear together with the window.
    window.show();
    return QApplication::exec();
}
