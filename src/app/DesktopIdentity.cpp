#include "app/DesktopIdentity.h"

#include <png.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <cstddef>

namespace ombrel {

namespace {

// The sizes window managers pick from for title bars, task bars and window switchers.
constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

// Decodes a PNG of the program's resources with libpng, or gives a null image. Qt's own image
// reader would first load every image-format plugin installed, which costs more at start than
// decoding these few small pictures.
QImage decodePngResource(const QString& path) {
    const QByteArray png = QResource(path).uncompressedData();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.constData(),
                                         static_cast<std::size_t>(png.size())) == 0) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    QImage decoded(static_cast<int>(image.width), static_cast<int>(image.height),
                   QImage::Format_RGBA8888);
    const bool read =
        !decoded.isNull() &&
        png_image_finish_read(&image, nullptr, decoded.bits(),
                              static_cast<png_int_32>(decoded.bytesPerLine()), nullptr) != 0;
    png_image_free(&image);
    return read ? decoded : QImage();
}

}  // namespace

void useDesktopIdentity() {
    const QString appId = QStringLiteral(OMBREL_APP_ID);
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        const QImage image =
            decodePngResource(QStringLiteral(":/icons/%1-%2.png").arg(appId).arg(size));
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(appId);
}

}  // namespace ombrel
