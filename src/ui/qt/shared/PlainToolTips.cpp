/*
 * Filters tooltip events for the whole application: text Qt would take for markup is shown from
 * here in altered form, and the rest is left to Qt.
 */
#include "ui/qt/shared/PlainToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace ombrel {

PlainToolTips::PlainToolTips(QObject* parent) : QObject(parent) {
    // The application object must already exist.
    QApplication::instance()->installEventFilter(this);
}

QString PlainToolTips::shownAsIs(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // Qt looks for markup in the first line only.
    qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0) {
        lineEnd = text.size();
    }
    QString first = text.left(lineEnd);
    // So "<b>A" gets a non-joiner between "<" and "b", and no tag is left to read.
    first.replace(QLatin1Char('<'), QStringLiteral("<\u200C"));
    first.replace(QLatin1Char('&'), QStringLiteral("&\u200C"));
    return first + text.mid(lineEnd);
}

bool PlainToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const QString toolTip = widget->toolTip();
    if (toolTip.isEmpty() || !Qt::mightBeRichText(toolTip)) {
        return false;  // Qt shows it as it is
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), shownAsIs(toolTip), widget, {},
                       widget->toolTipDuration());
    // Passed on, the event would have the widget show the unaltered text as rich text.
    return true;
}

}  // namespace ombrel
