/*
 * Expects one view line per document event, then takes a picture.
 */
#include "evhost.h"

TEST_F(evfixture, showsthedefaultscript)
{
    EXPECT_EQ(lines(), thedoc.events.count());
    select({ 0 });
    shot("first");
}
