// Where the window opens with no stored layout, on screens of every size.
#include "layout/firststart.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Checks FirstStartFrame against hand-worked screens, including one smaller than the design.
struct FrameCase {
    const char* screen;
    QRect available;
    QRect frame;
};

TEST(FirstStartFrame, TakesTwoThirdsOfTheScreenCentredAndNeverLessThanTheDesign)
{
    const QSize designed(741, 487);
    // On 1024x768, two thirds is 682x512. The width rises to the designed 741, so the left edge is
    // (1024 - 741) / 2 = 141.
    const FrameCase cases[] = {
        {"1920x1080 with a panel", QRect(0, 0, 1920, 1040), QRect(320, 173, 1280, 693)},
        {"1024x768", QRect(0, 0, 1024, 768), QRect(141, 128, 741, 512)},
        {"a second screen", QRect(1920, 0, 2560, 1440), QRect(1920 + 427, 240, 1706, 960)},
        {"smaller than the design", QRect(0, 0, 640, 480), QRect(0, 0, 640, 480)},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(FirstStartFrame(c.available, designed), c.frame) << c.screen;
    // With no screen area, the designed size is placed at the origin.
    EXPECT_EQ(FirstStartFrame(QRect(), designed), QRect(QPoint(), designed));
}

}  // namespace
}  // namespace lw
