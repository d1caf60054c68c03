#pragma once
// The two conversions every window of the Qt binding makes between the headless side and Qt:
// the model's UTF-8 texts to QString, and the layout's twips to device-independent pixels.

#include <QString>

#include <string_view>

#include "ui/Layout.h"

namespace ombrel {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Twips to pixels at 96 DPI, to the nearest pixel.
constexpr int toPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

}  // namespace ombrel
