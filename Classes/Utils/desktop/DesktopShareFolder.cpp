/*
 * Stands in for sharing to another app by writing the text, and the image if there is one, as
 * files into a folder below the writable path. The result is the path of the text file, or an
 * empty string on failure.
 */
#include "Utils/desktop/DesktopShareFolder.h"

#include <filesystem>
#include <system_error>

#include "Utils/desktop/DesktopAds.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

std::string DesktopShareFolder::getFolderPath() {
    return tk::FileUtils::getInstance()->getWritablePath() + kFolderName + "/";
}

std::string DesktopShareFolder::share(const std::string& target, const std::string& text,
                                      const std::string& imagePath) {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string folder = getFolderPath();
    std::error_code error;
    // An existing folder is no error here, so this can run at each share.
    fs::create_directories(folder, error);
    if (error) {
        tk::warn("desktop host: the share folder %s cannot be made: %s", folder.c_str(),
                error.message().c_str());
        return {};
    }
    std::string base;
    // Looks for the first number free for both endings, so text and image share a name and no
    // earlier share is overwritten: with x-1.txt and x-2.png present, target x gets x-3.
    for (int n = 1;; ++n) {
        base = folder + target + "-" + std::to_string(n);
        if (!fs::exists(base + ".txt", error) && !fs::exists(base + ".png", error)) break;
    }
    if (!imagePath.empty()) {
        const std::string image = files->getDataFromFile(imagePath);
        // A failed image is only logged; the text is still shared.
        if (image.empty() || !files->writeStringToFile(image, base + ".png")) {
            tk::log("desktop host: the image %s is not shared", imagePath.c_str());
        }
    }
    const std::string textPath = base + ".txt";
    if (!files->writeStringToFile(text, textPath)) {
        tk::warn("desktop host: the share to %s could not be written", target.c_str());
        return {};
    }
    tk::log("desktop host: shared to %s: %s", target.c_str(), textPath.c_str());
    DesktopAds::getInstance().showNotice("Shared (" + target + "): " + textPath);
    return textPath;
}
