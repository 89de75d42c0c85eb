#include "io/qt_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sdt::io {
namespace {

// Only where Qt would end up on xcb without a display is the window refused:
// another window system, or a display named anywhere, lets Qt try.
TEST(QtOptions, MissingDisplayOnlyWhereXcbHasNone)
{
    using Environment = std::map<std::string, std::string>;
    struct Case {
        std::vector<const char*> args;
        Environment environment;
        bool missing;
    } const cases[] = {
        {{}, {}, true},
        {{"log.csv"}, {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, true},  // set but empty
        {{}, {{"DISPLAY", ":0"}}, false},
        {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{"-display", ":1"}, {}, false},
        {{"-platform", "offscreen"}, {}, false},
        {{"--platform", "offscreen"}, {}, false},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {{}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
        {{"-platform", "xcb:nograb"}, {}, true},
        {{}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        {{}, {{"QT_QPA_PLATFORM", "xcb;xcb"}}, true},
        {{"-platform", "xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},  // the command line wins
        {{"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{"log.csv", "-platform"}, {}, true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"sdtstudy"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const std::string missing = MissingDisplay(static_cast<int>(argv.size()), argv.data(), lookup);
        const std::string shown = testing::PrintToString(c.args) + " " + testing::PrintToString(c.environment);
        EXPECT_EQ(!missing.empty(), c.missing) << shown;
        if (c.missing) {
            EXPECT_NE(missing.find("-platform offscreen"), std::string::npos) << missing;
        }
    }
}

}  // namespace
}  // namespace sdt::io
