#pragma once

class QWidget;

namespace sdt::study_window {

// A combo box or spin box that takes the wheel only once it has the focus:
// a wheel turned to scroll past it scrolls what holds it instead.
void TakeWheelOnlyWithFocus(QWidget* widget);

}  // namespace sdt::study_window
