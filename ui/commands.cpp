#include "ui/commands.h"

#include <exception>

#include "ui/error_text.h"
#include "ui/message_boxes.h"

void RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowErrorReport(sdt::ErrorReportText(e.what()));
    }
}
