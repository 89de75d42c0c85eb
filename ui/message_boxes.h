#pragma once

#include <string>

class QWidget;

namespace sdt::ui {

// The plain message window: the text, one "OK" button, no icon, the
// application title as caption, centred on the screen, modal.
void ShowPlainMessage(const std::string& text);

// The default error report: the same with a stop icon.
void ShowErrorReport(const std::string& text);

// Alt+F4 closes `window` as the close box does. A window manager turns the
// keys into a close request and keeps them; without one they would reach the
// focused control, and a modal window could be left only by Escape.
void CloseOnAltF4(QWidget* window);

}  // namespace sdt::ui
