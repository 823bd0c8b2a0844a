// The project's bytes in memory are the bytes its save writes: the make
// works out from them how long "install.exe" will be with the project inside.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "docfix.h"
#include "testsupport.h"

TEST(docimage, theImageIsWhatTheSaveWritesAndChangesNothing)
{
    ts::clearchecklog();
    ts::tempdir dir;
    richproject(dir.file("rich.inf"));
    thedoc.current.locchanges += 7;         // modified: a save is due
    sidoc before = thedoc.current;
    std::vector<unsigned char> image;
    ASSERT_TRUE(thedoc.image(&image));
    EXPECT_TRUE(thedoc.modified()) << "making the image is no save";
    EXPECT_TRUE(before.equals(thedoc.current));
    EXPECT_EQ(image, savedbytes());
    EXPECT_FALSE(thedoc.modified());
    EXPECT_TRUE(ts::checklines().empty());

    thedoc.clear();
    std::vector<unsigned char> none = { 1, 2, 3 };
    EXPECT_FALSE(thedoc.image(&none)) << "an empty document has no bytes";
    EXPECT_EQ(std::vector<unsigned char>({ 1, 2, 3 }), none);
}
