#pragma once
// The accessible interface of a widget whose name says what it is and whose value is the text
// it shows, readable through the text interface too: screen readers on Linux read a label's, a
// list's or the plan chart's value from there. A widget's own interface derives from it and
// says where its value is drawn.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

namespace ombrel {

class ShownValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    ShownValueAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? value() : QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text is read-only here: no selection, the caret at the start.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int startOffset, int endOffset) const override {
        return value().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(value().size()); }

    // One run without attributes over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Where the character is drawn, in screen coordinates: the text is one line, aligned in
    // the area the widget draws it in.
    QRect characterRect(int offset) const override {
        const QString shown = value();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(widget()->font());
        const QRect line = QStyle::alignedRect(
            widget()->layoutDirection(), valueAlignment(),
            QSize(metrics.horizontalAdvance(shown), metrics.height()), valueArea());
        const QRect character(line.left() + metrics.horizontalAdvance(shown.left(offset)),
                              line.top(), metrics.horizontalAdvance(shown.at(offset)),
                              line.height());
        return {widget()->mapToGlobal(character.topLeft()), character.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }

  protected:
    virtual QString value() const = 0;
    // Where the widget draws its text, in its own coordinates.
    virtual QRect valueArea() const = 0;
    virtual Qt::Alignment valueAlignment() const = 0;
};

}  // namespace ombrel
