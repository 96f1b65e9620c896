// The packer's own copy of the stb image implementations, for the packer program alone (a program
// that links the engine takes the engine's).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
