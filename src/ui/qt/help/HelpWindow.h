#pragma once
// The program's help, opened with F1 in a window of its own, so that the main window's layout
// gains no control: what the program does, its inputs in order, Base and Final, how the history
// is read, and the data file with the path this copy reads it from.
//
// Its text is one source, help/ombrel-help.md, compiled in; the manual page ombrel(1) says the
// same in its description, and a test holds the two alike.

#include <QString>
#include <QWidget>

#include "ui/qt/shared/SecondaryWindow.h"

class QTextBrowser;

namespace ombrel {

class HelpWindow : public SecondaryWindow {
  public:
    // A window of `owner`'s, closed with it; `dataFile` is the data file the program reads.
    HelpWindow(QWidget& owner, const QString& dataFile);

    // The heading of the section on the finish plan, where the plan window's F1 opens the help.
    static inline const QString kFinishPlanSection = QStringLiteral("The finish plan");

    // Scrolls the text to the section headed `heading`, its heading at the top.
    void showSection(const QString& heading);
    // The heading of the section at the top of the text now; "" above the first.
    QString sectionShown() const;

    // The help source as written (Markdown).
    static QString source();

    // The text the window shows, as plain text.
    QString shownText() const;

  private:
    QTextBrowser* text_;
};

}  // namespace ombrel
