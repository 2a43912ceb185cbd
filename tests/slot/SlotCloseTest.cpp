/*
 * Tests closing the slot through the test access. Each close sets closeRequested and raises
 * closeCount, and the opener stub shows that only a close starting from a count of zero opens the
 * maker's page.
 */
#include "SlotFixture.h"
#include "support/StubOpener.h"

TEST_F (Slot, OnlyTheFirstCloseOpensTheMakersPage)
{
    StubOpener opener;

    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 1);
    // The first close starts from a count of zero, so the page is opened exactly once.
    EXPECT_EQ (opener.waitFor (QEL_VENDOR_URL), juce::StringArray (QEL_VENDOR_URL));

    // Cleared so that the check below shows the second close sets it again.
    game.closeRequested = false;
    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 2);
    // After the second close the opener's list holds only the earlier page and the marker, so the
    // second close opened nothing.
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (QEL_VENDOR_URL, StubOpener::marker));
}

TEST_F (Slot, ACloseWithACountAboveZeroOpensNothingButStillAsks)
{
    StubOpener opener;
    // Starting at 3 means this close is not the first; it is still counted, raising the count to
    // 4, and still requested.
    game.closeCount = 3;

    Access::closeSlot (game);

    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 4);
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (StubOpener::marker));
}
