// The window as the layout table designs it: every widget in place, of its kind and look, in a
// font that resolved to the design's or its fallback, with every caption and date fitting.

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextLayout>

#include "WindowFixture.h"
#include "ui/Layout.h"
#include "ui/qt/main/WindowFont.h"

namespace ombrel::testing {
namespace {

using WindowLayout = WindowFixture;

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives only the horizontal flag. The callers mask the widget's own alignment the same way,
// because a vertical flag left in it would make the two unequal.
Qt::Alignment designedAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left:
            return Qt::AlignLeft;
        case Alignment::Centre:
            return Qt::AlignHCenter;
        case Alignment::Right:
            return Qt::AlignRight;
    }
    // There is no default case, so a compiler can warn when an enumerator is missing above. A
    // value outside the three gets empty flags.
    return {};
}

TEST_F(WindowLayout, EveryControlIsAWidgetAtItsPlaceInPixels) {
    start();
    EXPECT_EQ(window->objectName(), "fOmbrel");
    EXPECT_EQ(window->windowTitle(), "Ombrel");
    EXPECT_EQ(window->size(), QSize(496, 469));
    // Equal limits mean that the window cannot be resized, so the fixed places checked below stay
    // valid.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    for (const ControlSpec& design : windowLayout()) {
        SCOPED_TRACE(std::string(design.name));
        // The search goes through all descendants, so a control inside a frame is found too. A
        // count of one rules out a missing widget as well as two of the same name, and the
        // assertion ends the test before front() could be called on an empty list.
        const QList<QWidget*> named = window->findChildren<QWidget*>(qs(design.name));
        ASSERT_EQ(named.size(), 1);
        QWidget* shown = named.front();
        const TwipRect& r = design.rect;
        // The design measures in twips, 1440 to the inch, which makes 15 to a pixel at 96 dots per
        // inch: a left of 1200 becomes 80. The division drops any remainder, so 1210 gives 80 as
        // well. Both rectangles are relative to the parent widget, not to the window, which is why
        // the parent is checked next.
        EXPECT_EQ(shown->geometry(), QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15));
        EXPECT_EQ(shown->parentWidget()->objectName(),
                  design.container.empty() ? QString("fOmbrel") : qs(design.container));
        EXPECT_TRUE(shown->isVisible());
    }
}

TEST_F(WindowLayout, EveryWidgetHasTheKindAndLookOfItsControl) {
    start();
    for (const ControlSpec& design : windowLayout()) {
        SCOPED_TRACE(std::string(design.name));
        QWidget* shown = widget(design.name);
        // widget() reports a missing widget but still returns null, so the test has to stop here
        // before using the pointer.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->font().bold(), design.style.bold);
        // The design's tooltip comes first; the program's help follows it.
        EXPECT_TRUE(shown->toolTip().startsWith(qs(design.style.tooltip)));
        const Qt::Alignment horizontal = designedAlignment(design.style.alignment);
        switch (design.kind) {
            case ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(shown);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, horizontal);
                EXPECT_EQ(label->wordWrap(), design.style.wordWrap);
                // Plain text keeps a label from reading its text as markup, which Qt's default
                // setting would do when the text looks like it.
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                if (design.style.border) {
                    EXPECT_NE(label->frameShape(), QFrame::NoFrame);
                    EXPECT_EQ(label->lineWidth(), 1);
                } else {
                    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
                }
                break;
            }
            case ControlKind::TextBox: {
                auto* box = qobject_cast<QLineEdit*>(shown);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, horizontal);
                break;
            }
            case ControlKind::DropDownList:
            case ControlKind::EditableDropDownList: {
                auto* list = qobject_cast<QComboBox*>(shown);
                ASSERT_NE(list, nullptr);
                const bool editable = design.kind == ControlKind::EditableDropDownList;
                EXPECT_EQ(list->isEditable(), editable);
                if (editable) {
                    // By default an editable combo box adds typed text to its items on Return and
                    // completes what is being typed. The design's list does neither: its items
                    // stay as they were filled, and the text stays as the user typed it.
                    EXPECT_EQ(list->insertPolicy(), QComboBox::NoInsert);
                    EXPECT_EQ(list->completer(), nullptr);
                }
                break;
            }
            case ControlKind::Frame: {
                auto* frame = qobject_cast<QGroupBox*>(shown);
                ASSERT_NE(frame, nullptr);
                EXPECT_EQ(frame->title(), qs(design.caption));
                break;
            }
            case ControlKind::OptionButton:
                EXPECT_NE(qobject_cast<QRadioButton*>(shown), nullptr);
                break;
            case ControlKind::CommandButton:
                EXPECT_NE(qobject_cast<QPushButton*>(shown), nullptr);
                break;
        }
    }
}

