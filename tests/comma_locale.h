#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder holding de_DE.UTF-8 (decimal comma) compiled by localedef, for use
// as LOCPATH, so that the tests need no system-wide locale. Empty where
// localedef or its sources are missing.
inline std::string CommaLocalePath()
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "sdt-test-locales";
    const std::filesystem::path locale = root / "de_DE.UTF-8";
    if (!std::filesystem::exists(locale / "LC_NUMERIC")) {
        std::filesystem::create_directories(root);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
        std::system(command.c_str());
    }
    return std::filesystem::exists(locale / "LC_NUMERIC") ? root.string() : std::string();
}
