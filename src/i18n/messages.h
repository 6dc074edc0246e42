// The program's messages on standard output and standard error in the
// user's language: German under a German locale (de_*), English otherwise.
// The sources write them in English; the German catalogue (po/de.po, built
// into share/locale beside the program's folder) holds their translations.
// The screens are German and untouched by this.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace i18n {

// Chooses the language from LC_ALL, LC_MESSAGES or LANG (the first one set)
// and finds the catalogue in localeDir (…/share/locale). Only the messages'
// category is set: numbers keep their "." whatever the locale.
void InitMessages(const std::string& localeDir);

// The message in the chosen language; the English text itself when the
// catalogue lacks it or none was found.
[[nodiscard]] const char* Tr(const char* english);

// Marks a message kept in a table for the catalogue; Tr translates it where
// it is used.
[[nodiscard]] constexpr const char* Marked(const char* english) {
    return english;
}

// The text with each "{}" replaced by the next argument, in order, so that a
// translation can keep the arguments where its grammar wants them.
[[nodiscard]] std::string Format(std::string_view pattern,
                                 std::initializer_list<std::string_view> arguments);

}  // namespace i18n
