#pragma once

#include <functional>
#include <string>

namespace platform {

// Shows a native alert with two buttons; onChoice gets 0 for the first
// button and 1 for the second, later on the main loop. An alert that
// cannot be shown, or is closed without a choice, calls nothing.
void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
               const std::string& secondButton, std::function<void(int)> onChoice);

// Shows a native message box with one button; onClosed runs later on the
// main loop once it is closed, or at once there when it cannot be shown.
void showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed = {});

}  // namespace platform
