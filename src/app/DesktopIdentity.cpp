#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "ui/qt/shared/PngPixmap.h"

namespace ombrel {

namespace {

// The sizes window managers pick from for title bars, task bars and window switchers.
constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

}  // namespace

void useDesktopIdentity() {
    const QString appId = QStringLiteral(OMBREL_APP_ID);
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        // Read with the format named: a plain QIcon(path) would load every image plugin.
        const QPixmap pixmap = pngPixmap(QStringLiteral(":/icons/%1-%2.png").arg(appId).arg(size));
        if (!pixmap.isNull()) {
            icon.addPixmap(pixmap);
        }
    }
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(appId);
}

}  // namespace ombrel
