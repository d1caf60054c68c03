#include "ui/qt/help/HelpWindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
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

QString HelpWindow::shownText() const {
    return text_->toPlainText();
}

}  // namespace ombrel
