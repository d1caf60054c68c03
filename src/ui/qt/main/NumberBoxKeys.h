#pragma once
// The keys of the number boxes on the Qt side: which character a key press types, as the
// boxes' key filters see it, and the boxes' context menu, which offers no shortcut that the
// filter would swallow.
//
// Ctrl and a letter type a control character (Ctrl+V types 22), which the filters swallow, so
// Qt's menu entry "Paste Ctrl+V" would promise what the box refuses. The menu names instead a
// shortcut of the same action that types no character (Shift+Insert), or none where there is
// none.

#include <QKeyEvent>
#include <optional>

class QLineEdit;

namespace ombrel {

// The character a key press types, or nothing for keys that type none. Ctrl+letter types the
// control character (Ctrl+V is 22), decided on the key and not on text(), which holds the
// plain letter on some platforms and under QTest.
std::optional<int> typedCharacter(const QKeyEvent& key);

// Gives `box` Qt's own context menu with the shortcuts it shows chosen as above.
void useNumberBoxMenu(QLineEdit& box);

}  // namespace ombrel
