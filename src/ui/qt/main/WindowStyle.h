#pragma once
// The widget style the window's fixed layout is measured in: Fusion, with a narrower arrow in
// the drop-down lists. It is the application's style, set once before the window is built, so
// that no list needs a style of its own (a list given its own style builds its popup at once).
// It also draws Fusion's frame of a group box without asking the image plugins (see
// drawPrimitive), which makes the window's first paint faster and changes no pixel. It marks a
// command button that has the keyboard focus with a ring of its own, and it ends the text of a
// closed list that does not fit in "…" (see drawControl).

#include <QPixmap>
#include <QProxyStyle>

namespace ombrel {

class WindowStyle : public QProxyStyle {
  public:
    // How many pixels narrower than Fusion's the drop-down lists' arrow is.
    static constexpr int kArrowNarrowedBy = 5;
    // How wide the ring of a command button with the keyboard focus is, in logical pixels.
    static constexpr int kFocusRingWidth = 2;

    WindowStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  private:
    const QPixmap& groupBoxFrame() const;

    mutable QPixmap groupBoxFrame_;  // read at the first paint of a group box
};

// Makes WindowStyle the application's style, for the program and its tests.
void useWindowStyle();

}  // namespace ombrel
