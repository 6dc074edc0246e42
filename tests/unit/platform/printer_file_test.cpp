/*
 * Sends bytes to a printer that is a plain file, or that cannot be opened, and checks what
 * arrived. The tests name the target with ConfigurePrinter, hand bytes over through PrinterWrite
 * or PrintChar, and then compare the file or the activity count. The printer setting and that
 * count belong to the process, not to the fixture, so TearDown clears the setting and the counting
 * test works with a difference.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fresh_folder.h"
#include "platform/device.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrinterFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::FreshFolder("printer-test");
        ASSERT_FALSE(dir.empty());
        file = dir / "printer.out";
    }
    void TearDown() override {
        ConfigurePrinter("");
        std::error_code error;
        fs::remove_all(dir, error);
    }
    std::string Printed() const {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        return content.str();
    }
    fs::path dir;
    fs::path file;
};

TEST_F(PrinterFileTest, BytesArriveUnchangedAndInOrder) {
    ConfigurePrinter(file.string());
    // Line ends, end-of-file and escape bytes and high bytes must all pass as they are.
    const std::string text =
        "\r\n\x1A\x1B"
        "3\x18\0\xC9\xCD\xBB"s;
    ASSERT_TRUE(PrinterWrite(text));
    BeginPrintJob(PrintJobKind::BitImage);
    std::string all;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        PrintChar(static_cast<std::uint8_t>(byte));
        all.push_back(static_cast<char>(byte));
    }
    static_cast<void>(EndPrintJob());
    ASSERT_TRUE(PrinterWrite("end"));
    EXPECT_EQ(Printed(), text + all + "end");
}

TEST_F(PrinterFileTest, AppendsToWhatIsThere) {
    { std::ofstream(file, std::ios::binary) << "before\n"; }
    ConfigurePrinter(file.string());
    ASSERT_TRUE(PrinterWrite("after"));
    EXPECT_EQ(Printed(), "before\nafter");
}

TEST_F(PrinterFileTest, NoPrinterOrAnUnopenableFileIsNotReady) {
    // The targets are no name, a file in a folder that does not exist, and a folder itself.
    for (const std::string& target :
         {""s, (dir / "missing" / "printer.out").string(), dir.string()}) {
        ConfigurePrinter(target);
        EXPECT_FALSE(PrinterWrite("x")) << "printer " << target;
        PrintChar('y');  // dropped, without harm
        static_cast<void>(EndPrintJob());
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(PrinterFileTest, ReadinessIsTestedAfreshOnEachWrite) {
    const fs::path later = dir / "later" / "printer.out";
    ConfigurePrinter(later.string());
    EXPECT_FALSE(PrinterWrite("lost"));
    fs::create_directory(dir / "later");
    EXPECT_TRUE(PrinterWrite("kept"));
    std::ifstream stream(later, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // The refused bytes are not held back and printed later; the second write succeeds without a
    // new ConfigurePrinter.
    EXPECT_EQ(content, "kept");
}

TEST_F(PrinterFileTest, EveryByteHandedOverCountsAsActivity) {
    for (const std::string& target : {file.string(), ""s}) {
        ConfigurePrinter(target);
        const std::uint64_t before = detail::TheDevice().activity;
        (void)PrinterWrite("abc");
        PrintChar(1);
        PrintChar(2);
        // 3 bytes from PrinterWrite and 1 from each PrintChar make 5, also with the empty target,
        // where nothing can be printed.
        EXPECT_EQ(detail::TheDevice().activity, before + 5) << "printer " << target;
    }
}

TEST_F(PrinterFileTest, NothingIsCreatedUntilSomethingIsPrinted) {
    ConfigurePrinter(file.string());
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace platform
