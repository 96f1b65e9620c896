#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

// The command line shared by every program of the game: GNU-style long options ("--name VALUE",
// "--name=VALUE", "--" before arguments that begin with "-"), "-h"/"--help" printing the program's
// own text, "--version" printing "PROGRAM VERSION", and exit code 2 for a command line that cannot
// be followed.
namespace cli {

constexpr int kUsageExit = 2;

// The version of the game and its tools, from the build's project version.
const char* version();

// A program's options: add them to app() (CLI11), then call parse().
class CommandLine {
public:
    CommandLine(std::string program, std::string helpText);

    CLI::App& app() { return app_; }

    enum class Outcome { Go, Help, Version, Error };
    // Reads the arguments after the program's name into the options; on Error, error() says why.
    // "--help" and "--version" win over everything else on the line.
    Outcome read(const std::vector<std::string>& arguments);
    const std::string& error() const { return error_; }

    // read(), and when the program has nothing more to do, the exit code: 0 after printing the help
    // or the version to `out`, kUsageExit after saying what is wrong on `err`.
    std::optional<int> parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    const std::string& helpText() const { return helpText_; }
    // "PROGRAM VERSION", as --version prints it.
    std::string versionLine() const;

    // Says "PROGRAM: message" and where the options are listed; returns kUsageExit.
    int usageError(const std::string& message, std::ostream& err) const;

    const std::string& program() const { return program_; }

private:
    std::string program_;
    std::string helpText_;
    CLI::App app_;
    bool help_ = false;
    bool version_ = false;
    std::string error_;
};

// The languages every program names: "ja", "en", "zh" and "ko".
bool isLanguage(const std::string& name);
// CLI11 checks: only those languages; a value that is not empty.
CLI::Validator languageName();
CLI::Validator notEmpty();
// A number from `least` to `most`; `what` names it ("a percentage": "--fail-under: takes a
// percentage from 0 to 100, not "101"").
CLI::Validator numberFrom(double least, double most, const std::string& what);
// The suffix that content keys carry for a language ("zh" is "ch" there: "messages_ch").
std::string contentLanguage(const std::string& name);

}  // namespace cli
