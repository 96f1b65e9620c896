// The headless backend's pieces (virtual clock runner, silent and recording audio) live in this folder.
