/*
 * Decodes a file strictly as PNG.
 */
#include "ui/qt/shared/PngPixmap.h"

#include <QImageReader>

namespace ombrel {

QPixmap pngPixmap(const QString& path) {
    QImageReader reader(path, "png");
    // Otherwise Qt could go on to other formats.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace ombrel
