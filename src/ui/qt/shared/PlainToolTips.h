#pragma once
// Every tooltip of the program's windows shows its text as it is: a game's name from the data
// file, a pasted score or a path may hold "<b>" or "&lt;", which Qt would read as rich text in
// a tooltip whose first line looks like markup. Such a tooltip is shown with a zero-width
// non-joiner after each "<" and "&" of that line, which breaks the markup and shows nothing;
// the widget's tooltip itself, which screen readers and the tests read, stays as it is.

#include <QObject>
#include <QString>

namespace ombrel {

class PlainToolTips : public QObject {
  public:
    // Watches the tooltips of every widget of the application, while `parent` lives.
    explicit PlainToolTips(QObject* parent);

    // `text` as a tooltip shows it whole: unchanged unless Qt would take it for rich text.
    static QString shownAsIs(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ombrel
