/*
 * Wraps a CLI11 parser so that programs share one way of handling help, version and errors. A
 * program adds its options to app() and calls parse(), which lets read() sort the command line
 * into an outcome and turns that into output and an exit code. read() rewrites CLI11's exceptions
 * into short messages kept in error_. The validators at the end plug into the same path: the text
 * they return becomes the message of a parse error.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace cli {

CommandLine::CommandLine(std::string program, std::string helpText)
    : program_(std::move(program)), helpText_(std::move(helpText)), app_(std::string(), program_) {
    // Removes CLI11's built-in help flag, which would clash with the program's own and print
    // CLI11's text.
    app_.set_help_flag();
    app_.add_flag("-h,--help", help_);
    app_.add_flag("--version", version_);
    // As with GNU programs, an option given twice takes its last value.
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CommandLine::Outcome CommandLine::read(const std::vector<std::string>& arguments) {
    // This scan runs before parsing, so help is given even when the rest of the line is wrong. It
    // stops at "--": in "-- --help" the second word is an ordinary argument.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help") return Outcome::Help;
        if (argument == "--version") return Outcome::Version;
    }
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 reads from the back
    try {
        // The specific exceptions are caught before ParseError, their common base, which would
        // otherwise take them all.
        app_.parse(reversed);
    } catch (const CLI::ExtrasError&) {
        std::string first;
        for (const std::string& extra : app_.remaining(true)) {  // a subcommand's too
            if (extra == "--") continue;
            first = extra;
            break;
        }
        // A lone "-" is reported as an argument, not as an option; "-x" is an unknown option.
        error_ = first.size() > 1 && first[0] == '-' ? "unknown option " + first
                                                      : "unexpected argument \"" + first + "\"";
        return Outcome::Error;
    } catch (const CLI::ArgumentMismatch& error) {
        // CLI11 says "--dpi: 1 required TEXT missing".
        const std::string what = error.what();
        // Keeps what stands before the colon, here "--dpi needs a value"; without a colon the
        // whole text is kept.
        error_ = what.substr(0, what.find(':')) + " needs a value";
        return Outcome::Error;
    } catch (const CLI::ConversionError& error) {
        // CLI11 says "Could not convert: --tablet = maybe".
        std::string what = error.what();
        // In the example the name starts at 19 and " = " at 27, which gives "--tablet" and, three
        // characters further, "maybe". If either mark is missing, CLI11's own text is kept.
        const size_t name = what.find("--"), equals = what.find(" = ");
        if (name != std::string::npos && equals != std::string::npos && equals > name) {
            const std::string option = what.substr(name, equals - name), value = what.substr(equals + 3);
            const CLI::Option* known = app_.get_option_no_throw(option);
            // An option that expects at least 0 values is a flag and may stand alone, so its
            // message asks for =yes or =no.
            what = known && known->get_expected_min() == 0
                       ? option + " takes =yes or =no, not \"" + value + "\""
                       : option + " cannot take \"" + value + "\"";
        }
        error_ = what;
        return Outcome::Error;
    } catch (const CLI::ParseError& error) {
        // Refusals by the validators below arrive here too.
        error_ = error.what();
        return Outcome::Error;
    }
    return Outcome::Go;
}

std::optional<int> CommandLine::parse(const std::vector<std::string>& arguments, std::ostream& out,
                                      std::ostream& err) {
    // An empty result tells the program to go on; a number is the code to exit with.
    switch (read(arguments)) {
        case Outcome::Go:
            return std::nullopt;
        case Outcome::Help:
            out << helpText_;
            return 0;
        case Outcome::Version:
            out << versionLine() << '\n';
            return 0;
        case Outcome::Error:
            break;
    }
    return usageError(error_, err);
}

std::string CommandLine::versionLine() const {
    return program_ + ' ' + version();
}

int CommandLine::usageError(const std::string& message, std::ostream& err) const {
    err << program_ << ": " << message << "\n(" << program_ << " --help lists the options)\n";
    return kUsageExit;
}

bool isLanguage(const std::string& name) {
    return name == "ja" || name == "en" || name == "zh" || name == "ko";
}

// For CLI11 an empty string means that the value passed; other text is the complaint. The
// validators below follow the same rule.
CLI::Validator languageName() {
    return CLI::Validator(
        [](std::string& value) {
            return isLanguage(value) ? std::string()
                                     : "takes ja, en, zh or ko, not \"" + value + "\"";
        },
        "LANG");
}

CLI::Validator notEmpty() {
    return CLI::Validator([](std::string& value) { return value.empty() ? "needs a value" : std::string(); },
                          "VALUE");
}

CLI::Validator numberFrom(double least, double most, const std::string& what) {
    return CLI::Validator(
        [least, most, what](std::string& value) {
            char* end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            // Both limits are allowed. The whole value must be a number, so "80%" fails at the
            // percent sign. The test for empty is needed because strtod stops at the end of an
            // empty string too, and "nan" fails both comparisons.
            if (!value.empty() && *end == '\0' && number >= least && number <= most) return std::string();
            std::ostringstream says;
            // With the default precision of 6 a limit such as 1000000 would print as 1e+06.
            says << std::setprecision(12) << "takes " << what << " from " << least << " to " << most << ", not \"" << value << "\"";
            return says.str();
        },
        "NUMBER");
}

std::string contentLanguage(const std::string& name) {
    return name == "zh" ? "ch" : name;
}

}  // namespace cli
