/*
 * Checks with a table how the text of a printer target is split into a form and the rest that says
 * where to print.
 */
#include "platform/printer_target.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(PrinterTarget, TheFormFollowsFromTheName) {
    struct Case {
        const char* target;
        PrinterForm form;
        const char* where;
    };
    // cups and win count only as the whole text or before a colon, so cupsfile and windows are
    // files. The prefix goes before the slash at the end: cups:/ is Cups with / as where, not a
    // folder. A folder keeps its slash in where.
    const Case cases[] = {
        {"", PrinterForm::None, ""},
        {"printer.out", PrinterForm::File, "printer.out"},
        {"/dev/usb/lp0", PrinterForm::File, "/dev/usb/lp0"},
        {"./cups", PrinterForm::File, "./cups"},
        {"cupsfile", PrinterForm::File, "cupsfile"},
        {"prints/", PrinterForm::Folder, "prints/"},
        {"/tmp/a b/", PrinterForm::Folder, "/tmp/a b/"},
        {"cups", PrinterForm::Cups, ""},
        {"cups:", PrinterForm::Cups, ""},
        {"cups:Buero_Laser", PrinterForm::Cups, "Buero_Laser"},
        {"cups:/", PrinterForm::Cups, "/"},
        {"win", PrinterForm::Spooler, ""},
        {"win:", PrinterForm::Spooler, ""},
        {"win:HP LaserJet (Raum 12)", PrinterForm::Spooler, "HP LaserJet (Raum 12)"},
        {"windows", PrinterForm::File, "windows"},
#ifdef _WIN32
        {"D:\\Druck\\", PrinterForm::Folder, "D:\\Druck\\"},
#else
        {"a\\", PrinterForm::File, "a\\"},  // a backslash is a name's character here
#endif
    };
    for (const Case& c : cases) {
        const PrinterTarget target = ParsePrinterTarget(c.target);
        EXPECT_EQ(target.form, c.form) << c.target;
        EXPECT_EQ(target.where, c.where) << c.target;
    }
}

}  // namespace
}  // namespace platform
