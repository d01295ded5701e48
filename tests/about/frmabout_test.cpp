/*
 * Checks the About dialog from outside, finding its widgets by object name and reading what a user
 * would see. One test covers the texts, icon and window properties, the other the ways of closing
 * it.
 */
#include "about/frmabout.h"

#include <lapwarden/version.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lw::frmAbout;

// A missing label is recorded as a failure and read as an empty text, so the remaining checks of
// the test still run.
QString LabelText(const frmAbout& dialog, const char* name)
{
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

TEST(frmAboutTest, ShowsTitleVersionAndCredits)
{
    frmAbout dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Lapwarden"));
    EXPECT_EQ(LabelText(dialog, "lblTitle"), QStringLiteral("Lapwarden"));
    EXPECT_EQ(LabelText(dialog, "lblVersion"), QStringLiteral("Version 0.2.5  BETA"));
    EXPECT_FALSE(LabelText(dialog, "lblDescription").isEmpty());
    EXPECT_TRUE(LabelText(dialog, "lblDisclaimer").contains(QLatin1Char('@')));
    EXPECT_TRUE(LabelText(dialog, "lblLicence").contains(QStringLiteral("GPL-3.0-or-later")));
    const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("picIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_TRUE(dialog.isModal());
    // Equal minimum and maximum sizes mean that the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST(frmAboutTest, EnterEscAndOKCloseIt)
{
    enum class Way { Return, Enter, Escape, Click };
    // Each way gets a new dialog, because the one before it has already been closed.
    for (const Way way : {Way::Return, Way::Enter, Way::Escape, Way::Click}) {
        frmAbout dialog(nullptr);
        dialog.show();
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        if (way == Way::Return)
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (way == Way::Enter)
            QTest::keyClick(&dialog, Qt::Key_Enter);
        else if (way == Way::Escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // The number printed on failure is the position in Way, so 2 is Escape.
        EXPECT_FALSE(dialog.isVisible()) << static_cast<int>(way);
    }
}

}  // namespace
