// The layout of --help and of a bad command line's message, in the user's
// language: each option on a line of its own with its words indented below
// it, and CLI11's own words (Usage, Options …) translated.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace app {

// The formatter for an App and all its sub-commands.
[[nodiscard]] std::shared_ptr<CLI::Formatter> MakeHelpFormatter();

// The message for a command line CLI11 refused, ending in a line end: what
// was wrong, then where to read more. Control bytes of the words are escaped.
[[nodiscard]] std::string CommandLineFailure(const CLI::App* app, const CLI::Error& error);

}  // namespace app
