#pragma once

#include <string>

// Plays a play script's "edit ..." line on the game on screen (see EditCommand.h). "" when it was
// done, else what was found instead.
namespace EditorScript {

std::string run(const std::string& line);

}  // namespace EditorScript
