/*
 * Swaps the application's style for a proxy over a fresh copy of the current platform style. Only
 * the toolbar extension button icons change: each becomes an engine that asks the base style for
 * the real icon when it is first painted, sized or listed. All other icons pass straight through.
 * A separate call caps Qt's global thread pool at one thread.
 */
#include "Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QThreadPool>

namespace platform {

namespace {

// An icon of the style read the first time it is needed.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // The copy keeps the loaded flag and any icon already read, so it never reads again.
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    // The flag is set even when the style is gone, so every later call returns the same empty
    // icon.
    const QIcon& icon() {
        if (!loaded_ && style_) icon_ = style_->standardIcon(which_);
        loaded_ = true;
        return icon_;
    }
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool loaded_ = false;
    QIcon icon_;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void useProgramStyle() {
    // This check makes a second call do nothing.
    if (!qApp || dynamic_cast<ProgramStyle*>(QApplication::style())) return;
    // If the factory cannot build a style by that name, the current style stays.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(new ProgramStyle(base));
}

void paintLargeFillsOnOnePooledThread() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace platform
