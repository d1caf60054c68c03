// The desktop identity: the window icon compiled into the program holds every size, pixel for
// pixel as the installed icon draws it, and the desktop file name is that of the desktop entry
// the packaging installs.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "app/DesktopIdentity.h"

namespace ombrel::testing {
namespace {

TEST(DesktopIdentity, TheWindowIconIsTheInstalledIconAndTheDesktopEntryExists) {
    const std::filesystem::path packaging = OMBREL_PACKAGING;
    useDesktopIdentity();

    const QString appId = QGuiApplication::desktopFileName();
    EXPECT_TRUE(std::filesystem::exists(packaging / (appId.toStdString() + ".desktop")))
        << appId.toStdString();
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QString file = QString::fromStdString(
            (packaging / "icons" /
             (appId.toStdString() + "-" + std::to_string(size.width()) + ".png"))
                .string());
        // Compared premultiplied, as a pixmap holds them.
        const QImage installed = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(installed.isNull());
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installed);
    }
}

}  // namespace
}  // namespace ombrel::testing
