/*
 * Passes the arguments after the program's name to runRoomCommand and exits with the status it
 * returns.
 */
#include <iostream>

#include "ResourceFolder.h"
#include "RoomCommand.h"

int main(int argc, char** argv) {
    const roompack::RoomCommandPlace place{ResourceFolder::executableFolder(), TAMARKU_INSTALLED_RESOURCES};
    return roompack::runRoomCommand(std::vector<std::string>(argv + 1, argv + argc), place, std::cout, std::cerr);
}
