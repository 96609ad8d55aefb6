// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The About window when the application's resources carry no donation picture: this binary
// is linked without them.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "tests/info_window_support.h"

#include <QResource>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AboutWithoutPictureTest, WindowOpensCompleteWithAnEmptyPictureArea) {
    ASSERT_EQ(DonatePayPal(), nullptr) << "this binary must not carry the picture";
    Click(*winMain()->btnAbout());
    auto* about = dynamic_cast<class winAbout*>(_GetImplicitDesktopWindow("winAbout.winAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(LastReportedException(), "") << "nothing failed on the way";

    EXPECT_EQ(about->imgDonate()->Image(), nullptr);
    EXPECT_TRUE(about->imgDonate()->Visible());
    EXPECT_EQ(about->lblProgramName()->Text(), "Pelmora");
    EXPECT_EQ(about->lblVersionNumber()->Text(), "1.1.0");
    EXPECT_EQ(SplitLines(about->lblCopywrite()->Text(), EndOfLine()).size(), 3u);
    EXPECT_EQ(about->lblLink()->Text(), "morvayne.example");

    Click(*about->imgDonate()); // an empty picture area still takes presses without failing
    EXPECT_EQ(LastReportedException(), "");
}

// Runs last: once the picture has been found, it stays in the cache for the rest of the run.
TEST(AboutWithoutPictureTest, ZzMissingPictureIsLookedForAgainUntilFound) {
    EXPECT_EQ(DonatePayPal(), nullptr);
    EXPECT_EQ(DonatePayPal(), nullptr);

    // The picture turns up later, in a resource file registered at run time.
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(PELMORA_LATE_DONATE_PICTURE)));
    const std::shared_ptr<Picture> found = DonatePayPal();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Width(), 380);
    EXPECT_EQ(found->Height(), 210);

    QResource::unregisterResource(QStringLiteral(PELMORA_LATE_DONATE_PICTURE));
    EXPECT_EQ(DonatePayPal(), found) << "a picture once loaded is kept";
}

} // namespace
