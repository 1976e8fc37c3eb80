#include "platform/Style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program's style looks as the platform's does: same palette, and the
// menu bar's overflow icon, read late, draws the same pixels.
TEST(ProgramStyle, LooksAsThePlatformStyleWithTheOverflowIconReadWhenDrawn) {
    platform::useProgramStyle();
    QStyle* style = QApplication::style();
    platform::useProgramStyle();
    EXPECT_EQ(QApplication::style(), style) << "a second call changes nothing";

    auto* proxy = qobject_cast<QProxyStyle*>(style);
    ASSERT_NE(proxy, nullptr);
    std::unique_ptr<QStyle> reference(QStyleFactory::create(proxy->baseStyle()->name()));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(style->standardPalette(), reference->standardPalette());
    for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QImage drawn = style->standardIcon(which).pixmap(16, 16).toImage();
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, reference->standardIcon(which).pixmap(16, 16).toImage());
    }
}

}  // namespace
