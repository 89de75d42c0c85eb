#include "ui/message_boxes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace sdt::ui {

namespace {

// A message box whose outer frame, title bar included, is centred on the
// screen. Qt centres the box itself and guesses the frame badly; the window
// manager tells the real frame only after the box is shown, so the box is
// first placed with the frame of a window already framed, again when its own
// frame is known or its layout changes, and a last time a moment after it is
// shown.
//
// Qt makes the box as wide as its text, or its title in Qt's own font; a
// window manager's title bar also holds its icon and buttons, and cut the
// title of a box with a short text to "sd… e". So the box is as wide as the
// title in bold and five title bar heights beside it for those, and is made
// so again when a late report of the size it was mapped with shrinks it.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        frame_ = FrameOfAnotherWindow();
        FitTitle();
        Centre();
        // On a busy machine openbox may place the mapped box by its own rule
        // after telling its frame; a quarter second is too soon for a user to
        // have taken hold of it.
        QTimer::singleShot(kSettleMs, this, [this] { Centre(); });
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::LayoutRequest:  // QMessageBox has sized itself anew, to its text
        case QEvent::Move:
        case QEvent::Resize:  // also a late report of the size the box was mapped with
        case QEvent::WindowActivate:
            if (isVisible()) {
                const bool frameLearnt = LearnOwnFrame();
                const bool widened = FitTitle();
                if (frameLearnt || widened || event->type() == QEvent::LayoutRequest) Centre();
            }
            break;
        default:
            break;
        }
        return handled;
    }

private:
    QMargins FrameOfAnotherWindow() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget == this || !widget->isVisible() || !widget->windowHandle()) continue;
            const QMargins frame = widget->windowHandle()->frameMargins();
            if (!frame.isNull()) return frame;
        }
        return {};
    }

    // Whether the window manager has now told the box's own frame. A frame
    // without its title bar is one openbox reports while it maps the box.
    bool LearnOwnFrame()
    {
        if (ownFrameKnown_ || !windowHandle()) return false;
        const QMargins frame = windowHandle()->frameMargins();
        if (frame.top() <= 0) return false;
        ownFrameKnown_ = true;
        frame_ = frame;
        return true;
    }

    // Whether the box had to be made wider.
    bool FitTitle()
    {
        const int titleBar = frame_.top();
        if (titleBar <= 0) return false;
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const int wanted = std::min(QFontMetrics(font).horizontalAdvance(windowTitle()) + kTitleBarsBesideTitle * titleBar,
                                    screen()->availableGeometry().width());
        if (width() >= wanted) return false;
        setFixedWidth(wanted);
        return true;
    }

    // move() places a window's frame, whether or not the frame is known yet.
    void Centre()
    {
        const QRect screenArea = screen()->geometry();
        const QSize outer = size().grownBy(frame_);
        move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
             screenArea.y() + (screenArea.height() - outer.height()) / 2);
    }

    static constexpr int kTitleBarsBesideTitle = 5;
    static constexpr int kSettleMs = 250;

    QMargins frame_;
    bool ownFrameKnown_ = false;
};

void ShowMessage(const std::string& text, QMessageBox::Icon icon)
{
    // No parent: the box blocks every window.
    CentredMessageBox box(icon, QCoreApplication::applicationName(), QString::fromStdString(text));
    box.addButton("OK", QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

void ShowPlainMessage(const std::string& text) { ShowMessage(text, QMessageBox::NoIcon); }

void ShowErrorReport(const std::string& text) { ShowMessage(text, QMessageBox::Critical); }

}  // namespace sdt::ui
