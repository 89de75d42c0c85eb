#include "ui/message_boxes.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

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
        default: break;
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
        const int wanted = std::min(
            QFontMetrics(font).horizontalAdvance(windowTitle()) + kTitleBarsBesideTitle * titleBar,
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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, name, type, 0, 64), nullptr);
    QByteArray value;
    if (reply) {
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

// The name the window manager gives its check window (EWMH); empty without one.
QByteArray WindowManagerName(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray check = Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t)) return {};
    xcb_window_t manager;
    std::memcpy(&manager, check.data(), sizeof manager);
    return Property(connection, manager, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"));
}

// Openbox gives a dialog a minimise button whatever its hints say, and a
// minimised box would leave the window it blocks with nothing to answer. It
// keeps that button, and the greyed maximise button beside it, off a menu
// window only; other window managers take the hints, and some would not focus
// a menu. Set before the box is mapped: openbox reads the type once.
void OfferOnlyClose(QMessageBox& box)
{
    // The offscreen platform answers as X11 too.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 && QGuiApplication::platformName() == "xcb" ? x11->connection() : nullptr;
    if (!connection || WindowManagerName(connection) != "Openbox") return;
    const xcb_atom_t types[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_MENU"),
                                Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(box.winId()),
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, std::size(types), types);
}

void ShowMessage(const std::string& text, QMessageBox::Icon icon)
{
    // No parent: the box blocks every window.
    CentredMessageBox box(icon, QCoreApplication::applicationName(), QString::fromStdString(text));
    box.addButton("OK", QMessageBox::AcceptRole);
    CloseOnAltF4(&box);
    OfferOnlyClose(box);
    box.exec();
}

}  // namespace

void ShowPlainMessage(const std::string& text) { ShowMessage(text, QMessageBox::NoIcon); }

void ShowErrorReport(const std::string& text) { ShowMessage(text, QMessageBox::Critical); }

void CloseOnAltF4(QWidget* window)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    // Held down, the keys would close the window beneath next.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace sdt::ui
