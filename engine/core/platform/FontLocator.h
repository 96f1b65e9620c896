#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/SystemFontFaces.h"
#include "plist/PlistValue.h"

namespace tk {

// Where the font file a label names lies. A file of that name on the search paths wins. Otherwise
// the room's "fonts/faces.plist" may say which installed face the name stands for, so that a room
// names its fonts as files while the fonts themselves stay where the system keeps them:
//
//   <key>fonts/DiruruVoded.ttf</key>
//   <dict><key>family</key><string>MotoyaLMaru</string><key>style</key><string>W3 mono</string>
//         <key>package</key><string>fonts-motoya-l-maruberi</string></dict>
//
// "package" only names what to install when the face is missing (the log line says it).
class FontLocator {
public:
    static constexpr const char* kFaceTable = "fonts/faces.plist";

    static FontLocator& getInstance();

    // Not found when the name is empty, is no file on the search paths and no face of the table,
    // or names a face this system does not have (logged once per name).
    FontLocation locate(const std::string& name);

    // Forgets what was found (the search paths or the installed fonts changed).
    void clear();

private:
    FontLocator() = default;
    const PlistMap& faceTable(const std::string& tablePath);

    std::map<std::string, PlistMap> tables_;     // by the table's full path
    std::map<std::string, FontLocation> faces_;  // by table path and name
    std::set<std::string> reported_;
};

}  // namespace tk
