// The start-up benchmark's reference: the cheapest Qt Widgets window of Ombrel's size
// (496 x 469), empty, or with "--label" holding one label, which adds the cost of starting the
// fonts that any window with text pays.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setFixedSize(496, 469);
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QStringLiteral("Turn:"), &window);
        label->setGeometry(0, 20, 33, 17);
    }
    window.show();
    return QApplication::exec();
}
