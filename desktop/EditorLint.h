#pragma once

#include <string>
#include <vector>

// The room's lint, run after the editor saves: tamarku-lint, as a program of its own (it points the
// engine's search paths and caches at the room it reads, which the running game must keep), found
// beside this program (installed) or in the build tree's tools/lint.
namespace EditorLint {

// The lint program's path, or "" when there is none.
std::string program();

// Runs it on the room folder; its output lines go to `lines`. false, with the reason, when it cannot
// run at all (a room with errors is no failure here).
bool run(const std::string& roomFolder, std::vector<std::string>& lines, std::string& why);

// The findings about one back's touch areas, and the lint's summary line.
std::vector<std::string> aboutBack(const std::vector<std::string>& lines, int back);

// What the editor's panel shows after a save of `savedPath` while `back` is edited.
std::vector<std::string> findingsAfterSave(const std::string& savedPath, int back);

}  // namespace EditorLint
