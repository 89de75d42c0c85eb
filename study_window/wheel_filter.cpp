/*
 * Keeps the wheel from changing a widget that lacks the focus. One event filter, shared by the
 * widgets given to TakeWheelOnlyWithFocus, redirects such wheel events to the nearest enclosing
 * scroll area.
 */
#include "study_window/wheel_filter.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace sdt::study_window {

namespace {

class WheelFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // False lets the event go on to the widget; true keeps it from there.
        if (event->type() != QEvent::Wheel) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->hasFocus()) return false;
        for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(above)) {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                // The copy needs its position in the viewport's coordinates, as the original's is
                // relative to the watched widget.
                QWheelEvent passed(area->viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                                   wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                                   wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
                QCoreApplication::sendEvent(area->viewport(), &passed);
                return true;
            }
        }
        event->ignore();  // on to the widgets around it
        return true;
    }
};

}  // namespace

void TakeWheelOnlyWithFocus(QWidget* widget)
{
    // The wheel neither gives the focus nor, without it, changes a setting.
    widget->setFocusPolicy(Qt::StrongFocus);
    // Made on the first call and owned by the application object, which must therefore exist by
    // then.
    static auto* filter = new WheelFilter(QCoreApplication::instance());
    widget->installEventFilter(filter);
}

}  // namespace sdt::study_window
