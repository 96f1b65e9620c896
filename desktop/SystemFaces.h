#pragma once

#include "scene/FontStack.h"

// Faces of the machine's own fonts (findSystemFontFaceFor: fontconfig on the desktop), for
// characters that none of the game's faces has. Only the window uses them: headless runs draw with the shipped faces alone, so
// their pictures are the same on every machine.
tk::FontStack::FaceFinder systemFaceFinder();
