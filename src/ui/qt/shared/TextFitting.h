#pragma once
// Numbers and dates are shown whole, or visibly not at all: never cut at the edge of their box.
//
// A watched widget (a value label, a text box, the edit field of a date list) whose text is wider
// than its room shrinks its own font step by step, down to a readable minimum. A text that does
// not fit even then is drawn as the overflow mark "###", with the whole text in the widget's
// tooltip. The text the widget holds is never changed, so reading it, selecting and copying it
// (the value labels are selectable with the mouse), and screen readers all get the whole value.
//
// An edit field that has the keyboard focus is being typed into, and the user must see what they
// type: there a text that does not fit at the minimum size is shown as Qt scrolls it, with "…"
// drawn over each side where the text runs on beyond the field, so the cut is never silent.
//
// fitsWhole() is also what the window's start-up font check measures with.

#include <QFont>
#include <QObject>
#include <QString>
#include <unordered_map>

class QWidget;

namespace ombrel {

// Drawn in place of a value that does not fit its box even at the smallest size.
inline const QString kOverflowMark = QStringLiteral("###");

// Whether `text`, drawn in `font`, fits whole into the room where `widget` shows its text: a
// label (also word-wrapped), a line edit, a drop-down list's field, a button, a radio button or
// a frame's title.
bool fitsWhole(const QWidget& widget, const QString& text, const QFont& font);

class TextFitting : public QObject {
  public:
    // The smallest font a value is shrunk to, in pixels: still readable on any screen.
    static constexpr double kMinimumPixelSize = 8.0;
    // The step, in points, by which a font shrinks.
    static constexpr double kPointStep = 0.25;

    explicit TextFitting(QObject* parent) : QObject(parent) {}

    // From now on `widget` (a label, a line edit, or an editable drop-down list, whose edit field
    // is meant) shows its text whole. Its present font is the one it shows a fitting text in.
    void watch(QWidget* widget);

    // Fits the widget's text again. Edit fields refit by themselves as the text changes; call this
    // after setting a label's text, or a line edit's with its signals blocked.
    void fit(QWidget* widget);

    // The watched widgets were given new fonts (the window chose its font again): each fits its
    // text from its present font on.
    void fitAgain();

    // Whether the watched `widget` shows the overflow mark (or, being edited, a cut text).
    bool overflows(const QWidget* widget) const;

    // The tooltip the watched `widget` shows; while it shows the overflow mark, the whole text
    // comes first, then a blank line and this.
    void setToolTip(QWidget* widget, const QString& toolTip);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Fitted {
        QWidget* widget;
        QFont designFont;
        QString designToolTip;
        bool overflow = false;
    };

    std::unordered_map<const QObject*, Fitted> fitted_;
};

}  // namespace ombrel
