#include "app/help_format.h"

#include <sstream>
#include <string_view>

#include "i18n/messages.h"
#include "platform/message_text.h"

namespace app {

namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::string_view kDescriptionIndent = "      ";

// The words wrapped to the line width, each line indented.
std::string Wrapped(const std::string& text) {
    std::istringstream words(text);
    std::string out;
    std::string line;
    std::string word;
    while (words >> word) {
        if (!line.empty() &&
            kDescriptionIndent.size() + line.size() + 1 + word.size() > kLineWidth) {
            out += std::string(kDescriptionIndent) + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) {
        out += std::string(kDescriptionIndent) + line + "\n";
    }
    return out;
}

class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() {
        label("Usage", i18n::Tr("Usage"));
        label("OPTIONS", i18n::Tr("OPTIONS"));
        label("SUBCOMMAND", i18n::Tr("SUBCOMMAND"));
        label("Positionals", i18n::Tr("Arguments"));
        label("REQUIRED", i18n::Tr("REQUIRED"));
    }

    // The option's name and the name of its value on one line, its
    // description indented on the lines below.
    std::string make_option(const CLI::Option* option, bool isPositional) const override {
        return "  " + make_option_name(option, isPositional) + make_option_opts(option) + "\n" +
               Wrapped(make_option_desc(option));
    }

    // Only the value's name: what an option needs or excludes its words say.
    std::string make_option_opts(const CLI::Option* option) const override {
        if (!option->get_option_text().empty()) {
            return " " + option->get_option_text();
        }
        return "";
    }

    std::string make_subcommand(const CLI::App* sub) const override {
        return "  " + sub->get_name() + "\n" + Wrapped(sub->get_description());
    }
};

// The part of CLI11's message after its first ": " (the words at fault).
std::string WordsOf(const std::string& message) {
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The two option names around CLI11's joining word ("--a requires --b"), or
// false when the message has another form.
bool SplitAt(const std::string& message, std::string_view joint, std::string& first,
             std::string& second) {
    const std::size_t at = message.find(joint);
    if (at == std::string::npos) {
        return false;
    }
    first = message.substr(0, at);
    second = message.substr(at + joint.size());
    return true;
}

// The messages of CLI11 whose form is known, in the user's language; any
// other keeps CLI11's English words after the translated start.
std::string ProblemText(const CLI::Error& error) {
    const std::string what = error.what();
    std::string first;
    std::string second;
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return i18n::Format(i18n::Tr("unexpected argument: {}"), {WordsOf(what)});
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr &&
        SplitAt(what, " is required", first, second)) {
        return i18n::Format(i18n::Tr("{} is missing"), {first});
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr &&
        SplitAt(what, " requires ", first, second)) {
        return i18n::Format(i18n::Tr("{} goes only with {}"), {first, second});
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr &&
        SplitAt(what, " excludes ", first, second)) {
        return i18n::Format(i18n::Tr("{} and {} exclude each other"), {first, second});
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        SplitAt(what, ": ", first, second)) {
        if (second.size() > 8 && second.compare(second.size() - 8, 8, " missing") == 0) {
            return i18n::Format(i18n::Tr("{}: the value is missing"), {first});
        }
        if (second.rfind("At Most 1 required", 0) == 0) {
            return i18n::Format(i18n::Tr("{}: given more than once"), {first});
        }
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr &&
        SplitAt(what, " = ", first, second) && first.rfind("Could not convert: ", 0) == 0) {
        return i18n::Format(i18n::Tr("{}: not a number: {}"),
                            {first.substr(std::string_view("Could not convert: ").size()), second});
    }
    return i18n::Format(i18n::Tr("bad command line: {}"), {what});
}

}  // namespace

std::shared_ptr<CLI::Formatter> MakeHelpFormatter() {
    return std::make_shared<HelpFormatter>();
}

std::string CommandLineFailure(const CLI::App* /*app*/, const CLI::Error& error) {
    return platform::Printable(ProblemText(error)) + "\n" +
           i18n::Tr("Run with --help for more information.") + "\n";
}

}  // namespace app
