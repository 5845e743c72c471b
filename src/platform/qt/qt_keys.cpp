// Translation of Qt key codes, keypad flag and X key codes into the view's keys.
#include "platform/qt/qt_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {
namespace {

Key MainDigit(int digit) { return static_cast<Key>(static_cast<int>(Key::Main0) + digit); }
Key PadDigit(int digit) { return static_cast<Key>(static_cast<int>(Key::Pad0) + digit); }

// With Num Lock off the keypad sends its second labels; the keypad flag still marks them.
Key PadWithoutNumLock(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Insert: return Key::Pad0;
    case Qt::Key_End: return Key::Pad1;
    case Qt::Key_Down: return Key::Pad2;
    case Qt::Key_PageDown: return Key::Pad3;
    case Qt::Key_Left: return Key::Pad4;
    case Qt::Key_Clear: return Key::Pad5;
    case Qt::Key_Right: return Key::Pad6;
    case Qt::Key_Home: return Key::Pad7;
    case Qt::Key_Up: return Key::Pad8;
    case Qt::Key_PageUp: return Key::Pad9;
    default: return Key::Other;
  }
}

// Layouts such as AZERTY put punctuation on the main row's unshifted keys; the X keyboard (on X
// and on Wayland alike) still numbers those keys 10 to 19, for 1 to 9 and 0.
constexpr quint32 kXKeycodeMain1 = 10;
constexpr quint32 kXKeycodeMain0 = 19;

bool KeycodesAreXkb() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

KeyStroke ToKeyStroke(const QKeyEvent& event) {
  KeyStroke stroke;
  stroke.autoRepeat = event.isAutoRepeat();
  stroke.commandModifier = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  const int qtKey = event.key();
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    stroke.key = keypad ? PadDigit(qtKey - Qt::Key_0) : MainDigit(qtKey - Qt::Key_0);
  } else if (keypad) {
    stroke.key = PadWithoutNumLock(qtKey);
  } else if (const quint32 code = event.nativeScanCode();
             code >= kXKeycodeMain1 && code <= kXKeycodeMain0 && KeycodesAreXkb()) {
    stroke.key = MainDigit(static_cast<int>((code - kXKeycodeMain1 + 1) % 10));
  }
  return stroke;
}

}  // namespace platform
