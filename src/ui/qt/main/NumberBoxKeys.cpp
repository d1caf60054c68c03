#include "ui/qt/main/NumberBoxKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <bit>

namespace ombrel {

namespace {

// The shortcuts Qt's line edit menu shows.
constexpr QKeySequence::StandardKey kMenuShortcuts[] = {
    QKeySequence::Undo, QKeySequence::Redo,  QKeySequence::Cut,
    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
};

// A shortcut the box takes: it types no character, and it is on a usual keyboard, which has no
// function key past F12 (X binds Undo to F14 too).
bool isTaken(const QKeyCombination& keys) {
    const QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    return !typedCharacter(press) && !(keys.key() >= Qt::Key_F13 && keys.key() <= Qt::Key_F35);
}

// The menu text of a standard action with a shortcut that the box takes in its place, or
// without any.
void showTakenShortcut(QAction& action) {
    const QString text = action.text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        return;
    }
    const QString shown = text.mid(tab + 1);
    for (const QKeySequence::StandardKey standard : kMenuShortcuts) {
        if (QKeySequence(standard).toString(QKeySequence::NativeText) != shown) {
            continue;
        }
        // Of those the box takes, the one with the fewest modifiers: Shift+Ins before
        // Ctrl+Shift+Ins.
        QString taken;
        int fewest = 0;
        for (const QKeySequence& keys : QKeySequence::keyBindings(standard)) {
            if (keys.count() != 1 || !isTaken(keys[0])) {
                continue;
            }
            const int modifiers = std::popcount(keys[0].keyboardModifiers().toInt());
            if (taken.isEmpty() || modifiers < fewest) {
                taken = QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
                fewest = modifiers;
            }
        }
        action.setText(text.left(tab) + taken);
        return;
    }
}

}  // namespace

std::optional<int> typedCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) &&
        key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        return key.key() - Qt::Key_A + 1;
    }
    switch (key.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Insert:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return std::nullopt;
        default:
            break;
    }
    const QList<uint> characters = key.text().toUcs4();
    if (characters.isEmpty()) {
        return std::nullopt;
    }
    return static_cast<int>(characters.front());
}

void useNumberBoxMenu(QLineEdit& box) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box, [&box](const QPoint& at) {
        QMenu* menu = box.createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            showTakenShortcut(*action);
        }
        // As the box's own menu: gone once closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(box.mapToGlobal(at));
    });
}

}  // namespace ombrel
