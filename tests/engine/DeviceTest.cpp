/*
 * Checks the process-wide settings of Device: the language code, the screen density and the hook
 * that opens URLs. The values are static and outlive a test, so each test puts back what it
 * changed. LocaleEnvironment does the same for the locale variables, which keeps the machine's own
 * locale out of the results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/Device.h"

using tk::Device;

namespace {

// Sets locale variables for one test and restores them after.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may become invalid once the
            // environment changes. nullopt marks a variable that was not set, so it is unset again
            // afterwards and not left as an empty string.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(Device, LanguageComesFromTheEnvironmentUnlessSet) {
    LocaleEnvironment environment;
    // An empty code drops the explicit choice, so the environment decides again.
    Device::setLanguageCode("");
    EXPECT_EQ(Device::getLanguageCode(), "en");
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LANG, the region and encoding are cut off, and the result is lower case.
    // "C" and "POSIX" name no language and give "en", even when LANG says "ja_JP".
    const Case cases[] = {
        {nullptr, "ja_JP.UTF-8", "ja"}, {"ko_KR.UTF-8", "ja_JP.UTF-8", "ko"},
        {nullptr, "zh_CN", "zh"},       {nullptr, "C.UTF-8", "en"},
        {"POSIX", "ja_JP", "en"},       {nullptr, "DE", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.lcAll) {
            LocaleEnvironment::set("LC_ALL", c.lcAll);
        } else {
            ::unsetenv("LC_ALL");
        }
        LocaleEnvironment::set("LANG", c.lang);
        EXPECT_EQ(Device::getLanguageCode(), c.expected);
    }

    Device::setLanguageCode("ko");
    EXPECT_EQ(Device::getLanguageCode(), "ko");
    Device::setLanguageCode("ja-JP");
    EXPECT_EQ(Device::getLanguageCode(), "ja");
    tk::LogCapture log;
    Device::setLanguageCode("1x");
    // A malformed code is logged once and leaves the previous "ja" in force.
    EXPECT_EQ(Device::getLanguageCode(), "ja");
    EXPECT_EQ(log.lines().size(), 1u);
    Device::setLanguageCode("");
    // LANG still holds "DE" from the last row.
    EXPECT_EQ(Device::getLanguageCode(), "de");
}

TEST(Device, DpiDefaultsTo160AndIgnoresNonsense) {
    EXPECT_EQ(Device::getDPI(), 160.f);
    Device::setDPI(480.f);
    EXPECT_EQ(Device::getDPI(), 480.f);
    tk::LogCapture log;
    Device::setDPI(0.f);
    Device::setDPI(-3.f);
    EXPECT_EQ(Device::getDPI(), 480.f);
    EXPECT_EQ(log.lines().size(), 2u);
    // Restores the default, which the first check of this test relies on if it runs again in the
    // same process.
    Device::setDPI(160.f);
}

TEST(Device, OpenURLGoesThroughTheHook) {
    {
        tk::LogCapture log;
        EXPECT_FALSE(Device::openURL("https://example.org/"));
        EXPECT_TRUE(log.contains("https://example.org/"));
    }
    std::vector<std::string> opened;
    Device::setOpenURLHook([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Device::openURL("https://example.org/games"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/games"});
    // Removes the hook before `opened`, which it refers to, goes out of scope.
    Device::setOpenURLHook(nullptr);
    EXPECT_FALSE(Device::openURL("https://example.org/"));
}