TEST_F(WindowLayout, TheFontIsTheDesignsOrAFallbackThatReallyResolved) {
    start();
    const QString family = QFontInfo(window->font()).family();
    // QFontInfo names the font the system really matched, while the family of the QFont is only
    // the one that was asked for and would pass even if it were not installed.
    EXPECT_TRUE(family == "MS Sans Serif" || family == kFallbackFontFamily)
        << family.toStdString() << " is wider than the design allows for";
    // Liberation Sans at the design's size fits every caption where glyphs stand at fractional
    // positions. Windows rounds each glyph's advance to whole pixels, which can widen a caption
    // past its box; the start-up check then picks a smaller size, and the fitting tests show
    // that everything fits at it.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        EXPECT_LE(window->font().pointSizeF(), 8.25);
    } else {
        EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 8.25);
    }
}

// How far below the label's top the ink of its word-wrapped caption reaches; fails the test
// when a line is wider than the label.
qreal wrappedInkBottom(const QLabel& label, const QString& caption) {
    // The space inside the label's frame, if it has one. The checks in this function use EXPECT
    // because ASSERT returns without a value and so does not compile in a function that returns
    // one.
    const QRect room = label.contentsRect();
    QTextLayout layout(caption, label.font());
    layout.beginLayout();
    qreal top = 0;
    qreal inkBottom = 0;
    // createLine() returns an invalid line once the whole caption is laid out, which ends the
    // loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what breaks the text, so it comes before the line's length, height
        // or natural width is read.
        line.setLineWidth(room.width());
        line.setPosition({0, top});
        // Lines break between words only, so a single word wider than the label sticks out and is
        // caught here.
        EXPECT_LE(line.naturalTextWidth(), room.width());
        const QString text = caption.mid(line.textStart(), line.textLength());
        // The tight rectangle is measured from the baseline, which lies at top plus ascent. With
        // an ascent of 10 and a height of 13, a second line without descenders starts at 13 and
        // its ink ends near 23, not at 26. Each pass overwrites the value, so the last line's
        // counts.
        inkBottom =
            top + line.ascent() + QFontMetricsF(label.font()).tightBoundingRect(text).bottom();
        top += line.height();
    }
    layout.endLayout();
    return inkBottom;
}

TEST_F(WindowLayout, EveryCaptionFitsItsControlInTheWindowFont) {
    start();
    for (const ControlSpec& design : windowLayout()) {
        if (design.caption.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(design.name));
        QWidget* shown = widget(design.name);
        const QString caption = qs(design.caption);
        const QFontMetrics metrics(shown->font());
        const int advance = metrics.horizontalAdvance(caption);
        if (auto* label = qobject_cast<QLabel*>(shown)) {
            if (design.style.wordWrap) {
                EXPECT_LE(wrappedInkBottom(*label, caption), label->contentsRect().height());
                // The checks below are for a single line. A wrapped caption's whole advance may
                // well exceed the label's width.
                continue;
            }
            // Beside a frame QLabel indents its text by half an "x".
            const int indent = label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2 : 0;
            // For example, a framed label with 58 pixels inside its frame and an "x" 6 pixels wide
            // indents by 3, so its caption may take 55.
            EXPECT_LE(advance, label->contentsRect().width() - indent);
            EXPECT_LE(metrics.ascent() + metrics.descent(), label->contentsRect().height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = caption;
            // The style reserves different room for a radio button's indicator than for a push
            // button's border, so each kind asks for its own contents rectangle.
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const QRect room = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option,
                button);
            EXPECT_LE(advance, room.width());
        } else if (auto* frame = qobject_cast<QGroupBox*>(shown)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            // The style works out the title's rectangle from the text and alignment in the option,
            // so both are set before it is asked.
            option.text = caption;
            option.textAlignment = frame->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            EXPECT_TRUE(frame->rect().contains(title));
            EXPECT_LE(advance, title.width());
        }
    }
}

TEST_F(WindowLayout, EveryDateFitsTheFieldOfItsList) {
    start();
    for (const ControlSpec& design : windowLayout()) {
        auto* list = qobject_cast<QComboBox*>(widget(design.name));
        if (list == nullptr || design.name == "ddGame") {
            continue;  // the game texts come from the data file
        }
        SCOPED_TRACE(std::string(design.name));
        // Also keeps the test from passing on an empty list, whose widest text would be 0.
        ASSERT_EQ(list->count(), 541);
        QStyleOptionComboBox option;
        option.initFrom(list);
        // The style's edit field depends on whether the list is editable and framed, so the option
        // has to repeat both from the real widget.
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        // The widest item decides for the whole list: in a field of 80 pixels, 78 passes and 79
        // fails.
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            widest =
                std::max(widest, QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)));
        }
        // Both the list's label and its edit field keep one pixel free at each side.
        EXPECT_LE(widest, field.width() - 2);
    }
}

}  // namespace
}  // namespace ombrel::testing
