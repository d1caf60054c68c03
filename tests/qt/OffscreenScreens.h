#pragma once
// The screens of the offscreen platform, set by a test while the program runs: their logical
// DPI, as a monitor's setting changes on a desktop, or their size. Unavailable on any other
// platform; the screens are as they were when the test began once it ends.

#include <qpa/qplatformnativeinterface.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <optional>
#include <vector>

namespace ombrel::testing {

class OffscreenScreens {
  public:
    OffscreenScreens() {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (native == nullptr) {
            return;
        }
        get_ = reinterpret_cast<QJsonObject (*)(QPlatformNativeInterface*)>(
            native->nativeResourceForIntegration("configuration"));
        set_ = reinterpret_cast<void (*)(QJsonObject, QPlatformNativeInterface*)>(
            native->nativeResourceForIntegration("setConfiguration"));
        if (available()) {
            original_ = get_(native);
        }
    }
    ~OffscreenScreens() {
        if (available()) {
            set_(original_, QGuiApplication::platformNativeInterface());
            QCoreApplication::processEvents();
        }
    }
    OffscreenScreens(const OffscreenScreens&) = delete;
    OffscreenScreens& operator=(const OffscreenScreens&) = delete;

    bool available() const { return get_ != nullptr && set_ != nullptr; }

    // One screen of the given logical DPI each, side by side, the first as the test began.
    void set(const std::vector<int>& logicalDpis) { set(logicalDpis, std::nullopt); }
    // One screen as the test began with `ratio` device pixels to a logical one.
    void setScale(double ratio) {
        QJsonObject configuration = original_;
        QJsonArray screens = configuration["screens"].toArray();
        QJsonObject first = screens.first().toObject();
        first["dpr"] = ratio;
        screens[0] = first;
        configuration["screens"] = screens;
        set_(configuration, QGuiApplication::platformNativeInterface());
    }
    // One screen as the test began, `width` by `height` device pixels.
    void setSize(int width, int height) {
        set({original_["screens"].toArray().first().toObject()["logicalDpi"].toInt(96)},
            QSize(width, height));
    }

  private:
    void set(const std::vector<int>& logicalDpis, std::optional<QSize> size) {
        const QJsonObject first = original_["screens"].toArray().first().toObject();
        QJsonArray screens;
        for (std::size_t i = 0; i < logicalDpis.size(); ++i) {
            QJsonObject screen = first;
            screen["name"] = i == 0 ? first["name"] : QString("screen %1").arg(i);
            screen["x"] = first["x"].toInt() + int(i) * first["width"].toInt();
            screen["logicalDpi"] = logicalDpis[i];
            if (size) {
                screen["width"] = size->width();
                screen["height"] = size->height();
            }
            screens.append(screen);
        }
        QJsonObject configuration = original_;
        configuration["screens"] = screens;
        set_(configuration, QGuiApplication::platformNativeInterface());
    }

    QJsonObject (*get_)(QPlatformNativeInterface*) = nullptr;
    void (*set_)(QJsonObject, QPlatformNativeInterface*) = nullptr;
    QJsonObject original_;
};

}  // namespace ombrel::testing
