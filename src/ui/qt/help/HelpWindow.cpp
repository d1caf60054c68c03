#include "ui/qt/help/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ombrel {

namespace {

// The help window's size in logical pixels: room for the text without scrolling on most screens.
constexpr QSize kSize{560, 520};

}  // namespace

HelpWindow::HelpWindow(QWidget& owner, const QString& dataFile)
    : SecondaryWindow(owner), text_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("Ombrel Help"));
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setAccessibleName(QStringLiteral("Ombrel help"));
    text_->setOpenLinks(false);
    text_->setMarkdown(source());
    // The path goes in as plain text, after the Markdown is read: a backtick, an underscore or
    // a "<" in it must show as itself.
    QTextCursor end(text_->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    end.insertText(QStringLiteral("This copy reads "));
    // In the font of the Markdown's code spans.
    QTextCharFormat path;
    path.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    path.setFontFixedPitch(true);
    end.insertText(dataFile, path);
    end.insertText(QStringLiteral("."), QTextCharFormat());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(kSize);
    // The keys reach the text from the start: the arrows scroll it, Esc closes the window.
    setFocusProxy(text_);
}

QString HelpWindow::source() {
    QFile file(QStringLiteral(":/help/ombrel-help.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void HelpWindow::showSection(const QString& heading) {
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) {
            ensurePolished();
            // Laid out at the window's size, so that the heading can be scrolled to the top.
            text_->document()->setTextWidth(text_->viewport()->width());
            const QRectF place = text_->document()->documentLayout()->blockBoundingRect(block);
            text_->verticalScrollBar()->setValue(static_cast<int>(place.top()));
            QTextCursor at(block);
            text_->setTextCursor(at);
            return;
        }
    }
}

QString HelpWindow::sectionShown() const {
    const QTextCursor top = text_->cursorForPosition(QPoint(0, 0));
    QString heading;
    for (QTextBlock block = text_->document()->begin();
         block.isValid() && block.position() <= top.position(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            heading = block.text();
        }
    }
    return heading;
}

QString HelpWindow::shownText() const {
    return text_->toPlainText();
}

}  // namespace ombrel
