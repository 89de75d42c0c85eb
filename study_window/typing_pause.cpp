/*
 * Delays the effect of typing: each edit restarts a one-shot timer, and its timeout or the end of
 * editing runs the same lambda.
 */
#include "study_window/typing_pause.h"

#include <QLineEdit>
#include <QTimer>

namespace sdt::study_window {

void ApplyAfterTyping(QLineEdit* edit, std::function<void()> apply)
{
    auto* pause = new QTimer(edit);
    pause->setSingleShot(true);
    pause->setInterval(kTypingPauseMs);
    // Whichever comes first applies the text; the other finds it applied.
    const auto once = [edit, pause, apply = std::move(apply)] {
        pause->stop();
        if (!edit->isModified()) return;
        // Cleared before the call, so that if apply itself ends the editing, the lambda finds
        // nothing left to do.
        edit->setModified(false);
        apply();
    };
    QObject::connect(edit, &QLineEdit::textEdited, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, edit, once);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, once);
}

}  // namespace sdt::study_window
