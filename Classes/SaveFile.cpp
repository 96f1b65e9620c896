#include "SaveFile.h"

#include <utility>

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)) {}
std::string SaveFile::getPath() const { return fileName_; }
std::string SaveFile::getCorruptPath() const { return getPath() + ".corrupt"; }
bool SaveFile::exists() const { return false; }
tk::PlistValue SaveFile::read(tk::PlistValue::Type) const { return {}; }
void SaveFile::keepCopyAside() const {}
bool SaveFile::write(const tk::PlistValue&) const { return false; }
void SaveFile::remove() const {}
void SaveFile::moveAside(const char*) const {}
