// A path in a message window: a long one keeps its end, where the file's
// own name (and the "-2" of a table saved beside its file) is.
#include <gtest/gtest.h>

#include <string>

#include "shell/sheet_file_messages.h"

namespace shell {
namespace {

TEST(ShownPath, IndentedControlCodesHiddenLongPathsKeepTheirEnd) {
    EXPECT_EQ(ShownPath("versuch.hfe"), "  versuch.hfe");
    EXPECT_EQ(ShownPath("a\x1b[2Jb.hfe"), "  a?[2Jb.hfe");
    EXPECT_EQ(ShownPath("gärung.hfe"), std::string("  g\x84rung.hfe"));
    const std::string folder = "/home/klasse/" + std::string(80, 'o') + "/";
    const std::string shown = ShownPath(folder + "versuch-2.hfe");
    EXPECT_EQ(shown.size(), 62U);
    EXPECT_EQ(shown.substr(0, 5), "  ...");
    EXPECT_EQ(shown.substr(shown.size() - 14), "/versuch-2.hfe");
}

}  // namespace
}  // namespace shell
