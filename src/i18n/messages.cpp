#include "i18n/messages.h"

#include <clocale>
#include <cstdlib>

#ifdef FERMENT_WITH_GETTEXT
#include <libintl.h>
#endif

namespace i18n {

namespace {

[[maybe_unused]] constexpr const char* kDomain = "fermentalyskopie";

// The locale the user asked for messages in, as the C library reads it.
[[maybe_unused]] std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace

void InitMessages(const std::string& localeDir) {
#ifdef FERMENT_WITH_GETTEXT
    const bool german = MessagesLocale().substr(0, 2) == "de";
    // The catalogue is chosen by the rule above even where the locale itself
    // is not installed (as on many school machines and in containers): the C
    // library then runs in C.UTF-8 and LANGUAGE names the catalogue.
    if (std::setlocale(LC_MESSAGES, "") == nullptr) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    setenv("LANGUAGE", german ? "de" : "en", 1);
    bindtextdomain(kDomain, localeDir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
#else
    (void)localeDir;
#endif
}

const char* Tr(const char* english) {
#ifdef FERMENT_WITH_GETTEXT
    return dgettext(kDomain, english);
#else
    return english;
#endif
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' &&
            next != arguments.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace i18n
