#pragma once
// Reads a PNG image, such as one of the program's resources, without the image-format plugins.
//
// A QPixmap or QIcon made from a file name first asks every image-format plugin whether it
// reads the file, which loads them all, Qt's SVG library with them: about 4 ms at start. Qt
// reads PNG itself, so naming the format leaves the plugins alone. For a window icon:
// QIcon(pngPixmap(":/icon.png")).

#include <QPixmap>
#include <QString>

namespace ombrel {

// The image at `path`, or a null pixmap when it is missing or not a PNG image.
QPixmap pngPixmap(const QString& path);

}  // namespace ombrel
