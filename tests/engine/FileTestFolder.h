/*
 * Gives a test a private place on disk: creating the object makes the folder, write and read fill
 * and inspect it, and destroying it deletes the whole tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class FileTestFolder {
public:
    FileTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamarku-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer. On failure path_
        // stays empty, which tests should check first.
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~FileTestFolder() {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing.
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the same folder a second time.
    FileTestFolder(const FileTestFolder&) = delete;
    FileTestFolder& operator=(const FileTestFolder&) = delete;

    // Ends in '/'.
    const std::string& path() const { return path_; }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        // Lets a name such as "first/sub/inner.txt" create its own folders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};
