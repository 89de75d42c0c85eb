#pragma once

#include <QAbstractButton>
#include <functional>

namespace sdt::ui {

// Runs one command of the window. An error the command does not handle itself
// ends it where it arises and is shown by the default error report; the
// program goes on. Exceptions must not cross Qt's event loop, so every
// handler goes through here.
void RunCommand(const std::function<void()>& command);

template <class Command>
void ConnectCommand(QAbstractButton* button, Command command)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [command] { RunCommand(command); });
}

}  // namespace sdt::ui
