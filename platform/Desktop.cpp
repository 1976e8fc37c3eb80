/*
 * An application-wide event filter watches window state changes. When a top-level window without a
 * minimise button turns minimised, it queues a zero-delay step that clears the minimised bit and
 * raises and activates the window if it is visible. Installing the filter happens once, with the
 * application as its owner. Separately, Enter presses a window's focused push button.
 */
#include "Desktop.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class MinimisedWindowRestorer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Windows that offer a minimise button may be minimised by the student and are left so.
        if (!w || !w->isWindow() || !w->isMinimized() || hasMinimiseButton(w)) return false;
        // Not from inside the state change the window system is still reporting.
        QTimer::singleShot(0, w, [w = QPointer<QWidget>(w)] {
            // The QPointer is null if the window was destroyed before the timer fired; a window
            // restored meanwhile is left alone.
            if (!w || !w->isMinimized()) return;
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            if (w->isVisible()) {
                w->raise();
                w->activateWindow();
            }
        });
        // The event is never consumed, so the window and other filters still see the state change.
        return false;
    }
};

}  // namespace

bool hasMinimiseButton(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::WindowMinimizeButtonHint) return true;
    // A plain Qt::Window without CustomizeWindowHint gets the default buttons; a Qt::Dialog or
    // Qt::Tool without the hint counts as having none.
    return window->windowType() == Qt::Window && !(flags & Qt::CustomizeWindowHint);
}

void restoreWindowsMinimisedWithoutAButton() {
    static QPointer<MinimisedWindowRestorer> restorer;
    // The QPointer turns null if the application deletes the filter, so a later call installs a
    // new one.
    if (!qApp || restorer) return;
    restorer = new MinimisedWindowRestorer(qApp);
    qApp->installEventFilter(restorer);
}

bool pressFocusedButton(QWidget* window, const QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Enter or Ctrl+Enter are let go; the keypad modifier alone is allowed.
    if (!enter || (e->modifiers() & ~Qt::KeypadModifier)) return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    // The focus may sit in a widget of another window, or on a button that is disabled or hidden.
    if (!button || button->window() != window || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    return true;
}

}  // namespace platform
